/*
 * Loads, saves, copies and checks flow records. A flow is stored as its plain fields followed by
 * its conditions, key conditions and commands, and Load and Save must walk these lists in the same
 * order. Commands can hold flows again, so loading and validating recurse through the tree. The
 * outermost record validates once, after everything is read or before anything is written; the
 * cOwnerValidates scopes tell the records below to leave that to it.
 */
#include "game/data/records/EdFlow.h"

#include <utility>

#include "game/data/records/EdCommand.h"
#include "game/data/records/EdSystem.h"
#include "game/data/records/ListLimits.h"

int32_t g_bTestPlay = 0;
int32_t g_bKeepTestPlayFlows = 0;

bool TestPlayFlowsEnabled()
{
    return g_bTestPlay != 0 || SystemData.m_bTestFlowsAlways != 0 || g_bKeepTestPlayFlows != 0;
}

namespace {
// Flows nest through commands that hold flows; a reader that followed a
// hostile file's nesting without a bound would exhaust the stack.
int g_nFlowNesting = 0;

// Counts a level for the lifetime of one Load, so the early returns also restore the counter and a
// refused file does not use up depth for the next one.
struct cNestingGuard {
    cNestingGuard() { ++g_nFlowNesting; }
    ~cNestingGuard() { --g_nFlowNesting; }
};
}

cEdFlow::cEdFlow()
{
    DeclareAs<cEdFlow>(g_nDataVersion);
}

// Defined here and not in the header, where cEdCommand is only declared: destroying or moving the
// command list needs the complete type.
cEdFlow::~cEdFlow() = default;
cEdFlow::cEdFlow(cEdFlow&& src) noexcept = default;
cEdFlow& cEdFlow::operator=(cEdFlow&& src) noexcept = default;

cEdFlow::cEdFlow(const cEdFlow& src) : cSerialData(src)
{
    *this = src;
}

cEdFlow& cEdFlow::operator=(const cEdFlow& src)
{
    if (this == &src)
        return *this;
    EnsureDeclared(g_nDataVersion);
    m_byId = src.m_byId;
    m_byGroup = src.m_byGroup;
    m_bTestPlayOnly = src.m_bTestPlayOnly;
    m_byConditionMode = src.m_byConditionMode;
    m_bOnceSatisfied = src.m_bOnceSatisfied;
    m_byTrigger = src.m_byTrigger;
    m_byKeyTolerance = src.m_byKeyTolerance;
    m_bAllowHoldRepeat = src.m_bAllowHoldRepeat;
    // Built aside first: the source may be a flow nested inside this one.
    cCheckedVector<cEdCondition> conditions(src.m_Conditions);
    cCheckedVector<cEdKeyCond> keyConds(src.m_KeyConds);
    cCheckedVector<cEdCommand> commands(src.m_Commands);
    // The old lists end up in the locals and are freed at return, when src is no longer read.
    m_Conditions.swap(conditions);
    m_KeyConds.swap(keyConds);
    m_Commands.swap(commands);
    return *this;
}

void cEdFlow::DeclareFields(uint32_t version)
{
    // The fields are the same for every version; what changed is the meaning of trigger numbers,
    // which Load converts.
    ClearFields();
    AddField(&m_byId);
    AddField(&m_byGroup);
    AddField(&m_bTestPlayOnly);
    AddField(&m_byConditionMode);
    AddField(&m_bOnceSatisfied);
    AddField(&m_byTrigger);
    AddField(&m_byKeyTolerance);
    AddField(&m_bAllowHoldRepeat);
}

bool cEdFlow::Load(cDataFile& file)
{
    cNestingGuard nesting;
    // The outermost flow counts as 1, so level 32 still loads and level 33 marks the file damaged.
    if (g_nFlowNesting > kMaxFlowNesting) {
        file.MarkDamaged();
        return false;
    }
    if (!cSerialData::Load(file))
        return false;
    // Validated by an owner that holds this flow, else here, once.
    const bool validate = !cOwnerValidates::Active();
    {
        // Opened after validate was computed, since Active() would otherwise report this flow's
        // own scope.
        cOwnerValidates owner;
        if (!ReadConditionList(m_Conditions, file))
            return false;
        if (!LoadRecordList(file, m_KeyConds, [](cEdKeyCond& k) { k.SetDefault(); }, kMaxConditions))
            return false;
        if (!ReadCommandList(m_Commands, file))
            return false;
    }
    const uint32_t v = g_nFileVersion;
    if (v < kDataVersion) {
        // The steps run oldest first, each on the result of the one before: trigger 11 of a
        // version 131 file becomes 12 here and 14 below, while trigger 4 stays 4.
        if (v <= 131 && m_byTrigger >= 11)
            ++m_byTrigger;
        if (v < 163 && m_byTrigger != 0)
            m_byGroup = 0;  // groups apply to trigger-0 flows only
        if (v < 164 && m_byTrigger >= 5)
            m_byTrigger += 2;  // the two block-character triggers took 5 and 6
    }
    if (validate)
        Validate();
    return true;
}

bool cEdFlow::Save(cDataFile& file)
{
    // Validated by an owner that saves this flow, else here, once.
    if (!cOwnerValidates::Active())
        Validate();
    if (!cSerialData::Save(file))
        return false;
    cOwnerValidates owner;
    return SaveRecordList(file, m_Conditions) && SaveRecordList(file, m_KeyConds) &&
           SaveRecordList(file, m_Commands);
}

void cEdFlow::Validate()
{
    for (auto& c : m_Conditions)
        c.Validate();
    for (auto& k : m_KeyConds)
        k.Validate();
    for (auto& c : m_Commands)
        c.Validate();
}

void cEdFlow::ValidateLinks(const cPaletteLengths& palettes)
{
    for (auto& c : m_Commands)
        c.ValidateLinks(palettes);
}

cEdFlow& cCheckedVector<cEdFlow>::Bad(int32_t index)
{
    ReportBadIndex('V', index, Count(), static_cast<int32_t>(sizeof(cEdFlow)));
    return BadIndexScratch<cEdFlow>();
}

bool ReadFlowList(cCheckedVector<cEdFlow>& list, cDataFile& file)
{
    return LoadNewRecordList(file, list, kMaxFlows);
}

void RemoveTestPlayFlows(cCheckedVector<cEdFlow>& flows)
{
    // Tests this list only, not the flows its commands hold. The view is const, so kept flows are
    // copied rather than moved out of elements another list may share.
    const auto& v = std::as_const(flows).Raw();
    cCheckedVector<cEdFlow> kept;
    kept.reserve(v.size());
    for (auto& f : v)
        if (!f.m_bTestPlayOnly)
            kept.push_back(f);
    flows.swap(kept);
}
