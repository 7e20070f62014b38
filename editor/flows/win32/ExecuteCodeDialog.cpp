#include "editor/flows/win32/ExecuteCodeDialog.h"

#include "editor/data/CommonVarNames.h"
#include "editor/flows/CodeCheck.h"
#include "editor/flows/win32/ConditionDialog.h"
#include "editor/framework/NameList.h"
#include "game/data/records/EdStage.h"

namespace {
constexpr int32_t kCodeBytes = 100;
} // namespace

cExecuteCodeDialog::cExecuteCodeDialog(const Open& open)
    : cCommandDialog(kTemplate, open)
{
    if (IsNew()) {
        m_Work.m_sTime = 0;
        m_Work.m_bParallel = 1;
    }
    BindText(IDC_CODE_TEXT, &m_Work.m_strText, kCodeBytes, 0);
    MakeNameList(m_CommonNames, CommonVarNames);
    BindCombo(IDC_CODE_COMMON_VAR, &m_sCommonVar, &m_CommonNames, 1);
    OnClick(IDC_CODE_COMMON_RENAME, [this] {
        // The common names are the project's: on disk at once, whatever
        // becomes of the command.
        if (Rename(IDC_CODE_COMMON_VAR, IDC_CODE_COMMON_RENAME, CommonVarNames, m_CommonNames))
            SaveCommonVarNames();
    });
    MakeNameList(m_StageNames, Stage.m_ValInfos);
    BindCombo(IDC_CODE_STAGE_VAR, &m_sStageVar, &m_StageNames, 1);
    // The stage's names are saved with the stage.
    OnClick(IDC_CODE_STAGE_RENAME,
            [this] { Rename(IDC_CODE_STAGE_VAR, IDC_CODE_STAGE_RENAME, Stage.m_ValInfos, m_StageNames); });
}

int32_t cExecuteCodeDialog::Rename(WORD wComboID, WORD wButtonID, cCheckedVector<cEdValInfo>& names,
                                   cCheckedVector<cString>& list)
{
    auto* combo = CtrlOf<cComboCtrl<int16_t>>(wComboID);
    const int32_t v = combo && combo->GetCurSel() >= 0 ? combo->GetCurData() : 0;
    if (!RenameVariableOf(*this, v, wButtonID, names))
        return 0;
    MakeNameList(list, names);
    combo->SetStrings(&list);
    return 1;
}

void cExecuteCodeDialog::OnOK()
{
    // The working copy takes the line first; the record only a line that
    // passes.
    AllCtrlToData();
    if (!CheckCode(m_Work.m_strText.c_str(), 0))
        return;
    End(Store() ? 1 : 0);
}
