// The play scene's state machine: fade-in, ready banners, play, the pause
// menu (resume returns to exactly the saved state), stage clear, the retry
// menu, game over and fade-out, with the life rule of entering a stage.
#include <algorithm>
#include <cstdio>

#include "common/log/Log.h"
#include "common/platform/Sys.h"
#include "common/platform/SysInput.h"
#include "common/render/DDBlt.h"
#include "common/render/DDRender.h"
#include "common/render/Font.h"
#include "game/data/GameGlobals.h"
#include "game/data/MenuDisplay.h"
#include "game/data/SoundRequest.h"
#include "game/data/records/EdFlow.h"
#include "game/data/records/EdStage.h"
#include "game/data/records/EdSystem.h"
#include "game/data/records/Ranking.h"
#include "game/play/PlayScene.h"
#include "game/shell/Game.h"
#include "game/shell/Input.h"
#include "game/shell/ShellState.h"
#include "game/shell/StartUp.h"

namespace {
constexpr int32_t kStatesAccessoryImage = 49;  // "bmp\\Accessory.bmp"
constexpr int32_t kStatesWordImage = 51;       // "bmp\\Word.bmp"
constexpr int32_t kVkSpace = 0x20;
constexpr int32_t kBannerFrames = 80;    // a banner stands while its counter, raised first, is below this
constexpr int32_t kMenuCentreX = 320, kMenuTop = 272, kStatesMenuRow = 16;

// The surfaces that only the front-end scenes show (the palette image, the
// title pictures and the world map's sheets).
bool IsFrontEndSurface(int32_t i) { return i == 0 || i == 47 || i == 48 || (i >= 52 && i <= 54); }

bool IsStageTestPlay() { return g_bStageFilePlay != 0; }
bool IsStartedByEditor() { return g_bTestPlay != 0; }
bool IsReplayMode() { return Game.m_nPlayMode == 3; }

void DrawWord(int32_t x, int32_t y, int32_t w, int32_t h, int32_t sx, int32_t sy)
{
    DDBlt(&BackBuffer, x, y, w, h, &SurfaceTable[kStatesWordImage], sx, sy, 1);
}
}

int32_t cPlayScene::UseLife(int32_t& spareLives, int32_t stageTestPlay)
{
    if (stageTestPlay)
        return 1;
    if (spareLives == kInfiniteLives)
        return 1;
    if (spareLives <= 0)
        return 0;
    --spareLives;
    return 1;
}

void cPlayScene::AddStateHandlers()
{
    AddHandler(&cPlayScene::StateFadeIn);
    AddHandler(&cPlayScene::StateReady);
    AddHandler(&cPlayScene::StatePlay);
    AddHandler(&cPlayScene::StatePause);
    AddHandler(&cPlayScene::StateStageClear);
    AddHandler(&cPlayScene::StateRetryMenu);
    AddHandler(&cPlayScene::StateGameOver);
    AddHandler(&cPlayScene::StateFadeOut);
}

void cPlayScene::Init()
{
    m_Outcome.StartSession();
    // The play scene's surfaces: the whole list when it comes from another
    // scene (which may have released some), else the stage's background
    // layers only.
    SetBackgroundFiles();
    int32_t surfaces[kSurfaceCount];
    int32_t count = 0;
    for (int32_t i = 0; i < kSurfaceCount; ++i) {
        const bool back = i >= kBackSurface && i < kBackSurface + kBackLayerCount;
        if (Game.m_nPrevScene != SCENE_PLAY ? IsFrontEndSurface(i) : !back)
            continue;
        // A layer without a picture has no file to read: its surface stays
        // empty (the layer draws its colour or nothing).
        if (back && SurfaceInfos[i].szFileName[0] == '\0') {
            DDReleaseSurface(&SurfaceTable[i]);
            continue;
        }
        surfaces[count++] = i;
    }
    if (!DDLoadSurfaces(SurfaceTable, surfaces, count)) {
        SysPostClose(g_hMainWnd);
        return;
    }
    if (Game.m_nPrevScene != SCENE_PLAY) {
        BuildShotSheets();
        LoadCharaExcBmps();
        LoadSwords();
        LoadEffects();
        ResetForStage();
        UseLife(PlayData.m_nLives, IsStageTestPlay());
    }
    SetStage(Game.m_nPrevScene == SCENE_PLAY ? 1 : 0, 1);
    MenuCursor.Reset();
    m_nSubState = 0;
}

