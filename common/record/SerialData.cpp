#include "common/record/SerialData.h"

#include "common/log/Log.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cxxabi.h>
#include <string>
#include <cstring>
#include <typeinfo>
#include <mutex>
#include <typeindex>
#include <unordered_map>
#include <vector>

uint32_t g_nDataVersion = kDataVersion;
uint32_t g_nFileVersion = 0;
bool g_bStripCR = false;

namespace {

// The longest piece of the blocks that Save copies at once.
constexpr size_t kSavePieceBytes = 16;

// The shared lists of one class: one per version at which the list changes,
// and the versions asked for most recently with the list each maps to.
struct ClassLayouts {
    std::vector<std::unique_ptr<cSerialData::Layout>> distinct;
    static constexpr int kRecent = 8;
    uint32_t versions[kRecent] = {};
    const cSerialData::Layout* layouts[kRecent] = {};
    int next = 0;
};

// Records are read on the loader thread too, so the shared lists are guarded.
std::mutex g_layoutMutex;
std::unordered_map<std::type_index, ClassLayouts>& Layouts()
{
    static auto* layouts = new std::unordered_map<std::type_index, ClassLayouts>();
    return *layouts;
}
// Forgotten lists stay alive: records may still point at them.
std::vector<std::unique_ptr<cSerialData::Layout>>& Forgotten()
{
    static auto* forgotten = new std::vector<std::unique_ptr<cSerialData::Layout>>();
    return *forgotten;
}

// Each thread's last look-ups: a new record of a class finds its lists here
// without a lock.
struct CacheEntry {
    const std::type_info* type = nullptr;
    uint32_t version = 0;
    uint32_t generation = 0;
    const cSerialData::Layout* layout = nullptr;
};
constexpr size_t kCacheSize = 64;
thread_local CacheEntry t_cache[kCacheSize];

CacheEntry& CacheSlot(const std::type_info& type, uint32_t version)
{
    uintptr_t h = reinterpret_cast<uintptr_t>(&type) >> 4;
    h ^= static_cast<uintptr_t>(version) * 0x9E3779B1u;
    h ^= h >> 7;
    return t_cache[h % kCacheSize];
}

// A class name for a report line, as the source spells it.
std::string ClassName(const std::type_info& type)
{
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string s = status == 0 && name ? name : type.name();
    std::free(name);
    return s;
}

} // namespace

bool cSerialData::Layout::SameAs(const Layout& o) const
{
    if (fields.Count() != o.fields.Count() || strings.Count() != o.strings.Count())
        return false;
    for (int32_t i = 0; i < fields.Count(); ++i) {
        const FieldEntry& a = fields.Raw()[static_cast<size_t>(i)];
        const FieldEntry& b = o.fields.Raw()[static_cast<size_t>(i)];
        if (a.offset != b.offset || a.count != b.count || a.width != b.width || a.dropped != b.dropped)
            return false;
    }
    for (int32_t i = 0; i < strings.Count(); ++i)
        if (strings.Raw()[static_cast<size_t>(i)].offset != o.strings.Raw()[static_cast<size_t>(i)].offset)
            return false;
    return true;
}

void cSerialData::Layout::BuildSavePieces()
{
    // The end of the record, or of its declared members: a read of 16 bytes
    // that ends there reads nothing but this record's own memory.
    ptrdiff_t end = static_cast<ptrdiff_t>(recordBytes);
    for (const FieldEntry& f : fields.Raw())
        if (!f.dropped)
            end = std::max<ptrdiff_t>(end, f.offset + static_cast<ptrdiff_t>(f.count) * f.width);
    savePieces.clear();
    for (const Run& r : runs.Raw()) {
        for (size_t done = 0; done < r.bytes; done += kSavePieceBytes) {
            SavePiece piece;
            piece.offset = r.dropped ? 0 : r.offset + static_cast<ptrdiff_t>(done);
            piece.bytes = static_cast<uint32_t>(std::min(kSavePieceBytes, r.bytes - done));
            piece.zero = r.dropped;
            piece.wide = !r.dropped && piece.offset + static_cast<ptrdiff_t>(kSavePieceBytes) <= end;
            savePieces.push_back(piece);
        }
    }
}

