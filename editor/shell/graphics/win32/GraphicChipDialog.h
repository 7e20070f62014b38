// The graphic chip picker: a small modal window showing one of the five
// composed chip sources (blocks, charas, items, shots, marks; 8 x 15 cells
// of 32 x 32 pixels, numbered down the columns) in which the author clicks
// the cell whose number a graphic field is to take. Window thread only.
#pragma once
#include <cstdint>

#include "WinTypes.h"
#include "common/window/win32/GdiSurface.h"
#include "editor/framework/win32/RecordDialog.h"
#include "editor/shell/graphics/win32/GraphicChipDialogIds.h"

// The chip sources.
enum eChipSource : int32_t {
    kChipBlocks = 0,
    kChipCharas = 1,
    kChipItems = 2,
    kChipShots = 3,
    kChipMarks = 4,
};

// A record dialog over the caller's value without OK and Cancel: a click
// on a cell is OK with the cell's number, the close box is Cancel.
class cGraphicChipDialog : public cRecordDialog<int16_t> {
public:
    // The picker of source (0 to 4; another draws nothing) writing into
    // *lpValue, owned by lpOwner, its top-left at lpButton (none: the
    // dialog's default place).
    cGraphicChipDialog(int16_t* lpValue, int32_t source, cWindowBase* lpOwner, cDlgManager* lpManager,
                       cCtrlBase* lpButton);

    LRESULT MsgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) override;
    // The source over colour 0 with a white frame round the cell under the
    // mouse, copied to the window.
    void OnPaint() override;
    LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam) override;

    // The cell under the mouse: column x 15 + row.
    int32_t Cell() const { return m_nCell; }
    const cGdiSurface& Surface() const { return m_Surface; }

private:
    int32_t m_nSource;
    int32_t m_nCell = 0;
    HWND m_hView = nullptr;
    cGdiSurface m_Surface;
};

// Chooses the picker's source from a graphic kind (1 charas, 2 items, 3
// shots, any other blocks) and runs GraphicChipPicker; kind 4 (a chara
// special bitmap) has no chips: 0 at once.
int32_t PickGraphicChip(int16_t* lpValue, int32_t kind, cDialogBase* lpOwner, cCtrlBase* lpButton);
// Runs the picker of the source modally, owned by lpOwner: 1 with the
// clicked cell's number in *lpValue, 0 when it was closed (*lpValue as it
// was).
int32_t GraphicChipPicker(int16_t* lpValue, int32_t source, cDialogBase* lpOwner, cCtrlBase* lpButton);
// The open picker (tests drive it through its window); null when none.
cGraphicChipDialog* CurrentChipPicker();