void cPlayScene::ResetForStage()
{
    PlayData.m_nLives = PlayData.m_nStartLives;
    PlayData.m_nScore = PlayData.m_nStageScore = 0;
    PlayData.m_nRestTime = PlayData.m_nClearTime = PlayData.m_nRestHp = PlayData.m_nRestSp = 0;
    m_Screen.ResetScroll();
    m_nSubState = 0;
    m_nBanner = m_nBanner2 = 0;
    m_bInputLatch = 0;
    m_Outcome.SetTimeLimit(0);
    m_Outcome.SetResultShown(false);
    ClearMessages(m_Messages);
    // A new session records anew: F2 has no previous stage to save yet.
    if (!IsReplayMode())
        cPlayReplay::ClearBuffers();
    if (IsStageTestPlay())
        PlayData.m_nArea = 1;
    if (Game.m_bRankingOn)
        Ranking.LoadForMode(Game.m_nPlayMode, PlayData.m_strStageKey.c_str());
}

int32_t cPlayScene::CheckPauseKey()
{
    if (!SysKeyDown(kVkSpace))
        return 0;
    PlaySe(4);
    m_nSavedState = m_nState;
    m_nSavedSubState = m_nSubState;
    return 1;
}

int cPlayScene::Run()
{
    // Play reads the raw words (with its own latch, and records their
    // history and key logs itself); the other states filter them as every
    // scene's menus do.
    if (m_nState != 2)
        return cScene::Run();
    return CallHandler();
}

int32_t cPlayScene::RunMenu(int32_t firstText, int32_t items, bool read)
{
    // The words come filtered: a direction acts when pressed and repeats,
    // a button acts once per press.
    const cInputState& in = PlayerInput(InputStates);
    const uint16_t dirs = read ? in.m_wDirection : 0;
    const uint16_t buttons = read ? in.m_wButtons : 0;
    cMenuCursorLevel& cur = MenuCursor.Current();
    if (dirs & (kMenuKeyUp | kMenuKeyDown)) {
        const int32_t before = cur.m_nRow;
        MenuCursor.Move(dirs & (kMenuKeyUp | kMenuKeyDown), 0, kMenuTop, 0, kStatesMenuRow, 1, items);
        if (cur.m_nRow != before)
            PlaySe(0);
    }
    if (buttons & 1)
        return 1;
    if (buttons & 2)
        return 2;
    Draw(0, 1, 0, 1);
    // Boxed, so that the texts read over any stage; the cursor takes the
    // box's first column.
    const int32_t left = GetMenuLeft(kMenuCentreX, firstText, items, 1);
    DrawMenuText(left, kMenuTop, firstText, items, 1);
    DDBlt(&BackBuffer, left, kMenuTop + cur.m_nRow * kStatesMenuRow, 16, 16, &SurfaceTable[kStatesAccessoryImage], 64, 0, 1);
    return 0;
}

void cPlayScene::EnterMenu(int32_t row)
{
    MenuCursor.Reset();
    MenuCursor.Current().m_nRow = row;
    MenuCursor.Current().m_nY = kMenuTop + row * kStatesMenuRow;
}

void cPlayScene::Restart(int32_t entry)
{
    PlayData.m_nLives = std::max(PlayData.m_nLives, 0);
    SetStage(1, entry);
    m_nSubState = 0;
    m_nState = 1;
}

void cPlayScene::FadeIn()
{
    Draw(0, 1, 0, 1);
    if (StepFadeIn())
        m_nState = 1;
}

void cPlayScene::FadeOut()
{
    Draw(0, 1, 0, 1);
    if (!StepFadeOut(SCENE_PLAY))
        return;
    // A stage file played on its own is read again for the next round.
    if (Game.m_nStartKind == 3 && !PlayData.m_bNumbered && !PlayStage.m_strFilePath.IsEmpty() &&
        !PlayStageFile(PlayStage.m_strFilePath.c_str(), 0))
        SysPostClose(g_hMainWnd);
    Game.m_nFrameRate = kFrameRate;
    m_nState = -1;
}

int cPlayScene::StateFadeIn()
{
    FadeIn();
    return 0;
}

int cPlayScene::StateFadeOut()
{
    FadeOut();
    return 0;
}

int cPlayScene::StateReady()
{
    Draw(0, 1, 0, 1);
    if (!(IsStartedByEditor() && IsStageTestPlay())) {
        if (IsReplayMode()) {
            if (m_nBanner < kBannerFrames && ++m_nBanner < kBannerFrames) {
                DrawWord(256, 224, 128, 32, 0, 32);
                return 0;
            }
        } else {
            if (PlayStage.m_bShowStageNo && m_nBanner < kBannerFrames && ++m_nBanner < kBannerFrames) {
                DrawWord(256, 224, 128, 32, 0, 0);
                char digits[16];
                std::snprintf(digits, sizeof digits, "%d", PlayData.m_nArea);
                for (int32_t i = 0; digits[i]; ++i)
                    DrawWord(384 + i * 32, 224, 32, 32, (digits[i] - '0') * 32, 128);
                return 0;
            }
            if (PlayStage.m_bShowReady && m_nBanner2 < kBannerFrames && ++m_nBanner2 < kBannerFrames) {
                DrawWord(280, 224, 80, 32, 160, 0);
                return 0;
            }
        }
    }
    if (cGamePlayerChara* p = Player1())
        p->m_Anime.Start(p->m_bFlying ? 2 : 0, 1);
    m_nBanner = 0;
    m_nState = 2;
    return 0;
}

