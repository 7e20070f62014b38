// cWorldMapWindow: the world map editor (dialog 152, "ワールドマップ"), a
// modeless window the stage editor window opens with its command IDM_STAGE_WORLD_MAP. It
// shows the world map (WorldMap), paints chips with the left button, takes a
// rectangle of chips with the right one, places events from the event
// palette's templates, edits, cuts, copies, pastes and deletes them through
// its popup menu, keeps three steps of undo (WorldEditState) and saves
// "data\\WorldMap.dat". Its edit layer (0 chips, 1 events) decides which of
// its two palettes exists. Closing asks whether to save changes and reads
// the map back from its file, so unsaved changes go. Window thread only.
#pragma once
#include <cstdint>

#include "WinTypes.h"
#include "common/window/win32/DialogBase.h"
#include "common/window/win32/GdiSurface.h"
#include "editor/objects/worldmap/win32/WorldMapIds.h"

class cMapChipPalette;
class cEventPalette;
class cEdWorldEvent;

class cWorldMapWindow : public cDialogBase {
public:
    // Placed by its record in the editor settings, else on the stage editor
    // window at 640 x 480 (client 192 x 160 to 640 x 480). The changed flag
    // is cleared. Not created yet: CreateModeless.
    cWorldMapWindow(cWindowBase* lpParent, cDlgManager* lpManager);
    ~cWorldMapWindow() override;

    // Carries on a rectangle drag that left the view (edge scrolling).
    void OnIdle() override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT MsgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) override;
    // Background, chips, event markers, grid and cursor frame into the view;
    // the status bar shows the cursor cell.
    void OnPaint() override;
    LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam) override;

    // The palette of a layer, made when it does not exist (the other one
    // goes).
    void OpenChipPalette();
    void OpenEventPalette();
    // The layer's toolbar button and menu item checked.
    void UpdateModeToolbar();
    void UpdateModeMenu();
    // "元に戻す" and "やり直し" enabled by the history.
    void UpdateUndoState();
    // A step of the map onto the undo history before an edit (a stroke under
    // way ends: its step is no longer the newest).
    void PushUndo();
    // The history emptied (the buttons follow).
    void ClearUndo();
    // The world map written to "data\\WorldMap.dat" through a new file that
    // replaces the old one only when whole; the changed flag cleared. A
    // failure is reported with a box. True when written.
    bool Save();
    // The close question for unsaved changes: false when the author
    // cancelled; with Yes the map is saved first.
    bool AskSave();
    // The author's close (also "終了" and the close box): the save question
    // (unless bAsk is false: the caller asked it already), then unsaved
    // changes dropped, the window destroyed and the stage editor told. False,
    // nothing changed, when the author cancelled, a save failed or the window
    // is busy.
    bool CloseWindow(bool bAsk = true);
    // Whether one of its functions (or its palettes') waits in a modal run it
    // started (a dialog, a box, a popup menu): messages sent meanwhile (the
    // session's end, the editor's close) are handled inside that run, and
    // the window and this object must outlive it. Never closed or deleted
    // while busy.
    bool Busy() const { return m_nBusy > 0; }
    // Held around each such run.
    class cBusyHold {
    public:
        explicit cBusyHold(cWorldMapWindow* lpWindow) : m_lpWindow(lpWindow)
        {
            if (m_lpWindow)
                ++m_lpWindow->m_nBusy;
        }
        ~cBusyHold()
        {
            if (m_lpWindow)
                --m_lpWindow->m_nBusy;
        }
        cBusyHold(const cBusyHold&) = delete;
        cBusyHold& operator=(const cBusyHold&) = delete;

    private:
        cWorldMapWindow* m_lpWindow;
    };
    // The palette of the layer shows the map's data again.
    void RefreshPalette();
    // The event dialog over event (edited in place on OK); true on OK. A
    // stroke that opens it ends: the dialog takes the mouse.
    bool EditEvent(cEdWorldEvent& event, bool bNew);
    // The view's scroll ranges follow the map's size.
    void FitView();

    int32_t ViewCol() const { return m_nViewX; }
    int32_t ViewRow() const { return m_nViewY; }
    int32_t CursorX() const { return m_nCursorX; }
    int32_t CursorY() const { return m_nCursorY; }
    const cGdiSurface& ViewSurface() const { return m_ViewSurface; }
    cMapChipPalette* ChipPalette() const { return m_lpChipPalette; }
    cEventPalette* EventPalette() const { return m_lpEventPalette; }
    HMENU Popup() const { return m_hPopup; }
    // Enables the popup's items for the cursor cell and the clipboard.
    void PreparePopup();

private:
    using PenHandler = void (cWorldMapWindow::*)(UINT message, WPARAM wParam);
    void OnMapMouse(UINT message, WPARAM wParam, LPARAM lParam);
    bool SetCursorCell(int32_t px, int32_t py, bool bClamp);
    void NormalPen(UINT message, WPARAM wParam);
    // The stroke's pattern with its top-left at the cell (x, y) of the map:
    // chips painted, or on the event layer the template placed.
    void StrokeAt(int32_t x, int32_t y);
    // The stroke's undo step, taken before its first change that no event
    // dialog records.
    void StrokeStep();
    // The stroke under way (if any) ends: no later move joins it, the mouse
    // given back.
    void EndStroke();
    // The mouse given back once neither a stroke nor a rectangle drag needs it.
    void ReleaseMouse();
    // Left button on the event layer: the template placed on each pattern
    // cell from (x, y) (or a placed event edited).
    void PlaceTemplate(int32_t x, int32_t y);
    void TakeRect(UINT message);
    // A rectangle drag ended (pen back, mouse capture given back).
    void EndRectDrag();
    void OnPopupCommand(WORD id);
    void SetLayer(int32_t layer);
    void ReadScrollPositions();
    void OpenSettings();
    void EnableCommand(UINT id, bool bOn);
    void DrawEvents();

    int32_t m_nViewX = 0;
    int32_t m_nViewY = 0;
    int32_t m_nCursorX = 0;
    int32_t m_nCursorY = 0;
    cGdiSurface m_ViewSurface;
    HWND m_hView = nullptr;
    HMENU m_hPopupMenu = nullptr;   // menu 163
    HMENU m_hPopup = nullptr;       // its first submenu
    PenHandler m_Pens[1] = {};
    bool m_bDeleting = false;   // the owner deletes it: no closing callback
    // The author closes it: only then is the stage editor told (a window
    // destroyed with its owner has no editor to come back to).
    bool m_bClosing = false;
    int32_t m_nBusy = 0;   // modal runs under way (cBusyHold)
    // The left button's stroke: from its press (or a move that came in with
    // the button held) to the release; the mouse is held meanwhile.
    bool m_bStroke = false;
    bool m_bStrokeStep = false;   // its undo step was taken (the newest)
    int32_t m_nStrokeX = 0, m_nStrokeY = 0;   // its last point, pixels of the map
    int32_t m_nPointX = 0, m_nPointY = 0;     // the last mouse message's point, pixels of the view
    cMapChipPalette* m_lpChipPalette = nullptr;   // owned
    cEventPalette* m_lpEventPalette = nullptr;    // owned
};
