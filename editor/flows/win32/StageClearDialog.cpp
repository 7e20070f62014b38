/*
 * Edits where play goes after a stage is cleared: the constructor binds the controls to five
 * command parameters, and UpdateCtrls greys those that the chosen mode and the warp box leave
 * unused.
 */
#include "editor/flows/win32/StageClearDialog.h"

#include "game/data/records/FlowVocabulary.h"

namespace {
constexpr int32_t kByNumber = 1;   // "番号で指定"
}

cStageClearDialog::cStageClearDialog(const Open& open)
    : cCommandDialog(kTemplate, open)
{
    cCommandParams& p = m_Work.m_Params;
    if (IsNew()) {
        m_Work.m_sTime = 0;
        m_Work.m_bParallel = 0;
        // The number edit accepts 1 to 99, so a new command starts at its lowest value.
        p.At(1) = 1;
    }
    m_lpMode = BindCombo(IDC_STAGECLEAR_MODE, &p.At(0), NextStageNames, 0);
    BindValue(IDC_STAGECLEAR_NUMBER, &p.At(1), 1, 99, IDC_STAGECLEAR_NUMBER_SPIN);
    m_lpWarp = BindCheck(IDC_STAGECLEAR_WARP, &p.At(2));
    BindValue(IDC_STAGECLEAR_X, &p.At(3), 0, 999, IDC_STAGECLEAR_X_SPIN);
    BindValue(IDC_STAGECLEAR_Y, &p.At(4), 0, 999, IDC_STAGECLEAR_Y_SPIN);
}

void cStageClearDialog::UpdateCtrls()
{
    // Position and stored value agree because the mode list starts at 0.
    EnableItem(IDC_STAGECLEAR_NUMBER, m_lpMode->GetCurSel() == kByNumber);
    const int32_t warp = m_lpWarp->GetCheck() != 0;
    EnableItem(IDC_STAGECLEAR_X, warp);
    EnableItem(IDC_STAGECLEAR_Y, warp);
}
