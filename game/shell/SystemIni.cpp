/*
 * Builds the display settings in two layers: the stored items give the starting values, then the
 * pairs found in the file replace them by key name. The reader takes the file byte by byte and
 * applies a pair as soon as its value ends, so pairs read before a false return stay in force.
 * SetIniDefaults has to run before ReadSystemIni, which leaves a value alone when its key does not
 * turn up.
 */
#include "game/shell/SystemIni.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/platform/Sys.h"
#include "common/util/String.h"

namespace {

constexpr int kMaxKeys = 10000;
// Keys and values keep their first 2047 bytes; the rest is read and dropped.
constexpr size_t kMaxText = 2047;

void Append(std::string& s, int c)
{
    if (s.size() < kMaxText)
        s += static_cast<char>(c);
}

void Apply(const std::string& key, const std::string& value, cIniValues& values,
           const cCheckedVector<cEdIniItem>& items)
{
    for (int32_t i = 0; i < kIniValueCount && i < items.Count(); ++i) {
        if (key != items.At(i).m_strKey.c_str())
            continue;
        // atoi gives 0 for a value that does not start with a number, so "Key=abc" stores 0 and
        // does not keep the default.
        if (i < INI_FREE_STAGE) {
            values.m_aValue[i] = std::atoi(value.c_str());
        } else if (value.size() >= 2 && value.size() <= 259) {
            CopyText(values.m_szFreeStage, sizeof values.m_szFreeStage, value.c_str());
        }
        // The first item of that name takes the value; a later item with the same name keeps its
        // default.
        return;
    }
}

} // namespace

void SetIniDefaults(cIniValues& values, const cCheckedVector<cEdIniItem>& items)
{
    values = cIniValues{};
    for (int32_t i = 0; i < INI_FREE_STAGE && i < items.Count(); ++i)
        values.m_aValue[i] = items.At(i).m_nValue;
    if (items.InRange(INI_FREE_STAGE))
        CopyText(values.m_szFreeStage, sizeof values.m_szFreeStage, items.At(INI_FREE_STAGE).m_strValue.c_str());
}

bool ReadSystemIni(const char* path, cIniValues& values, const cCheckedVector<cEdIniItem>& items)
{
    FILE* fp = SysOpenFile(path, "rb");
    if (!fp)
        return false;
    // Closes the file on whichever return ends the loop below.
    struct cCloser {
        FILE* f;
        ~cCloser() { std::fclose(f); }
    } closer{fp};

    for (int n = 0; n < kMaxKeys; ++n) {
        std::string key;
        int c;
        for (;;) {
            c = std::fgetc(fp);
            if (c == EOF)
                return false;
            if (c == 0)
                return true;
            if (c == '=' || c == '\n')
                break;
            if (c == ' ' || c == '\t' || c == '\r')
                continue;
            Append(key, c);
        }
        if (c == '\n') {
            if (key == "Exit")
                return true;
            continue;  // a line without "=" counts as a key and is ignored
        }
        std::string value;
        for (;;) {
            c = std::fgetc(fp);
            if (c == EOF)
                return false;
            // In "A=1 // x" the value is "1"; the rest becomes the key "//x", which has no "=" and
            // is dropped.
            if (c == ' ' || c == '\t' || c == '/' || c == '\n' || c == 0)
                break;
            Append(value, c);
        }
        Apply(key, value, values, items);
        if (c == 0)
            return true;
    }
    return true;
}
