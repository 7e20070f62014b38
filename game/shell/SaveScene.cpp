/*
 * Runs the save menu as a state machine: Init lists the offered entries, OnMenu turns the chosen
 * one into a state, and its handler comes back through BackToMenu or ends the scene through Leave
 * and the fade-out. Opening an entry pushes a level on the shared MenuCursor, which BackToMenu
 * pops; on leaving, StepFadeOut resets the cursor instead. An entry's state starts with
 * m_nSubState 0, which marks its one-time set-up.
 */
#include "game/shell/SaveScene.h"

#include "common/platform/Sys.h"
#include "common/render/DDRender.h"
#include "common/render/Font.h"
#include "common/sound/DSound.h"
#include "common/util/String.h"
#include "game/data/GameGlobals.h"
#include "game/data/MenuDisplay.h"
#include "game/data/SoundRequest.h"
#include "game/data/records/EdSystem.h"
#include "game/data/records/StorySave.h"
#include "game/shell/FrontEnd.h"
#include "game/shell/Game.h"
#include "game/shell/Input.h"
#include "game/shell/Requests.h"
#include "game/shell/SaveSlotList.h"
#include "game/shell/ShellState.h"

namespace {
// Loaded in Init and released in the destructor; Init passes the count 2 by hand, so a picture
// added here needs that number raised too.
const int kSaveSurfaces[] = {kWindowImage, kAccessoryImage};
constexpr int32_t kMenuX = 264, kMenuY = 192, kSaveRow = 16;
constexpr int32_t kSaveListX = 152, kSaveListY = 160, kListRows = 10;
constexpr int32_t kSaveBoxY = 400, kBoxY = 224, kNoSlotBoxY = 232;
constexpr int32_t kScoreY = 260;
// Term texts.
constexpr int32_t kTextTotal = 4, kTextSave = 12, kTextAutoSave = 14, kTextNoSlot = 16, kTextToTitle = 17;
// Indices into SystemData.m_WorldMapMenu. OnMenu adds 2 to one to get its state, so these values
// and the handler order in the constructor must change together.
enum eSaveEntry : int32_t { ENTRY_SAVE = 0, ENTRY_AUTO_SAVE = 1, ENTRY_BACK = 2, ENTRY_TITLE = 3 };

const char* EntryText(int32_t i)
{
    return SystemData.m_WorldMapMenu.InRange(i) ? SystemData.m_WorldMapMenu.At(i).m_strText.c_str() : "";
}

void ClearScreen() { DDFillSurface(&BackBuffer, 16); }
} // namespace

cSaveScene::cSaveScene()
{
    // The order sets the state numbers, 0 to 6, that the handlers assign directly. The fade-out
    // has to stay last, because Leave jumps to the last handler.
    AddHandler(&cSaveScene::StateFadeIn);
    AddHandler(&cSaveScene::OnMenu);
    AddHandler(&cSaveScene::OnSlot);
    AddHandler(&cSaveScene::OnConfirm);
    AddHandler(&cSaveScene::OnBack);
    AddHandler(&cSaveScene::OnDone);
    AddHandler(&cSaveScene::StateFadeOut);
}

cSaveScene::~cSaveScene()
{
    for (int i : kSaveSurfaces)
        DDReleaseSurface(&SurfaceTable[i]);
}

void cSaveScene::Init()
{
    // Coming from the world map, operation 1 lets the song play on; Music ignores the second
    // argument for it.
    RequestBgm(1, 0);
    if (!DDLoadSurfaces(SurfaceTable, kSaveSurfaces, 2))
        SysPostClose(g_hMainWnd);
    m_Entries.clear();
    for (int32_t i = 0; i < SystemData.m_WorldMapMenu.Count(); ++i)
        if (SystemData.m_WorldMapMenu.At(i).m_bShow)
            m_Entries.push_back(i);
    // OnMenu indexes m_Entries on a decide, so the list must not be empty; with nothing enabled,
    // saving is offered.
    if (m_Entries.empty())
        m_Entries.push_back(ENTRY_SAVE);
    MenuCursor.Reset();
    MenuCursor.Move(0, kMenuX, kMenuY, 0, kSaveRow, 1, static_cast<int32_t>(m_Entries.size()));
    m_nSubState = 0;
}

