/*
 * Turns a failed load into an error box naming the file; LoadProjectFile hands the caller's result
 * on either way.
 */
#include "editor/data/LoadError.h"

#include "common/util/MesBox.h"

void ShowLoadError(const char* path)
{
    ErrBoxF("%s の読み込みに失敗しました！\nこのファイルが存在しない場合は「default」フォルダから「data」フォルダへ同名のファイルをコピーして下さい。",
            path ? path : "");
}

bool LoadProjectFile(const char* path, const std::function<bool(const char*)>& load)
{
    if (load(path))
        return true;
    ShowLoadError(path);
    return false;
}
