/*
 * Builds and runs the modeless sheet that edits the global Stage through three pages of bound
 * controls. OpenStageSettings locks the editor's other windows, puts the new sheet in the owner's
 * slot and has it make its pages, whose constructors tie each control to a field of Stage, of
 * EditConfig or of the page itself. On apply, ApplySheet runs Commit over the pages in two passes,
 * then resets the size fields from the stage, shows the pages again and marks the stage modified.
 * The basic page holds size and ranking in its own fields, because a new size has to go through
 * ResizeStage. The m_bInitialised flag separates the author's edits from the sheet's own filling
 * of controls.
 */
#include "editor/shell/settings/win32/StageSettingsSheet.h"

#include <algorithm>
#include <new>
#include <string>
#include <utility>

#include "common/platform/win32/Sjis.h"
#include "common/util/MesBox.h"
#include "editor/data/EditConfig.h"
#include "editor/data/EditState.h"
#include "editor/data/StageDocument.h"
#include "editor/framework/ListInstances.h"
#include "editor/framework/NameList.h"
#include "editor/framework/win32/InputDialogs.h"
#include "editor/shell/settings/StageSettings.h"
#include "game/data/GameGlobals.h"
#include "game/data/records/Database.h"

#include <commctrl.h>

namespace {

constexpr char kCaption[] = "ステージの設定";
constexpr char kEditConfigPath[] = "e_data\\EditConfig.dat";

// The scroll-limit rows of the basic page: box, edit, label.
struct cLimitRow {
    WORD m_wBox, m_wEdit, m_wLabel;
};
// The row order is fixed: UpdateHiddenWidths pairs row i with its array of left, right, top and
// bottom widths, so moving a row here would put a width under the wrong label.
constexpr cLimitRow kLimits[] = {
    {IDC_SB_MIN_X_ON, IDC_SB_MIN_X, IDC_SB_HIDDEN_LEFT},
    {IDC_SB_MAX_X_ON, IDC_SB_MAX_X, IDC_SB_HIDDEN_RIGHT},
    {IDC_SB_MIN_Y_ON, IDC_SB_MIN_Y, IDC_SB_HIDDEN_TOP},
    {IDC_SB_MAX_Y_ON, IDC_SB_MAX_Y, IDC_SB_HIDDEN_BOTTOM},
};
// Box i edits m_Ranking[i], which Commit copies to ranking item i of the stage, so the order here
// decides which stored item each box changes.
constexpr WORD kRankingBoxes[] = {IDC_SB_RANK_SCORE, IDC_SB_RANK_TIME, IDC_SB_RANK_CLEAR_TIME, IDC_SB_RANK_HP,
                                  IDC_SB_RANK_SP};

// The strings here are Shift_JIS and the window takes UTF-16. The converted temporary lives until
// the end of the full expression, so its pointer stays good for the whole call.
void SetItemText(HWND hDlg, WORD wID, const char* lpText)
{
    SetWindowTextW(GetDlgItem(hDlg, wID), SjisToWide(lpText).c_str());
}

// Reads what the edit shows now, which may differ from the record until the sheet is applied. The
// fallback serves when the page has no such control.
int32_t EditValue(cBoundDialog& page, WORD wID, int32_t fallback)
{
    auto* edit = page.CtrlOf<cEditValCtrl<int32_t>>(wID);
    return edit ? edit->GetValue() : fallback;
}

// A control that is not found counts as unticked, so whatever depends on it is disabled.
bool Ticked(cBoundDialog& page, WORD wID)
{
    auto* box = page.CtrlOf<cCheckCtrl<int32_t>>(wID);
    return box && box->GetCheck();
}

} // namespace

// ---------------------------------------------------------------- the pages

cStageSettingsPage::cStageSettingsPage(WORD wResID, cStageSettingsSheet* lpSheet)
    : cSheetPage(wResID, lpSheet), m_lpSettings(lpSheet)
{
}

// The pass number is ignored here: both passes store the same controls, and a page that needs to
// tell them apart overrides this.
void cStageSettingsPage::Commit(int32_t)
{
    if (Shown())
        AllCtrlToData();
}

void cStageSettingsPage::ShowAgain()
{
    if (!Shown())
        return;
    // The controls' echoes of the values shown are no edits.
    m_bInitialised = 0;
    // ShowData runs with the flag down, so OnCommand sees the page as not ready and sends no
    // PSM_CHANGED. UpdateCtrls comes last because the enable rules read the values just shown.
    ShowData();
    m_bInitialised = 1;
    UpdateCtrls();
}

LRESULT cStageSettingsPage::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    return cSheetPage::OnInitDialog(wParam, lParam);
}

void cStageSettingsPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The flag is read before the command is handled, so a command that arrives during set-up or
    // ShowAgain is still passed to the base but never counts as an edit. m_hWnd is tested
    // afterwards, since the handling can run any bound callback.
    const bool ready = m_bInitialised != 0;
    cBoundDialog::OnCommand(wParam, lParam);
    if (!ready || !m_hWnd)
        return;
    // PSM_CHANGED makes the property sheet enable its apply button. The page is a child window of
    // the sheet, so GetParent finds the frame.
    if (HWND sheet = GetParent(m_hWnd))
        SendMessageW(sheet, PSM_CHANGED, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

void cStageSettingsPage::OnSetActive()
{
    // An activation that comes before the set-up has ended is skipped, since the controls the
    // rules read may not be filled yet.
    if (m_bInitialised)
        UpdateCtrls();
}

// ---------------------------------------------------------------- page 144

cStageBasicPage::cStageBasicPage(cStageSettingsSheet* lpSheet) : cStageSettingsPage(IDD_STAGE_BASIC, lpSheet)
{
    // The bindings below take addresses inside the global Stage, so those fields must stay in
    // place for as long as the page exists.
    cEdStage& s = Stage;
    m_nNewWidth = s.m_nWidth;
    m_nNewHeight = s.m_nHeight;
    // The stage may hold fewer than five ranking items. Missing ones are read as 1: a list of
    // three gives its own values for 0 to 2, and 3 and 4 show as ticked.
    for (int32_t i = 0; i < 5; ++i)
        m_Ranking[i] = s.m_RankingItems.InRange(i) ? s.m_RankingItems.At(i) : 1;

    BindText(IDC_SB_NAME, &s.m_strName, 30, 1);
    // Width and height bind to the page's own fields and not to the stage's. Storing the controls
    // therefore leaves the stage's size alone, and Commit can compare the wanted size with the
    // real one. Bound directly, the size would change without its cells.
    BindValue(IDC_SB_WIDTH, &m_nNewWidth, 1, kMaxStageCells, IDC_SB_WIDTH_SPIN);
    BindValue(IDC_SB_HEIGHT, &m_nNewHeight, 1, kMaxStageCells, IDC_SB_HEIGHT_SPIN);
    // The anchors belong to EditConfig, so they are kept with the editor's settings and not with
    // the stage. Commit hands them to ResizeStage.
    BindCombo(IDC_SB_ANCHOR_X, &EditConfig.m_nWidthSide, SizeChangeXNames, 0);
    BindCombo(IDC_SB_ANCHOR_Y, &EditConfig.m_nHeightSide, SizeChangeYNames, 0);
    BindCheck(IDC_SB_MIN_X_ON, &s.m_bScrollLeftOn);
    // The bounds of each pair of limits are shifted by the same amount at both ends: left 0 to 492
    // against right 19 to 511 is 19, top 0 to 497 against bottom 14 to 511 is 14. Change them in
    // pairs.
    BindValue(IDC_SB_MIN_X, &s.m_nScrollLeft, 0, 492, IDC_SB_MIN_X_SPIN);
    BindCheck(IDC_SB_MAX_X_ON, &s.m_bScrollRightOn);
    BindValue(IDC_SB_MAX_X, &s.m_nScrollRight, 19, 511, IDC_SB_MAX_X_SPIN);
    BindCheck(IDC_SB_MIN_Y_ON, &s.m_bScrollTopOn);
    BindValue(IDC_SB_MIN_Y, &s.m_nScrollTop, 0, 497, IDC_SB_MIN_Y_SPIN);
    BindCheck(IDC_SB_MAX_Y_ON, &s.m_bScrollBottomOn);
    BindValue(IDC_SB_MAX_Y, &s.m_nScrollBottom, 14, 511, IDC_SB_MAX_Y_SPIN);
    BindCombo(IDC_SB_SCROLL_X, &s.m_nScrollModeX, ScrollModeNames, 0);
    BindValue(IDC_SB_AUTO_X, &s.m_nAutoScrollX, -480, 480, IDC_SB_AUTO_X_SPIN);
    BindCombo(IDC_SB_SCROLL_Y, &s.m_nScrollModeY, ScrollModeNames, 0);
    BindValue(IDC_SB_AUTO_Y, &s.m_nAutoScrollY, -480, 480, IDC_SB_AUTO_Y_SPIN);
    BindCheck(IDC_SB_TIME_ON, &s.m_bTimeLimitOn);
    BindValue(IDC_SB_TIME, &s.m_nTimeLimit, 1, 999, IDC_SB_TIME_SPIN);
    BindValue(IDC_SB_WARNING, &s.m_nWarningTime, 0, 999, IDC_SB_WARNING_SPIN);
    BindValue(IDC_SB_GRAVITY, &s.m_dGravity, 0.1, 1.0, IDC_SB_GRAVITY_SPIN, 0.1);
    BindValue(IDC_SB_HERO_GUARD, &s.m_nHeroImmune, 0, 9999, IDC_SB_HERO_GUARD_SPIN);
    BindValue(IDC_SB_HERO_SAME, &s.m_nHeroImmuneSame, 1, 9999, IDC_SB_HERO_SAME_SPIN);
    BindValue(IDC_SB_ENEMY_GUARD, &s.m_nEnemyImmune, 0, 9999, IDC_SB_ENEMY_GUARD_SPIN);
    BindValue(IDC_SB_ENEMY_SAME, &s.m_nEnemyImmuneSame, 1, 9999, IDC_SB_ENEMY_SAME_SPIN);
    BindCheck(IDC_SB_STATUS, &s.m_bStatusWindow);
    // The list has to be filled before the combo is bound to it. It is a member because the combo
    // is given its address.
    MakeNameList(m_BgmNames, Database.m_Bgms, "なし", 0, 3, 0);
    m_lpBgm = BindCombo(IDC_SB_BGM, &s.m_nBgm, &m_BgmNames, 0);
    OnClick(IDC_SB_BGM_PLAY, [this] { PreviewBgm(); });
    BindCheck(IDC_SB_BGM_LOOP, &s.m_bBgmLoop);
    BindCheck(IDC_SB_BGM_KEEP, &s.m_bKeepBgm);
    BindCheck(IDC_SB_SKIP_CLEAR, &s.m_bNoWaitAfterClear);

    cListParam<cEdBackground> layers;
    // The list control is given both the stage's layers and the page's m_Layers, so inserting,
    // editing and deleting rows does not have to touch the stage before an apply.
    SetBackgroundListParam(layers, &s.m_Backgrounds, &m_Layers);
    m_lpLayers = BindList(layers);
    OnClick(IDC_SB_BG_INSERT, [this] { InsertLayer(); });
    OnClick(IDC_SB_BG_EDIT, [this] { EditLayer(); });
    OnClick(IDC_SB_BG_DELETE, [this] { m_lpLayers->Delete(-1, 0); });
    Handle(IDC_SB_BACKGROUNDS, LBN_SELCHANGE, [this] { m_lpLayers->ReadSel(); });
    Handle(IDC_SB_BACKGROUNDS, LBN_DBLCLK, [this] { EditLayer(); });
    // Its popup menu from a right click on a row and from the keyboard.
    OnListPopup(IDC_SB_BACKGROUNDS, nullptr, true);

    BindCheck(IDC_SB_STOCK_LOAD, &s.m_bStatusFromStock);
    BindCheck(IDC_SB_STOCK_SAVE, &s.m_bStatusToStock);
    BindCheck(IDC_SB_SHOW_STAGE, &s.m_bShowStageNo);
    BindCheck(IDC_SB_SHOW_READY, &s.m_bShowReady);
    BindCheck(IDC_SB_SHOW_CLEAR, &s.m_bShowClear);
    BindCheck(IDC_SB_SHOW_GAMEOVER, &s.m_bShowGameOver);
    // The boxes bind to the fixed array, because the stage's own list may be too short and Commit
    // may resize it, which can move its elements.
    for (int32_t i = 0; i < 5; ++i)
        BindCheck(kRankingBoxes[i], &m_Ranking[i]);
    for (WORD id : {IDC_SB_MEMORY, IDC_SB_UNDO_NOTE})
        BindLabel(id);

    // The size enters both the memory estimate and the hidden widths on the right and bottom, so
    // either size edit refreshes both. The scroll limits below affect only the hidden widths.
    Handle(IDC_SB_WIDTH, [this] {
        UpdateMemoryNote();
        UpdateHiddenWidths();
    });
    Handle(IDC_SB_HEIGHT, [this] {
        UpdateMemoryNote();
        UpdateHiddenWidths();
    });
    for (const cLimitRow& row : kLimits) {
        BindLabel(row.m_wLabel);
        Handle(row.m_wBox, [this] { UpdateHiddenWidths(); });
        Handle(row.m_wEdit, [this] { UpdateHiddenWidths(); });
    }
}

cStageBasicPage::~cStageBasicPage()
{
    // Covers a page deleted while its preview is still marked as playing. After a normal
    // WM_DESTROY the flag is already down and the music is not stopped a second time.
    if (m_bPlayed)
        BgmManager.Stop();
}

LRESULT cStageBasicPage::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    cStageSettingsPage::OnInitDialog(wParam, lParam);
    // The base set-up runs first, so that the list and the edits have their windows and values
    // before the list gets its commands and the notes are worked out from the edits.
    m_lpLayers->SetCommands(kInsertDeleteCommands);
    UpdateNotes();
    return 0;
}

