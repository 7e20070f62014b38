#include "editor/database/win32/DbPatternDialogs.h"

#include "editor/database/win32/DatabaseSheet.h"

cDbAnimePatternDialog::cDbAnimePatternDialog(WORD wResID, cWindowBase* lpParent, int32_t nKind,
                                             cDlgManager* lpManager, cListCtrl<cDbAnime>* lpList, int32_t bCenter)
    : cRecordDialog(wResID, lpParent, nKind, lpManager, lpList, bCenter)
{
    cListParam<cDbAnimePattern> list;
    SetDbAnimePatternListParam(list, &m_Work.m_Patterns, &m_Patterns, &m_Edit);
    m_lpList = BindList(list);
    BindValue(IDC_DB_PATTERN_CELL, &m_Edit.m_nCell, 0, 9999);
    BindValue(IDC_DB_PATTERN_TIME, &m_Edit.m_nTime, 1, 9999);
    BindCheck(IDC_DB_PATTERN_RUN, &m_Edit.m_bRunCommand);
    Handle(IDC_DB_PATTERN_LIST, LBN_SELCHANGE, [this] {
        m_lpList->ReadSel();
        ShowDataExcept(IDC_DB_PATTERN_LIST);
    });
}

LRESULT cDbAnimePatternDialog::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    cRecordDialog::OnInitDialog(wParam, lParam);
    m_lpList->SetMenuAccel(kDbPatternCommands.wAccelTable, kDbPatternCommands.wMenu, kDbPatternCommands.nMode,
                           kDbPatternCommands.nSet);
    // An animation set's slot runs no command: "実行" is the animations' own.
    if (const cDatabaseSheet* sheet = cDatabaseSheet::Open())
        if (sheet->GetCurPage() == kDbPageAnimeSet)
            EnableItem(IDC_DB_PATTERN_RUN, 0);
    return 0;
}

void cDbAnimePatternDialog::OnCtrlChanged(WORD wID)
{
    for (int32_t i = 0; i < m_Ctrls.Count(); ++i) {
        if (m_Ctrls.At(i)->m_wID != IDC_DB_PATTERN_LIST)
            m_Ctrls.At(i)->CtrlToData();
    }
    m_lpList->StoreEdit();
}

cDbEffectPatternDialog::cDbEffectPatternDialog(WORD wResID, cWindowBase* lpParent, int32_t nKind,
                                               cDlgManager* lpManager, cListCtrl<cDbEffectPattern>* lpList,
                                               int32_t bCenter)
    : cRecordDialog(wResID, lpParent, nKind, lpManager, lpList, bCenter)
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
