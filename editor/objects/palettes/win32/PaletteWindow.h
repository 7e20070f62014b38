// cPaletteWindow: one of the six palette windows (dialog 103), showing the
// common or the stage palette's blocks, charas or items as a grid of 32 x 32
// cells, eight to a row. A left click makes an entry the map view's pen
// pattern; the toolbar chooses the drawing pen and what the right button
// does (open the entry's data sheet, or a menu of clipboard operations); the
// menu bar changes the number of entries. The stage editor window makes the
// six, keeps them and shows the two of its current layer. The windows live
// as long as the stage editor window and ignore WM_CLOSE. Window thread only.
#pragma once
#include <cstdint>

#include "WinTypes.h"
#include "common/window/win32/DialogBase.h"
#include "common/window/win32/GdiSurface.h"
#include "editor/objects/palettes/PaletteList.h"
#include "editor/shell/graphics/win32/GraphicChipDialogIds.h"
#include "editor/objects/palettes/win32/PaletteWindowIds.h"

class cEdWindowPos;
class cPropSheet;

// Resources and controls of the window.
constexpr WORD kPaletteDialog = IDD_PALETTE;
constexpr WORD kPaletteMenu = IDR_PALETTE_MENU;
constexpr WORD kPalettePopupMenu = IDR_PALETTE_POPUP;
constexpr WORD kPaletteViewCtrl = IDC_GRAPHIC_CHIP_VIEW;

// Commands of the palette windows (toolbar, menu 168, popup 179).
enum ePaletteCommand : WORD {
    kCmdPenNormal = IDM_PAL_PEN_NORMAL,
    kCmdPenLine = IDM_PAL_PEN_LINE,
    kCmdPenRect = IDM_PAL_PEN_RECT,
    kCmdPenFill = IDM_PAL_PEN_FILL,
    kCmdPenParam = IDM_PAL_PEN_PARAM,
    kCmdEntryCount = IDM_PAL_ENTRY_COUNT,
    kCmdDataMove = IDM_PAL_DATA_MOVE,
    kCmdRightClickSheet = IDM_PAL_RIGHT_CLICK_SHEET,
    kCmdRightClickMenu = IDM_PAL_RIGHT_CLICK_MENU,
    kCmdEntryEdit = IDM_PAL_ENTRY_EDIT,
    kCmdEntryCut = IDM_PAL_ENTRY_CUT,
    kCmdEntryCopy = IDM_PAL_ENTRY_COPY,
    kCmdEntryPaste = IDM_PAL_ENTRY_PASTE,
    kCmdEntryDelete = IDM_PAL_ENTRY_DELETE,
    kCmdEntryInsertNew = IDM_PAL_ENTRY_INSERT_NEW,
    kCmdEntryInsertCopied = IDM_PAL_ENTRY_INSERT_COPIED,
    kCmdEntryAppendCopied = IDM_PAL_ENTRY_APPEND_COPIED,
    kCmdEntryAppendNew = IDM_PAL_ENTRY_APPEND_NEW,
};

class cPaletteWindow : public cDialogBase {
public:
    // The window of side (kPaletteCommon, kPaletteStage) and kind (the
    // layer) owned by lpStageEditor (the stage editor window, which also
    // places it: beside itself, a stage palette below the common palette of
    // its kind, unless the editor settings hold its placement). Not created
    // yet: CreateModeless.
    cPaletteWindow(cWindowBase* lpStageEditor, cDlgManager* lpManager, int32_t side, int32_t kind);
    ~cPaletteWindow() override;

    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnLButtonDown(WPARAM wParam, LPARAM lParam) override;
    void OnRButtonDown(WPARAM wParam, LPARAM lParam) override;
    LRESULT MsgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) override;
    // Draws the grid (the entries from the top row, the chosen entry's white
    // frame, the clipboard source's dotted one) and copies it to the view;
    // the status bar names the chosen entry.
    void OnPaint() override;
    LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam) override;

    int32_t Side() const { return m_List.Side(); }
    int32_t Kind() const { return m_List.Kind(); }
    int32_t GetCount() const { return m_List.Count(); }
    int32_t TopRow() const { return m_nTopRow; }
    // The entry under a point of the client area (-1 off the grid).
    int32_t CellIndexAt(int32_t clientX, int32_t clientY) const;
    // Chooses the entry (a plain copy of it the pen) and opens the data
    // sheet of this kind on it, owned by this window.
    void OpenEntrySheet(int32_t index);
    // The "データ数" dialog, then the list resized.
    void ChangeDataCount();
    // "データの移動": the data move dialog over this list; the grid, the pen
    // and the map follow what it did.
    void MoveData();
    // The pen's (right-click mode's) button checked on this window.
    void CheckPenButton(int32_t pen);
    void CheckRightClickButton(int32_t mode);
    // The same on the twin of this window (the other palette of its kind):
    // this window's own check-group buttons check themselves.
    void UpdatePenToolbar(int32_t pen);
    void UpdateRightClickToolbar(int32_t mode);
    // The height fitted to the entries (within the work area), the scroll
    // range 0 to (count - 1) div 8 and the page of whole rows shown.
    void UpdateScrollBar();
    // Sets the popup menu's items for a right click on the entry.
    void PreparePopup(int32_t index);
    HMENU Popup() const { return m_hPopup; }
    // The drawn grid (32 bits, the view's size).
    const cGdiSurface& Grid() const { return m_Grid; }
    // The grid view's control.
    HWND View() const { return m_hView; }

    // The data sheet this window opened last (owned; the window manager
    // deletes it through this slot once the author closed it). The stage
    // palette window of a kind also holds the sheet of a placed element.
    cPropSheet* m_lpSheet = nullptr;

private:
    cEdWindowPos* Placement() const;
    // The other palette window of this kind, through the stage editor.
    cPaletteWindow* Twin() const;
    // The view and its surface fitted to the drawing area, the top row kept
    // inside the content, the scroll page.
    void FitView();
    // After a list edit: inheritance and validation, the scroll bars of both
    // windows of the kind, the stage editor repainted, the pen from the
    // chosen entry (bSelect), the palettes marked changed.
    void AfterListEdit(bool bSelect, int32_t otherSide);
    // The chosen entry's index when it lies on this side, else -1.
    int32_t SelectedHere() const;
    void RepaintStageEditor();
    void MarkChanged(int32_t side);
    // The popup after a right button release in menu mode.
    void OnRightRelease(LPARAM lParam);

    cPaletteList m_List;
    int32_t m_nTopRow = 0;
    cGdiSurface m_Grid;
    HWND m_hView = nullptr;
    HMENU m_hPopupMenu = nullptr;   // menu 179
    HMENU m_hPopup = nullptr;       // its first submenu
};
