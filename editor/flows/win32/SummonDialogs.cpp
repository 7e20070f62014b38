/*
 * Lets the user edit a summon command: which palette entry is summoned, in what formation, and the
 * options of each kind. The base class sets the shared defaults and binds the shared controls,
 * while each derived class fills the entry names from its own palette type. The derived
 * constructors call BindPaletteEntry, and their UpdateCtrls refills the entry list, so the names
 * follow the palette chosen at the moment. An entry number the palette lacks shows up as an empty
 * selection, which OnOK turns down.
 */
#include "editor/flows/win32/SummonDialogs.h"

#include "common/util/MesBox.h"
#include "editor/data/PaletteListOps.h"
#include "editor/framework/NameList.h"
#include "game/data/records/MoveShotVocabulary.h"

namespace {
// Both constants are list positions compared with GetCurSel, so they depend on the order of
// SummonActionNames and SummonFactionNames.
constexpr int32_t kActionClear = 1;        // "ブロックを消す"
constexpr int32_t kFactionByNumber = 2;    // "番号で指定"

// The palette list of a summon's palette choice (0 common, 1 stage).
template <class T>
const cCheckedVector<T>* SummonList(int32_t palette)
{
    // PaletteListOf counts from one higher than the record: 0 asks for 1 and 1 for 2. Other
    // values, such as the -1 of an empty selection, give null, which FillEntries turns into an
    // empty list.
    return palette == 0 || palette == 1 ? PaletteListOf<T>(palette + 1) : nullptr;
}
} // namespace

const char* const kSummonEntryMissing = "召喚するエントリーがパレットにありません！";

cSummonDialog::cSummonDialog(WORD wResID, const Open& open)
    : cShotCommandDialog(wResID, open)
{
    cEdShot& s = Shot();
    if (IsNew()) {
        m_Work.m_sTime = 1;
        m_Work.m_sAnime = 1;
        m_Work.m_sSound = 1;
        s.m_sSummonIndex = 1;
    }
}

// Called from the derived constructors and not from the base one: it calls FillEntries, which is
// pure virtual here and reaches the derived version only once the base constructor is done.
void cSummonDialog::BindPaletteEntry()
{
    cEdShot& s = Shot();
    BindTimeControls();
    m_lpPalette = BindCombo(IDC_SUMMON_PALETTE, &s.m_bySummonPalette,
                            EditingCommonEntry() ? SummonPaletteNamesCommonOnly : SummonPaletteNames, 0);
    // Fills m_EntryNames and m_nEntryCount before the entry combo is bound to those names.
    FillEntries(s.m_bySummonPalette);
    m_lpEntry = BindCombo(IDC_SUMMON_ENTRY, &s.m_sSummonIndex, &m_EntryNames, 1);
    m_lpFormation = BindCombo(IDC_SHOT_FORMATION, &s.m_byFormation, ShotFormationNames, 0);
    m_FormationParams.Bind(*this, s.m_sFormationParam,
                           {IDC_SHOT_FORMATION_P1, IDC_SHOT_FORMATION_P2, IDC_SHOT_FORMATION_P3},
                           {IDC_SHOT_FORMATION_P1_SPIN, IDC_SHOT_FORMATION_P2_SPIN, IDC_SHOT_FORMATION_P3_SPIN},
                           {IDC_SHOT_FORMATION_L1, IDC_SHOT_FORMATION_L2, IDC_SHOT_FORMATION_L3}, ShotFormationParam);
    Handle(IDC_SHOT_FORMATION, [this] { UpdateFormationParams(); });
    // 127 is also the largest value the int8_t field can hold.
    BindValue(IDC_SHOT_COUNT, &s.m_byCount, int8_t(1), int8_t(127), IDC_SHOT_COUNT_SPIN);
    BindCombo(IDC_SHOT_DIRECTION, &s.m_byDirection, MoveDirectionNames, 0);
    BindValue(IDC_SHOT_OFFSET_X, &s.m_sOffsetX, int16_t(-640), int16_t(640), IDC_SHOT_OFFSET_X_SPIN);
    BindCheck(IDC_SHOT_MIRROR_X, &s.m_bMirrorX);
    BindValue(IDC_SHOT_OFFSET_Y, &s.m_sOffsetY, int16_t(-640), int16_t(640), IDC_SHOT_OFFSET_Y_SPIN);
    BindCheck(IDC_SHOT_MIRROR_Y, &s.m_bMirrorY);
    BindAnimeAndSound();
}

