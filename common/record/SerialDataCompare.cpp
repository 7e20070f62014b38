// The editor's additions to the record layer: field-by-field equality of two
// records and loading the newest numbered version of a file.
#include <cstring>
#include <typeinfo>

#include "common/record/SerialData.h"
#include "common/util/Path.h"

namespace {

// Copies both values out with memcpy, so the records' fields need no particular alignment. A count
// of zero compares equal.
template <class T>
bool SameElements(const char* a, const char* b, int32_t count)
{
    for (int32_t i = 0; i < count; ++i) {
        T x, y;
        std::memcpy(&x, a + i * sizeof(T), sizeof(T));
        std::memcpy(&y, b + i * sizeof(T), sizeof(T));
        // Equal numbers, or the same bytes: a NaN read from a file still
        // equals its own copy.
        if (!(x == y) && std::memcmp(&x, &y, sizeof(T)) != 0)
            return false;
    }
    return true;
}

} // namespace

bool cSerialData::IsEqual(const cSerialData& a, const cSerialData& b)
{
    if (&a == &b)
        return true;
    if (typeid(a) != typeid(b))
        return false;
    // EnsureDeclared is called through non-const references, so the const has to come off. Both
    // calls come before either layout is dereferenced.
    cSerialData& x = const_cast<cSerialData&>(a);
    cSerialData& y = const_cast<cSerialData&>(b);
    x.EnsureDeclared(g_nDataVersion);
    y.EnsureDeclared(g_nDataVersion);
    const Layout& lx = *x.m_pLayout;
    const Layout& ly = *y.m_pLayout;
    // The loops below run to lx's counts while indexing both layouts, so unequal counts must stop
    // here.
    if (lx.fields.Count() != ly.fields.Count() || lx.strings.Count() != ly.strings.Count())
        return false;
    for (int32_t i = 0; i < lx.fields.Count(); ++i) {
        const FieldEntry& fx = lx.fields.At(i);
        const FieldEntry& fy = ly.fields.At(i);
        // A field dropped on either side is left out, so records that differ only there still
        // count as equal.
        if (fx.dropped || fy.dropped)
            continue;
        const char* px = x.Base() + fx.offset;
        const char* py = y.Base() + fy.offset;
        bool same = true;
        // Width and count come from fx alone and fy gives only its offset, so field i must have
        // the same shape in both. Four-byte fields are compared by their bits, whatever they hold.
        switch (fx.width) {
        case 1: same = SameElements<uint8_t>(px, py, fx.count); break;
        case 2: same = SameElements<uint16_t>(px, py, fx.count); break;
        case 4: same = SameElements<uint32_t>(px, py, fx.count); break;
        // Floating-point equality: 0.0 equals -0.0.
        case 8: same = SameElements<double>(px, py, fx.count); break;
        default: same = std::memcmp(px, py, static_cast<size_t>(fx.count) * fx.width) == 0; break;
        }
        if (!same)
            return false;
    }
    // strcmp is case-sensitive and looks no further than the first zero byte.
    for (int32_t i = 0; i < lx.strings.Count(); ++i)
        if (std::strcmp(x.StringAt(lx.strings.At(i)).c_str(), y.StringAt(ly.strings.At(i)).c_str()) != 0)
            return false;
    return true;
}

bool cSerialData::LoadNewestFile(cSerialData& record, const char* path, const char* ext)
{
    char newest[kPathBufferSize];
    if (!path || !FindNewestNumberedFile(newest, path, ext))
        return false;
    return record.LoadFile(newest);
}
