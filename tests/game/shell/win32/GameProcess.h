// The game program run by the tests as a player (or the editor) starts it:
// game.exe and Vox.dll copied next to the sample game in the test's
// working folder, started with CreateProcess, found by its window, its
// message boxes answered as a player would click them.
#pragma once
#include "WinTypes.h"

#include <string>
#include <vector>

#include "common/platform/win32/Sjis.h"
#include "game/data/records/OptionRecords.h"
#include "tests/support/TestSupport.h"
#include "tools/sample/SampleGame.h"

namespace tw_test {

// The build folder: where this test program and game.exe are.
inline std::wstring BuildFolder()
{
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring s(path);
    return s.substr(0, s.find_last_of(L'\\'));
}

// A player's earlier choice of the renderer (Direct3D, the start dialog
// not shown again), so that a started game runs without waiting for it.
inline bool SkipStartDialog()
{
    CreateDirectoryW(L"user_data", nullptr);
    cBootConfig boot;
    boot.m_nRenderer = 1;
    boot.m_bDontShow = 1;
    return boot.SaveFile("user_data\\Boot.dat");
}

// The working folder as a player unpacks it: the sample game with the
// program and the player library beside it.
inline bool PrepareGameFolder()
{
    if (!sample_game::WriteSampleGame("テストゲーム") || !SkipStartDialog())
        return false;
    const std::wstring from = BuildFolder();
    return CopyFileW((from + L"\\game.exe").c_str(), L"game.exe", FALSE) &&
           CopyFileW((from + L"\\Vox.dll").c_str(), L"Vox.dll", FALSE);
}

// Runs the message loop of the calling thread for a while (the editor's
// window of a test receives the game's notices there).
inline void Pump(DWORD ms)
{
    const DWORD start = GetTickCount();
    do {
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&m);
            DispatchMessageW(&m);
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    } while (GetTickCount() - start < ms);
}

inline std::wstring ClassOf(HWND h)
{
    wchar_t cls[64] = {};
    GetClassNameW(h, cls, 64);
    return cls;
}

struct WindowSearch {
    DWORD pid;
    const wchar_t* cls;
    HWND found;
};

inline BOOL CALLBACK FindWindowOf(HWND h, LPARAM l)
{
    WindowSearch* s = reinterpret_cast<WindowSearch*>(l);
    DWORD pid = 0;
    GetWindowThreadProcessId(h, &pid);
    wchar_t cls[64] = {};
    GetClassNameW(h, cls, 64);
    if (pid == s->pid && IsWindowVisible(h) && wcscmp(cls, s->cls) == 0) {
        s->found = h;
        return FALSE;
    }
    return TRUE;
}

class cGameProcess {
public:
    PROCESS_INFORMATION m_pi = {};
    // The program started: the game, or the editor that ships beside it.
    std::wstring m_strProgram = L"game.exe";

    cGameProcess() = default;
    cGameProcess(const cGameProcess&) = delete;
    cGameProcess& operator=(const cGameProcess&) = delete;
    // A test that failed half-way leaves no program behind: the next one
    // starts only once it has gone (its one instance, its open files).
    ~cGameProcess()
    {
        if (!m_pi.hProcess)
            return;
        if (WaitForSingleObject(m_pi.hProcess, 0) == WAIT_TIMEOUT) {
            TerminateProcess(m_pi.hProcess, 99);
            WaitForSingleObject(m_pi.hProcess, INFINITE);
        }
        CloseHandle(m_pi.hProcess);
        CloseHandle(m_pi.hThread);
    }

    // Starts "PROGRAM args" in the working folder; nShow < 0: no show state
    // given (the program gets SW_SHOWDEFAULT).
    bool Start(const std::wstring& args = L"", int nShow = -1)
    {
        std::wstring cmd = L"\"" + m_strProgram + L"\"";
        if (!args.empty())
            cmd += L" " + args;
        STARTUPINFOW si = {};
        si.cb = sizeof si;
        if (nShow >= 0) {
            si.dwFlags = STARTF_USESHOWWINDOW;
            si.wShowWindow = static_cast<WORD>(nShow);
        }
        wchar_t dir[MAX_PATH] = {};
        GetCurrentDirectoryW(MAX_PATH, dir);
        return CreateProcessW(m_strProgram.c_str(), &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, dir, &si, &m_pi) != 0;
    }