// Rebuilds the entry list while keeping the chosen number where the new palette has it. The number
// is read first, since the names and the selection are replaced afterwards. Example: entry 5 is
// chosen and the new palette counts 3 entries, 0 to 2; EntryPos gets 5 and 3, and the number has
// no row to select.
void cSummonDialog::RefillEntryList()
{
    if (!m_lpPalette || !m_lpEntry)
        return;
    const int32_t palette = m_lpPalette->GetCurSel() < 0 ? -1 : m_lpPalette->GetCurData();
    // The number shown before (the stored one while none is) is chosen
    // again (EntryPos).
    int64_t before = 0;
    if (m_lpEntry->GetCurSel() >= 0)
        before = m_lpEntry->GetCurData();
    else if (m_lpEntry->m_lpValue)
        before = *m_lpEntry->m_lpValue;
    FillEntries(palette);
    // The names were rewritten in place, so the combo is given them again, and the position is set
    // last because it refers to the new rows.
    m_lpEntry->SetStrings(&m_EntryNames);
    m_lpEntry->SetCurSel(EntryPos(before, m_nEntryCount));
}

void cSummonDialog::UpdateFormationParams()
{
    m_FormationParams.SetUp(m_lpFormation ? m_lpFormation->GetCurSel() : -1);
}

LRESULT cSummonDialog::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    // The base class goes first: the parameter edits are set up from the formation the combo
    // shows.
    const LRESULT r = cShotCommandDialog::OnInitDialog(wParam, lParam);
    UpdateFormationParams();
    return r;
}

void cSummonDialog::OnOK()
{
    // A block summon set to clear passes with no entry selected, as NamesEntry is false for it.
    if (NamesEntry() && m_lpEntry && m_lpEntry->GetCurSel() < 0) {
        // Nothing stored: the author chooses an entry or cancels.
        ErrBox(kSummonEntryMissing);
        return;
    }
    cShotCommandDialog::OnOK();
}

// ---- kind 13 ----

cSummonBlockDialog::cSummonBlockDialog(const Open& open)
    : cSummonDialog(kTemplate, open)
{
    cEdShot& s = Shot();
    if (IsNew()) {
        s.m_bFailIfHero = 0;
        s.m_bFailIfEnemy = 1;
        s.m_bMirrorX = 1;
    }
    BindPaletteEntry();
    m_lpAction = BindCombo(IDC_SUMMON_ACTION, &s.m_bySummonAction, SummonActionNames, 0);
    BindCheck(IDC_SUMMON_FAIL_HERO, &s.m_bFailIfHero);
    BindCheck(IDC_SUMMON_FAIL_ENEMY, &s.m_bFailIfEnemy);
}

// A combo not bound yet or without a selection counts as naming an entry, so OnOK still checks the
// entry in those cases.
bool cSummonBlockDialog::NamesEntry() { return !m_lpAction || m_lpAction->GetCurSel() != kActionClear; }

void cSummonBlockDialog::UpdateCtrls()
{
    const int32_t on = NamesEntry() ? 1 : 0;
    for (WORD id : {IDC_SUMMON_PALETTE, IDC_SUMMON_ENTRY, IDC_SUMMON_FAIL_HERO, IDC_SUMMON_FAIL_ENEMY})
        EnableItem(id, on);
    // Refilled even while greyed, so the list already fits the palette when the action is changed
    // back.
    RefillEntryList();
}

