// The one driver of the Wine tests that answer modal dialogs: the steps of a
// script, each waiting for a dialog of this thread by its caption and then
// acting on it, run by a thread timer while the code under test shows its
// dialogs (the timer fires inside their modal loops too, nested ones
// included). A step that finds no dialog for a minute gives the script up,
// and so does a dialog that stays shown for a minute once every step has run
// (one a step left open, or one no step expected): the dialogs still open are
// cancelled, and a second later one that came after the driver and ignored
// the cancel is ended by its loop (EndDialog), so that a dialog that did not
// come or did not close fails the test instead of hanging it. (Ten seconds
// were now and then too few for a long script's dialog on two busy cores.)
//
//     cDialogDriver driver({{L"データ数", [](HWND dlg) { ... }}});
//     const int32_t r = InputValue(...);
//     EXPECT_TRUE(driver.Done());
//
// An act that opens a further dialog posts its click (a sent one would not
// return before that dialog ends, and the next step could not run). The
// system's dialogs (file dialogs, message boxes) are answered alike.
#pragma once
#include "WinTypes.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tw_test {

struct cDialogStep {
    cDialogStep(std::wstring t, std::function<void(HWND)> a, std::function<bool(HWND)> r = nullptr)
        : title(std::move(t)), act(std::move(a)), ready(std::move(r))
    {
    }
    std::wstring title;                // the caption of the dialog waited for (empty: any)
    std::function<void(HWND)> act;     // what is done with it
    std::function<bool(HWND)> ready;   // when given, the dialog must also pass it (a box with a Yes button)
};

namespace detail {

struct cDriverState {
    std::deque<cDialogStep> steps;
    DWORD patienceMs = 60000;
    DWORD waitStart = 0;
    bool gaveUp = false;
    DWORD gaveUpAt = 0;
    UINT_PTR timer = 0;
    std::vector<HWND> before;   // the dialogs there when the driver was made (the test's own windows)
};
inline cDriverState g_driver;

// A dialog still open this long after the give-up's first cancel is ended by its loop.
constexpr DWORD kEndDialogGraceMs = 1000;

struct cDialogSearch {
    const cDialogStep* step;   // null: any dialog that was not there when the driver was made
    HWND found;
};

inline bool IsDialogWindow(HWND w)
{
    wchar_t cls[32] = {};
    GetClassNameW(w, cls, 32);
    return wcscmp(cls, L"#32770") == 0;
}

// A shown, enabled dialog (a dialog under a nested one is disabled).
inline bool IsShownDialog(HWND w) { return IsDialogWindow(w) && IsWindowVisible(w) && IsWindowEnabled(w); }

inline bool WasThere(HWND w)
{
    const std::vector<HWND>& b = g_driver.before;
    return std::find(b.begin(), b.end(), w) != b.end();
}

inline BOOL CALLBACK FindStepDialog(HWND w, LPARAM lp)
{
    auto* s = reinterpret_cast<cDialogSearch*>(lp);
    if (!IsShownDialog(w))
        return TRUE;
    if (s->step) {
        wchar_t title[256] = {};
        GetWindowTextW(w, title, 256);
        if (!(s->step->title.empty() || s->step->title == title) || (s->step->ready && !s->step->ready(w)))
            return TRUE;
    } else if (WasThere(w)) {
        return TRUE;
    }
    s->found = w;
    return FALSE;
}

inline BOOL CALLBACK RememberDialog(HWND w, LPARAM)
{
    if (IsDialogWindow(w))
        g_driver.before.push_back(w);
    return TRUE;
}

// Cancel, as the Escape key gives it: every dialog of the editor and of
// the system ends with it. With lp, a dialog that came after the driver
// and ignored the cancel is ended by its loop.
inline BOOL CALLBACK CancelStepDialog(HWND w, LPARAM lp)
{
    if (!IsShownDialog(w))
        return TRUE;
    PostMessageW(w, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    if (lp && !WasThere(w))
        EndDialog(w, 0);
    return TRUE;
}

inline void CALLBACK RunDialogSteps(HWND, UINT, UINT_PTR, DWORD)
{
    cDriverState& d = g_driver;
    if (d.gaveUp) {
        const bool deaf = GetTickCount() - d.gaveUpAt > kEndDialogGraceMs;
        EnumThreadWindows(GetCurrentThreadId(), CancelStepDialog, deaf ? 1 : 0);
        return;
    }
    cDialogSearch s = {d.steps.empty() ? nullptr : &d.steps.front(), nullptr};
    EnumThreadWindows(GetCurrentThreadId(), FindStepDialog, reinterpret_cast<LPARAM>(&s));
    if (!s.step && !s.found)
        d.waitStart = GetTickCount();   // every step ran and nothing is left open
    if (!s.step || !s.found) {
        // The next step's dialog has not come, or (every step run) a dialog
        // has stayed that no step is left to answer.
        if (GetTickCount() - d.waitStart > d.patienceMs) {
            d.gaveUp = true;
            d.gaveUpAt = GetTickCount();
        }
        return;
    }
    // Taken off first: the act may open the dialog of the next step, whose
    // loop runs this timer again before the act returns.
    const cDialogStep step = std::move(d.steps.front());
    d.steps.pop_front();
    d.waitStart = GetTickCount();
    if (step.act)
        step.act(s.found);
}

} // namespace detail

// Answers dialogs with the steps while alive (one driver at a time).
class cDialogDriver {
public:
    explicit cDialogDriver(std::deque<cDialogStep> steps, DWORD patienceMs = 60000)
    {
        detail::cDriverState& d = detail::g_driver;
        d.steps = std::move(steps);
        d.patienceMs = patienceMs;
        d.waitStart = GetTickCount();
        d.gaveUp = false;
        d.before.clear();
        EnumThreadWindows(GetCurrentThreadId(), detail::RememberDialog, 0);
        d.timer = SetTimer(nullptr, 0, 20, detail::RunDialogSteps);
    }
    ~cDialogDriver()
    {
        detail::cDriverState& d = detail::g_driver;
        KillTimer(nullptr, d.timer);
        d.timer = 0;
        d.steps.clear();
        d.gaveUp = false;
        d.before.clear();
    }
    cDialogDriver(const cDialogDriver&) = delete;
    cDialogDriver& operator=(const cDialogDriver&) = delete;

    // Every step ran and none gave up.
    bool Done() const { return detail::g_driver.steps.empty() && !detail::g_driver.gaveUp; }
};

// Runs run() while the steps answer the dialogs it opens; true when every
// step ran.
inline bool AnswerDialogs(std::deque<cDialogStep> steps, const std::function<void()>& run)
{
    cDialogDriver driver(std::move(steps));
    run();
    return driver.Done();
}

} // namespace tw_test
