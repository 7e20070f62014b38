// The end of a cleared stage: the tally of the stage's results with its
// extra lives and ranking check, the StageClear state with the banner and
// the ranking registration, the further areas of a stage ("NAME-2", ...)
// and the choice of the scene that follows: the next area, the world map
// with the world cleared, the title after the last world, the challenge's
// world list, or the stage again.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/platform/Sys.h"
#include "common/platform/SysInput.h"
#include "common/render/DDBlt.h"
#include "common/render/DDRender.h"
#include "common/render/Font.h"
#include "common/util/MenuCursor.h"
#include "game/data/DataPaths.h"
#include "game/data/GameGlobals.h"
#include "game/data/MenuDisplay.h"
#include "game/data/SoundRequest.h"
#include "game/data/StageLoader.h"
#include "game/data/records/EdFlow.h"
#include "game/data/records/EdStage.h"
#include "game/data/records/EdSystem.h"
#include "game/data/records/EdWorldMap.h"
#include "game/data/records/OptionRecords.h"
#include "game/data/records/Ranking.h"
#include "game/play/MessageCommands.h"
#include "game/play/PlayScene.h"
#include "game/shell/Game.h"
#include "game/shell/Input.h"
#include "game/shell/Requests.h"
#include "game/shell/ShellState.h"

namespace {
constexpr int32_t kSoundClear = 14, kSoundExtend = 15, kSoundRegister = 16;
constexpr int32_t kMaxLives = 99;
constexpr int32_t kClearMaxScore = 999999;
constexpr int32_t kMaxClearTime = 599999;
constexpr int32_t kResultReady = 200;  // the count from which the result can be confirmed
constexpr int32_t kWordImage = 51;     // "bmp\\Word.bmp"
constexpr int32_t kVkF3 = 0x72;
constexpr int32_t kRankingHintText = 27;

bool StageTestPlay() { return g_bStageFilePlay != 0; }
bool StartedByEditor() { return g_bTestPlay != 0; }
int32_t Held(int64_t v, int32_t hi) { return static_cast<int32_t>(std::max<int64_t>(0, std::min<int64_t>(hi, v))); }

// Ranking options that ask for the name in a dialog (0, 2) and that
// register when the result is confirmed rather than on F3 (2, 3).
bool RegistersOnConfirm() { return OptionData.m_nRankingMode >= 2; }
bool UsesStoredName() { return OptionData.m_nRankingMode == 1 || OptionData.m_nRankingMode == 3; }

// The world-map page of the world being played, on the event it was
// entered from.
const cEdWorldEventPage* CurrentWorldPage()
{
    if (!WorldMap.m_Events.InRange(PlayData.m_nCurrentEvent))
        return nullptr;
    for (const cEdWorldEventPage& p : WorldMap.m_Events.At(PlayData.m_nCurrentEvent).m_Pages)
        if (p.m_nType == WORLD_EVENT_WORLD && p.m_nWorldNumber == PlayData.m_nWorld)
            return &p;
    return nullptr;
}
}

void cPlayScene::ClearStage()
{
    PlaySe(kSoundClear);
    AddStageScores();
    m_Outcome.StartClear();
    // Only the last area of a stage is ranked (a test play: every area).
    if (!StageTestPlay() && !(Game.m_bRankingOn && IsLastArea(m_Outcome.NextArea())))
        return;
    const int32_t values[kRankingCategoryCount] = {PlayData.m_nStageScore, PlayData.m_nRestTime,
                                                   PlayData.m_nClearTime, PlayData.m_nRestHp, PlayData.m_nRestSp};
    m_Outcome.SetValues(values, kRankingCategoryCount);
    if (StartedByEditor())
        return;
    const cEdRankingSetting* setting =
        SystemData.m_Rankings.InRange(Game.m_nPlayMode) ? &SystemData.m_Rankings.At(Game.m_nPlayMode) : nullptr;
    for (int32_t i = 0; i < kRankingCategoryCount; ++i) {
        const bool shown = setting && setting->m_Items.InRange(i) && setting->m_Items.At(i);
        const bool checked = PlayStage.m_RankingItems.InRange(i) && PlayStage.m_RankingItems.At(i);
        if (!shown || !checked || !Ranking.m_Lists.InRange(i))
            continue;
        m_Outcome.SetPlace(i, Ranking.m_Lists.At(i).FindRank(values[i]));
    }
}

