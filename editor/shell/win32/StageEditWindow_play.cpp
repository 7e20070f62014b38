// The stage editor window's test play: the open stage, or the whole game from
// its title, played in the game program. The game tells the top-level window
// when it has ended, and the top-level window watches the game's process
// (AppWindow.cpp): either clears the running mark.
#include <string>

#include "common/platform/Sys.h"
#include "common/util/MesBox.h"
#include "editor/data/EditState.h"
#include "editor/data/StageDocument.h"
#include "editor/shell/win32/AppWindow.h"
#include "editor/shell/win32/EditorApp.h"
#include "editor/shell/win32/GameFinder.h"
#include "editor/shell/win32/StageEditWindow.h"

#include <mmsystem.h>

namespace {

// A second request this soon after a start is a key held or pressed twice.
constexpr uint32_t kRepeatWindowMs = 3000;

// A precondition that failed: the author is told, nothing is started.
void Refuse(const char* lpText)
{
    EditState.m_bTestPlaying = 0;
    ErrBoxF("%s", lpText);
}

} // namespace

void cStageEditWindow::TestPlay(int32_t bWholeGame)
{
    const bool open = EditState.m_bPathSet != 0;
    // The stage test's commands exist only while a stage is open.
    if (!bWholeGame && !open)
        return;
    std::string program;
    if (!FindGameProgram(program)) {
        ErrBoxF("%s", "ゲームプログラムが見つかりません！");
        return;
    }
    // A game that has ended (a crash too) no longer counts as running.
    if (AppWindow.TestPlayRunning()) {
        if (timeGetTime() - TestPlayStartTime >= kRepeatWindowMs)
            ErrBoxF("%s", "二重起動はできません！");
        return;
    }
    TestPlayStartTime = timeGetTime();
    EditState.m_bTestPlaying = 1;

    if (open) {
        if (!EditState.m_strStagePath.IsSet()) {
            Refuse("ステージファイルのパスが無効です！\n1度はステージを保存しないと、テストプレイは実行できません！");
            return;
        }
        if (!HasPlayer(Stage)) {
            EditState.m_bTestPlaying = 0;
            ErrBox("プレイヤーが配置されていません！");
            return;
        }
        if (!SaveStage(true)) {
            UpdateTitle();
            Refuse("ステージファイルのパスが無効です！\n1度ステージを保存する必要があります！");
            return;
        }
        UpdateTitle();
        // The game reads the common palette from its file: a palette that
        // is not on disk would be played as it was before.
        if (!SaveCommonPaletteFile()) {
            EditState.m_bTestPlaying = 0;
            return;
        }
        EditState.m_bModified = 0;
        // The game gets the memory the history held.
        ReleaseUndo();
    }

    const std::string params = bWholeGame ? std::string() : std::string(EditState.m_strStagePath.c_str());
    HANDLE process = nullptr;
    if (LaunchGameProgram(m_hParent, program, params, &process) <= 32) {
        EditState.m_bTestPlaying = 0;
        ErrBox("ゲームプログラムが呼び出せません！");
        return;
    }
    // The running mark ends with this game, however it ends.
    AppWindow.WatchTestPlay(process);
    // Idle passes stop until the editor is active again.
    AppActive = 0;
}