void cStageBasicPage::UpdateNotes()
{
    UpdateMemoryNote();
    UpdateHiddenWidths();
}

void cStageBasicPage::UpdateCtrls()
{
    if (!m_hWnd)
        return;
    // An unticked limit greys its edit and hides its width label. The rules read the boxes and not
    // the stage, so they follow the author's clicks before anything is applied.
    for (const cLimitRow& row : kLimits) {
        const bool on = Ticked(*this, row.m_wBox);
        EnableItem(row.m_wEdit, on);
        ShowItem(row.m_wLabel, on);
    }
    const bool time = Ticked(*this, IDC_SB_TIME_ON);
    EnableItem(IDC_SB_TIME, time);
    EnableItem(IDC_SB_WARNING, time);
    // The ranking boxes work the other way round from the rules above: ticking this box disables
    // them.
    const bool skip = Ticked(*this, IDC_SB_SKIP_CLEAR);
    for (WORD id : kRankingBoxes)
        EnableItem(id, !skip);
}

void cStageBasicPage::UpdateHiddenWidths()
{
    if (!m_hWnd)
        return;
    const cEdStage& s = Stage;
    // The values come from the edits, so the labels follow typing at once. For an edit that is not
    // found, the page's size or the stage's limit stands in.
    const cHiddenWidths h = HiddenWidths(
        EditValue(*this, IDC_SB_WIDTH, m_nNewWidth), EditValue(*this, IDC_SB_HEIGHT, m_nNewHeight),
        EditValue(*this, IDC_SB_MIN_X, s.m_nScrollLeft), EditValue(*this, IDC_SB_MAX_X, s.m_nScrollRight),
        EditValue(*this, IDC_SB_MIN_Y, s.m_nScrollTop), EditValue(*this, IDC_SB_MAX_Y, s.m_nScrollBottom));
    // This order has to match the rows of kLimits: left, right, top, bottom.
    const int32_t cells[] = {h.m_nLeft, h.m_nRight, h.m_nTop, h.m_nBottom};
    for (size_t i = 0; i < 4; ++i)
        SetItemText(m_hWnd, kLimits[i].m_wLabel, HiddenWidthText(cells[i]).c_str());
}