void cSerialData::ForgetLayouts()
{
    std::lock_guard<std::mutex> lock(g_layoutMutex);
    for (auto& kv : Layouts())
        for (auto& l : kv.second.distinct)
            Forgotten().push_back(std::move(l));
    Layouts().clear();
    cSerialData::s_layoutGeneration.fetch_add(1, std::memory_order_relaxed);
}

size_t cSerialData::SharedLayoutCount()
{
    std::lock_guard<std::mutex> lock(g_layoutMutex);
    size_t n = 0;
    for (const auto& kv : Layouts())
        n += kv.second.distinct.size();
    return n;
}

void cSerialData::ClearFields()
{
    if (HasOwnLayout()) {
        m_pLayout->fields.clear();
        m_pLayout->strings.clear();
        m_pLayout->runs.clear();
        m_pLayout->blockBytes = 0;
    } else {
        m_pLayout = new Layout();
    }
}

std::atomic<uint32_t> cSerialData::s_layoutGeneration{1};

void cSerialData::LookUpLayout(uint32_t version, size_t recordBytes)
{
    const std::type_info& type = typeid(*this);
    CacheEntry& slot = CacheSlot(type, version);
    const uint32_t generation = cSerialData::s_layoutGeneration.load(std::memory_order_relaxed);
    if (slot.type == &type && slot.version == version && slot.generation == generation) {
        if (m_pLayout != slot.layout) {
            DropOwnLayout();
            m_pLayout = const_cast<Layout*>(slot.layout);
        }
        return;
    }
    DeclareShared(type, version, recordBytes);
    slot.type = &type;
    slot.version = version;
    slot.generation = generation;
    slot.layout = m_pLayout;
}

void cSerialData::DeclareShared(const std::type_info& type, uint32_t version, size_t recordBytes)
{
    const std::type_index key(type);
    {
        std::lock_guard<std::mutex> lock(g_layoutMutex);
        auto it = Layouts().find(key);
        if (it != Layouts().end()) {
            const ClassLayouts& c = it->second;
            for (int i = 0; i < ClassLayouts::kRecent; ++i) {
                if (c.layouts[i] && c.versions[i] == version) {
                    DropOwnLayout();
                    m_pLayout = const_cast<Layout*>(c.layouts[i]);
                    return;
                }
            }
        }
    }
    // A version not asked for lately: declare, and keep the list only when it
    // differs from every list the class already has (a class's list changes at
    // a few versions; a file's version word can be anything).
    ClearFields();
    DeclareFields(version);
    if (!HasOwnLayout())
        ClearFields();
    std::unique_ptr<Layout> own(m_pLayout);
    m_pLayout = nullptr;
    std::lock_guard<std::mutex> lock(g_layoutMutex);
    ClassLayouts& c = Layouts()[key];
    Layout* shared = nullptr;
    for (const auto& l : c.distinct)
        if (l->SameAs(*own))
            shared = l.get();
    if (!shared) {
        own->recordBytes = recordBytes;
        own->BuildSavePieces();
        own->type = &type;
        own->version = version;
        own->generation = s_layoutGeneration.load(std::memory_order_relaxed);
        c.distinct.push_back(std::move(own));
        shared = c.distinct.back().get();
    }
    c.versions[c.next] = version;
    c.layouts[c.next] = shared;
    c.next = (c.next + 1) % ClassLayouts::kRecent;
    m_pLayout = shared;
}

