/*
 * Builds the six-page sheet that edits the global SystemData and saves it to disk. The page
 * constructors do most of the work: they tie control ids, many taken from the row tables below, to
 * fields of SystemData, and pass list elements through the sheet's Entry together with the
 * matching list in m_Spare. Each UpdateCtrls then greys out dependent controls by reading what the
 * controls show at that moment, not the stored fields. Previews likewise use the current choice in
 * the edit or combo. Build has to create all the pages before the sheet can open, and Save writes
 * SystemData as a whole.
 */
#include "editor/shell/settings/win32/SystemSettingsSheet.h"

#include <new>
#include <string>

#include "common/platform/win32/Sjis.h"
#include "common/util/MesBox.h"
#include "common/window/win32/FileDialog.h"
#include "editor/data/SystemDataFile.h"
#include "editor/framework/FileUtils.h"
#include "editor/framework/MciPlayer.h"
#include "editor/framework/NameList.h"
#include "editor/shell/settings/SettingsTables.h"
#include "editor/shell/settings/SystemSettingsIds.h"
#include "game/data/DataPaths.h"
#include "game/data/GameGlobals.h"
#include "game/data/records/Database.h"

#include <commctrl.h>

namespace {

// DrawSample passes this through SjisToWide, so the literal's bytes have to be Shift-JIS in the
// built program.
const char kSampleText[] = "abc ABC あいう 剣弾魔龍";
// A positive height makes CreateFontW match the cell height, internal leading included; a negative
// one would match the character height and give larger glyphs.
constexpr int32_t kSampleHeight = 16;
// The combos using these names are bound to m_bWarnPercent, so the order carries meaning: the
// blank unit comes first, the percent sign second.
const char* const kBarUnitNames[] = {"  ", "％", ""};
// A dialog filter is a run of description and pattern pairs with a NUL after each string and one
// more NUL at the end. Code that treats it as an ordinary C string would see just the description.
const char kSoundFilter[] = "WaveFile ( *.wav )\0*.wav\0\0";

// Reads the state on screen, for check boxes bound to int32_t fields. A control that can't be
// found counts as unticked, so whatever depends on it ends up disabled.
bool Ticked(cBoundDialog* page, WORD wID)
{
    auto* box = page->CtrlOf<cCheckCtrl<int32_t>>(wID);
    return box && box->GetCheck() != 0;
}

// The same test for boxes bound to uint8_t fields. The template argument names the control's
// class, so it has to agree with the type of the field given to BindCheck; page 3's carry-over
// boxes need this one.
bool TickedByte(cBoundDialog* page, WORD wID)
{
    auto* box = page->CtrlOf<cCheckCtrl<uint8_t>>(wID);
    return box && box->GetCheck() != 0;
}

// The rows of page 3 and page 4, in list order.
constexpr WORD kStockIds[kHeroPropertyCount] = {
    IDC_SYS3_STOCK_00, IDC_SYS3_STOCK_01, IDC_SYS3_STOCK_02, IDC_SYS3_STOCK_03, IDC_SYS3_STOCK_04,
    IDC_SYS3_STOCK_05, IDC_SYS3_STOCK_06, IDC_SYS3_STOCK_07, IDC_SYS3_STOCK_08, IDC_SYS3_STOCK_09,
    IDC_SYS3_STOCK_10, IDC_SYS3_STOCK_11, IDC_SYS3_STOCK_12, IDC_SYS3_STOCK_13, IDC_SYS3_STOCK_14,
    IDC_SYS3_STOCK_15, IDC_SYS3_STOCK_16, IDC_SYS3_STOCK_17, IDC_SYS3_STOCK_18, IDC_SYS3_STOCK_19,
    IDC_SYS3_STOCK_20, IDC_SYS3_STOCK_21, IDC_SYS3_STOCK_22, IDC_SYS3_STOCK_23, IDC_SYS3_STOCK_24,
};
// Runs parallel to kStockIds: entry i here is enabled by the box at entry i there, so the two
// tables must be reordered together.
constexpr WORD kResetIds[kHeroPropertyCount] = {
    IDC_SYS3_RESET_00, IDC_SYS3_RESET_01, IDC_SYS3_RESET_02, IDC_SYS3_RESET_03, IDC_SYS3_RESET_04,
    IDC_SYS3_RESET_05, IDC_SYS3_RESET_06, IDC_SYS3_RESET_07, IDC_SYS3_RESET_08, IDC_SYS3_RESET_09,
    IDC_SYS3_RESET_10, IDC_SYS3_RESET_11, IDC_SYS3_RESET_12, IDC_SYS3_RESET_13, IDC_SYS3_RESET_14,
    IDC_SYS3_RESET_15, IDC_SYS3_RESET_16, IDC_SYS3_RESET_17, IDC_SYS3_RESET_18, IDC_SYS3_RESET_19,
    IDC_SYS3_RESET_20, IDC_SYS3_RESET_21, IDC_SYS3_RESET_22, IDC_SYS3_RESET_23, IDC_SYS3_RESET_24,
};
// One sound slot: the path edit, the button that picks a file and the button that plays it.
struct cSoundRow {
    WORD m_wEdit, m_wBrowse, m_wPlay;
};
// The row number is also the index into m_SoundFiles, so moving a row would attach its controls to
// another sound.
constexpr cSoundRow kSoundRows[kSystemSoundCount] = {
    {IDC_SYS3_SOUND_00, IDC_SYS3_SOUND_BROWSE_00, IDC_SYS3_SOUND_PLAY_00},
    {IDC_SYS3_SOUND_01, IDC_SYS3_SOUND_BROWSE_01, IDC_SYS3_SOUND_PLAY_01},
    {IDC_SYS3_SOUND_02, IDC_SYS3_SOUND_BROWSE_02, IDC_SYS3_SOUND_PLAY_02},
    {IDC_SYS3_SOUND_03, IDC_SYS3_SOUND_BROWSE_03, IDC_SYS3_SOUND_PLAY_03},
    {IDC_SYS3_SOUND_04, IDC_SYS3_SOUND_BROWSE_04, IDC_SYS3_SOUND_PLAY_04},
    {IDC_SYS3_SOUND_05, IDC_SYS3_SOUND_BROWSE_05, IDC_SYS3_SOUND_PLAY_05},
    {IDC_SYS3_SOUND_06, IDC_SYS3_SOUND_BROWSE_06, IDC_SYS3_SOUND_PLAY_06},
    {IDC_SYS3_SOUND_07, IDC_SYS3_SOUND_BROWSE_07, IDC_SYS3_SOUND_PLAY_07},
    {IDC_SYS3_SOUND_08, IDC_SYS3_SOUND_BROWSE_08, IDC_SYS3_SOUND_PLAY_08},
    {IDC_SYS3_SOUND_09, IDC_SYS3_SOUND_BROWSE_09, IDC_SYS3_SOUND_PLAY_09},
    {IDC_SYS3_SOUND_10, IDC_SYS3_SOUND_BROWSE_10, IDC_SYS3_SOUND_PLAY_10},
    {IDC_SYS3_SOUND_11, IDC_SYS3_SOUND_BROWSE_11, IDC_SYS3_SOUND_PLAY_11},
    {IDC_SYS3_SOUND_12, IDC_SYS3_SOUND_BROWSE_12, IDC_SYS3_SOUND_PLAY_12},
    {IDC_SYS3_SOUND_13, IDC_SYS3_SOUND_BROWSE_13, IDC_SYS3_SOUND_PLAY_13},
    {IDC_SYS3_SOUND_14, IDC_SYS3_SOUND_BROWSE_14, IDC_SYS3_SOUND_PLAY_14},
    {IDC_SYS3_SOUND_15, IDC_SYS3_SOUND_BROWSE_15, IDC_SYS3_SOUND_PLAY_15},
    {IDC_SYS3_SOUND_16, IDC_SYS3_SOUND_BROWSE_16, IDC_SYS3_SOUND_PLAY_16},
};
// One music slot: the combo that picks the track, its play button and its loop check box.
struct cBgmRow {
    WORD m_wCombo, m_wPlay, m_wLoop;
};
// The row number indexes both m_BgmNumbers and m_BgmLoop.
constexpr cBgmRow kBgmRows[kFrontBgmCount] = {
    {IDC_SYS3_BGM_0, IDC_SYS3_BGM_PLAY_0, IDC_SYS3_BGM_LOOP_0},
    {IDC_SYS3_BGM_1, IDC_SYS3_BGM_PLAY_1, IDC_SYS3_BGM_LOOP_1},
    {IDC_SYS3_BGM_2, IDC_SYS3_BGM_PLAY_2, IDC_SYS3_BGM_LOOP_2},
    {IDC_SYS3_BGM_3, IDC_SYS3_BGM_PLAY_3, IDC_SYS3_BGM_LOOP_3},
};
// A status item's controls: "表示", "シンボルを表示", "文字", and "最大桁数"
// (0: none) with its up-down and range, or "数値を表示".
struct cStatusRow {
    // A zero in m_wDigits or m_wValue means the item has no such control, and the page 4
    // constructor skips that binding.
    WORD m_wShow, m_wSymbol, m_wLabel, m_wDigits, m_wDigitsSpin;
    // Upper bound for the digits edit, whose lower bound is 1: rows 0 and 1 accept 1 to 9, row 4
    // accepts 1 or 2. It goes unused where m_wDigits is 0.
    int32_t m_nMaxDigits;
    WORD m_wValue;
};
// The order is that of m_StatusItems. Rows 2 and 3 must stay the HP and SP items, because page 4
// fetches those two again by number for their warning values.
constexpr cStatusRow kStatusRows[kStatusItemCount] = {
    {IDC_SYS4_SHOW_0, IDC_SYS4_SYMBOL_0, IDC_SYS4_LABEL_0, IDC_SYS4_DIGITS_0, IDC_SYS4_DIGITS_SPIN_0, 9, 0},
    {IDC_SYS4_SHOW_1, IDC_SYS4_SYMBOL_1, IDC_SYS4_LABEL_1, IDC_SYS4_DIGITS_1, IDC_SYS4_DIGITS_SPIN_1, 9, 0},
    {IDC_SYS4_SHOW_2, IDC_SYS4_SYMBOL_2, IDC_SYS4_LABEL_2, 0, 0, 0, IDC_SYS4_VALUE_2},
    {IDC_SYS4_SHOW_3, IDC_SYS4_SYMBOL_3, IDC_SYS4_LABEL_3, 0, 0, 0, IDC_SYS4_VALUE_3},
    {IDC_SYS4_SHOW_4, IDC_SYS4_SYMBOL_4, IDC_SYS4_LABEL_4, IDC_SYS4_DIGITS_4, IDC_SYS4_DIGITS_SPIN_4, 2, 0},
};
constexpr int32_t kStatusLabelChars = 5;
constexpr int32_t kMenuTextChars = 8;
// One menu entry: the box that shows it and the edit for its text. The row number is the entry's
// index in the menu's list.
struct cMenuRow {
    WORD m_wShow, m_wText;
};
constexpr cMenuRow kTitleMenuRows[kTitleMenuCount] = {
    {IDC_SYS4_TITLE_SHOW_0, IDC_SYS4_TITLE_TEXT_0}, {IDC_SYS4_TITLE_SHOW_1, IDC_SYS4_TITLE_TEXT_1},
    {IDC_SYS4_TITLE_SHOW_2, IDC_SYS4_TITLE_TEXT_2}, {IDC_SYS4_TITLE_SHOW_3, IDC_SYS4_TITLE_TEXT_3},
    {IDC_SYS4_TITLE_SHOW_4, IDC_SYS4_TITLE_TEXT_4}, {IDC_SYS4_TITLE_SHOW_5, IDC_SYS4_TITLE_TEXT_5},
    {IDC_SYS4_TITLE_SHOW_6, IDC_SYS4_TITLE_TEXT_6},
};
constexpr cMenuRow kMapMenuRows[kWorldMapMenuCount] = {
    {IDC_SYS4_MAP_SHOW_0, IDC_SYS4_MAP_TEXT_0}, {IDC_SYS4_MAP_SHOW_1, IDC_SYS4_MAP_TEXT_1},
    {IDC_SYS4_MAP_SHOW_2, IDC_SYS4_MAP_TEXT_2}, {IDC_SYS4_MAP_SHOW_3, IDC_SYS4_MAP_TEXT_3},
};
constexpr cMenuRow kOptionMenuRows[kOptionMenuCount] = {
    {IDC_SYS4_OPTION_SHOW_0, IDC_SYS4_OPTION_TEXT_0}, {IDC_SYS4_OPTION_SHOW_1, IDC_SYS4_OPTION_TEXT_1},
    {IDC_SYS4_OPTION_SHOW_2, IDC_SYS4_OPTION_TEXT_2}, {IDC_SYS4_OPTION_SHOW_3, IDC_SYS4_OPTION_TEXT_3},
    {IDC_SYS4_OPTION_SHOW_4, IDC_SYS4_OPTION_TEXT_4}, {IDC_SYS4_OPTION_SHOW_5, IDC_SYS4_OPTION_TEXT_5},
};
// "System.ini": the key edits, and the default edits of the number items in
// the order the items take them (with their up-downs).
constexpr WORD kIniKeyIds[kIniItemCount] = {IDC_SYS6_KEY_0, IDC_SYS6_KEY_1, IDC_SYS6_KEY_2,
                                            IDC_SYS6_KEY_3, IDC_SYS6_KEY_4, IDC_SYS6_KEY_5,
                                            IDC_SYS6_KEY_6, IDC_SYS6_KEY_7, IDC_SYS6_KEY_8};
// Pairs of edit and up-down, handed out in turn to the items of number type. The row is therefore
// not the item's index: after a text item the two counts drift apart.
constexpr WORD kIniNumberIds[][2] = {
    {IDC_SYS6_VALUE_0, IDC_SYS6_VALUE_SPIN_0}, {IDC_SYS6_VALUE_1, IDC_SYS6_VALUE_SPIN_1},
    {IDC_SYS6_VALUE_2, IDC_SYS6_VALUE_SPIN_2}, {IDC_SYS6_VALUE_3, IDC_SYS6_VALUE_SPIN_3},
    {IDC_SYS6_VALUE_4, IDC_SYS6_VALUE_SPIN_4}, {IDC_SYS6_VALUE_5, IDC_SYS6_VALUE_SPIN_5},
    {IDC_SYS6_VALUE_6, IDC_SYS6_VALUE_SPIN_6}, {IDC_SYS6_VALUE_7, IDC_SYS6_VALUE_SPIN_7},
};
// The one edit for a text default; the first item that isn't a number gets it.
constexpr WORD kIniTextId = IDC_SYS6_VALUE_8;
// Limits counted in bytes go to BindText with a final 0, while limits counted in characters, such
// as kMenuTextChars, go with a final 1.
constexpr int32_t kIniKeyBytes = 64;
constexpr int32_t kIniNumberMax = 99;

// What leaving the sheet stops: the music and sound previews.
void StopPreviews()
{
    // Music and sound effects play through separate players, so both have to be stopped. It makes
    // no check of what is playing.
    BgmManager.Stop();
    Stop(&EditorPreviewPlayer(), 0);
}

} // namespace

