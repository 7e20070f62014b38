/*
 * Lets the player walk a marker over the cell map and start the stage of the world it stands on.
 * The current cursor level holds the marker's cell; the view and the event page under the marker
 * are derived from it, so CenterView and FindPage have to follow a change of cell. The map is
 * drawn into a work image when the view moves, and DrawInfo copies that image and adds the marker,
 * lives, world name and ranking. Entering a world opens a second cursor level for the stage menu,
 * and StartStage hands the choice to the play scene through PlayData.
 */
#include "game/shell/WorldMapScene.h"

#include <cstring>

#include "common/platform/Sys.h"
#include "common/render/DDBlt.h"
#include "common/render/DDRender.h"
#include "common/render/Font.h"
#include "common/sound/DSound.h"
#include "common/util/MesBox.h"
#include "common/util/String.h"
#include "game/data/GameGlobals.h"
#include "game/data/MenuDisplay.h"
#include "game/data/SoundRequest.h"
#include "game/data/StageLoader.h"
#include "game/data/records/EdSystem.h"
#include "game/data/records/EdWorldMap.h"
#include "game/data/records/StorySave.h"
#include "game/shell/FrontEnd.h"
#include "game/shell/Game.h"
#include "game/shell/Input.h"
#include "game/shell/Requests.h"
#include "game/shell/ShellState.h"

namespace {
// Init passes the length of this list as a plain 6, which has to change along with it. The last
// entry is the image the map is drawn into.
const int kMapSurfaces[] = {kWorldBackImage, kWorldChipImage, kWorldEventImage, kAccessoryImage, kWindowImage,
                            kMapWorkImage};
constexpr int32_t kMapCell = 32;
constexpr int32_t kViewCells = 20, kViewRows = 15;
constexpr int32_t kMarkerCellX = 9, kMarkerCellY = 7;  // the marker always stands at (288, 224)
constexpr int32_t kMarkerX = kMarkerCellX * kMapCell, kMarkerY = kMarkerCellY * kMapCell;
constexpr int32_t kMapRankingX = 367, kMapRankingY = 64, kRankingW = 272, kRankingH = 352;
constexpr int32_t kMapMenuCentre = 304, kMapMenuY = 260, kMapMenuRow = 16;
constexpr int32_t kTextMenuFirst = 10;  // "ステージに挑む", "やっぱりやめる"
constexpr int32_t kTextScore = 2;       // "スコア"
constexpr uint16_t kMapButton1 = 1, kMapButton2 = 2, kMapButton3 = 4, kMapButton4 = 8;

// A world number outside the table counts as not cleared.
bool WorldCleared(int32_t world)
{
    return PlayData.m_WorldCleared.InRange(world) && PlayData.m_WorldCleared.At(world) != 0;
}

// The chip definition of a cell; null for a cell whose chip number the map
// does not define.
const cEdWorldChip* ChipAt(int32_t x, int32_t y)
{
    const int32_t i = cWorldMapScene::WorldCellIndex(x, y);
    if (!WorldMap.m_Cells.InRange(i))
        return nullptr;
    // WorldCellIndex clamps the position, so a cell outside the map yields the chip at the nearest
    // edge; callers that must not see that check the bounds themselves.
    const int32_t chip = WorldMap.m_Cells.At(i);
    return WorldMap.m_Chips.InRange(chip) ? &WorldMap.m_Chips.At(chip) : nullptr;
}

// The source of picture cell (column, row) of a sheet of 32 x 32 cells;
// false for a cell outside the sheet. Picture numbers come from the map's
// file: a negative or huge one draws nothing, as the blit would clip it to
// nothing, and never reaches the blit's arithmetic.
bool SheetCell(const DDSURFACEDATA& sheet, int64_t column, int64_t row, int32_t& sx, int32_t& sy)
{
    // The products are formed in 64 bits, so a large 32-bit picture number cannot overflow before
    // it is compared. Only after this test do the results fit int32_t for certain.
    if (column < 0 || row < 0 || column * kMapCell >= sheet.nWidth || row * kMapCell >= sheet.nHeight)
        return false;
    sx = static_cast<int32_t>(column * kMapCell);
    sy = static_cast<int32_t>(row * kMapCell);
    return true;
}

// When two events share a cell, the one earlier in the map's list is found. Returns -1 for a cell
// without an event, which EventAt turns into null.
int32_t FindEventIndex(int32_t x, int32_t y)
{
    for (int32_t i = 0; i < WorldMap.m_Events.Count(); ++i) {
        const cEdWorldEvent& e = WorldMap.m_Events.At(i);
        if (e.m_nX == x && e.m_nY == y)
            return i;
    }
    return -1;
}

const cEdWorldEvent* EventAt(int32_t index) { return WorldMap.m_Events.InRange(index) ? &WorldMap.m_Events.At(index) : nullptr; }

bool LoadWorldStage(const cEdWorldEventPage& page)
{
    if (LoadStageByName(page.m_strStartStage.c_str(), 1, &PlayStage))
        return true;
    ErrBoxF("ステージファイル %s が読み込めません！", page.m_strStartStage.c_str());
    return false;
}
} // namespace

