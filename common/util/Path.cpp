#include "common/util/Path.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/log/Log.h"
#include "common/platform/Sys.h"

namespace {

const size_t kMaxPath = kPathBufferSize - 1;
const size_t kExtensionBufferSize = 32;

// Copies a result into a path buffer; false (buffer untouched) when it does not fit.
bool PutPath(char* out, const std::string& text)
{
    if (text.size() > kMaxPath)
        return false;
    std::memcpy(out, text.c_str(), text.size() + 1);
    return true;
}

// The text of a path buffer, never more than the buffer holds.
std::string FromBuffer(const char* path)
{
    return path ? std::string(path, strnlen(path, kPathBufferSize)) : std::string();
}

// Windows takes both as separators. Callers skip double-byte pairs first: a
// 0x5C may be a trail byte, '/' (0x2F) never is (trail bytes start at 0x40).
bool IsSeparator(char c) { return c == '\\' || c == '/'; }

char FoldAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// True when Windows opens a device for a file of this name: CON, PRN, AUX,
// NUL, COM1 to COM9 or LPT1 to LPT9 in any case, before any extension and
// trailing spaces ("nul.rkg", "NUL .txt", "com1.wav"); Wine, as newer
// Windows, opens the console for CONIN$ and CONOUT$ alike ("conout$.rkg").
// The forms with a superscript digit need a character code page 932 does
// not have.
bool IsDeviceName(const std::string& name)
{
    std::string base = name.substr(0, name.find('.'));
    while (!base.empty() && base.back() == ' ')
        base.pop_back();
    for (char& c : base)
        c = FoldAscii(c);
    if (base == "CON" || base == "PRN" || base == "AUX" || base == "NUL" || base == "CONIN$" || base == "CONOUT$")
        return true;
    return base.size() == 4 && (base.compare(0, 3, "COM") == 0 || base.compare(0, 3, "LPT") == 0) && base[3] >= '1' &&
           base[3] <= '9';
}

} // namespace

bool MakeRelativePath(char* path)
{
    if (SysIsRelativePath(path))
        return true;
    std::string cur, rel;
    if (!SysGetWorkFolder(cur) || !SysRelativePathTo(cur.c_str(), path, rel))
        return false;
    return PutPath(path, rel);
}

bool MakeRelativePath(cString& path)
{
    char buf[kPathBufferSize];
    if (path.GetLength() > static_cast<int>(kMaxPath))
        return false;
    CopyText(buf, sizeof buf, path.c_str());
    if (!MakeRelativePath(buf))
        return false;
    path = buf;
    return true;
}

bool MakePathInsideWorkingFolder(char* path)
{
    if (!path || strnlen(path, kPathBufferSize) > kMaxPath)
        return false;
    if (SysIsRelativePath(path))
        return IsPathInsideWorkingFolder(path);
    char buf[kPathBufferSize];
    CopyText(buf, sizeof buf, path);
    if (!MakeRelativePath(buf) || !IsPathInsideWorkingFolder(buf))
        return false;
    std::memcpy(path, buf, std::strlen(buf) + 1);
    return true;
}

bool MakePathInsideWorkingFolder(cString& path)
{
    char buf[kPathBufferSize];
    if (path.GetLength() > static_cast<int>(kMaxPath))
        return false;
    CopyText(buf, sizeof buf, path.c_str());
    if (!MakePathInsideWorkingFolder(buf))
        return false;
    path = buf;
    return true;
}

bool MakeAbsolutePath(char* path)
{
    if (!SysIsRelativePath(path))
        return true;
    std::string full;
    if (!SysGetFullPath(path, full))
        return false;
    return PutPath(path, full);
}

void StripDirectory(char* path)
{
    if (!path)
        return;
    // Walk characters from the start: only then is a byte known to be a trail byte.
    const char* cut = nullptr;
    for (const char* p = path; *p;) {
        if (IsDBCSPair(p)) {
            p += 2;
            continue;
        }
        if (IsSeparator(*p))
            cut = p + 1;
        ++p;
    }
    if (cut)
        std::memmove(path, cut, std::strlen(cut) + 1);
}

void StripDirectory(cString& path)
{
    std::string s = path.Str();
    std::vector<char> buf(s.c_str(), s.c_str() + s.size() + 1);
    StripDirectory(buf.data());
    path = buf.data();
}

