#include "editor/framework/win32/ComboCtrl.h"

#include "common/platform/win32/Sjis.h"

void cComboBase::FillList(const char* const* lpTable, const cCheckedVector<cString>* lpStrings)
{
    if (!m_hWnd)
        return;
    SendMessageW(m_hWnd, CB_RESETCONTENT, 0, 0);
    if (lpTable) {
        for (int32_t i = 0; lpTable[i] && lpTable[i][0]; ++i)
            SendMessageW(m_hWnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(SjisToWide(lpTable[i]).c_str()));
    } else if (lpStrings) {
        for (const cString& s : *lpStrings)
            SendMessageW(m_hWnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(SjisToWide(s.c_str()).c_str()));
    }
}

int32_t cComboBase::GetCurSel() const
{
    return m_hWnd ? static_cast<int32_t>(SendMessageW(m_hWnd, CB_GETCURSEL, 0, 0)) : -1;
}

void cComboBase::SetCurSel(int32_t nPos)
{
    if (!m_hWnd)
        return;
    // A position past the entries selects nothing: the system may otherwise
    // keep the old selection, which would stand for a value never chosen.
    const LRESULT count = SendMessageW(m_hWnd, CB_GETCOUNT, 0, 0);
    if (nPos < 0 || nPos >= count)
        nPos = -1;
    SendMessageW(m_hWnd, CB_SETCURSEL, static_cast<WPARAM>(nPos), 0);
}