    // A visible window of the class that belongs to the program, waited for
    // up to ms (pumping the caller's messages meanwhile); null when none.
    HWND WaitWindow(const wchar_t* cls, DWORD ms)
    {
        const DWORD start = GetTickCount();
        for (;;) {
            WindowSearch s = {m_pi.dwProcessId, cls, nullptr};
            EnumWindows(FindWindowOf, reinterpret_cast<LPARAM>(&s));
            if (s.found)
                return s.found;
            if (GetTickCount() - start >= ms || Ended())
                return nullptr;
            Pump(20);
        }
    }
    // A second start beside busy cores once showed no box within 30 s: the
    // waits for a program's first window last two minutes at most (they end
    // as soon as the window shows or the program has ended).
    HWND WaitMainWindow(DWORD ms = 120000) { return WaitWindow(L"Tarnwick", ms); }
    HWND WaitBox(DWORD ms = 120000) { return WaitWindow(L"#32770", ms); }
    // A message box of the program showing the text.
    HWND WaitBoxSaying(const std::string& text, DWORD ms = 30000);

    bool Ended() { return WaitForSingleObject(m_pi.hProcess, 0) != WAIT_TIMEOUT; }
    // What the program is doing, for a failure's message: not started, ended
    // with its exit code, or running with the message box it shows, if any.
    std::string Describe();
    // The program's visible top-level windows, front first.
    std::vector<HWND> VisibleWindows() const
    {
        struct cList {
            DWORD pid;
            std::vector<HWND> windows;
        } list = {m_pi.dwProcessId, {}};
        EnumWindows(
            [](HWND h, LPARAM l) -> BOOL {
                cList* s = reinterpret_cast<cList*>(l);
                DWORD pid = 0;
                GetWindowThreadProcessId(h, &pid);
                if (pid == s->pid && IsWindowVisible(h))
                    s->windows.push_back(h);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&list));
        return list.windows;
    }

    // Waits (pumping) until the program has ended; its exit code, or -1.
    long WaitExit(DWORD ms = 30000)
    {
        const DWORD start = GetTickCount();
        while (!Ended()) {
            if (GetTickCount() - start >= ms)
                return -1;
            Pump(20);
        }
        DWORD code = 0;
        GetExitCodeProcess(m_pi.hProcess, &code);
        return static_cast<long>(code);
    }
};

inline BOOL CALLBACK LongestStatic(HWND h, LPARAM l)
{
    wchar_t cls[16] = {};
    GetClassNameW(h, cls, 16);
    if (_wcsicmp(cls, L"Static") != 0)
        return TRUE;
    wchar_t text[1024] = {};
    GetWindowTextW(h, text, 1024);
    std::wstring* best = reinterpret_cast<std::wstring*>(l);
    if (wcslen(text) > best->size())
        *best = text;
    return TRUE;
}

// The text of a message box (its text control, whatever its id) as Shift-JIS.
inline std::string BoxText(HWND box)
{
    std::wstring best;
    EnumChildWindows(box, LongestStatic, reinterpret_cast<LPARAM>(&best));
    return WideToSjis(best.c_str());
}

inline std::string WindowTitle(HWND h)
{
    wchar_t text[256] = {};
    GetWindowTextW(h, text, 256);
    return WideToSjis(text);
}

inline HWND cGameProcess::WaitBoxSaying(const std::string& text, DWORD ms)
{
    // Every dialog of the program is looked at: a modeless one (a palette's
    // information window) may stand before the box in the window order.
    const DWORD start = GetTickCount();
    for (;;) {
        for (HWND h : VisibleWindows())
            if (ClassOf(h) == L"#32770" && BoxText(h) == text)
                return h;
        if (GetTickCount() - start >= ms || Ended())
            return nullptr;
        Pump(20);
    }
}

inline std::string cGameProcess::Describe()
{
    if (!m_pi.hProcess)
        return "not started";
    if (Ended()) {
        DWORD code = 0;
        GetExitCodeProcess(m_pi.hProcess, &code);
        return "ended with exit code " + std::to_string(code);
    }
    std::string windows;
    for (HWND h : VisibleWindows())
        windows += (windows.empty() ? "" : ", ") + WideToSjis(ClassOf(h).c_str()) + " \"" + WindowTitle(h) + "\"";
    HWND box = WaitBox(0);
    return std::string("running, ") + (box ? "showing the box \"" + BoxText(box) + "\"" : "showing no message box") +
           "; its windows: " + (windows.empty() ? "none" : windows);
}

// Presses a button of a message box as a click would (IDOK, IDYES, IDNO).
inline void Answer(HWND box, int id) { PostMessageW(box, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

} // namespace tw_test