// The handlers' order gives the state numbers: 1 walking, 2 stage menu, as OnWalk and CloseMenu
// set them. The mask 15 is the sum of the four button bits 1, 2, 4 and 8.
cWorldMapScene::cWorldMapScene()
{
    m_wReleaseMask = 15;
    AddHandler(&cWorldMapScene::StateFadeIn);
    AddHandler(&cWorldMapScene::OnWalk);
    AddHandler(&cWorldMapScene::OnStageMenu);
    AddHandler(&cWorldMapScene::StateFadeOut);
}

cWorldMapScene::~cWorldMapScene()
{
    for (int i : kMapSurfaces)
        DDReleaseSurface(&SurfaceTable[i]);
    ReleaseSceneWork();
}

// Clamps the position to the map and returns its place in m_Cells. Rows are a power of two apart,
// which may be more than the width: with a shift of 6, cell (3, 2) is 3 + 2 * 64 = 131. A y below
// 0 means row 0, where the index is just x.
int32_t cWorldMapScene::WorldCellIndex(int32_t x, int32_t y)
{
    const int32_t w = WorldMap.m_nWidth, h = WorldMap.m_nHeight;
    x = x < 0 ? 0 : (x > w - 1 ? w - 1 : x);
    if (y < 0)
        return x;
    y = y > h - 1 ? h - 1 : y;
    return x + (y << WorldMap.m_nPitchShift);
}

// Returns the first page whose conditions all hold, so the page order is a priority order. A page
// without conditions placed first would hide the later ones. The result depends on PlayData and
// can change when worlds are cleared or scores rise; null means the event is not there for now.
const cEdWorldEventPage* cWorldMapScene::GetActivePage(const cEdWorldEvent* lpEvent)
{
    if (!lpEvent)
        return nullptr;
    for (const cEdWorldEventPage& p : lpEvent->m_Pages) {
        // World 0 stands for no condition, as variable 0 does below; the score is compared on
        // every page that gets that far.
        if (p.m_nNeedWorld != 0 && !WorldCleared(p.m_nNeedWorld))
            continue;
        if (p.m_nNeedVariable != 0) {
            // A variable the run does not have never matches.
            if (!PlayData.m_CommonVars.InRange(p.m_nNeedVariable) ||
                !CompareValues(PlayData.m_CommonVars.At(p.m_nNeedVariable), p.m_nNeedCompare, p.m_nNeedValue))
                continue;
        }
        if (PlayData.m_nTotalScore < p.m_nNeedScore)
            continue;
        return &p;
    }
    return nullptr;
}

bool cWorldMapScene::IsFlagSet(const cEdWorldEventPage* lpPage) { return lpPage && WorldCleared(lpPage->m_nWorldNumber); }

