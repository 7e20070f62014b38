// cAppWindow: the editor's top-level window, 1 x 1 pixels at (9999, 9999) of
// the class "Tarnwick_Editor" with the title "Tarnwick", so that only its
// taskbar button is seen. It is the program's main window: it owns the stage
// editor window, follows the application's activation, hears the game's
// test-play notices (WM_COPYDATA), rebuilds the editor windows on request
// (WM_USER, wParam 1) and ends the program (WM_CLOSE asks first; WM_DESTROY
// stops the stage loader thread and ends the message loop).
#pragma once
#include <cstdint>

#include "WinTypes.h"
#include "common/window/win32/WindowBase.h"

class cStageEditWindow;

// The test-play notices of the game (dwData) and its value (cbData 4).
constexpr ULONG_PTR kGameNoticeEnd = 0;
constexpr ULONG_PTR kGameNoticeStart = 1;
// The rebuild request's message and its one wParam.
constexpr UINT kMsgRebuild = WM_USER;
constexpr WPARAM kRebuildKeepStage = 1;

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
    // A WM_COPYDATA: the end of a test play is taken only while one runs and
    // only in the game's form (see the .cpp); true when it was taken.
    bool OnCopyData(HWND hSender, const COPYDATASTRUCT* lpData);
    // WM_USER: the stage editor window made again (wParam 1 keeps the open
    // stage and its path).
    void OnUserRebuild(WPARAM wParam);

    int32_t m_bFirstMessage = 0;   // a message has arrived
    int32_t m_bInitialised = 0;
    cStageEditWindow* m_lpStageEdit = nullptr;

private:
    void OnActivateApp(WPARAM wParam, LPARAM lParam);
};

extern cAppWindow AppWindow;
