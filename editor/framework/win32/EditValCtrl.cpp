/*
 * Hooks a Win32 edit box so that typed characters and input-method results pass a number filter,
 * and reads and writes its text as Shift-JIS. Subclass stores the control's address as a window
 * property and swaps in EditValProc, which finds the control again through that property and
 * forwards to the procedure saved in m_lpOldProc. Whichever ends first, window or control, puts
 * the saved procedure back.
 */
#include "editor/framework/win32/EditValCtrl.h"

#include <vector>

#include "common/platform/win32/Sjis.h"

#include <imm.h>

namespace {
const wchar_t kProp[] = L"CTRL_EDITVAL_CLASS";
}

cEditValBase::~cEditValBase()
{
    // Only the object the window names undoes the subclassing (copies share
    // the handles, not the ownership).
    if (m_lpOldProc && m_hWnd && IsWindow(m_hWnd) && GetCtrlProp(m_hWnd, kProp) == this) {
        SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_lpOldProc));
        RemoveCtrlProp(m_hWnd, kProp);
    }
}

void cEditValBase::Subclass()
{
    if (!m_hWnd || m_lpOldProc)
        return;
    // The property goes on before the procedure is swapped: EditValProc hands messages to
    // DefWindowProcW while it finds no control there.
    SetCtrlProp(m_hWnd, kProp, this);
    m_lpOldProc =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(EditValProc)));
}

std::string cEditValBase::ReadText() const
{
    if (!m_hWnd)
        return std::string();
    wchar_t buf[1024] = {};
    GetWindowTextW(m_hWnd, buf, 1024);
    return WideToSjis(buf);
}

void cEditValBase::WriteText(const std::string& text)
{
    if (!m_hWnd)
        return;
    std::wstring w = SjisToWide(text);
    int len = GetWindowTextLengthW(m_hWnd);
    std::vector<wchar_t> now(static_cast<size_t>(len < 0 ? 0 : len) + 1, L'\0');
    GetWindowTextW(m_hWnd, now.data(), len + 1);
    // Equal text is not set again, because SetWindowTextW would make the edit send its change
    // notifications and move the caret.
    if (w != now.data())
        SetWindowTextW(m_hWnd, w.c_str());
}

// EM_GETSEL packs the start into the low word and the end into the high word: a selection from 2
// to 5 comes back as 0x00050002, which SetSel splits again.
DWORD cEditValBase::GetSel() const
{
    return m_hWnd ? static_cast<DWORD>(SendMessageW(m_hWnd, EM_GETSEL, 0, 0)) : 0;
}

void cEditValBase::SetSel(DWORD sel)
{
    if (m_hWnd)
        SendMessageW(m_hWnd, EM_SETSEL, LOWORD(sel), HIWORD(sel));
}

LRESULT CALLBACK EditValProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    cEditValBase* self = static_cast<cEditValBase*>(GetCtrlProp(hWnd, kProp));
    if (!self || !self->m_lpOldProc)
        return DefWindowProcW(hWnd, message, wParam, lParam);
    WNDPROC old = self->m_lpOldProc;
    switch (message) {
    case WM_DESTROY:
        SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old));
        RemoveCtrlProp(hWnd, kProp);
        // A null m_lpOldProc marks the control as unhooked: its destructor then leaves the window
        // alone, and a later Subclass may hook again.
        self->m_lpOldProc = nullptr;
        return CallWindowProcW(old, hWnd, message, wParam, lParam);
    case WM_CHAR:
        if (!IsNumberEditChar(static_cast<uint32_t>(wParam)))
            return 0;
        return CallWindowProcW(old, hWnd, message, wParam, lParam);
    case WM_IME_COMPOSITION: {
        HIMC imc = ImmGetContext(hWnd);
        if (!(lParam & GCS_RESULTSTR)) {
            if (imc)
                ImmReleaseContext(hWnd, imc);
            return CallWindowProcW(old, hWnd, message, wParam, lParam);
        }
        std::string keys;
        if (imc) {
            LONG bytes = ImmGetCompositionStringW(imc, GCS_RESULTSTR, nullptr, 0);
            if (bytes > 0) {
                // The size is in bytes without a terminator: 6 bytes are 3 characters, held in 4
                // elements so that the last stays zero.
                std::vector<wchar_t> w(static_cast<size_t>(bytes) / sizeof(wchar_t) + 1, L'\0');
                ImmGetCompositionStringW(imc, GCS_RESULTSTR, w.data(), static_cast<DWORD>(bytes));
                std::string sjis = WideToSjis(w.data());
                sjis.resize(SjisCutLength(sjis.data(), sjis.size(), 1024));
                keys = FullWidthNumberChars(sjis);
            }
            ImmReleaseContext(hWnd, imc);
        }
        // Through the character filter, as if typed; the result itself never
        // reaches the box.
        for (char c : keys)
            SendMessageW(hWnd, WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(c)), 1);
        return 0;
    }
    default:
        return CallWindowProcW(old, hWnd, message, wParam, lParam);
    }
}