// ---------------------------------------------------------------- the sheet

cSystemSettingsSheet::cSystemSettingsSheet(cWindowBase* lpOwner, cDlgManager* lpManager, cPropSheet** lppSlot,
                                           std::function<void()> fnClosed)
    : cSettingsSheet(lpOwner, lpManager, lppSlot, std::move(fnClosed))
{
}

// Allocates the six pages, then hands them to the sheet and creates the dialogs. Returns false if
// a page couldn't be allocated or if CreatePages fails.
bool cSystemSettingsSheet::Build()
{
    // Cleared to null so that the failure path can tell what was allocated and delete the whole
    // array.
    cSettingsPage* pages[6] = {};
    pages[0] = new (std::nothrow) cSystemPage1(this);
    pages[1] = new (std::nothrow) cSystemPage2(this);
    pages[2] = new (std::nothrow) cSystemPage3(this);
    pages[3] = new (std::nothrow) cSystemPage4(this);
    pages[4] = new (std::nothrow) cSystemPage5(this);
    pages[5] = new (std::nothrow) cSystemPage6(this);
    for (cSettingsPage* p : pages) {
        if (!p) {
            // Deleting a null entry does nothing, so this covers whichever allocation failed.
            // m_Pages is still empty here, so no page is left referenced after its deletion.
            for (cSettingsPage* q : pages)
                delete q;
            OutOfMemory();
            return false;
        }
    }
    // The pages are handed over only once all six exist. From here on this method no longer
    // deletes them, even if CreatePages fails.
    for (cSettingsPage* p : pages)
        m_Pages.push_back(p);
    return CreatePages("システムの設定");
}