void cStageBasicPage::UpdateMemoryNote()
{
    if (!m_hWnd)
        return;
    const cEdStage& s = Stage;
    // Without a callback for free memory the amount is passed as 0. Commit uses the same rule, so
    // the note and the resize start from the same kind of figure.
    const uint64_t available = EditState.m_fnFreeMemory ? EditState.m_fnFreeMemory() : 0;
    // Both the size shown and the stage's present size go in, together with the undo depth, so the
    // note has to be made again after a resize even if the edits stay the same.
    const cMemoryNote note = MakeMemoryNote(EditValue(*this, IDC_SB_WIDTH, m_nNewWidth),
                                            EditValue(*this, IDC_SB_HEIGHT, m_nNewHeight), s.m_nWidth, s.m_nHeight,
                                            available, s.m_nUndoDepth);
    SetItemText(m_hWnd, IDC_SB_MEMORY, note.m_strMemory.c_str());
    SetItemText(m_hWnd, IDC_SB_UNDO_NOTE, note.m_strUndo.c_str());
}

void cStageBasicPage::PreviewBgm()
{
    // With nothing selected the index becomes 0, which the next test refuses together with any
    // index past the end of the database list. With a Count of 5, only 1 to 4 are played.
    const int32_t b = m_lpBgm && m_lpBgm->GetCurSel() >= 0 ? static_cast<int32_t>(m_lpBgm->GetCurData()) : 0;
    if (b <= 0 || b >= Database.m_Bgms.Count())
        return;
    // Set before the call, so that closing the page stops the music whatever the player reports.
    m_bPlayed = true;
    PlayBgmOrReport(Database.m_Bgms.At(b).m_strPath.c_str());
}

void cStageBasicPage::InsertLayer()
{
    m_lpLayers->InsertEdit(m_lpLayerDialog, m_lpManager, 0, 1);
}

void cStageBasicPage::EditLayer() { m_lpLayers->EditSel(m_lpLayerDialog, m_lpManager, 0, 1); }

