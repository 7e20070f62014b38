#include "editor/framework/EdSys.h"

#include <cstring>
#include <string>

#include <objbase.h>
#include <shlobj.h>

#include "common/platform/win32/Sjis.h"
#include "common/util/Path.h"
#include "common/util/String.h"

uint32_t GetAvailPhysMemory()
{
    // The Ex form, clamped: the plain one's 32-bit figures wrap on machines
    // with more than 4 GB.
    MEMORYSTATUSEX ms;
    ms.dwLength = sizeof ms;
    if (!GlobalMemoryStatusEx(&ms))
        return 0;
    return ms.ullAvailPhys > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(ms.ullAvailPhys);
}

void GetFullScreenSize(int32_t& width, int32_t& height)
{
    width = GetSystemMetrics(SM_CXFULLSCREEN);
    height = GetSystemMetrics(SM_CYFULLSCREEN);
}

namespace {

int CALLBACK BrowseCallback(HWND hWnd, UINT msg, LPARAM, LPARAM data)
{
    if (msg == BFFM_INITIALIZED && data)
        SendMessageW(hWnd, BFFM_SETSELECTIONW, TRUE, data);
    return 0;
}

} // namespace

bool BrowseFolder(HWND owner, char* out, const char* start, const char* title)
{
    if (!out)
        return false;
    out[0] = '\0';
    char folder[kPathBufferSize] = "";
    if (start && std::strlen(start) < kPathBufferSize) {
        CopyText(folder, sizeof folder, start);
        MakeAbsolutePath(folder);
    }
    std::wstring wideStart = SjisToWide(folder);
    std::wstring wideTitle = SjisToWide(title ? title : "");

    // The shell's browser wants COM on the calling thread.
    HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    wchar_t display[MAX_PATH] = L"";
    BROWSEINFOW bi = {};
    bi.hwndOwner = owner;
    bi.pszDisplayName = display;
    bi.lpszTitle = wideTitle.c_str();
    bi.ulFlags = BIF_RETURNONLYFSDIRS;
    bi.lpfn = BrowseCallback;
    bi.lParam = wideStart.empty() ? 0 : reinterpret_cast<LPARAM>(wideStart.c_str());
    PIDLIST_ABSOLUTE pidl = SHBrowseForFolderW(&bi);
    bool ok = false;
    if (pidl) {
        wchar_t path[MAX_PATH] = L"";
        if (SHGetPathFromIDListW(pidl, path)) {
            // A folder whose name Shift-JIS cannot hold is refused, never
            // replaced by a look-alike that names another folder.
            std::string chosen;
            if (SystemPathToSjis(path, &chosen) && !chosen.empty() && chosen.size() < kPathBufferSize) {
                std::memcpy(out, chosen.c_str(), chosen.size() + 1);
                ok = true;
            }
        }
        CoTaskMemFree(pidl);
    }
    if (SUCCEEDED(com))
        CoUninitialize();
    return ok;
}
