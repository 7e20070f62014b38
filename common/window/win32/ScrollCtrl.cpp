/*
 * Ties a scroll bar, either a control of its own or a bar belonging to another window, to an
 * integer of the caller's. DataToCtrl and CtrlToData carry the value across, and the reads and
 * writes pick their target through BarWindow and BarKind. Attach also subclasses the control;
 * ScrollCtrlProc finds the object by a window property, so the object must stay at its address
 * until the destructor or WM_DESTROY undoes this.
 */
#include "common/window/win32/ScrollCtrl.h"

namespace {
const wchar_t kProp[] = L"CTRL_SCROLL_CLASS";
}

void cScrollParam::Set(WORD wID, HWND* lphWnd, int32_t nBar, int32_t* lpValue, int32_t nMin, int32_t nMax,
                       int32_t nPage, int32_t bRedraw)
{
    m_wID = wID;
    m_lphWnd = lphWnd;
    m_nBar = nBar;
    m_lpValue = lpValue;
    m_nMin = nMin;
    m_nMax = nMax;
    m_nPage = nPage;
    m_bRedraw = bRedraw;
}

cScrollCtrl::~cScrollCtrl()
{
    // Only the object the window names undoes the subclassing (copies share
    // the handles but not the ownership).
    if (m_lpOldProc && m_hWnd && IsWindow(m_hWnd) && GetCtrlProp(m_hWnd, kProp) == this) {
        // The old procedure returns before the property goes, so ScrollCtrlProc is not left
        // without its object.
        SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_lpOldProc));
        RemoveCtrlProp(m_hWnd, kProp);
    }
}

// The handle is read through the pointer at each call, so that window may be created after Attach;
// until then the control itself is used.
HWND cScrollCtrl::BarWindow() const { return (m_lphWnd && *m_lphWnd) ? *m_lphWnd : m_hWnd; }

// Must test the same condition as BarWindow: SB_CTL fits only the control, m_nBar only the other
// window.
int cScrollCtrl::BarKind() const { return (m_lphWnd && *m_lphWnd) ? m_nBar : SB_CTL; }

bool cScrollCtrl::SetInfo(SCROLLINFO& si, int32_t bRedraw) const
{
    HWND bar = BarWindow();
    if (!bar)
        return false;
    si.cbSize = sizeof si;
    SetScrollInfo(bar, BarKind(), &si, bRedraw ? TRUE : FALSE);
    // True means that there was a bar window, not that the position was taken unchanged.
    return true;
}

void cScrollCtrl::Attach(cDialogBase* lpOwner, const cScrollParam& param)
{
    cCtrlBase::Attach(lpOwner, param.m_wID);
    m_lphWnd = param.m_lphWnd;
    m_nBar = param.m_nBar;
    m_lpValue = param.m_lpValue;
    m_nMin = param.m_nMin;
    m_nMax = param.m_nMax;
    m_nPage = param.m_nPage;
    m_bRedraw = param.m_bRedraw;
    SCROLLINFO si = {};
    si.fMask = SIF_RANGE | SIF_PAGE;
    si.nMin = m_nMin;
    si.nMax = m_nMax;
    // nPage is unsigned, so -1 would turn into 4294967295; negative pages count as 0.
    si.nPage = static_cast<UINT>(m_nPage < 0 ? 0 : m_nPage);
    SetInfo(si, m_bRedraw);
    // Subclassing twice would store ScrollCtrlProc as its own old procedure, and it would call
    // itself without end. The property is set first so that the first message already finds the
    // object.
    if (m_hWnd && !m_lpOldProc) {
        SetCtrlProp(m_hWnd, kProp, this);
        m_lpOldProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ScrollCtrlProc)));
    }
}

int32_t cScrollCtrl::GetPos() const
{
    HWND bar = BarWindow();
    if (!bar)
        return 0;
    SCROLLINFO si = {};
    si.cbSize = sizeof si;
    si.fMask = SIF_POS;
    if (!GetScrollInfo(bar, BarKind(), &si))
        return 0;
    return si.nPos;
}

void cScrollCtrl::SetRange(int32_t nMin, int32_t nMax)
{
    m_nMin = nMin;
    m_nMax = nMax;
    SCROLLINFO si = {};
    si.fMask = SIF_RANGE;
    si.nMin = nMin;
    si.nMax = nMax;
    SetInfo(si, 1);
}

void cScrollCtrl::SetPage(int32_t nPage)
{
    m_nPage = nPage;
    SCROLLINFO si = {};
    si.fMask = SIF_PAGE;
    si.nPage = static_cast<UINT>(nPage < 0 ? 0 : nPage);
    SetInfo(si, 1);
}

int32_t cScrollCtrl::SetPos(int32_t nDelta)
{
    SCROLLINFO si = {};
    si.fMask = SIF_POS;
    // Formed in 64 bits: a huge delta stops at the range instead of wrapping.
    int64_t pos = static_cast<int64_t>(GetPos()) + nDelta;
    si.nPos = static_cast<int>(pos > INT32_MAX ? INT32_MAX : (pos < INT32_MIN ? INT32_MIN : pos));
    // Read back because Windows limits the position to the range less the page. With range 0 to
    // 100 and page 10 the last position is 91, so 80 plus a delta of 30 gives 91.
    return SetInfo(si, 1) ? GetPos() : 0;
}

void cScrollCtrl::DataToCtrl()
{
    if (!m_lpValue)
        return;
    SCROLLINFO si = {};
    si.fMask = SIF_POS;
    si.nPos = *m_lpValue;
    SetInfo(si, m_bRedraw);
}

void cScrollCtrl::CtrlToData()
{
    // Without a bar window GetPos gives 0, which would overwrite the caller's value.
    if (m_lpValue && BarWindow())
        *m_lpValue = GetPos();
}

LRESULT CALLBACK ScrollCtrlProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    cScrollCtrl* self = static_cast<cScrollCtrl*>(GetCtrlProp(hWnd, kProp));
    if (!self || !self->m_lpOldProc)
        return DefWindowProcW(hWnd, message, wParam, lParam);
    // Kept in a local because WM_DESTROY clears the member before the old procedure gets the
    // message.
    WNDPROC old = self->m_lpOldProc;
    switch (message) {
    case WM_RBUTTONUP:
        return 0;  // no context menu
    case WM_DESTROY:
        SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old));
        RemoveCtrlProp(hWnd, kProp);
        self->m_lpOldProc = nullptr;
        return CallWindowProcW(old, hWnd, message, wParam, lParam);
    default:
        return CallWindowProcW(old, hWnd, message, wParam, lParam);
    }
}
