#include "editor/framework/win32/ListCtrl.h"

#include "common/platform/win32/Sjis.h"

namespace {
const wchar_t kListProp[] = L"CTRL_LIST_CLASS";

// Gives the window its previous procedure back and takes the property off.
void Unsubclass(HWND hWnd, WNDPROC lpOld)
{
    SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(lpOld));
    RemovePropW(hWnd, kListProp);
}
} // namespace

cListCtrlBase::~cListCtrlBase()
{
    if (m_hWnd && IsWindow(m_hWnd) && GetPropW(m_hWnd, kListProp) == static_cast<cListCtrlBase*>(this) &&
        m_lpOldProc)
        Unsubclass(m_hWnd, m_lpOldProc);
    if (m_hMenuRes)
        DestroyMenu(m_hMenuRes);
}

void cListCtrlBase::AttachWindow(cDialogBase* lpOwner, WORD wID)
{
    cCtrlBase::Attach(lpOwner, wID);
    ClearStyle(LBS_SORT);
    // A window is subclassed once; the same control attached again to the
    // same list box leaves it as it is.
    auto* holder = m_hWnd ? static_cast<cListCtrlBase*>(GetPropW(m_hWnd, kListProp)) : nullptr;
    if (m_hWnd && holder != static_cast<cListCtrlBase*>(this)) {
        const WNDPROC current = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(m_hWnd, GWLP_WNDPROC));
        // A list box that another list control has subclassed: this one takes
        // over, passing messages to the procedure before that control's
        // (its own procedure there would call itself for ever).
        m_lpOldProc = holder && current == &cListCtrlBase::WndProc ? holder->m_lpOldProc : current;
        SetPropW(m_hWnd, kListProp, static_cast<cListCtrlBase*>(this));
        SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&cListCtrlBase::WndProc));
    }
}

LRESULT CALLBACK cListCtrlBase::WndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = static_cast<cListCtrlBase*>(GetPropW(hWnd, kListProp));
    if (!self || !self->m_lpOldProc)
        return DefWindowProcW(hWnd, message, wParam, lParam);
    WNDPROC old = self->m_lpOldProc;
    if (message == WM_DESTROY) {
        // From here on no message reaches the control object.
        Unsubclass(hWnd, old);
    } else if (message == WM_VSCROLL) {
        self->m_nTopRow = static_cast<int32_t>(SendMessageW(hWnd, LB_GETTOPINDEX, 0, 0));
    }
    return CallWindowProcW(old, hWnd, message, wParam, lParam);
}

bool cListCtrlBase::TrackPopup(int32_t nScreenX, int32_t nScreenY)
{
    if (!m_hMenu)
        return false;
    TrackPopupMenu(m_hMenu, TPM_RIGHTBUTTON, nScreenX, nScreenY, 0, m_hParent, nullptr);
    return true;
}

LRESULT cListCtrlBase::Send(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return m_hWnd ? SendMessageW(m_hWnd, message, wParam, lParam) : LB_ERR;
}

int32_t cListCtrlBase::LbGetCount() { return static_cast<int32_t>(Send(LB_GETCOUNT)); }
int32_t cListCtrlBase::LbGetCurSel() { return static_cast<int32_t>(Send(LB_GETCURSEL)); }
void cListCtrlBase::LbSetCurSel(int32_t nRow) { Send(LB_SETCURSEL, static_cast<WPARAM>(nRow)); }
int32_t cListCtrlBase::LbGetSel(int32_t nRow) { return static_cast<int32_t>(Send(LB_GETSEL, static_cast<WPARAM>(nRow))); }
void cListCtrlBase::LbSetSel(int32_t bSelect, int32_t nRow)
{
    Send(LB_SETSEL, bSelect ? TRUE : FALSE, static_cast<LPARAM>(nRow));
}
int32_t cListCtrlBase::LbGetCaret() { return static_cast<int32_t>(Send(LB_GETCARETINDEX)); }
void cListCtrlBase::LbSetCaret(int32_t nRow) { Send(LB_SETCARETINDEX, static_cast<WPARAM>(nRow)); }
int32_t cListCtrlBase::LbGetAnchor() { return static_cast<int32_t>(Send(LB_GETANCHORINDEX)); }
void cListCtrlBase::LbSetAnchor(int32_t nRow) { Send(LB_SETANCHORINDEX, static_cast<WPARAM>(nRow)); }
int32_t cListCtrlBase::LbGetTop() { return static_cast<int32_t>(Send(LB_GETTOPINDEX)); }
void cListCtrlBase::LbSetTop(int32_t nRow) { Send(LB_SETTOPINDEX, static_cast<WPARAM>(nRow)); }
void cListCtrlBase::LbReset() { Send(LB_RESETCONTENT); }
void cListCtrlBase::LbAddString(const char* lpText)
{
    std::wstring w = SjisToWide(lpText ? lpText : "");
    // Inserting at the end never sorts, whatever style the list box was made with.
    Send(LB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(w.c_str()));
}
void cListCtrlBase::LbSetRedraw(int32_t bOn)
{
    Send(WM_SETREDRAW, bOn ? TRUE : FALSE);
    if (bOn && m_hWnd)
        InvalidateRect(m_hWnd, nullptr, TRUE);
}
int32_t cListCtrlBase::LbItemHeight() { return static_cast<int32_t>(Send(LB_GETITEMHEIGHT, 0)); }

bool cListCtrlBase::LbHitWindow(int32_t nScreenX, int32_t nScreenY)
{
    RECT r;
    if (!m_hWnd || !GetWindowRect(m_hWnd, &r))
        return false;
    return nScreenX >= r.left && nScreenX < r.right && nScreenY >= r.top && nScreenY < r.bottom;
}

int32_t cListCtrlBase::LbClientY(int32_t nScreenX, int32_t nScreenY)
{
    POINT p = {nScreenX, nScreenY};
    if (m_hWnd)
        ScreenToClient(m_hWnd, &p);
    return p.y;
}

bool cListCtrlBase::LbHasFocus() { return m_hWnd && GetFocus() == m_hWnd; }
void cListCtrlBase::LbSetFocus()
{
    if (m_hWnd)
        SetFocus(m_hWnd);
}
void cListCtrlBase::LbBeep() { MessageBeep(MB_OK); }
void cListCtrlBase::LbSendCommand(uint16_t wID)
{
    if (m_hParent)
        SendMessageW(m_hParent, WM_COMMAND, wID, 0);
}

void cListCtrlBase::LbAddAccel(uint16_t wTable)
{
    // The message loop translates the table only while the list box has the
    // focus (a table that did not load is kept and skipped there).
    if (m_lpOwner)
        m_lpOwner->AddAccel(m_hWnd, wTable);
}

void cListCtrlBase::LbLoadPopup(uint16_t wMenu)
{
    HINSTANCE inst = m_lpOwner && m_lpOwner->m_hInst ? m_lpOwner->m_hInst : GetModuleHandleW(nullptr);
    HMENU menu = LoadMenuW(inst, MAKEINTRESOURCEW(wMenu));
    if (!menu)
        return;
    if (m_hMenuRes)
        DestroyMenu(m_hMenuRes);
    m_hMenuRes = menu;
    m_hMenu = GetSubMenu(menu, 0);
}
