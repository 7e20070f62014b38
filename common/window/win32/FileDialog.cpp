#include "common/window/win32/FileDialog.h"

#include <cderr.h>
#include <commdlg.h>
#include <shlwapi.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "common/log/SystemReport.h"
#include "common/platform/win32/Sjis.h"
#include "common/render/DDDialogPalette.h"
#include "common/util/MesBox.h"
#include "common/window/FileSelection.h"

const char kFileNameTooLongText[] = "選択したファイルの名前が長すぎます！";

namespace {

// "a\0b\0\0" lists: each piece converted, the list ended by an empty piece.
std::wstring MultiToWide(const char* list)
{
    std::wstring w;
    if (!list)
        return w;
    for (const char* p = list; *p; p += std::strlen(p) + 1) {
        w += SjisToWide(p);
        w.push_back(L'\0');
    }
    w.push_back(L'\0');
    return w;
}

// The wide list the dialog left in buf (nChars) as Shift-JIS bytes, ended by
// two NULs; empty when the list is not ended inside the buffer. A name that
// Shift-JIS cannot hold refuses the whole list (*lpbRefused, with a report
// line): its look-alike would name another file.
std::string WideListToSjis(const wchar_t* buf, size_t nChars, bool* lpbRefused)
{
    *lpbRefused = false;
    std::string out;
    size_t p = 0;
    for (;;) {
        size_t q = p;
        while (q < nChars && buf[q] != L'\0')
            ++q;
        if (q >= nChars)
            return std::string();
        if (q == p)
            break;
        std::string piece;
        if (!SystemPathToSjis(std::wstring(buf + p, q - p).c_str(), &piece)) {
            *lpbRefused = true;
            return std::string();
        }
        out += piece;
        out.push_back('\0');
        p = q + 1;
    }
    out.push_back('\0');
    return out;
}

UINT_PTR CALLBACK QuietHook(HWND, UINT, WPARAM, LPARAM) { return 0; }

// The full path of a folder given relative to the working folder, without a
// closing backslash; empty when there is none.
std::wstring FullFolder(const char* lpDir)
{
    if (!lpDir || !*lpDir)
        return std::wstring();
    wchar_t full[MAX_PATH];
    const DWORD n = GetFullPathNameW(WorkPathToWide(lpDir).c_str(), MAX_PATH, full, nullptr);
    if (n == 0 || n >= MAX_PATH)
        return std::wstring();
    std::wstring f(full, n);
    while (f.size() > 3 && f.back() == L'\\')
        f.pop_back();
    return f;
}

// What the name box starts with: the folder's full path before the name.
// Windows opens a dialog in the folder named there; a folder given only as
// lpstrInitialDir it may replace by the one last used by any program of the
// same file name (another copy of this kit, another project).
std::wstring StartName(const std::wstring& folder, const std::string& sjisName)
{
    const std::wstring name = SjisToWide(sjisName);
    if (name.empty())
        return folder.empty() ? std::wstring() : folder + L"\\";
    if (!PathIsRelativeW(name.c_str()))
        return name;
    if (name.find(L'\\') != std::wstring::npos || name.find(L'/') != std::wstring::npos) {
        wchar_t full[MAX_PATH];
        const DWORD n = GetFullPathNameW(WorkPathToWide(sjisName.c_str()).c_str(), MAX_PATH, full, nullptr);
        return n > 0 && n < MAX_PATH ? std::wstring(full, n) : name;
    }
    return folder.empty() ? name : folder + L"\\" + name;
}

HINSTANCE OwnerInstance(HWND hOwner)
{
    HINSTANCE h = hOwner ? reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(hOwner, GWLP_HINSTANCE)) : nullptr;
    return h ? h : GetModuleHandleW(nullptr);
}

// Runs the dialog with the 8-bit palette handling around it.
bool RunDialog(OPENFILENAMEW& ofn, bool save)
{
    bool palette = DDIsPaletteScreen();
    if (palette) {
        // The hook keeps the classic dialog, which draws with the palette.
        if (IsOSVersionAtLeast(6, 0)) {
            ofn.Flags |= OFN_ENABLEHOOK;
            ofn.lpfnHook = QuietHook;
        }
        DDSetDialogPalette(1);
    }
    // The dialog moves the current folder where the author browses, whatever
    // OFN_NOCHANGEDIR says; the data paths are taken against the working
    // folder, but the process's own folder is put back as it was too.
    wchar_t folder[MAX_PATH + 1] = L"";
    const DWORD kept = GetCurrentDirectoryW(MAX_PATH + 1, folder);
    BOOL ok = save ? GetSaveFileNameW(&ofn) : GetOpenFileNameW(&ofn);
    if (kept > 0 && kept <= MAX_PATH)
        SetCurrentDirectoryW(folder);
    if (palette)
        DDSetDialogPalette(0);
    return ok != 0;
}

} // namespace

