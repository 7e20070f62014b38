// The game's two dialogs, modal over the main window: the start dialog
// (resource 103) in which the player chooses the renderer, and the name
// dialog (resource 102) that asks for the name a ranking entry is
// registered under. Window thread only.
#pragma once
#include <cstdint>

#include "WinTypes.h"
#include "common/util/String.h"
#include "common/window/win32/DialogBase.h"
#include "common/window/win32/EditCtrl.h"

class cBootConfig;

// A radio button bound to an int: checked while the int holds the button's
// own value; a checked button writes its value back, an unchecked one
// leaves the int alone.
class cRadioCtrl : public cCtrlBase {
public:
    cRadioCtrl() { m_nType = kCtrlRadio; }
    void Attach(cDialogBase* lpOwner, WORD wID, int32_t* lpValue, int32_t nOwnValue);
    void DataToCtrl() override;
    void CtrlToData() override;

    int32_t* m_lpValue = nullptr;
    int32_t m_nOwnValue = 0;
};

// A check box bound to an int (0 off, 1 on).
class cFlagCheckCtrl : public cCtrlBase {
public:
    cFlagCheckCtrl() { m_nType = kCtrlCheck; }
    void Attach(cDialogBase* lpOwner, WORD wID, int32_t* lpValue);
    void DataToCtrl() override;
    void CtrlToData() override;

    int32_t* m_lpValue = nullptr;
};

// The start dialog over boot: "ゲーム開始" stores the choice into it, saves
// "user_data\\Boot.dat" (a failure is not reported: the dialog then shows
// again next time) and ends with IDOK; "ゲーム中止" and the close box end
// with 0 and leave boot as it was. Its top-left lies 133, 104 pixels into
// the main window's client area and the cursor is put on "ゲーム開始".
class cStartDialog : public cDialogBase {
public:
    cStartDialog(cBootConfig& boot, HWND hMainWnd);
    LRESULT MsgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    cBootConfig& m_Boot;
    HWND m_hMainWnd;
    cRadioCtrl m_Direct3D, m_DirectDraw;
    cFlagCheckCtrl m_DontShow;
};

// The name dialog over a name (null: an empty edit that stores nothing):
// OK stores the edit, held to 3 characters without cutting a double-byte
// one, and ends with IDOK; Escape or a close (WM_CLOSE) ends with 0 and
// leaves the name.
// Placed at (240, 220) of the game screen, the cursor at its (80, 65).
class cNameDialog : public cDialogBase {
public:
    cNameDialog(cString* lpName, HWND hMainWnd);
    LRESULT MsgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    cString* m_lpName;
    cString m_strEmpty;  // what an unbound edit shows
    HWND m_hMainWnd;
    cEditCtrl m_Edit;
};

// The screen point of a point of the game screen (the main window's client
// area; the desktop's origin without a window).
POINT GameScreenToDesktop(HWND hMainWnd, int32_t x, int32_t y);
// The name the name dialog edits now: the options' ranking name while the
// option scene runs (start kind 5), else the play data's registration name
// while a play scene exists, else none.
cString* NameDialogTarget();