void cPlayScene::DrawPlayer(int32_t frozen)
{
    cGamePlayerChara* p = Player1();
    if (!p)
        return;
    p->UpdatePlayerScreenRect();
    if (!p->m_bDead) {
        p->Draw(&BackBuffer, frozen);
        p->DrawHitRangeMarks(frozen);
        p->DrawHpGauge(&BackBuffer);
        p->DrawSpGauge(&BackBuffer);
        return;
    }
    if (!p->DrawWithEffect(&BackBuffer, frozen))
        return;
    if (IsReplayMode()) {
        PlayData.ApplyRetry(true, Game.m_nPlayMode, IsStageTestPlay());
        Restart(1);
        return;
    }
    if (!UseLife(PlayData.m_nLives, IsStageTestPlay())) {
        m_nSubState = 0;
        m_nState = 6;
        return;
    }
    if (PlayStage.m_bStatusFromStock)
        PlayData.ClearCarriedFlags();
    PlayData.ApplyRetry(false, Game.m_nPlayMode, IsStageTestPlay());
    if (Game.m_nPlayMode == 0 && SystemData.m_bDeathToMap) {
        m_nSubState = 0;
        m_nState = 5;
        return;
    }
    Restart(0);
}

bool cPlayScene::RetryOffered() const
{
    const int32_t world = PlayData.m_nWorld;
    switch (Game.m_nPlayMode) {
    case PLAY_STORY:
        return SystemData.m_bStoryRetry && PlayData.m_WorldCleared.InRange(world) && PlayData.m_WorldCleared.At(world);
    case PLAY_CHALLENGE:
        return SystemData.m_bChallengeRetry && PlayData.m_Challenge.InRange(world - 1) &&
               PlayData.m_Challenge.At(world - 1).m_bCleared;
    case PLAY_FREE: return true;
    default: return false;
    }
}

int cPlayScene::StatePause()
{
    const bool retry = RetryOffered();
    const int32_t items = retry ? 3 : 2;
    // The frame that opens the menu reads no keys: a button held from play
    // is latched until it is released.
    const bool read = m_nSubState != 0;
    if (m_nSubState == 0) {
        EnterMenu(1);
        m_nSubState = 1;
    }
    const int32_t r = RunMenu(19, items, read);
    if (r == 1) {
        const int32_t item = MenuCursor.Current().m_nRow;
        PlaySe(1);
        if (item == 0) {
            m_nState = 7;
            if (IsStageTestPlay())
                SysPostClose(g_hMainWnd);
            else
                Game.m_nNextScene = SCENE_TITLE;
            MenuCursor.Current().m_nRow = Game.m_nStartKind;
        } else if (item == 1) {
            m_bInputLatch = 1;
            m_nState = m_nSavedState;
            m_nSubState = m_nSavedSubState;
        } else {
            m_bInputLatch = 1;
            PlayData.ApplyRetry(true, Game.m_nPlayMode, IsStageTestPlay());
            Restart(0);
        }
    } else if (r == 2) {
        PlaySe(2);
        m_bInputLatch = 1;
        m_nState = m_nSavedState;
        m_nSubState = m_nSavedSubState;
    }
    return 0;
}

int cPlayScene::StateRetryMenu()
{
    const bool read = m_nSubState != 0;
    if (m_nSubState == 0) {
        EnterMenu(0);
        m_nSubState = 1;
    }
    if (RunMenu(22, 2, read) != 1)
        return 0;
    PlaySe(1);
    if (MenuCursor.Current().m_nRow == 0) {
        SetStage(1, 0);
        m_nState = 1;
        return 0;
    }
    PlayData.m_bReturnedAfterDeath = 1;
    Game.m_nNextScene = SCENE_WORLD_MAP;
    MenuCursor.Current().m_nRow = Game.m_nStartKind;
    m_nSubState = 0;
    m_nState = 7;
    return 0;
}

int cPlayScene::StateGameOver()
{
    if (CheckPauseKey()) {
        m_nSubState = 0;
        m_nState = 3;
        return 0;
    }
    const bool read = m_nSubState != 0;
    if (m_nSubState == 0) {
        EnterMenu(0);
        m_nSubState = 1;
    }
    if (read && (PlayerInput(InputStates).m_wButtons & 1)) {
        PlaySe(1);
        Game.m_nNextScene = SCENE_TITLE;
        m_nState = 7;
        return 0;
    }
    Draw(0, 1, 0, 1);
    if (PlayStage.m_bShowGameOver)
        DrawWord(248, 224, 144, 32, 0, 96);
    return 0;
}
