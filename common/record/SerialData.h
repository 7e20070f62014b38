// cSerialData: base of every record kept in a data file. A derived class lists
// its persistent members per data version in DeclareFields; the base reads,
// writes, clears and copies whatever the list names.
//
// Record layout: block count N, N blocks (each declared field's count x width
// bytes, no padding), string count S, S strings (4-byte L = length + 1, then L
// bytes with the NUL unless L is 1), then the class's own tail.
//
// A damaged or hostile file never makes a reader read outside its bytes,
// allocate beyond what the file could hold, or write through an entry that
// does not exist: Load returns false and the caller drops the object.
#pragma once
#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdint>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "common/record/DataFile.h"
#include "common/util/CheckedVector.h"
#include "common/util/String.h"

// The current data version (666), written at the head of every file.
extern uint32_t g_nDataVersion;
// The version word of the data file being read.
extern uint32_t g_nFileVersion;
// Remove carriage returns from every string read (on in the game).
extern bool g_bStripCR;

constexpr uint32_t kDataVersion = 666;

class cSerialData {
public:
    // One declared block: the member at `offset` bytes from the record's base,
    // `count` elements of `width` bytes. A dropped field's bytes are read and
    // ignored.
    struct FieldEntry {
        ptrdiff_t offset = 0;
        int32_t count = 0;
        uint8_t width = 0;
        bool dropped = false;
    };
    struct StringEntry {
        ptrdiff_t offset = 0;
    };
    // Consecutive fields that lie back to back in the record as in the file
    // (or consecutive dropped fields): one copy (or one skip) of `bytes`.
    struct Run {
        ptrdiff_t offset = 0;
        size_t bytes = 0;
        bool dropped = false;
    };
    // A stretch of at most 16 bytes of the blocks as Save writes them (a run
    // cut into such pieces; a dropped run written as zeros). A wide piece is
    // written as a full 16 bytes and the pieces that follow overwrite the
    // excess: it lies 16 bytes or more before the end of the record (or of
    // its declared members), so its read stays inside the record.
    struct SavePiece {
        ptrdiff_t offset = 0;
        uint32_t bytes = 0;
        bool wide = false;
        bool zero = false;
    };
    // The field and string lists of a class at one data version. Lists are
    // shared by every record of the class (members sit at the same distance
    // from the start of each), so a record costs no list of its own. The runs
    // and the bytes of all blocks are worked out as the fields are declared,
    // the save pieces once the list is complete.
    struct Layout {
        cCheckedVector<FieldEntry> fields;
        cCheckedVector<StringEntry> strings;
        cCheckedVector<Run> runs;
        cCheckedVector<SavePiece> savePieces;
        size_t blockBytes = 0;
        // The size of a record of the class when known (0 when not).
        size_t recordBytes = 0;
        // The class whose shared lists these are; null for a record's own.
        const std::type_info* type = nullptr;
        // The version they were first declared for and the generation of the
        // lists then (see ForgetLayouts): a record already holding them finds
        // them again at that version without a look-up.
        uint32_t version = 0;
        uint32_t generation = 0;
        bool SameAs(const Layout& o) const;
        // Cuts the runs into the save pieces (the list complete).
        void BuildSavePieces();
    };

    cSerialData() = default;
    // A copy or move takes the source's shared lists (the lists of its class,
    // which EnsureDeclared checks against the record's own class before use);
    // a record's own lists are never shared. Assignment keeps the lists.
    cSerialData(const cSerialData& src) noexcept { TakeSharedLayout(src); }
    cSerialData(cSerialData&& src) noexcept { TakeSharedLayout(src); }
    cSerialData& operator=(const cSerialData&) noexcept { return *this; }
    cSerialData& operator=(cSerialData&&) noexcept { return *this; }
    virtual ~cSerialData() { DropOwnLayout(); }

    // What a record's own tail holds at the least in a file, beyond its block
    // and string counts (MinRecordBytes); a class whose Load reads more than
    // the base part declares its own.
    static constexpr size_t kMinTailBytes = 0;

    virtual void SetVersion(uint32_t version) {}
    // Lists the persistent members for a data version: ClearFields, then
    // AddField / AddDropped / AddString of members of this record only, in a
    // fixed order that depends on nothing but the version.
    virtual void DeclareFields(uint32_t version) {}
    // Reads the record's blocks and strings; false when the file is damaged.
    virtual bool Load(cDataFile& file);
    // Writes the record's blocks and strings in the current layout.
    virtual bool Save(cDataFile& file);

