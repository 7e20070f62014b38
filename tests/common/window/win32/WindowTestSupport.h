// What the window framework tests share: real keyboard and mouse input through
// SendInput, windows of their own classes, a message pump that runs dialogs as their modal loop would, and
// a screenshot of the virtual display taken with ImageMagick's import.
#pragma once
#include "WinTypes.h"
#include "common/platform/win32/Sjis.h"
#include "tests/support/TestSupport.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace tw_test {

// Removes and handles every waiting message (dialog keys through
// IsDialogMessage for hDlg when given).
inline void PumpMessages(HWND hDlg = nullptr)
{
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
        if (hDlg && IsDialogMessageW(hDlg, &m))
            continue;
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
}

// Pumps for ms milliseconds (for what cannot be asked, such as the screen).
inline void PumpFor(HWND hDlg, DWORD ms)
{
    DWORD start = GetTickCount();
    do {
        PumpMessages(hDlg);
        Sleep(5);
    } while (GetTickCount() - start < ms);
}

// A virtual key pressed or released as hardware input.
inline void SendVk(WORD vk, bool up)
{
    INPUT in = {};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
    in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    SendInput(1, &in, sizeof in);
}

// A key press and release, then the messages it caused.
inline void PressKey(HWND hDlg, WORD vk)
{
    SendVk(vk, false);
    SendVk(vk, true);
    PumpMessages(hDlg);
}

// Types a text: "\r" as the Enter key, everything else as characters.
inline void TypeText(HWND hDlg, const std::wstring& text)
{
    for (wchar_t c : text) {
        if (c == L'\r') {
            PressKey(hDlg, VK_RETURN);
            continue;
        }
        INPUT in[2] = {};
        for (int i = 0; i < 2; ++i) {
            in[i].type = INPUT_KEYBOARD;
            in[i].ki.wScan = c;
            in[i].ki.dwFlags = KEYEVENTF_UNICODE | (i ? KEYEVENTF_KEYUP : 0);
        }
        SendInput(2, in, sizeof(INPUT));
        PumpMessages(hDlg);
    }
}

// Real mouse input, as the hardware gives it: the pointer moved to a screen
// point, the left button pressed or let go where it is. Each waits until
// this thread has taken the message it brought (the window under the
// pointer, or the one holding the mouse, gets it): false when none came,
// as when the message went to another program's window. At the end the
// button is let go if it is still down, and the pointer goes back where it
// was.
class cRealMouse {
public:
    cRealMouse() : m_hHook(SetWindowsHookExW(WH_MOUSE, Hook, nullptr, GetCurrentThreadId()))
    {
        GetCursorPos(&m_start);
    }
    ~cRealMouse()
    {
        if (GetAsyncKeyState(VK_LBUTTON) < 0)
            Button(MOUSEEVENTF_LEFTUP);
        SetCursorPos(m_start.x, m_start.y);
        PumpMessages();
        if (m_hHook)
            UnhookWindowsHookEx(m_hHook);
    }
    cRealMouse(const cRealMouse&) = delete;
    cRealMouse& operator=(const cRealMouse&) = delete;

    bool Hooked() const { return m_hHook != nullptr; }
    bool MoveTo(POINT screen)
    {
        Seen() = {};
        SetCursorPos(screen.x, screen.y);
        return Await(WM_MOUSEMOVE, screen);
    }
    bool Left(bool bDown)
    {
        POINT at = {};
        GetCursorPos(&at);
        Seen() = {};
        Button(bDown ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP);
        return Await(bDown ? WM_LBUTTONDOWN : WM_LBUTTONUP, at);
    }

private:
    struct cSeen {
        WPARAM message = 0;
        POINT pt = {};
    };
    static cSeen& Seen()
    {
        static cSeen seen;
        return seen;
    }
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam)
    {
        if (code == HC_ACTION) {
            Seen().message = wParam;
            Seen().pt = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam)->pt;
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static void Button(DWORD flags)
    {
        INPUT in = {};
        in.type = INPUT_MOUSE;
        in.mi.dwFlags = flags;
        SendInput(1, &in, sizeof in);
    }
    static bool Await(WPARAM message, POINT at)
    {
        return WaitUntil([&] {
            PumpMessages();
            const cSeen& s = Seen();
            return s.message == message && s.pt.x == at.x && s.pt.y == at.y;
        });
    }

    HHOOK m_hHook;
    POINT m_start = {};
};