// SaveSystemData takes no argument, so the edited values must already be in SystemData when this
// runs. On failure the user is told which file couldn't be written and the caller gets false.
bool cSystemSettingsSheet::Save()
{
    if (SaveSystemData())
        return true;
    ErrBoxF("%s の保存に失敗しました！", DataPath(PATH_SYSTEM));
    return false;
}

// ---------------------------------------------------------------- page 1

cSystemPage1::cSystemPage1(cSystemSettingsSheet* lpSheet) : cSettingsPage(IDD_SYS_PAGE1, lpSheet)
{
    cEdSystem& s = SystemData;
    // The sample is an owner-drawn control, so its whole content comes from DrawSample.
    OnDrawItem(IDC_SYS1_FONT_SAMPLE, [this](const DRAWITEMSTRUCT& d) { DrawSample(d); });
    BindText(IDC_SYS1_TITLE, &s.m_strTitle, 30, 1);
    BindCheck(IDC_SYS1_HIDE_ON_PAUSE, &s.m_bHidePlacedOnPause);
    BindCheck(IDC_SYS1_SYMBOLS, &s.m_bSymbolText);
    BindCombo(IDC_SYS1_FONT, &s.m_nFont, FontNames, 0);
    // A new font choice just invalidates the sample. The repaint asks the combo for its selection,
    // so nothing has to be passed along or stored here.
    Handle(IDC_SYS1_FONT, [this] {
        if (HWND sample = GetDlgItem(m_hWnd, IDC_SYS1_FONT_SAMPLE))
            InvalidateRect(sample, nullptr, TRUE);
    });
    BindCheck(IDC_SYS1_EVEN_SPACING, &s.m_bEvenSpacing);
    BindCheck(IDC_SYS1_DEATH_EFFECT, &s.m_bDeathEffectByCommand);
    BindCheck(IDC_SYS1_ONEUP, &s.m_bOneUpOnClear);
    BindValue(IDC_SYS1_ONEUP_SCORE, &s.m_nOneUpScore, 1, 999999, IDC_SYS1_ONEUP_SCORE_SPIN);
    BindCheck(IDC_SYS1_TEST_FLOWS, &s.m_bTestFlowsAlways);
    BindCheck(IDC_SYS1_REPLAY_SAVE, &s.m_bReplaySaveKeys);
    BindCheck(IDC_SYS1_INVINCIBLE, &s.m_bInvincibleEffect);
    BindValue(IDC_SYS1_INVINCIBLE_SPEED, &s.m_nEffectSpeed, 1, 32, IDC_SYS1_INVINCIBLE_SPEED_SPIN);
    BindCheck(IDC_SYS1_COLOR_ANIME, &s.m_bColourAnimation);
    BindCheck(IDC_SYS1_COMPAT_AUTOSCROLL, &s.m_bCompatAutoScroll);
    BindCheck(IDC_SYS1_COMPAT_GIANT, &s.m_bCompatGiantFlyer);
    BindCheck(IDC_SYS1_COMPAT_FLOW, &s.m_bCompatFlowCheck);
    BindCheck(IDC_SYS1_COMPAT_THUNDER, &s.m_bCompatThunder);
    BindCheck(IDC_SYS1_COMPAT_SUMMON, &s.m_bCompatBlockSummon);
}

