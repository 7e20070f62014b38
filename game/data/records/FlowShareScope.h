// cFlowShareScope: while one is open on this thread (a stage's load or save),
// the charas' lists of flows read from the same bytes share one list, and a
// list that many charas share is validated and turned into bytes once, not
// once for each of them. Within a scope the database, the palettes' lengths
// and the file's version do not change, so what a list becomes depends on its
// elements alone. Outside a scope every list is read, validated and written
// as its own.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "game/data/records/EdFlow.h"

class cFlowShareScope {
public:
    // A scope opened inside another leaves the outer one in charge.
    cFlowShareScope();
    ~cFlowShareScope();
    cFlowShareScope(const cFlowShareScope&) = delete;
    cFlowShareScope& operator=(const cFlowShareScope&) = delete;

    // The scope in charge on this thread, or null.
    static cFlowShareScope* Active();

private:
    friend bool ReadCharaFlows(cCheckedVector<cEdFlow>& flows, cDataFile& file);
    friend void ChangeFlowsOnce(cCheckedVector<cEdFlow>& flows, int32_t what, const cPaletteLengths& lengths,
                                const std::function<void(cCheckedVector<cEdFlow>&)>& change);
    friend bool SaveFlowList(cDataFile& file, cCheckedVector<cEdFlow>& flows);

    // A run of a file's bytes and the list read from it.
    struct Run {
        std::vector<uint8_t> bytes;
        cCheckedVector<cEdFlow> flows;
    };
    using Key = std::tuple<const void*, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t>;
    // What a change made of a list: the list (held, so that what identifies
    // it is not reused) and what it became.
    struct Changed {
        cCheckedVector<cEdFlow> from, to;
    };
    // A list's bytes, with the list held.
    struct Saved {
        cCheckedVector<cEdFlow> from;
        std::vector<uint8_t> bytes;
    };

    cFlowShareScope* m_pOuter = nullptr;
    // The runs kept, found by the digest of their bytes; their lengths.
    std::vector<Run> m_Runs;
    std::unordered_multimap<uint64_t, size_t> m_RunAt;
    // The run that holds a list, by what identifies the list.
    std::unordered_map<const void*, size_t> m_RunOf;
    std::vector<size_t> m_RunLengths;
    size_t m_nRunBytes = 0;
    std::map<Key, Changed> m_Changed;
    std::map<const void*, Saved> m_Saved;
};

// Reads a chara's list of flows as ReadFlowList does; inside a scope, a list
// whose bytes are those of a list read before shares that list.
bool ReadCharaFlows(cCheckedVector<cEdFlow>& flows, cDataFile& file);

// Applies change (what: which change, the same for the same change; lengths:
// the palettes' lengths it depends on) to a list of flows. Inside a scope a
// list shared with others is changed once: every list sharing it shares what
// it became.
void ChangeFlowsOnce(cCheckedVector<cEdFlow>& flows, int32_t what, const cPaletteLengths& lengths,
                     const std::function<void(cCheckedVector<cEdFlow>&)>& change);

// Writes a list of flows as SaveRecordList does; inside a scope, a list
// shared with others is turned into bytes once.
bool SaveFlowList(cDataFile& file, cCheckedVector<cEdFlow>& flows);
