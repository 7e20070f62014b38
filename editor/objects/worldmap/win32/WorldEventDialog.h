// cWorldEventDialog: "イベント" (dialog 161), one world map event with its
// pages (1 to 99): the event's name, and for the page chosen in the list its
// type, graphic, world number, the two passing flags, what clearing it does,
// the appearance conditions (a world cleared, a common variable, the total
// score), the world's name and start stage. Run modally on a placed event,
// a new one or a template. OK lets the caller take an undo step
// (m_fnBeforeStore), then writes the working copy over the event.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "WinTypes.h"
#include "editor/framework/win32/RecordDialog.h"
#include "game/data/records/EdWorldParts.h"

class cWorldEventDialog : public cRecordDialog<cEdWorldEvent> {
public:
    cWorldEventDialog(cEdWorldEvent* lpEvent, cWindowBase* lpParent, cDlgManager* lpManager, bool bNew);

    LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    LRESULT MsgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) override;
    void UpdateCtrls() override;
    // The graphic preview.
    void OnPaint() override;

    // Run on OK before the event is written (the world map's undo step).
    std::function<void()> m_fnBeforeStore;
    cListCtrl<cEdWorldEventPage>* Pages() const { return m_lpPages; }
    cEdWorldEventPage m_Page;   // the page being edited

protected:
    void OnOK() override;
    void OnCtrlChanged(WORD wID) override;

private:
    // The controls echo the values being shown: no change of the page.
    // The page controls show the current page; the enabling follows.
    void ShowPage();
    void BuildVariableNames();
    void RenameVariable();
    void BrowseStage();

    cListCtrl<cEdWorldEventPage>* m_lpPages = nullptr;
    cCheckedVector<cEdWorldEventPage> m_PageWork;   // the page list's working vector
    cComboCtrl<int32_t>* m_lpVariables = nullptr;
    cCheckedVector<cString> m_GraphicNames;
    cCheckedVector<cString> m_VariableNames;
};
