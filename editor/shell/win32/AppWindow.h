// cAppWindow: the editor's top-level window, 1 x 1 pixels at (9999, 9999) of
// the class "Tarnwick_Editor" with the title "Tarnwick", so that only its
// taskbar button is seen. It is the program's main window: it owns the stage
// editor window, follows the application's activation, hears the game's
// test-play notices (WM_COPYDATA) and watches the game it started, rebuilds
// the editor windows on request (WM_USER, wParam 1, with the editor's key)
// and ends the program (WM_CLOSE, and the end of the session, ask first;
// WM_DESTROY stops the stage loader thread and ends the message loop).
// Nothing is closed while a window of the editor waits in a modal run: the
// author is asked to finish that first. Window objects are deleted only
// once the loop is over (DeleteWindows), never under a handler.
#pragma once
#include <cstdint>

#include "WinTypes.h"
#include "common/window/win32/WindowBase.h"

class cStageEditWindow;

// The test-play notices of the game (dwData) and its value (cbData 4).
constexpr ULONG_PTR kGameNoticeEnd = 0;
constexpr ULONG_PTR kGameNoticeStart = 1;
// The rebuild request's message and its one wParam (lParam: the editor's
// key, EdClose.h).
constexpr UINT kMsgRebuild = WM_USER;
constexpr WPARAM kRebuildKeepStage = 1;
// The timer that tries again a rebuild that had to wait for a dialog.
constexpr UINT_PTR kRebuildTimer = 0x7E58;

class cAppWindow : public cWindowBase {
public:
    ~cAppWindow() override;
    LRESULT MsgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override {}
    LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam) override;

    // The class's window procedure: every message to the one object.
    static LRESULT CALLBACK WindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

    // Deletes the stage editor window and makes a new one (dialog 104,
    // owned by this window, shown modeless).
    void CreateStageEditWindow();
    // Back from minimised: this window restored, the focus handed back on
    // the next idle pass, the stage editor and its palettes shown again.
    void RestoreWindows();
    // A WM_COPYDATA: the end of a test play is taken only while one runs,
    // only in the game's form and only from the game this editor started
    // (see the .cpp); true when it was taken.
    bool OnCopyData(HWND hSender, const COPYDATASTRUCT* lpData);
    // WM_USER: the stage editor window made again, keeping the open stage
    // and its path (wParam 1; any other value does nothing). While Busy it
    // waits (a timer tries again): nothing is taken from under a dialog.
    // The sheets were settled before the stage changed
    // (cStageEditWindow::SettleSheets).
    void OnUserRebuild(WPARAM wParam);
    // The game process of the test play just started (owned from now on;
    // null when the shell gave none): its end notice is taken from it alone,
    // and its end, however it ends, ends the test play.
    void WatchTestPlay(HANDLE hProcess);
    // The test play is over: the history given up for the game is made
    // again, the stage editor is activated (or, while a window it opened
    // holds it disabled, that window), the running mark is cleared and the
    // game is no longer watched.
    void EndTestPlay();
    // Whether a test play runs: one whose watched game has ended, though
    // the timer has not looked yet (late on a busy machine), ends now.
    bool TestPlayRunning();
    // Whether the author lets the editor's work end: the stage editor's save
    // questions (world map, stage and common palette); false when the author cancelled,
    // a save failed or the world map waits in a dialog of its own.
    // Without bCancelStops every question is asked whatever the earlier answers.
    bool ConfirmSaveAll(bool bCancelStops = true);
    // Whether a handler of an editor window waits in a modal run (a dialog,
    // a box, a file dialog, a popup menu), or this window's own questions
    // are being answered: the editor must not be taken down meanwhile.
    bool Busy() const;
    // The stage editor window deleted with every window it owns (after the
    // loop, when no handler runs).
    void DeleteWindows();

    int32_t m_bFirstMessage = 0;   // a message has arrived
    int32_t m_bInitialised = 0;
    cStageEditWindow* m_lpStageEdit = nullptr;

private:
    // Counts this window's questions while they are asked.
    class cAsking {
    public:
        explicit cAsking(cAppWindow* lpWindow) : m_lpWindow(lpWindow) { ++m_lpWindow->m_nAsking; }
        ~cAsking() { --m_lpWindow->m_nAsking; }
        cAsking(const cAsking&) = delete;
        cAsking& operator=(const cAsking&) = delete;

    private:
        cAppWindow* m_lpWindow;
    };

    void OnActivateApp(WPARAM wParam, LPARAM lParam);
    // WM_CLOSE (the taskbar, the task list, Esc): refused with a word while
    // busy; else the exit question and AskBeforeEnd, then the window
    // destroyed.
    void OnClose();
    // Before the editor ends: the open sheets' unapplied edits (apply,
    // drop, or cancel), then the save questions; with bExitQuestion the exit
    // question first. False when the author cancelled or a save failed;
    // without bCancelStops (the session ends whatever is answered) that
    // skips none of the later questions.
    bool AskBeforeEnd(bool bExitQuestion, bool bCancelStops = true);
    // The author is told to close the window that waits first (not while
    // this window's own questions are up: they are what waits).
    void TellFinishFirst() const;
    // WM_QUERYENDSESSION and WM_ENDSESSION: the questions before the
    // session ends (refused, with a word, while busy); once it ends, the
    // windows taken down (unless one is busy in a modal run: left to the
    // process's end), then the exit's own saves.
    LRESULT OnQueryEndSession();
    void OnEndSession(bool bEnding);

    HANDLE m_hTestPlay = nullptr;     // the game of the running test play
    DWORD m_dwTestPlayId = 0;         // its process id
    bool m_bSessionAsked = false;     // the save questions of this session end were asked
    int32_t m_nAsking = 0;            // this window's questions being asked (cAsking)
    // A rebuild waits for its timer: only then does the timer's message
    // rebuild (a WM_TIMER another program posts comes without one).
    bool m_bRebuildWaiting = false;
};

extern cAppWindow AppWindow;
