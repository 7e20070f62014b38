#include "common/record/SerialData.h"

#include <algorithm>
#include <cstring>
#include <typeinfo>
#include <vector>

uint32_t g_nDataVersion = kDataVersion;
uint32_t g_nFileVersion = 0;
bool g_bStripCR = false;

void cSerialData::ClearFields()
{
    m_fields.clear();
    m_strings.clear();
}

void cSerialData::AddRawField(void* address, int32_t count, uint8_t width)
{
    FieldEntry e;
    e.address = address;
    e.count = count < 0 ? 0 : count;
    e.width = width;
    m_fields.push_back(e);
}

void cSerialData::AddString(cString* member)
{
    StringEntry e;
    e.str = member;
    m_strings.push_back(e);
}

size_t cSerialData::BlockBytes() const
{
    size_t n = 0;
    for (const auto& f : m_fields)
        n += static_cast<size_t>(f.count) * f.width;
    return n;
}

bool cSerialData::Load(cDataFile& file)
{
    DeclareFields(g_nFileVersion);

    uint32_t blocks = 0;
    if (!file.ReadU32(blocks))
        return false;
    bool ok = true;
    if (blocks > static_cast<uint32_t>(m_fields.Count())) {
        // More blocks than this version declared: their widths are unknown, so
        // nothing after them can be read. Reported as a bad index; refused.
        m_fields.At(static_cast<int32_t>(std::min<uint32_t>(blocks - 1, INT32_MAX)));
        file.MarkDamaged();
        ok = false;
    }
    for (uint32_t i = 0; ok && i < blocks; ++i) {
        FieldEntry& f = m_fields.At(static_cast<int32_t>(i));
        size_t n = static_cast<size_t>(f.count) * f.width;
        // A block the file no longer holds is not read: the member keeps its
        // value and the record is refused.
        ok = f.address ? file.Read(f.address, n) : file.Skip(n);
    }
    if (ok)
        ok = LoadStrings(file);
    if (ok && g_bStripCR)
        StripCR();
    if (g_nFileVersion != g_nDataVersion)
        DeclareFields(g_nDataVersion);
    return ok;
}

bool cSerialData::LoadStrings(cDataFile& file)
{
    uint32_t count = 0;
    // Each string takes at least its 4-byte length.
    if (!file.ReadCount(count, 4))
        return false;
    if (count > static_cast<uint32_t>(m_strings.Count())) {
        m_strings.At(static_cast<int32_t>(std::min<uint32_t>(count - 1, INT32_MAX)));
        file.MarkDamaged();
        return false;
    }
    std::vector<char> buf;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t len = 0;
        if (!file.ReadU32(len))
            return false;
        cString* s = m_strings.At(static_cast<int32_t>(i)).str;
        if (len == 0) {
            // A length word of 0 is not a string the format can hold.
            file.MarkDamaged();
            return false;
        }
        if (len == 1) {
            if (s)
                s->Empty();
            continue;
        }
        if (len > file.Remaining()) {
            file.MarkDamaged();
            return false;
        }
        buf.resize(len);
        file.Read(buf.data(), len);
        // The bytes before the first NUL, never past the L bytes.
        size_t n = static_cast<size_t>(std::find(buf.begin(), buf.end(), '\0') - buf.begin());
        if (s)
            s->Str().assign(buf.data(), n);
    }
    return true;
}

void cSerialData::StripCR()
{
    for (auto& e : m_strings) {
        if (!e.str)
            continue;
        std::string& s = e.str->Str();
        s.erase(std::remove(s.begin(), s.end(), '\r'), s.end());
    }
}

bool cSerialData::Save(cDataFile& file)
{
    DeclareFields(g_nDataVersion);
    file.WriteU32(static_cast<uint32_t>(m_fields.Count()));
    static const uint8_t zeros[64] = {};
    for (const auto& f : m_fields) {
        size_t n = static_cast<size_t>(f.count) * f.width;
        if (f.address) {
            file.Write(f.address, n);
        } else {
            for (; n > 0; n -= std::min(n, sizeof zeros))
                file.Write(zeros, std::min(n, sizeof zeros));
        }
    }
    SaveStrings(file);
    return true;
}

void cSerialData::SaveStrings(cDataFile& file)
{
    file.WriteU32(static_cast<uint32_t>(m_strings.Count()));
    for (auto& e : m_strings) {
        cString empty;
        cString& s = e.str ? *e.str : empty;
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
    DeclareFields(g_nDataVersion);
    for (auto& f : m_fields)
        if (f.address)
            std::memset(f.address, 0, static_cast<size_t>(f.count) * f.width);
    for (auto& e : m_strings)
        if (e.str)
            e.str->Empty();
}

void cSerialData::CopyFrom(const cSerialData& src)
{
    if (&src == this || typeid(src) != typeid(*this))
        return;
    cSerialData& from = const_cast<cSerialData&>(src);
    DeclareFields(g_nDataVersion);
    from.DeclareFields(g_nDataVersion);
    int32_t nf = std::min(m_fields.Count(), from.m_fields.Count());
    for (int32_t i = 0; i < nf; ++i) {
        FieldEntry& d = m_fields.At(i);
        FieldEntry& s = from.m_fields.At(i);
        if (d.address && s.address)
            std::memcpy(d.address, s.address, static_cast<size_t>(d.count) * d.width);
    }
    int32_t ns = std::min(m_strings.Count(), from.m_strings.Count());
    for (int32_t i = 0; i < ns; ++i) {
        StringEntry& d = m_strings.At(i);
        StringEntry& s = from.m_strings.At(i);
        if (d.str && s.str)
            *d.str = *s.str;
    }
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
    bool ok = Save(*f);
    ok = CloseDataFile(f) && ok;
    return ok;
}
