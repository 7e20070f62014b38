// The game run in the test's own process as game.exe runs it, for scripted
// runs under Wine: the logs, the main window (class "Tarnwick") and the
// start-up of the program on this thread, which then serves the window as
// the window thread does; the frames run on thGame, where a loop of the test
// holds the keys of a key script (tests/game/shell/SampleRun.h) for each
// frame. The window's closing order stops that loop like the game's own.
// Frames are not paced: the timers read a clock that is always a frame
// ahead.
#pragma once
#include <gtest/gtest.h>

#include "WinTypes.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "common/log/Log.h"
#include "common/platform/Sys.h"
#include "common/platform/win32/SysKeyHook.h"
#include "common/util/Timer.h"
#include "common/util/win32/ProgramInstance.h"
#include "game/data/records/EdSystem.h"
#include "game/data/records/OptionRecords.h"
#include "game/play/PlayRegistration.h"
#include "game/shell/Requests.h"
#include "game/shell/ShellState.h"
#include "game/shell/StartUp.h"
#include "game/shell/win32/GameThreads.h"
#include "game/shell/win32/MainWindow.h"
#include "tests/game/shell/SampleRun.h"
#include "tests/game/shell/win32/NameDialogConfirmer.h"

namespace tw_test {

class cInProcessGame {
public:
    cRunRecorder m_Recorder;
    std::vector<std::string> m_Boxes;  // message boxes, "caption: text"
    bool m_bRecordReplays = false;     // Play records the replays of stages
    // Asked after each frame of the script on thGame; true ends the script
    // there (as if it had no more frames).
    bool (*m_lpStopWhen)() = nullptr;

    ~cInProcessGame() { End(); }

    // Start-up on the game in the working folder, with the program's
    // command line (a stage file: that stage alone, as the editor's test
    // play starts it); false when it failed (the reason in the report log
    // and m_Boxes).
    bool Start(const char* lpCmdLine = "")
    {
        Self() = this;
        SysSetMessageBoxHook(AnswerBox);
        FreshProcessState();
        // A player who chose the renderer before: no start dialog waits.
        CreateDirectoryW(L"user_data", nullptr);
        BootConfig.m_bDontShow = 1;
        if (!BootConfig.SaveFile("user_data\\Boot.dat"))
            return false;
        if (!OpenGameLogs())
            return false;
        HINSTANCE inst = GetModuleHandleW(nullptr);
        if (!RegisterMainClass(inst, L"Tarnwick", cMainWindow::WindowProc, 101))
            return false;
        m_bClassRegistered = true;
        MainWindow.SetLayout(640, 480, 100, 100, 640, 480,
                             WS_POPUP | WS_BORDER | WS_DLGFRAME | WS_SYSMENU | WS_MINIMIZEBOX, 0, 0, 0, 0, 0);
        RECT outer = {0, 0, 640, 480};
        AdjustWindowRectEx(&outer, MainWindow.m_dwStyle, FALSE, 0);
        HWND w = CreateWindowExW(0, L"Tarnwick", L"", MainWindow.m_dwStyle, 100, 100, outer.right - outer.left,
                                 outer.bottom - outer.top, nullptr, nullptr, inst, nullptr);
        if (!w) {
            End();
            return false;
        }
        g_hMainWnd = w;
        MainWindow.m_hWnd = w;
        SetRequestsClosing(false);
        // An earlier run's close leaves no pause loop or ranking view able
        // to start.
        ResetPauseLoops();
        // The play scene, as the program's entry registers it.
        RegisterPlay();
        m_bStarted = true;
        if (!InitGame(lpCmdLine, SW_SHOWNORMAL))
            return false;
        g_bStartupDone = 1;
        g_bActive = 1;
        return true;
    }

    // Runs the script's frames on thGame while this thread serves the
    // window, and returns once they have run (or the window went): the
    // frames run so far, or -1 when the loop could not start. With
    // keepPlaying the loop goes on with frames without keys until the window
    // closes.
    int Play(const cKeyScript& script, bool keepPlaying = false)
    {
        m_lpScript = &script;
        m_bKeepPlaying = keepPlaying;
        m_nFrames = 0;
        m_bScriptDone = false;
        // Stage starts take their seed from the clock while replays are
        // recorded: only a run that records them on purpose does.
        SystemData.m_bReplaySaveKeys = m_bRecordReplays ? 1 : 0;
        SetTimerClock(AlwaysDue);
        SysSetKeyHook(HeldKey);
        if (!thGame.Start(ScriptLoop, this))
            return -1;
        while (!PostThreadMessageW(thGame.m_dwThreadID, WM_APP, 0, 0) && thGame.Running())
            Sleep(0);
        // A registration's name dialog is confirmed with the name it offers
        // (the timer also fires inside the dialog's modal loop).
        cNameDialogConfirmer names;
        while (!m_bScriptDone && Serve(10)) {
        }
        return m_nFrames;
    }

    // Frames run since Play began (also while the program keeps playing).
    int Frames() const { return m_nFrames; }

    // Called on the game thread after each frame of the script (after the
    // recorder), for a test that watches more than the recorder tells.
    std::function<void(int)> m_OnFrame;

    // Serves the window for up to ms; false once the window has gone (its
    // WM_QUIT came).
    bool Serve(DWORD ms)
    {
        const DWORD start = GetTickCount();
        do {
            MSG m;
            while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
                if (m.message == WM_QUIT) {
                    m_bQuit = true;
                    return false;
                }
                TranslateMessage(&m);
                DispatchMessageW(&m);
            }
            if (m_bQuit)
                return false;
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
        } while (GetTickCount() - start < ms);
        return true;
    }