// A window dragged by its caption with the real mouse until its top-left is
// at `to`, as the author moves a window: the button pressed on the caption
// (the system's move loop begins), the pointer moved, the button let go. The
// loop runs on this thread, the window's, inside the press's dispatch: what
// the loop takes comes from another thread, each step once the loop has
// taken the one before. False when a step was not taken or the window did
// not end at `to` (the button is let go in any case). Cancelled, Escape ends the loop
// while the button is down (the window goes back), the pointer goes back to
// the caption and the button is let go there: false unless the window ended
// where it was.
class cCaptionDrag {
public:
    static bool Drag(HWND w, POINT to, bool bCancel = false)
    {
        // Brought forward first, as the author would before grabbing it:
        // under Wine an owned window can lie beneath its owner (the owner is
        // raised when it takes the focus), and there a press is the owner's.
        // What the caller's steps queued (a focus change that raises the
        // owner) is handled first.
        PumpMessages();
        SetWindowPos(w, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        RECT r = {};
        if (!GetWindowRect(w, &r))
            return false;
        const POINT from = {r.left, r.top};
        // A point of the caption that shows, on the highest row that has one,
        // every fourth point outwards from the middle (another window may lie
        // over part of it, and a press there is that window's); away from the
        // last drag's press while this one could make a double click of it
        // (which starts no move loop).
        const bool soonAfter = GetTickCount() - LastPress().time <= GetDoubleClickTime();
        const LONG apart = GetSystemMetrics(SM_CXDOUBLECLK) + 1;
        const auto grabbable = [&](POINT p) {
            return p.x >= r.left && p.x < r.right && !(soonAfter && std::abs(p.x - LastPress().at.x) < apart) &&
                   SendMessageW(w, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y)) == HTCAPTION && WindowFromPoint(p) == w;
        };
        const LONG middle = (r.left + r.right) / 2;
        POINT grab = {middle, r.top};
        while (!grabbable(grab)) {
            // Outwards from the middle, one side then the other, then the
            // next row down.
            grab.x = grab.x <= middle ? 2 * middle - grab.x + 4 : 2 * middle - grab.x;
            if (grab.x < r.left - 4) {
                grab = {middle, grab.y + 1};
                if (grab.y >= r.bottom)
                    return false;
            }
        }
        const POINT drop = {grab.x + to.x - r.left, grab.y + to.y - r.top};
        const DWORD thread = GetWindowThreadProcessId(w, nullptr);
        HHOOK hook = SetWindowsHookExW(WH_MOUSE, Hook, nullptr, GetCurrentThreadId());
        if (!hook)
            return false;
        std::atomic<bool> done{false}, taken{false}, released{false};
        // The pointer is put on the caption from this thread, outside the
        // move loop (see Settle); only what the loop must take comes from
        // the other.
        if (!Settle(grab) || WindowFromPoint(grab) != w) {
            UnhookWindowsHookEx(hook);
            return false;
        }
        std::thread input([&] {
            taken = Button(MOUSEEVENTF_LEFTDOWN, [&] { return InMoveLoop(thread); }) && MoveTo(drop);
            if (bCancel) {
                taken = Key(VK_ESCAPE, [&] { return !InMoveLoop(thread); }) && taken;
                // A loop that did not take the Escape is ended by the button
                // (the window's thread would wait in it for ever); it then
                // ends as a drop, and the drag has failed.
                if (InMoveLoop(thread)) {
                    SendButton(MOUSEEVENTF_LEFTUP);
                    released = true;
                }
            } else
                taken = Button(MOUSEEVENTF_LEFTUP, [&] { return !InMoveLoop(thread); }) && taken;
            done = true;
        });
        WaitUntil([&] {
            PumpMessages();
            return done.load();
        }, 30000);
        input.join();
        if (bCancel && !released) {
            // The button, still down, let go on the caption again.
            bool back = Settle(grab);
            SeenUp() = false;
            SendButton(MOUSEEVENTF_LEFTUP);
            back = WaitUntil([] {
                PumpMessages();
                return SeenUp().load();
            }) && back;
            taken = back && taken;
        } else if (!bCancel) {
            // The X pointer brought to where the loop left the pointer.
            taken = Settle(drop) && taken;
        }
        LastPress() = {grab, GetTickCount()};
        UnhookWindowsHookEx(hook);
        PumpMessages();
        const POINT end = bCancel ? from : to;
        return taken && GetWindowRect(w, &r) && r.left == end.x && r.top == end.y;
    }

private:
    // The last mouse move the window's thread took from its queue.
    static std::atomic<LONG>& SeenX()
    {
        static std::atomic<LONG> x{-1};
        return x;
    }
    static std::atomic<LONG>& SeenY()
    {
        static std::atomic<LONG> y{-1};
        return y;
    }
    // Where and when (at the latest) the last drag pressed the button.
    struct cPress {
        POINT at;
        DWORD time;
    };
    static cPress& LastPress()
    {
        static cPress last = {{-1, -1}, GetTickCount() - GetDoubleClickTime() - 1};
        return last;
    }
    // Whether the window's thread took a release of the left button.
    static std::atomic<bool>& SeenUp()
    {
        static std::atomic<bool> up{false};
        return up;
    }
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam)
    {
        if (code == HC_ACTION && (wParam == WM_MOUSEMOVE || wParam == WM_NCMOUSEMOVE)) {
            const POINT pt = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam)->pt;
            SeenX() = pt.x;
            SeenY() = pt.y;
        }
        if (code == HC_ACTION && (wParam == WM_LBUTTONUP || wParam == WM_NCLBUTTONUP))
            SeenUp() = true;
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static bool InMoveLoop(DWORD thread)
    {
        GUITHREADINFO info = {};
        info.cbSize = sizeof info;
        return GetGUIThreadInfo(thread, &info) && (info.flags & GUI_INMOVESIZE);
    }
    // The pointer moved to p, once the window's thread has taken the move
    // (none comes when it is there already).
    static bool MoveTo(POINT p)
    {
        POINT at = {};
        if (GetCursorPos(&at) && at.x == p.x && at.y == p.y)
            return true;
        SeenX() = SeenY() = -1;
        SetCursorPos(p.x, p.y);
        return WaitUntil([&] { return SeenX() == p.x && SeenY() == p.y; });
    }
    // The pointer put at p from the window's thread, outside a move loop,
    // until the thread has taken a move there and none after it. From this
    // thread the X pointer goes with it: a warp from another is refused
    // while a move loop holds the pointer, and X's late news of where its
    // pointer stayed then puts the pointer back there. A move to where the
    // pointer is already queues nothing, so it goes by the point beside.
    static bool Settle(POINT p)
    {
        // The point beside is on the screen (a move off it stops at p).
        const LONG right = GetSystemMetrics(SM_XVIRTUALSCREEN) + GetSystemMetrics(SM_CXVIRTUALSCREEN);
        const LONG beside = p.x + 1 < right ? p.x + 1 : p.x - 1;
        bool set = false;
        return WaitUntil([&] {
            PumpMessages();
            if (set && SeenX() == p.x && SeenY() == p.y)
                return true;
            if (!set || SeenX() != -1) {
                SeenX() = SeenY() = -1;
                SetCursorPos(beside, p.y);
                SetCursorPos(p.x, p.y);
                set = true;
            }
            return false;
        });
    }
    static void SendButton(DWORD flags)
    {
        INPUT in = {};
        in.type = INPUT_MOUSE;
        in.mi.dwFlags = flags;
        SendInput(1, &in, sizeof in);
    }
    template <class F>
    static bool Button(DWORD flags, F taken)
    {
        SendButton(flags);
        return WaitUntil(taken);
    }
    // A key pressed and let go, then the wait for what its press does.
    template <class F>
    static bool Key(WORD vk, F taken)
    {
        SendVk(vk, false);
        SendVk(vk, true);
        return WaitUntil(taken);
    }
};

