#include "common/record/SerialData.h"

#include <algorithm>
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

struct LayoutKey {
    std::type_index type;
    uint32_t version;
    bool operator==(const LayoutKey& o) const { return type == o.type && version == o.version; }
};
struct LayoutKeyHash {
    size_t operator()(const LayoutKey& k) const { return k.type.hash_code() * 31u + k.version; }
};

// Records are read on the loader thread too, so the shared lists are guarded.
std::mutex g_layoutMutex;
std::unordered_map<LayoutKey, std::unique_ptr<cSerialData::Layout>, LayoutKeyHash>& Layouts()
{
    static auto* layouts = new std::unordered_map<LayoutKey, std::unique_ptr<cSerialData::Layout>, LayoutKeyHash>();
    return *layouts;
}
// Forgotten lists stay alive: records may still point at them.
std::vector<std::unique_ptr<cSerialData::Layout>>& Forgotten()
{
    static auto* forgotten = new std::vector<std::unique_ptr<cSerialData::Layout>>();
    return *forgotten;
}

} // namespace

void cSerialData::ForgetLayouts()
{
    std::lock_guard<std::mutex> lock(g_layoutMutex);
    for (auto& kv : Layouts())
        Forgotten().push_back(std::move(kv.second));
    Layouts().clear();
}

void cSerialData::ClearFields()
{
    if (m_pOwnLayout) {
        m_pOwnLayout->fields.clear();
        m_pOwnLayout->strings.clear();
    } else {
        m_pOwnLayout.reset(new Layout());
    }
    m_pLayout = m_pOwnLayout.get();
    m_pDeclaredType = nullptr;
}

void cSerialData::EnsureDeclared(uint32_t version)
{
    const std::type_info& type = typeid(*this);
    if (m_pDeclaredType && *m_pDeclaredType == type && m_nDeclared == version)
        return;
    LayoutKey key{std::type_index(type), version};
    {
        std::lock_guard<std::mutex> lock(g_layoutMutex);
        auto it = Layouts().find(key);
        if (it != Layouts().end()) {
            m_pLayout = it->second.get();
            m_pOwnLayout.reset();
            m_pDeclaredType = &type;
            m_nDeclared = version;
            return;
        }
    }
    // First record of its class at this version: its declaration becomes the
    // class's shared lists.
    ClearFields();
    DeclareFields(version);
    std::lock_guard<std::mutex> lock(g_layoutMutex);
    auto& slot = Layouts()[key];
    if (!slot)
        slot = std::move(m_pOwnLayout);
    m_pOwnLayout.reset();
    m_pLayout = slot.get();
    m_pDeclaredType = &type;
    m_nDeclared = version;
}

void cSerialData::AddRawField(void* address, int32_t count, uint8_t width)
{
    if (!m_pOwnLayout || m_pLayout != m_pOwnLayout.get())
        ClearFields();
    FieldEntry e;
    e.dropped = address == nullptr;
    e.offset = address ? static_cast<char*>(address) - Base() : 0;
    e.count = count < 0 ? 0 : count;
    e.width = width;
    m_pOwnLayout->fields.push_back(e);
}

void cSerialData::AddString(cString* member)
{
    if (!m_pOwnLayout || m_pLayout != m_pOwnLayout.get())
        ClearFields();
    StringEntry e;
    e.offset = reinterpret_cast<char*>(member) - Base();
    m_pOwnLayout->strings.push_back(e);
}

size_t cSerialData::BlockBytes() const
{
    size_t n = 0;
    if (m_pLayout)
        for (const auto& f : m_pLayout->fields)
            n += static_cast<size_t>(f.count) * f.width;
    return n;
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
    if (blocks > static_cast<uint32_t>(layout.fields.Count())) {
        // More blocks than this version declared: their widths are unknown, so
        // nothing after them can be read. Reported as a bad index; refused.
        layout.fields.At(static_cast<int32_t>(std::min<uint32_t>(blocks - 1, INT32_MAX)));
        file.MarkDamaged();
        ok = false;
    }
    for (uint32_t i = 0; ok && i < blocks; ++i) {
        const FieldEntry& f = layout.fields.At(static_cast<int32_t>(i));
        size_t n = static_cast<size_t>(f.count) * f.width;
        // A block the file no longer holds is not read: the member keeps its
        // value and the record is refused.
        ok = f.dropped ? file.Skip(n) : file.Read(Base() + f.offset, n);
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
        layout.strings.At(static_cast<int32_t>(std::min<uint32_t>(count - 1, INT32_MAX)));
        file.MarkDamaged();
        return false;
    }
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t len = 0;
        if (!file.ReadU32(len))
            return false;
        cString& s = StringAt(layout.strings.At(static_cast<int32_t>(i)));
        if (len == 0) {
            // A length word of 0 is not a string the format can hold.
            file.MarkDamaged();
            return false;
        }
        if (len == 1) {
            s.Empty();
            continue;
        }
        if (len > file.Remaining()) {
            file.MarkDamaged();
            return false;
        }
        // The bytes before the first NUL, never past the L bytes.
        const char* p = reinterpret_cast<const char*>(file.Bytes().data() + file.Position());
        const char* nul = static_cast<const char*>(std::memchr(p, 0, len));
        s.Str().assign(p, nul ? static_cast<size_t>(nul - p) : len);
        file.Skip(len);
    }
    return true;
}

void cSerialData::StripCR()
{
    if (!m_pLayout)
        return;
    for (const auto& e : m_pLayout->strings) {
        std::string& s = StringAt(e).Str();
        if (s.find('\r') != std::string::npos)
            s.erase(std::remove(s.begin(), s.end(), '\r'), s.end());
    }
}

bool cSerialData::Save(cDataFile& file)
{
    EnsureDeclared(g_nDataVersion);
    const Layout& layout = *m_pLayout;
    file.WriteU32(static_cast<uint32_t>(layout.fields.Count()));
    static const uint8_t zeros[64] = {};
    for (const auto& f : layout.fields) {
        size_t n = static_cast<size_t>(f.count) * f.width;
        if (!f.dropped) {
            file.Write(Base() + f.offset, n);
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
    const Layout& layout = *m_pLayout;
    file.WriteU32(static_cast<uint32_t>(layout.strings.Count()));
    for (const auto& e : layout.strings) {
        cString& s = StringAt(e);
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
    for (const auto& f : m_pLayout->fields)
        if (!f.dropped)
            std::memset(Base() + f.offset, 0, static_cast<size_t>(f.count) * f.width);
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
    int32_t nf = std::min(d.fields.Count(), s.fields.Count());
    for (int32_t i = 0; i < nf; ++i) {
        const FieldEntry& df = d.fields.At(i);
        const FieldEntry& sf = s.fields.At(i);
        if (!df.dropped && !sf.dropped)
            std::memcpy(Base() + df.offset, from.Base() + sf.offset, static_cast<size_t>(df.count) * df.width);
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
    bool ok = Save(*f);
    ok = CloseDataFile(f) && ok;
    return ok;
}
