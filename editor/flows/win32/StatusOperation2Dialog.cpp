#include "editor/flows/win32/StatusOperation2Dialog.h"

#include "editor/flows/ConditionText.h"
#include "editor/flows/win32/ConditionDialog.h"
#include "game/data/records/FlowVocabulary.h"

namespace {
constexpr int32_t kSystem = 2;   // the owner "システム"

// The state of an owner; null past its table.
const cStateDef* StateOf(int32_t owner, int32_t state)
{
    if (owner == kSystem)
        return state >= 0 && state < kSystemStateCount ? &SystemStateTable[state] : nullptr;
    return state >= 0 && state < kCharaStateCount ? &CharaStateTable[state] : nullptr;
}

void NamesOf(cCheckedVector<cString>& out, const cStateDef* table, int32_t count)
{
    out.clear();
    for (int32_t i = 0; i < count; ++i)
        out.push_back(cString(table[i].m_strName));
}
} // namespace

cStatusOperation2Dialog::cStatusOperation2Dialog(const Open& open)
    : cCommandDialog(kTemplate, open)
{
    cCommandParams& p = m_Work.m_Params;
    if (IsNew()) {
        m_Work.m_sTime = 0;
        m_Work.m_bParallel = 1;
    }
    NamesOf(m_CharaStates, CharaStateTable, kCharaStateCount);
    NamesOf(m_SystemStates, SystemStateTable, kSystemStateCount);
    m_nStateList = p.At(0) == kSystem ? 1 : 0;
    BindCombo(IDC_STATOP2_OWNER, &p.At(0), OwnerNamesWithSystem, 0);
    BindCombo(IDC_STATOP2_SWITCH, &p.At(1), m_nStateList ? &m_SystemStates : &m_CharaStates, 0);
    // A state past its table (damaged data) lists no values; its value is kept.
    m_lpValueDef = StateOf(p.At(0), p.At(1));
    // A value below the state's lowest (damaged data) rises to it, as when
    // the state is chosen.
    if (m_lpValueDef && p.At(2) < m_lpValueDef->m_nLow)
        p.At(2) = m_lpValueDef->m_nLow;
    if (m_lpValueDef)
        BindCombo(IDC_STATOP2_VALUE, &p.At(2), StateValueNames(*m_lpValueDef), m_lpValueDef->m_nLow);
    else
        BindCombo(IDC_STATOP2_VALUE, &p.At(2), nullptr, 0);
    Handle(IDC_STATOP2_SWITCH, [this] { UpdateValueList(); });
}

void cStatusOperation2Dialog::UpdateValueList()
{
    auto* owner = CtrlOf<cComboCtrl<int32_t>>(IDC_STATOP2_OWNER);
    auto* state = CtrlOf<cComboCtrl<int32_t>>(IDC_STATOP2_SWITCH);
    auto* value = CtrlOf<cComboCtrl<int32_t>>(IDC_STATOP2_VALUE);
    if (!owner || !state || !value || state->GetCurSel() < 0)
        return;
    const cStateDef* def = StateOf(owner->GetCurSel() == kSystem ? kSystem : 0, state->GetCurData());
    if (!def || def == m_lpValueDef)
        return;
    m_lpValueDef = def;
    // The value chosen stays where the new state has it; below the new
    // lowest value it rises to it, past the last it comes down to it.
    int32_t v = value->GetCurSel() >= 0 ? value->GetCurData() : def->m_nLow;
    value->m_nMin = def->m_nLow;
    value->SetTable(StateValueNames(*def));
    KeepIn(v, def->m_nLow, LastValueOf(StateValueNames(*def), def->m_nLow));
    value->SetCurData(v);
}

void cStatusOperation2Dialog::UpdateCtrls()
{
    if (m_bUpdating)
        return;
    m_bUpdating = 1;
    auto* owner = CtrlOf<cComboCtrl<int32_t>>(IDC_STATOP2_OWNER);
    auto* state = CtrlOf<cComboCtrl<int32_t>>(IDC_STATOP2_SWITCH);
    if (owner && state && owner->GetCurSel() >= 0) {
        const int32_t list = owner->GetCurSel() == kSystem ? 1 : 0;
        if (list != m_nStateList) {
            m_nStateList = list;
            state->SetStrings(list ? &m_SystemStates : &m_CharaStates);
        }
    }
    UpdateValueList();
    m_bUpdating = 0;
}
