/*
 * Edits one world map event, page by page, on a working copy. A change in a control goes into
 * m_Page, from there into the page list's working vector, and on OK through m_Work into the event;
 * choosing another page runs the other way, from the list into m_Page and then into the controls.
 * The list and m_Page must therefore be kept in step after each edit. Variable names are the
 * exception: a rename changes the shared table and is saved at once, so Cancel does not take it
 * back.
 */
#include "editor/objects/worldmap/win32/WorldEventDialog.h"

#include <algorithm>

#include "common/util/MesBox.h"
#include "common/window/win32/FileDialog.h"
#include "editor/data/CommonVarNames.h"
#include "editor/data/EditState.h"
#include "editor/framework/FileUtils.h"
#include "editor/framework/ListInstances.h"
#include "editor/framework/TextHelpers.h"
#include "editor/framework/win32/InputDialogs.h"
#include "editor/objects/worldmap/WorldMapEdit.h"
#include "editor/objects/worldmap/win32/WorldMapIds.h"
#include "editor/shell/graphics/win32/EditGraphics.h"
#include "game/data/records/FlowVocabulary.h"

namespace {

// Without the terminating zero; BrowseStage adds one byte for it.
constexpr int32_t kPathBytes = 259;
constexpr int32_t kNameChars = 20;
constexpr int32_t kVarNameChars = 12;
// Pairs of label and pattern, each ended by a zero; the literal's own final zero closes the list.
constexpr char kStageFilter[] = "StageFile ( *.stg4_* )\0*.stg4_*\0";
constexpr WORD kWorldFields[] = {IDC_WEV_WORLD_NAME, IDC_WEV_STAGE, IDC_WEV_BROWSE, IDC_WEV_PASS, IDC_WEV_REPLAY,
                                 IDC_WEV_GAME_CLEAR};

} // namespace

