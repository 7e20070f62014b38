#include "editor/framework/FileUtils.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "common/platform/Sys.h"
#include "common/util/MesBox.h"
#include "common/util/Path.h"

namespace {

// One past the last backslash or slash of its own (Windows takes both), or null.
const char* AfterLastSeparator(const char* text)
{
    // Walk characters from the start: only then is a byte known to be a trail byte.
    const char* cut = nullptr;
    for (const char* p = text; *p;) {
        if (IsDBCSPair(p)) {
            p += 2;
            continue;
        }
        if (*p == '\\' || *p == '/')
            cut = p + 1;
        ++p;
    }
    return cut;
}

char FoldAscii(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Equal texts, ASCII letters of single-byte characters compared without case;
// both bytes of a double-byte character compared as they are.
bool SameTextNoCase(const char* a, const char* b)
{
    while (*a && *b) {
        if (IsDBCSPair(a) || IsDBCSPair(b)) {
            if (a[0] != b[0] || a[1] != b[1])
                return false;
            a += 2;
            b += 2;
            continue;
        }
        if (FoldAscii(*a) != FoldAscii(*b))
            return false;
        ++a;
        ++b;
    }
    return *a == *b;
}

} // namespace

void CutFileName(char* text)
{
    if (!text)
        return;
    const char* cut = AfterLastSeparator(text);
    text[cut ? cut - text : 0] = '\0';
}

void CutFileName(cString& text)
{
    std::string& s = text.Str();
    const char* cut = AfterLastSeparator(s.c_str());
    s.resize(cut ? static_cast<size_t>(cut - s.c_str()) : 0);
}

bool HasExtension(const char* name, const char* ext)
{
    if (!name || !ext)
        return false;
    // A dot is never a trail byte, so the last dot byte is the last dot.
    const char* dot = std::strrchr(name, '.');
    return dot && std::strcmp(dot + 1, ext) == 0;
}

bool ListFiles(cCheckedVector<cString>& list, const char* folder, const char* ext)
{
    if (!folder || !ext)
        return false;
    // The pattern "folder\\*.ext" has to fit a path.
    if (std::strlen(folder) + 3 + std::strlen(ext) >= kPathBufferSize)
        return false;
    std::vector<std::string> names;
    if (!SysListDirectory(folder, names))
        return false;
    const bool all = std::strcmp(ext, "*") == 0;
    cCheckedVector<cString> found;
    for (const auto& n : names) {
        if (!all) {
            const char* dot = std::strrchr(n.c_str(), '.');
            if (!dot || !SameTextNoCase(dot + 1, ext))
                continue;
        }
        cString path;
        path.Format("%s\\%s", folder, n.c_str());
        if (path.GetLength() >= static_cast<int>(kPathBufferSize))
            continue;
        found.push_back(path);
    }
    if (found.empty())
        return false;
    for (auto& p : found)
        list.push_back(p);
    return true;
}

bool MoveToward(double& x, double& y, int tx, int ty, int speed)
{
    // Cells are small numbers; the bound keeps a wild coordinate from
    // overflowing the integer error terms.
    auto whole = [](double v) -> int64_t {
        if (!(v > -1e15))
            return -1000000000000000LL;
        if (!(v < 1e15))
            return 1000000000000000LL;
        return static_cast<int64_t>(std::trunc(v));
    };
    const int64_t dx = whole(tx - x);
    const int64_t dy = whole(ty - y);
    const double stepX = dx >= 0 ? 0.1 * speed : -0.1 * speed;
    const double stepY = dy >= 0 ? 0.1 * speed : -0.1 * speed;
    const int64_t ax = dx < 0 ? -dx : dx;
    const int64_t ay = dy < 0 ? -dy : dy;
    auto reached = [&]() { return std::trunc(x) == tx && std::trunc(y) == ty; };
    if (ax > ay) {
        int64_t err = ax / 2;
        for (int i = 0; i < 10; ++i) {
            err += ay;
            if (err >= ax) {
                y += stepY;
                err -= ax;
            }
            x += stepX;
            if (reached())
                return true;
        }
    } else {
        int64_t err = ay / 2;
        for (int i = 0; i < 10; ++i) {
            err += ax;
            if (err >= ay) {
                x += stepX;
                err -= ay;
            }
            y += stepY;
            if (reached())
                return true;
        }
    }
    return false;
}

bool TakePathInsideWorkFolder(char* path)
{
    if (MakePathInsideWorkingFolder(path))
        return true;
    ErrBox("作業フォルダの外のファイルは選べません。");
    return false;
}

bool CheckStoredPath(const char* path)
{
    cString rel(path ? path : "");
    MakeRelativePath(rel);
    return CheckDataPath(rel.c_str(), path);
}
