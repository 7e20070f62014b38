// cEventPalette: "イベントパレット" (dialog 158), the world map editor's
// palette of the event layer: the template events of the world map (1 to
// 99), edited through the event dialog, and the three placing options of
// the editor settings. The chosen template is what the world map window's
// left button places. It lives while the event layer is the world map
// window's and ignores WM_CLOSE; its place is kept in the editor settings.
// Window thread only.
#pragma once
#include <cstdint>

#include "WinTypes.h"
#include "editor/framework/win32/RecordDialog.h"

class cEdWorldEvent;
class cWorldMapWindow;

class cEventPalette : public cBoundDialog {
public:
    // At its stored position, else beside the stage editor window.
    cEventPalette(cWorldMapWindow* lpWorldMap, cDlgManager* lpManager);
    ~cEventPalette() override;

    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT MsgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam) override;

    // The list shows the templates again, and the choice follows.
    void Refresh();
    // The choice follows the list's current row (WorldEditState): the
    // template there, or none at the separator row. Choosing changes no data:
    // the map is marked changed only by what adds, removes or edits templates.
    void Synchronise();
    // The event into the list's own clipboard (a placed event cut or copied
    // on the map can be pasted among the templates).
    void TakeClipboard(const cEdWorldEvent& event);
    cListCtrl<cEdWorldEvent>* List() const { return m_lpList; }

    // The template commands: insert a new one (edited, dropped again on
    // Cancel), edit the selected one, ask for the count.
    void InsertTemplate();
    void EditTemplate();
    void AskCount();

private:
    // A record row (not the separator) is among the selected rows.
    bool AnySelected() const;

    cWorldMapWindow* m_lpWorldMap;
    cListCtrl<cEdWorldEvent>* m_lpList = nullptr;
};
