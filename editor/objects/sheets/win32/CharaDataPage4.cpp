#include "editor/objects/sheets/win32/CharaDataPage4.h"

#include <algorithm>

#include "common/platform/win32/Sjis.h"
#include "editor/data/EdDefaults.h"
#include "editor/flows/CommandText.h"
#include "editor/flows/ConditionText.h"
#include "editor/flows/win32/ConditionKindChooser.h"
#include "editor/flows/win32/KeyCondDialog.h"
#include "editor/framework/ListCommandIds.h"
#include "editor/framework/ListInstances.h"
#include "game/data/records/EdCommand.h"
#include "game/data/records/FlowVocabulary.h"
#include "game/data/records/PaletteContext.h"

cFlowChangeRun FlowChangeRun;
cCheckedVector<cEdFlow> FlowClipboard;
cCheckedVector<cEdCondition> FlowConditionClipboard;
cCheckedVector<cEdKeyCond> KeyCondClipboard;
cCheckedVector<cEdCommand> CommandClipboard;

namespace {

// The flow controls the inherit box greys while ticked.
constexpr WORD kFlowControls[] = {
    IDC_FLOW_INSERT,     IDC_FLOW_DELETE,     IDC_FLOW_LIST,       IDC_FLOW_TRIGGER,    IDC_FLOW_GROUP,
    IDC_FLOW_ID,         IDC_FLOW_TEST_ONLY,  IDC_FLOW_COND_INSERT, IDC_FLOW_COND_EDIT, IDC_FLOW_COND_DELETE,
    IDC_FLOW_CONDS,      IDC_FLOW_JUDGE,      IDC_FLOW_ONCE,       IDC_FLOW_KEY_INSERT, IDC_FLOW_KEY_EDIT,
    IDC_FLOW_KEY_DELETE, IDC_FLOW_KEYS,       IDC_FLOW_EASE,       IDC_FLOW_REPEAT,     IDC_FLOW_CMD_INSERT,
    IDC_FLOW_CMD_EDIT,   IDC_FLOW_CMD_DELETE, IDC_FLOW_COMMANDS,
};

constexpr int32_t kFlowInheritFlag = 36;

// The trigger numbers whose flows may run only some commands.
constexpr int32_t kTriggerDeath = 3;
constexpr int32_t kTriggerStageStart = 18;

cEdFlow DefaultFlow()
{
    cEdFlow flow;
    EdSetDefault(flow);
    return flow;
}

// Entry v of a name table of n names; a number the table lacks shows "?".
const char* NameAt(const char* const* table, int32_t n, int32_t v) { return v >= 0 && v < n ? table[v] : "?"; }

// The palette references of the n flows from `at` (the pasted ones) and of
// their commands checked against the palettes as they stand.
void ValidateFlowLinks(cCheckedVector<cEdFlow>& flows, int32_t at, int32_t n)
{
    const cPaletteLengths lengths = CurrentPalettes().Lengths();
    for (int32_t i = std::max(at, 0); i < at + n && flows.InRange(i); ++i)
        flows.At(i).ValidateLinks(lengths);
}

template <class T>
void ReattachIfResized(cDialogBase* lpOwner, cListCtrl<T>* lpList, const cListParam<T>& param)
{
    if (lpList && lpList->m_hWnd && lpList->m_SelFlags.Count() != lpList->RowCount())
        lpList->Attach(lpOwner, param);
}

} // namespace

void FlowRow(cString& out, int32_t, const cEdFlow* lpFlow)
{
    if (!lpFlow) {
        out.Set("");
        return;
    }
    out.Format("×%d %s %s", lpFlow->m_Commands.Count(), NameAt(FlowGroupNames, 27, lpFlow->m_byGroup),
               NameAt(FlowIdNames, 27, lpFlow->m_byId));
}

// ---------------------------------------------------------------- the page

cCharaDataPage4::cCharaDataPage4(cDataSheet<cEdChara>* lpSheet) : cCharaPage(IDD_CHARA_FLOW, lpSheet) { Bind(); }