cWorldEventDialog::cWorldEventDialog(cEdWorldEvent* lpEvent, cWindowBase* lpParent, cDlgManager* lpManager, bool bNew)
    : cRecordDialog(lpEvent, IDD_WORLD_EVENT, lpParent, lpManager, nullptr, 0)
{
    m_Context.m_bNew = bNew ? 1 : 0;
    // The list and the page controls need a page to show. It is added to the working copy, so
    // Cancel leaves an event without pages as it was.
    if (m_Work.m_Pages.empty())
        m_Work.m_Pages.emplace_back();
    // The graphic choices: one per 32-pixel row of the event sheet.
    const cGdiSurface& sheet = EditGraphics[kSheetWorldEvent].m_Surface;
    // A sheet 100 pixels high gives 100 / 32 = 3 choices, "1" to "3". A sheet with no height still
    // gives one, so the combo is not empty.
    const int32_t rows = std::max(sheet.m_nHeight / 32, 1);
    for (int32_t i = 1; i <= rows; ++i) {
        cString s;
        s.Format("%d", i);
        m_GraphicNames.push_back(s);
    }
    BuildVariableNames();

    OnDrawItem(IDC_WEV_PREVIEW, [this](const DRAWITEMSTRUCT& d) {
        // Black stays visible when the sheet has no device context. Otherwise the picture comes
        // from m_Page, so edits not yet confirmed show too, with the same column and row rule as
        // PlanEventMarker.
        FillRect(d.hDC, &d.rcItem, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        const cGdiSurface& sheet = EditGraphics[kSheetWorldEvent].m_Surface;
        if (sheet.m_hDC)
            BitBlt(d.hDC, 0, 0, 32, 32, sheet.m_hDC, m_Page.m_nWorldNumber == 0 ? 32 : 0, m_Page.m_nGraphic * 32,
                   SRCCOPY);
    });
    BindText(IDC_WEV_NAME, &m_Work.m_strName, kNameChars, 1);
    // The pages of the working copy through the list's own working vector,
    // written back into the copy with the other controls on OK.
    cListParam<cEdWorldEventPage> pages;
    // m_Page is the list's edit element and also what the page controls below are bound to, which
    // is how a page passes between them.
    SetWorldEventPageListParam(pages, &m_Work.m_Pages, &m_PageWork, &m_Page);
    m_lpPages = BindList(pages);
    OnListMenu(IDC_WEV_PAGES);
    BindValue(IDC_WEV_NEED_WORLD, &m_Page.m_nNeedWorld, 0, 999, IDC_WEV_NEED_WORLD_SPIN);
    m_lpVariables = BindCombo(IDC_WEV_VARIABLE, &m_Page.m_nNeedVariable, &m_VariableNames, 0);
    BindValue(IDC_WEV_VALUE, &m_Page.m_nNeedValue, -999999, 999999, IDC_WEV_VALUE_SPIN);
    BindCombo(IDC_WEV_COMPARE, &m_Page.m_nNeedCompare, CompareNames, 0);
    BindValue(IDC_WEV_SCORE, &m_Page.m_nNeedScore, -999999, 999999, IDC_WEV_SCORE_SPIN);
    BindCombo(IDC_WEV_GRAPHIC, &m_Page.m_nGraphic, &m_GraphicNames, 0);
    BindCombo(IDC_WEV_TYPE, &m_Page.m_nType, WorldEventTypeNames, 0);
    BindText(IDC_WEV_WORLD_NAME, &m_Page.m_strWorldName, kNameChars, 1);
    BindText(IDC_WEV_STAGE, &m_Page.m_strStartStage, kPathBytes, 0);
    BindValue(IDC_WEV_NUMBER, &m_Page.m_nWorldNumber, 0, 999, IDC_WEV_NUMBER_SPIN);
    BindCheck(IDC_WEV_PASS, &m_Page.m_bPassUncleared);
    BindCheck(IDC_WEV_REPLAY, &m_Page.m_bReplayable);
    BindCombo(IDC_WEV_GAME_CLEAR, &m_Page.m_nGameClear, AfterLastStageNames, 0);
    // ReadSel must come first: it brings the chosen page into m_Page, and ShowPage would otherwise
    // show the page chosen before.
    Handle(IDC_WEV_PAGES, LBN_SELCHANGE, [this] {
        m_lpPages->ReadSel();
        ShowPage();
    });
    OnClick(IDC_WEV_INSERT, [this] {
        m_lpPages->Insert();
        ShowPage();
    });
    OnClick(IDC_WEV_DELETE, [this] {
        m_lpPages->Delete(-1, 0);
        ShowPage();
    });
    OnClick(IDC_WEV_RENAME, [this] { RenameVariable(); });
    OnClick(IDC_WEV_BROWSE, [this] { BrowseStage(); });
}

// Keeps row number and variable number equal: row 0 is the entry for no condition, and the loop
// starts at variable 1, so variable 5 is row 5. Rename relies on this when it rebuilds the rows.
void cWorldEventDialog::BuildVariableNames()
{
    m_VariableNames.clear();
    m_VariableNames.push_back(cString("変数条件なし"));
    for (int32_t i = 1; i < CommonVarNames.Count(); ++i) {
        cString num, row;
        FormatNumberZ(num, i, 3);
        row.Format("%s %s", num.c_str(), CommonVarNames.At(i).m_strName.c_str());
        m_VariableNames.push_back(row);
    }
}

LRESULT cWorldEventDialog::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    cRecordDialog::OnInitDialog(wParam, lParam);
    m_lpPages->SetCommands(kInsertDeleteCommands);
    // The first page always exists here, since the constructor adds one when the event has none.
    m_lpPages->SetSelOnly(0, 1);
    ShowPage();
    return 0;
}

void cWorldEventDialog::ShowPage()
{
    // The list is left out because it is the source of the page being shown. The preview has no
    // bound value, so it is repainted separately below.
    ShowDataExcept(IDC_WEV_PAGES);
    UpdateCtrls();
    if (HWND preview = GetDlgItem(m_hWnd, IDC_WEV_PREVIEW))
        InvalidateRect(preview, nullptr, FALSE);
}

void cWorldEventDialog::UpdateCtrls()
{
    // Variable 0 means no variable condition, so there is nothing to compare.
    EnableItem(IDC_WEV_VALUE, m_Page.m_nNeedVariable != 0);
    EnableItem(IDC_WEV_COMPARE, m_Page.m_nNeedVariable != 0);
    const bool world = m_Page.m_nType == WORLD_EVENT_WORLD;
    EnableItem(IDC_WEV_NUMBER, world);
    for (WORD id : kWorldFields)
        EnableItem(id, world);
}

