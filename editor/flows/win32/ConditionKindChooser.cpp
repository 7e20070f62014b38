#include "editor/flows/win32/ConditionKindChooser.h"

#include <memory>
#include <new>

#include "common/util/MesBox.h"
#include "editor/data/EditState.h"

namespace {

// The kind dialog of kind k (1 .. 7), made on the heap; null for another kind.
cConditionDialog* MakeKindDialog(int32_t kind, cWindowBase* lpParent, cConditionEditContext* lpContext,
                                 cDlgManager* lpManager, cCtrlBase* lpAnchor)
{
    switch (kind) {
    case 1:
        return new (std::nothrow) cCommonVarCondDialog(IDD_COND_COMMON_VAR, lpParent, 1, lpContext, lpManager, lpAnchor, 1);
    case 2:
        return new (std::nothrow) cStageVarCondDialog(IDD_COND_STAGE_VAR, lpParent, 1, lpContext, lpManager, lpAnchor, 1);
    case 3:
        return new (std::nothrow) cCharaVarCondDialog(IDD_COND_CHARA_VAR, lpParent, 1, lpContext, lpManager, lpAnchor, 1);
    case 4:
        return new (std::nothrow) cStatusCondDialog(IDD_COND_STATUS, lpParent, 1, lpContext, lpManager, lpAnchor, 1);
    case 5:
        return new (std::nothrow) cStatusCond2Dialog(IDD_COND_STATUS2, lpParent, 1, lpContext, lpManager, lpAnchor, 1);
    case 6:
        return new (std::nothrow) cStatusCond3Dialog(IDD_COND_STATUS3, lpParent, 1, lpContext, lpManager, lpAnchor, 1);
    case 7:
        return new (std::nothrow) cDistanceCondDialog(IDD_COND_DISTANCE, lpParent, 1, lpContext, lpManager, lpAnchor, 1);
    default:
        return nullptr;
    }
}

} // namespace

cConditionKindChooser::cConditionKindChooser(WORD wResID, cWindowBase* lpParent, int32_t nKind,
                                             cConditionEditContext* lpContext, cDlgManager* lpManager,
                                             cCtrlBase* lpAnchor, int32_t bCenter)
    : cRecordDialog(wResID, lpParent ? lpParent : EditState.m_lpOpenSheet, nKind, lpContext, lpManager, lpAnchor,
                    bCenter)
{
    for (int32_t k = 1; k < kConditionKindCount; ++k)
        OnClick(static_cast<WORD>(IDC_COND_KIND_FIRST + k - 1), [this, k] {
            const INT_PTR r = RunKindDialog(k);
            End(r == IDOK && Store() ? IDOK : 0);
        });
}

LRESULT cConditionKindChooser::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    cRecordDialog::OnInitDialog(wParam, lParam);
    for (int32_t k = 1; k < kConditionKindCount; ++k) {
        if (auto* button = CtrlOf<cButtonCtrl>(static_cast<WORD>(IDC_COND_KIND_FIRST + k - 1)))
            button->SetText(ConditionKindNames[k]);
    }
    EnableItem(IDC_COND_KIND_DISTANCE, m_Context.m_nWord[kConditionAllowDistance] || EditState.m_nLayer == 1);
    // An existing condition keeps its kind: its dialog opens at once and the
    // chooser ends before it shows. A kind without a dialog (a damaged
    // record) leaves the choice to the author.
    const int32_t kind = m_Work.m_byKind;
    if (!m_Context.m_bNew && kind >= 1 && kind < kConditionKindCount)
        SendMessageW(m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_COND_KIND_FIRST + kind - 1, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(m_hWnd, IDC_COND_KIND_FIRST + kind - 1)));
    return 0;
}

INT_PTR cConditionKindChooser::RunKindDialog(int32_t kind)
{
    m_Work.m_byKind = static_cast<int8_t>(kind);
    cConditionEditContext context = m_Context;
    context.m_lpRecord = &m_Work;
    std::unique_ptr<cConditionDialog> dialog(MakeKindDialog(kind, this, &context, m_lpManager, m_lpOwnerCtrl));
    if (!dialog) {
        if (kind >= 1 && kind < kConditionKindCount)
            OutOfMemory();
        return 0;
    }
    return dialog->DoModal(0);
}

LRESULT cConditionKindChooser::MsgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    const LRESULT r = cRecordDialog::MsgProc(hWnd, message, wParam, lParam);
    if (r)
        OnPaint();
    return r;
}

void cConditionKindChooser::OnPaint()
{
    if (m_lpParentClass) {
        m_lpParentClass->RedrawList();
    } else if (!m_bParentReported) {
        m_bParentReported = 1;
        DebugBoxF("m_lpParentClass->RedrawList()できない！ m_lpParentClass->RedrawList() = %u", 0u);
    }
}

namespace {

int32_t RunChooser(cListCtrl<cEdCondition>& list, cDlgManager* lpManager, int32_t bNew, int32_t bAllowDistance)
{
    const int32_t i = list.GetCurIndex();
    if (!list.m_lpWork || !list.m_lpWork->InRange(i))
        return 0;
    cConditionEditContext context = MakeConditionContext(&list.m_lpWork->At(i), bNew, bAllowDistance);
    cConditionKindChooser* chooser = nullptr;
    return list.EditSelCore(chooser, IDD_COND_KIND, &context, lpManager, 0, 1, nullptr);
}

} // namespace

int32_t EditCondition(cListCtrl<cEdCondition>& list, cDlgManager* lpManager, int32_t bAllowDistance)
{
    list.m_nLastOp = kListOpEdit;
    const int32_t r = RunChooser(list, lpManager, 0, bAllowDistance);
    // A variable renamed in a cancelled dialog keeps its new name: the rows
    // show it at once.
    if (!r) {
        list.UpdateList();
        list.Refresh();
    }
    return r;
}

int32_t InsertCondition(cListCtrl<cEdCondition>& list, cDlgManager* lpManager, int32_t bAllowDistance)
{
    return list.InsertEditWith([&] { return RunChooser(list, lpManager, 1, bAllowDistance); });
}
