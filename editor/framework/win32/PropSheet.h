// cPropSheet: base of the editor's modeless property sheets (the database
// window, the settings windows, the data sheets), whose pages are ordinary
// framework dialogs made with window kind 2. A derived sheet makes its page
// objects, appends them to m_Pages in tab order, registers itself with the
// window manager through its owner's variable (cDlgManager::RegisterSheet,
// with m_lpKey = the sheet), calls Create and then sets its caption. Closing
// (OK, Cancel, the close box) is noticed by the message loop's
// pre-translation, which destroys the window and deletes the sheet through
// the owner's variable. The derived sheet deletes its pages.
#pragma once
#include <cstdint>
#include <vector>

#include "WinTypes.h"

#include <commctrl.h>
#include "common/window/win32/DialogBase.h"
#include "common/window/win32/DlgManager.h"

class cPropSheet : public cModelessSheet {
public:
    cPropSheet(int32_t bModeless, cWindowBase* lpOwner, cDlgManager* lpManager);
    cPropSheet(const cPropSheet&) = delete;
    cPropSheet& operator=(const cPropSheet&) = delete;
    // Leaves the manager's list of sheets ("ウインドウの破棄に失敗！" when it
    // was not there).
    ~cPropSheet() override;

    // The sheet window over the pages, starting on the first: every page
    // becomes modeless and learns its sheet and parent object. The sheet
    // takes the first page's font where the system's sheet template has room
    // for its name (so that the pages are sized in their own dialog units). False, with
    // "ウインドウの生成に失敗！" and WM_CLOSE posted to the owner window, when
    // the window or a page handle cannot be made (OutOfMemory when the list
    // of page handles cannot).
    bool Create();
    // The page at the index becomes current.
    void SetCurPage(int32_t nIndex);
    // The current page's index (the tab control's selection), -1 without a window.
    int32_t GetCurPage() const;
    // OnPaint of the current page (once per idle frame: animated previews).
    void PaintCurPage();

    HWND m_hOwner = nullptr;
    cWindowBase* m_lpOwner = nullptr;
    const void* m_lpKey = nullptr;          // the key of its manager registration
    cDlgManager* m_lpManager = nullptr;
    std::vector<cDialogBase*> m_Pages;      // tab order; not owned
    std::vector<HPROPSHEETPAGE> m_hPages;

private:
    // "ウインドウの生成に失敗！" and WM_CLOSE to the owner window; false.
    bool CreationFailed();
};

// Before the editor ends: every open sheet of the manager whose "適用" is
// enabled (edits not applied yet), newest first, is asked about as its own
// OK or Cancel would settle it, under "適用確認" with Yes, No and Cancel:
// "「%s」の変更が適用されていません。\n適用しますか？" with its caption. Yes
// applies the edits (the sheet stays open), No leaves them to go with the
// sheet. False when the author cancelled or an apply was refused (its page
// told why); what was applied before stays applied. Without bCancelStops
// (nothing can keep the editor going) the other sheets are still asked.
bool AskToApplySheets(cDlgManager* lpManager, bool bCancelStops = true);

// The sheet's callback: on PSCB_PRECREATE the sheet's template takes the
// pages' font (see Create); on PSCB_INITIALIZED the caption loses its help
// button.
int CALLBACK PropSheetCallback(HWND hWnd, UINT message, LPARAM lParam);
