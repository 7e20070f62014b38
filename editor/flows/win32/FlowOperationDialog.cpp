/*
 * Binds operation, target and ID to parameters 0 to 2, and lets the target decide whether the ID
 * can be edited.
 */
#include "editor/flows/win32/FlowOperationDialog.h"

#include "game/data/records/FlowVocabulary.h"

namespace {
constexpr int32_t kFlowsById = 2;   // "IDで指定"
}

cFlowOperationDialog::cFlowOperationDialog(const Open& open)
    : cCommandDialog(kTemplate, open)
{
    cCommandParams& p = m_Work.m_Params;
    if (IsNew()) {
        m_Work.m_sTime = 0;
        m_Work.m_bParallel = 1;
    }
    BindCombo(IDC_FLOWOP_OPERATION, &p.At(0), FlowOperationNames, 0);
    m_lpTarget = BindCombo(IDC_FLOWOP_TARGET, &p.At(1), FlowSelectNames, 0);
    BindCombo(IDC_FLOWOP_ID, &p.At(2), FlowIdNames, 0);
}

void cFlowOperationDialog::UpdateCtrls()
{
    // Compares the row, not the parameter, so kFlowsById has to match the order of
    // FlowSelectNames.
    EnableItem(IDC_FLOWOP_ID, m_lpTarget->GetCurSel() == kFlowsById);
}
