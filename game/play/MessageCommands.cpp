/*
 * Puts message and timer entries into the play scene's message list and, where the world must
 * stand still, pauses until the wait is over. A wait keeps the address of its list entry, sets the
 * pause request, runs the pause loop and then asks RemoveMessage to drop that entry. This relies
 * on std::list nodes staying where they are while others are added or erased. The flow executors
 * unwrap the command record and share the bodies with item lists.
 */
#include "game/play/MessageCommands.h"

#include "game/data/SoundRequest.h"
#include "game/data/records/EdCommand.h"
#include "game/play/GameCommands.h"
#include "game/play/GameFlow.h"
#include "game/play/MessageWindow.h"
#include "game/play/PauseThread.h"
#include "game/play/PlayScene.h"

namespace {
constexpr int32_t kFramesPerTenth = 6;
constexpr int32_t kSoundMessageOpens = 11;
// Matches kPopupFrames, from which Update counts the mark's rise. With 40 here the first frame
// would give (30 - 39) / 4 = -2 and draw the mark 2 pixels too low.
constexpr int32_t kExtendFrames = 30;

// The window a message command asks for, before Create.
cMessageWindow Settings(const cGameChara& chara, const cEdCommand& cmd)
{
    auto p = [&](int32_t i) { return CommandParam(cmd, i); };
    cMessageWindow w;
    w.m_nKind = MESSAGE_TEXT;
    w.m_strText = cmd.m_strText.c_str();
    w.m_nPosMode = p(0);
    w.m_nCellX = p(1);
    w.m_nCellY = p(2);
    w.m_nOffsetX = p(3);
    w.m_nOffsetY = p(4);
    w.m_bKeepOnScreen = p(5);
    w.m_nTimeMode = p(6);
    // Tenths of a second become frames: p7 = 15 gives 90.
    w.m_nFramesLeft = p(7) * kFramesPerTenth;
    w.m_bCountsPaused = p(8);
    w.m_bExpand = p(9);
    w.m_bFollowScreen = p(10);
    w.m_bAutoUpdate = p(11);
    w.m_bIdUsed = p(12);
    w.m_nId = p(13);
    w.m_bWindowShown = p(14);
    w.m_nUpdateInterval = p(16);
    // Positions 1 to 3 follow the chara itself, 4 to 6 player 1.
    const cGamePlayerChara* p1 = Play().Player1();
    if (w.m_nPosMode >= 1 && w.m_nPosMode <= 3)
        w.m_nSpeakerId = chara.m_nId;
    else if (w.m_nPosMode >= 4 && w.m_nPosMode <= 6 && p1)
        w.m_nSpeakerId = p1->m_nId;
    return w;
}
} // namespace

void DoGameWait(cGameChara&, const cEdCommand& cmd)
{
    cPlayScene& play = Play();
    const int32_t frames = CommandParam(cmd, 0) * kFramesPerTenth;
    cMessageWindow timer;
    timer.m_nKind = MESSAGE_TIMER;
    timer.m_nTimeMode = MESSAGE_TIMED;
    timer.m_nFramesLeft = frames;
    timer.m_bCountsPaused = 1;
    // A timer gets no surface from Create, so the copy pushed into the list shares nothing with
    // this local.
    timer.Create(1, 0);
    play.Messages().push_front(timer);
    // RemoveMessage compares addresses, so take that of the list's copy, not of the local timer.
    const cMessageWindow* entry = &play.Messages().front();
    play.PauseRequest().Set(kPauseGameWait, 0, frames, 0);
    RunPauseThread(play);
    RemoveMessage(play.Messages(), entry);
}

