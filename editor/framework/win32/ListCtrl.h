// cListCtrl: the record list control of the editor's dialogs, a bound control
// (type code 8) over an ordinary LISTBOX item. The operations are cListCore's;
// this side sends the list-box messages, subclasses the list box under the
// property "CTRL_LIST_CLASS" (one procedure for every record type) to follow
// its top row, and lets go of the window when it is destroyed.
// A dialog holds the control in a cListItem, attaches it with AttachList and
// forwards its WM_COMMAND ids to OnAccelCommand and OnMenuCommand.
#pragma once
#include <cstdint>
#include <new>

#include "WinTypes.h"
#include "common/window/win32/CtrlBase.h"
#include "common/window/win32/DialogBase.h"
#include "common/window/win32/DlgManager.h"
#include "editor/framework/ListCore.h"
#include "editor/framework/win32/DlgItems.h"

// The list-box side, the same for every record type.
class cListCtrlBase : public cCtrlBase, public cListState {
public:
    cListCtrlBase() { m_nType = kCtrlList; }
    cListCtrlBase(const cListCtrlBase&) = delete;
    cListCtrlBase& operator=(const cListCtrlBase&) = delete;
    // A control destroyed before its window gives the window back first.
    ~cListCtrlBase() override;

    // Binds the list box item, clears LBS_SORT and subclasses the list box
    // unless this control has subclassed it already (a list box of another
    // list control is taken over: the last one attached follows it).
    void AttachWindow(cDialogBase* lpOwner, WORD wID);
    // The subclass procedure: WM_VSCROLL remembers the top row; WM_DESTROY
    // puts the previous procedure back and removes the property before the
    // list box sees it. Every message is passed on unchanged.
    static LRESULT CALLBACK WndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

    void Refresh() override { cListState::Refresh(); }
    void OnKillFocus() override { cListState::OnKillFocus(); }
    void OnKeyDown(UINT nKey, LPARAM lParam, int32_t bCtrlHeld) override { KeyDown(nKey, bCtrlHeld); }
    // Shows the popup menu at the screen point (owner: the dialog); false without menu.
    bool TrackPopup(int32_t nScreenX, int32_t nScreenY);

    int32_t LbGetCount() override;
    int32_t LbGetCurSel() override;
    void LbSetCurSel(int32_t nRow) override;
    int32_t LbGetSel(int32_t nRow) override;
    void LbSetSel(int32_t bSelect, int32_t nRow) override;
    int32_t LbGetCaret() override;
    void LbSetCaret(int32_t nRow) override;
    int32_t LbGetAnchor() override;
    void LbSetAnchor(int32_t nRow) override;
    int32_t LbGetTop() override;
    void LbSetTop(int32_t nRow) override;
    void LbReset() override;
    void LbAddString(const char* lpText) override;
    void LbSetRedraw(int32_t bOn) override;
    int32_t LbItemHeight() override;
    bool LbHitWindow(int32_t nScreenX, int32_t nScreenY) override;
    int32_t LbClientY(int32_t nScreenX, int32_t nScreenY) override;
    bool LbHasFocus() override;
    void LbSetFocus() override;
    void LbBeep() override;
    void LbSendCommand(uint16_t wID) override;
    void LbAddAccel(uint16_t wTable) override;
    void LbLoadPopup(uint16_t wMenu) override;

private:
    HMENU m_hMenuRes = nullptr;   // the loaded menu resource, whose first submenu is the popup
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
};

template <class T>
class cListCtrl : public cListCore<T, cListCtrlBase> {
public:
    // Binds the list box and the records (cListCore::AttachData).
    void Attach(cDialogBase* lpOwner, const cListParam<T>& param)
    {
        this->AttachWindow(lpOwner, static_cast<WORD>(param.m_wID));
        this->AttachData(param);
    }
    void DataToCtrl() override { cListCore<T, cListCtrlBase>::DataToCtrl(); }
    void CtrlToData() override { cListCore<T, cListCtrlBase>::CtrlToData(); }

    // Edits the selected record in its modal dialog D, made on the heap in
    // the holder for the run and deleted after it: D (resource id, the owner
    // dialog, window kind 1, the manager, this list and 1 with bPassList,
    // else none and 0). Run mode 1 hides the manager's windows meanwhile, 2
    // disables them. The modal result (0 without a selected record).
    template <class D>
    int32_t EditSel(D*& lpHolder, WORD wResID, cDlgManager* lpManager, int32_t nRunMode, int32_t bPassList)
    {
        this->m_nLastOp = kListOpEdit;
        return EditSelCore(lpHolder, wResID, lpManager, nRunMode, bPassList);
    }
    template <class D>
    int32_t EditSelCore(D*& lpHolder, WORD wResID, cDlgManager* lpManager, int32_t nRunMode, int32_t bPassList)
    {
        return this->EditSelWith([&] { return RunDialog(lpHolder, wResID, lpManager, nRunMode, bPassList); });
    }
    // Inserts a record and edits it; a cancelled dialog deletes it again (0);
    // a refused insert opens nothing (1). The leading argument is not used.
    template <class D>
    int32_t InsertEdit(int32_t, D*& lpHolder, WORD wResID, cDlgManager* lpManager, int32_t nRunMode,
                       int32_t bPassList)
    {
        return this->InsertEditWith([&] { return RunDialog(lpHolder, wResID, lpManager, nRunMode, bPassList); });
    }

private:
    template <class D>
    int32_t RunDialog(D*& lpHolder, WORD wResID, cDlgManager* lpManager, int32_t nRunMode, int32_t bPassList)
    {
        if (lpManager && nRunMode == 1)
            lpManager->ShowAll(0);
        else if (lpManager && nRunMode == 2)
            lpManager->EnableAll(0);
        lpHolder = new (std::nothrow)
            D(wResID, this->m_lpOwner, 1, lpManager, bPassList ? this : nullptr, bPassList ? 1 : 0);
        int32_t r = 0;
        if (!lpHolder) {
            OutOfMemory();
        } else {
            r = static_cast<int32_t>(lpHolder->DoModal(0));
            SafeDelete(lpHolder);
        }
        if (lpManager && nRunMode == 1)
            lpManager->ShowAll(1);
        else if (lpManager && nRunMode == 2)
            lpManager->EnableAll(1);
        return r;
    }
};

template <class T>
using cListItem = cCtrlItem<cListCtrl<T>, cListParam<T>>;

// Attaches one list item to the dialog and appends its control.
template <class T>
void AttachList(cDialogBase* lpDialog, cListItem<T>& item)
{
    item.m_Ctrl.Attach(lpDialog, item.m_Param);
    lpDialog->AddCtrl(&item.m_Ctrl);
}
