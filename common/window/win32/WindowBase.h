// cWindowBase: base of every window and dialog of both programs. It turns
// window messages into calls of its virtual operations (slot order below is
// part of the design: derived windows override by slot), keeps the window's
// frame and client geometry, follows the mouse and can trace every message
// into the error log. Everything runs on the thread that owns the window.
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "WinTypes.h"
#include "common/util/String.h"
#include "common/window/MouseState.h"
#include "common/window/WindowLayout.h"
#include "common/window/win32/GdiSurface.h"

class cCtrlBase;
class cDlgManager;
struct cToolButton;

// Window kind of a property-sheet page (it counts as active while it is its
// sheet's current page); other windows pass 0, sub-dialogs 1.
constexpr int32_t kWindowKindPage = 2;
// The stored position that means "none".
constexpr int32_t kNoPosition = -1000;

class cWindowBase : public cWindowGeometry {
public:
    cWindowBase();
    // The placement-owner form: Place positions the window on the owner,
    // centred on it with bCenter.
    cWindowBase(cWindowBase* lpOwner, int32_t bCenter);
    // The same on an owner control (the edit dialog of a record list).
    cWindowBase(cCtrlBase* lpOwnerCtrl, int32_t bCenter);
    cWindowBase(const cWindowBase&) = delete;
    cWindowBase& operator=(const cWindowBase&) = delete;

