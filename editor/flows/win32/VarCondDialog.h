// The variable condition dialogs (kinds 1 to 3, ids: VarCondDialogIds.h):
// "コモン変数条件" (196), "ステージ変数条件" (197) and "キャラ変数条件"
// (218): a variable, the value it is compared with and the comparison. A
// new condition starts at variable 1. The common and stage variables can be
// renamed ("_"); a common variable's new name is written to
// "data\\GValInfo.dat" at once, whatever becomes of the condition.
#pragma once
#include <cstdint>

#include "editor/flows/win32/ConditionDialog.h"
#include "editor/flows/win32/VarCondDialogIds.h"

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