bool cWorldMapScene::CanEnter(const cEdWorldEventPage* lpPage)
{
    // A page lets the player pass when it allows this uncleared or when its world is cleared; null
    // never passes.
    return lpPage && (lpPage->m_bPassUncleared || IsFlagSet(lpPage));
}

// The order matters: the scores are summed before FindPage, which compares them, and the cursor is
// set before CenterView and FindPage, which read it. CreateBack comes before LoadEventRanking,
// which draws into the surface made there.
void cWorldMapScene::Init()
{
    RequestBgm(1, 0);
    // The name has to be in place before DDLoadSurfaces; a map without a picture name keeps the
    // one already in the table.
    if (WorldMap.m_strBgImage.c_str()[0])
        CopyText(SurfaceInfos[kWorldBackImage].szFileName, sizeof SurfaceInfos[kWorldBackImage].szFileName,
                 WorldMap.m_strBgImage.c_str());
    if (!DDLoadSurfaces(SurfaceTable, kMapSurfaces, 6))
        SysPostClose(g_hMainWnd);
    MenuCursor.Reset();
    PlayData.Validate();
    // The total score from the best scores of the stages on the map, which
    // the pages' minimum total scores are compared with below.
    PlayData.SumScores(WorldMap);
    cMenuCursorLevel& c = MenuCursor.Current();
    // Column and row are the map cell, while x and y stay at the fixed screen place: the map moves
    // under the marker.
    c.m_nColumn = PlayData.m_nMapX;
    c.m_nRow = PlayData.m_nMapY;
    c.m_nX = kMarkerX;
    c.m_nY = kMarkerY;
    CenterView();
    m_nFacing = PlayData.m_nMapFacing;
    FindPage();
    m_Saved = c;
    CreateBack();
    if (m_lpPage && m_lpPage->m_nType == WORLD_EVENT_WORLD)
        LoadEventRanking();
    // Saves only on the way back from a stage and only for a run that has a slot; a negative slot
    // number means none.
    if (PlayData.m_bAutoSave && Game.m_nPrevScene == SCENE_PLAY && PlayData.m_nSaveSlot >= 0)
        PlayData.SaveSlot(PlayData.m_nSaveSlot, SaveSlots);
    Draw(&SurfaceTable[kMapWorkImage]);
    m_nSubState = 0;
}

void cWorldMapScene::CreateBack()
{
    ReleaseSceneWork();
    if (!DDAddSurface(BackSurfaces, BackSurfaceInfos, kRankingW, kRankingH, 1, 0, DTMEMORYTYPE_VIDEO_RT, nullptr)) {
        SysPostClose(g_hMainWnd);
        return;
    }
    DrawRanking();
}

void cWorldMapScene::DrawRanking()
{
    DDSURFACEDATA* work = SceneWork();
    if (!work)
        return;
    DDFillSurface(work, 0);
    Ranking.Draw(work, 0, 0, PlayData.m_nRankingItem, -1, Game.m_nPlayMode);
}

// Puts the marker's cell at view cell (9, 7): cell (12, 10) gives view (3, 3), and cell (0, 0)
// gives (-9, -7). Views partly outside the map are normal, and the drawing methods allow for them.
void cWorldMapScene::CenterView()
{
    const cMenuCursorLevel& c = MenuCursor.Current();
    m_nViewX = c.m_nColumn - kMarkerCellX;
    m_nViewY = c.m_nRow - kMarkerCellY;
}

// m_lpPage points into WorldMap's own data and belongs to the current cell, so this has to run
// again after the cursor moves or page conditions change.
void cWorldMapScene::FindPage()
{
    const cMenuCursorLevel& c = MenuCursor.Current();
    m_nEvent = FindEventIndex(c.m_nColumn, c.m_nRow);
    m_lpPage = GetActivePage(EventAt(m_nEvent));
}