void cStageBasicPage::Commit(int32_t nPass)
{
    if (!Shown())
        return;
    // The settings are written before the controls are stored, so the first pass writes the old
    // anchors and the second the new ones. With a single pass, a newly chosen anchor would reach
    // the file only at the next save.
    SaveEditConfigFile(EditConfig, kEditConfigPath);
    cStageSettingsPage::Commit(nPass);
    cEdStage& s = Stage;
    // A short list is grown to five items so that At(i) below stays in range. Items beyond the
    // fifth, if there are any, are left untouched.
    if (s.m_RankingItems.Count() < 5)
        s.m_RankingItems.resize(5, 1);
    for (int32_t i = 0; i < 5; ++i)
        s.m_RankingItems.At(i) = m_Ranking[i];
    // The first pass carries out the size; the second finds it done.
    if (nPass != 0)
        return;
    // The comparison uses the size raised to the stage minimum. A stage already at the minimum,
    // given a width of 1 and an unchanged height, compares as equal and no resize is started.
    // ResizeStage itself gets the page's fields by address, not these two locals.
    const int32_t width = std::max(m_nNewWidth, kStageMinWidth), height = std::max(m_nNewHeight, kStageMinHeight);
    if (width == s.m_nWidth && height == s.m_nHeight)
        return;
    const uint64_t available = EditState.m_fnFreeMemory ? EditState.m_fnFreeMemory() : 0;
    ShowProgress(this, m_lpManager, "サイズを変更しています...", "ステージサイズの変更", nullptr, 1, 1);
    const eStageResize result =
        ResizeStage(s, EditState, &m_nNewWidth, &m_nNewHeight, EditConfig.m_nWidthSide, EditConfig.m_nHeightSide,
                    available);
    // Closed before the result is looked at, so that no outcome leaves the progress window up
    // behind a message box.
    CloseProgress();
    switch (result) {
    case eStageResize::kNoMemory:
        ErrBox("メモリ不足により、サイズの変更に失敗しました！");
        break;
    case eStageResize::kFailed:
        // The stage is as it was: the author keeps working on it.
        ErrBox("サイズの変更に失敗しました！");
        break;
    default:
        break;
    }
}

LRESULT cStageBasicPage::MsgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The preview must not outlive the page's window. Clearing the flag keeps the destructor from
    // stopping music that something else may have started since.
    if (message == WM_DESTROY && m_bPlayed) {
        BgmManager.Stop();
        m_bPlayed = false;
    }
    return cStageSettingsPage::MsgProc(hWnd, message, wParam, lParam);
}

// ---------------------------------------------------------------- page 241

cStageAdvancedPage::cStageAdvancedPage(cStageSettingsSheet* lpSheet)
    : cStageSettingsPage(IDD_STAGE_ADVANCED, lpSheet)
{
    cEdStage& s = Stage;
    BindValue(IDC_SA_FRAME_RATE, &s.m_nFrameRate, 30, 120, IDC_SA_FRAME_RATE_SPIN);
    BindCombo(IDC_SA_HIT_LEVEL, &s.m_nHitLevel, HitLevelNames, 1);
    BindCombo(IDC_SA_PRECISION, &s.m_nHitStep, HitStepNames, 0);
    BindCheck(IDC_SA_Z, &s.m_bZOn);
    BindCheck(IDC_SA_OFFSCREEN, &s.m_bNoDamageOffScreen);
    for (int32_t r = 0; r < kAutoVanishCount; ++r) {
        cEdAutoVanish& v = s.m_AutoVanish[r];
        // Both arrays run left, right, top, bottom, and the position in them becomes part of the
        // control ID, so the dialog's IDs have to follow the same order.
        int32_t* on[] = {&v.m_bLeftOn, &v.m_bRightOn, &v.m_bTopOn, &v.m_bBottomOn};
        int32_t* margin[] = {&v.m_nLeft, &v.m_nRight, &v.m_nTop, &v.m_nBottom};
        for (int32_t side = 0; side < 4; ++side) {
            // The check, edit and spin IDs are three runs of consecutive numbers, four to a row.
            // Row 1, side 2 (top) gives 1 * 4 + 2 = 6, so its controls are each base ID plus 6.
            const WORD i = static_cast<WORD>(r * 4 + side);
            BindCheck(static_cast<WORD>(IDC_SA_VANISH_CHECK + i), on[side]);
            BindValue(static_cast<WORD>(IDC_SA_VANISH_EDIT + i), margin[side], 0, 99,
                      static_cast<WORD>(IDC_SA_VANISH_SPIN + i));
        }
    }
}

void cStageAdvancedPage::UpdateCtrls()
{
    if (!m_hWnd)
        return;
    // Walks the same offsets as the constructor in one run: offset i pairs the box and the edit of
    // one side of one row.
    for (WORD i = 0; i < 4 * kAutoVanishCount; ++i)
        EnableItem(static_cast<WORD>(IDC_SA_VANISH_EDIT + i), Ticked(*this, static_cast<WORD>(IDC_SA_VANISH_CHECK + i)));
}

// ---------------------------------------------------------------- page 242