    // Every block to zero bytes and every string emptied (declared members only).
    void Reset();
    // Declared members copied from a record of the same class.
    void CopyFrom(const cSerialData& src);
    // Opens path, Load, closes; false when the file cannot be opened or is damaged.
    bool LoadFile(const char* path);
    // Opens path, Save, closes; false when the file cannot be written.
    bool SaveFile(const char* path);
    // Removes every carriage return from the strings of the current list.
    void StripCR();

    // Editor additions (SerialDataCompare.cpp).
    // True when two records of one class hold the same declared values: blocks
    // element by element at their width (8-byte elements as doubles, which
    // are also equal when their bytes are), strings byte for byte up to their
    // first NUL. Records of different classes differ.
    static bool IsEqual(const cSerialData& a, const cSerialData& b);
    // Loads record from the newest of path's numbered files ("NAME.ext_999"
    // down to "NAME.ext_000", ext replacing path's extension); false when none
    // exists or it does not load (record then as LoadFile leaves it).
    static bool LoadNewestFile(cSerialData& record, const char* path, const char* ext);

    int32_t FieldCount() const { return m_pLayout ? m_pLayout->fields.Count() : 0; }
    int32_t StringCount() const { return m_pLayout ? m_pLayout->strings.Count() : 0; }
    // Bytes of all declared blocks.
    size_t BlockBytes() const;

    // Forgets the shared lists, so that the next use of each class declares
    // again (tests that count declarations).
    static void ForgetLayouts();
    // Distinct shared lists kept for all classes (each class keeps one per
    // version at which its list changes).
    static size_t SharedLayoutCount();

protected:
    // Makes the lists describe this record at version: the class's shared
    // lists for that version, declared the first time they are needed.
    // recordBytes: at most the size of this record, when the caller knows it.
    void EnsureDeclared(uint32_t version, size_t recordBytes = 0)
    {
        const Layout* l = m_pLayout;
        if (l && l->version == version && l->type == &typeid(*this) &&
            l->generation == s_layoutGeneration.load(std::memory_order_relaxed))
            return;
        LookUpLayout(version, recordBytes);
    }
    // EnsureDeclared in a constructor of class Self: each thread keeps the
    // lists it last found for the class, so records built one after another
    // (a list being read) take them without a look-up.
    template <class Self>
    void DeclareAs(uint32_t version)
    {
        struct Slot {
            const Layout* layout;
            uint32_t version;
        };
        static thread_local Slot t_slot{nullptr, 0};
        const Layout* l = t_slot.layout;
        if (l && t_slot.version == version && l->type == &typeid(*this) && !HasOwnLayout() &&
            l->generation == s_layoutGeneration.load(std::memory_order_relaxed)) {
            m_pLayout = const_cast<Layout*>(l);
            return;
        }
        // A record of class Self (or of one derived from it) is at least
        // sizeof(Self) bytes long.
        EnsureDeclared(version, sizeof(Self));
        if (m_pLayout->type == &typeid(Self))
            t_slot = Slot{m_pLayout, version};
    }
    // Empties both lists; the first step of every DeclareFields.
    void ClearFields();
    template <class T>
    void AddField(T* member, int32_t count = 1)
    {
        static_assert(std::is_arithmetic<T>::value || std::is_enum<T>::value, "fields are plain numbers");
        static_assert(sizeof(T) == 1 || sizeof(T) == 2 || sizeof(T) == 4 || sizeof(T) == 8, "widths 1, 2, 4 or 8");
        AddRawField(member, count, static_cast<uint8_t>(sizeof(T)));
    }
    // A field that an older version stored and the current one no longer keeps:
    // its bytes are read and dropped.
    void AddDropped(uint8_t width, int32_t count = 1) { AddRawField(nullptr, count, width); }
    void AddString(cString* member);