// Reads the current cursor level, so it must run while that level is the map's and not the stage
// menu's.
void cWorldMapScene::StorePosition()
{
    PlayData.m_nMapX = MenuCursor.Current().m_nColumn;
    PlayData.m_nMapY = MenuCursor.Current().m_nRow;
}

// Moves first and checks afterwards: the new cell is entered in the cursor, and a blocked one is
// undone from m_Saved. The view, the stored facing and the map image change only after a step that
// is allowed.
void cWorldMapScene::MovePlayer(uint16_t keys)
{
    cMenuCursorLevel& c = MenuCursor.Current();
    if (!(keys & (kMenuKeyLeft | kMenuKeyRight | kMenuKeyUp | kMenuKeyDown)))
        return;
    PlayData.m_nPrevMapX = c.m_nColumn;
    PlayData.m_nPrevMapY = c.m_nRow;
    // CloseMenu also uses this copy, to send the player back from a world that cannot be passed.
    m_Saved = c;
    // One direction is taken per step; with left and up held together, left wins.
    if (keys & kMenuKeyLeft) {
        m_nFacing = 2;
        c.m_nColumn = c.m_nColumn > 0 ? c.m_nColumn - 1 : 0;
    } else if (keys & kMenuKeyRight) {
        m_nFacing = 3;
        c.m_nColumn = c.m_nColumn < WorldMap.m_nWidth - 1 ? c.m_nColumn + 1 : WorldMap.m_nWidth - 1;
    } else if (keys & kMenuKeyUp) {
        m_nFacing = 1;
        c.m_nRow = c.m_nRow > 0 ? c.m_nRow - 1 : 0;
    } else {
        m_nFacing = 0;
        c.m_nRow = c.m_nRow < WorldMap.m_nHeight - 1 ? c.m_nRow + 1 : WorldMap.m_nHeight - 1;
    }
    const cEdWorldEventPage* page = GetActivePage(EventAt(FindEventIndex(c.m_nColumn, c.m_nRow)));
    const cEdWorldChip* chip = ChipAt(c.m_nColumn, c.m_nRow);
    const bool chipPassable = chip && !chip->m_bImpassable;
    // An active page takes precedence over the chip: a wall page blocks passable ground, and
    // another page opens an impassable cell. Without a page the chip decides, and a cell without a
    // defined chip blocks.
    if ((!page && !chipPassable) || (page && page->m_nType == WORLD_EVENT_WALL)) {
        // The marker still turns towards the obstacle, because m_nFacing is not put back; the
        // facing in PlayData stays as it was.
        c = m_Saved;
        return;
    }
    CenterView();
    PlayData.m_nMapFacing = m_nFacing;
    // At the edge of the map the clamped step leaves the view unchanged, and the map need not be
    // drawn again.
    if (m_nViewX != m_nDrawnViewX || m_nViewY != m_nDrawnViewY)
        Draw(&SurfaceTable[kMapWorkImage]);
}

// Button 3 shows or hides the ranking, and button 4 goes to the next ranking item when there are
// at least two. With the story ranking off, button 3 can still hide a ranking left shown but not
// bring one up. Button 3 wins when both are pressed.
void cWorldMapScene::RankingKeys(uint16_t buttons)
{
    const bool enabled = RankingOn(PLAY_STORY) != 0;
    if (buttons & kMapButton3) {
        if (enabled) {
            PlaySe(6);
            PlayData.m_bRankingShown = !PlayData.m_bRankingShown;
            DrawRanking();
        } else if (PlayData.m_bRankingShown) {
            PlayData.m_bRankingShown = 0;
            DrawRanking();
        }
    } else if ((buttons & kMapButton4) && enabled) {
        if (CountRankingItems(Game.m_nPlayMode) >= 2) {
            PlaySe(6);
            PlayData.MoveRankingCursor(Game.m_nPlayMode, 1);
        }
        DrawRanking();
    }
}