void cSystemPage1::UpdateCtrls()
{
    // The score and speed edits are usable only while their own boxes are ticked. The numbers in
    // them are kept when they are greyed out.
    EnableItem(IDC_SYS1_ONEUP_SCORE, Ticked(this, IDC_SYS1_ONEUP));
    EnableItem(IDC_SYS1_INVINCIBLE_SPEED, Ticked(this, IDC_SYS1_INVINCIBLE));
}

// Asks the combo rather than m_nFont, so the sample follows a choice as soon as it is made.
// Returns -1 if the page has no window yet, the combo is missing or nothing is selected.
int32_t cSystemPage1::SampleFont() const
{
    HWND combo = m_hWnd ? GetDlgItem(m_hWnd, IDC_SYS1_FONT) : nullptr;
    const LRESULT pos = combo ? SendMessageW(combo, CB_GETCURSEL, 0, 0) : CB_ERR;
    return pos == CB_ERR ? -1 : static_cast<int32_t>(pos);
}

void cSystemPage1::DrawSample(const DRAWITEMSTRUCT& item) const
{
    // Painted before the early return below, so with no font selected the sample is a plain white
    // box and not leftovers of the last drawing. A stock brush needs no deletion.
    FillRect(item.hDC, &item.rcItem, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    const int32_t font = SampleFont();
    if (font < 0)
        return;
    // The combo position serves directly as the font index, so the combo has to keep the order of
    // the font list.
    const std::wstring face = SjisToWide(GetFontName(font));
    HFONT f = CreateFontW(kSampleHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                          CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, face.c_str());
    // If the font couldn't be created, nothing is selected and the text is drawn in whatever font
    // the device context already has.
    HGDIOBJ old = f ? SelectObject(item.hDC, f) : nullptr;
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, RGB(0, 0, 0));
    const std::wstring text = SjisToWide(kSampleText);
    TextOutW(item.hDC, item.rcItem.left, item.rcItem.top, text.c_str(), static_cast<int>(text.size()));
    if (f) {
        // The previous font goes back first, because a font must not be deleted while it is still
        // selected into a device context.
        SelectObject(item.hDC, old);
        DeleteObject(f);
    }
}