    // The strings part of Load and Save.
    bool LoadStrings(cDataFile& file);
    void SaveStrings(cDataFile& file);

private:
    void AddRawField(void* address, int32_t count, uint8_t width);
    void TakeSharedLayout(const cSerialData& src)
    {
        if (src.m_pLayout && src.m_pLayout->type)
            m_pLayout = src.m_pLayout;
    }
    bool HasOwnLayout() const { return m_pLayout && !m_pLayout->type; }
    void DropOwnLayout()
    {
        if (HasOwnLayout())
            delete m_pLayout;
        m_pLayout = nullptr;
    }
    void LookUpLayout(uint32_t version, size_t recordBytes);
    void DeclareShared(const std::type_info& type, uint32_t version, size_t recordBytes);
    // The blocks of a file whose count differs from the list's, or that ends
    // within them: field by field.
    bool LoadBlocksOneByOne(cDataFile& file, uint32_t blocks);
    // Refuses a count above what the class declares: damage, reported.
    void RefuseSurplus(cDataFile& file, const char* what, uint32_t count, int32_t declared);
    char* Base() { return reinterpret_cast<char*>(this); }
    cString& StringAt(const StringEntry& e) { return *reinterpret_cast<cString*>(Base() + e.offset); }

    // The lists in use: its class's shared lists, or this record's own (freed
    // with it) while a DeclareFields called directly (not through
    // EnsureDeclared) builds them. One pointer: a record of a small class
    // costs little beyond its members.
    Layout* m_pLayout = nullptr;

    // Raised by ForgetLayouts: lists of an older generation are stale.
    static std::atomic<uint32_t> s_layoutGeneration;
};

// While a record's Load reads (or its Save writes) its sub-records, those
// whose owner's Validate covers them leave their validation to it: the owner
// validates once it has read them all (or before it writes them), so each
// record is validated once per load and once per save.
class cOwnerValidates {
public:
    cOwnerValidates() { ++s_depth; }
    ~cOwnerValidates() { --s_depth; }
    cOwnerValidates(const cOwnerValidates&) = delete;
    cOwnerValidates& operator=(const cOwnerValidates&) = delete;
    // True inside some owner's load of its sub-records (this thread).
    static bool Active() { return s_depth > 0; }

private:
    static inline thread_local int s_depth = 0;
};

// The smallest size of a record in a file (block count and string count).
constexpr size_t kMinRecordBytes = 8;

// The smallest size of a record of class T in a file: its block and string
// counts and the least its own tail holds (T::kMinTailBytes: the counts of
// its lists, its fixed bytes and embedded records; 0 for a class without a
// tail). A file that could not hold the records its counts claim at this
// size is refused before they are read.
template <class T>
constexpr size_t MinRecordBytes()
{
    return kMinRecordBytes + T::kMinTailBytes;
}

// Whether the rest of the file can hold `left` more elements of at least
// minBytes each; false, the file marked damaged, when it cannot. Asked
// before each element of a list: an element that takes more than the least
// leaves less for the ones the count still claims, so a count that the
// file does not back up is refused as soon as that shows, and the elements
// read by then cost about what their bytes hold.
inline bool BacksElements(cDataFile& file, uint64_t left, size_t minBytes)
{
    if (left * minBytes <= file.Remaining())
        return true;
    file.MarkDamaged();
    return false;
}

// Refuses a list count above maxCount (the file marked damaged), told by one
// report line naming the list's element class.
void RefuseListCount(cDataFile& file, const std::type_info& element, uint32_t count, uint32_t maxCount);

// Reads the 4-byte count of a list of T: false (damaged) when it passes
// maxCount, the most the editor makes or the program keeps of such a list
// (told by a report line, before anything else is read), or when the rest of
// the file could not hold that many elements of minBytes.
template <class T>
bool ReadListCount(cDataFile& file, uint32_t& n, size_t minBytes, uint32_t maxCount = UINT32_MAX)
{
    uint32_t count = 0;
    if (!file.ReadU32(count))
        return false;
    if (count > maxCount) {
        RefuseListCount(file, typeid(T), count, maxCount);
        return false;
    }
    if (static_cast<uint64_t>(count) * std::max<size_t>(minBytes, 1) > file.Remaining()) {
        file.MarkDamaged();
        return false;
    }
    n = count;
    return true;
}

// The elements to reserve for a list whose file claims n of them: at most
// what twice the remaining bytes would hold in memory. Beyond that the list
// grows as its elements load, so a count that the rest of the file cannot back
// up costs no more than a small multiple of the file.
template <class T>
size_t ReserveForCount(const cDataFile& file, uint32_t n)
{
    return std::min<size_t>(n, 2 * file.Remaining() / sizeof(T) + 1);
}

