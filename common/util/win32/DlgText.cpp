/*
 * Moves text between dialog controls, which are read and written as UTF-16, and Shift-JIS strings;
 * reading also applies a byte limit.
 */
#include "common/util/win32/DlgText.h"

#include <vector>

#include "common/platform/win32/Sjis.h"

void GetDlgItemString(HWND hDlg, int id, cString& out, int n)
{
    out.Empty();
    if (n <= 1)
        return;
    if (n > static_cast<int>(kTextBufferSize))
        n = static_cast<int>(kTextBufferSize);
    HWND item = GetDlgItem(hDlg, id);
    if (!item)
        return;
    // The W text, then Shift-JIS bytes cut as GetDlgItemTextA with n would.
    int len = GetWindowTextLengthW(item);
    std::vector<wchar_t> w(static_cast<size_t>(len) + 1, L'\0');
    GetWindowTextW(item, w.data(), len + 1);
    std::string s = WideToSjis(w.data());
    // With n = 5 at most 4 bytes stay: one single-byte and two double-byte characters shrink to 3
    // bytes.
    s.resize(SjisCutLength(s.data(), s.size(), static_cast<size_t>(n - 1)));
    out = s;
}

void SetDlgItemString(HWND hDlg, int id, const cString& text)
{
    SetDlgItemTextW(hDlg, id, SjisToWide(text.c_str()).c_str());
}