void cSystemPage1::OnPageDestroy() { StopPreviews(); }

// ---------------------------------------------------------------- page 2

cSystemPage2::cSystemPage2(cSystemSettingsSheet* lpSheet) : cSettingsPage(IDD_SYS_PAGE2, lpSheet)
{
    cEdSystem& s = SystemData;
    cEdSystem& spare = lpSheet->m_Spare;
    // These helpers capture by reference, which is fine because they are called only inside this
    // constructor. The mode is the index into the lists: 0 stands beside the story fields, 1
    // beside the challenge fields, 2 beside the free-play field.
    auto lives = [&](int32_t mode) { return lpSheet->Entry(s.m_InitialLives, spare.m_InitialLives, mode); };
    auto infinite = [&](int32_t mode) { return lpSheet->Entry(s.m_InfiniteLives, spare.m_InfiniteLives, mode); };
    // Binds a ranking's main box and then its item boxes, whose place in the list is their index
    // in m_Items. For example, ranking(1, ...) ties IDC_SYS2_RANK1_3 to item 3 of ranking 1.
    auto ranking = [&](int32_t mode, WORD wOn, std::initializer_list<WORD> items) {
        cEdRankingSetting* r = lpSheet->Entry(s.m_Rankings, spare.m_Rankings, mode);
        BindCheck(wOn, &r->m_bEnabled);
        int32_t i = 0;
        for (WORD id : items) {
            // The fallback list is looked up by mode as well, so m_Spare must hold a ranking for
            // each of the modes 0 to 2.
            BindCheck(id, lpSheet->Entry(r->m_Items, spare.m_Rankings.At(mode).m_Items, i));
            ++i;
        }
    };
    BindValue(IDC_SYS2_LIVES0, lives(0), 1, 99, IDC_SYS2_LIVES0_SPIN);
    BindCheck(IDC_SYS2_INFINITE0, infinite(0));
    BindCheck(IDC_SYS2_SHARE, &s.m_bShareLives);
    BindCheck(IDC_SYS2_TO_MAP, &s.m_bDeathToMap);
    BindCheck(IDC_SYS2_LIVES_ON_MAP, &s.m_bLivesOnMap);
    BindCheck(IDC_SYS2_STORY_HIGH, &s.m_bStoryHighScore);
    BindCheck(IDC_SYS2_STORY_TOTAL, &s.m_bStoryTotalScore);
    BindCheck(IDC_SYS2_STORY_RESET, &s.m_bStoryResetVars);
    BindCheck(IDC_SYS2_STORY_RETRY, &s.m_bStoryRetry);
    ranking(0, IDC_SYS2_RANK0, {IDC_SYS2_RANK0_0, IDC_SYS2_RANK0_1, IDC_SYS2_RANK0_2, IDC_SYS2_RANK0_3, IDC_SYS2_RANK0_4});
    BindValue(IDC_SYS2_LIVES1, lives(1), 1, 99, IDC_SYS2_LIVES1_SPIN);
    BindCheck(IDC_SYS2_INFINITE1, infinite(1));
    BindValue(IDC_SYS2_WORLDS, &s.m_nChallengeWorlds, 1, 99, IDC_SYS2_WORLDS_SPIN);
    BindCheck(IDC_SYS2_ALL_WORLDS, &s.m_bAllWorldsOpen);
    BindCheck(IDC_SYS2_CHAL_HIGH, &s.m_bChallengeHighScore);
    BindCheck(IDC_SYS2_CHAL_TOTAL, &s.m_bChallengeTotalScore);
    BindCheck(IDC_SYS2_CHAL_RESET, &s.m_bChallengeResetVars);
    BindCheck(IDC_SYS2_CHAL_RETRY, &s.m_bChallengeRetry);
    ranking(1, IDC_SYS2_RANK1, {IDC_SYS2_RANK1_0, IDC_SYS2_RANK1_1, IDC_SYS2_RANK1_2, IDC_SYS2_RANK1_3, IDC_SYS2_RANK1_4});
    BindValue(IDC_SYS2_LIVES2, lives(2), 1, 99, IDC_SYS2_LIVES2_SPIN);
    BindCheck(IDC_SYS2_INFINITE2, infinite(2));
    BindCheck(IDC_SYS2_FREE_RESET, &s.m_bFreeResetVars);
    ranking(2, IDC_SYS2_RANK2, {IDC_SYS2_RANK2_0, IDC_SYS2_RANK2_1, IDC_SYS2_RANK2_2, IDC_SYS2_RANK2_3, IDC_SYS2_RANK2_4});
    BindCheck(IDC_SYS2_TEST_RESET, &s.m_bTestResetVars);
}

