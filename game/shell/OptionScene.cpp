/*
 * Runs the options screen: a list of settings whose values are changed in place in OptionData.
 * Init collects the shown items and draws the work surface, then the three handlers follow each
 * other as fade-in, menu and fade-out. Within the menu, m_nSubState is 0 for a cursor reset, 1 for
 * choosing a row and 2 for editing a value. Changes take effect while editing, with the old value
 * kept for a cancel, and the record is saved once, when the fade-out ends.
 */
#include "game/shell/OptionScene.h"

#include "common/log/Log.h"
#include "common/platform/Sys.h"
#include "common/render/DDBlt.h"
#include "common/render/DDRender.h"
#include "common/record/SafeSave.h"
#include "common/render/Font.h"
#include "common/sound/DSound.h"
#include "common/util/String.h"
#include "game/data/DataPaths.h"
#include "game/data/GameGlobals.h"
#include "game/data/SoundRequest.h"
#include "game/data/records/EdSystem.h"
#include "game/shell/FrontEnd.h"
#include "game/shell/Game.h"
#include "game/shell/Input.h"
#include "game/shell/Requests.h"
#include "game/shell/ShellState.h"
#include "game/shell/ShellTables.h"

namespace {
const int kOptionSurfaces[] = {kAccessoryImage, kWindowImage};
constexpr int32_t kListX = 48, kListY = 96, kRow = 16, kTextX = 64, kValueX = 208;
constexpr int32_t kOptionItem = 5;  // the title's option item names the screen

// These numbers are also the indexes of the items in the System option menu, so their order has to
// match that record.
enum eOptionKind : int32_t {
    KIND_PALETTE = 0,
    KIND_MUSIC = 1,
    KIND_VOLUME = 2,
    KIND_RANKING_MODE = 3,
    KIND_RANKING_NAME = 4,
    KIND_BACK = 5
};

const char* const kRankingModeNames[4] = {"手動登録（登録名入力）", "手動登録（登録名固定）", "自動登録（登録名入力）",
                                          "自動登録（登録名固定）"};

const char* MenuText(const cCheckedVector<cEdMenuItem>& menu, int32_t i)
{
    return menu.InRange(i) ? menu.At(i).m_strText.c_str() : "";
}

// The value of a kind and its largest value; null for the kinds without one.
int32_t* ValueOf(int32_t kind, int32_t* max)
{
    // max is written only for kinds that have a value; callers must check for null before using
    // it.
    switch (kind) {
    case KIND_PALETTE: *max = 23; return &OptionData.m_nPalette;
    case KIND_MUSIC: *max = 1; return &OptionData.m_bMusic;
    case KIND_VOLUME: *max = 10; return &OptionData.m_nSeVolume;
    case KIND_RANKING_MODE: *max = 3; return &OptionData.m_nRankingMode;
    default: return nullptr;
    }
}
} // namespace

cOptionScene::cOptionScene()
{
    // The order of adding gives the state numbers: the completed fade-in sets state 1, which has
    // to be OnMenu.
    AddHandler(&cOptionScene::StateFadeIn);
    AddHandler(&cOptionScene::OnMenu);
    AddHandler(&cOptionScene::StateFadeOut);
}

cOptionScene::~cOptionScene()
{
    for (int i : kOptionSurfaces)
        DDReleaseSurface(&SurfaceTable[i]);
    ReleaseSceneWork();
}

void cOptionScene::Init()
{
    RequestBgm(3, 0);
    if (!DDLoadSurfaces(SurfaceTable, kOptionSurfaces, 2))
        SysPostClose(g_hMainWnd);
    MenuCursor.Reset();
    m_Items.clear();
    // m_Items maps a screen row to its kind. With item 1 hidden, row 1 holds kind 2. Menu entries
    // beyond KIND_BACK are ignored.
    for (int32_t i = 0; i < SystemData.m_OptionMenu.Count() && i <= KIND_BACK; ++i)
        if (SystemData.m_OptionMenu.At(i).m_bShow)
            m_Items.push_back(i);
    // The list is never left empty, because OnMenu falls back to its element 0.
    if (m_Items.empty())
        m_Items.push_back(KIND_PALETTE);
    // Has to come after the item list, since it calls DrawBack, which draws one row per item.
    CreateBack();
    m_nSubState = 0;
}

void cOptionScene::DrawBack(DDSURFACEDATA* lpSurface)
{
    if (!lpSurface)
        return;
    DDFillSurface(lpSurface, 16);
    Fonts[2].DrawFrame(lpSurface, 1, 1, 638, 478);
    const char* heading = MenuText(SystemData.m_TitleMenu, kOptionItem);
    // Centres the heading by moving left 16 pixels per character: five characters start at x =
    // 240.
    Fonts[2].Draw(lpSurface, 320 - 16 * CountChars(heading), 32, heading);
    cFont& font = Fonts[1];
    for (size_t i = 0; i < m_Items.size(); ++i) {
        const int32_t kind = m_Items[i];
        const int32_t y = kListY + kRow * static_cast<int32_t>(i);
        font.Draw(lpSurface, kTextX, y, MenuText(SystemData.m_OptionMenu, kind));
        switch (kind) {
        case KIND_PALETTE:
            font.DrawF(lpSurface, kValueX, y, "%d", OptionData.m_nPalette);
            break;
        case KIND_MUSIC:
            font.Draw(lpSurface, kValueX, y, OptionData.m_bMusic ? "ON" : "OFF");
            break;
        case KIND_VOLUME:
            font.DrawF(lpSurface, kValueX, y, "%d", OptionData.m_nSeVolume);
            break;
        case KIND_RANKING_MODE: {
            const int32_t m = OptionData.m_nRankingMode;
            // The mode is checked before it indexes the four names; a value outside 0 to 3 shows
            // as blank.
            font.Draw(lpSurface, kValueX, y, m >= 0 && m < 4 ? kRankingModeNames[m] : "");
            break;
        }
        case KIND_RANKING_NAME:
            font.Draw(lpSurface, kValueX, y, OptionData.m_strRankingName.c_str());
            break;
        default:
            break;
        }
    }
}

