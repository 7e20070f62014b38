/*
 * Supplies the parts that several shot-like command dialogs bind in the same way: name lists with
 * their combos, the item list that follows a palette choice, and three parameter edits whose
 * label, range and value follow a chosen entry. The Bind methods come first, because they store
 * the control pointers that SetUp and UpdateItemRule work on. Both of those return without effect
 * while the pointers are null.
 */
#include "editor/flows/win32/ShotCommandDialog.h"

#include "editor/data/EditState.h"
#include "editor/data/PaletteEntryNames.h"
#include "editor/data/PaletteListOps.h"
#include "editor/framework/NameList.h"
#include "game/data/records/Database.h"

// Index p links values[p], edits[p], spins[p] and labels[p], so the arrays must be given in the
// same order. defOf is kept and tells SetUp which table of definitions to use.
void cShotParamEdits::Bind(cBoundDialog& dialog, int16_t* values, const WORD (&edits)[3], const WORD (&spins)[3],
                           const WORD (&labels)[3], ShotParamDefOf defOf)
{
    m_lpDialog = &dialog;
    m_fnDefOf = defOf;
    for (int32_t p = 0; p < 3; ++p) {
        m_wEdits[p] = edits[p];
        m_lpEdits[p] = dialog.BindValue(edits[p], &values[p], int16_t(0), int16_t(999), spins[p]);
        m_lpLabels[p] = dialog.BindLabel(labels[p]);
    }
}

void cShotParamEdits::SetUp(int32_t chosen)
{
    if (!m_lpDialog)
        return;
    // Takes the numbers now on screen, not the stored ones, so that edits not yet written back
    // survive a set-up for an unchanged entry.
    int32_t shown[3] = {};
    for (int32_t p = 0; p < 3; ++p)
        shown[p] = m_lpEdits[p]->GetValue();
    cShotParamView view[3];
    // Passing both the new and the remembered entry lets a real change be told from a repeat; the
    // first call passes -1 as the remembered one.
    SetUpShotParams(m_fnDefOf, chosen, m_nRemembered, shown, view);
    for (int32_t p = 0; p < 3; ++p) {
        m_lpLabels[p]->SetText(view[p].m_lpLabel);
        m_lpDialog->EnableItem(m_wEdits[p], view[p].m_bEnabled ? 1 : 0);
        // The range goes in before the value, so the value is set under its own entry's limits and
        // not the previous one's.
        m_lpEdits[p]->SetRange(static_cast<int16_t>(view[p].m_nMin), static_cast<int16_t>(view[p].m_nMax));
        m_lpEdits[p]->SetValue(static_cast<int16_t>(view[p].m_nValue));
    }
    m_nRemembered = chosen;
}

bool EditingCommonEntry() { return EditState.m_nOpenSheetKind != 0 && EditState.m_nSheetContext == 2; }

void cShotCommandDialog::BindAnimeAndSound()
{
    MakeNameList(m_AnimeNames, Database.m_Animes, "なし", 0, 2, 0);
    BindCombo(IDC_SHOT_ANIME, &m_Work.m_sAnime, &m_AnimeNames, 0);
    MakeNameList(m_SoundNames, Database.m_Sounds, "なし", 0, 2, 0);
    cComboCtrl<int16_t>* sound = BindCombo(IDC_SHOT_SOUND, &m_Work.m_sSound, &m_SoundNames, 0);
    // The lambda asks the combo at the time of the event, so it plays the entry just chosen.
    Handle(IDC_SHOT_SOUND, [this, sound] { PlaySoundEntry(m_hWnd, Database.m_Sounds, sound->GetCurData()); });
    BindCheck(IDC_SHOT_OFFSCREEN, &m_Work.m_bSoundOnScreenOnly);
}

void cShotCommandDialog::BindEffect()
{
    MakeNameList(m_EffectNames, Database.m_Effects, "なし", 0, 2, 0);
    BindCombo(IDC_SHOT_EFFECT, &Shot().m_sEffect, &m_EffectNames, 0);
}

void cShotCommandDialog::BindItemChoice()
{
    cEdShot& s = Shot();
    m_lpItemPalette = BindCombo(IDC_SHOT_ITEM_PALETTE, &s.m_byItemSource,
                                EditingCommonEntry() ? ItemCommonNames : ItemSourceNames, 0);
    // Filled from the stored palette; UpdateItemRule follows the choice.
    const cCheckedVector<cEdItem>* list = PaletteListOf<cEdItem>(s.m_byItemSource);
    m_ItemNames.clear();
    // Without a list for this source the names stay empty, and the combo is still bound so that
    // UpdateItemRule can fill it later.
    if (list)
        MakeNameList(m_ItemNames, *list);
    m_lpItem = BindCombo(IDC_SHOT_ITEM, &s.m_sItem, &m_ItemNames, 1);
}

void cShotCommandDialog::UpdateItemRule()
{
    if (!m_lpItemPalette || !m_lpItem)
        return;
    // No selection (below 0) counts as source 0 instead of asking the combo for data it does not
    // have.
    const int32_t source = m_lpItemPalette->GetCurSel() < 0 ? 0 : m_lpItemPalette->GetCurData();
    const cCheckedVector<cEdItem>* list = PaletteListOf<cEdItem>(source);
    EnableItem(IDC_SHOT_ITEM, list ? 1 : 0);
    // "なし" keeps the item list and the stored number as they are.
    if (list)
        RefillEntries(m_lpItem, m_ItemNames, list);
}

int32_t cShotCommandDialog::Checked(WORD wID)
{
    auto* check = CtrlOf<cCheckCtrl<int8_t>>(wID);
    return check ? check->GetCheck() : 0;
}

template <class T, class V>
void cShotCommandDialog::RefillEntries(cComboCtrl<V>* lpCombo, cCheckedVector<cString>& names,
                                       const cCheckedVector<T>* lpList)
{
    if (!lpCombo)
        return;
    // Read before the names are rebuilt, because the selection refers to the old list. With
    // nothing selected, the bound value stands in, so a stored number is not lost on the first
    // fill.
    int64_t before = 0;
    if (lpCombo->GetCurSel() >= 0)
        before = lpCombo->GetCurData();
    else if (lpCombo->m_lpValue)
        before = *lpCombo->m_lpValue;
    names.clear();
    if (lpList)
        MakeNameList(names, *lpList);
    lpCombo->SetStrings(&names);
    lpCombo->SetCurSel(EntryPos(before, lpList ? lpList->Count() : 0));
}

// The template's body is in this source file, so other files can link only the instantiations
// listed here. Refilling from another record type, or a combo of another value type, needs a line
// of its own.
template void cShotCommandDialog::RefillEntries(cComboCtrl<int16_t>*, cCheckedVector<cString>&,
                                                const cCheckedVector<cEdItem>*);
template void cShotCommandDialog::RefillEntries(cComboCtrl<int16_t>*, cCheckedVector<cString>&,
                                                const cCheckedVector<cEdBlock>*);
template void cShotCommandDialog::RefillEntries(cComboCtrl<int16_t>*, cCheckedVector<cString>&,
                                                const cCheckedVector<cEdChara>*);