void cSystemPage2::UpdateCtrls()
{
    // The test is inverted here: ticking infinite lives greys out the count, which keeps its
    // number for when the box is cleared.
    EnableItem(IDC_SYS2_LIVES0, !Ticked(this, IDC_SYS2_INFINITE0));
    EnableItem(IDC_SYS2_LIVES1, !Ticked(this, IDC_SYS2_INFINITE1));
    EnableItem(IDC_SYS2_LIVES2, !Ticked(this, IDC_SYS2_INFINITE2));
    // Without shared lives there is nothing to go back to the map with.
    const bool share = Ticked(this, IDC_SYS2_SHARE);
    for (WORD id : {IDC_SYS2_TO_MAP, IDC_SYS2_LIVES_ON_MAP}) {
        // The boxes are cleared as well as disabled, so ticking the shared lives again brings them
        // back enabled but unticked.
        if (!share)
            if (auto* box = CtrlOf<cCheckCtrl<int32_t>>(id))
                box->SetCheck(0);
        EnableItem(id, share);
    }
    // Column 0 is the ranking's main box and columns 1 to 5 are the items it controls, which is
    // why the loop below starts at 1.
    const WORD groups[3][6] = {
        {IDC_SYS2_RANK0, IDC_SYS2_RANK0_0, IDC_SYS2_RANK0_1, IDC_SYS2_RANK0_2, IDC_SYS2_RANK0_3, IDC_SYS2_RANK0_4},
        {IDC_SYS2_RANK1, IDC_SYS2_RANK1_0, IDC_SYS2_RANK1_1, IDC_SYS2_RANK1_2, IDC_SYS2_RANK1_3, IDC_SYS2_RANK1_4},
        {IDC_SYS2_RANK2, IDC_SYS2_RANK2_0, IDC_SYS2_RANK2_1, IDC_SYS2_RANK2_2, IDC_SYS2_RANK2_3, IDC_SYS2_RANK2_4},
    };
    for (const auto& g : groups) {
        const bool on = Ticked(this, g[0]);
        for (int32_t i = 1; i < 6; ++i)
            EnableItem(g[i], on);
    }
}

void cSystemPage2::OnPageDestroy() { StopPreviews(); }

// ---------------------------------------------------------------- page 3

cSystemPage3::cSystemPage3(cSystemSettingsSheet* lpSheet) : cSettingsPage(IDD_SYS_PAGE3, lpSheet)
{
    cEdSystem& s = SystemData;
    cEdSystem& spare = lpSheet->m_Spare;
    // One index picks the property in both lists and in both id tables, which keeps a property's
    // two boxes together.
    for (int32_t i = 0; i < kHeroPropertyCount; ++i) {
        BindCheck(kStockIds[i], lpSheet->Entry(s.m_CarryOver, spare.m_CarryOver, i));
        BindCheck(kResetIds[i], lpSheet->Entry(s.m_ResetAfterDeath, spare.m_ResetAfterDeath, i));
    }
    for (int32_t i = 0; i < kSystemSoundCount; ++i) {
        BindText(kSoundRows[i].m_wEdit, lpSheet->Entry(s.m_SoundFiles, spare.m_SoundFiles, i), kSettingsPathBytes, 0);
        // The row is captured by value because the handler runs long after this loop has ended.
        OnClick(kSoundRows[i].m_wBrowse, [this, i] { BrowseSound(i); });
        OnClick(kSoundRows[i].m_wPlay, [this, i] { PlaySound(i); });
    }
    // The list is a member because the combos below are given its address, so it has to live as
    // long as the page. Its first entry is the "none" choice, which PlayBgm relies on.
    MakeNameList(m_BgmNames, Database.m_Bgms, "なし", 0, 3, 0);
    for (int32_t i = 0; i < kFrontBgmCount; ++i) {
        BindCombo(kBgmRows[i].m_wCombo, lpSheet->Entry(s.m_BgmNumbers, spare.m_BgmNumbers, i), &m_BgmNames, 0);
        OnClick(kBgmRows[i].m_wPlay, [this, i] { PlayBgm(i); });
        BindCheck(kBgmRows[i].m_wLoop, lpSheet->Entry(s.m_BgmLoop, spare.m_BgmLoop, i));
    }
    BindCombo(IDC_SYS3_COLOR_MODE, &s.m_nBitmapDepth, BitmapDepthNames, 0);
    // The colour parts are single bytes, so the range 0 to 255 is what the fields can hold.
    BindValue(IDC_SYS3_TRANS_R, &s.m_byTransR, 0, 255, IDC_SYS3_TRANS_R_SPIN);
    BindValue(IDC_SYS3_TRANS_G, &s.m_byTransG, 0, 255, IDC_SYS3_TRANS_G_SPIN);
    BindValue(IDC_SYS3_TRANS_B, &s.m_byTransB, 0, 255, IDC_SYS3_TRANS_B_SPIN);
}

