#include "game/shell/Requests.h"

#include "common/log/Log.h"
#include "common/platform/Sys.h"
#include "common/render/DDBlt.h"
#include "common/render/DDRender.h"
#include "common/util/MesBox.h"
#include "common/util/String.h"
#include "game/data/GameGlobals.h"
#include "game/data/ReplayFile.h"
#include "game/data/records/Database.h"
#include "game/data/records/EdStage.h"
#include "game/data/records/EdSystem.h"
#include "game/data/records/StorySave.h"
#include "game/shell/Game.h"
#include "game/shell/ShellTables.h"
#include "game/shell/ShellWindow.h"
#include "game/shell/StartUp.h"

std::atomic<int32_t> NameDialogDone{0};
std::atomic<int32_t> FileRequestDone{0};
std::atomic<int32_t> FileRequestResult{0};
int32_t StageMusic = 0;
int32_t StageMusicLoop = 1;

namespace {

std::atomic<bool> g_closing{false};

const char* BgmFile(int32_t n)
{
    if (n < 0 || n >= Database.m_Bgms.Count())
        return "";
    return Database.m_Bgms.At(n).m_strPath.c_str();
}

void Music(int32_t op, int32_t music)
{
    if (op >= 0 && op <= 3) {
        const int32_t number = SystemData.m_BgmNumbers.InRange(op) ? SystemData.m_BgmNumbers.At(op) : 0;
        const int32_t loop = SystemData.m_BgmLoop.InRange(op) ? SystemData.m_BgmLoop.At(op) : 1;
        // Between the world map and its save menu the world-map song goes on.
        const bool keep = op == 1 && ((Game.m_nScene == SCENE_WORLD_MAP && Game.m_nPrevScene == SCENE_SAVE) ||
                                      (Game.m_nScene == SCENE_SAVE && Game.m_nPrevScene == SCENE_WORLD_MAP));
        BgmManager.SetFile(op, BgmFile(number));
        BgmManager.Play(0, op, loop, keep ? 0 : 1);
        return;
    }
    if (op == kMusicRestart) {
        RestartMusicManager();
        return;
    }
    if (op == 4) {
        StageMusic = music;
        BgmManager.SetFile(4, BgmFile(music));
        if (music == 0)
            BgmManager.Stop();
        else
            BgmManager.Play(0, 4, StageMusicLoop, 1);
    }
}

void EndFileRequest(int32_t result)
{
    FileRequestResult = result;
    FileRequestDone = 1;
}

// Runs a file dialog over the renderer; a cancelled one ends the request.
template <class F>
bool ChooseFile(char (&path)[260], F choose)
{
    DDDialogMode(1);
    const bool chosen = choose(path, sizeof path);
    DDDialogMode(0);
    if (!chosen)
        EndFileRequest(0);
    return chosen;
}

void StageFileRequest()
{
    char path[260] = {};
    if (!ChooseFile(path, ShellChooseStageFile))
        return;
    if (!PlayStageFile(path, 0))
        SysPostClose(g_hMainWnd);
    EndFileRequest(1);
}

// wParam names the buffer: 0 this stage's recording, 1 the previous one's.
void ReplaySaveRequest(WPARAM buffer)
{
    const size_t b = buffer == 0 ? 0 : 1;
    const cString name = MakeReplayFileName(PlayData.m_strStageKey.c_str());
    char path[260] = {};
    if (!ChooseFile(path, [&](char* out, size_t size) { return ShellChooseReplayFile(out, size, name.c_str(), true); }))
        return;
    // A file that cannot be written is told; the play goes on.
    if (!WriteReplayFile(path, ReplayStage[b], ReplayStage[b], Replay[b], ReplayStart[b])) {
        ErrBoxF("リプレイファイル %s を保存できませんでした！", path);
        EndFileRequest(0);
        return;
    }
    EndFileRequest(1);
}

void ReplayOpenRequest()
{
    char path[260] = {};
    if (!ChooseFile(path, [](char* out, size_t size) { return ShellChooseReplayFile(out, size, nullptr, false); }))
        return;
    // A file that cannot be read is told and the title stays.
    if (!ReadReplayFile(path, Replay[0], PlayData)) {
        ErrBoxF("リプレイファイル %s の読み込みに失敗しました！", path);
        EndFileRequest(0);
        return;
    }
    ReplayPath = path;
    EndFileRequest(1);
}

} // namespace

void RestartMusicManager()
{
    BgmManager.Release();
    if (OptionData.m_bMusic) {
        ResetMusicNames();
        BgmManager.Init(1, MusicOggNames, MusicMidiNames, kMusicSongCount);
    }
}

bool IsGameRequest(UINT msg)
{
    return (msg >= kRequestNameDialog && msg <= kRequestMusic) || msg == kRequestRestoreDevice;
}

void SetRequestsClosing(bool closing) { g_closing = closing; }
bool RequestsClosing() { return g_closing; }

intptr_t HandleGameRequest(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (g_closing) {
        FileRequestResult = 0;
        FileRequestDone = 1;
        NameDialogDone = 1;
        return 0;
    }
    switch (msg) {
    case kRequestNameDialog:
        DDDialogMode(1);
        SuspendGameThreads();
        ShellRunNameDialog();
        DDDialogMode(0);
        ResumeGameThreads();
        NameDialogDone = 1;
        break;
    case kRequestStageFile:
        StageFileRequest();
        break;
    case kRequestReplayFile:
        ReplayOpenRequest();
        break;
    case kRequestReplaySave:
        ReplaySaveRequest(wParam);
        break;
    case kRequestSound: {
        // A number outside the list is reported by the checked access, which
        // closes the program in order and plays a stand-in entry.
        const int32_t n = static_cast<int32_t>(static_cast<intptr_t>(wParam));
        DS_Play(SoundList.At(n), 0);
        break;
    }
    case kRequestMusic:
        Music(static_cast<int32_t>(wParam), static_cast<int32_t>(lParam));
        break;
    case kRequestRestoreDevice:
        DDRestoreSurface();
        break;
    default:
        break;
    }
    return 0;
}

int32_t RequestFile(UINT msg, WPARAM wParam)
{
    FileRequestDone = 0;
    SysSendMessage(g_hMainWnd, msg, wParam, 0);
    // The handler has run when SendMessage returns; the poll stays as the
    // protocol (a request the window could not take is answered as cancelled).
    for (int i = 0; !FileRequestDone && i < 1000; ++i)
        SysSleep(1);
    return FileRequestDone ? FileRequestResult.load() : 0;
}

void RequestName()
{
    NameDialogDone = 0;
    SysSendMessage(g_hMainWnd, kRequestNameDialog, 0, 0);
    for (int i = 0; !NameDialogDone && i < 1000; ++i)
        SysSleep(1);
}

void RequestBgm(int32_t op, int32_t music) { SysSendMessage(g_hMainWnd, kRequestMusic, static_cast<WPARAM>(op), music); }