void cSerialData::AddRawField(void* address, int32_t count, uint8_t width)
{
    if (!HasOwnLayout())
        ClearFields();
    FieldEntry e;
    e.dropped = address == nullptr;
    e.offset = address ? static_cast<char*>(address) - Base() : 0;
    e.count = count < 0 ? 0 : count;
    e.width = width;
    Layout& l = *m_pLayout;
    l.fields.push_back(e);
    const size_t n = static_cast<size_t>(e.count) * e.width;
    l.blockBytes += n;
    if (n == 0)
        return;
    Run* last = l.runs.empty() ? nullptr : &l.runs.Raw().back();
    if (last && last->dropped && e.dropped) {
        last->bytes += n;
    } else if (last && !last->dropped && !e.dropped && last->offset + static_cast<ptrdiff_t>(last->bytes) == e.offset) {
        last->bytes += n;
    } else {
        Run r;
        r.offset = e.offset;
        r.bytes = n;
        r.dropped = e.dropped;
        l.runs.push_back(r);
    }
}

void cSerialData::AddString(cString* member)
{
    if (!HasOwnLayout())
        ClearFields();
    StringEntry e;
    e.offset = reinterpret_cast<char*>(member) - Base();
    m_pLayout->strings.push_back(e);
}

size_t cSerialData::BlockBytes() const
{
    return m_pLayout ? m_pLayout->blockBytes : 0;
}

namespace {
const uint8_t kZeros[16] = {};

// One run's bytes. Runs are mostly a few bytes long: up to 16 they are
// copied by two fixed-size (possibly overlapping) loads and stores, not a
// library call.
template <size_t W>
inline void CopyEnds(uint8_t* dst, const uint8_t* src, size_t n)
{
    uint8_t head[W], tail[W];
    std::memcpy(head, src, W);
    std::memcpy(tail, src + n - W, W);
    std::memcpy(dst, head, W);
    std::memcpy(dst + n - W, tail, W);
}

inline void CopyRun(void* to, const void* from, size_t n)
{
    uint8_t* dst = static_cast<uint8_t*>(to);
    const uint8_t* src = static_cast<const uint8_t*>(from);
    if (n >= 8 && n <= 16)
        CopyEnds<8>(dst, src, n);
    else if (n >= 4 && n < 8)
        CopyEnds<4>(dst, src, n);
    else if (n >= 2 && n < 4)
        CopyEnds<2>(dst, src, n);
    else if (n == 1)
        *dst = *src;
    else
        std::memcpy(dst, src, n);
}

inline void ZeroRun(void* to, size_t n)
{
    if (n <= 16)
        CopyRun(to, kZeros, n);
    else
        std::memset(to, 0, n);
}
} // namespace

void cSerialData::RefuseSurplus(cDataFile& file, const char* what, uint32_t count, int32_t declared)
{
    // Damage in a file, not a fault of the program: the record is refused and
    // the caller keeps its old data; the program goes on.
    ReportLog("Record : %s の%s数 %u が宣言の %d を超えるので読み込みません", ClassName(typeid(*this)).c_str(), what, count,
              declared);
    file.MarkDamaged();
}

void RefuseListCount(cDataFile& file, const std::type_info& element, uint32_t count, uint32_t maxCount)
{
    // More elements than the editor makes: damage, refused unread.
    ReportLog("Record : %s の要素数 %u が上限の %u を超えるので読み込みません", ClassName(element).c_str(), count,
              maxCount);
    file.MarkDamaged();
}

bool cSerialData::LoadBlocksOneByOne(cDataFile& file, uint32_t blocks)
{
    const Layout& layout = *m_pLayout;
    for (uint32_t i = 0; i < blocks; ++i) {
        const FieldEntry& f = layout.fields.Raw()[i];
        size_t n = static_cast<size_t>(f.count) * f.width;
        // A block the file no longer holds is not read: the member keeps its
        // value and the record is refused.
        if (!(f.dropped ? file.Skip(n) : file.Read(Base() + f.offset, n)))
            return false;
    }
    return true;
}

