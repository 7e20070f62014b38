/*
 * Supplies what the condition dialogs share: the edit context, the rows of the variable combos,
 * the renaming of a variable and the modal run by kind. RunConditionDialog looks the kind up in
 * the dialog table and hands the entry to RunKindDialog. Names are edited in place in the shared
 * stage or common list, so a rename stays even if the condition is then cancelled.
 */
#include "editor/flows/win32/ConditionDialog.h"
#include "editor/flows/win32/KindDialogRun.h"

#include "common/util/MesBox.h"
#include "editor/data/CommonVarNames.h"
#include "editor/data/EditState.h"
#include "editor/flows/ConditionText.h"
#include "editor/framework/NameList.h"
#include "editor/framework/win32/InputDialogs.h"
#include "game/data/records/EdStage.h"

namespace {
// The largest variable number a 16-bit field can hold: rows are made up to it.
constexpr int32_t kMaxPaddedVariable = 32767;
}

cConditionEditContext MakeConditionContext(cEdCondition* lpCond, int32_t bNew, int32_t bAllowDistance)
{
    cConditionEditContext c;
    c.m_lpRecord = lpCond;
    c.m_bNew = bNew;
    c.m_nWord[kConditionAllowDistance] = bAllowDistance;
    return c;
}

int32_t LastValueOf(const char* const* names, int32_t lo)
{
    return lo + CountNames(names) - 1;
}

cCheckedVector<cEdValInfo>& VariableNamesOf(int32_t scope)
{
    return scope == 1 ? Stage.m_ValInfos : CommonVarNames;
}

cConditionDialog::cConditionDialog(WORD wResID, const Open& open)
    : cRecordDialog(wResID, open)
{
}

void MakeVariableList(cCheckedVector<cString>& out, int32_t scope, int32_t nStored)
{
    MakeNameList(out, VariableNamesOf(scope));
    if (nStored > kMaxPaddedVariable)
        return;
    // Row n stands for variable n, so filling starts one past the real names: with 3 names and a
    // stored 5, rows 4 and 5 are added.
    for (int32_t v = out.Count() + 1; v <= nStored; ++v) {
        cString num;
        FormatNumberZ(num, v, 3);
        cString row;
        row.Format("%s %s", num.c_str(), kUnknownName);
        out.push_back(row);
    }
}

int32_t RenameVariableOf(cBoundDialog& dialog, int32_t v, WORD wButtonID, cCheckedVector<cEdValInfo>& names)
{
    if (v < 1 || v >= names.Count()) {
        MessageBeep(MB_OK);
        return 0;
    }
    cString name = names.At(v).m_strName;
    if (!InputString(&dialog, dialog.m_lpManager, &name, 12, 1, "変数名の入力", dialog.CtrlOf<cCtrlBase>(wButtonID), 0))
        return 0;
    names.At(v).m_strName = name;
    // The list is recognised by its address, so callers must pass the shared list itself, not a
    // copy.
    if (&names == &Stage.m_ValInfos)
        EditState.m_bModified = 1;
    return 1;
}

int32_t cConditionDialog::RenameVariable(WORD wComboID, WORD wButtonID, cCheckedVector<cEdValInfo>& names,
                                         cCheckedVector<cString>& list)
{
    auto* combo = CtrlOf<cComboCtrl<int16_t>>(wComboID);
    // A missing combo or an empty selection gives 0, which RenameVariableOf refuses, so combo is
    // not null when it is used below.
    const int32_t v = combo && combo->GetCurSel() >= 0 ? combo->GetCurData() : 0;
    if (!RenameVariableOf(*this, v, wButtonID, names))
        return 0;
    MakeNameList(list, names);
    combo->SetStrings(&list);
    return 1;
}

int32_t RunConditionDialog(int32_t nKind, cWindowBase* lpParent, cConditionEditContext* lpContext,
                           cDlgManager* lpManager, cCtrlBase* lpAnchor, cConditionDialog** lppHolder)
{
    const int32_t r = RunKindDialog(FindConditionDialog(nKind), lpParent, lpContext, lpManager, lpAnchor, lppHolder);
    return r == 1 ? 1 : 0;
}