// Appends a new element to a list being read whose file claims n elements:
// beyond what was set aside the list doubles, but never past n, so a list
// that loads whole holds no spare room.
template <class T>
T& AppendForCount(std::vector<T>& v, uint32_t n)
{
    if (v.size() == v.capacity())
        v.reserve(std::min<size_t>(std::max<size_t>(n, v.size() + 1), 2 * v.capacity() + 1));
    return v.emplace_back();
}

// Reads a list of sub-records: the 4-byte count (at most maxCount), then
// each element, new and made ready by prepare, loads itself while the rest
// of the file can still hold the elements the count claims. The list is
// replaced only when every element loaded.
template <class T, class Prepare>
bool LoadPreparedRecordList(cDataFile& file, cCheckedVector<T>& list, Prepare prepare, uint32_t maxCount = UINT32_MAX)
{
    constexpr size_t kMin = MinRecordBytes<T>();
    uint32_t n = 0;
    if (!ReadListCount<T>(file, n, kMin, maxCount))
        return false;
    // Elements are added as they load (moved, not copied, when the list grows).
    cCheckedVector<T> tmp;
    tmp.reserve(ReserveForCount<T>(file, n));
    for (uint32_t i = 0; i < n; ++i) {
        if (!BacksElements(file, n - i, kMin))
            return false;
        T& e = AppendForCount(tmp.Raw(), n);
        prepare(e);
        if (!e.Load(file))
            return false;
    }
    list.swap(tmp);
    return true;
}

// Each element declared for the current version, Reset, then given the
// caller's defaults by init before it loads.
template <class T, class Init>
bool LoadRecordList(cDataFile& file, cCheckedVector<T>& list, Init init, uint32_t maxCount = UINT32_MAX)
{
    return LoadPreparedRecordList(
        file, list,
        [&init](T& e) {
            e.Reset();
            init(e);
        },
        maxCount);
}

// For a class whose new records already hold what Reset and its defaults make
// (a test of the class holds the two equal): each element loads as built.
template <class T>
bool LoadNewRecordList(cDataFile& file, cCheckedVector<T>& list, uint32_t maxCount = UINT32_MAX)
{
    return LoadPreparedRecordList(file, list, [](T&) {}, maxCount);
}

template <class T>
bool LoadRecordList(cDataFile& file, cCheckedVector<T>& list)
{
    return LoadRecordList(file, list, [](T&) {});
}

// At most maxCount elements (the most the program keeps of the list).
template <class T>
bool LoadRecordListUpTo(cDataFile& file, cCheckedVector<T>& list, uint32_t maxCount)
{
    return LoadRecordList(file, list, [](T&) {}, maxCount);
}

// A list of plain numbers (flags, integers): the 4-byte count (at most
// maxCount), then the values' bytes. The list is replaced only when the file
// holds them all.
template <class T>
bool LoadPlainList(cDataFile& file, cCheckedVector<T>& list, uint32_t maxCount = UINT32_MAX)
{
    static_assert(std::is_arithmetic<T>::value, "plain numbers");
    uint32_t n = 0;
    if (!ReadListCount<T>(file, n, sizeof(T), maxCount))
        return false;
    cCheckedVector<T> tmp(n, T{});
    if (!file.Read(tmp.data(), static_cast<size_t>(n) * sizeof(T)))
        return false;
    list.swap(tmp);
    return true;
}

template <class T>
void SavePlainList(cDataFile& file, const cCheckedVector<T>& list)
{
    file.WriteU32(static_cast<uint32_t>(list.size()));
    file.Write(list.data(), list.size() * sizeof(T));
}

// Writes the element count, then each element.
template <class T>
bool SaveRecordList(cDataFile& file, cCheckedVector<T>& list)
{
    file.WriteU32(static_cast<uint32_t>(list.size()));
    for (auto& e : list)
        if (!e.Save(file))
            return false;
    return true;
}

// Loads a record file into rec through a fresh record; on any failure rec
// keeps its values.
template <class T>
bool LoadRecordKeeping(T& rec, const char* path)
{
    T fresh;
    if (!fresh.LoadFile(path))
        return false;
    rec = fresh;
    return true;
}