void cPlayScene::AddStageScores()
{
    const int32_t before = PlayData.m_nStageScore;
    PlayData.m_nStageScore = Held(static_cast<int64_t>(before) + PlayData.m_nScore, kClearMaxScore);
    m_Outcome.MarkAreaScoreAdded();
    if (!m_Outcome.TimeLimitOff())
        PlayData.m_nRestTime = Held(static_cast<int64_t>(PlayData.m_nRestTime) + m_Outcome.TimeLimit(), INT32_MAX);
    PlayData.m_nClearTime = Held(static_cast<int64_t>(PlayData.m_nClearTime) + m_nPlayTime, kMaxClearTime);
    if (const cGamePlayerChara* p = Player1()) {
        PlayData.m_nRestHp = Held(static_cast<int64_t>(PlayData.m_nRestHp) + p->m_nHp, INT32_MAX);
        PlayData.m_nRestSp = Held(static_cast<int64_t>(PlayData.m_nRestSp) + p->m_nSp, INT32_MAX);
    }
    const int32_t step = SystemData.m_nOneUpScore;
    if (PlayData.m_nLives == kInfiniteLives || !SystemData.m_bOneUpOnClear || step <= 0)
        return;
    const int32_t extends = PlayData.m_nStageScore / step - before / step;
    for (int32_t i = 0; i < extends && !m_bQuit; ++i) {
        PlayData.m_nLives = std::min(kMaxLives, PlayData.m_nLives + 1);
        PlaySe(kSoundExtend);
        ShowExtendMessage(*this);
    }
    while (extends > 0 && !g_bActive)
        SysSleep(1);
}

bool cPlayScene::GetNextAreaFileName(cString& out, int32_t n) const
{
    out = "";
    if (!PlayData.m_bNumbered || n == 0)
        return false;
    // The stage key ("data\\stg4\\Field.") without its dot is the areas' base name.
    std::string base = PlayData.m_strStageKey.c_str();
    if (!base.empty() && base.back() == '.')
        base.pop_back();
    if (base.empty())
        return false;
    char name[300];
    std::snprintf(name, sizeof name, "%s-%d.%s", base.c_str(), n, FileExtension(EXT_STAGE));
    cString path;
    if (std::strlen(name) >= 260 || !ResolveStagePath(name, 1, path))
        return false;
    out = path;
    return true;
}

bool cPlayScene::IsLastArea(int32_t n) const
{
    cString name;
    return !GetNextAreaFileName(name, n);
}

bool cPlayScene::EnterNextArea()
{
    cString name;
    if (!GetNextAreaFileName(name, m_Outcome.NextArea()))
        return false;
    const int32_t area = PlayData.m_nArea;
    PlayData.m_nArea = m_Outcome.NextArea();
    if (LoadStageByName(name.c_str(), 0, &PlayStage)) {
        // Recordings of another area are not kept.
        cPlayReplay::ClearBuffers();
        return true;
    }
    PlayData.m_nArea = area;
    return false;
}

void cPlayScene::StoreStatusAfterClear()
{
    if (!PlayStage.m_bStatusToStock)
        return;
    for (int32_t k = 0; k < Players.Count(); ++k)
        if (const cGamePlayerChara* p = Players.At(k))
            PlayData.StorePlayerStatus(k, p->m_Def, p->m_nHp, p->m_nSp, p->m_CharaEffect.m_nIndex, p->m_Def.m_byInitEffectMode,
                                       p->m_Def.m_bInitEffectLoop, m_Outcome.TimeLimit(), PlayData.m_nLives, m_nMusic);
}

int32_t cPlayScene::FinishStage()
{
    StoreStatusAfterClear();
    const int32_t world = PlayData.m_nWorld;
    switch (Game.m_nStartKind) {
    case 0:  // a new story
    case 1:  // a continued story
        if (EnterNextArea())
            return SCENE_PLAY;
        if (PlayData.m_WorldCleared.InRange(world))
            PlayData.m_WorldCleared.At(world) = 1;
        PlayData.SetStageScore(PlayData.m_strStageKey.c_str(), PlayData.m_nStageScore);
        PlayData.m_nArea = 1;
        if (const cEdWorldEventPage* page = CurrentWorldPage()) {
            if (page->m_nGameClear == 1) {
                PlayData.StartNextLap(WorldMap);
            } else if (page->m_nGameClear == 2) {
                MenuCursor.Current().m_nRow = Game.m_nStartKind;
                return SCENE_TITLE;
            }
        }
        return SCENE_WORLD_MAP;
    case 2:  // challenge
        if (EnterNextArea())
            return SCENE_PLAY;
        if (PlayData.m_Challenge.InRange(world - 1)) {
            cProgressEntry& e = PlayData.m_Challenge.At(world - 1);
            e.m_bCleared = 1;
            if (e.m_nBestScore < PlayData.m_nStageScore) {
                PlayData.m_nTotalScore =
                    Held(static_cast<int64_t>(PlayData.m_nTotalScore) + PlayData.m_nStageScore - e.m_nBestScore,
                         INT32_MAX);
                e.m_nBestScore = PlayData.m_nStageScore;
            }
        }
        PlayData.m_nUnlockedWorlds =
            std::min(std::max(PlayData.m_nUnlockedWorlds, world + 1), std::max(1, SystemData.m_nChallengeWorlds));
        PlayData.SaveChallenge();
        PlayData.m_nArea = 1;
        return SCENE_STAGE_SELECT;
    case 3:  // free play
        if (!StageTestPlay() && PlayData.m_bNumbered) {
            if (EnterNextArea())
                return SCENE_PLAY;
            PlayData.m_nArea = 1;
            return SCENE_TITLE;
        }
        // A stage file on its own starts again (the fade-out reloads it).
        return SCENE_PLAY;
    case 4:  // replay
        PlayData.ApplyRetry(true, Game.m_nPlayMode, StageTestPlay());
        return SCENE_PLAY;
    default: return SCENE_STAGE_SELECT;
    }
}