namespace {

// One hit-box row of page 242: its controls, its fields and its default.
struct cBoxRow {
    // A row without a position has m_wPos 0, m_lpPos null and m_nDefPos -1. The three must agree,
    // because the constructor tests only m_lpPos and the label code tests only m_nDefPos.
    WORD m_wLabel, m_wW, m_wWSpin, m_wH, m_wHSpin, m_wPos;
    int32_t cEdStage::*m_lpW;
    int32_t cEdStage::*m_lpH;
    int32_t cEdStage::*m_lpPos;   // null: no position
    int32_t m_nMax;
    // These defaults are only printed in the row's label. Changing them here does not change what
    // a stage starts with.
    int32_t m_nDefW, m_nDefH, m_nDefPos;
};
using S = cEdStage;
// Pointers to members let one loop bind every row to the global stage. A new box needs a row here
// and its controls in the dialog.
const cBoxRow kBoxRows[] = {
    {IDC_SA2_HBW_LABEL, IDC_SA2_HBW_W, IDC_SA2_HBW_WS, IDC_SA2_HBW_H, IDC_SA2_HBW_HS, IDC_SA2_HBW_POS,
     &S::m_nHeroBlockWalkW, &S::m_nHeroBlockWalkH, &S::m_nHeroBlockWalkPos, 32, 16, 24, 1},
    {IDC_SA2_HBF_LABEL, IDC_SA2_HBF_W, IDC_SA2_HBF_WS, IDC_SA2_HBF_H, IDC_SA2_HBF_HS, IDC_SA2_HBF_POS,
     &S::m_nHeroBlockFlyW, &S::m_nHeroBlockFlyH, &S::m_nHeroBlockFlyPos, 32, 16, 16, 0},
    {IDC_SA2_HCW_LABEL, IDC_SA2_HCW_W, IDC_SA2_HCW_WS, IDC_SA2_HCW_H, IDC_SA2_HCW_HS, IDC_SA2_HCW_POS,
     &S::m_nHeroCharaWalkW, &S::m_nHeroCharaWalkH, &S::m_nHeroCharaWalkPos, 32, 16, 24, 1},
    {IDC_SA2_HCF_LABEL, IDC_SA2_HCF_W, IDC_SA2_HCF_WS, IDC_SA2_HCF_H, IDC_SA2_HCF_HS, IDC_SA2_HCF_POS,
     &S::m_nHeroCharaFlyW, &S::m_nHeroCharaFlyH, &S::m_nHeroCharaFlyPos, 32, 16, 16, 0},
    {IDC_SA2_HI_LABEL, IDC_SA2_HI_W, IDC_SA2_HI_WS, IDC_SA2_HI_H, IDC_SA2_HI_HS, 0, &S::m_nHeroItemW,
     &S::m_nHeroItemH, nullptr, 32, 16, 16, -1},
    {IDC_SA2_HS_LABEL, IDC_SA2_HS_W, IDC_SA2_HS_WS, IDC_SA2_HS_H, IDC_SA2_HS_HS, 0, &S::m_nHeroShotW,
     &S::m_nHeroShotH, nullptr, 32, 12, 8, -1},
    {IDC_SA2_EBW_LABEL, IDC_SA2_EBW_W, IDC_SA2_EBW_WS, IDC_SA2_EBW_H, IDC_SA2_EBW_HS, IDC_SA2_EBW_POS,
     &S::m_nEnemyBlockWalkW, &S::m_nEnemyBlockWalkH, &S::m_nEnemyBlockWalkPos, 32, 16, 24, 1},
    {IDC_SA2_EBF_LABEL, IDC_SA2_EBF_W, IDC_SA2_EBF_WS, IDC_SA2_EBF_H, IDC_SA2_EBF_HS, IDC_SA2_EBF_POS,
     &S::m_nEnemyBlockFlyW, &S::m_nEnemyBlockFlyH, &S::m_nEnemyBlockFlyPos, 32, 16, 16, 0},
    {IDC_SA2_ECW_LABEL, IDC_SA2_ECW_W, IDC_SA2_ECW_WS, IDC_SA2_ECW_H, IDC_SA2_ECW_HS, IDC_SA2_ECW_POS,
     &S::m_nEnemyCharaWalkW, &S::m_nEnemyCharaWalkH, &S::m_nEnemyCharaWalkPos, 32, 12, 24, 1},
    {IDC_SA2_ECF_LABEL, IDC_SA2_ECF_W, IDC_SA2_ECF_WS, IDC_SA2_ECF_H, IDC_SA2_ECF_HS, IDC_SA2_ECF_POS,
     &S::m_nEnemyCharaFlyW, &S::m_nEnemyCharaFlyH, &S::m_nEnemyCharaFlyPos, 32, 12, 16, 0},
    {IDC_SA2_ES_LABEL, IDC_SA2_ES_W, IDC_SA2_ES_WS, IDC_SA2_ES_H, IDC_SA2_ES_HS, 0, &S::m_nEnemyShotW,
     &S::m_nEnemyShotH, nullptr, 32, 30, 30, -1},
    {IDC_SA2_IC_LABEL, IDC_SA2_IC_W, IDC_SA2_IC_WS, IDC_SA2_IC_H, IDC_SA2_IC_HS, 0, &S::m_nItemCharaW,
     &S::m_nItemCharaH, nullptr, 32, 28, 28, -1},
    {IDC_SA2_HSC_LABEL, IDC_SA2_HSC_W, IDC_SA2_HSC_WS, IDC_SA2_HSC_H, IDC_SA2_HSC_HS, 0, &S::m_nHeroShotCharaW,
     &S::m_nHeroShotCharaH, nullptr, 16, 16, 16, -1},
    {IDC_SA2_HSS_LABEL, IDC_SA2_HSS_W, IDC_SA2_HSS_WS, IDC_SA2_HSS_H, IDC_SA2_HSS_HS, 0, &S::m_nHeroShotShotW,
     &S::m_nHeroShotShotH, nullptr, 16, 16, 16, -1},
    {IDC_SA2_ESC_LABEL, IDC_SA2_ESC_W, IDC_SA2_ESC_WS, IDC_SA2_ESC_H, IDC_SA2_ESC_HS, 0, &S::m_nEnemyShotCharaW,
     &S::m_nEnemyShotCharaH, nullptr, 16, 16, 16, -1},
    {IDC_SA2_ESS_LABEL, IDC_SA2_ESS_W, IDC_SA2_ESS_WS, IDC_SA2_ESS_H, IDC_SA2_ESS_HS, 0, &S::m_nEnemyShotShotW,
     &S::m_nEnemyShotShotH, nullptr, 16, 16, 16, -1},
};

// The hero's boxes shown in play: show mode and colour combos, and fields.
struct cShowRow {
    WORD m_wShow, m_wColor;
    int32_t cEdStage::*m_lpShow;
    int32_t cEdStage::*m_lpColor;
};
const cShowRow kShowRows[] = {
    {IDC_SA2_SHOW_BLOCK, IDC_SA2_COLOR_BLOCK, &S::m_nShowHeroBlockRange, &S::m_nHeroBlockRangeColor},
    {IDC_SA2_SHOW_CHARA, IDC_SA2_COLOR_CHARA, &S::m_nShowHeroCharaRange, &S::m_nHeroCharaRangeColor},
    {IDC_SA2_SHOW_SHOT, IDC_SA2_COLOR_SHOT, &S::m_nShowHeroShotRange, &S::m_nHeroShotRangeColor},
    {IDC_SA2_SHOW_ITEM, IDC_SA2_COLOR_ITEM, &S::m_nShowHeroItemRange, &S::m_nHeroItemRangeColor},
};

} // namespace