cCharaDataPage4::cCharaDataPage4(cCheckedVector<cEdFlow>* lpTarget, int32_t nOperation, int32_t nId,
                                 cWindowBase* lpParent, cDlgManager* lpManager)
    : cCharaPage(IDD_CHARA_FLOW, &m_OwnRecord, lpParent, lpManager), m_lpTarget(lpTarget), m_nOperation(nOperation),
      m_nId(nId)
{
    m_bRunAsPopup = 1;
    if (lpTarget)
        Work().m_Flows = *lpTarget;
    if (Work().m_Flows.Count() == 0)
        Work().m_Flows.push_back(DefaultFlow());
    Bind();
}

void cCharaDataPage4::Bind()
{
    cEdChara& w = Work();
    if (w.m_Flows.Count() == 0)
        w.m_Flows.push_back(DefaultFlow());
    if (!ItemMode()) {
        BindNavigation();
        BindInheritBox(IDC_FLOW_INHERIT, kFlowInheritFlag, {});
        for (WORD id : kFlowControls)
            m_Boxes.back().m_Group.push_back(id);
        BindPicture(IDC_FLOW_PREVIEW);
    }
    cListParam<cEdFlow> flows;
    SetFlowListParam(flows, &w.m_Flows, &m_WorkFlows, &m_CurFlow, FlowRow);
    m_lpFlows = BindList(flows);
    // A right click on a row of a list: that row, picked as a left click
    // picks it (the separator row edits a default flow), and its popup menu.
    OnListPopup(flows.m_wID, [this](cListCtrlBase&) {
        if (m_lpFlows->GetCurIndex() < 0)
            m_CurFlow = DefaultFlow();
        FlowChanged();
    });
    BindCombo(IDC_FLOW_ID, &m_CurFlow.m_byId, FlowIdNames, 0);
    BindCombo(IDC_FLOW_TRIGGER, &m_CurFlow.m_byTrigger, TriggerNames, 0);
    BindCombo(IDC_FLOW_GROUP, &m_CurFlow.m_byGroup, FlowGroupNames, 0);
    BindCheck(IDC_FLOW_TEST_ONLY, &m_CurFlow.m_bTestPlayOnly);
    SetFlowConditionListParam(m_CondParam, &m_CurFlow.m_Conditions, ConditionToText);
    m_lpConds = BindList(m_CondParam);
    OnListPopup(m_CondParam.m_wID);
    BindCombo(IDC_FLOW_JUDGE, &m_CurFlow.m_byConditionMode, ConditionModeNames, 0);
    BindCheck(IDC_FLOW_ONCE, &m_CurFlow.m_bOnceSatisfied);
    SetKeyCondListParam(m_KeyParam, &m_CurFlow.m_KeyConds, KeyCondRow);
    m_lpKeys = BindList(m_KeyParam);
    OnListPopup(m_KeyParam.m_wID);
    BindValue(IDC_FLOW_EASE, &m_CurFlow.m_byKeyTolerance, 0, 10, IDC_FLOW_EASE_SPIN);
    BindCheck(IDC_FLOW_REPEAT, &m_CurFlow.m_bAllowHoldRepeat);
    SetCommandListParam(m_CommandParam, &m_CurFlow.m_Commands, CommandListRow);
    m_lpCommands = BindList(m_CommandParam);
    OnListPopup(m_CommandParam.m_wID);
    BindLabel(IDC_FLOW_NOTE);

    // The flows.
    Handle(IDC_FLOW_LIST, LBN_SELCHANGE, [this] {
        m_lpFlows->ReadSel();
        // The separator row (or nothing) edits a default flow that is stored nowhere.
        if (m_lpFlows->GetCurIndex() < 0)
            m_CurFlow = DefaultFlow();
        FlowChanged();
    });
    OnClick(IDC_FLOW_INSERT, [this] { InsertFlow(); });
    Handle(IDC_FLOW_INSERT_KEY, 1, [this] { InsertFlow(); });
    Handle(IDC_FLOW_INSERT_MENU, 0, [this] { InsertFlow(); });
    auto deleteFlows = [this] {
        m_lpFlows->Delete(-1, 0);
        FlowChanged();
    };
    OnClick(IDC_FLOW_DELETE, deleteFlows);
    Handle(IDM_LIST1_DELETE_KEY, 1, deleteFlows);
    Handle(IDM_LIST1_DELETE, 0, deleteFlows);
    auto cutFlows = [this] {
        m_lpFlows->Cut();
        FlowChanged();
    };
    Handle(IDM_LIST1_CUT_KEY, 1, cutFlows);
    Handle(IDM_LIST1_CUT, 0, cutFlows);
    Handle(IDC_FLOW_PASTE_KEY, 1, [this] { PasteFlows(); });
    Handle(IDC_FLOW_PASTE_MENU, 0, [this] { PasteFlows(); });

    // The start conditions: a flow's may be distance conditions.
    auto insertCond = [this] { ::InsertCondition(*m_lpConds, m_lpManager, 1); };
    auto editCond = [this] { ::EditCondition(*m_lpConds, m_lpManager, 1); };
    OnClick(IDC_FLOW_COND_INSERT, insertCond);
    Handle(IDC_FLOW_COND_INSERT_KEY, 1, insertCond);
    Handle(IDC_FLOW_COND_INSERT_MENU, 0, insertCond);
    OnClick(IDC_FLOW_COND_EDIT, editCond);
    Handle(IDC_FLOW_CONDS, LBN_DBLCLK, editCond);
    OnClick(IDC_FLOW_COND_DELETE, [this] { m_lpConds->Delete(-1, 0); });
    Handle(IDC_FLOW_CONDS, LBN_SELCHANGE, [this] { m_lpConds->ReadSel(); });

    // The key conditions.
    auto insertKey = [this] { InsertKeyCond(*m_lpKeys, m_lpManager); };
    auto editKey = [this] { EditKeyCond(*m_lpKeys, m_lpManager); };
    OnClick(IDC_FLOW_KEY_INSERT, insertKey);
    Handle(IDC_FLOW_KEY_INSERT_KEY, 1, insertKey);
    Handle(IDC_FLOW_KEY_INSERT_MENU, 0, insertKey);
    OnClick(IDC_FLOW_KEY_EDIT, editKey);
    Handle(IDC_FLOW_KEYS, LBN_DBLCLK, editKey);
    OnClick(IDC_FLOW_KEY_DELETE, [this] { m_lpKeys->Delete(-1, 0); });
    Handle(IDC_FLOW_KEYS, LBN_SELCHANGE, [this] { m_lpKeys->ReadSel(); });

    // The commands: inserted only at a row of the list (or its separator
    // row), deleted only at a command.
    auto insertCommand = [this] {
        if (m_lpCommands->GetCurSel() >= 0)
            InsertCommandByChooser(*m_lpCommands, m_lpManager, m_lpChooser);
    };
    auto editCommand = [this] { EditCommandByChooser(*m_lpCommands, m_lpManager, m_lpChooser); };
    OnClick(IDC_FLOW_CMD_INSERT, insertCommand);
    Handle(IDC_FLOW_CMD_INSERT_KEY, 1, insertCommand);
    Handle(IDC_FLOW_CMD_INSERT_MENU, 0, insertCommand);
    OnClick(IDC_FLOW_CMD_EDIT, editCommand);
    Handle(IDC_FLOW_COMMANDS, LBN_DBLCLK, editCommand);
    OnClick(IDC_FLOW_CMD_DELETE, [this] {
        if (m_lpCommands->GetCurIndex() >= 0)
            m_lpCommands->Delete(-1, 0);
    });
    Handle(IDC_FLOW_COMMANDS, LBN_SELCHANGE, [this] { m_lpCommands->ReadSel(); });
    Handle(IDC_FLOW_CMD_PASTE_KEY, 1, [this] { PasteCommands(); });
    Handle(IDC_FLOW_CMD_PASTE_MENU, 0, [this] { PasteCommands(); });

    if (ItemMode()) {
        OnClick(IDC_FLOW_OK, [this] {
            ReadAll();
            *m_lpTarget = Work().m_Flows;
            End(1);
        });
        OnClick(IDC_FLOW_CANCEL, [this] { End(0); });
        Handle(IDCANCEL, BN_CLICKED, [this] { End(0); });
    }

    // The value handlers, run again after every show.
    Handle(IDC_FLOW_TRIGGER, [this] { OnTrigger(); });
}