bool ChangeExtension(char* out, const char* src, const char* ext)
{
    std::string s = FromBuffer(src);
    size_t dot = s.rfind('.');
    if (dot == std::string::npos) {
        if (!PutPath(out, s)) {
            out[0] = '\0';
        }
        return false;
    }
    s.resize(ext ? dot + 1 : dot);
    if (ext)
        s += ext;
    if (!PutPath(out, s)) {
        out[0] = '\0';
        return false;
    }
    return true;
}

bool RemoveExtension(char* path)
{
    char* dot = std::strrchr(path, '.');
    if (!dot)
        return false;
    *dot = '\0';
    return true;
}

bool RemoveExtension(cString& path)
{
    char buf[kPathBufferSize];
    if (path.GetLength() > static_cast<int>(kMaxPath))
        return false;
    CopyText(buf, sizeof buf, path.c_str());
    if (!RemoveExtension(buf))
        return false;
    path = buf;
    return true;
}

bool GetExtension(char* out, const char* path)
{
    const char* dot = std::strrchr(path, '.');
    if (!dot)
        return false;
    CopyText(out, kPathBufferSize, dot + 1);
    return true;
}

bool MakeNumberedName(char* out, const char* src, int a, int b)
{
    std::string s = FromBuffer(src);
    size_t dot = s.rfind('.');
    if (dot == std::string::npos)
        return false;
    std::string ext = s.substr(dot);
    if (ext.size() > kExtensionBufferSize - 1) {
        out[0] = '\0';
        return false;
    }
    s.resize(dot);
    s += '_';
    s += static_cast<char>('0' + a);
    s += static_cast<char>('0' + b);
    s += ext;
    if (!PutPath(out, s)) {
        out[0] = '\0';
        return false;
    }
    return true;
}

bool FindNewestNumberedFile(char* out, const char* base, const char* ext)
{
    char name[kPathBufferSize];
    ChangeExtension(name, base, ext);
    if (!name[0])
        return false;
    char candidate[kPathBufferSize + 8];
    for (int n = 999; n >= 0; --n) {
        std::snprintf(candidate, sizeof candidate, "%s_%d%d%d", name, n / 100, n / 10 % 10, n % 10);
        if (std::strlen(candidate) > kMaxPath)
            return false;
        if (SysPathExists(candidate)) {
            std::memcpy(out, candidate, std::strlen(candidate) + 1);
            return true;
        }
    }
    return false;
}

bool FindNewestNumberedFile(cString& out, const cString& base, const char* ext)
{
    char buf[kPathBufferSize];
    if (base.GetLength() > static_cast<int>(kMaxPath))
        return false;
    CopyText(buf, sizeof buf, base.c_str());
    char found[kPathBufferSize];
    if (!FindNewestNumberedFile(found, buf, ext))
        return false;
    out = found;
    return true;
}

bool IsPathInsideWorkingFolder(const char* path)
{
    if (!path || !*path)
        return true;
    // A root ("\\x"), a UNC name ("\\\\server") or a device prefix ("\\\\?\\").
    if (IsSeparator(path[0]))
        return false;
    int depth = 0;
    std::string part;
    bool dotsOnly = true;
    int dots = 0;
    for (const char* p = path;; ++p) {
        if (*p == '\0' || IsSeparator(*p)) {
            // Windows drops trailing dots and spaces from a name, so ".. " and
            // "..." may climb as well: any name of only dots and spaces with
            // two dots or more counts as "..".
            if (!part.empty()) {
                if (!dotsOnly && IsDeviceName(part))
                    return false;
                if (dotsOnly && dots >= 2) {
                    if (--depth < 0)
                        return false;
                } else if (!dotsOnly) {
                    ++depth;
                }
            }
            if (*p == '\0')
                return true;
            part.clear();
            dotsOnly = true;
            dots = 0;
            continue;
        }
        if (*p == ':')
            return false;
        if (IsDBCSPair(p)) {
            part.append(p, 2);
            dotsOnly = false;
            ++p;
            continue;
        }
        part += *p;
        if (*p == '.')
            ++dots;
        else if (*p != ' ')
            dotsOnly = false;
    }
}

bool CheckDataPath(const char* path, const char* asGiven)
{
    if (IsPathInsideWorkingFolder(path))
        return true;
    ReportLogErr("%s はゲームのフォルダの外を指すため開きません", asGiven ? asGiven : path);
    return false;
}
