#include "game/data/records/FlowShareScope.h"

#include <algorithm>
#include <cstring>

#include "game/data/records/EdCommand.h"

namespace {
thread_local cFlowShareScope* t_pScope = nullptr;

// What a scope keeps of the lists it read to share them: a stage repeats a
// few charas many times. Longer lists, and lists beyond these, are read as
// their own.
constexpr size_t kMostRuns = 4096;
constexpr size_t kMostRunBytes = 64 * 1024;
constexpr size_t kMostKeptBytes = 4 << 20;
constexpr size_t kMostRunLengths = 16;

uint64_t DigestOf(const uint8_t* p, size_t n)
{
    cDigest d;
    d.Add(p, n);
    return d.Value();
}
}

cFlowShareScope::cFlowShareScope() : m_pOuter(t_pScope)
{
    if (!m_pOuter)
        t_pScope = this;
}

cFlowShareScope::~cFlowShareScope()
{
    if (!m_pOuter)
        t_pScope = nullptr;
}

cFlowShareScope* cFlowShareScope::Active()
{
    return t_pScope;
}

bool ReadCharaFlows(cCheckedVector<cEdFlow>& flows, cDataFile& file)
{
    cFlowShareScope* s = cFlowShareScope::Active();
    if (!s || file.StopRequested())
        return ReadFlowList(flows, file);
    for (const size_t len : s->m_RunLengths) {
        const uint8_t* p = file.Peek(len);
        if (!p)
            continue;
        const auto found = s->m_RunAt.equal_range(DigestOf(p, len));
        for (auto it = found.first; it != found.second; ++it) {
            const cFlowShareScope::Run& run = s->m_Runs[it->second];
            if (run.bytes.size() == len && std::memcmp(p, run.bytes.data(), len) == 0) {
                file.Skip(len);
                flows = run.flows;
                return true;
            }
        }
    }
    const size_t from = file.Position();
    const bool lent = flows.Lent();
    if (!ReadFlowList(flows, file))
        return false;
    if (!lent)
        flows.Settle();
    size_t n = 0;
    const uint8_t* p = file.BytesSince(from, n);
    if (!p || n == 0 || n > kMostRunBytes || s->m_Runs.size() >= kMostRuns || s->m_nRunBytes + n > kMostKeptBytes)
        return true;
    if (std::find(s->m_RunLengths.begin(), s->m_RunLengths.end(), n) == s->m_RunLengths.end()) {
        if (s->m_RunLengths.size() >= kMostRunLengths)
            return true;
        s->m_RunLengths.push_back(n);
    }
    s->m_RunAt.emplace(DigestOf(p, n), s->m_Runs.size());
    s->m_RunOf.emplace(flows.Identity(), s->m_Runs.size());
    s->m_Runs.push_back(cFlowShareScope::Run{std::vector<uint8_t>(p, p + n), flows});
    s->m_nRunBytes += n;
    return true;
}

void ChangeFlowsOnce(cCheckedVector<cEdFlow>& flows, int32_t what, const cPaletteLengths& lengths,
                     const std::function<void(cCheckedVector<cEdFlow>&)>& change)
{
    cFlowShareScope* s = cFlowShareScope::Active();
    if (!s || !flows.Shared()) {
        const bool lent = flows.Lent();
        change(flows);
        if (!lent)
            flows.Settle();
        return;
    }
    // A list that only its run shares is changed where it is: the read that
    // made it takes no more memory than the list. A change that depends on
    // the database alone is the same for every later read of the run, which
    // keeps the list; the run is dropped after any other.
    const auto held = s->m_RunOf.find(flows.Identity());
    if (held != s->m_RunOf.end() && flows.Holders() == 2) {
        const size_t at = held->second;
        cFlowShareScope::Run& run = s->m_Runs[at];
        s->m_RunOf.erase(held);
        run.flows.clear();
        const bool lent = flows.Lent();
        change(flows);
        if (!lent)
            flows.Settle();
        const cPaletteLengths none;
        if (std::memcmp(&lengths, &none, sizeof none) == 0 && !flows.empty()) {
            run.flows = flows;
            s->m_RunOf.emplace(flows.Identity(), at);
        } else {
            run.bytes.clear();
        }
        return;
    }
    const cFlowShareScope::Key key{flows.Identity(),       what,
                                   lengths.m_nCommonBlocks, lengths.m_nCommonCharas,
                                   lengths.m_nCommonItems,  lengths.m_nStageBlocks,
                                   lengths.m_nStageCharas,  lengths.m_nStageItems};
    auto it = s->m_Changed.find(key);
    if (it == s->m_Changed.end()) {
        cFlowShareScope::Changed c{flows, flows};
        change(c.to);
        c.to.Settle();
        it = s->m_Changed.emplace(key, std::move(c)).first;
    }
    flows = it->second.to;
}

bool SaveFlowList(cDataFile& file, cCheckedVector<cEdFlow>& flows)
{
    cFlowShareScope* s = cFlowShareScope::Active();
    if (!s || !flows.Shared() || !file.IsWriter()) {
        const bool lent = flows.Lent();
        const bool ok = SaveRecordList(file, flows);
        if (!lent)
            flows.Settle();
        return ok;
    }
    auto it = s->m_Saved.find(flows.Identity());
    if (it == s->m_Saved.end()) {
        // Written from a copy: a save may still change what it writes (it
        // cuts strings), and the list is others' too.
        cCheckedVector<cEdFlow> copy = flows;
        cDataFile bytes = cDataFile::ToMemory();
        if (!SaveRecordList(bytes, copy))
            return false;
        it = s->m_Saved.emplace(flows.Identity(), cFlowShareScope::Saved{flows, bytes.Bytes()}).first;
    }
    const std::vector<uint8_t>& b = it->second.bytes;
    file.Write(b.data(), b.size());
    return true;
}
