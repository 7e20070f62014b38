#include "game/data/DefaultData.h"

#include <cstring>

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

} // namespace

bool CreateDefaultData(HWND owner)
{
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

    if (MesBox("データが存在しません！デフォルトデータを作成しますか？\n", "デフォルトデータ作成の確認", MB_YESNO) != IDYES)
        return false;

    if (SysCopyTree(src, dst) && SysIsDirectory(dst))
        return true;
    // The destination did not exist before the copy, so everything under it
    // came from this call: no partly copied "data" is left behind.
    SysRemoveTree(dst);
    return false;
}
