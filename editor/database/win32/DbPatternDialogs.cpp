#include "editor/database/win32/DbPatternDialogs.h"

namespace {
// The list's current record, or null.
template <class T>
T* CurrentRecord(cListCtrl<T>* lpList)
{
    if (!lpList || !lpList->m_lpWork)
        return nullptr;
    int32_t i = lpList->GetCurIndex();
    return lpList->m_lpWork->InRange(i) ? &lpList->m_lpWork->At(i) : nullptr;
}
} // namespace

cDbPatternDialogBase::cDbPatternDialogBase(WORD wResID, cWindowBase* lpParent, int32_t nKind, cDlgManager* lpManager,
                                           cCtrlBase* lpList, int32_t bCenter)
    : cDialogBase(wResID, lpParent, nKind, lpManager, lpList, bCenter)
{
}

void cDbPatternDialogBase::BindCellAndTime(int32_t* lpCell, int32_t* lpTime)
{
    m_Values.resize(2);
    m_Values.At(0).m_Param.Set(kDbPatternCellID, lpCell, 0, 9999, 0, 1);
    m_Values.At(1).m_Param.Set(kDbPatternTimeID, lpTime, 1, 9999, 0, 1);
}

LRESULT cDbPatternDialogBase::MsgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT r = WndProc(hWnd, message, wParam, lParam);
    if (message == WM_INITDIALOG)
        return TRUE;
    if (message == WM_CLOSE) {
        End(0);
        return TRUE;
    }
    return r;
}

cDbAnimePatternDialog::cDbAnimePatternDialog(WORD wResID, cWindowBase* lpParent, int32_t nKind,
                                             cDlgManager* lpManager, cListCtrl<cDbAnime>* lpList, int32_t bCenter)
    : cDbPatternDialogBase(wResID, lpParent, nKind, lpManager, lpList, bCenter), m_lpList(lpList)
{
    m_lpRecord = CurrentRecord(lpList);
    SetDbAnimePatternListParam(m_Patterns.m_Param, m_lpRecord ? &m_lpRecord->m_Patterns : nullptr, &m_Work, &m_Edit);
    BindCellAndTime(&m_Edit.m_nCell, &m_Edit.m_nTime);
    m_Checks.resize(1);
    m_Checks.At(0).m_Param.Set(kDbPatternRunID, &m_Edit.m_bRunCommand);
}

LRESULT cDbAnimePatternDialog::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    cDialogBase::OnInitDialog(wParam, lParam);
    AttachList(m_Patterns);
    m_Patterns.m_Ctrl.SetMenuAccel(kDbPatternCommands.wAccelTable, kDbPatternCommands.wMenu,
                                   kDbPatternCommands.nMode, kDbPatternCommands.nSet);
    AttachCtrls(m_Values);
    AttachCtrls(m_Checks);
    ShowData();
    return 0;
}

void cDbAnimePatternDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    cDialogBase::OnCommand(wParam, lParam);
    WORD id = LOWORD(wParam), code = HIWORD(wParam);
    if (id == IDOK && code == BN_CLICKED) {
        m_Patterns.m_Ctrl.CtrlToData();
        End(m_lpRecord ? 1 : 0);
    } else if (id == IDCANCEL && code == BN_CLICKED) {
        End(0);
    } else if (id == kDbPatternListID && code == LBN_SELCHANGE) {
        m_Patterns.m_Ctrl.ReadSel();
        ShowDataExcept(kDbPatternListID);
    } else if (GetChangedCtrlID(wParam)) {
        // A value of the selected pattern: into the pattern, then the row.
        for (auto& v : m_Values)
            v.m_Ctrl.CtrlToData();
        for (auto& c : m_Checks)
            c.m_Ctrl.CtrlToData();
        m_Patterns.m_Ctrl.StoreEdit();
    } else if (!lParam) {
        if (m_Patterns.m_Ctrl.OnAccelCommand(wParam) || m_Patterns.m_Ctrl.OnMenuCommand(wParam))
            ShowDataExcept(kDbPatternListID);
    }
    RedrawList();
}

cDbEffectPatternDialog::cDbEffectPatternDialog(WORD wResID, cWindowBase* lpParent, int32_t nKind,
                                               cDlgManager* lpManager, cListCtrl<cDbEffectPattern>* lpList,
                                               int32_t bCenter)
    : cDbPatternDialogBase(wResID, lpParent, nKind, lpManager, lpList, bCenter), m_lpList(lpList)
{
    if (cDbEffectPattern* r = CurrentRecord(lpList))
        m_Edit = *r;
    BindCellAndTime(&m_Edit.m_nCell, &m_Edit.m_nTime);
}

LRESULT cDbEffectPatternDialog::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    cDialogBase::OnInitDialog(wParam, lParam);
    AttachCtrls(m_Values);
    ShowData();
    return 0;
}

void cDbEffectPatternDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    cDialogBase::OnCommand(wParam, lParam);
    WORD id = LOWORD(wParam), code = HIWORD(wParam);
    if (id == IDOK && code == BN_CLICKED) {
        cDbEffectPattern* r = CurrentRecord(m_lpList);
        if (r) {
            AllCtrlToData();
            *r = m_Edit;
        }
        End(r ? 1 : 0);
    } else if (id == IDCANCEL && code == BN_CLICKED) {
        End(0);
    }
}