void cWorldMapScene::LoadEventRanking()
{
    if (!m_lpPage)
        return;
    // The score and the ranking below are looked up by m_strStageKey, so the stage file has to be
    // set first.
    PlayData.SetStageFile(m_lpPage->m_strStartStage.c_str());
    m_nBestScore = PlayData.GetStageScore(PlayData.m_strStageKey.c_str());
    if (Game.m_bRankingOn) {
        Ranking.LoadForMode(Game.m_nPlayMode, PlayData.m_strStageKey.c_str());
        PlayData.MoveRankingCursor(Game.m_nPlayMode, 0);
        DrawRanking();
    }
}

// Fills PlayData for the play scene; both callers have loaded the stage into PlayStage before.
// m_lpPage is used unchecked and must not be null.
void cWorldMapScene::StartStage()
{
    // The key of the file actually loaded: the newest numbered one.
    cString path;
    // When no path can be resolved, the name as written in the page is used.
    if (!ResolveStagePath(m_lpPage->m_strStartStage.c_str(), 1, path))
        path = m_lpPage->m_strStartStage;
    PlayData.SetStageFile(path.c_str());
    PlayData.m_nWorld = m_lpPage->m_nWorldNumber;
    PlayData.m_nArea = 1;
    if (SystemData.m_bShareLives) {
        const bool infinite = SystemData.m_InfiniteLives.InRange(PLAY_STORY) && SystemData.m_InfiniteLives.At(PLAY_STORY);
        // With shared lives the run's own count carries over plus one, so 2 lives start the stage
        // with 3. Otherwise the stage starts with the story mode's initial lives, or 1 if the
        // table has no such entry.
        PlayData.m_nStartLives = infinite ? kInfiniteLives : PlayData.m_nLives + 1;
    } else {
        PlayData.m_nStartLives = SystemData.m_InitialLives.InRange(PLAY_STORY) ? SystemData.m_InitialLives.At(PLAY_STORY) : 1;
    }
    // Records which event the stage was started from, as an index into WorldMap.m_Events.
    PlayData.m_nCurrentEvent = m_nEvent;
}

void cWorldMapScene::CloseMenu()
{
    MenuCursor.Pop(1);
    // On a world that cannot be passed, the marker goes back to the cell it came from. If it
    // stayed, OnWalk would find the same page and open the menu again at once. m_lpPage is still
    // the old page here; OnWalk looks it up anew.
    if (!CanEnter(m_lpPage)) {
        MenuCursor.Current() = m_Saved;
        CenterView();
        if (m_nViewX != m_nDrawnViewX || m_nViewY != m_nDrawnViewY)
            Draw(&SurfaceTable[kMapWorkImage]);
    }
    m_bMenuStarted = false;
    m_nState = 1;
}

// One step on the map: move, look up the page under the marker, then react to it. FindPage follows
// MovePlayer so that the tests below see the cell just reached.
int cWorldMapScene::OnWalk()
{
    cInputState& in = PlayerInput(InputStates);
    MovePlayer(in.m_wDirection);
    DS_PlayCursorSE(in.m_wDirection, 3, 0);
    FindPage();
    const cMenuCursorLevel& c = MenuCursor.Current();
    if (m_lpPage && m_lpPage->m_nType == WORLD_EVENT_WORLD) {
        // The best score and ranking are loaded when the marker reaches another cell, not again on
        // every step spent standing there.
        if (c.m_nColumn != m_nRankX || c.m_nRow != m_nRankY) {
            LoadEventRanking();
            m_nRankX = c.m_nColumn;
            m_nRankY = c.m_nRow;
        }
        // A world that cannot be passed opens the menu without a button. Otherwise button 1 opens
        // it, except on a cleared world that is not replayable.
        const bool open = !CanEnter(m_lpPage) ||
                          ((in.m_wButtons & kMapButton1) && !(IsFlagSet(m_lpPage) && !m_lpPage->m_bReplayable));
        if (open) {
            // Must come before the Push: afterwards the current level is the menu's, and its row
            // would be stored as the map position.
            StorePosition();
            MenuCursor.Push(0);
            m_bMenuStarted = false;
            m_nState = 2;
            DrawInfo(true);
            return 0;
        }
        if (!(in.m_wButtons & kMapButton1))
            RankingKeys(in.m_wButtons);
    }
    if (in.m_wButtons & kMapButton2) {
        PlaySe(4);
        StorePosition();
        Leave(SCENE_SAVE);
    }
    DrawInfo(true);
    return 0;
}