bool cSerialData::Load(cDataFile& file)
{
    // Checked between records: a stopped load ends within one record.
    if (file.StopRequested()) {
        file.MarkDamaged();
        return false;
    }
    EnsureDeclared(g_nFileVersion);
    const Layout& layout = *m_pLayout;

    uint32_t blocks = 0;
    if (!file.ReadU32(blocks))
        return false;
    bool ok = true;
    const uint32_t declared = static_cast<uint32_t>(layout.fields.Count());
    if (blocks > declared) {
        // More blocks than this version declared: their widths are unknown, so
        // nothing after them can be read.
        RefuseSurplus(file, "ブロック", blocks, layout.fields.Count());
        ok = false;
    } else if (blocks == declared && !file.Damaged() && file.Remaining() >= layout.blockBytes) {
        // The whole list as the file holds it: one bounds check, one copy per run.
        const uint8_t* p = file.Take(layout.blockBytes);
        for (const Run& r : layout.runs.Raw()) {
            if (!r.dropped)
                CopyRun(Base() + r.offset, p, r.bytes);
            p += r.bytes;
        }
    } else {
        ok = LoadBlocksOneByOne(file, blocks);
    }
    if (ok)
        ok = LoadStrings(file);
    if (ok && g_bStripCR)
        StripCR();
    if (g_nFileVersion != g_nDataVersion)
        EnsureDeclared(g_nDataVersion);
    return ok;
}

bool cSerialData::LoadStrings(cDataFile& file)
{
    const Layout& layout = *m_pLayout;
    uint32_t count = 0;
    // Each string takes at least its 4-byte length.
    if (!file.ReadCount(count, 4))
        return false;
    if (count > static_cast<uint32_t>(layout.strings.Count())) {
        RefuseSurplus(file, "文字列", count, layout.strings.Count());
        return false;
    }
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t len = 0;
        if (!file.ReadU32(len))
            return false;
        cString& s = StringAt(layout.strings.Raw()[i]);
        if (len == 0) {
            // A length word of 0 is not a string the format can hold.
            file.MarkDamaged();
            return false;
        }
        if (len == 1) {
            s.Empty();
            continue;
        }
        const char* p = reinterpret_cast<const char*>(file.Take(len));
        if (!p)
            return false;
        // The bytes before the first NUL, never past the L bytes.
        const char* nul = static_cast<const char*>(std::memchr(p, 0, len));
        s.Str().assign(p, nul ? static_cast<size_t>(nul - p) : len);
    }
    return true;
}

void cSerialData::StripCR()
{
    if (!m_pLayout)
        return;
    for (const auto& e : m_pLayout->strings) {
        if (StringAt(e).IsEmpty())
            continue;
        std::string& s = StringAt(e).Str();
        if (s.find('\r') != std::string::npos)
            s.erase(std::remove(s.begin(), s.end(), '\r'), s.end());
    }
}

bool cSerialData::Save(cDataFile& file)
{
    EnsureDeclared(g_nDataVersion);
    const Layout& layout = *m_pLayout;
    if (!file.IsWriter()) {
        // Nothing is written; the strings are still cut as a save cuts them.
        SaveStrings(file);
        return true;
    }
    bool stringsEmpty = true;
    for (const StringEntry& e : layout.strings.Raw())
        stringsEmpty = stringsEmpty && StringAt(e).IsEmpty();
    // The block count, the blocks and, when every string is empty (most
    // records of a large file), the string count and a length word of 1 per
    // string: one stretch of the buffer.
    const size_t strings = static_cast<size_t>(layout.strings.Count());
    const size_t bytes = 4 + layout.blockBytes + (stringsEmpty ? 4 + 4 * strings : 0);
    uint8_t* p = file.Extend(bytes, kSavePieceBytes);
    const uint32_t blocks = static_cast<uint32_t>(layout.fields.Count());
    std::memcpy(p, &blocks, 4);
    p += 4;
    // Most pieces are copied as 16 bytes whatever their length, with no test
    // of it: the excess lands where the next piece (or the next write) goes.
    const uint8_t* base = reinterpret_cast<const uint8_t*>(this);
    for (const SavePiece& piece : layout.savePieces.Raw()) {
        if (piece.wide)
            std::memcpy(p, base + piece.offset, kSavePieceBytes);
        else
            CopyRun(p, piece.zero ? kZeros : base + piece.offset, piece.bytes);
        p += piece.bytes;
    }
    if (!stringsEmpty) {
        SaveStrings(file);
        return true;
    }
    const uint32_t count = static_cast<uint32_t>(strings);
    const uint32_t one = 1;
    std::memcpy(p, &count, 4);
    for (size_t i = 0; i < strings; ++i)
        std::memcpy(p + 4 + 4 * i, &one, 4);
    return true;
}