void cSaveScene::DrawBack()
{
    // The widest entry sets the frame: a largest count of 6 with four entries gives (6 + 1) * 16 =
    // 112 wide and 64 high, the extra 16 being the text's indent.
    int32_t chars = 0;
    for (int32_t e : m_Entries) {
        const int32_t n = CountChars(EntryText(e));
        chars = n > chars ? n : chars;
    }
    const int32_t rows = static_cast<int32_t>(m_Entries.size());
    Fonts[1].DrawFrame(&BackBuffer, kMenuX, kMenuY, (chars + 1) * kSaveRow, rows * kSaveRow);
    for (int32_t i = 0; i < rows; ++i)
        Fonts[1].Draw(&BackBuffer, kMenuX + 16, kMenuY + kSaveRow * i, EntryText(m_Entries[static_cast<size_t>(i)]));
}

void cSaveScene::DrawInfo()
{
    const int32_t total = PlayData.m_nTotalScore;
    if (!SystemData.m_bStoryTotalScore || total <= 0)
        return;
    const int32_t w = (CountChars(TermText(kTextTotal)) + CountDigits(total)) * kSaveRow;
    Fonts[1].DrawBoxF(&BackBuffer, 320 - w / 2, kScoreY, w, kSaveRow, "%s%d", TermText(kTextTotal), total);
}

void cSaveScene::DrawMenuScreen()
{
    ClearScreen();
    DrawBack();
    DrawInfo();
    CyclePalette();
}

void cSaveScene::FadeIn()
{
    DrawMenuScreen();
    DrawAccessory(kMenuX, kMenuY, 64, 0);
    if (StepFadeIn())
        m_nState = 1;
}

int cSaveScene::StateFadeIn()
{
    FadeIn();
    return 0;
}

void cSaveScene::BackToMenu()
{
    MenuCursor.Pop(1);
    m_nSubState = 0;
    m_nState = 1;
}

int cSaveScene::OnMenu()
{
    cInputState& in = PlayerInput(InputStates);
    const int32_t rows = static_cast<int32_t>(m_Entries.size());
    MenuCursor.Move(in.m_wDirection, kMenuX, kMenuY, 0, kSaveRow, 1, rows);
    DS_PlayCursorSE(in.m_wDirection, 2, 0);
    // A copy, so that after the Push below the accessory is still drawn at the menu's row and not
    // at the new level's.
    const cMenuCursorLevel c = MenuCursor.Current();
    const int32_t row = c.m_nRow;
    if (in.m_wButtons & 1) {
        PlaySe(1);
        MenuCursor.Push(0);
        m_nSubState = 0;
        // The row counts only offered entries: with entries 0, 2 and 3 shown, row 1 holds 2 and
        // leads to state 4, OnBack.
        m_nState = 2 + m_Entries[static_cast<size_t>(row < rows ? row : 0)];
    } else if (in.m_wButtons & 2) {
        PlaySe(2);
        m_nState = 4;
    }
    DrawMenuScreen();
    DrawAccessory(c.m_nX, c.m_nY, 64, 0);
    return 0;
}

// The caller draws the background first. An answer returns before the box is drawn, so it is
// missing from that frame. The cancel sound is played here, but the decide sound is left to the
// caller, as a save has its own.
int cSaveScene::RunQuestion(int32_t first, int32_t lines, int32_t y)
{
    cInputState& in = PlayerInput(InputStates);
    const int32_t x = GetMenuLeft(320, first, lines, 1);
    MenuCursor.Move(in.m_wDirection, x, y, 0, kSaveRow, 1, lines);
    DS_PlayCursorSE(in.m_wDirection, 2, 0);
    if (in.m_wButtons & 1)
        return 1;
    if (in.m_wButtons & 2) {
        PlaySe(2);
        return 2;
    }
    DrawMenuText(x, y, first, lines, 1);
    const cMenuCursorLevel& c = MenuCursor.Current();
    DrawAccessory(c.m_nX, c.m_nY, 64, 0);
    return 0;
}

