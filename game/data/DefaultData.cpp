#include "game/data/DefaultData.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "common/platform/Sys.h"
#include "common/util/MesBox.h"
#include "common/util/Path.h"
#include "common/util/String.h"
#include "game/data/DataPaths.h"

namespace {

// The full path of a folder entry of the path table without its trailing
// backslash, as the copy wants it, in a 260-byte path buffer; false when it
// cannot be made or would not fit.
bool FolderFullPath(int32_t index, char (&out)[kPathBufferSize])
{
    CopyText(out, sizeof out, DataPath(index));
    if (!MakeAbsolutePath(out))
        return false;
    // The table's folder paths end with their one backslash.
    size_t n = std::strlen(out);
    if (n > 0 && out[n - 1] == '\\')
        out[--n] = '\0';
    return n > 0;
}

// A new, empty folder beside dst ("data.new1", "data.new2", ...) that this
// call made itself; false when none could be made.
bool MakeOwnFolder(const char* dst, std::string& out)
{
    for (int n = 1; n <= 99; ++n) {
        char path[kPathBufferSize];
        const int len = std::snprintf(path, sizeof path, "%s.new%d", dst, n);
        if (len <= 0 || static_cast<size_t>(len) >= sizeof path)
            return false;
        if (SysCreateNewDirectory(path)) {
            out = path;
            return true;
        }
        // Another name only when this one is taken (a copy that was cut off).
        if (!SysPathExists(path))
            return false;
    }
    return false;
}

} // namespace

const char kMsgDataFolder[] = "「data」フォルダの作成に失敗…\n「default」フォルダに問題がある可能性があります。";

bool CreateDefaultData(HWND owner, bool* declined)
{
    if (declined)
        *declined = false;
    if (SysIsDirectory(DataPath(PATH_DATA)))
        return true;
    if (!SysIsDirectory(DataPath(PATH_DEFAULT)))
        return false;

    char src[kPathBufferSize], dst[kPathBufferSize];
    if (!FolderFullPath(PATH_DEFAULT, src) || !FolderFullPath(PATH_DATA, dst))
        return false;
    // A file that holds the name "data" can neither become the folder nor be
    // removed on a failed copy: it is not ours.
    if (SysPathExists(dst))
        return false;

    if (MesBox("データが存在しません！デフォルトデータを作成しますか？\n", "デフォルトデータ作成の確認", MB_YESNO) != IDYES) {
        if (declined)
            *declined = true;
        return false;
    }
    // The editor and the game start together on one folder: while the
    // question waited the other one may have made "data" and filled it.
    if (SysPathExists(dst))
        return false;

    // The copy fills a new folder of its own beside "data", the only thing it
    // may remove, and one move that never replaces puts it in place: a "data"
    // made meanwhile is neither merged into nor removed.
    std::string own;
    if (!MakeOwnFolder(dst, own))
        return false;
    if (SysCopyTree(src, own.c_str()) && SysMoveNoReplace(own.c_str(), dst))
        return SysIsDirectory(dst);
    SysRemoveTree(own.c_str());
    return false;
}