cSystemPage3::~cSystemPage3() = default;

void cSystemPage3::UpdateCtrls()
{
    // A reset after death can be chosen only for a property whose carry-over box is ticked; the
    // reset box keeps its own tick while disabled.
    for (int32_t i = 0; i < kHeroPropertyCount; ++i)
        EnableItem(kResetIds[i], TickedByte(this, kStockIds[i]));
    // Only the two named modes decide; another value leaves the edits be.
    if (auto* mode = CtrlOf<cComboCtrl<int32_t>>(IDC_SYS3_COLOR_MODE)) {
        const int32_t pos = mode->GetCurSel();
        // Position 0 disables the three colour edits and position 1 enables them. A combo without
        // a selection gives -1 and so changes nothing.
        if (pos == 0 || pos == 1)
            for (WORD id : {IDC_SYS3_TRANS_R, IDC_SYS3_TRANS_G, IDC_SYS3_TRANS_B})
                EnableItem(id, pos == 1);
    }
}

// Puts the chosen file into the row's edit, not straight into SystemData. If the dialog is
// cancelled or TakePathInsideWorkFolder returns false, the edit keeps its old text.
void cSystemPage3::BrowseSound(int32_t row)
{
    // One byte more than the path limit leaves room for the terminating NUL, and sizeof passes
    // that full size to the dialog.
    char name[kSettingsPathBytes + 1] = "";
    if (!OpenFileDialog(m_hWnd, name, sizeof name, "wave\\", "効果音の選択", kSoundFilter, "wav", 0, nullptr))
        return;
    if (!TakePathInsideWorkFolder(name))
        return;
    if (auto* edit = CtrlOf<cEditCtrl>(kSoundRows[row].m_wEdit))
        edit->SetText(cString(name));
}

// Plays the path now in the edit, so a file can be heard before the settings are saved. An empty
// edit plays nothing.
void cSystemPage3::PlaySound(int32_t row)
{
    auto* edit = CtrlOf<cEditCtrl>(kSoundRows[row].m_wEdit);
    if (!edit)
        return;
    const std::string path = edit->ReadText();
    if (!path.empty())
        PlayPreviewOrReport(m_hWnd, path.c_str());
}

// Plays the track now selected in the row's combo. The combo position is used unchanged as the
// index into Database.m_Bgms.
void cSystemPage3::PlayBgm(int32_t row)
{
    auto* combo = CtrlOf<cComboCtrl<int32_t>>(kBgmRows[row].m_wCombo);
    // A missing combo and an empty selection both become 0, which the next test treats as no
    // music. With 5 entries in the list, positions 1 to 4 play and anything else returns.
    const int32_t b = combo && combo->GetCurSel() >= 0 ? combo->GetCurSel() : 0;
    if (b <= 0 || b >= Database.m_Bgms.Count())
        return;
    PlayBgmOrReport(Database.m_Bgms.At(b).m_strPath.c_str());
}

// ---------------------------------------------------------------- page 4

cSystemPage4::cSystemPage4(cSystemSettingsSheet* lpSheet) : cSettingsPage(IDD_SYS_PAGE4, lpSheet)
{
    cEdSystem& s = SystemData;
    cEdSystem& spare = lpSheet->m_Spare;
    for (int32_t i = 0; i < kStatusItemCount; ++i) {
        const cStatusRow& row = kStatusRows[i];
        cEdStatusItem* item = lpSheet->Entry(s.m_StatusItems, spare.m_StatusItems, i);
        BindCheck(row.m_wShow, &item->m_bShow);
        BindCheck(row.m_wSymbol, &item->m_bSymbol);
        BindText(row.m_wLabel, &item->m_strLabel, kStatusLabelChars, 1);
        if (row.m_wDigits)
            BindValue(row.m_wDigits, &item->m_nDigits, 1, row.m_nMaxDigits, row.m_wDigitsSpin);
        if (row.m_wValue)
            BindCheck(row.m_wValue, &item->m_bShowValue);
    }
    // Items 2 and 3 were already bound in the loop; these further bindings add the warning value
    // and its unit, which the other items don't have on this page.
    cEdStatusItem* hp = lpSheet->Entry(s.m_StatusItems, spare.m_StatusItems, 2);
    cEdStatusItem* sp = lpSheet->Entry(s.m_StatusItems, spare.m_StatusItems, 3);
    BindValue(IDC_SYS4_HP_BAR, &hp->m_nWarnValue, 0, 999999, IDC_SYS4_HP_BAR_SPIN);
    BindCombo(IDC_SYS4_HP_BAR_UNIT, &hp->m_bWarnPercent, kBarUnitNames, 0);
    BindValue(IDC_SYS4_SP_BAR, &sp->m_nWarnValue, 0, 999999, IDC_SYS4_SP_BAR_SPIN);
    BindCombo(IDC_SYS4_SP_BAR_UNIT, &sp->m_bWarnPercent, kBarUnitNames, 0);
    // The rows arrive as a bare pointer, so n must not exceed the length of the table passed. Each
    // call below pairs a table with the count it was declared with.
    auto menu = [&](cCheckedVector<cEdMenuItem>& list, cCheckedVector<cEdMenuItem>& spareList, const cMenuRow* rows,
                    int32_t n) {
        for (int32_t i = 0; i < n; ++i) {
            cEdMenuItem* item = lpSheet->Entry(list, spareList, i);
            BindCheck(rows[i].m_wShow, &item->m_bShow);
            BindText(rows[i].m_wText, &item->m_strText, kMenuTextChars, 1);
        }
    };
    menu(s.m_TitleMenu, spare.m_TitleMenu, kTitleMenuRows, kTitleMenuCount);
    menu(s.m_WorldMapMenu, spare.m_WorldMapMenu, kMapMenuRows, kWorldMapMenuCount);
    menu(s.m_OptionMenu, spare.m_OptionMenu, kOptionMenuRows, kOptionMenuCount);
    BindCheck(IDC_SYS4_TITLE_IMAGE, &s.m_bTitleImage);
}