int cSaveScene::OnSlot()
{
    cInputState& in = PlayerInput(InputStates);
    const int32_t total = SaveSlots.Count();
    if (m_nSubState == 0) {
        // The list opens on the run's slot; a run never saved on slot 1.
        const int32_t slot = PlayData.m_nSaveSlot;
        MenuCursor.Current().m_nRow = slot < 0 ? 0 : slot;
        ScanSaveSlots(SaveSlots);
        m_nRows = kStorySlotCount < kListRows ? kStorySlotCount : kListRows;
        m_nTop = MenuCursor.Current().m_nRow;
        MenuCursor.MoveList(0, 1, m_nTop, kSaveListY, kSaveRow, kSaveListX, m_nRows, SaveSlots.Count(), 1);
        m_nSubState = 1;
    }
    if (m_nSubState == 1) {
        MenuCursor.MoveList(in.m_wDirection, 1, m_nTop, kSaveListY, kSaveRow, kSaveListX, m_nRows, total, 1);
        DS_PlayCursorSE(in.m_wDirection, 2, 0);
        ClearScreen();
        CyclePalette();
        DrawSaveSlots(&BackBuffer, kSaveListX, kSaveListY, SaveSlots, m_nTop, m_nRows);
        const cMenuCursorLevel c = MenuCursor.Current();
        DrawAccessory(c.m_nX, c.m_nY, 64, 0);
        if (in.m_wButtons & 1) {
            // The yes/no box, on "やっぱりやめる", takes keys from the next frame.
            PlaySe(1);
            MenuCursor.Push(0);
            MenuCursor.Current().m_nRow = 1;
            m_nSubState = 2;
        } else if (in.m_wButtons & 2) {
            PlaySe(2);
            BackToMenu();
        }
        return 0;
    }
    ClearScreen();
    CyclePalette();
    DrawSaveSlots(&BackBuffer, kSaveListX, kSaveListY, SaveSlots, m_nTop, m_nRows);
    // The list's level lies under the yes/no box's, so its m_nRow still names the slot to save; it
    // is read before the Pop below.
    const cMenuCursorLevel& list = *MenuCursor.Previous();
    DrawAccessory(list.m_nX, list.m_nY, 80, 0);
    const int r = RunQuestion(kTextSave, 2, kSaveBoxY);
    if (r == 0)
        return 0;
    if (r == 1) {
        if (MenuCursor.Current().m_nRow == 0) {
            PlaySe(5);
            // Once this is 0 or more, OnConfirm offers auto-save instead of its notice.
            PlayData.m_nSaveSlot = list.m_nRow;
            PlayData.SaveSlot(list.m_nRow, SaveSlots);
        } else {
            PlaySe(1);
        }
    }
    // A cancel comes here too. Sub-state 1, not 0, keeps the list on its row instead of jumping
    // back to the run's slot.
    MenuCursor.Pop(1);
    m_nSubState = 1;
    return 0;
}

int cSaveScene::OnConfirm()
{
    DrawMenuScreen();
    if (PlayData.m_nSaveSlot < 0) {
        // Nowhere to save yet: a notice until decide or cancel.
        const cInputState& in = PlayerInput(InputStates);
        DrawMenuText(GetMenuLeft(320, kTextNoSlot, 1, 0), kNoSlotBoxY, kTextNoSlot, 1, 0);
        if (in.m_wButtons & 1) {
            PlaySe(1);
            BackToMenu();
        } else if (in.m_wButtons & 2) {
            PlaySe(2);
            BackToMenu();
        }
        return 0;
    }
    if (m_nSubState == 0) {
        // The cursor starts on the present setting, so a decide without moving keeps it; with
        // auto-save on, that also saves again.
        MenuCursor.Current().m_nRow = PlayData.m_bAutoSave ? 0 : 1;
        m_nSubState = 1;
    }
    const int r = RunQuestion(kTextAutoSave, 2, kBoxY);
    if (r == 0)
        return 0;
    if (r == 1) {
        PlaySe(1);
        if (MenuCursor.Current().m_nRow == 0) {
            // On before the save, so that the slot keeps the choice too.
            PlayData.m_bAutoSave = 1;
            PlayData.SaveSlot(PlayData.m_nSaveSlot, SaveSlots);
        } else {
            PlayData.m_bAutoSave = 0;
        }
    }
    BackToMenu();
    return 0;
}

int cSaveScene::OnBack()
{
    Leave(SCENE_WORLD_MAP);
    DrawMenuScreen();
    return 0;
}

int cSaveScene::OnDone()
{
    DrawMenuScreen();
    if (m_nSubState == 0) {
        // Starts on the second line, so a decide without moving stays in the scene.
        MenuCursor.Current().m_nRow = 1;
        m_nSubState = 1;
    }
    const int r = RunQuestion(kTextToTitle, 2, kBoxY);
    if (r == 0)
        return 0;
    if (r == 1) {
        PlaySe(1);
        if (MenuCursor.Current().m_nRow == 0) {
            Leave(SCENE_TITLE);
            return 0;
        }
    }
    BackToMenu();
    return 0;
}

void cSaveScene::FadeOut()
{
    DrawMenuScreen();
    // The result is not needed: when the fade ends, StepFadeOut itself switches Game.m_nScene to
    // the scene given to Leave.
    StepFadeOut(SCENE_SAVE);
}

int cSaveScene::StateFadeOut()
{
    FadeOut();
    return 0;
}
