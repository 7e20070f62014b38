#include "editor/objects/sheets/win32/ItemEffectChooser.h"

#include <new>

#include "common/platform/win32/Sjis.h"
#include "common/util/MesBox.h"
#include "editor/data/EditState.h"
#include "editor/flows/CommandKinds.h"
#include "editor/flows/win32/CommandChooser.h"
#include "editor/objects/sheets/SheetRules.h"
#include "editor/objects/sheets/win32/CharaDataPage4.h"
#include "game/data/records/EdItem.h"

cItemEffectChooser::cItemEffectChooser(const Open& open)
    : cRecordDialog(kTemplate, open)
{
    BindChoices(
        *this, m_Choices, kEntryCount, kItemEffectCount,
        [](int32_t i) -> WORD {
            if (i == kItemEffectFlowChange)
                return IDD_FLOW_CHANGE_EFFECT;
            const cCommandDialogEntry* entry = FindCommandDialog(FlowKindOfItemEffect(i));
            return entry ? entry->m_wDialogID : 0;
        },
        [this](int32_t i) { Choose(i); });
}

LRESULT cItemEffectChooser::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    cRecordDialog::OnInitDialog(wParam, lParam);
    // An existing effect: straight to its dialog.
    const int32_t current = !m_Context.m_bNew && m_Work.m_bItemCommand ? m_Work.m_byKind : 0;
    ShowChoices(
        *this, m_Choices, kEntryCount, [](int32_t i) { return ItemEffectTable[static_cast<size_t>(i)].m_strName; },
        current);
    return 0;
}

void cItemEffectChooser::Choose(int32_t nEffect)
{
    cCommandEditContext context = m_Context;
    context.m_lpRecord = &m_Work;
    if (!m_Work.m_bItemCommand || m_Work.m_byKind != nEffect) {
        // Another effect: a new one of that kind, nothing of the old one kept.
        m_Work = cEdCommand();
        context.m_bNew = 1;
    }
    m_Work.m_bItemCommand = 1;
    m_Work.m_byKind = static_cast<int8_t>(nEffect);
    const int32_t r = OpenEffectDialog(nEffect, &context);
    End(r == 1 && Store() ? 1 : 0);
}

int32_t cItemEffectChooser::OpenEffectDialog(int32_t nEffect, cCommandEditContext* lpContext)
{
    // The effect dialogs word their subjects by the open item sheet; without
    // one nothing is opened and nothing changes.
    if (EditState.m_nOpenSheetKind != kDataSheetItem)
        return 0;
    if (nEffect != kItemEffectFlowChange)
        return RunCommandDialog(FlowKindOfItemEffect(nEffect), this, lpContext, m_lpManager, m_lpOwnerCtrl,
                                &m_lpEffectDialog);
    cFlowChangeDialog* dialog = new (std::nothrow)
        cFlowChangeDialog(ContextOpen(lpContext, this, m_lpManager, m_lpOwnerCtrl, 1));
    if (!dialog) {
        OutOfMemory();
        return 0;
    }
    m_lpEffectDialog = dialog;
    const int32_t r = static_cast<int32_t>(dialog->DoModal(0));
    m_lpEffectDialog = nullptr;
    delete dialog;
    return r;
}

// ---------------------------------------------------------------- flow change

cFlowChangeDialog::cFlowChangeDialog(const Open& open)
    : cCommandDialog(kTemplate, open)
{
    BindCombo(IDC_FLOW_CHANGE_OP, &m_Work.m_Params.At(0), FlowChangeOpNames, 0);
    BindCombo(IDC_FLOW_CHANGE_ID, &m_Work.m_Params.At(1), FlowChangeIdNames, 0);
    OnClick(IDC_FLOW_CHANGE_FLOWS, [this] { EditFlows(); });
}

LRESULT cFlowChangeDialog::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    const LRESULT r = cCommandDialog::OnInitDialog(wParam, lParam);
    SetWindowTextW(m_hWnd, SjisToWide(ItemEffectTable[kItemEffectFlowChange].m_strName).c_str());
    return r;
}

void cFlowChangeDialog::UpdateCtrls()
{
    auto* op = CtrlOf<cComboCtrl<int32_t>>(IDC_FLOW_CHANGE_OP);
    if (!op)
        return;
    const int32_t v = op->GetCurData();
    EnableItem(IDC_FLOW_CHANGE_ID, v != 0 ? 1 : 0);
    EnableItem(IDC_FLOW_CHANGE_FLOWS, v != 2 ? 1 : 0);
}

void cFlowChangeDialog::EditFlows()
{
    auto* op = CtrlOf<cComboCtrl<int32_t>>(IDC_FLOW_CHANGE_OP);
    auto* id = CtrlOf<cComboCtrl<int32_t>>(IDC_FLOW_CHANGE_ID);
    if (!op || !id)
        return;
    // A stale operation or ID from the file shows as no choice: the page
    // would stamp -1 into every flow, so the author chooses one first.
    if (op->GetCurData() < 0 || (op->GetCurData() != 0 && id->GetCurData() < 0)) {
        MessageBeep(MB_ICONWARNING);
        return;
    }
    // The flows are the working copy's: this dialog's Cancel drops their
    // edits too.
    RunItemFlowPage(&m_Work.m_Flows, op->GetCurData(), id->GetCurData(), this, m_lpManager);
}
