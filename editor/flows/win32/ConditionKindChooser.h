// The condition kind chooser "条件" (IDD_COND_KIND), which every condition
// list opens for its condition (cListCtrl::EditSel with a
// cConditionEditContext): seven buttons, one per kind, each
// opening that kind's dialog over the chooser's working copy. The chooser
// ends with the kind dialog's result: OK stores the condition, kind
// included; a cancelled kind dialog leaves it as it was (a list drops its
// new condition again). For an existing condition the chooser presses the
// button of its kind while it is set up, so only that kind's dialog is seen
// and the kind stays. "距離条件" is offered only to a flow's conditions or
// while the charas are the edit layer; the button of a kind whose dialog is
// not registered (ConditionDialog.h) is greyed, and an existing condition of
// such a kind shows the chooser itself. Window thread only.
#pragma once
#include <cstdint>

#include "editor/flows/win32/ConditionDialog.h"
#include "editor/flows/win32/ConditionKindChooserIds.h"

class cConditionKindChooser : public cRecordDialog<cEdCondition> {
public:
    // Placed on the anchor (the condition list), centred with bCenter; the
    // parent is the list's page, or the open data sheet without one.
    static constexpr WORD kTemplate = IDD_COND_KIND;
    explicit cConditionKindChooser(const Open& open);

    LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    // After every message its window handled, the lists of the page behind
    // it are drawn again (OnPaint).
    LRESULT MsgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) override;
    // The parent page's record lists redrawn.
    void OnPaint() override;

    // Writes kind into the working copy and runs that kind's dialog over it,
    // with this chooser as parent, placed centred on the chooser's anchor;
    // 1 OK, 0 otherwise (and for a kind that has no dialog).
    int32_t RunKindDialog(int32_t kind);

    cConditionDialog* m_lpKindDialog = nullptr;   // the kind's dialog while it runs
    int32_t m_bParentReported = 0;   // the diagnostic of a chooser without parent, once
};

// The edit and insert commands of a condition list (the owner page's
// "編集" and "新規挿入"): the chooser over the list's current condition,
// opened centred on the list; bAllowDistance for a flow's conditions. Edit:
// its result (0 too without a current condition). Insert: a default
// condition before the current one, dropped again when the chooser is
// cancelled; 1 kept, 0 dropped (a full list beeps, opens nothing: 1).
int32_t EditCondition(cListCtrl<cEdCondition>& list, cDlgManager* lpManager, int32_t bAllowDistance);
int32_t InsertCondition(cListCtrl<cEdCondition>& list, cDlgManager* lpManager, int32_t bAllowDistance);
