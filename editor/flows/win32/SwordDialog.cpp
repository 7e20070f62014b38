/*
 * Edits a sword command through the shot record, with the sword type list taken from the database.
 * Choosing a type, or opening the dialog, puts that type's time into the time edit, where it can
 * still be changed by hand.
 */
#include "editor/flows/win32/SwordDialog.h"

#include <algorithm>

#include "editor/data/PaletteEntryNames.h"
#include "editor/framework/NameList.h"
#include "game/data/records/Database.h"

cSwordDialog::cSwordDialog(const Open& open)
    : cShotCommandDialog(kTemplate, open)
{
    cEdShot& s = Shot();
    if (IsNew()) {
        // The time follows the sword type when the dialog opens.
        s.m_bPassBlocks = 1;
        s.m_bPassCharas = 1;
        s.m_bVanishOnShot = 0;
        s.m_nPower = 10;
        s.m_byZ = 3;
        m_Work.m_sAnime = 1;
        m_Work.m_sSound = 1;
        s.m_sEffect = 1;
    }
    BindCheck(IDC_CMD_PARALLEL, &m_Work.m_bParallel);
    m_lpTime = BindValue(IDC_CMD_TIME, &m_Work.m_sTime, int16_t(1), int16_t(9999), IDC_CMD_TIME_SPIN);
    BindValue(IDC_SHOT_FACTION, &s.m_byFaction, int8_t(0), int8_t(7), IDC_SHOT_FACTION_SPIN);
    BindCheck(IDC_SHOT_USER_FACTION, &s.m_bUserFaction);
    // The names are built before the combo is bound to them.
    MakeNameList(m_TypeNames, Database.m_SwordTypes, nullptr, 0, 2, 0);
    m_lpType = BindCombo(IDC_SWORD_TYPE, &s.m_byMotion, &m_TypeNames, 0);
    Handle(IDC_SWORD_TYPE, [this] { UpdateTimeFromSwordType(); });
    BindCombo(IDC_SHOT_GIANT, &s.m_byGiant, GiantScaleNames, 1);
    BindValue(IDC_SHOT_POWER, &s.m_nPower, -999999, 999999, IDC_SHOT_POWER_SPIN);
    BindValue(IDC_SHOT_IMPACT, &s.m_byImpact, int8_t(-20), int8_t(20), IDC_SHOT_IMPACT_SPIN);
    BindEffect();
    BindItemChoice();
    BindCheck(IDC_SHOT_TRANSPARENT, &s.m_bTransparent);
    BindValue(IDC_SHOT_Z, &s.m_byZ, int8_t(0), int8_t(7), IDC_SHOT_Z_SPIN);
    BindAnimeAndSound();
}

void cSwordDialog::UpdateCtrls()
{
    EnableItem(IDC_SHOT_FACTION, !Checked(IDC_SHOT_USER_FACTION));
    UpdateItemRule();
}

void cSwordDialog::UpdateTimeFromSwordType()
{
    if (!m_lpType || !m_lpTime)
        return;
    // A stored type past the list shows no choice: the time stays as stored.
    const int32_t type = m_lpType->GetCurSel();
    if (type < 0)
        return;
    // The list position serves as the type number. The clamp comes before the cast, so a large
    // time cannot wrap in int16_t: 0 becomes 1 and 40000 becomes 9999, the limits of the time
    // edit.
    m_lpTime->SetValue(static_cast<int16_t>(std::clamp<int32_t>(Database.GetSwordTime(type), 1, 9999)));
}

LRESULT cSwordDialog::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    const LRESULT r = cShotCommandDialog::OnInitDialog(wParam, lParam);
    // Needs the type already shown by the base class. It runs for stored commands too, so their
    // time is replaced by the type's time on opening.
    UpdateTimeFromSwordType();
    return r;
}
