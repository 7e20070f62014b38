/*
 * Runs a scrolling list of worlds: the cursor picks one, its stage is loaded and the play scene
 * follows. DrawBack paints the list onto a work surface in answer to input, not every frame;
 * ShowBack then shows that surface each frame, and the cursor picture goes on top. DrawBack relies
 * on SetStage having counted the rows for the current m_nTop. Rows count from 0 and worlds from 1,
 * so row + 1 is what StageName and MakeStagePath receive.
 */
#include "game/shell/StageSelectScene.h"

#include <cstdio>

#include "common/platform/Sys.h"
#include "common/render/DDBlt.h"
#include "common/render/DDRender.h"
#include "common/render/Font.h"
#include "common/sound/DSound.h"
#include "common/util/MesBox.h"
#include "common/util/String.h"
#include "game/data/DataPaths.h"
#include "game/data/GameGlobals.h"
#include "game/data/MenuDisplay.h"
#include "game/data/SoundRequest.h"
#include "game/data/StageLoader.h"
#include "game/data/records/EdSystem.h"
#include "game/data/records/StorySave.h"
#include "game/shell/FrontEnd.h"
#include "game/shell/Game.h"
#include "game/shell/Input.h"
#include "game/shell/Requests.h"
#include "game/shell/ShellState.h"

namespace {
// Init loads this list and the destructor releases it. Init passes the count 2 as a number, so a
// longer list needs that changed too.
const int kSelectSurfaces[] = {kWindowImage, kAccessoryImage};
constexpr int32_t kSelectListY = 160, kSelectRow = 32, kMaxRows = 10, kCursorX = 32;
constexpr int32_t kRankingX = 292, kRankingY = 108;
constexpr int32_t kTextWorld = 0, kTextHighScore = 3, kSelectTextTotal = 4;
constexpr int32_t kChallengeItem = 2;  // the title item of challenge mode names the screen
constexpr uint16_t kButton1 = 1, kButton2 = 2, kButton3 = 4, kButton4 = 8;

const char* ScreenTitle()
{
    return SystemData.m_TitleMenu.InRange(kChallengeItem) ? SystemData.m_TitleMenu.At(kChallengeItem).m_strText.c_str()
                                                          : "";
}

// w counts from 0. A world without a progress entry gives null, which DrawBack shows as not
// cleared with a best score of 0.
const cProgressEntry* Progress(int32_t w) { return PlayData.m_Challenge.InRange(w) ? &PlayData.m_Challenge.At(w) : nullptr; }
} // namespace

cStageSelectScene::cStageSelectScene()
{
    // The four button bits 1 + 2 + 4 + 8: holding the ranking button must not flip the ranking on
    // every frame.
    m_wReleaseMask = 15;
    AddHandler(&cStageSelectScene::StateFadeIn);
    AddHandler(&cStageSelectScene::OnSelect);
    AddHandler(&cStageSelectScene::StateFadeOut);
}

cStageSelectScene::~cStageSelectScene()
{
    for (int i : kSelectSurfaces)
        DDReleaseSurface(&SurfaceTable[i]);
    ReleaseSceneWork();
}

std::string cStageSelectScene::StageName(int32_t world)
{
    char name[260];
    std::snprintf(name, sizeof name, "%s%02d-1.%s", DataPath(PATH_CHALLENGE_STAGE_PREFIX), world,
                  FileExtension(EXT_STAGE));
    return name;
}

void cStageSelectScene::Init()
{
    RequestBgm(2, 0);
    // A failed load asks the program to close, yet the rest of Init still runs.
    if (!DDLoadSurfaces(SurfaceTable, kSelectSurfaces, 2))
        SysPostClose(g_hMainWnd);
    MenuCursor.Reset();
    MenuCursor.Current().m_nRow = Game.m_nSelectCursor;
    m_nTop = Game.m_nSelectTop;
    SetStage();
    // The cursor's place on the screen, the remembered world kept.
    MenuCursor.MoveList(0, 1, m_nTop, kSelectListY, kSelectRow, kCursorX, m_nRows, m_nSelectable, 1);
    // DrawBack reads the rows and the ranking, so both are set before the background is made.
    MakeStagePath(MenuCursor.Current().m_nRow + 1);
    CreateBack();
}

// With 23 worlds, m_nTop 0 shows the full 10 rows and m_nTop 15 the last 8. A top beyond the end
// gives 0 rows, not a negative count.
void cStageSelectScene::SetStage()
{
    m_nSelectable = SystemData.m_bAllWorldsOpen ? SystemData.m_nChallengeWorlds : PlayData.m_nUnlockedWorlds;
    m_nSelectable = m_nSelectable < 0 ? 0 : m_nSelectable;
    const int32_t left = m_nSelectable - m_nTop;
    m_nRows = left < kMaxRows ? (left < 0 ? 0 : left) : kMaxRows;
}

// The ranking is looked up by the stage key, so the stage file has to be set first.
void cStageSelectScene::MakeStagePath(int32_t world)
{
    PlayData.SetStageFile(StageName(world).c_str());
    if (Game.m_bRankingOn)
        Ranking.LoadForMode(PLAY_CHALLENGE, PlayData.m_strStageKey.c_str());
}

