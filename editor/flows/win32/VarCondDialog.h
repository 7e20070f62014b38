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
    cVariableCondDialog(int32_t nScope, WORD wResID, const Open& open);

    int32_t m_nScope;
    WORD m_wVarID;                       // the variable's combo
    cCheckedVector<cString> m_VarNames;  // "001 name" .. of the common or stage names

private:
    // "_": the common names are written to "data\\GValInfo.dat" at once.
    void Rename();
};

class cCommonVarCondDialog : public cVariableCondDialog {
public:
    static constexpr WORD kTemplate = IDD_COND_COMMON_VAR;
    explicit cCommonVarCondDialog(const Open& open)
        : cVariableCondDialog(0, kTemplate, open)
    {}
};

class cStageVarCondDialog : public cVariableCondDialog {
public:
    static constexpr WORD kTemplate = IDD_COND_STAGE_VAR;
    explicit cStageVarCondDialog(const Open& open)
        : cVariableCondDialog(1, kTemplate, open)
    {}
};

class cCharaVarCondDialog : public cVariableCondDialog {
public:
    static constexpr WORD kTemplate = IDD_COND_CHARA_VAR;
    explicit cCharaVarCondDialog(const Open& open)
        : cVariableCondDialog(2, kTemplate, open)
    {}
};
