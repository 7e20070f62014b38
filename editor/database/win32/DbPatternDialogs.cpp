#include "editor/database/win32/DbPatternDialogs.h"

#include "editor/database/win32/DatabaseSheet.h"
#include "editor/database/win32/DbAnimePages.h"
#include "editor/database/win32/DbAnimePreview.h"

cDbAnimePatternDialog::cDbAnimePatternDialog(const Open& open)
    : cRecordDialog(kTemplate, open)
{
    // An animation without a pattern (a file may hold one) is shown with
    // the default pattern; the record itself changes only on OK.
    if (m_Work.m_Patterns.Count() == 0)
        m_Work.m_Patterns.push_back(cDbAnimePattern());
    // Only the animation-set page edits slots; an animation opened from the
    // animation page is never shifted by a slot the other page shows. The
    // flying offset is read here once: the page cannot change it while this
    // modal dialog runs.
    if (const cDatabaseSheet* sheet = cDatabaseSheet::Open())
        if (sheet->GetCurPage() == kDbPageAnimeSet)
            if (auto* sets = static_cast<cDbAnimeSetPage*>(sheet->Page(kDbPageAnimeSet))) {
                m_nSlot = sets->m_lpSlots ? sets->m_lpSlots->GetCurIndex() : -1;
                auto* fly = sets->CtrlOf<cEditValCtrl<int32_t>>(IDC_DB_FLY_SHIFT);
                if (m_nSlot >= 2 && fly && fly->m_hWnd)
                    m_nFlyShift = fly->GetValue();
            }
    cListParam<cDbAnimePattern> list;
    SetDbAnimePatternListParam(list, &m_Work.m_Patterns, &m_Patterns, &m_Edit);
    m_lpList = BindList(list);
    OnListPopup(list.m_wID, [this](cListCtrlBase&) {
        ShowPattern();
        DrawPreview();
    });
    BindCheck(IDC_DB_PATTERN_RUN, &m_Edit.m_bRunCommand);
    m_lpCell = BindValue(IDC_DB_PATTERN_CELL, &m_Edit.m_nCell, 0, 299, IDC_DB_PATTERN_CELL_SPIN);
    BindValue(IDC_DB_PATTERN_TIME, &m_Edit.m_nTime, 1, 9999, IDC_DB_PATTERN_TIME_SPIN);
    m_lpPreview = BindDbAnimePreview(*this, IDC_DB_PATTERN_PREVIEW);
    Handle(IDC_DB_PATTERN_LIST, LBN_SELCHANGE, [this] {
        m_lpList->ReadSel();
        ShowPattern();
    });
    // Refused (with a beep) at 99 patterns, and below one.
    OnClick(IDC_DB_PATTERN_INSERT, [this] {
        if (m_lpList->Insert())
            ShowPattern();
    });
    OnClick(IDC_DB_PATTERN_DELETE, [this] {
        if (m_lpList->Delete(-1, 0))
            ShowPattern();
    });
}

LRESULT cDbAnimePatternDialog::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    cRecordDialog::OnInitDialog(wParam, lParam);
    if (HWND corner = GetDlgItem(m_hWnd, IDC_DB_CORNER))
        ShowWindow(corner, SW_HIDE);
    m_lpList->SetMenuAccel(kDbPatternCommands.wAccelTable, kDbPatternCommands.wMenu, kDbPatternCommands.nMode,
                           kDbPatternCommands.nSet);
    // An animation set's slot runs no command: the flag is the animations' own.
    if (const cDatabaseSheet* sheet = cDatabaseSheet::Open())
        if (sheet->GetCurPage() == kDbPageAnimeSet)
            EnableItem(IDC_DB_PATTERN_RUN, 0);
    DrawPreview();
    return 0;
}

LRESULT cDbAnimePatternDialog::MsgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    const LRESULT r = cRecordDialog::MsgProc(hWnd, message, wParam, lParam);
    // Only a command, a spin or a notification can change the shown pattern;
    // redrawing after every mouse move and paint would redraw without end.
    if (message == WM_COMMAND || message == WM_VSCROLL || message == WM_HSCROLL || message == WM_NOTIFY)
        DrawPreview();
    return r;
}

void cDbAnimePatternDialog::DrawPreview()
{
    if (!m_bInitialised || !m_lpCell || !m_lpCell->m_hWnd)
        return;
    const int32_t frame = m_Work.m_wSampleCell + m_lpCell->GetValue() + m_nFlyShift;
    DrawDbAnimePreview(m_lpPreview, m_Work.m_bySampleKind, m_Work.m_wSampleNo, frame);
}

void cDbAnimePatternDialog::ShowPattern()
{
    ShowDataExcept(IDC_DB_PATTERN_LIST);
}

void cDbAnimePatternDialog::OnCtrlChanged(WORD wID)
{
    // Showing a pattern writes the controls, which report it as typing, and
    // "挿入" and "削除" only show the pattern that became current: a value
    // out of the controls' range (from a file) would be clamped and stored
    // though nobody edited it.
    if (IsShowing() || wID == IDC_DB_PATTERN_INSERT || wID == IDC_DB_PATTERN_DELETE)
        return;
    for (int32_t i = 0; i < m_Ctrls.Count(); ++i) {
        if (m_Ctrls.At(i)->m_wID != IDC_DB_PATTERN_LIST)
            m_Ctrls.At(i)->CtrlToData();
    }
    m_lpList->StoreEdit();
}

cDbEffectPatternDialog::cDbEffectPatternDialog(const Open& open)
    : cRecordDialog(kTemplate, open)
{
    // A frame of the bitmap (at most 640 one-dot frames wide), and a time
    // that may be 0 though a new pattern starts at 1.
    BindValue(IDC_DB_EFFECT_FRAME, &m_Work.m_nCell, 0, 640, IDC_DB_EFFECT_FRAME_SPIN);
    BindValue(IDC_DB_EFFECT_TIME, &m_Work.m_nTime, 0, 999, IDC_DB_EFFECT_TIME_SPIN);
}

LRESULT cDbEffectPatternDialog::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    cRecordDialog::OnInitDialog(wParam, lParam);
    if (HWND corner = GetDlgItem(m_hWnd, IDC_DB_CORNER))
        ShowWindow(corner, SW_HIDE);
    return 0;
}