void cSummonBlockDialog::FillEntries(int32_t palette)
{
    const cCheckedVector<cEdBlock>* list = SummonList<cEdBlock>(palette);
    // Cleared here because without a palette list MakeNameList is not called, and the names of the
    // previous palette would stay.
    m_EntryNames.clear();
    m_nEntryCount = list ? list->Count() : 0;
    if (list)
        MakeNameList(m_EntryNames, *list);
}

// ---- kind 14 ----

cSummonCharaDialog::cSummonCharaDialog(const Open& open)
    : cSummonDialog(kTemplate, open)
{
    cEdShot& s = Shot();
    if (IsNew()) {
        s.m_bNoScore = 1;
        s.m_bRangeOn = 1;
        s.m_sRange = 100;
    }
    BindPaletteEntry();
    // The lifetime box and edit work on the range fields of the shot record; a new summon starts
    // with the limit on and 100.
    BindCheck(IDC_SHOT_LIFETIME_ON, &s.m_bRangeOn);
    BindValue(IDC_SHOT_LIFETIME, &s.m_sRange, int16_t(1), int16_t(9999), IDC_SHOT_LIFETIME_SPIN);
    m_lpFactionSource = BindCombo(IDC_SUMMON_FACTION_SOURCE, &s.m_bySummonFaction, SummonFactionNames, 0);
    // Factions are the groups 0 to 7.
    BindValue(IDC_SHOT_FACTION, &s.m_byFaction, int8_t(0), int8_t(7), IDC_SHOT_FACTION_SPIN);
    BindCheck(IDC_SUMMON_REVERSE, &s.m_bReverseFacing);
    BindCheck(IDC_SUMMON_NO_SCORE, &s.m_bNoScore);
}

void cSummonCharaDialog::UpdateCtrls()
{
    RefillEntryList();
    EnableItem(IDC_SHOT_LIFETIME, Checked(IDC_SHOT_LIFETIME_ON));
    // Disabled as well when the faction list has no selection, since -1 is not position 2.
    EnableItem(IDC_SHOT_FACTION, m_lpFactionSource && m_lpFactionSource->GetCurSel() == kFactionByNumber);
}

void cSummonCharaDialog::FillEntries(int32_t palette)
{
    const cCheckedVector<cEdChara>* list = SummonList<cEdChara>(palette);
    m_EntryNames.clear();
    m_nEntryCount = list ? list->Count() : 0;
    if (list)
        MakeNameList(m_EntryNames, *list);
}

// ---- kind 15 ----

cSummonItemDialog::cSummonItemDialog(const Open& open)
    : cSummonDialog(kTemplate, open)
{
    cEdShot& s = Shot();
    if (IsNew()) {
        s.m_bNoScore = 1;
        s.m_bMirrorX = 1;
        s.m_bRangeOn = 1;
        s.m_sRange = 100;
    }
    BindPaletteEntry();
    BindCheck(IDC_SHOT_LIFETIME_ON, &s.m_bRangeOn);
    BindValue(IDC_SHOT_LIFETIME, &s.m_sRange, int16_t(1), int16_t(9999), IDC_SHOT_LIFETIME_SPIN);
}

void cSummonItemDialog::UpdateCtrls()
{
    // Runs at each update, so a change of palette reaches the item names without a handler of its
    // own.
    RefillEntryList();
    EnableItem(IDC_SHOT_LIFETIME, Checked(IDC_SHOT_LIFETIME_ON));
}

void cSummonItemDialog::FillEntries(int32_t palette)
{
    const cCheckedVector<cEdItem>* list = SummonList<cEdItem>(palette);
    m_EntryNames.clear();
    m_nEntryCount = list ? list->Count() : 0;
    if (list)
        MakeNameList(m_EntryNames, *list);
}
