#include "editor/flows/win32/ConditionKindChooser.h"

#include "common/util/MesBox.h"
#include "editor/data/EditState.h"

namespace {
// Without a parent of its own the chooser belongs to the open data sheet.
cConditionKindChooser::Open OnOpenSheet(cConditionKindChooser::Open open)
{
    if (!open.m_lpParent)
        open.m_lpParent = EditState.m_lpOpenSheet;
    return open;
}
} // namespace

cConditionKindChooser::cConditionKindChooser(const Open& open)
    : cRecordDialog(kTemplate, OnOpenSheet(open))
{
    for (int32_t k = 1; k < kConditionKindCount; ++k)
        OnClick(static_cast<WORD>(IDC_COND_KIND_FIRST + k - 1), [this, k] {
            // A greyed button's click (sent, not pressed) chooses nothing.
            if (!FindConditionDialog(k))
                return;
            const int32_t r = RunKindDialog(k);
            End(r == 1 && Store() ? 1 : 0);
        });
}

LRESULT cConditionKindChooser::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    cRecordDialog::OnInitDialog(wParam, lParam);
    for (int32_t k = 1; k < kConditionKindCount; ++k) {
        if (auto* button = CtrlOf<cButtonCtrl>(static_cast<WORD>(IDC_COND_KIND_FIRST + k - 1))) {
            button->SetText(ConditionKindNames[k]);
            // Nothing the author can click may do nothing.
            button->Enable(FindConditionDialog(k) != nullptr);
        }
    }
    if (!m_Context.m_nWord[kConditionAllowDistance] && EditState.m_nLayer != 1)
        EnableItem(IDC_COND_KIND_DISTANCE, 0);
    // An existing condition keeps its kind: its dialog opens at once and the
    // chooser ends before it shows. A kind without a dialog (a damaged
    // record) leaves the choice to the author.
    const int32_t kind = m_Work.m_byKind;
    if (!m_Context.m_bNew && kind >= 1 && kind < kConditionKindCount && FindConditionDialog(kind))
        SendMessageW(m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_COND_KIND_FIRST + kind - 1, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(m_hWnd, IDC_COND_KIND_FIRST + kind - 1)));
    return 0;
}

int32_t cConditionKindChooser::RunKindDialog(int32_t kind)
{
    if (!FindConditionDialog(kind))
        return 0;
    m_Work.m_byKind = static_cast<int8_t>(kind);
    cConditionEditContext context = m_Context;
    context.m_lpRecord = &m_Work;
    return RunConditionDialog(kind, this, &context, m_lpManager, m_lpOwnerCtrl, &m_lpKindDialog);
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
    return list.EditSelCore(chooser, &context, lpManager, 0, 1, nullptr);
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
