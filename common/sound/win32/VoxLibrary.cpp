#include "common/sound/VoxLibrary.h"

#include <string>

#include "WinTypes.h"
#include "common/platform/win32/Sjis.h"

namespace {
std::wstring g_path;   // empty: beside the program
} // namespace

void* VoxLoadLibrary()
{
    // Loaded by full path from the program's own folder, never through the
    // search path, so that a "Vox.dll" left in the working folder or on PATH
    // is not run in its place.
    std::wstring path = g_path;
    if (path.empty()) {
        wchar_t exe[MAX_PATH * 2];
        DWORD n = GetModuleFileNameW(nullptr, exe, MAX_PATH * 2);
        if (n == 0 || n >= MAX_PATH * 2)
            return nullptr;
        path.assign(exe, n);
        size_t slash = path.find_last_of(L"\\/");
        path.erase(slash == std::wstring::npos ? 0 : slash + 1);
        path += L"Vox.dll";
    }
    return LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

CreateVoxFn VoxGetCreateVox(void* hLibrary)
{
    if (!hLibrary)
        return nullptr;
    FARPROC fn = GetProcAddress(static_cast<HMODULE>(hLibrary), "CreateVox");
    return reinterpret_cast<CreateVoxFn>(reinterpret_cast<void*>(fn));
}

void VoxFreeLibrary(void* hLibrary)
{
    if (hLibrary)
        FreeLibrary(static_cast<HMODULE>(hLibrary));
}

void VoxSetLibraryPath(const char* lpPath) { g_path = lpPath ? SjisToWide(lpPath) : std::wstring(); }