void cCharaDataPage4::ReadAll()
{
    cCharaPage::ReadAll();
    StoreFlow();
    m_lpFlows->CtrlToData();
}

void cCharaDataPage4::StoreFlow()
{
    if (m_lpFlows && m_lpFlows->m_hWnd)
        m_lpFlows->StoreEdit();
}

void cCharaDataPage4::FlowChanged()
{
    for (auto* list : {static_cast<cListCtrlBase*>(m_lpConds), static_cast<cListCtrlBase*>(m_lpKeys),
                       static_cast<cListCtrlBase*>(m_lpCommands)})
        if (!list->m_hWnd)
            return;
    if (ItemMode() && m_nOperation == 1 && m_lpFlows->GetCurIndex() >= 0 && m_CurFlow.m_byId != m_nId) {
        // The flow change replaces the flows of one ID: every flow made
        // here carries it (its combo is greyed).
        m_CurFlow.m_byId = static_cast<int8_t>(m_nId);
        StoreFlow();
    }
    m_lpConds->Attach(this, m_CondParam);
    m_lpKeys->Attach(this, m_KeyParam);
    m_lpCommands->Attach(this, m_CommandParam);
    ShowDataExcept(IDC_FLOW_LIST);
    RunHandlersAgain();
}

void cCharaDataPage4::InsertFlow()
{
    if (!m_lpFlows->Insert())
        return;
    // A flow as a new one starts, not an empty record.
    const int32_t i = m_lpFlows->GetCurIndex();
    if (m_WorkFlows.InRange(i)) {
        m_WorkFlows.At(i) = DefaultFlow();
        m_lpFlows->LoadEdit();
        m_lpFlows->UpdateList();
    }
    FlowChanged();
}