cStageAdvanced2Page::cStageAdvanced2Page(cStageSettingsSheet* lpSheet)
    : cStageSettingsPage(IDD_STAGE_ADVANCED2, lpSheet)
{
    cEdStage& s = Stage;
    for (const cBoxRow& row : kBoxRows) {
        // Width and height start at 1, so a box cannot be entered as empty. The upper bound comes
        // from the row and is 32 or 16.
        BindValue(row.m_wW, &(s.*row.m_lpW), 1, row.m_nMax, row.m_wWSpin);
        BindValue(row.m_wH, &(s.*row.m_lpH), 1, row.m_nMax, row.m_wHSpin);
        if (row.m_lpPos)
            BindCombo(row.m_wPos, &(s.*row.m_lpPos), RangePosNames, 0);
    }
    for (const cShowRow& row : kShowRows) {
        BindCombo(row.m_wShow, &(s.*row.m_lpShow), RangeDisplayNames, 0);
        BindCombo(row.m_wColor, &(s.*row.m_lpColor), RangeColorNames, 0);
    }
}

LRESULT cStageAdvanced2Page::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    cStageSettingsPage::OnInitDialog(wParam, lParam);
    for (const cBoxRow& row : kBoxRows) {
        // A label that is missing from the dialog is skipped, and the other rows still get their
        // text.
        HWND label = GetDlgItem(m_hWnd, row.m_wLabel);
        if (!label)
            continue;
        wchar_t buf[128] = {};
        // At most 127 characters are read, as the last place is for the terminator. The text is
        // taken from the window and extended, so running this twice on one window would append the
        // defaults twice.
        GetWindowTextW(label, buf, 128);
        cString text(WideToSjis(buf).c_str());
        // The first row gets " (16,24," followed by RangePosNames2[1] and a closing bracket. A row
        // with -1 gets only its size, as in " (16,16)", and never uses -1 as an index.
        if (row.m_nDefPos >= 0)
            text.AppendFormat(" (%d,%d,%s)", row.m_nDefW, row.m_nDefH, RangePosNames2[row.m_nDefPos]);
        else
            text.AppendFormat(" (%d,%d)", row.m_nDefW, row.m_nDefH);
        SetWindowTextW(label, SjisToWide(text.c_str()).c_str());
    }
    return 0;
}

