#include "editor/framework/NameList.h"

#include "common/util/MesBox.h"
#include "editor/framework/MciPlayer.h"

int32_t PlayPreviewOrReport(HWND hOwner, const char* lpPath)
{
    if (!PlayPreview(hOwner, &EditorPreviewPlayer(), 0, lpPath, 0)) {
        ErrBoxF("読み込み失敗！");
        return 0;
    }
    return 1;
}