// The two-row menu over the map. Row 0 starts the stage if it was loaded; row 1, button 2 and a
// stage that failed to load all end in CloseMenu.
int cWorldMapScene::OnStageMenu()
{
    if (!m_bMenuStarted) {
        m_bMenuStarted = true;
        PlaySe(1);
        // The stage is loaded once, as the menu opens, so a failure is reported before the player
        // chooses. The cursor starts on row 1, the refusal, and a repeated press of button 1 does
        // not start the stage.
        m_bStageLoaded = m_lpPage && LoadWorldStage(*m_lpPage);
        MenuCursor.Current().m_nRow = 1;
    }
    cInputState& in = PlayerInput(InputStates);
    const int32_t x = GetMenuLeft(kMapMenuCentre, kTextMenuFirst, 2, 1);
    MenuCursor.Move(in.m_wDirection, x, kMapMenuY, 0, kMapMenuRow, 1, 2);
    DS_PlayCursorSE(in.m_wDirection, 2, 0);
    if (in.m_wButtons & kMapButton1) {
        PlaySe(1);
        if (MenuCursor.Current().m_nRow == 0 && m_bStageLoaded) {
            PlayData.m_nMapFacing = m_nFacing;
            StartStage();
            Leave(SCENE_PLAY);
            DrawInfo(true);
            return 0;
        }
        CloseMenu();
        DrawInfo(true);
        return 0;
    }
    if (in.m_wButtons & kMapButton2) {
        PlaySe(2);
        CloseMenu();
        DrawInfo(true);
        return 0;
    }
    // The ranking can be switched while the menu is open, since the map's own step does not run
    // then.
    RankingKeys(in.m_wButtons);
    DrawInfo(true);
    DrawMenuText(x, kMapMenuY, kTextMenuFirst, 2, 1);
    const cMenuCursorLevel& c = MenuCursor.Current();
    DrawAccessory(c.m_nX, c.m_nY, 64, 0);
    return 0;
}

void cWorldMapScene::FadeIn()
{
    if (g_nColorDepth == 8)
        DrawRanking();
    // After a death the world's name and ranking stay hidden during the fade, as the marker may be
    // moved off that world when it ends.
    DrawInfo(!PlayData.m_bReturnedAfterDeath);
    if (!StepFadeIn())
        return;
    m_nState = 1;
    if (!m_lpPage || m_lpPage->m_nType != WORLD_EVENT_WORLD)
        return;
    if (PlayData.m_bReturnedAfterDeath) {
        PlayData.m_bReturnedAfterDeath = 0;
        // A player who died on an uncleared world is put back on the cell before it. Page, view
        // and map image all follow the new cell; on a cleared world the marker stays.
        if (!IsFlagSet(m_lpPage)) {
            cMenuCursorLevel& c = MenuCursor.Current();
            c.m_nColumn = PlayData.m_nPrevMapX;
            c.m_nRow = PlayData.m_nPrevMapY;
            StorePosition();
            CenterView();
            FindPage();
            Draw(&SurfaceTable[kMapWorkImage]);
        }
        return;
    }
    // Standing on a world that cannot be passed: its stage starts at once,
    // unless the player just came from the save menu.
    if (Game.m_nPrevScene != SCENE_SAVE && !IsFlagSet(m_lpPage) && !CanEnter(m_lpPage)) {
        if (LoadWorldStage(*m_lpPage)) {
            StartStage();
            StorePosition();
            Leave(SCENE_PLAY);
        } else {
            // Here no menu is open to return to, so a stage that does not load closes the program.
            SysPostClose(g_hMainWnd);
        }
    }
}

