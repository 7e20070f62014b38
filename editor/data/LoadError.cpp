#include "editor/data/LoadError.h"

#include "common/util/MesBox.h"

void ShowLoadError(const char* path)
{
    ErrBoxF("%s の読み込みに失敗しました！\nこのファイルが存在しない場合は「default」フォルダから「data」フォルダへ同名のファイルをコピーして下さい。",
            path ? path : "");
}
