#include "game/data/DefaultData.h"

#include <string>

#include "common/platform/Sys.h"
#include "common/util/MesBox.h"
#include "common/util/String.h"
#include "game/data/DataPaths.h"

namespace {

// The full path of a folder entry of the path table without its trailing
// backslash, as the copy wants it; false when it cannot be made or would not
// fit the 260-byte path buffers.
bool FolderFullPath(int32_t index, std::string& out)
{
    if (!SysGetFullPath(DataPath(index), out))
        return false;
    while (!out.empty() && (out.back() == '\\' || out.back() == '/'))
        out.pop_back();
    return !out.empty() && out.size() < kPathBufferSize;
}

} // namespace

bool CreateDefaultData(HWND owner)
{
    if (SysIsDirectory(DataPath(PATH_DATA)))
        return true;
    if (!SysIsDirectory(DataPath(PATH_DEFAULT)))
        return false;

    std::string src, dst;
    if (!FolderFullPath(PATH_DEFAULT, src) || !FolderFullPath(PATH_DATA, dst))
        return false;
    // A file that holds the name "data" can neither become the folder nor be
    // removed on a failed copy: it is not ours.
    if (SysPathExists(dst.c_str()))
        return false;

    if (MesBox("データが存在しません！デフォルトデータを作成しますか？\n", "デフォルトデータ作成の確認", MB_YESNO) != IDYES)
        return false;

    if (SysCopyTree(src.c_str(), dst.c_str()) && SysIsDirectory(dst.c_str()))
        return true;
    // The destination did not exist before the copy, so everything under it
    // came from this call: no partly copied "data" is left behind.
    SysRemoveTree(dst.c_str());
    return false;
}