    // Slots 0 to 14.
    virtual ~cWindowBase();
    virtual void OnIdle() {}
    virtual void OnCommand(WPARAM wParam, LPARAM lParam) {}
    virtual void OnMouseMove(WPARAM wParam, LPARAM lParam) {}
    virtual void OnLButtonDown(WPARAM wParam, LPARAM lParam) {}
    virtual void OnRButtonDown(WPARAM wParam, LPARAM lParam) {}
    virtual void OnLButtonDblClk(WPARAM wParam, LPARAM lParam) {}
    virtual void OnRButtonDblClk(WPARAM wParam, LPARAM lParam) {}
    virtual void OnLButtonUp(WPARAM wParam, LPARAM lParam) {}
    virtual void OnRButtonUp(WPARAM wParam, LPARAM lParam) {}
    // Called by the class's static window or dialog procedure; a derived
    // window calls WndProc first and then handles its own messages. 0 here.
    virtual LRESULT MsgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) { return 0; }
    // The framework dispatch: 1 for the messages it handled, else 0.
    virtual LRESULT WndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    virtual void RedrawList() {}
    // Between BeginPaint and EndPaint of WM_PAINT (and after own scrolling).
    virtual void OnPaint() {}
    // WM_INITDIALOG of a dialog; WM_CREATE of a window run through WndProcCreate.
    virtual LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam) { return 0; }

    // Everything back to the constructed state (handles null, no position).
    void Reset();
    // Stores the resource id, parent window and manager, and takes the
    // program's instance from the main window (else from the module).
    void Init(WORD wResID, HWND hParent, cDlgManager* lpManager);
    // The same for a window made with CreateWindowEx.
    void InitWindow(WORD wResID, HWND hParent, cDlgManager* lpManager) { Init(wResID, hParent, lpManager); }

    // Layout before creation (client sizes without bars, style, menu flag,
    // toolbar rows, status-bar mode, a value kept for the derived window,
    // scroll-bar flags), with the system's frame sizes.
    void SetLayout(int32_t nWidth, int32_t nHeight, int32_t nMinWidth, int32_t nMinHeight, int32_t nMaxWidth,
                   int32_t nMaxHeight, DWORD dwStyle, int32_t bMenu, int32_t nToolbarRows, int32_t nStatusMode,
                   int32_t nExtra, int32_t nScrollFlags);
    // Recomputes the frame from the stored style with the system's sizes.
    void CalcFrameSize();
    // Resizes the window to a client area of w x h.
    void SetClientSize(int32_t w, int32_t h);
    // Moves the window's top-left to (x, y) (screen), keeps the position.
    void Move(int32_t x, int32_t y);
    // Initial position: on the owner window, else on the parent object's
    // window, else at the stored position (none: where the system put it);
    // always kept inside the work area of the monitor it opens on.
    void Place();
    void CenterOnDesktop();
    // The window's client rectangle; false without window.
    bool GetClientRect(RECT* lpRect) const;
    // The window's top-left on the screen (the last known one without window).
    void GetWindowPos(int32_t* lpX, int32_t* lpY) const;
    void AddStyle(DWORD dwBits);
    void RemoveStyle(DWORD dwBits);
    // Reads the window's style, menu and client size back and recomputes the frame.
    void UpdateStyle();
    // WM_GETMINMAXINFO: the layout's track sizes into the MINMAXINFO that
    // lParam points to; a window without a layout keeps the system's.
    void FillTrackSizes(LPARAM lParam) const;
    // The cursor in client-drawing-area coordinates: outside it and not
    // allowed: false, nothing changes; else stores it, updates the mouse state
    // with the flags and returns true. "GetCursorPos失敗！" in the error log
    // when the cursor cannot be read.
    bool UpdateMouse(bool bAllowOutside, int flags);
    // Every dialog's OnCommand asks this first; always 1 here.
    int IsCommandEnabled() const { return 1; }
    // Lets the next WM_COMMAND through while OnCommand still runs.
    void EndCommand() { m_bInCommand = 0; }
    // WndProc, then slot 14 for WM_CREATE (windows that are not dialogs).
    LRESULT WndProcCreate(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    // Traces every message but WM_GETTEXT into the error log under name.
    void SetTrace(const char* lpName, int32_t bOn);

    // True when a right-click has just been completed on this window while
    // it is the active one (a page: its sheet's current page); the trigger
    // of context menus. A window opened by a right-click ignores the release
    // of that click; a click with the left button held counts for nothing.
    bool IsActive();
    // TrackPopupMenu with TPM_RIGHTBUTTON at the last cursor position,
    // owned by the window; what TrackPopupMenu returns.
    BOOL TrackPopup(HMENU hMenu);
    // ShowWindow SW_SHOW (non-zero) or SW_HIDE.
    void Show(int32_t bShow);
    // Clears (non-zero) or sets WS_DISABLED.
    void Enable(int32_t bEnable);
    // Buttons whose images come from the common controls' small standard
    // image list; a separator keeps its index (its width). Each button gets
    // its own tooltip.
    void AddToolButtons(const cToolButton* lpButtons, int32_t nCount);
    // Buttons whose images come from a strip file of nCount images of 16 x 15
    // pixels side by side (a Shift-JIS path); their indices count from 0
    // within the strip. The toolbar owns the strip (deleted with it). A file
    // that does not load is reported once in the report log and the buttons
    // come without pictures.
    void AddToolBitmapButtons(const cToolButton* lpButtons, int32_t nCount, const char* lpPath);
    // A tooltip window of its own for the toolbar button nIndex (-1: the
    // last one), owned by this window, showing the description's text.
    void AddToolTip(const cToolButton& button, int32_t nIndex);
    // Appends the accelerator table resId of the program for target (the
    // window itself, or a child control whose table works only while it has
    // the focus); also a table that fails to load, which the message loop
    // skips. The number of entries afterwards.
    int32_t AddAccel(HWND hTarget, uint32_t nResID);

    int32_t m_nKind = 0;                  // kWindowKindPage for a sheet page
    HWND m_hWnd = nullptr;                // set on every message received
    HINSTANCE m_hInst = nullptr;
    WORD m_wResID = 0;                    // dialog template
    HWND m_hParent = nullptr;
    HWND m_hSheet = nullptr;              // pages: the property sheet's window
    DLGPROC m_lpDlgProc = nullptr;        // the class's static procedure
    cWindowBase* m_lpRegistered = nullptr;  // itself while registered
    cDlgManager* m_lpManager = nullptr;
    cWindowBase* m_lpParentClass = nullptr;  // parent object (its window is m_hParent)
    cGdiSurface m_Surface[2];
    int32_t m_nScreenX = 0, m_nScreenY = 0;  // top-left on the screen (WM_MOVE)
    cMouseState m_Mouse;                  // current
    POINT m_ptCursor = {};                // cursor on the screen at the last update
    cMouseState m_MousePrev;              // previous
    HWND m_hToolbar = nullptr;
    HWND m_hStatusBar = nullptr;
    HMENU m_hMenu = nullptr;
    std::vector<std::pair<HACCEL, HWND>> m_Accels;  // accelerator table, target window
    int32_t m_bFlag = 0;
    int32_t m_bInCommand = 0;             // 1 while OnCommand runs
    cString m_strTraceName;
    int32_t m_bTrace = 0;
    int32_t m_bFocus = 0;                 // dialogs: focus from their scroll bars to the view
    int32_t m_nStoredX = kNoPosition, m_nStoredY = kNoPosition;
    cWindowBase* m_lpOwnerWnd = nullptr;  // placement owner (window)
    cCtrlBase* m_lpOwnerCtrl = nullptr;   // placement owner (control)
    int32_t m_bCenter = 0;
    int32_t m_bInitDone = 0;              // 1 once OnInitDialog has finished
    int32_t m_bRightArmed = 0;            // the right button was up since then
};

// The system's frame, caption, menu and scroll-bar sizes.
cFrameMetrics GetSystemFrameMetrics();
// Whether the logical left or right mouse button (as the window messages
// name it, the system's button swap applied) is down now.
bool LogicalButtonDown(bool bRight);
