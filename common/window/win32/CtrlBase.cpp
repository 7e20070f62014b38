/*
 * Wraps the window of one dialog item and carries its text, style and position between the program
 * and the system. Attach has to come first, because it looks up the window handle; while that is
 * null, the methods that need the window do nothing or answer false, and GetTextStr yields an
 * empty text. Text is Shift-JIS on the program's side and wide characters on the system's,
 * converted at each crossing.
 */
#include "common/window/win32/CtrlBase.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/platform/win32/Sjis.h"
#include "common/window/CtrlRules.h"
#include "common/window/win32/DialogBase.h"

namespace {
// text cut to fit a buffer of cap bytes with its terminator.
std::string CutToBuffer(const char* text, size_t cap)
{
    if (!text)
        return std::string();
    size_t len = std::strlen(text);
    // One byte is kept for the terminator, so a cap of 1024 gives at most 1023 bytes. The cap must
    // not be 0, as cap - 1 would wrap round.
    return std::string(text, SjisCutLength(text, len, cap - 1));
}
} // namespace

void cCtrlBase::Enable(int32_t bEnable)
{
    if (m_hWnd)
        EnableWindow(m_hWnd, bEnable ? TRUE : FALSE);
}

void cCtrlBase::Attach(cDialogBase* lpOwner, WORD wID)
{
    m_lpOwner = lpOwner;
    // The owner's window must exist by now: the handle is copied here, and without it no item is
    // found.
    m_hParent = lpOwner ? lpOwner->m_hWnd : nullptr;
    m_wID = wID;
    m_strTip.Empty();
    m_hWnd = m_hParent ? GetDlgItem(m_hParent, wID) : nullptr;
    UpdatePos();
}

bool cCtrlBase::IsChangeNotify(WPARAM wParam) const
{
    return LOWORD(wParam) == m_wID && IsChangedNotification(m_nType, HIWORD(wParam));
}

void cCtrlBase::UpdatePos()
{
    RECT r;
    if (!m_hWnd || !GetWindowRect(m_hWnd, &r))
        return;
    m_nScreenX = r.left;
    m_nScreenY = r.top;
    m_nRelX = m_nScreenX;
    m_nRelY = m_nScreenY;
    RECT p;
    if (m_hParent && GetWindowRect(m_hParent, &p)) {
        // With the control at screen x 150, the dialog at 100 and a left frame of 8, the result is
        // 42, the client coordinate that SetWindowPos expects for a child window.
        m_nRelX -= p.left + (m_lpOwner ? m_lpOwner->m_nFrameLeft : 0);
        m_nRelY -= p.top + (m_lpOwner ? m_lpOwner->m_nFrameTop : 0);
    }
}

void cCtrlBase::SetSize(int32_t cx, int32_t cy)
{
    // SetWindowPos below moves as well as sizes, so an outdated position would shift the control.
    UpdatePos();
    if (m_hWnd)
        SetWindowPos(m_hWnd, nullptr, m_nRelX, m_nRelY, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

void cCtrlBase::ClearStyle(DWORD dwBits)
{
    if (m_hWnd)
        SetWindowLongPtrW(m_hWnd, GWL_STYLE, GetWindowLongPtrW(m_hWnd, GWL_STYLE) & ~static_cast<LONG_PTR>(dwBits));
}

bool cCtrlBase::HasStyle(DWORD dwBits) const
{
    return m_hWnd && (static_cast<DWORD>(GetWindowLongPtrW(m_hWnd, GWL_STYLE)) & dwBits) == dwBits;
}

bool cCtrlBase::IsEnabled() const
{
    return m_hWnd && !(GetWindowLongPtrW(m_hWnd, GWL_STYLE) & WS_DISABLED);
}

bool cCtrlBase::HitTest(POINT pt) const
{
    RECT r;
    if (!m_hWnd || !GetWindowRect(m_hWnd, &r))
        return false;
    return RectHitInclusive(cRect{r.left, r.top, r.right, r.bottom}, pt.x, pt.y);
}

void cCtrlBase::Show(int32_t bShow)
{
    if (m_hWnd)
        ShowWindow(m_hWnd, bShow ? SW_SHOW : SW_HIDE);
}

void cCtrlBase::SetText(const char* lpText)
{
    if (m_hWnd)
        SetWindowTextW(m_hWnd, SjisToWide(lpText ? lpText : "").c_str());
}

void cCtrlBase::SetTextA(const char* lpText) { SetText(CutToBuffer(lpText, 5120).c_str()); }

void cCtrlBase::GetTextStr(cString& out) const
{
    std::wstring w;
    if (m_hWnd) {
        int len = GetWindowTextLengthW(m_hWnd);
        // The extra character takes the terminator. The text is later read through c_str, so
        // unused characters at the end drop out.
        w.assign(static_cast<size_t>(len < 0 ? 0 : len) + 1, L'\0');
        GetWindowTextW(m_hWnd, &w[0], len + 1);
    }
    out = CutToBuffer(WideToSjis(w.c_str()).c_str(), 1024);
}

void SetCtrlTextF(cCtrlBase* lpCtrl, const char* lpFormat, ...)
{
    char buf[1024];
    va_list ap;
    va_start(ap, lpFormat);
    FormatToBuffer(buf, sizeof buf, lpFormat, ap);
    va_end(ap);
    // A null control is accepted; the formatted text is then dropped.
    if (lpCtrl)
        lpCtrl->SetTextA(buf);
}

void SetCtrlProp(HWND hWnd, const wchar_t* lpName, void* lpObject) { SetPropW(hWnd, lpName, lpObject); }

void* GetCtrlProp(HWND hWnd, const wchar_t* lpName) { return GetPropW(hWnd, lpName); }

void RemoveCtrlProp(HWND hWnd, const wchar_t* lpName) { RemovePropW(hWnd, lpName); }
