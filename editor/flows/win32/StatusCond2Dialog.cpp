/*
 * Edits a condition that tests a state flag against one of its named values. The constructor
 * forces the stored fields into range, then binds combos whose lists depend on each other: the
 * subject picks the flag list, and the flag picks the value list. Later choices run through
 * UpdateCtrls and UpdateValues, which refill a combo only when its list really changes.
 * m_nFlagList and m_lpValueDef remember what is on show and must change together with the combos.
 */
#include "editor/flows/win32/StatusCond2Dialog.h"

#include "editor/flows/ConditionText.h"

namespace {

template <class Table>
void NamesOf(cCheckedVector<cString>& out, const Table* table, int32_t first, int32_t end)
{
    out.clear();
    for (int32_t i = first; i < end; ++i)
        out.push_back(cString(table[i].m_strName));
}

// The flag of a status condition 2: a chara's (1 .. 6) or the system's (0 .. 1).
const cStateDef* FlagOf(int32_t subject, int32_t item)
{
    // Subject 2 is the system; other subjects share the chara table.
    if (subject == 2)
        return item >= 0 && item < kSystemStateCount ? &SystemStateTable[item] : nullptr;
    return item >= 1 && item < kCharaStateCount ? &CharaStateTable[item] : nullptr;
}

} // namespace

cStatusCond2Dialog::cStatusCond2Dialog(const Open& open)
    : cConditionDialog(kTemplate, open)
{
    cEdCondition& w = m_Work;
    if (IsNew())
        w.m_byItem = 1;
    BuildSubjectNames(m_Subjects, 1);
    // "消滅" (flag 0) is never offered for a chara.
    NamesOf(m_CharaFlags, CharaStateTable, 1, kCharaStateCount);
    NamesOf(m_SystemFlags, SystemStateTable, 0, kSystemStateCount);
    // The owner is bounded first, because it decides which flag list bounds the item.
    KeepIn(w.m_byOwner, 0, m_Subjects.Count() - 1);
    m_nFlagList = w.m_byOwner == 2 ? 1 : 0;
    const int32_t first = m_nFlagList ? 0 : 1;
    cCheckedVector<cString>& flags = m_nFlagList ? m_SystemFlags : m_CharaFlags;
    // The six chara names start at flag 1, giving 1 to 6; the two system names start at 0, giving
    // 0 to 1.
    KeepIn(w.m_byItem, first, first + flags.Count() - 1);
    m_lpValueDef = FlagOf(w.m_byOwner, w.m_byItem);
    KeepIn(w.m_byCompare, 0, LastValueOf(CompareNames));

    BindCombo(IDC_STAT2COND_SUBJECT, &w.m_byOwner, &m_Subjects, 0);
    BindCombo(IDC_STAT2COND_FLAG, &w.m_byItem, &flags, first);
    if (m_lpValueDef) {
        const int32_t low = m_lpValueDef->m_nLow;
        KeepIn(w.m_sIndex, low, LastValueOf(StateValueNames(*m_lpValueDef), low));
        BindCombo(IDC_STAT2COND_VALUE, &w.m_sIndex, StateValueNames(*m_lpValueDef), low);
    } else {
        BindCombo(IDC_STAT2COND_VALUE, &w.m_sIndex, nullptr, 0);
    }
    BindCombo(IDC_STAT2COND_COMPARE, &w.m_byCompare, CompareNames, 0);
    Handle(IDC_STAT2COND_FLAG, [this] { UpdateValues(); });
}

void cStatusCond2Dialog::UpdateValues()
{
    auto* subject = CtrlOf<cComboCtrl<int8_t>>(IDC_STAT2COND_SUBJECT);
    auto* flag = CtrlOf<cComboCtrl<int8_t>>(IDC_STAT2COND_FLAG);
    auto* value = CtrlOf<cComboCtrl<int16_t>>(IDC_STAT2COND_VALUE);
    if (!subject || !flag || !value)
        return;
    const cStateDef* def = FlagOf(subject->GetCurData(), flag->GetCurData());
    // With the same flag the list stays as it is, and with no valid flag the former list stays.
    if (!def || def == m_lpValueDef)
        return;
    m_lpValueDef = def;
    // An entry's value is its position plus m_nMin, so the minimum has to change with the table:
    // with a lowest value of 1, entry 0 means 1.
    value->m_nMin = def->m_nLow;
    value->SetTable(StateValueNames(*def));
}

void cStatusCond2Dialog::UpdateCtrls()
{
    if (m_bUpdating)
        return;
    m_bUpdating = 1;
    auto* subject = CtrlOf<cComboCtrl<int8_t>>(IDC_STAT2COND_SUBJECT);
    auto* flag = CtrlOf<cComboCtrl<int8_t>>(IDC_STAT2COND_FLAG);
    if (subject && flag) {
        // The first entry is flag 0 of the system, flag 1 of a chara.
        const int32_t list = subject->GetCurData() == 2 ? 1 : 0;
        if (list != m_nFlagList) {
            m_nFlagList = list;
            flag->m_nMin = list ? 0 : 1;
            flag->SetStrings(list ? &m_SystemFlags : &m_CharaFlags);
        }
    }
    // Comes after the flag combo is refilled, since the flag number read there depends on the new
    // list and minimum.
    UpdateValues();
    m_bUpdating = 0;
}