void cCharaDataPage4::PasteFlows()
{
    // The pasted records go in before the selected row (at the end from the
    // separator row).
    const int32_t before = m_WorkFlows.Count();
    const int32_t at = m_lpFlows->m_nFirst + m_lpFlows->GetCurSel();
    if (!m_lpFlows->Paste())
        return;
    // Flows from another chara, stage or palette may name entries these
    // palettes lack: the pasted ones are checked, none is left dangling. The
    // flows already here are the author's and keep what they name.
    ValidateFlowLinks(m_WorkFlows, at, m_WorkFlows.Count() - before);
    // The current flow is read again from the checked records.
    m_lpFlows->LoadEdit();
    m_lpFlows->UpdateList();
    m_lpFlows->Refresh();
    FlowChanged();
}

void cCharaDataPage4::PasteCommands()
{
    if (!m_lpCommands->Paste())
        return;
    const cPaletteLengths lengths = CurrentPalettes().Lengths();
    m_CurFlow.ValidateLinks(lengths);
    m_lpCommands->UpdateList();
    m_lpCommands->Refresh();
    StoreFlow();
}

void cCharaDataPage4::OnTrigger()
{
    auto* trigger = CtrlOf<cComboCtrl<int8_t>>(IDC_FLOW_TRIGGER);
    auto* group = CtrlOf<cComboCtrl<int8_t>>(IDC_FLOW_GROUP);
    auto* note = CtrlOf<cLabelCtrl>(IDC_FLOW_NOTE);
    if (!trigger || !group)
        return;
    const int32_t t = trigger->GetCurData();
    if (note) {
        const char* text = t == kTriggerDeath        ? "※実行時間0の並列実行コマンド（P-0）のみ実行可"
                           : t == kTriggerStageStart ? "※移動・アクション系以外の並列実行コマンド（P-）のみ実行可"
                                                     : " ";
        SetWindowTextW(note->m_hWnd, SjisToWide(text).c_str());
    }
    if (!ItemMode() && Ticked(IDC_FLOW_INHERIT))
        return;
    if (t == 0) {
        EnableItem(IDC_FLOW_GROUP, 1);
        return;
    }
    // Only an always-running flow belongs to a group.
    if (group->GetCurData() != 0) {
        group->SetCurData(0);
        m_CurFlow.m_byGroup = 0;
        StoreFlow();
    }
    EnableItem(IDC_FLOW_GROUP, 0);
}

void cCharaDataPage4::OnStepped()
{
    m_lpFlows->SetSelOnly(0, 1);
    FlowChanged();
}

