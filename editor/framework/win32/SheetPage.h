// cSheetPage: the base of the pages of the editor's property sheets (the
// data sheets, the database window, the system settings and project
// options, the stage settings). It answers its sheet's notifications once
// for every page: PSN_SETACTIVE runs OnSetActive, PSN_KILLACTIVE
// OnKillActive (a page may always be left), PSN_APPLY OnApply (false keeps
// the sheet open on the page), PSN_RESET (Cancel, the close box) OnReset.
// A page says what it does on each; when its values are stored is its
// sheet's rule, which the sheet's header states. A page is made as a
// dialog is (RecordDialog.h): its template, given to its sheet's page base
// with its sheet, and its bindings. Window thread only.
#pragma once
#include "WinTypes.h"
#include "editor/framework/win32/RecordDialog.h"

class cSheetPage : public cBoundDialog {
public:
    using cBoundDialog::cBoundDialog;

    // The sheet's notifications (from the page's parent window), then the
    // dialog base's handling of everything else.
    LRESULT MsgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    virtual void OnSetActive() {}
    virtual void OnKillActive() {}
    // The sheet's apply (bClosing: its OK, which closes it after); false
    // when the apply failed and the sheet stays open.
    virtual bool OnApply(bool bClosing) { return true; }
    virtual void OnReset() {}
};
