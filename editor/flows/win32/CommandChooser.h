// The command chooser (IDD_COMMAND_CHOOSER 205, "コマンド"): a grid of one
// button per command kind, run by a flow's command list as the edit dialog
// of its commands. For a new command the author picks a kind, whose edit
// dialog (CommandDialog.h) then opens on it with the kind's defaults; for an
// existing command the chooser presses the button of the command's kind
// while it is set up, so only that kind's dialog is seen. The chooser ends
// with the kind dialog's result: 1 when it was confirmed (the command then
// holds what it stored), 0 otherwise (the command as it was).
//
// Every kind has its dialog (CommandDialogTable.cpp). Picking a kind other
// than the command's own makes it a new command of that kind (defaults, no
// leftovers of the old kind). Window thread only.
#pragma once
#include <cstdint>
#include <functional>

#include "WinTypes.h"
#include "editor/flows/win32/CommandChooserIds.h"
#include "editor/flows/win32/CommandDialog.h"
#include "editor/framework/win32/ComboCtrl.h"
#include "editor/framework/win32/ListCtrl.h"

class cCommandChooser : public cRecordDialog<cEdCommand> {
public:
    // Button entries: 0 none, 1..36 the kinds, 37..45 spare buttons never shown.
    static constexpr int32_t kEntryCount = 46;

    static constexpr WORD kTemplate = IDD_COMMAND_CHOOSER;
    explicit cCommandChooser(const Open& open);

    // The buttons named, the spare ones hidden; an existing command's kind
    // pressed at once.
    LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    // The framework's handling; then the lists of the parent (the flow page)
    // are redrawn, which the page's command routing left without redrawing.
    LRESULT MsgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) override;

    // Entry i: its button (m_wID), the dialog of kind i (m_wDialogID) and
    // whether it is shown (m_nArg2).
    cChoiceParam m_Choices[kEntryCount];
    cCommandDialog* m_lpKindDialog = nullptr;   // the kind's dialog while it runs

private:
    // Kind i chosen: its dialog on the working copy, then the end.
    void Choose(int32_t nKind);
};

// What the command chooser and the item effect chooser share. Entry i's
// button: 1267.. for entries 1 to 32, then 1300.. (1299 is not used).
WORD ChoiceButtonOf(int32_t i);
// Binds entries 1 .. n - 1: those below nShown are shown, with the dialog
// dialogOf(i) (0 none) and a click that runs choose(i); the others are
// never shown.
void BindChoices(cBoundDialog& chooser, cChoiceParam* lpChoices, int32_t n, int32_t nShown,
                 const std::function<WORD(int32_t)>& dialogOf, const std::function<void(int32_t)>& choose);
// At set-up: each shown button named nameOf(i), the others hidden; then the
// button of entry nCurrent (an existing record's; 0 none) pressed when it is
// shown.
void ShowChoices(cBoundDialog& chooser, const cChoiceParam* lpChoices, int32_t n,
                 const std::function<const char*(int32_t)>& nameOf, int32_t nCurrent);

// The command list's "挿入": a default command inserted before the current
// row and the chooser run on it as a new command; confirmed, the row after
// it is selected (1); cancelled, the command is removed again (0). A full
// list beeps and opens nothing (1).
int32_t InsertCommandByChooser(cListCtrl<cEdCommand>& list, cDlgManager* lpManager, cCommandChooser*& lpHolder);
// The command list's "編集": the chooser on the current command, which shows
// its kind's dialog directly; 0 and nothing opened without a current command.
int32_t EditCommandByChooser(cListCtrl<cEdCommand>& list, cDlgManager* lpManager, cCommandChooser*& lpHolder);
