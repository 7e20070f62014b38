/*
 * Turns a grid of buttons into the choice of a command kind and runs that kind's dialog. The
 * constructor binds the buttons, OnInitDialog names them and may press one at once, and a click
 * leads to Choose, which ends the chooser. Edits pass through two copies: the kind dialog stores
 * into the chooser's m_Work, and the chooser's own Store passes that on. BindChoices must run
 * before ShowChoices, which reads the ids and shown flags it set.
 */
#include "editor/flows/win32/CommandChooser.h"

#include "common/util/MesBox.h"

WORD ChoiceButtonOf(int32_t i)
{
    // The ids run in two blocks: entry 32 gives 1267 + 31 = 1298, entry 33 gives 1300 + 0.
    return static_cast<WORD>(i <= 32 ? IDC_CHOOSE_WAIT + i - 1 : IDC_CHOOSE_CHANGE_BACKGROUND + i - 33);
}

void BindChoices(cBoundDialog& chooser, cChoiceParam* lpChoices, int32_t n, int32_t nShown,
                 const std::function<WORD(int32_t)>& dialogOf, const std::function<void(int32_t)>& choose)
{
    for (int32_t i = 1; i < n; ++i) {
        const bool shown = i < nShown;
        lpChoices[i].Set(ChoiceButtonOf(i), shown ? dialogOf(i) : 0, nullptr, 0, shown ? 1 : 0);
        // choose and i are captured by copy, because the click comes after this loop and its
        // arguments are gone.
        if (shown)
            chooser.OnClick(lpChoices[i].m_wID, [choose, i] { choose(i); });
        else
            chooser.BindButton(lpChoices[i].m_wID);
    }
}

void ShowChoices(cBoundDialog& chooser, const cChoiceParam* lpChoices, int32_t n,
                 const std::function<const char*(int32_t)>& nameOf, int32_t nCurrent)
{
    for (int32_t i = 1; i < n; ++i) {
        const cChoiceParam& c = lpChoices[i];
        cCtrlBase* button = chooser.CtrlOf<cCtrlBase>(c.m_wID);
        if (!button)
            continue;
        if (!c.m_nArg2) {
            button->Show(0);
            continue;
        }
        button->SetText(nameOf(i));
    }
    // An existing record: straight to its dialog, the chooser unseen.
    if (nCurrent > 0 && nCurrent < n && lpChoices[nCurrent].m_nArg2) {
        const WORD id = lpChoices[nCurrent].m_wID;
        // SendMessageW returns only when the click has been handled, so the command chooser's kind
        // dialog has already run and ended while set-up is still under way.
        SendMessageW(chooser.m_hWnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(chooser.m_hWnd, id)));
    }
}

namespace {

// The chooser on the list's current command.
int32_t RunChooser(cListCtrl<cEdCommand>& list, int32_t bNew, cDlgManager* lpManager, cCommandChooser*& lpHolder,
                   bool bEdit)
{
    const int32_t i = list.GetCurIndex();
    if (!list.m_lpWork || !list.m_lpWork->InRange(i))
        return 0;
    cCommandEditContext context;
    context.m_lpRecord = &list.m_lpWork->At(i);
    context.m_bNew = bNew;
    // An insertion already runs inside InsertEditWith and so takes EditSelCore; EditSel serves a
    // command that was in the list before.
    if (bEdit)
        return list.EditSel(lpHolder, &context, lpManager, 0, 1, nullptr);
    return list.EditSelCore(lpHolder, &context, lpManager, 0, 1, nullptr);
}
} // namespace

cCommandChooser::cCommandChooser(const Open& open)
    : cRecordDialog(kTemplate, open)
{
    BindChoices(
        *this, m_Choices, kEntryCount, kCommandKindCount,
        [](int32_t i) -> WORD {
            const cCommandDialogEntry* entry = FindCommandDialog(i);
            return entry ? entry->m_wDialogID : 0;
        },
        [this](int32_t i) { Choose(i); });
}

LRESULT cCommandChooser::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    cRecordDialog::OnInitDialog(wParam, lParam);
    // An existing command: straight to its kind's dialog.
    const int32_t current = !m_Context.m_bNew && !m_Work.m_bItemCommand ? m_Work.m_byKind : 0;
    // current is 0, which presses nothing, for a new command and for an item command, whose kind
    // number belongs to another table.
    ShowChoices(
        *this, m_Choices, kEntryCount, [](int32_t i) { return CommandKindTable[static_cast<size_t>(i)].m_strName; },
        current);
    return 0;
}

LRESULT cCommandChooser::MsgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The base goes first, so the parent's lists are redrawn after its changes. WM_CLOSE redraws
    // them even when the base returns 0.
    const LRESULT r = cRecordDialog::MsgProc(hWnd, message, wParam, lParam);
    if (r || message == WM_CLOSE) {
        if (m_lpParentClass)
            m_lpParentClass->RedrawList();
        else
            DebugBoxF("m_lpParentClass->RedrawList()できない！ m_lpParentClass->RedrawList() = %u", 0u);
    }
    return r;
}

void cCommandChooser::Choose(int32_t nKind)
{
    cCommandEditContext context = m_Context;
    // The kind dialog works on the chooser's copy instead of the list's record, so a cancel there
    // leaves the list untouched.
    context.m_lpRecord = &m_Work;
    // Picking the kind the command already has keeps its values and the m_bNew of the opener.
    if (m_Work.m_bItemCommand || m_Work.m_byKind != nKind) {
        // Another kind: a new command of that kind, nothing of the old one kept.
        m_Work = cEdCommand();
        context.m_bNew = 1;
    }
    // Flag and kind must be set before the dialog opens, as its constructor sizes the parameters
    // by them.
    m_Work.m_bItemCommand = 0;
    m_Work.m_byKind = static_cast<int8_t>(nKind);
    const int32_t r = RunCommandDialog(nKind, this, &context, m_lpManager, m_lpOwnerCtrl, &m_lpKindDialog);
    // Store is tried only after a confirmed kind dialog; if it fails, the chooser ends with 0, as
    // on a cancel.
    End(r == 1 && Store() ? 1 : 0);
}

int32_t InsertCommandByChooser(cListCtrl<cEdCommand>& list, cDlgManager* lpManager, cCommandChooser*& lpHolder)
{
    return list.InsertEditWith([&] { return RunChooser(list, 1, lpManager, lpHolder, false); });
}

int32_t EditCommandByChooser(cListCtrl<cEdCommand>& list, cDlgManager* lpManager, cCommandChooser*& lpHolder)
{
    return RunChooser(list, 0, lpManager, lpHolder, true);
}
