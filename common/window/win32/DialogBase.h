// cDialogBase: the dialog base of both programs. It adds to cWindowBase the
// bound controls (routed by type code and id), optional own scroll bars, a
// view control, the keyboard hook, and modal or modeless running through the
// window manager. A dialog object is made, initialised, run with DoModal (or
// created modeless by a derived class) and ended with End.
#pragma once
#include <cstdint>

#include "WinTypes.h"
#include "common/util/CheckedVector.h"
#include "common/window/Hook.h"
#include "common/window/win32/CtrlBase.h"
#include "common/window/win32/DlgManager.h"
#include "common/window/win32/PictureCtrl.h"
#include "common/window/win32/ScrollCtrl.h"
#include "common/window/win32/WindowBase.h"

// Run flags of a modal run.
enum { kRunHideOthers = 2, kRunDisableOthers = 4 };

// A window that cannot be created: "システムリソース不足です！" (only while
// the error log is on), a beep, and WM_CLOSE posted to the main window,
// whose close handling asks before the program ends.
void ExitNoResources();

// How many framework dialog procedures run on the calling thread's stack. Not
// 0 while a handler of a window waits in a modal run it started (a dialog, a
// message box, a file dialog, a popup menu): a message handled meanwhile (a
// close from the taskbar, the session's end) must take no window down under
// that handler.
int32_t RunningHandlers();

// Control ids given to a dialog's own horizontal and vertical scroll bars
// (1008 and 1009 unless changed before any dialog exists).
void SetScrollBarIDs(WORD wHorz, WORD wVert);

class cDialogBase : public cWindowBase {
public:
    cDialogBase();
    // Init with the same values.
    cDialogBase(WORD wResID, cWindowBase* lpParent, int32_t nKind, cDlgManager* lpManager);
    // The same with a placement owner: Place puts the dialog on lpOwner,
    // centred with bCenter (the edit dialogs of record lists).
    cDialogBase(WORD wResID, cWindowBase* lpParent, int32_t nKind, cDlgManager* lpManager, cWindowBase* lpOwner,
                int32_t bCenter);
    // The same on a placement anchor control: the edit dialog of a record
    // list opens on its list box (centred with bCenter, else at its top-left
    // corner); a null anchor keeps the dialog's default place.
    cDialogBase(WORD wResID, cWindowBase* lpParent, int32_t nKind, cDlgManager* lpManager, cCtrlBase* lpAnchor,
                int32_t bCenter);
    ~cDialogBase() override;

    // Window kind; clears the run, modeless and focus flags; then InitParent.
    void Init(WORD wResID, cWindowBase* lpParent, int32_t nKind, cDlgManager* lpManager);
    // Parent object and its window (none without object); the saved dialog
    // procedure is cleared; then cWindowBase::Init.
    void InitParent(WORD wResID, cWindowBase* lpParent, cDlgManager* lpManager);