void cSystemPage4::UpdateCtrls()
{
    for (const cStatusRow& row : kStatusRows) {
        const bool show = Ticked(this, row.m_wShow);
        EnableItem(row.m_wSymbol, show);
        // The text matters only when the item is shown without its symbol, so the edit needs the
        // first box ticked and the second clear.
        EnableItem(row.m_wLabel, show && !Ticked(this, row.m_wSymbol));
        if (row.m_wDigits)
            EnableItem(row.m_wDigits, show);
    }
    // Hiding a menu entry greys out its text without erasing it, and the same goes for the other
    // two menus.
    for (const cMenuRow& row : kTitleMenuRows)
        EnableItem(row.m_wText, Ticked(this, row.m_wShow));
    for (const cMenuRow& row : kMapMenuRows)
        EnableItem(row.m_wText, Ticked(this, row.m_wShow));
    for (const cMenuRow& row : kOptionMenuRows)
        EnableItem(row.m_wText, Ticked(this, row.m_wShow));
}

// ---------------------------------------------------------------- page 5

cSystemPage5::cSystemPage5(cSystemSettingsSheet* lpSheet) : cSettingsPage(IDD_SYS_PAGE5, lpSheet)
{
    // Driven by the TermEdits table: row i gives the control and length limit for text i, so the
    // table's order must match m_Texts.
    for (int32_t i = 0; i < kTermEditCount; ++i)
        BindText(static_cast<WORD>(TermEdits[i].m_nID), lpSheet->Entry(SystemData.m_Texts, lpSheet->m_Spare.m_Texts, i),
                 TermEdits[i].m_nChars, 1);
}

// ---------------------------------------------------------------- page 6

cSystemPage6::cSystemPage6(cSystemSettingsSheet* lpSheet) : cSettingsPage(IDD_SYS_PAGE6, lpSheet)
{
    // Counts the number edits handed out so far. It is separate from the item index, as items of
    // both kinds may be mixed.
    size_t numbers = 0;
    bool text = false;
    for (int32_t i = 0; i < kIniItemCount; ++i) {
        cEdIniItem* item = lpSheet->Entry(SystemData.m_IniItems, lpSheet->m_Spare.m_IniItems, i);
        BindText(kIniKeyIds[i], &item->m_strKey, kIniKeyBytes, 0);
        // Each item takes the next default edit of its kind; a kind with no
        // edit left keeps its default unseen.
        if (item->m_nType == cEdIniItem::kNumber && numbers < std::size(kIniNumberIds)) {
            // For items of type number, text, number, the third takes row 1 of the table, not row
            // 2, because only one number came before it.
            BindValue(kIniNumberIds[numbers][0], &item->m_nValue, 0, kIniNumberMax, kIniNumberIds[numbers][1]);
            ++numbers;
        } else if (item->m_nType != cEdIniItem::kNumber && !text) {
            // Later text items fail the test on text and get no value edit, though their keys were
            // bound above.
            BindText(kIniTextId, &item->m_strValue, kSettingsPathBytes, 0);
            text = true;
        }
    }
    // Collects the edits nobody took, with their up-downs. With 6 number items, rows 6 and 7 are
    // left over, which adds four ids.
    for (size_t i = numbers; i < std::size(kIniNumberIds); ++i) {
        m_Unused.push_back(kIniNumberIds[i][0]);
        m_Unused.push_back(kIniNumberIds[i][1]);
    }
    if (!text)
        m_Unused.push_back(kIniTextId);
}

// Disables the leftover controls, which have no item behind them. The base class runs first so
// that its own setup of the page can't come after the disabling.
LRESULT cSystemPage6::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    cSettingsPage::OnInitDialog(wParam, lParam);
    for (WORD id : m_Unused)
        if (HWND c = GetDlgItem(m_hWnd, id))
            EnableWindow(c, FALSE);
    return 0;
}
