/*
 * Keeps a Win32 edit control and a Shift-JIS cString in step and holds the control's text to its
 * limits. Attach comes first: it binds the string, shows it and runs one OnChange pass. Each later
 * OnChange hands the current text, with the last accepted text and selection, to ApplyEditLimits
 * and keeps the result for the next call. The bound string itself changes only in CtrlToData.
 */
#include "common/window/win32/EditCtrl.h"

#include "common/util/win32/DlgText.h"

#include <vector>

#include "common/platform/win32/Sjis.h"

namespace {
std::wstring WindowTextW(HWND hWnd)
{
    int len = GetWindowTextLengthW(hWnd);
    // One extra element for the terminator; an empty control or a failed call yields an empty
    // string.
    std::vector<wchar_t> w(static_cast<size_t>(len < 0 ? 0 : len) + 1, L'\0');
    GetWindowTextW(hWnd, w.data(), len + 1);
    return std::wstring(w.data());
}
} // namespace

cEditLimits cEditCtrl::Limits() const
{
    cEditLimits l;
    l.nMaxBytes = m_nMaxBytes;
    l.bDbcs = m_bDbcs;
    l.nMaxLineChars = m_nMaxLineChars;
    l.nMaxLines = m_nMaxLines;
    return l;
}

void cEditCtrl::Attach(cDialogBase* lpOwner, const cEditParam& param)
{
    cCtrlBase::Attach(lpOwner, static_cast<WORD>(param.m_wID));
    m_nEditKind = kKindText;
    m_lpString = param.m_lpString;
    m_nMaxBytes = param.m_nMaxBytes ? param.m_nMaxBytes : 4096;
    m_nMaxLineChars = param.m_nMaxLineChars ? param.m_nMaxLineChars : 1024;
    m_nMaxLines = param.m_nMaxLines ? param.m_nMaxLines : 32;
    m_bDbcs = param.m_bDbcs;
    for (int i = 0; i < 4; ++i)
        m_nExtra[i] = param.m_nExtra[i];
    m_nSelStart = m_nSelEnd = 0;
    // The text goes in under the guard; the one limiting pass follows.
    m_bBusy = 1;
    DataToCtrl();
    m_bBusy = 0;
    m_strLast = m_lpString ? *m_lpString : cString();
    m_bInit = 1;
    OnChange();
    m_bInit = 0;
}

void cEditCtrl::DataToCtrl()
{
    if (m_hWnd)
        SetWindowTextW(m_hWnd, SjisToWide(m_lpString ? m_lpString->c_str() : "").c_str());
}

std::string cEditCtrl::ReadText() const
{
    std::string s = WideToSjis(WindowTextW(m_hWnd).c_str());
    s.resize(SjisCutLength(s.data(), s.size(), static_cast<size_t>(EditTextCapacity(Limits()))));
    return s;
}

void cEditCtrl::CtrlToData()
{
    // Without a window the bound string keeps its value instead of being emptied.
    if (m_hWnd && m_lpString)
        *m_lpString = ReadText();
}

void cEditCtrl::OnChange()
{
    if (m_bBusy || !m_hWnd)
        return;
    // SetWindowTextW below can send EN_UPDATE straight back here; the flag stops that recursion.
    m_bBusy = 1;
    std::wstring shown = WindowTextW(m_hWnd);
    DWORD a = 0, b = 0;
    SendMessageW(m_hWnd, EM_GETSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b));
    cEditText typed;
    typed.text = WideToSjis(shown.c_str());
    // The control counts UTF-16 units, one per Shift-JIS character.
    typed.nSelStart = CharIndexToSjisOffset(typed.text, static_cast<int32_t>(a));
    // With a two-byte character before "b", a caret between them is index 1 in the control but
    // offset 2 here.
    typed.nSelEnd = CharIndexToSjisOffset(typed.text, static_cast<int32_t>(b));
    cEditText last;
    last.text = m_strLast.Str();
    last.nSelStart = m_nSelStart;
    last.nSelEnd = m_nSelEnd;
    bool backspace = GetKeyState(VK_BACK) < 0;
    cEditText r = ApplyEditLimits(typed, last, backspace, m_bInit != 0, Limits());

    std::wstring wide = SjisToWide(r.text);
    // Also true when a character did not survive the trip through Shift-JIS.
    bool replaced = wide != shown;
    if (replaced)
        SetWindowTextW(m_hWnd, wide.c_str());
    // Replacing the text moves the caret to the start, so it is set again while typing.
    if (!m_bInit) {
        SendMessageW(m_hWnd, EM_SETSEL, static_cast<WPARAM>(SjisOffsetToCharIndex(r.text, r.nSelStart)),
                     static_cast<LPARAM>(SjisOffsetToCharIndex(r.text, r.nSelEnd)));
        if (replaced)
            SendMessageW(m_hWnd, EM_SCROLLCARET, 0, 0);
    }
    m_strLast = r.text;
    m_nSelStart = r.nSelStart;
    m_nSelEnd = r.nSelEnd;
    m_bBusy = 0;
}

void cEditCtrl::SetText(const cString& text)
{
    // Leaves m_lpString alone; CtrlToData brings the text over.
    if (m_hParent)
        SetDlgItemString(m_hParent, m_wID, text);
}
