// cMapChipPalette: "マップチップパレット" (dialog 154), the world map
// editor's palette of the chip layer: the chip definitions five to a row,
// two rows seen at a time. A left click chooses the chip that the world map
// window's left button paints. It lives while the chip layer is the world
// map window's and ignores WM_CLOSE; its place is kept in the editor
// settings. Window thread only.
#pragma once
#include <cstdint>

#include "WinTypes.h"
#include "common/window/win32/DialogBase.h"
#include "common/window/win32/GdiSurface.h"

class cMapChipPalette : public cDialogBase {
public:
    // At its stored place, else beside the world map window (lpWorldMap).
    cMapChipPalette(cWindowBase* lpWorldMap, cDlgManager* lpManager);
    ~cMapChipPalette() override;

    void OnIdle() override {}
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnMouseMove(WPARAM, LPARAM) override {}
    // Chooses the chip under the point (view coordinates, from the top row).
    void OnLButtonDown(WPARAM wParam, LPARAM lParam) override;
    LRESULT MsgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) override;
    // The chips of the two rows from the top row and the chosen one's frame;
    // the status bar names the chosen chip.
    void OnPaint() override;
    LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam) override;

    int32_t TopRow() const { return m_nTopRow; }
    const cGdiSurface& View() const { return m_ViewSurface; }

private:
    void FitView();

    int32_t m_nTopRow = 0;
    cGdiSurface m_ViewSurface;
    HWND m_hView = nullptr;
};
