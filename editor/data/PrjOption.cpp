/*
 * Builds, reads, upgrades and writes the project's option record. The constructor declares the
 * stored fields and then sets the defaults. Load reads the declared record, the default palette
 * records and the flag lists, then brings the lists of older files to the present group numbering.
 * Save writes the same sections in the same order. The file functions hold a palette scope around
 * either call, and LoadPrjOption and SavePrjOption apply them to the global PrjOption.
 */
#include "editor/data/PrjOption.h"

#include <algorithm>

#include "editor/data/EdWindowPos.h"
#include "editor/data/LoadError.h"
#include "common/record/SafeSave.h"
#include "game/data/DataPaths.h"

cPrjOption PrjOption;

const char* const OldStageFilePolicyNames[] = {
    "旧バージョンのステージファイルを「old_ver」フォルダへ移動(推奨)",
    "旧バージョンのステージファイルをそのまま残す",
    "旧バージョンのステージファイルを削除",
    "",
};

namespace {

// Indexed by record kind, so the order must stay block, chara, item like the second index of the
// inherit tables.
constexpr int32_t kGroupCounts[kInheritRecordKindCount] = {kBlockGroupCount, kCharaGroupCount, kItemGroupCount};

// Groups that placed elements keep of their own by default: where and when an
// element appears belongs to the place it was put.
struct cOwnGroup {
    int32_t kind;
    int32_t group;
};
constexpr cOwnGroup kOwnGroups[] = {
    {0, 1},                            // block: appearance conditions
    {1, 4}, {1, 5}, {1, 33}, {1, 35},  // chara: conditions, facing right, group, carried item
    {2, 1},                            // item: appearance conditions
};

// A flag list of an older file brought to its full length: zeros appended;
// a longer list is left as it is.
void Lengthen(cCheckedVector<int8_t>& list, int32_t length)
{
    if (list.Count() < length)
        list.resize(static_cast<size_t>(length), 0);
}

// A group that a later version inserted at position k: the list at its full
// length, the flags from k on one place up (the last drops out), flag k set to
// value.
void InsertGroup(cCheckedVector<int8_t>& list, int32_t k, int32_t length, int8_t value)
{
    Lengthen(list, length);
    // Runs from the end down so that no flag is overwritten before it has moved. With 36 flags,
    // length 37 and k 21, Lengthen appends a zero at 36, flags 21 to 35 move to 22 to 36 over that
    // zero, and 21 takes value.
    for (int32_t i = list.Count() - 1; i > k; --i)
        list.At(i) = list.At(i - 1);
    list.At(k) = value;
}

bool ReadFlagList(cDataFile& file, cCheckedVector<int8_t>& list)
{
    uint32_t n = 0;
    if (!file.ReadCount(n, 1))
        return false;
    // Read into a local list and swapped in at the end, so a failed read leaves the caller's list
    // unchanged. A count of 0 gives an empty list.
    cCheckedVector<int8_t> read(n, 0);
    if (n != 0 && !file.Read(read.data(), n))
        return false;
    list.swap(read);
    return true;
}

void WriteFlagList(cDataFile& file, const cCheckedVector<int8_t>& list)
{
    file.WriteU32(static_cast<uint32_t>(list.size()));
    if (!list.empty())
        file.Write(list.data(), list.size());
}

// Zeroes the flags but keeps the list's length.
template <class T>
void ClearFlags(T& record)
{
    std::fill(record.m_InheritFlags.begin(), record.m_InheritFlags.end(), 0);
}

} // namespace

int32_t InheritGroupCount(int32_t kind)
{
    return kind >= 0 && kind < kInheritRecordKindCount ? kGroupCounts[kind] : 0;
}

cPrjOption::cPrjOption()
{
    EnsureDeclared(g_nDataVersion);
    SetDefault();
}

cPrjOption::cPrjOption(const cPrjOption& src) : cSerialData()
{
    *this = src;
    // The base is built fresh because DeclareFields registers the addresses of members, and the
    // copy needs those of its own.
    EnsureDeclared(g_nDataVersion);
}

