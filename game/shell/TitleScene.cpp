/*
 * Runs the title menu as a small state machine on one work surface that holds the prepared menu.
 * Init collects the enabled items, puts the cursor back and builds that surface; the handlers then
 * copy it over the title picture while fading, choosing or leaving. A choice sets the play mode in
 * Game and, where needed, prepares PlayData before Leave names the next scene. The save-slot list
 * is a second cursor level on top of the menu's, so going back finds the menu row unchanged.
 */
#include "game/shell/TitleScene.h"

#include "common/log/Log.h"
#include "common/platform/Sys.h"
#include "common/render/DDBlt.h"
#include "common/render/DDEffect.h"
#include "common/render/DDRender.h"
#include "common/render/Font.h"
#include "common/sound/DSound.h"
#include "common/util/String.h"
#include "game/data/GameGlobals.h"
#include "game/data/SoundRequest.h"
#include "game/data/records/EdSystem.h"
#include "game/data/records/EdWorldMap.h"
#include "game/data/records/StorySave.h"
#include "game/shell/FrontEnd.h"
#include "game/shell/Game.h"
#include "game/shell/Input.h"
#include "game/shell/Requests.h"
#include "game/shell/SaveSlotList.h"
#include "game/shell/ShellState.h"

namespace {
const int kTitleSurfaces[] = {kTitleImage, kModeImage, kAccessoryImage, kWindowImage};

constexpr int32_t kTitleRow = 32;
constexpr int32_t kSlotX = 152, kSlotY = 160, kSlotRow = 16, kSlotRowsShown = 10;

enum eTitleKind : int32_t {
    KIND_NEW = 0,
    KIND_CONTINUE = 1,
    KIND_CHALLENGE = 2,
    KIND_FREE = 3,
    KIND_REPLAY = 4,
    KIND_OPTION = 5,
    KIND_QUIT = 6
};

const char* ItemText(int32_t kind)
{
    return SystemData.m_TitleMenu.InRange(kind) ? SystemData.m_TitleMenu.At(kind).m_strText.c_str() : "";
}
} // namespace

// Steps two bytes over a DBCS pair and one over anything else, so a pair followed by "A" and a
// line feed gives 2. Null counts as an empty text.
int32_t CountMenuChars(const char* text)
{
    int32_t n = 0;
    for (const char* p = text ? text : ""; *p;) {
        if (*p == '\n') {
            ++p;
            continue;
        }
        p += IsDBCSPair(p) ? 2 : 1;
        ++n;
    }
    return n;
}

// The order is the state number: the handlers set m_nState to 1 for OnMenu and 2 for OnLoadSlot,
// so a new handler in between would shift them.
cTitleScene::cTitleScene()
{
    AddHandler(&cTitleScene::StateFadeIn);
    AddHandler(&cTitleScene::OnMenu);
    AddHandler(&cTitleScene::OnLoadSlot);
    AddHandler(&cTitleScene::StateFadeOut);
}

cTitleScene::~cTitleScene()
{
    for (int i : kTitleSurfaces)
        DDReleaseSurface(&SurfaceTable[i]);
    ReleaseSceneWork();
}

void cTitleScene::Init()
{
    RequestBgm(0, 0);
    if (!DDLoadSurfaces(SurfaceTable, kTitleSurfaces, 4))
        SysPostClose(g_hMainWnd);
    MenuCursor.Reset();
    m_Items.clear();
    for (int32_t i = 0; i < SystemData.m_TitleMenu.Count() && i < kTitleMenuCount; ++i)
        if (SystemData.m_TitleMenu.At(i).m_bShow)
            m_Items.push_back(i);
    // OnMenu falls back to m_Items[0], so the list must hold at least one kind.
    if (m_Items.empty())
        m_Items.push_back(KIND_NEW);
    // The cursor returns to the item that started the last run; without that
    // item it stays on the kind's number, which the first move wraps to the
    // first row when the menu is shorter.
    int32_t row = Game.m_nStartKind;
    for (size_t i = 0; i < m_Items.size(); ++i) {
        if (m_Items[i] == Game.m_nStartKind) {
            row = static_cast<int32_t>(i);
            break;
        }
    }
    MenuCursor.Current().m_nRow = row;
    // Needs the loaded picture's width. DrawMenu puts the picture 32 pixels inside the surface, so
    // its middle falls on 288 + 32 = 320, the middle of the 640-pixel screen, whatever its width.
    if (SystemData.m_bTitleImage)
        m_nMenuX = 288 - SurfaceTable[kModeImage].nWidth / 2;
    CreateBack();
    m_nSubState = 0;
}

