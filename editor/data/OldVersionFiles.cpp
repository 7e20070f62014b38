#include "editor/data/OldVersionFiles.h"

#include <string>

#include "common/platform/Sys.h"
#include "common/util/Path.h"
#include "common/util/String.h"

namespace {
constexpr int kLastNumber = 999;
} // namespace

std::string NumberedKeepName(const char* name, int n)
{
    std::string out = name ? name : "";
    if (n <= 1)
        return out;
    // A dot is never a trail byte: the last dot of the bytes starts the
    // extension.
    const size_t dot = out.rfind('.');
    out.insert(dot == std::string::npos ? out.size() : dot, "(" + std::to_string(n) + ")");
    return out;
}

bool MoveToKeepFolder(const char* lpOld, const char* lpFolder, std::string& placed)
{
    cString name(lpOld);
    StripDirectory(name);
    const std::string folder = lpFolder;
    // Saved from the folder itself: the file is kept already.
    std::string from, there;
    if (SysGetFullPath(lpOld, from) && SysGetFullPath((folder + name.GetStr()).c_str(), there) && from == there) {
        placed = lpOld;
        return true;
    }
    for (int n = 1; n <= kLastNumber; ++n) {
        const std::string target = folder + NumberedKeepName(name.GetStr(), n);
        if (target.size() >= kPathBufferSize)
            return false;
        if (SysMoveNoReplace(lpOld, target.c_str())) {
            placed = target;
            return true;
        }
        // The next number only when this name is taken; any other failure
        // would fail under every name.
        if (!SysPathExists(target.c_str()))
            return false;
    }
    return false;
}
