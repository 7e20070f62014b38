// cPropSheet: the one frame of the editor's modeless property sheets (the
// database window, the system settings and project options, the stage
// settings, the data sheets), whose pages are cSheetPage dialogs
// (SheetPage.h) made with window kind 2. A derived sheet is registered with
// the window manager through its owner's variable by the frame's
// constructor, makes its page objects, appends them to m_Pages in tab order
// and calls CreatePages. Every sheet stores by one rule: each page works
// over the sheet's working copy (a copy of the record, or the page's
// controls over it), the apply (OK or the apply button) runs ApplySheet
// once, and Cancel and the close box store nothing. Closing is noticed by
// the message loop's pre-translation, which destroys the window and
// deletes the sheet through the owner's variable; the first page's window
// going then runs the opener's closing callback, once, and only when the
// author closed the sheet. The frame deletes the pages.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "WinTypes.h"

#include <commctrl.h>
#include "common/window/win32/DialogBase.h"
#include "common/window/win32/DlgManager.h"

class cPropSheet : public cModelessSheet {
public:
    cPropSheet(int32_t bModeless, cWindowBase* lpOwner, cDlgManager* lpManager);
    // A modeless sheet owned by lpOwner and registered with the manager
    // through *lppSlot, the owner's variable that holds it (the manager
    // clears it when it deletes the closed sheet). fnClosed runs when the
    // author has closed it, not when its owner deletes it.
    cPropSheet(cWindowBase* lpOwner, cDlgManager* lpManager, cPropSheet** lppSlot, std::function<void()> fnClosed);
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
    // Create, then the caption; false when the window cannot be made (the
    // sheet is then unusable and its owner deletes it).
    bool CreatePages(const char* lpCaption);
    // The sheet's store, run once per apply (from the first page, which the
    // sheet opens with, so it always has a window): the working copy into
    // the record and its files. bClosing: OK, which closes the sheet after.
    // False keeps the sheet open with the edits (the reason told).
    virtual bool ApplySheet(bool bClosing) { return true; }
    // A page's index in m_Pages (-1: not one of them); the page at an index
    // (null: none).
    int32_t PageIndex(const cDialogBase* lpPage) const;
    cDialogBase* PageAt(int32_t index) const;
    // From a page's WM_DESTROY: after the first page's, the closing
    // callback, once, when the author closed the sheet.
    void OnPageGone(const cDialogBase* lpPage);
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

protected:
    // First in a derived sheet's destructor (its pages still call it): a
    // window still there (its owner goes first) is destroyed without the
    // closing callback; the pages are deleted.
    void DiscardPages();

private:
    std::function<void()> m_fnClosed;
    bool m_bDiscarding = false;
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