int cWorldMapScene::StateFadeIn()
{
    FadeIn();
    return 0;
}

void cWorldMapScene::FadeOut()
{
    DrawInfo(true);
    StepFadeOut(SCENE_WORLD_MAP);
}

int cWorldMapScene::StateFadeOut()
{
    FadeOut();
    return 0;
}

// Draws the whole screen for one step, from the map image up. showInfo false leaves out the
// world's name, score and ranking, but not the marker or the lives.
void cWorldMapScene::DrawInfo(bool showInfo)
{
    DDSURFACEDATA& map = SurfaceTable[kMapWorkImage];
    if (map.bLost) {
        Draw(&map);
        map.bLost = 0;
    }
    DDBlt(&BackBuffer, 0, 0, 640, 480, &map, 0, 0, 0);
    DrawPlayer();
    cFont& font = Fonts[1];
    if (SystemData.m_bLivesOnMap) {
        const int32_t lives = PlayData.m_nLives;
        const int32_t n = lives == kInfiniteLives ? 1 : CountDigits(lives);
        // Keeps the frame's right edge at 621 whatever the number of digits: 3 lives give x 589
        // and width 32, 12 lives give x 573 and width 48. Infinite lives take the room of one
        // digit.
        const int32_t x = 605 - 16 * n;
        font.DrawFrame(&BackBuffer, x, 17, 16 * (n + 1), 20);
        DrawAccessory(x, 19, 0, 48);
        if (lives == kInfiniteLives)
            font.Draw(&BackBuffer, x + 16, 19, "∞");
        else
            font.DrawF(&BackBuffer, x + 16, 19, "%d", lives);
    }
    if (!showInfo || !m_lpPage || m_lpPage->m_nType != WORLD_EVENT_WORLD)
        return;
    if (RankingOn(PLAY_STORY) && PlayData.m_bRankingShown) {
        if (DDSURFACEDATA* work = SceneWork()) {
            if (work->bLost) {
                DrawRanking();
                work->bLost = 0;
            }
            DDBlt(&BackBuffer, kMapRankingX, kMapRankingY, kRankingW, kRankingH, work, 0, 0, 1);
        }
    }
    const bool best = SystemData.m_bStoryHighScore && m_nBestScore > 0;
    // With a best score the name moves up 20 pixels, and the score takes its usual line at y 204.
    const int32_t y = best ? 184 : 204;
    const char* name = m_lpPage->m_strWorldName.c_str();
    const int32_t chars = CountChars(name);
    if (chars >= 1)
        font.DrawBox(&BackBuffer, kMapMenuCentre - 8 * chars, y, 16 * chars, 16, name, 0);
    if (best) {
        const int32_t n = CountChars(TermText(kTextScore)) + CountDigits(m_nBestScore);
        font.DrawBoxF(&BackBuffer, kMapMenuCentre - 8 * n, y + 20, 16 * n, 16, "%s%d", TermText(kTextScore), m_nBestScore);
    }
}

// Draws from back to front, since the chips lie over the background and the events over the chips.
// The view is noted so that callers can tell whether the image still matches it.
void cWorldMapScene::Draw(DDSURFACEDATA* lpSurface)
{
    DrawBack(lpSurface);
    DrawChips(lpSurface);
    DrawEvents(lpSurface);
    m_nDrawnViewX = m_nViewX;
    m_nDrawnViewY = m_nViewY;
}