void cPrjOption::DeclareFields(uint32_t version)
{
    // Emptied first, since the fields may be declared again for another version. The order of the
    // calls below is part of the file format; a new field needs a version test, as the policy has
    // at 142.
    ClearFields();
    if (version < 130) {
        AddString(&m_strOld[0]);
        AddDropped(4);
        AddString(&m_strOld[1]);
        AddString(&m_strOld[2]);
    }
    // Context 1 and 3 sources came at 51, context 2's at 70.
    for (int32_t c = 0; c < kInheritContextCount; ++c) {
        if (version < (c == 1 ? 70u : 51u))
            continue;
        for (int32_t k = 0; k < kInheritRecordKindCount; ++k)
            AddField(&m_nInheritSource[c][k]);
    }
    AddField(&m_bAutoFindGame);
    AddString(&m_strGamePath);
    if (version >= 142)
        AddField(&m_nOldStagePolicy);
}

void cPrjOption::SetDefault()
{
    // Comes before the assignments below, so that their values are the ones that stand.
    Reset();
    for (auto& s : m_strOld)
        s.Empty();
    m_bAutoFindGame = 1;
    m_strGamePath.Empty();
    m_nOldStagePolicy = 0;
    m_DefaultBlock.SetDefault();
    m_DefaultChara.SetDefault();
    m_DefaultItem.SetDefault();
    m_DefaultBlock.m_sGraphic = 1;
    m_DefaultChara.m_sGraphic = 1;
    m_DefaultItem.m_sGraphic = 1;
    for (int32_t c = 0; c < kInheritContextCount; ++c)
        for (int32_t k = 0; k < kInheritRecordKindCount; ++k) {
            // The index c doubles as the inherit kind: 0 none for a new stage entry, 1 for placing
            // from the common palette, 2 for placing from the stage palette.
            m_nInheritSource[c][k] = c;
            // Cleared before the resize, which fills only added elements; without it, flags
            // already in the list would keep their old values.
            m_DefInheritCheck[c][k].clear();
            m_DefInheritCheck[c][k].resize(static_cast<size_t>(kGroupCounts[k]), c == 0 ? 0 : 1);
        }
    for (const cOwnGroup& g : kOwnGroups)
        m_DefInheritCheck[1][g.kind].At(g.group) = 0;
    // Must follow the loop over kOwnGroups, which clears flags for context 2 only; the copy
    // carries them to context 3.
    for (int32_t k = 0; k < kInheritRecordKindCount; ++k)
        m_DefInheritCheck[2][k] = m_DefInheritCheck[1][k];
}

bool cPrjOption::Load(cDataFile& file)
{
    if (!cSerialData::Load(file))
        return false;
    const uint32_t v = g_nFileVersion;
    if (v >= 120 && !(m_DefaultBlock.Load(file) && m_DefaultChara.Load(file) && m_DefaultItem.Load(file)))
        return false;
    // Window placements lived here from 71 until they moved to the editor
    // configuration at 130.
    if (v >= 71 && v < 130) {
        // The placements are read only to move the file position on to the flag lists.
        for (int32_t i = 0; i < 11; ++i) {
            cEdWindowPos dropped;
            if (!dropped.Load(file))
                return false;
        }
    }
    for (int32_t c = 0; c < kInheritContextCount; ++c) {
        if (v < (c == 1 ? 70u : 50u))
            continue;
        for (int32_t k = 0; k < kInheritRecordKindCount; ++k)
            if (!ReadFlagList(file, m_DefInheritCheck[c][k]))
                return false;
    }

    // Each position below counts in the numbering of its own version, so the steps must run from
    // the oldest to the newest. Chara flag 24 of a version 104 file goes to 25 with the insertion
    // at 3, stays there at 27, and goes to 26 and 27 with those at 24 and 21. A new group needs a
    // further step at the end and a larger count in kGroupCounts.
    if (v < kDataVersion) {
        // Groups that later versions added: on in the placing contexts, off
        // for new stage palette entries.
        auto insertAll = [this](int32_t kind, int32_t k) {
            for (int32_t c = 0; c < kInheritContextCount; ++c)
                InsertGroup(m_DefInheritCheck[c][kind], k, kGroupCounts[kind], c == 0 ? 0 : 1);
        };
        auto lengthenAll = [this](int32_t kind) {
            for (int32_t c = 0; c < kInheritContextCount; ++c)
                Lengthen(m_DefInheritCheck[c][kind], kGroupCounts[kind]);
        };
        if (v < 81)
            lengthenAll(1);
        if (v < 88) {
            insertAll(0, 5);
            insertAll(1, 14);
            insertAll(2, 7);
        }
        if (v < 92)
            lengthenAll(0);
        if (v < 105)
            insertAll(1, 3);
        if (v < 142)
            m_nOldStagePolicy = 0;
        if (v < 168)
            insertAll(1, 27);
        if (v < 201)
            insertAll(1, 24);
        if (v < 210)
            insertAll(1, 21);
    }
    // The default records never inherit.
    ClearFlags(m_DefaultBlock);
    ClearFlags(m_DefaultChara);
    ClearFlags(m_DefaultItem);
    return true;
}

