#include "editor/framework/NameList.h"

#include "common/util/MesBox.h"
#include "editor/framework/MciPlayer.h"
#include "game/data/GameGlobals.h"

int32_t PlayPreviewOrReport(HWND hOwner, const char* lpPath)
{
    if (!PlayPreview(hOwner, &EditorPreviewPlayer(), 0, lpPath, 0)) {
        ErrBoxF("読み込み失敗！");
        return 0;
    }
    return 1;
}

int32_t PlayBgmOrReport(const char* lpPath)
{
    // The author asked for this play: a song that failed before (the file
    // may be in place now) is tried again. SetFile's false only means the
    // extension left the kind open; Play then tries both players.
    BgmManager.ForgetFailure();
    BgmManager.SetFile(0, lpPath);
    if (!BgmManager.Play(0, 0, 1, 1)) {
        ErrBoxF("読み込み失敗！");
        return 0;
    }
    return 1;
}