bool OpenFileDialog(HWND hOwner, char* lpName, int32_t nLen, const char* lpInitDir, const char* lpTitle,
                    const char* lpFilter, const char* lpDefExt, int32_t bMulti, cCheckedVector<cString>* lpList)
{
    if (!lpName || nLen <= 0)
        return false;
    std::memset(lpName, 0, static_cast<size_t>(nLen));
    // As many UTF-16 units as the caller has bytes: every character takes at
    // least one byte, so whatever does not fit here cannot fit there either.
    std::vector<wchar_t> buf(static_cast<size_t>(nLen) + 2, L'\0');
    std::wstring filter = MultiToWide(lpFilter);
    std::wstring dir = FullFolder(lpInitDir), title = SjisToWide(lpTitle), ext = SjisToWide(lpDefExt);
    const std::wstring start = StartName(dir, std::string());
    if (start.size() < static_cast<size_t>(nLen))
        std::copy(start.begin(), start.end(), buf.begin());

    OPENFILENAMEW ofn = {};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = hOwner;
    ofn.hInstance = OwnerInstance(hOwner);
    ofn.lpstrFilter = lpFilter ? filter.c_str() : nullptr;
    ofn.lpstrFile = buf.data();
    ofn.nMaxFile = static_cast<DWORD>(nLen);
    ofn.nMaxFileTitle = MAX_PATH;
    ofn.lpstrInitialDir = dir.empty() ? nullptr : dir.c_str();
    ofn.lpstrTitle = lpTitle ? title.c_str() : nullptr;
    ofn.lpstrDefExt = lpDefExt ? ext.c_str() : nullptr;
    ofn.Flags = OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_FILEMUSTEXIST | OFN_NONETWORKBUTTON | OFN_EXPLORER;
    if (bMulti)
        ofn.Flags |= OFN_ALLOWMULTISELECT;

    if (!RunDialog(ofn, false)) {
        if (CommDlgExtendedError() == FNERR_BUFFERTOOSMALL)
            ErrBox(kFileNameTooLongText);
        return false;
    }
    bool refused = false;
    std::string names = WideListToSjis(buf.data(), buf.size(), &refused);
    if (refused)
        return false;
    if (names.empty() || names.size() > static_cast<size_t>(nLen)) {
        ErrBox(kFileNameTooLongText);
        return false;
    }
    std::memcpy(lpName, names.data(), names.size());
    if (lpList) {
        std::vector<std::string> paths;
        ReadFileSelection(lpName, static_cast<size_t>(nLen), paths);
        for (const std::string& p : paths)
            lpList->push_back(cString(p));
    }
    return true;
}

bool SaveFileDialog(HWND hOwner, char* lpName, const char* lpInitDir, const char* lpTitle, const char* lpFilter,
                    const char* lpDefExt, int32_t bKeepName)
{
    if (!lpName)
        return false;
    std::vector<wchar_t> buf(MAX_PATH + 2, L'\0');
    std::wstring dir = FullFolder(lpInitDir);
    const std::string proposedName = bKeepName ? std::string(lpName, strnlen(lpName, MAX_PATH - 1)) : std::string();
    const std::wstring proposed = SjisToWide(proposedName);
    std::wstring start = StartName(dir, proposedName);
    if (start.size() >= MAX_PATH)
        start = proposed.size() < MAX_PATH ? proposed : std::wstring();
    std::copy(start.begin(), start.end(), buf.begin());
    std::memset(lpName, 0, MAX_PATH);
    std::wstring filter = MultiToWide(lpFilter);
    std::wstring title = SjisToWide(lpTitle), ext = SjisToWide(lpDefExt);

    OPENFILENAMEW ofn = {};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = hOwner;
    ofn.hInstance = OwnerInstance(hOwner);
    ofn.lpstrFilter = lpFilter ? filter.c_str() : nullptr;
    ofn.lpstrFile = buf.data();
    ofn.nMaxFile = MAX_PATH;
    ofn.nMaxFileTitle = MAX_PATH;
    ofn.lpstrInitialDir = dir.empty() ? nullptr : dir.c_str();
    ofn.lpstrTitle = lpTitle ? title.c_str() : nullptr;
    ofn.lpstrDefExt = lpDefExt ? ext.c_str() : nullptr;
    // A save names one file, new or existing; an existing one is replaced
    // only after the user agreed.
    ofn.Flags = OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST | OFN_NONETWORKBUTTON | OFN_EXPLORER |
                OFN_OVERWRITEPROMPT;

    if (!RunDialog(ofn, true)) {
        if (CommDlgExtendedError() == FNERR_BUFFERTOOSMALL)
            ErrBox(kFileNameTooLongText);
        return false;
    }
    std::string path;
    if (!SystemPathToSjis(buf.data(), &path))
        return false;
    if (path.empty() || path.size() >= MAX_PATH) {
        ErrBox(kFileNameTooLongText);
        return false;
    }
    std::memcpy(lpName, path.c_str(), path.size() + 1);
    return true;
}
