#include "editor/database/win32/DbPatternDialogs.h"

#include "editor/database/win32/DatabaseSheet.h"

namespace {
// The cell and the display time of a pattern.
template <class Pattern>
void BindCellAndTime(cBoundDialog& dialog, Pattern& pattern)
{
    dialog.BindValue(IDC_DB_PATTERN_CELL, &pattern.m_nCell, 0, 9999);
    dialog.BindValue(IDC_DB_PATTERN_TIME, &pattern.m_nTime, 1, 9999);
}
} // namespace

cDbAnimePatternDialog::cDbAnimePatternDialog(WORD wResID, cWindowBase* lpParent, int32_t nKind,
                                             cDlgManager* lpManager, cListCtrl<cDbAnime>* lpList, int32_t bCenter)
    : cRecordDialog(wResID, lpParent, nKind, lpManager, lpList, bCenter)
{
    cListParam<cDbAnimePattern> list;
    SetDbAnimePatternListParam(list, &m_Work.m_Patterns, &m_Patterns, &m_Edit);
    m_lpList = BindList(list);
    BindCellAndTime(*this, m_Edit);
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
    BindCellAndTime(*this, m_Work);
}
