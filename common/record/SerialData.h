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
#include <cstdint>
#include <type_traits>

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
    struct FieldEntry {
        void* address = nullptr;  // null: bytes of a dropped field, read and ignored
        int32_t count = 0;
        uint8_t width = 0;
    };
    struct StringEntry {
        cString* str = nullptr;
    };

    cSerialData() = default;
    // A copy's lists are left empty: they would point into the source. Every
    // operation that needs them declares first.
    cSerialData(const cSerialData&) {}
    cSerialData& operator=(const cSerialData&) { return *this; }
    virtual ~cSerialData() = default;

    virtual void SetVersion(uint32_t version) {}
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

    int32_t FieldCount() const { return m_fields.Count(); }
    int32_t StringCount() const { return m_strings.Count(); }
    // Bytes of all declared blocks.
    size_t BlockBytes() const;

protected:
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

    // Base part of Load: blocks and strings (steps 1 to 5 of the record format).
    bool LoadStrings(cDataFile& file);
    void SaveStrings(cDataFile& file);

private:
    void AddRawField(void* address, int32_t count, uint8_t width);

    cCheckedVector<FieldEntry> m_fields;
    cCheckedVector<StringEntry> m_strings;
};

// The smallest size of a record in a file (block count and string count).
constexpr size_t kMinRecordBytes = 8;

// Reads a list of sub-records: the 4-byte count, then each element (declared
// for the current version, Reset, then given the caller's defaults by init)
// loads itself. The list is replaced only when every element loaded.
template <class T, class Init>
bool LoadRecordList(cDataFile& file, cCheckedVector<T>& list, Init init)
{
    uint32_t n = 0;
    if (!file.ReadCount(n, kMinRecordBytes))
        return false;
    // Elements are added as they load, so a count that the rest of the file
    // cannot back up costs no more memory than the elements actually read.
    cCheckedVector<T> tmp;
    for (uint32_t i = 0; i < n; ++i) {
        T& e = tmp.emplace_back();
        e.Reset();
        init(e);
        if (!e.Load(file))
            return false;
    }
    list.swap(tmp);
    return true;
}

template <class T>
bool LoadRecordList(cDataFile& file, cCheckedVector<T>& list)
{
    return LoadRecordList(file, list, [](T&) {});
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