void cCharaDataPage4::OnShownAgain()
{
    m_lpFlows->SetSelOnly(m_lpFlows->GetCurSel() >= 0 ? m_lpFlows->GetCurSel() : 0, 1);
    FlowChanged();
}

void cCharaDataPage4::EndShow()
{
    // A show after the working chara changed underneath (inheritance, a
    // record stepped to) may have left a sub-list's rows and selection apart.
    ReattachIfResized(this, m_lpConds, m_CondParam);
    ReattachIfResized(this, m_lpKeys, m_KeyParam);
    ReattachIfResized(this, m_lpCommands, m_CommandParam);
    cCharaPage::EndShow();
}

LRESULT cCharaDataPage4::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    cCharaPage::OnInitDialog(wParam, lParam);
    m_bPageReady = 0;
    m_lpFlows->SetCommands(kInsertDeleteCommands);
    m_lpConds->SetCommands(kFlowConditionCommands);
    m_lpKeys->SetCommands(kKeyCondCommands);
    m_lpCommands->SetCommands(kCharaCommandCommands);
    auto hide = [this](WORD id) { ShowWindow(GetDlgItem(m_hWnd, id), SW_HIDE); };
    if (ItemMode()) {
        for (WORD id : {IDC_SHEET_PREV, IDC_SHEET_NEXT, IDC_SHEET_NO, IDC_FLOW_PREVIEW, IDC_FLOW_INHERIT})
            hide(id);
        if (m_nOperation == 1) {
            for (cEdFlow& f : m_WorkFlows)
                f.m_byId = static_cast<int8_t>(m_nId);
            m_lpFlows->LoadEdit();
            m_lpFlows->UpdateList();
        }
    } else {
        hide(IDC_FLOW_OK);
        hide(IDC_FLOW_CANCEL);
    }
    m_lpFlows->SetSelOnly(0, 1);
    FlowChanged();
    UpdateInheritGroups();
    if (!ItemMode())
        EnableItem(IDC_FLOW_INHERIT, Work().m_byInheritKind != 0 ? 1 : 0);
    RunHandlersAgain();
    if (ItemMode() && m_nOperation == 1)
        EnableItem(IDC_FLOW_ID, 0);
    m_bPageReady = 1;
    OnPaint();
    return 0;
}

void cCharaDataPage4::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const bool ready = m_bPageReady && !IsShowing();
    cCharaPage::OnCommand(wParam, lParam);
    if (!ready || !m_hWnd || m_Ctrls.Count() == 0)
        return;
    // Every change of the current flow goes into its row at once.
    ReadAll();
    // A list's menu or accelerator command edits the flows as a click does.
    if (!lParam && !ItemMode()) {
        if (HWND sheet = GetParent(m_hWnd))
            SendMessageW(sheet, PSM_CHANGED, reinterpret_cast<WPARAM>(m_hWnd), 0);
    }
}

LRESULT cCharaDataPage4::MsgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        m_lpFlows->m_Clip = FlowClipboard;
        m_lpConds->m_Clip = FlowConditionClipboard;
        m_lpKeys->m_Clip = KeyCondClipboard;
        m_lpCommands->m_Clip = CommandClipboard;
        break;
    case WM_DESTROY:
        FlowClipboard = m_lpFlows->m_Clip;
        FlowConditionClipboard = m_lpConds->m_Clip;
        KeyCondClipboard = m_lpKeys->m_Clip;
        CommandClipboard = m_lpCommands->m_Clip;
        break;
    default:
        break;
    }
    return cCharaPage::MsgProc(hWnd, message, wParam, lParam);
}

int32_t RunItemFlowPage(cCheckedVector<cEdFlow>* lpFlows, int32_t nOperation, int32_t nId, cWindowBase* lpParent,
                        cDlgManager* lpManager)
{
    if (!lpFlows)
        return 0;
    FlowChangeRun = cFlowChangeRun{lpFlows, nOperation, nId};
    cCharaDataPage4 page(lpFlows, nOperation, nId, lpParent, lpManager);
    const int32_t r = static_cast<int32_t>(page.DoModal(kRunDisableOthers)) == 1 ? 1 : 0;
    FlowChangeRun = cFlowChangeRun{};
    return r;
}
