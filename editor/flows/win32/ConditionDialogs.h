// The seven condition dialogs, one per condition kind, which the condition
// kind chooser opens over its working copy of the condition (ids:
// ConditionDialogIds.h). Each binds its controls to the fields of its kind
// and leaves the others alone; OK stores them (every value inside its
// control's range: a number that a file or a shortened name list left
// outside a list is moved inside it before it is shown), Cancel and the
// close box leave the condition as it was. A new condition (the context's
// m_bNew) takes the kind's defaults. Window thread only.
#pragma once
#include <cstdint>

#include "common/util/CheckedVector.h"
#include "common/util/String.h"
#include "editor/flows/ConditionDialogIds.h"
#include "editor/framework/win32/RecordDialog.h"
#include "game/data/records/EdCondition.h"
#include "game/data/records/EdStageParts.h"
#include "game/data/records/FlowVocabulary.h"

// What a condition list gives the chooser: the condition (inside the list's
// records), whether it was just inserted, and in word kConditionAllowDistance
// whether "距離条件" may be chosen (1 in a flow's start conditions, 0 in
// the appearance conditions). The other words are 0.
using cConditionEditContext = cEditContext<cEdCondition>;
constexpr int32_t kConditionAllowDistance = 0;
cConditionEditContext MakeConditionContext(cEdCondition* lpCond, int32_t bNew, int32_t bAllowDistance);

// The base of the condition dialogs: the edit-context form of the record
// dialog, and the renaming of a variable.
class cConditionDialog : public cRecordDialog<cEdCondition> {
public:
    cConditionDialog(WORD wResID, cWindowBase* lpParent, int32_t nKind, cConditionEditContext* lpContext,
                     cDlgManager* lpManager, cCtrlBase* lpAnchor, int32_t bCenter);

protected:
    // The variable that combo wComboID has chosen gets the name the author
    // types ("変数名の入力", at most 12 characters, placed at the button
    // wButtonID); the combo shows the names again from list, rebuilt. No
    // variable chosen: a beep. 1 when renamed. A stage variable's new name
    // marks the stage changed, so that it is saved with it.
    int32_t RenameVariable(WORD wComboID, WORD wButtonID, cCheckedVector<cEdValInfo>& names,
                           cCheckedVector<cString>& list);
};

// The variable conditions: "コモン変数条件" (196), "ステージ変数条件" (197)
// and "キャラ変数条件" (218): a variable, the value and the comparison.
class cVariableCondDialog : public cConditionDialog {
public:
    // nScope: 0 common variables, 1 the open stage's, 2 chara variables.
    cVariableCondDialog(int32_t nScope, WORD wResID, cWindowBase* lpParent, int32_t nKind,
                        cConditionEditContext* lpContext, cDlgManager* lpManager, cCtrlBase* lpAnchor, int32_t bCenter);

    int32_t m_nScope;
    WORD m_wVarID;                       // the variable's combo
    cCheckedVector<cString> m_VarNames;  // "001 name" .. of the common or stage names

private:
    // "_": the common names are written to "data\\GValInfo.dat" at once.
    void Rename();
};

class cCommonVarCondDialog : public cVariableCondDialog {
public:
    cCommonVarCondDialog(WORD wResID, cWindowBase* lpParent, int32_t nKind, cConditionEditContext* lpContext,
                         cDlgManager* lpManager, cCtrlBase* lpAnchor, int32_t bCenter)
        : cVariableCondDialog(0, wResID, lpParent, nKind, lpContext, lpManager, lpAnchor, bCenter)
    {
    }
};

class cStageVarCondDialog : public cVariableCondDialog {
public:
    cStageVarCondDialog(WORD wResID, cWindowBase* lpParent, int32_t nKind, cConditionEditContext* lpContext,
                        cDlgManager* lpManager, cCtrlBase* lpAnchor, int32_t bCenter)
        : cVariableCondDialog(1, wResID, lpParent, nKind, lpContext, lpManager, lpAnchor, bCenter)
    {
    }
};

class cCharaVarCondDialog : public cVariableCondDialog {
public:
    cCharaVarCondDialog(WORD wResID, cWindowBase* lpParent, int32_t nKind, cConditionEditContext* lpContext,
                        cDlgManager* lpManager, cCtrlBase* lpAnchor, int32_t bCenter)
        : cVariableCondDialog(2, wResID, lpParent, nKind, lpContext, lpManager, lpAnchor, bCenter)
    {
    }
};

// "ステータス条件" (269): a status or a variable compared with a constant,
// a random value, another status or another variable.
class cStatusCondDialog : public cConditionDialog {
public:
    cStatusCondDialog(WORD wResID, cWindowBase* lpParent, int32_t nKind, cConditionEditContext* lpContext,
                      cDlgManager* lpManager, cCtrlBase* lpAnchor, int32_t bCenter);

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

// "ステータス条件2" (274): a state flag of a chara or of the system against
// one of its values.
class cStatusCond2Dialog : public cConditionDialog {
public:
    cStatusCond2Dialog(WORD wResID, cWindowBase* lpParent, int32_t nKind, cConditionEditContext* lpContext,
                       cDlgManager* lpManager, cCtrlBase* lpAnchor, int32_t bCenter);

    // The flags of the subject (a chara's from flag 1, the system's from
    // flag 0), then the values of the chosen flag.
    void UpdateCtrls() override;

    cCheckedVector<cString> m_Subjects;      // with "システム"
    cCheckedVector<cString> m_CharaFlags;    // flags 1 .. 6
    cCheckedVector<cString> m_SystemFlags;   // flags 0 .. 1

private:
    // The value list of the chosen flag.
    void UpdateValues();

    int32_t m_nFlagList = -1;                // 0 chara, 1 system
    const cStateDef* m_lpValueDef = nullptr; // whose values the value combo shows
    int32_t m_bUpdating = 0;
};

// "ステータス条件3" (275): facing, footing or being on screen.
class cStatusCond3Dialog : public cConditionDialog {
public:
    cStatusCond3Dialog(WORD wResID, cWindowBase* lpParent, int32_t nKind, cConditionEditContext* lpContext,
                       cDlgManager* lpManager, cCtrlBase* lpAnchor, int32_t bCenter);

    cCheckedVector<cString> m_Subjects;      // without "システム"
};

// "距離条件" (219): the distance to the hero or the target.
class cDistanceCondDialog : public cConditionDialog {
public:
    cDistanceCondDialog(WORD wResID, cWindowBase* lpParent, int32_t nKind, cConditionEditContext* lpContext,
                        cDlgManager* lpManager, cCtrlBase* lpAnchor, int32_t bCenter);
};
