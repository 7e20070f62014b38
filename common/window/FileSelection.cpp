#include "common/window/FileSelection.h"

#include "common/util/String.h"

namespace {
// True when the path ends with a backslash that is a character of its own
// (not the trail byte of a double-byte character such as "ソ").
bool EndsWithSeparator(const std::string& path)
{
    if (path.empty() || path.back() != '\\')
        return false;
    size_t i = 0;
    size_t lastStart = 0;
    while (i < path.size()) {
        lastStart = i;
        i += (i + 1 < path.size() && IsDBCSPair(path.data() + i)) ? 2 : 1;
    }
    return lastStart == path.size() - 1;
}
} // namespace

bool ReadFileSelection(const char* buf, size_t len, std::vector<std::string>& out)
{
    if (!buf)
        return false;
    std::vector<std::string> parts;
    size_t p = 0;
    for (;;) {
        size_t q = p;
        while (q < len && buf[q] != '\0')
            ++q;
        if (q >= len)
            return false;  // no terminating NUL inside the buffer
        if (q == p)
            break;         // the empty name ends the list
        parts.emplace_back(buf + p, q - p);
        p = q + 1;
    }
    if (parts.empty())
        return false;
    if (parts.size() == 1) {
        out.push_back(parts[0]);
        return true;
    }
    // The folder is the root of a drive ("C:\") in one case only; no second
    // separator is added after it.
    const std::string& dir = parts[0];
    const char* sep = EndsWithSeparator(dir) ? "" : "\\";
    for (size_t i = 1; i < parts.size(); ++i)
        out.push_back(dir + sep + parts[i]);
    return true;
}