    // Slot 2: asks IsCommandEnabled, then routes the notification to the
    // first bound control with that id whose type takes it; afterwards every
    // list control gets WM_SETREDRAW off and OnRedrawOff.
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Slot 11: cWindowBase::WndProc, then the dialog's own handling; returns
    // the result of cWindowBase::WndProc, except for a WM_NOTIFY that a
    // control handled: 1, with the control's answer as the dialog result.
    LRESULT WndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) override;
    // Slot 12: Refresh of every list control.
    void RedrawList() override;
    // Slot 14: empties the control list, registers a modeless dialog,
    // subclasses the window once ("DLG_CLASS"), sizes it, creates the own
    // scroll bars, places it, installs the keyboard hook and reads the mouse.
    LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam) override;

    // Runs the dialog modally with run flags kRunHideOthers / kRunDisableOthers;
    // the value End was given, or 0 when the dialog exists already or cannot
    // be created.
    INT_PTR DoModal(int32_t nRunFlags);
    // Creates the dialog as a modeless window after ending any earlier life
    // of it (End(0)); nothing when it still has a window. Run flags as for
    // DoModal (the other windows come back when it is destroyed); shown
    // with a non-zero bShow. A window that cannot be created: the others are
    // enabled again and ExitNoResources.
    void CreateModeless(int32_t nRunFlags, int32_t bShow);
    // Stores the result, empties the control list and ends the dialog
    // (EndDialog when modal, DestroyWindow when modeless); the windows the
    // run disabled come back first, so that its owner is active again.
    void End(INT_PTR nResult);
    // Shows the other windows again per the run flags, and enables those
    // that the run disabled (a window something else holds disabled stays so).
    void OnDestroy();
    // Gives back the windows this run's kRunDisableOthers disabled (once).
    void GiveBackHold();

    void AllDataToCtrl();
    void AllCtrlToData();
    // DataToCtrl of every bound control but those with the id.
    void AllDataToCtrlExcept(WORD wID);
    // Shows every bound value again (between BeginShow and EndShow).
    void ShowData();
    // The same, leaving the controls of the id alone (the one being typed in).
    void ShowDataExcept(WORD wID);
    virtual void BeginShow() {}
    virtual void EndShow() {}
    // Appends a bound control (it stays owned by the derived dialog).
    void AddCtrl(cCtrlBase* lpCtrl) { m_Ctrls.push_back(lpCtrl); }
    // Attaches every item of a vector (control and binding record) in order
    // and appends its control; the number of items.
    template <class Item>
    int32_t AttachCtrls(cCheckedVector<Item>& items)
    {
        for (int32_t i = 0; i < items.Count(); ++i) {
            Item& item = items.At(i);
            item.m_Ctrl.Attach(this, item.m_Param);
            AddCtrl(&item.m_Ctrl);
        }
        return items.Count();
    }
    // Attaches one item (a record list and its binding) and appends its control.
    template <class Item>
    void AttachList(Item& item)
    {
        item.m_Ctrl.Attach(this, item.m_Param);
        AddCtrl(&item.m_Ctrl);
    }
    // The same Attach calls without appending: a data page that moves to
    // another record rebinds the controls it appended once at
    // initialisation. The number of items.
    template <class Item>
    int32_t ReattachCtrls(cCheckedVector<Item>& items)
    {
        for (int32_t i = 0; i < items.Count(); ++i) {
            Item& item = items.At(i);
            item.m_Ctrl.Attach(this, item.m_Param);
        }
        return items.Count();
    }
    // The dialog's own picture view, attached with the item's binding and
    // appended.
    void AddViewCtrl(cPictureItem& view);
    // Edge auto-scroll of a map view while a mouse button is held (called
    // once per idle frame): the cursor of the latest mouse update just
    // outside an edge moves that bar one position every 8 calls, more than 32
    // pixels outside on every call. A moved bar's new position goes to
    // *lpX (horizontal) or *lpY (vertical); the other is left as it is.
    void SetupScrollBars(int32_t* lpX, int32_t* lpY);
    // The id of the bound control whose value the WM_COMMAND reports as
    // changed (a button's click, an edit's EN_UPDATE, any notification of a
    // check box, a combo's CBN_SELCHANGE); 0 for anything else.
    WORD GetChangedCtrlID(WPARAM wParam) const;
    // A modeless dialog that has its window: End(0) and leave the window
    // manager ("ウインドウの破棄に失敗！" when it was not listed). Others: nothing.
    void DestroyModeless();

    // The default dialog procedure: finds the object (DialogBoxParam's value
    // at WM_INITDIALOG, the "DLG_CLASS" property afterwards) and calls MsgProc.
    static INT_PTR CALLBACK DialogProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

    int32_t m_bModeless = 0;
    // DoModal runs a child-style template (a property page's) as a popup
    // dialog with a caption, a close box and a modal frame: one page that
    // also serves alone.
    int32_t m_bRunAsPopup = 0;
    cModelessSheet* m_lpSheet = nullptr;   // pages: the property sheet they belong to
    int32_t m_nRunFlags = 0;
    int32_t m_nDisableHold = 0;        // the window manager's hold of this run's kRunDisableOthers
    WNDPROC m_lpSavedProc = nullptr;   // set while the dialog has subclassed itself
    INT_PTR m_nResult = 0;
    cHook m_Hook;
    int32_t m_nWord = 0;
    cPictureItem m_View;               // drawing area of dialogs that draw
    cScrollItem m_HScroll;
    cScrollItem m_VScroll;
    int32_t m_nInitWord = 0;
    cCheckedVector<cCtrlBase*> m_Ctrls;  // bound controls in attach order (not owned)

private:
    // The run's kind and flags; hides or disables the other windows per the flags.
    void StartRun(int32_t bModeless, int32_t nRunFlags);
    void PlaceScrollBars();
    void ScrollOwnBar(cScrollItem& item, WPARAM wParam);
    static LRESULT CALLBACK ForwardProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
};