void cWorldMapScene::DrawBack(DDSURFACEDATA* lpSurface)
{
    // Filled even when a picture follows, because the picture may not reach the parts of the view
    // outside the map.
    DDFillSurface(lpSurface, static_cast<uint32_t>(WorldMap.m_nBgColour));
    if (!WorldMap.m_bUseBgImage)
        return;
    // Picture pixel (32 vx, 32 vy) at screen (0, 0); a view left of or above
    // the map starts the picture further right or down.
    const int32_t px = kMapCell * m_nViewX, py = kMapCell * m_nViewY;
    // For view column -9, px is -288: the picture starts at screen x 288 from its own left edge,
    // 352 pixels wide, and so lines up with map column 0.
    const int32_t dx = px < 0 ? -px : 0, dy = py < 0 ? -py : 0;
    const int32_t sx = px < 0 ? 0 : px, sy = py < 0 ? 0 : py;
    if (dx < 640 && dy < 480)
        DDBlt(lpSurface, dx, dy, 640 - dx, 480 - dy, &SurfaceTable[kWorldBackImage], sx, sy, 0);
}

void cWorldMapScene::DrawChips(DDSURFACEDATA* lpSurface)
{
    for (int32_t j = 0; j < kViewRows; ++j) {
        const int32_t y = m_nViewY + j;
        // Cells outside the map are skipped here; ChipAt would clamp them and repeat the edge
        // chips across the border.
        if (y < 0 || y >= WorldMap.m_nHeight)
            continue;
        for (int32_t i = 0; i < kViewCells; ++i) {
            const int32_t x = m_nViewX + i;
            if (x < 0 || x >= WorldMap.m_nWidth)
                continue;
            const cEdWorldChip* chip = ChipAt(x, y);
            if (!chip)
                continue;
            const int32_t g = chip->m_nGraphic;
            DDSURFACEDATA& sheet = SurfaceTable[kWorldChipImage];
            int32_t sx, sy;
            // The chip sheet is five cells wide: picture 7 is column 2, row 1, taken from (64,
            // 32).
            if (g >= 0 && SheetCell(sheet, g % 5, g / 5, sx, sy))
                DDBlt(lpSurface, kMapCell * i, kMapCell * j, kMapCell, kMapCell, &sheet, sx, sy, 1);
        }
    }
}

void cWorldMapScene::DrawEvents(DDSURFACEDATA* lpSurface)
{
    for (const cEdWorldEvent& e : WorldMap.m_Events) {
        // An event without an active page is not drawn, just as walking ignores it.
        const cEdWorldEventPage* page = GetActivePage(&e);
        if (!page)
            continue;
        const int32_t i = e.m_nX - m_nViewX, j = e.m_nY - m_nViewY;
        if (i < 0 || j < 0 || i >= kViewCells || j >= kViewRows)
            continue;
        DDSURFACEDATA& sheet = SurfaceTable[kWorldEventImage];
        int32_t sx, sy;
        // The event sheet has one row per picture, with the uncleared look in column 0 and the
        // cleared one in column 1.
        if (SheetCell(sheet, IsFlagSet(page) ? 1 : 0, page->m_nGraphic, sx, sy))
            DDBlt(lpSurface, kMapCell * i, kMapCell * j, kMapCell, kMapCell, &sheet, sx, sy, 1);
    }
}

void cWorldMapScene::DrawPlayer()
{
    static const int32_t kSource[4][2] = {{0, 64}, {64, 64}, {64, 96}, {0, 96}};  // down, up, left, right
    const int32_t f = m_nFacing >= 0 && m_nFacing < 4 ? m_nFacing : 0;
    // Counts from 1 to 80 and starts over, one per drawn step: 1 to 40 show the first picture of
    // the facing, 41 to 80 the one 32 pixels to its right.
    m_nMarkerFrame = m_nMarkerFrame % 80 + 1;
    const int32_t sx = kSource[f][0] + (m_nMarkerFrame > 40 ? kMapCell : 0);
    DDBlt(&BackBuffer, kMarkerX, kMarkerY, kMapCell, kMapCell, &SurfaceTable[kAccessoryImage], sx, kSource[f][1], 1);
}