bool cPrjOption::Save(cDataFile& file)
{
    if (!cSerialData::Save(file))
        return false;
    if (!m_DefaultBlock.Save(file) || !m_DefaultChara.Save(file) || !m_DefaultItem.Save(file))
        return false;
    // Written without version tests, in the context and kind order in which Load reads them.
    for (int32_t c = 0; c < kInheritContextCount; ++c)
        for (int32_t k = 0; k < kInheritRecordKindCount; ++k)
            WriteFlagList(file, m_DefInheritCheck[c][k]);
    return true;
}

int32_t cPrjOption::DefInheritSource(int32_t context, int32_t kind) const
{
    if (context < 1 || context > kInheritContextCount || kind < 0 || kind >= kInheritRecordKindCount)
        return 0;
    // Contexts count from 1 but kinds from 0: context 3, kind 1 reads m_nInheritSource[2][1].
    return m_nInheritSource[context - 1][kind];
}

const cCheckedVector<int8_t>& cPrjOption::DefInheritCheck(int32_t context, int32_t kind) const
{
    // Static, because the function returns a reference that must outlive the call.
    static const cCheckedVector<int8_t> none;
    if (context < 1 || context > kInheritContextCount || kind < 0 || kind >= kInheritRecordKindCount)
        return none;
    return m_DefInheritCheck[context - 1][kind];
}

cPaletteFill cPrjOption::EntryDefaults() const
{
    // The fill only points at this object's records, so it must not be used after the object is
    // gone.
    cPaletteFill fill;
    fill.pBlock = &m_DefaultBlock;
    fill.pChara = &m_DefaultChara;
    fill.pItem = &m_DefaultItem;
    return fill;
}

bool LoadPrjOptionFile(cPrjOption& option, const char* path, const cPaletteContext& ctx)
{
    // Stands until the function returns, so the default records' Load runs with ctx as the current
    // palettes.
    cPaletteScope scope(ctx);
    cPrjOption fresh;
    if (!fresh.LoadFile(path))
        return false;
    // Reached only after a complete load; a damaged file spoils fresh alone.
    option = fresh;
    return true;
}

bool SavePrjOptionFile(cPrjOption& option, const char* path, const cPaletteContext& ctx)
{
    cPaletteScope scope(ctx);
    return SaveRecordFileSafely(option, path);
}

bool LoadPrjOption(const cPaletteContext& ctx)
{
    const char* path = DataPath(PATH_PRJ_OPTION);
    if (LoadPrjOptionFile(PrjOption, path, ctx))
        return true;
    ShowLoadError(path);
    return false;
}

bool SavePrjOption(const cPaletteContext& ctx)
{
    return SavePrjOptionFile(PrjOption, DataPath(PATH_PRJ_OPTION), ctx);
}