void DoMessage(cGameChara& chara, const cEdCommand& cmd, int32_t shownBefore)
{
    cPlayScene& play = Play();
    if (play.QuitAsked())
        return;
    std::list<cMessageWindow>& list = play.Messages();
    const bool erase = CommandParam(cmd, 15) != 0;
    auto found = list.end();
    // Without the ID switch nothing is looked up, and a new window is added even if p13 equals an
    // ID in use.
    if (CommandParam(cmd, 12)) {
        const int32_t id = CommandParam(cmd, 13);
        for (auto it = list.begin(); it != list.end() && found == list.end(); ++it)
            if (it->m_bIdUsed && it->m_nId == id)
                found = it;
    }
    if (erase) {
        if (found != list.end())
            RemoveMessage(list, &*found);
        return;
    }
    const cMessageWindow settings = Settings(chara, cmd);
    cMessageWindow* shown = nullptr;
    if (found != list.end()) {
        // Measure an expanded copy; the settings keep the raw text, which Create needs as the
        // source for automatic updates.
        std::string text = settings.m_strText;
        if (settings.m_bExpand)
            PrepareMessageText(text);
        int32_t w = 0, h = 0;
        MeasureMessageText(&w, &h, text);
        shown = &*found;
        // An equal size lets the old surface be redrawn. Either way the window keeps its place in
        // the list.
        if (w == found->m_nWidth && h == found->m_nHeight && found->m_nKind == MESSAGE_TEXT && found->m_lpSurface) {
            shown->Recreate(settings, shownBefore);
        } else {
            // "☆同一IDのメッセージと今回のメッセージを入れ替える"
            shown->ReleaseSurface();
            *shown = settings;
            shown->Create(shownBefore, 0);
        }
    } else {
        list.push_back(settings);
        // Create runs on the list's own element, so the surface pointer is stored there and not in
        // a temporary.
        shown = &list.back();
        shown->Create(shownBefore, 0);
    }
    // Without a pause the window stays in the list, and Update decides when it ends.
    if (!CommandParam(cmd, 8))
        return;
    const int32_t mode = CommandParam(cmd, 6);
    if (mode == MESSAGE_UNTIL_KEY) {
        play.PauseRequest().Set(kPauseMessage, 1, 0, shownBefore);
        if (!shownBefore)
            PlaySe(kSoundMessageOpens);
    } else if (mode == MESSAGE_TIMED) {
        play.PauseRequest().Set(kPauseMessage, 0, CommandParam(cmd, 7) * kFramesPerTenth, shownBefore);
    } else {
        // A window until the stage's end has nothing to wait for.
        return;
    }
    RunPauseThread(play);
    // The drawing may have ended the window during the wait; then no address matches and nothing
    // happens.
    RemoveMessage(list, shown);
}

void ShowExtendMessage(cPlayScene& play)
{
    const cGamePlayerChara* p1 = play.Player1();
    cMessageWindow mark;
    mark.m_nKind = MESSAGE_ONE_UP;
    mark.m_nPosMode = 4;
    mark.m_bFollowScreen = 1;
    mark.m_nTimeMode = MESSAGE_TIMED;
    mark.m_nFramesLeft = kExtendFrames;
    mark.m_bCountsPaused = 1;
    mark.m_nSpeakerId = p1 ? p1->m_nId : 0;
    mark.Create(1, 0);
    play.Messages().push_back(mark);
    const cMessageWindow* entry = &play.Messages().back();
    play.PauseRequest().Set(kPauseExtend, 0, kExtendFrames, 0);
    RunPauseThread(play);
    RemoveMessage(play.Messages(), entry);
}

int32_t ExecGameWait(cGameChara& chara, cGameCommand& cmd)
{
    if (cmd.m_lpDef)
        DoGameWait(chara, *cmd.m_lpDef);
    return 0;
}

int32_t ExecMessage(cGameChara& chara, cGameCommand& cmd)
{
    // Without a running flow this counts as a first message, so a key wait opens with zoom and
    // sound.
    cGameFlow* flow = HasPlay() ? Play().Running().flow : nullptr;
    if (cmd.m_lpDef)
        DoMessage(chara, *cmd.m_lpDef, flow ? flow->m_bMessageShown : 0);
    return 0;
}