    // Closes the window (WM_CLOSE, or Escape as a key press) and serves it
    // until its WM_QUIT, for up to ms; true when the program ended in order.
    bool Close(bool escape, DWORD ms)
    {
        if (g_hMainWnd)
            PostMessageW(g_hMainWnd, escape ? WM_KEYDOWN : WM_CLOSE, escape ? VK_ESCAPE : 0, 0);
        const DWORD start = GetTickCount();
        while (Serve(10) && GetTickCount() - start < ms) {
        }
        return m_bQuit;
    }

    // What RunGame does after its message loop: the threads that are left
    // stopped, then everything released.
    void End()
    {
        if (m_bClassRegistered && !m_bStarted) {
            // The class goes with the run: a later test of this program may
            // register a window class of the same name with its own procedure.
            UnregisterClassW(L"Tarnwick", GetModuleHandleW(nullptr));
            m_bClassRegistered = false;
        }
        if (!m_bStarted)
            return;
        m_bStarted = false;
        if (g_hMainWnd && !m_bQuit)
            Close(false, 30000);
        SetRequestsClosing(true);
        StopThread(thPause, "thPause", 3000);
        StopThread(thRanking, "thRanking", 3000);
        StopThread(thGame, "thGame", 3000);
        UnInitGame();
        SetRequestsClosing(false);
        g_bStartupDone = 0;
        SysSetKeyHook(nullptr);
        SetTimerClock(nullptr);
        SysSetMessageBoxHook(nullptr);
        MainWindow.m_hWnd = nullptr;
        // The window is gone (or never was): its class goes too.
        UnregisterClassW(L"Tarnwick", GetModuleHandleW(nullptr));
        m_bClassRegistered = false;
        Self() = nullptr;
    }

private:
    // What a new game.exe process starts with, which an earlier run in this
    // process changed: the scene state and the title's remembered start kind
    // (its cursor row), the options and the start choice.
    static void FreshProcessState()
    {
        Game.DeleteScenes();
        Game.m_nScene = Game.m_nNextScene = Game.m_nPrevScene = 0;
        Game.m_nStartKind = Game.m_nPlayMode = Game.m_bRankingOn = 0;
        Game.m_nFrameRate = Game.m_nFadeSpeed = 0;
        FpsMeter = cFpsMeter();
        g_bStageFilePlay = 0;
        OptionData.SetDefault();
        BootConfig = cBootConfig();
        MenuCursor.Reset();
    }
    static cInProcessGame*& Self()
    {
        static cInProcessGame* self = nullptr;
        return self;
    }
    static int AnswerBox(const char* text, const char* caption, UINT type)
    {
        if (Self())
            Self()->m_Boxes.push_back(std::string(caption) + ": " + text);
        return (type & 0xF) == MB_YESNO ? IDYES : IDOK;
    }
    // Each reading is a frame's time later than the last: pacing never waits.
    static uint32_t AlwaysDue()
    {
        static std::atomic<uint32_t> now{0};
        return now += 20;
    }
    static bool HeldKey(int vk)
    {
        const std::vector<int>* keys = Self() ? Self()->m_lpHeld.load() : nullptr;
        return keys && std::find(keys->begin(), keys->end(), vk) != keys->end();
    }
    static bool QuitArrived()
    {
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE))
            if (m.message == WM_QUIT)
                return true;
        return false;
    }
    // The game thread of the run: the script's frames, each with its keys.
    static unsigned __stdcall ScriptLoop(void* arg)
    {
        cInProcessGame& g = *static_cast<cInProcessGame*>(arg);
        const std::vector<int> none;
        const int count = static_cast<int>(g.m_lpScript->size());
        bool closing = false;
        for (int frame = 0; !closing && (frame < count || g.m_bKeepPlaying); ++frame) {
            if (QuitArrived()) {
                closing = true;
                break;
            }
            g.m_lpHeld = frame < count ? &(*g.m_lpScript)[static_cast<size_t>(frame)] : &none;
            g_bActive = 1;
            if (!Game.Step()) {
                PostMessageW(g_hMainWnd, WM_CLOSE, 0, 0);
                closing = true;
            }
            g.m_nFrames = frame + 1;
            if (frame < count) {
                g.m_Recorder.AfterFrame(frame);
                if (g.m_OnFrame)
                    g.m_OnFrame(frame);
            }
            const bool stop = frame < count && g.m_lpStopWhen && g.m_lpStopWhen();
            if (frame + 1 == count || stop) {
                g.m_Recorder.End(frame + 1);
                g.m_bScriptDone = true;
            }
            if (stop)
                break;
        }
        g.m_lpHeld = nullptr;
        g.m_bScriptDone = true;
        while (!closing && !QuitArrived())
            Sleep(1);
        return 1;
    }

    const cKeyScript* m_lpScript = nullptr;
    std::atomic<const std::vector<int>*> m_lpHeld{nullptr};
    std::atomic<int> m_nFrames{0};
    std::atomic<bool> m_bScriptDone{false};
    bool m_bKeepPlaying = false;
    bool m_bStarted = false;
    bool m_bClassRegistered = false;
    bool m_bQuit = false;
};

} // namespace tw_test
