/*
 * Edits an effect command through the dialog's working copy. The constructor gives a new command
 * its defaults and ties the controls to parameter slots, UpdateCtrls greys what the current
 * choices leave without meaning, and OnOK collects the controls, derives the parallel flag and
 * stores the result.
 */
#include "editor/flows/win32/RunEffectDialog.h"

#include "editor/framework/NameList.h"
#include "game/data/records/Database.h"
#include "game/data/records/FlowVocabulary.h"

namespace {
constexpr int32_t kErase = 0;          // "エフェクトの消去"
constexpr int32_t kScreenPoint = 3;    // "画面座標で指定"
constexpr int32_t kStagePoint = 4;     // "ステージ座標で指定"
} // namespace

cRunEffectDialog::cRunEffectDialog(const Open& open)
    : cCommandDialog(kTemplate, open)
{
    cCommandParams& p = m_Work.m_Params;
    if (IsNew()) {
        m_Work.m_sTime = 0;
        m_Work.m_bParallel = 1;
        p.At(0) = 1;
        p.At(6) = 100;
    }
    // The erase text is entry 0 of the list, which is why UpdateCtrls can compare the selection
    // with kErase.
    MakeNameList(m_Names, Database.m_Effects, "エフェクトの消去", 0, 3, 0);
    m_lpEffect = BindCombo(IDC_RUNEFFECT_EFFECT, &p.At(0), &m_Names, 0);
    m_lpPlace = BindCombo(IDC_RUNEFFECT_PLACE, &p.At(1), EffectPlaceNames, 0);
    BindValue(IDC_RUNEFFECT_X, &p.At(2), 0, 511, IDC_RUNEFFECT_X_SPIN);
    BindValue(IDC_RUNEFFECT_DX, &p.At(4), -999, 999, IDC_RUNEFFECT_DX_SPIN);
    BindValue(IDC_RUNEFFECT_Y, &p.At(3), 0, 511, IDC_RUNEFFECT_Y_SPIN);
    BindValue(IDC_RUNEFFECT_DY, &p.At(5), -999, 999, IDC_RUNEFFECT_DY_SPIN);
    BindValue(IDC_RUNEFFECT_SCALE, &p.At(6), 1, 1000, IDC_RUNEFFECT_SCALE_SPIN);
    BindCheck(IDC_RUNEFFECT_PAUSE, &p.At(7));
}

void cRunEffectDialog::UpdateCtrls()
{
    const int32_t shown = m_lpEffect->GetCurSel() != kErase;
    for (WORD id : {IDC_RUNEFFECT_PLACE, IDC_RUNEFFECT_DX, IDC_RUNEFFECT_DY, IDC_RUNEFFECT_SCALE, IDC_RUNEFFECT_PAUSE})
        EnableItem(id, shown);
    const int32_t place = m_lpPlace->GetCurSel();
    // Place 3 with effect 5 opens X and Y; place 3 with the erase entry gives 0, so both stay
    // grey.
    const int32_t point = shown && (place == kScreenPoint || place == kStagePoint);
    EnableItem(IDC_RUNEFFECT_X, point);
    EnableItem(IDC_RUNEFFECT_Y, point);
}

void cRunEffectDialog::OnOK()
{
    AllCtrlToData();
    // Needs AllCtrlToData first, since it reads parameter 7: a ticked pause box (1) gives parallel
    // 0. End gets 1 only when Store succeeds.
    m_Work.m_bParallel = m_Work.m_Params.At(7) == 0 ? 1 : 0;
    End(Store() ? 1 : 0);
}
