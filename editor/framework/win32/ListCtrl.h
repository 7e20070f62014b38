// cListCtrl: the record list control of the editor's dialogs, a bound control
// (type code 8) over an ordinary LISTBOX item. The operations are cListCore's;
// this side sends the list-box messages, subclasses the list box under the
// property "CTRL_LIST_CLASS" (one procedure for every record type) to follow
// its top row, and lets go of the window when it is destroyed.
// A dialog holds the control in a cListItem, attaches it with cDialogBase::AttachList and
// forwards its WM_COMMAND ids to OnAccelCommand and OnMenuCommand.
#pragma once
#include <cstdint>

#include "WinTypes.h"
#include "common/window/win32/CtrlBase.h"
#include "common/window/win32/DialogBase.h"
#include "common/window/win32/DlgManager.h"
#include "editor/framework/ListCore.h"
#include "editor/framework/win32/DlgItems.h"

static_assert(kListRunDisableOthers == kRunDisableOthers, "a list's hide mode 2 is the run's own disabling");

template <class T>
class cListCtrl;

// The list-box side, the same for every record type.
class cListCtrlBase : public cCtrlBase, public cListState {
public:
    // What the record's edit dialogs are opened with: the list itself (its
    // current record), any control as the placement anchor (with an edit
    // context), the owner dialog as their parent, and the window manager.
    template <class T>
    using ListOf = cListCtrl<T>;
    using Anchor = cCtrlBase;
    using Manager = cDlgManager;
    cDialogBase* OwnerDialog() const { return m_lpOwner; }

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
};

template <class T>
using cListItem = cCtrlItem<cListCtrl<T>, cListParam<T>>;