void cPlayScene::RegisterRanking()
{
    if (!Game.m_bRankingOn || !m_Outcome.Ranked() || m_Outcome.ResultShown())
        return;
    if (UsesStoredName())
        PlayData.m_strRankingName = OptionData.m_strRankingName;
    else
        RequestName();
    PlaySe(kSoundRegister);
    for (int32_t i = 0; i < kRankingCategoryCount && i < Ranking.m_Lists.Count(); ++i)
        if (m_Outcome.Place(i) != -1)
            Ranking.m_Lists.At(i).Insert(PlayData.m_strRankingName.c_str(), m_Outcome.Value(i));
    // A failed save is told there; the view still shows this run's places.
    Ranking.SaveForMode(Game.m_nPlayMode, PlayData.m_strStageKey.c_str());
    m_Outcome.SetResultShown(true);
    // The game thread waits here while the view runs the frames.
    RunRankingThread(*this);
}

int cPlayScene::StateStageClear()
{
    // A close came during a wait of this state (the ranking view, an
    // extend message): the program closes now.
    if (m_bQuit) {
        SysPostClose(g_hMainWnd);
        return 0;
    }
    if (CheckReplaySaveKeys())
        return 0;
    const bool noWait = PlayStage.m_bNoWaitAfterClear != 0;
    if (!noWait && CheckPauseKey()) {
        m_nSubState = 0;
        m_nState = 3;
        return 0;
    }
    const bool read = m_nSubState != 0;
    m_nSubState = 1;
    if (PlayStage.m_bShowClear)
        m_nBanner = std::min(kResultReady, m_nBanner + 4);
    else
        m_nBanner = kResultReady;
    const bool ready = m_nBanner >= kResultReady;
    const bool hint = Game.m_bRankingOn && m_Outcome.Ranked() && !m_Outcome.ResultShown() && !RegistersOnConfirm() && !noWait;
    Draw(0, 1, 0, hint ? 0 : 1);
    if (PlayStage.m_bShowClear)
        DDBlt(&BackBuffer, 256, 192, 128, 32, &SurfaceTable[kWordImage], 0, 64, 1);
    if (hint) {
        const char* text = SystemData.m_Texts.InRange(kRankingHintText) ? SystemData.m_Texts.At(kRankingHintText).c_str() : "";
        Fonts[1].Draw(&BackBuffer, GetMenuLeft(320, kRankingHintText, 1, 0), 456, text);
    }
    if (ready && Game.m_bRankingOn && !noWait)
        DrawStageResult(&BackBuffer, 336, 224, m_Outcome.Places(), Game.m_nPlayMode, StageTestPlay());
    bool leave = false;
    if (noWait) {
        leave = ready;
    } else if (read) {
        if (!RegistersOnConfirm() && SysKeyDown(kVkF3)) {
            RegisterRanking();
            if (m_bQuit)
                return 0;
        }
        if (ready && (PlayerInput(InputStates).m_wButtons & 1)) {
            if (m_Outcome.Ranked() && RegistersOnConfirm()) {
                RegisterRanking();
                // Closed during the view: the result is left unconfirmed.
                if (m_bQuit)
                    return 0;
            } else {
                PlaySe(1);
            }
            leave = true;
        }
    }
    if (leave) {
        Game.m_nNextScene = FinishStage();
        m_nSubState = 0;
        m_nState = 7;
    }
    return 0;
}