void cStageSelectScene::DrawBack(DDSURFACEDATA* lpSurface)
{
    if (!lpSurface)
        return;
    cFont& large = Fonts[2];
    DDFillSurface(lpSurface, 16);
    large.DrawFrame(lpSurface, 1, 1, 638, 478);
    // Characters of this font are 32 wide, so half the title's width is 16 times its length: 10
    // characters start at 320 - 160 = 160.
    large.Draw(lpSurface, 320 - 16 * CountChars(ScreenTitle()), 32, ScreenTitle());
    const int32_t total = PlayData.m_nTotalScore;
    if (SystemData.m_bChallengeTotalScore && total > 0) {
        const int32_t chars = CountChars(TermText(kSelectTextTotal)) + CountDigits(total);
        Fonts[1].DrawF(lpSurface, 320 - 8 * chars, 88, "%s%d", TermText(kSelectTextTotal), total);
    }
    const bool rankingShown = RankingOn(PLAY_CHALLENGE) && PlayData.m_bRankingShown;
    if (!rankingShown && SystemData.m_bChallengeHighScore)
        large.DrawF(lpSurface, 32, 128, "         %s", TermText(kTextHighScore));
    // Columns are cells of 32: with a label of 3 characters the world number starts at 160, the
    // cleared mark stands at 224 and the score at 288. That leaves two digits of room before the
    // mark.
    const int32_t label = CountChars(TermText(kTextWorld));
    for (int32_t i = 0; i < m_nRows; ++i) {
        const int32_t w = m_nTop + i, y = kSelectListY + kSelectRow * i;
        large.DrawF(lpSurface, 64, y, "%s%d", TermText(kTextWorld), w + 1);
        const cProgressEntry* p = Progress(w);
        if (p && p->m_bCleared)
            DDBlt(lpSurface, (label + 4) * kSelectRow, y, kSelectRow, kSelectRow, &SurfaceTable[kAccessoryImage], 96, 0, 1);
        if (SystemData.m_bChallengeHighScore)
            large.DrawF(lpSurface, label * kSelectRow + 192, y, "%d", p ? p->m_nBestScore : 0);
    }
    if (rankingShown)
        Ranking.Draw(lpSurface, kRankingX, kRankingY, PlayData.m_nRankingItem, -1, PLAY_CHALLENGE);
}

void cStageSelectScene::FadeIn() { StepFadeInShown(); }

int cStageSelectScene::StateFadeIn()
{
    FadeIn();
    return 0;
}

int cStageSelectScene::OnSelect()
{
    cInputState& in = PlayerInput(InputStates);
    SetStage();
    MenuCursor.MoveList(in.m_wDirection, 1, m_nTop, kSelectListY, kSelectRow, kCursorX, m_nRows, m_nSelectable, 1);
    DS_PlayCursorSE(in.m_wDirection, 3, 0);
    const int32_t cursor = MenuCursor.Current().m_nRow;
    // The visible rows depend on m_nTop, so they are counted again after the move, before the
    // ranking and the background are renewed for the new cursor.
    if (in.m_wDirection) {
        SetStage();
        MakeStagePath(cursor + 1);
        DrawBack(SceneWork());
    }
    // One button acts per frame, the lower one first: with 1 and 2 both down, only 1 counts.
    if (in.m_wButtons & kButton1) {
        const std::string name = StageName(cursor + 1);
        // The stage is loaded before the choice is stored, so after a failure the player stays in
        // the list with the play data unchanged.
        if (!LoadStageByName(name.c_str(), 1, &PlayStage)) {
            PlaySe(3);
            ErrBoxF("ステージファイル %s が読み込めません！", name.c_str());
        } else {
            PlaySe(1);
            cString path;
            // The play data gets the file name the lookup resolved; the plain name serves only
            // when that lookup fails.
            if (!ResolveStagePath(name.c_str(), 1, path))
                path = name.c_str();
            PlayData.SetStageFile(path.c_str());
            PlayData.m_nArea = 1;
            PlayData.m_nWorld = cursor + 1;
            PlayData.SetModeLives(PLAY_CHALLENGE);
            PlayData.m_bNumbered = 1;
            // Only starting a world remembers the place in the list; cancel leaves the stored
            // cursor and top as they were.
            Game.m_nSelectCursor = cursor;
            Game.m_nSelectTop = m_nTop;
            Leave(SCENE_PLAY);
        }
    } else if (in.m_wButtons & kButton2) {
        PlaySe(2);
        Leave(SCENE_TITLE);
    } else if (in.m_wButtons & kButton3) {
        if (RankingOn(PLAY_CHALLENGE)) {
            PlaySe(6);
            PlayData.m_bRankingShown = !PlayData.m_bRankingShown;
            DrawBack(SceneWork());
        } else {
            PlayData.m_bRankingShown = 0;
        }
    } else if (in.m_wButtons & kButton4) {
        if (RankingOn(PLAY_CHALLENGE) && CountRankingItems(PLAY_CHALLENGE) >= 2) {
            PlaySe(6);
            PlayData.MoveRankingCursor(PLAY_CHALLENGE, 1);
        }
        DrawBack(SceneWork());
    }
    ShowBack();
    // Leave has already changed the state on the frame a scene change is chosen, so the cursor
    // disappears at once.
    if (m_nState == 1)
        DDBlt(&BackBuffer, kCursorX, kSelectListY + kSelectRow * (cursor - m_nTop), kSelectRow, kSelectRow, &SurfaceTable[kAccessoryImage], 0,
              0, 1);
    return 0;
}

void cStageSelectScene::FadeOut()
{
    // The background goes down first: on its last frame StepFadeOut fills the back buffer with
    // colour 16, which a later ShowBack would cover.
    ShowBack();
    StepFadeOut(SCENE_STAGE_SELECT);
}

int cStageSelectScene::StateFadeOut()
{
    FadeOut();
    return 0;
}