void cStageAdvanced2Page::UpdateCtrls()
{
    if (!m_hWnd)
        return;
    for (const cShowRow& row : kShowRows) {
        auto* show = CtrlOf<cComboCtrl<int32_t>>(row.m_wShow);
        // Entry 0 is the mode that shows nothing. No selection (-1) or a missing combo disables
        // the colour as well.
        EnableItem(row.m_wColor, show && show->GetCurSel() > 0);
    }
}

// ---------------------------------------------------------------- the sheet

cStageSettingsSheet::cStageSettingsSheet(cWindowBase* lpOwner, cDlgManager* lpManager, cPropSheet** lppSlot,
                                         std::function<void()> fnClosed)
    : cPropSheet(lpOwner, lpManager, lppSlot, std::move(fnClosed))
{
}

cStageSettingsSheet::~cStageSettingsSheet()
{
    // The pages go while this part of the sheet still exists, since they hold a pointer to it in
    // m_lpSettings.
    DiscardPages();
}

bool cStageSettingsSheet::CreatePages()
{
    m_lpBasic = new (std::nothrow) cStageBasicPage(this);
    m_lpAdvanced = new (std::nothrow) cStageAdvancedPage(this);
    m_lpAdvanced2 = new (std::nothrow) cStageAdvanced2Page(this);
    // The casts give the list a single element type. The order is the one in which ApplySheet
    // commits the pages.
    for (cDialogBase* page : {static_cast<cDialogBase*>(m_lpBasic), static_cast<cDialogBase*>(m_lpAdvanced),
                              static_cast<cDialogBase*>(m_lpAdvanced2)}) {
        // A page that could not be allocated is left out and its member stays null, which is why
        // ApplySheet tests each pointer.
        if (page)
            m_Pages.push_back(page);
    }
    if (m_Pages.size() != 3)
        OutOfMemory();
    return cPropSheet::CreatePages(kCaption);
}

bool cStageSettingsSheet::ApplySheet(bool)
{
    cStageSettingsPage* pages[] = {m_lpBasic, m_lpAdvanced, m_lpAdvanced2};
    // The pass is the outer loop, so every page has stored once before any page stores again. The
    // basic page comes first, so a resize is done before the advanced pages store their values.
    for (int32_t pass = 0; pass < 2; ++pass)
        for (cStageSettingsPage* page : pages)
            if (page)
                page->Commit(pass);
    // The size the stage has (a refused one stays as it was).
    if (m_lpBasic) {
        // The second pass has stored the typed size again, so the fields are set from the stage
        // before ShowAgain. If 400 was typed and refused on a stage 100 wide, the edit goes back
        // to 100.
        m_lpBasic->m_nNewWidth = Stage.m_nWidth;
        m_lpBasic->m_nNewHeight = Stage.m_nHeight;
    }
    for (cStageSettingsPage* page : pages)
        if (page)
            page->ShowAgain();
    // Comes after ShowAgain because the notes are worked out from what the edits show.
    if (m_lpBasic)
        m_lpBasic->UpdateNotes();
    // Set on every apply, even when no value differs, and the result is always true: a refused
    // resize does not keep the sheet open.
    EditState.m_bModified = 1;
    return true;
}

bool OpenStageSettings(cWindowBase* lpOwner, cDlgManager* lpManager, cPropSheet** lppSlot,
                       std::function<void()> fnClosed, const std::function<void(bool)>& fnShowWindows)
{
    if (!lppSlot)
        return false;
    // The sheet is allocated before any window is disabled or hidden, so the failure below has
    // nothing to undo.
    auto* sheet = new (std::nothrow) cStageSettingsSheet(lpOwner, lpManager, lppSlot, std::move(fnClosed));
    if (!sheet) {
        OutOfMemory();
        return false;
    }
    if (lpManager)
        lpManager->EnableAll(0);
    if (fnShowWindows)
        fnShowWindows(false);
    // The slot takes the new sheet before the earlier one is deleted, so it never points at a
    // deleted sheet. Deleting a null pointer does nothing, so an empty slot needs no test.
    cPropSheet* earlier = *lppSlot;
    *lppSlot = sheet;
    delete earlier;
    // On failure the slot is emptied before the sheet is deleted, then the windows are enabled and
    // shown again. Without that the editor would stay locked with no sheet to close.
    if (!sheet->CreatePages()) {
        *lppSlot = nullptr;
        delete sheet;
        if (lpManager)
            lpManager->EnableAll(1);
        if (fnShowWindows)
            fnShowWindows(true);
        return false;
    }
    return true;
}
