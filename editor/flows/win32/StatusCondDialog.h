// The status condition dialog "ステータス条件" (269, kind 4; ids:
// StatusCondDialogIds.h): a chara's or the system's status, or a variable,
// compared with a constant, a random value, another status or another
// variable. The value edits are held to the range of the left status, and
// "％で指定" is offered only for a status that allows it. A new condition
// starts at variable 1 on both sides. Renaming a variable here leaves the
// common names' file to the editor's exit (or the next rename in a common
// variable condition).
#pragma once
#include <cstdint>

#include "editor/flows/win32/ConditionDialog.h"
#include "editor/flows/win32/StatusCondDialogIds.h"

class cStatusCondDialog : public cConditionDialog {
public:
    static constexpr WORD kTemplate = IDD_COND_STATUS;
    explicit cStatusCondDialog(const Open& open);

    // The enable rules: the left side's status or variable controls, the
    // item lists by subject, the value controls of the right source, each
    // side's variable list (chara variables for the status "キャラ変数",
    // else the common or stage names), and the range of the value edits
    // and "％で指定" by the left status.
    void UpdateCtrls() override;

    cCheckedVector<cString> m_Subjects;      // with "システム"
    cCheckedVector<cString> m_CharaItems;    // the chara statuses
    cCheckedVector<cString> m_SystemItems;   // the system values
    cCheckedVector<cString> m_LeftVarNames;  // the left side's common or stage names
    cCheckedVector<cString> m_RightVarNames;

private:
    // One side's variable combo: which list it shows (0 none yet, 1 chara
    // variables, 2 common, 3 stage names).
    struct cSide {
        WORD m_wVarID, m_wRenameID, m_wItemID;
        cCheckedVector<cString>* m_lpNames;
        int32_t m_nList = 0;
        int32_t m_nItemList = -1;   // the item combo's list: 0 chara, 1 system
    };
    void UpdateSide(cSide& side, int32_t bStatus, int32_t bVariable, int32_t subject, int32_t item, int32_t scope);
    void UpdateRanges();
    void Rename(cSide& side, int32_t scope);

    cSide m_Left, m_Right;
    int32_t m_bUpdating = 0;
};
