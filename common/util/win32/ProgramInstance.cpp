/*
 * Wraps the Win32 calls behind a named mutex, a main window class and a start-up error box. The
 * mutex handle stays in m_h from creation until ReleaseAndClose, while the two free functions keep
 * no state of their own. Shift-JIS names and messages are converted to UTF-16 before they reach
 * the system.
 */
#include "common/util/win32/ProgramInstance.h"

#include <cstring>
#include <string>
#include <vector>

#include "common/platform/win32/Sjis.h"

bool cNamedMutex::CreateExisting(const char* lpName)
{
    m_h = CreateMutexW(nullptr, FALSE, SjisToWide(lpName).c_str());
    // Made by an instance under other rights (run as administrator, say):
    // it exists although it cannot be opened.
    if (!m_h)
        return GetLastError() == ERROR_ACCESS_DENIED;
    // The call succeeds for an existing mutex too, so m_h then holds a handle that still has to be
    // closed.
    return GetLastError() == ERROR_ALREADY_EXISTS;
}

void cNamedMutex::ReleaseAndClose()
{
    if (!m_h)
        return;
    ReleaseMutex(m_h);
    CloseHandle(m_h);
    m_h = nullptr;
}

bool RegisterMainClass(HINSTANCE hInst, const wchar_t* lpClassName, WNDPROC lpProc, WORD wIconID)
{
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof wc;
    wc.style = CS_OWNDC | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = lpProc;
    wc.hInstance = hInst;
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.hIcon = LoadIconW(hInst, MAKEINTRESOURCEW(wIconID));
    wc.hIconSm = wc.hIcon;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
    wc.lpszClassName = lpClassName;
    return RegisterClassExW(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

void TellStartFolderUnusable(const char* lpLogName)
{
    std::vector<wchar_t> folder(32768, L'\0');
    const DWORD n = GetCurrentDirectoryW(static_cast<DWORD>(folder.size()), folder.data());
    // A result of 0 (failure) or one not below the buffer size leaves the path empty, which is
    // reported below as too long.
    const std::wstring path = n > 0 && n < folder.size() ? std::wstring(folder.data(), n) : std::wstring();
    std::string sjis;
    const char* reason;
    // This comes first because the length test needs the Shift-JIS bytes. A 250-byte folder, a
    // separator and a 9-byte log name make 260, which is MAX_PATH and already too long.
    if (!WideToSjisExact(path.c_str(), &sjis)) {
        reason = "このフォルダのパスには Shift-JIS で表せない文字が含まれているため、起動できません。\n"
                 "そのような文字を含まないフォルダに移してから起動してください。";
    } else if (path.empty() || sjis.size() + 1 + std::strlen(lpLogName ? lpLogName : "") >= MAX_PATH) {
        reason = "このフォルダのパスが長すぎるため、起動できません。\n"
                 "もっと短いパスのフォルダに移してから起動してください。";
    } else {
        reason = "このフォルダにファイルを作れないため、起動できません。\n"
                 "書き込みのできるフォルダに移してから起動してください。";
    }
    const std::wstring text = SjisToWide(reason) + L"\n\n" + path;
    MessageBoxW(nullptr, text.c_str(), SjisToWide("エラー").c_str(), MB_OK | MB_ICONERROR);
}