void cOptionScene::FadeIn() { StepFadeInShown(); }

int cOptionScene::StateFadeIn()
{
    FadeIn();
    return 0;
}

void cOptionScene::Apply(int32_t kind)
{
    // Palette and volume need an action to take effect; for the other kinds the changed value is
    // all there is.
    if (kind == KIND_PALETTE) {
        LoadPaletteFile(OptionData.m_nPalette);
    } else if (kind == KIND_VOLUME) {
        const int32_t volume = SoundVolumeOfLevel(OptionData.m_nSeVolume);
        // Every playing copy of every sound gets the new volume, so the change is heard at once.
        for (cSoundEntry& e : SoundList)
            for (int i = 0; i < e.m_nCount; ++i)
                DS_SetVolume(e, i, volume, 0);
    }
}

int cOptionScene::OnMenu()
{
    cInputState& in = PlayerInput(InputStates);
    if (m_nSubState == 0) {
        MenuCursor.Current() = cMenuCursorLevel();
        m_nSubState = 1;
    }
    if (m_nSubState == 1) {
        const int32_t rows = static_cast<int32_t>(m_Items.size());
        MenuCursor.Move(in.m_wDirection, kListX, kListY, 0, kRow, 1, rows);
        DS_PlayCursorSE(in.m_wDirection, 2, 0);
        // A copy, because Push below changes the current level while this row's cursor is still
        // drawn at the end of the frame.
        const cMenuCursorLevel c = MenuCursor.Current();
        if (in.m_wButtons & 1) {
            PlaySe(1);
            m_nKind = m_Items[static_cast<size_t>(c.m_nRow < rows ? c.m_nRow : 0)];
            // Value kinds go on to editing. m_lpValue must be set before sub-state 2, whose code
            // uses it without a check.
            if (int32_t* value = ValueOf(m_nKind, &m_nMax)) {
                m_lpValue = value;
                m_nBefore = *value;
                MenuCursor.Push(0);
                m_nSubState = 2;
            } else if (m_nKind == KIND_RANKING_NAME) {
                RequestName();
                // Drawn again so that the row shows the name as it stands after the request.
                DrawBack(SceneWork());
                ShowBack();
                return 0;
            } else {
                Leave(SCENE_TITLE);
                m_nSubState = 0;
            }
        } else if (in.m_wButtons & 2) {
            PlaySe(2);
            Leave(SCENE_TITLE);
            m_nSubState = 0;
        }
        ShowBack();
        DrawAccessory(c.m_nX, c.m_nY, 64, 0);
        return 0;
    }
    // Editing: up and down step the value with wrap-around.
    int32_t& v = *m_lpValue;
    int32_t step = 0;
    if (in.m_wDirection & kMenuKeyUp)
        step = 1;
    else if (in.m_wDirection & kMenuKeyDown)
        step = -1;
    if (step) {
        // With a maximum of 10, stepping up from 10 gives 11 and wraps to 0; stepping down from 0
        // gives -1 and wraps to 10.
        v += step;
        if (v < 0)
            v = m_nMax;
        else if (v > m_nMax)
            v = 0;
        Apply(m_nKind);
        // The values are part of the work surface, so a change shows only after it is redrawn.
        DrawBack(SceneWork());
    }
    DS_PlayCursorSE(in.m_wDirection, 2, 0);
    if (in.m_wButtons & 1) {
        PlaySe(1);
        MenuCursor.Pop(1);
        m_nSubState = 1;
    } else if (in.m_wButtons & 2) {
        PlaySe(2);
        // Cancel puts the old value back and applies it again, since each step had already taken
        // effect.
        v = m_nBefore;
        Apply(m_nKind);
        MenuCursor.Pop(1);
        m_nSubState = 1;
        DrawBack(SceneWork());
    }
    ShowBack();
    // While editing, the list row is one level below the top of the cursor stack; after a Pop it
    // is the current level again.
    const cMenuCursorLevel& item = m_nSubState == 2 ? *MenuCursor.Previous() : MenuCursor.Current();
    DrawAccessory(item.m_nX, item.m_nY, m_nSubState == 2 ? 80 : 64, 0);
    if (m_nSubState == 2)
        DrawAccessory(192, item.m_nY, 64, 0);
    return 0;
}

void cOptionScene::FadeOut()
{
    ShowBack();
    // Everything below waits for the last frame of the fade, so the file is written once per visit
    // and not once per frame.
    if (!StepFadeOut(SCENE_OPTION))
        return;
    RequestBgm(kMusicRestart, 0);
    // Written beside and then put in place: a write cut short must not leave
    // a damaged file that the next start would replace with the defaults.
    if (!SaveRecordFileSafely(OptionData, DataPath(PATH_OPTION)))
        ReportLogErr("%s の保存に失敗しました！", DataPath(PATH_OPTION));
}

int cOptionScene::StateFadeOut()
{
    FadeOut();
    return 0;
}
