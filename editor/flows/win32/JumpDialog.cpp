/*
 * Fills in a new jump's starting values, then binds each control to a field of the working copy,
 * so the defaults are in place before any control is tied to them. The name lists handed to the
 * animation and sound combos are members, so they last as long as the dialog. UpdateCtrls enables
 * the speeds and the low height from the type row shown.
 */
#include "editor/flows/win32/JumpDialog.h"

#include "editor/framework/NameList.h"
#include "game/data/records/Database.h"
#include "game/data/records/FlowVocabulary.h"

namespace {
constexpr int32_t kByInertiaSpeed = 2;   // "慣性移動速度に応じて高さを決定(主人公のみ有効)"
}

cJumpDialog::cJumpDialog(const Open& open)
    : cCommandDialog(kTemplate, open)
{
    cCommandParams& p = m_Work.m_Params;
    if (IsNew()) {
        // No control shows these: a new jump keeps them.
        m_Work.m_sTime = 1;
        m_Work.m_bParallel = 1;
        // Unlike the time fields, parameters 1 to 4 do have controls below, and these are their
        // starting values.
        p.At(1) = 100;
        p.At(2) = 7;
        p.At(3) = 0;
        p.At(4) = 4;
    }
    m_lpType = BindCombo(IDC_JUMP_TYPE, &p.At(0), JumpHeightNames, 0);
    BindValue(IDC_JUMP_HIGH_SPEED, &p.At(1), 0, 200, IDC_JUMP_HIGH_SPEED_SPIN);
    BindValue(IDC_JUMP_HIGH, &p.At(2), 1, 20, IDC_JUMP_HIGH_SPIN);
    BindValue(IDC_JUMP_LOW_SPEED, &p.At(3), 0, 200, IDC_JUMP_LOW_SPEED_SPIN);
    BindValue(IDC_JUMP_LOW, &p.At(4), 1, 20, IDC_JUMP_LOW_SPIN);
    MakeNameList(m_AnimeNames, Database.m_Animes, "なし", 0, 2, 0);
    BindCombo(IDC_JUMP_ANIME, &m_Work.m_sAnime, &m_AnimeNames, 0);
    MakeNameList(m_SoundNames, Database.m_Sounds, "なし", 0, 2, 0);
    cComboCtrl<int16_t>* sound = BindCombo(IDC_JUMP_SOUND, &m_Work.m_sSound, &m_SoundNames, 0);
    Handle(IDC_JUMP_SOUND, [this, sound] { PlaySoundEntry(m_hWnd, Database.m_Sounds, sound->GetCurData()); });
    BindCheck(IDC_JUMP_OFFSCREEN, &m_Work.m_bSoundOnScreenOnly);
}

void cJumpDialog::UpdateCtrls()
{
    const int32_t byInertia = m_lpType->GetCurSel() == kByInertiaSpeed;
    EnableItem(IDC_JUMP_HIGH_SPEED, byInertia);
    EnableItem(IDC_JUMP_LOW_SPEED, byInertia);
    EnableItem(IDC_JUMP_LOW, byInertia);
}
