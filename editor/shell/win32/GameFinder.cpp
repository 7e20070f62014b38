#include "editor/shell/win32/GameFinder.h"

#include <cstring>

#include "common/platform/Sys.h"
#include "common/platform/win32/Sjis.h"
#include "editor/data/PrjOption.h"

#include <shellapi.h>

uint32_t TestPlayStartTime = 0;

namespace {

GameLaunchHook g_launchHook = nullptr;

// A module loaded only for its resources; freed with the object.
class cResourceFile {
public:
    explicit cResourceFile(const char* path)
    {
        // A bare name would be looked for along the library search path
        // (the editor's own folder first), not in the working folder.
        wchar_t full[MAX_PATH];
        const DWORD n = GetFullPathNameW(WorkPathToWide(path).c_str(), MAX_PATH, full, nullptr);
        if (n > 0 && n < MAX_PATH)
            m_hModule = LoadLibraryExW(full, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    }
    ~cResourceFile()
    {
        if (m_hModule)
            FreeLibrary(m_hModule);
    }
    cResourceFile(const cResourceFile&) = delete;
    cResourceFile& operator=(const cResourceFile&) = delete;
    HMODULE m_hModule = nullptr;
};

} // namespace

bool ListExeFiles(std::vector<std::string>& names)
{
    names.clear();
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW(WorkPathToWide("*.exe").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return false;
    do {
        std::string name;
        if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && SystemPathToSjis(data.cFileName, &name))
            names.push_back(name);
    } while (FindNextFileW(find, &data));
    FindClose(find);
    return !names.empty();
}

std::wstring ReadStringResource(HMODULE module, UINT id)
{
    // A block holds strings id / 16 * 16 to + 15, each a count of UTF-16
    // units and the units; the block's bytes come from a file and are
    // walked only within its size.
    HRSRC res = FindResourceW(module, MAKEINTRESOURCEW(id / 16 + 1), reinterpret_cast<LPCWSTR>(RT_STRING));
    if (!res)
        return {};
    const DWORD bytes = SizeofResource(module, res);
    HGLOBAL loaded = LoadResource(module, res);
    const auto* p = static_cast<const uint8_t*>(loaded ? LockResource(loaded) : nullptr);
    if (!p)
        return {};
    const size_t units = bytes / sizeof(uint16_t);
    size_t at = 0;
    for (UINT i = 0;; ++i) {
        if (at >= units)
            return {};
        uint16_t len;
        std::memcpy(&len, p + at * 2, sizeof len);
        ++at;
        if (len > units - at)
            return {};
        if (i == id % 16) {
            std::wstring s(len, L'\0');
            if (len)
                std::memcpy(&s[0], p + at * 2, len * sizeof(wchar_t));
            return s;
        }
        at += len;
    }
}

bool IsGameProgramFile(const char* path)
{
    cResourceFile file(path);
    return file.m_hModule && ReadStringResource(file.m_hModule, 1) == L"GAME";
}

bool FindGameProgramInFolder(std::string& path)
{
    std::vector<std::string> names;
    if (!ListExeFiles(names))
        return false;
    for (const std::string& name : names) {
        if (IsGameProgramFile(name.c_str())) {
            path = name;
            return true;
        }
    }
    return false;
}

bool FindGameProgram(std::string& path)
{
    path.clear();
    if (PrjOption.m_bAutoFindGame)
        return FindGameProgramInFolder(path);
    // The path comes from the project's files, which travel with a project:
    // only a game program is started from it, never another program.
    const char* option = PrjOption.m_strGamePath.c_str();
    if (option[0] && SysPathExists(option) && !SysIsDirectory(option) && IsGameProgramFile(option)) {
        path = option;
        return true;
    }
    return false;
}

void SetGameLaunchHook(GameLaunchHook hook) { g_launchHook = hook; }

intptr_t LaunchGameProgram(HWND hOwner, const std::string& program, const std::string& params,
                           HANDLE* lpProcess)
{
    if (lpProcess)
        *lpProcess = nullptr;
    const char* parameters = params.empty() ? nullptr : params.c_str();
    if (g_launchHook)
        return g_launchHook(hOwner, "open", program.c_str(), parameters, SW_SHOW);
    const std::wstring file = WorkPathToWide(program.c_str());
    const std::wstring args = SjisToWide(params);
    // The game's working folder is the editor's, wherever a dialog has left
    // the editor's current folder.
    std::string folder;
    const std::wstring wideFolder = SysGetWorkFolder(folder) ? SjisToWide(folder) : std::wstring();
    // The process is kept: the editor knows its game by it. No box of the
    // shell's own on a failure: the caller tells the author in its words.
    SHELLEXECUTEINFOW info = {};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
    info.hwnd = hOwner;
    info.lpVerb = L"open";
    info.lpFile = file.c_str();
    info.lpParameters = parameters ? args.c_str() : nullptr;
    info.lpDirectory = wideFolder.empty() ? nullptr : wideFolder.c_str();
    info.nShow = SW_SHOW;
    const bool started = ShellExecuteExW(&info) != FALSE;
    intptr_t result = reinterpret_cast<intptr_t>(info.hInstApp);
    if (!started && result > 32)
        result = 0;
    if (started && result <= 32)
        result = 33;
    if (info.hProcess) {
        if (started && lpProcess)
            *lpProcess = info.hProcess;
        else
            CloseHandle(info.hProcess);
    }
    return result;
}