void cWorldEventDialog::OnCtrlChanged(WORD wID)
{
    // Filling the controls also reports changes. Without this test a half-filled dialog would be
    // read back and overwrite the page with values of the one shown before.
    if (IsShowing() || !m_bInitialised)
        return;
    // Every change goes into the page and the page into the list, so that
    // the list's text follows the world number at once.
    for (int32_t i = 0; i < m_Ctrls.Count(); ++i)
        if (m_Ctrls.At(i)->m_wID != IDC_WEV_PAGES)
            m_Ctrls.At(i)->CtrlToData();
    if (wID == IDC_WEV_TYPE && m_Page.m_nType != WORLD_EVENT_WORLD && m_Page.m_nWorldNumber != 0) {
        // A road or a wall has no world number.
        m_Page.m_nWorldNumber = 0;
        // The box still holds the old number, and the loop above would read it back into the page
        // at the next change.
        if (auto* c = CtrlOf<cEditValCtrl<int32_t>>(IDC_WEV_NUMBER))
            c->DataToCtrl();
    }
    // Comes after the reset, so that the list receives the page with number 0.
    m_lpPages->StoreEdit();
    if (wID != IDC_WEV_NUMBER)
        UpdateCtrls();
    if (wID == IDC_WEV_GRAPHIC || wID == IDC_WEV_NUMBER)
        if (HWND preview = GetDlgItem(m_hWnd, IDC_WEV_PREVIEW))
            InvalidateRect(preview, nullptr, FALSE);
}

void cWorldEventDialog::OnPaint()
{
    if (HWND preview = GetDlgItem(m_hWnd, IDC_WEV_PREVIEW))
        InvalidateRect(preview, nullptr, FALSE);
}

LRESULT cWorldEventDialog::MsgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return cRecordDialog::MsgProc(hWnd, message, wParam, lParam);
}

void cWorldEventDialog::RenameVariable()
{
    const int32_t v = m_Page.m_nNeedVariable;
    // 0 is the row for no condition, and a number past the table, as from a stale event, has no
    // name to change.
    if (v <= 0 || v >= CommonVarNames.Count()) {
        MessageBeep(MB_OK);
        return;
    }
    // A copy is edited, so cancelling the input leaves the table alone.
    cString name = CommonVarNames.At(v).m_strName;
    if (!InputString(this, m_lpManager, &name, kVarNameChars, 1, "変数名の入力", CtrlOf<cButtonCtrl>(IDC_WEV_RENAME),
                     0))
        return;
    CommonVarNames.At(v).m_strName = name;
    BuildVariableNames();
    if (m_lpVariables) {
        // The rows were rebuilt, so the combo takes them again and then shows the page's variable
        // once more; its number has not changed.
        m_lpVariables->SetStrings(&m_VariableNames);
        m_lpVariables->DataToCtrl();
    }
    SaveCommonVarNames();
}

void cWorldEventDialog::BrowseStage()
{
    char name[kPathBytes + 1] = "";
    if (!OpenFileDialog(m_hWnd, name, sizeof name, "data\\stg4", "ステージファイルの選択", kStageFilter, "stg4_*", 0,
                        nullptr))
        return;
    // Players get the game's folder only: a file outside it is refused.
    if (!TakePathInsideWorkFolder(name))
        return;
    m_Page.m_strStartStage = name;
    // The edit box must follow the page, or the next control change would read the old path back
    // over the new one.
    if (auto* edit = CtrlOf<cEditCtrl>(IDC_WEV_STAGE))
        edit->DataToCtrl();
    m_lpPages->StoreEdit();
}

void cWorldEventDialog::OnOK()
{
    // Collects the last edits and puts the page into the list before Store writes it; 0 stands for
    // no particular control.
    OnCtrlChanged(0);
    // Runs while the event still holds its old values, which an undo step has to record.
    if (m_fnBeforeStore)
        m_fnBeforeStore();
    if (!Store()) {
        End(0);
        return;
    }
    EditState.m_bWorldMapModified = 1;
    End(1);
}