// A window of a class registered for it with the procedure (registering
// again is harmless); null when it cannot be made.
inline HWND CreateTestWindow(const wchar_t* className, WNDPROC proc, const wchar_t* title, DWORD style, int x, int y,
                             int w, int h, HWND parent = nullptr)
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = className;
    RegisterClassW(&wc);
    return CreateWindowExW(0, className, title, style, x, y, w, h, parent, nullptr, wc.hInstance, nullptr);
}

// The same as a message-only window.
inline HWND CreateMessageWindow(const wchar_t* className, WNDPROC proc)
{
    return CreateTestWindow(className, proc, L"", 0, 0, 0, 0, 0, HWND_MESSAGE);
}

inline std::wstring WindowText(HWND h)
{
    int n = GetWindowTextLengthW(h);
    std::vector<wchar_t> w(static_cast<size_t>(n) + 1, L'\0');
    GetWindowTextW(h, w.data(), n + 1);
    return std::wstring(w.data());
}

struct cScreenShot {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  // rows top-down, 3 bytes per pixel
    const uint8_t* At(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    // The pixel at a screen point as 0xRRGGBB.
    uint32_t Rgb(int x, int y) const
    {
        const uint8_t* p = At(x, y);
        return static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2];
    }
    // The pixels of a screen rectangle darker than level (the mean of their
    // channels below it): the ink of a text.
    int CountDark(const RECT& r, int level = 128) const
    {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                const uint8_t* p = At(x, y);
                n += (p[0] + p[1] + p[2]) < 3 * level;
            }
        return n;
    }
    // The same within the part of the rectangle that is on the picture.
    int CountDarkOnScreen(RECT r, int level = 128) const
    {
        const RECT all = {0, 0, width, height};
        return IntersectRect(&r, &r, &all) ? CountDark(r, level) : 0;
    }
    // The pixels that differ between two areas of w x h at the screen points
    // a and b (boxes drawn in place of glyphs make two texts alike).
    int CountDiffering(POINT a, POINT b, int w, int h) const
    {
        int n = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                n += std::memcmp(At(a.x + x, a.y + y), At(b.x + x, b.y + y), 3) != 0;
        return n;
    }
};

