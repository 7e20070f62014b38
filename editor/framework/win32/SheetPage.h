// cSheetPage: the base of the pages of the editor's property sheets (the
// data sheets, the database window, the system settings and project
// options, the stage settings). It answers its sheet's notifications once
// for every page: PSN_SETACTIVE runs OnSetActive, PSN_KILLACTIVE
// OnKillActive (a page may always be left), PSN_APPLY OnApply (false keeps
// the sheet open on the page), PSN_RESET (Cancel, the close box) OnReset.
// A page says what it does on each. Its values are stored by the frame's
// one rule (PropSheet.h): the first page's apply runs its sheet's
// ApplySheet, once for the whole sheet; Cancel and the close box store
// nothing. Its window going tells the sheet (the closing callback). A page
// is made as a dialog is (RecordDialog.h): its template, given to its
// sheet's page base with its sheet, and its bindings. Window thread only.
#pragma once
#include "WinTypes.h"
#include "editor/framework/win32/PropSheet.h"
#include "editor/framework/win32/RecordDialog.h"

class cSheetPage : public cBoundDialog {
public:
    // A page of lpSheet over its template.
    cSheetPage(WORD wResID, cPropSheet* lpSheet);
    // A page run alone as a modal dialog over lpParent (no sheet).
    cSheetPage(WORD wResID, cWindowBase* lpParent, cDlgManager* lpManager);

    cPropSheet* Sheet() const { return m_lpSheet; }
    bool IsFirstPage() const { return m_lpSheet && m_lpSheet->PageIndex(this) == 0; }

    // The sheet's notifications (from the page's parent window), then the
    // dialog base's handling of everything else.
    LRESULT MsgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    virtual void OnSetActive() {}
    virtual void OnKillActive() {}
    // The sheet's apply (bClosing: its OK, which closes it after); false
    // when the apply failed and the sheet stays open. The first page runs
    // the sheet's ApplySheet; a page that overrides it calls this too.
    virtual bool OnApply(bool bClosing);
    virtual void OnReset() {}

private:
    cPropSheet* m_lpSheet = nullptr;
};