// The surface is sized from m_Items, so the list has to be filled first. Any earlier work surface
// is released before the new one is added.
void cTitleScene::CreateBack()
{
    ReleaseSceneWork();
    int32_t width;
    if (SystemData.m_bTitleImage) {
        width = SurfaceTable[kModeImage].nWidth + 32;
    } else {
        int32_t chars = 0;
        for (int32_t kind : m_Items) {
            const int32_t n = CountMenuChars(ItemText(kind));
            chars = n > chars ? n : chars;
        }
        // The texts start at x 32 and take 32 pixels per character of the longest item: five
        // characters give 32 * 5 + 34 = 194.
        width = 32 * chars + 34;
    }
    const int32_t height = kTitleRow * static_cast<int32_t>(m_Items.size()) + 2;
    if (!DDAddSurface(BackSurfaces, BackSurfaceInfos, width, height, 1, 0, DTMEMORYTYPE_VIDEO_RT, nullptr)) {
        SysPostClose(g_hMainWnd);
        return;
    }
    DrawMenu(SceneWork());
}

void cTitleScene::DrawMenu(DDSURFACEDATA* lpSurface)
{
    if (!lpSurface)
        return;
    if (SystemData.m_bTitleImage) {
        DDFillSurface(lpSurface, 0);
        DDSURFACEDATA& modes = SurfaceTable[kModeImage];
        // The picture has one 32-pixel row per kind, while the menu closes up hidden kinds. With
        // kinds 0 and 3 shown, menu rows 0 and 1 come from picture rows at y 0 and 96.
        for (size_t i = 0; i < m_Items.size(); ++i)
            DDBlt(lpSurface, 32, kTitleRow * static_cast<int>(i), modes.nWidth, kTitleRow, &modes, 0, kTitleRow * m_Items[i], 0);
        return;
    }
    DDBltFramed(lpSurface, 1, 1, lpSurface->nWidth - 2, lpSurface->nHeight - 2, &SurfaceTable[kWindowImage], 1, 240);
    for (size_t i = 0; i < m_Items.size(); ++i)
        Fonts[2].Draw(lpSurface, 32, kTitleRow * static_cast<int>(i), ItemText(m_Items[i]));
}

void cTitleScene::ShowBack()
{
    DDBlt(&BackBuffer, 0, 0, 640, 480, &SurfaceTable[kTitleImage], 0, 0, 0);
    if (DDSURFACEDATA* work = SceneWork()) {
        // A lost surface no longer holds the menu, so it is drawn again before the copy and the
        // mark is cleared.
        if (work->bLost) {
            DrawMenu(work);
            work->bLost = 0;
        }
        DDBlt(&BackBuffer, m_nMenuX, m_nMenuY, work->nWidth, work->nHeight, work, 0, 0, 1);
    }
    CyclePalette();
}

void cTitleScene::FadeIn()
{
    // At 8-bit colour the menu is drawn anew on every step of the fade, before ShowBack copies it.
    if (g_nColorDepth == 8)
        DrawMenu(SceneWork());
    ShowBack();
    if (StepFadeIn()) {
        m_nState = 1;
        // The first title of a run, faded in whole, ends the start-up.
        if (!g_bTitleTimeLogged) {
            // The flag is global and outlives the scene, so coming back to the title reports
            // nothing more.
            g_bTitleTimeLogged = 1;
            ReportStartStep("Title");
        }
    }
}

int cTitleScene::StateFadeIn()
{
    FadeIn();
    return 0;
}

