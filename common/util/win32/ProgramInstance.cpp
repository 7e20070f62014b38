#include "common/util/win32/ProgramInstance.h"

#include "common/platform/win32/Sjis.h"

bool cNamedMutex::CreateExisting(const char* lpName)
{
    m_h = CreateMutexW(nullptr, FALSE, SjisToWide(lpName).c_str());
    // Made by an instance under other rights (run as administrator, say):
    // it exists although it cannot be opened.
    if (!m_h)
        return GetLastError() == ERROR_ACCESS_DENIED;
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