// Takes a screenshot of the whole virtual display with import (a program of
// the Linux host that Wine starts) into path (Windows path) and reads it.
// False when not running under Wine or the picture cannot be made.

namespace detail {
// Wine's path translation; absent on Windows.
inline std::string UnixPath(const std::string& windowsPath)
{
    typedef char*(CDECL * Fn)(const wchar_t*);
    HMODULE k = GetModuleHandleW(L"kernel32.dll");
    Fn fn = k ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(k, "wine_get_unix_file_name"))) : nullptr;
    if (!fn)
        return std::string();
    std::wstring full(MAX_PATH, L'\0');
    DWORD n = GetFullPathNameW(SjisToWide(windowsPath).c_str(), MAX_PATH, &full[0], nullptr);
    full.resize(n);
    char* unix = fn(full.c_str());
    if (!unix)
        return std::string();
    std::string s(unix);
    HeapFree(GetProcessHeap(), 0, unix);
    return s;
}

inline bool ReadPpm(const std::string& path, cScreenShot& shot)
{
    FILE* fp = _wfopen(SjisToWide(path).c_str(), L"rb");
    if (!fp)
        return false;
    int w = 0, h = 0, maxv = 0;
    bool ok = std::fscanf(fp, "P6 %d %d %d", &w, &h, &maxv) == 3 && maxv == 255 && w > 0 && h > 0;
    if (ok) {
        std::fgetc(fp);  // the one white-space byte after the header
        shot.width = w;
        shot.height = h;
        shot.rgb.resize(static_cast<size_t>(w) * h * 3);
        ok = std::fread(shot.rgb.data(), 1, shot.rgb.size(), fp) == shot.rgb.size();
    }
    std::fclose(fp);
    return ok;
}
} // namespace detail

// Where a test keeps the pictures it takes to be looked at: TW_SCREENSHOT_DIR
// (a Windows path; the test run gives a folder under build/), else the
// working folder.
inline std::string ScreenshotFolder()
{
    char dir[MAX_PATH] = {};
    const DWORD n = GetEnvironmentVariableA("TW_SCREENSHOT_DIR", dir, sizeof dir);
    return n == 0 || n >= sizeof dir ? std::string(".") : std::string(dir);
}

inline bool TakeScreenShot(const std::string& path, cScreenShot& shot)
{
    std::string unixPath = detail::UnixPath(path);
    char display[64] = {};
    if (unixPath.empty() || !GetEnvironmentVariableA("DISPLAY", display, sizeof display))
        return false;
    DeleteFileW(SjisToWide(path).c_str());
    std::string cmd = "/bin/sh -c \"/usr/bin/import -display " + std::string(display) + " -window root -depth 8 ppm:'" +
                      unixPath + ".part' && mv '" + unixPath + ".part' '" + unixPath + "'\"";
    std::wstring wcmd = SjisToWide(cmd);
    STARTUPINFOW si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    if (!CreateProcessW(nullptr, &wcmd[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return false;
    WaitForSingleObject(pi.hProcess, 20000);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    // The host process may outlive the handle Wine gives back: wait for the
    // finished file, which appears in one rename.
    for (int i = 0; i < 2000; ++i) {
        if (GetFileAttributesW(SjisToWide(path).c_str()) != INVALID_FILE_ATTRIBUTES)
            return detail::ReadPpm(path, shot);
        Sleep(10);
    }
    return false;
}


// Shoots the display into path until the picture shows more than `ink` dark
// pixels (texts) in the screen rectangle r: what a window painted reaches the
// X display a moment later. pump() runs the caller's messages before each
// try. False when no picture showed it within ms.
template <class Pump>
bool ShootShowing(const std::string& path, const RECT& r, int ink, cScreenShot& shot, Pump pump, DWORD ms = 20000)
{
    const DWORD start = GetTickCount();
    for (;;) {
        pump();
        if (TakeScreenShot(path, shot) && shot.CountDarkOnScreen(r, 80) > ink)
            return true;
        if (GetTickCount() - start >= ms)
            return false;
    }
}

} // namespace tw_test