// One step of the menu: without button 1 it just moves the cursor and draws. With it, the chosen
// kind either leaves the scene, opens the slot list, or stays in this state when a file request
// returns nothing.
int cTitleScene::OnMenu()
{
    cInputState& in = PlayerInput(InputStates);
    const int32_t rows = static_cast<int32_t>(m_Items.size());
    MenuCursor.Move(in.m_wDirection, m_nMenuX, m_nMenuY, 0, kTitleRow, 1, rows);
    DS_PlayCursorSE(in.m_wDirection, 2, 0);
    const cMenuCursorLevel& c = MenuCursor.Current();
    if (!(in.m_wButtons & 1)) {
        ShowBack();
        DDBlt(&BackBuffer, c.m_nX, c.m_nY, 32, 32, &SurfaceTable[kAccessoryImage], 0, 0, 1);
        return 0;
    }
    PlaySe(1);
    // Init can leave a row beyond the list when the last kind is no longer shown. With two rows
    // and row 5, the first item is taken instead of reading past the end.
    const int32_t kind = m_Items[static_cast<size_t>(c.m_nRow < rows ? c.m_nRow : 0)];
    Game.m_nStartKind = kind;
    switch (kind) {
    case KIND_NEW:
        Game.m_nPlayMode = PLAY_STORY;
        Game.m_bRankingOn = RankingOn(PLAY_STORY);
        NewGameData(PlayData);
        Leave(SCENE_WORLD_MAP);
        break;
    case KIND_CONTINUE:
        Game.m_nPlayMode = PLAY_STORY;
        Game.m_bRankingOn = RankingOn(PLAY_STORY);
        // The slot list gets its own cursor level, which OnLoadSlot pops on button 2. Clearing
        // m_bSlotsStarted makes its first step scan the slots and start at the top.
        MenuCursor.Push(0);
        m_bSlotsStarted = false;
        m_nState = 2;
        break;
    case KIND_CHALLENGE:
        Game.m_nPlayMode = PLAY_CHALLENGE;
        Game.m_bRankingOn = RankingOn(PLAY_CHALLENGE);
        // Without loadable challenge data the mode starts from reset data, so nothing of an
        // earlier run carries over.
        if (!PlayData.LoadChallenge()) {
            PlayData.Reset();
            PlayData.Validate();
        }
        Leave(SCENE_STAGE_SELECT);
        break;
    case KIND_FREE:
        Game.m_nPlayMode = PLAY_FREE;
        Game.m_bRankingOn = RankingOn(PLAY_FREE);
        if (RequestStageFile())
            Leave(SCENE_PLAY);
        break;
    case KIND_REPLAY:
        Game.m_nPlayMode = PLAY_REPLAY;
        Game.m_bRankingOn = RankingOn(PLAY_REPLAY);
        if (RequestFile(kRequestReplayFile, 0))
            Leave(SCENE_PLAY);
        break;
    case KIND_OPTION:
        Leave(SCENE_OPTION);
        break;
    case KIND_QUIT:
        SysPostClose(g_hMainWnd);
        break;
    default:
        break;
    }
    return 0;
}

int cTitleScene::OnLoadSlot()
{
    // Done once per opening of the list; repeating it each step would hold the cursor on the first
    // slot.
    if (!m_bSlotsStarted) {
        MenuCursor.Current() = cMenuCursorLevel();
        m_nSlotTop = 0;
        ScanSaveSlots(SaveSlots);
        m_bSlotsStarted = true;
    }
    const int32_t total = SaveSlots.Count();
    // At most ten rows are on screen: 3 slots give 3 rows, 25 give 10, and m_nSlotTop then scrolls
    // through the rest.
    m_nSlotRows = total < kSlotRowsShown ? total : kSlotRowsShown;
    cInputState& in = PlayerInput(InputStates);
    MenuCursor.MoveList(in.m_wDirection, 1, m_nSlotTop, kSlotY, kSlotRow, kSlotX, m_nSlotRows, total, 1);
    DS_PlayCursorSE(in.m_wDirection, 3, 0);
    const cMenuCursorLevel& c = MenuCursor.Current();
    if (in.m_wButtons & 1) {
        // An empty slot gets another sound and the list stays open; LoadSlot is not tried.
        if (!SaveSlots.InRange(c.m_nRow) || !SaveSlots.At(c.m_nRow).m_bExists) {
            PlaySe(3);
            return 0;
        }
        PlaySe(1);
        if (PlayData.LoadSlot(c.m_nRow)) {
            Leave(SCENE_WORLD_MAP);
            return 0;
        }
        // A slot that does not load (reported) shows as empty again.
        ScanSaveSlots(SaveSlots);
        return 0;
    }
    if (in.m_wButtons & 2) {
        PlaySe(2);
        MenuCursor.Pop(1);
        m_nState = 1;
        m_bSlotsStarted = false;
        return 0;
    }
    DDBlt(&BackBuffer, 0, 0, 640, 480, &SurfaceTable[kTitleImage], 0, 0, 0);
    CyclePalette();
    DrawSaveSlots(&BackBuffer, kSlotX, kSlotY, SaveSlots, m_nSlotTop, m_nSlotRows);
    DrawAccessory(c.m_nX, c.m_nY, 64, 0);
    return 0;
}

void cTitleScene::FadeOut()
{
    // Drawn again each step: Direct3D keeps no back buffer between presents.
    ShowBack();
    StepFadeOut(SCENE_TITLE);
}

int cTitleScene::StateFadeOut()
{
    FadeOut();
    return 0;
}

bool cTitleScene::RequestStageFile() { return RequestFile(kRequestStageFile, 0) != 0; }