void cSerialData::SaveStrings(cDataFile& file)
{
    const Layout& layout = *m_pLayout;
    file.WriteU32(static_cast<uint32_t>(layout.strings.Count()));
    for (const StringEntry& e : layout.strings.Raw()) {
        cString& s = StringAt(e);
        // Most strings of a large file are empty: a length word of 1.
        if (s.IsEmpty()) {
            file.WriteU32(1);
            continue;
        }
        // Passing through the text buffer cuts the string, in the record too, at
        // its first NUL and at 5119 bytes.
        s.Normalize();
        uint32_t len = static_cast<uint32_t>(s.GetLength()) + 1;
        file.WriteU32(len);
        if (len != 1)
            file.Write(s.c_str(), len);
    }
}

void cSerialData::Reset()
{
    EnsureDeclared(g_nDataVersion);
    for (const Run& r : m_pLayout->runs.Raw())
        if (!r.dropped)
            ZeroRun(Base() + r.offset, r.bytes);
    for (const auto& e : m_pLayout->strings)
        StringAt(e).Empty();
}

void cSerialData::CopyFrom(const cSerialData& src)
{
    if (&src == this || typeid(src) != typeid(*this))
        return;
    cSerialData& from = const_cast<cSerialData&>(src);
    EnsureDeclared(g_nDataVersion);
    from.EnsureDeclared(g_nDataVersion);
    const Layout& d = *m_pLayout;
    const Layout& s = *from.m_pLayout;
    if (&d == &s) {
        // One class, one list: the runs are the same on both sides.
        for (const Run& r : d.runs.Raw())
            if (!r.dropped)
                std::memcpy(Base() + r.offset, from.Base() + r.offset, r.bytes);
    } else {
        int32_t nf = std::min(d.fields.Count(), s.fields.Count());
        for (int32_t i = 0; i < nf; ++i) {
            const FieldEntry& df = d.fields.At(i);
            const FieldEntry& sf = s.fields.At(i);
            if (!df.dropped && !sf.dropped)
                std::memcpy(Base() + df.offset, from.Base() + sf.offset, static_cast<size_t>(df.count) * df.width);
        }
    }
    int32_t ns = std::min(d.strings.Count(), s.strings.Count());
    for (int32_t i = 0; i < ns; ++i)
        StringAt(d.strings.At(i)) = from.StringAt(s.strings.At(i));
}

bool cSerialData::LoadFile(const char* path)
{
    cDataFile* f = OpenDataFileForRead(path);
    if (!f)
        return false;
    bool ok = Load(*f);
    ok = CloseDataFile(f) && ok;
    return ok;
}

bool cSerialData::SaveFile(const char* path)
{
    cDataFile* f = OpenDataFileForWrite(path);
    if (!f)
        return false;
    bool ok = false;
    try {
        ok = Save(*f);
    } catch (...) {
        // Closed (its writing thread stopped) before the exception goes on.
        CloseDataFile(f);
        throw;
    }
    ok = CloseDataFile(f) && ok;
    return ok;
}
