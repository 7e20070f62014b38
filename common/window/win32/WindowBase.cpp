/*
 * Turns window messages into calls of the virtual handlers and keeps a cached picture of the real
 * window: style, client rectangle, frame, screen position and mouse. WndProc is the centre: it
 * stores the handle, lets one command through at a time, refreshes the mouse state and then
 * dispatches. Changes go to the system window first where one exists, and UpdateStyle or
 * CalcFrameSize then brings the cached geometry into step. Place, Move and the stored position
 * work together to decide where a window opens.
 */
#include "common/window/win32/WindowBase.h"

#include "common/log/Log.h"
#include "common/platform/Sys.h"
#include "common/window/CtrlRules.h"
#include "common/window/MessageName.h"
#include "common/window/win32/CtrlBase.h"

#include <commctrl.h>

cFrameMetrics GetSystemFrameMetrics()
{
    // The frames as the system itself adds them (AdjustWindowRectEx), so
    // that sizes computed here match the windows it makes.
    auto frame = [](DWORD style, BOOL menu) {
        // Grown from an empty rectangle, the left and top edges come out negative, which is why
        // the sizes below are negated.
        RECT r = {0, 0, 0, 0};
        AdjustWindowRectEx(&r, style, menu, 0);
        return r;
    };
    cFrameMetrics m;
    // A sizing frame as windows with a border or caption have it.
    RECT thick = frame(WS_POPUP | WS_BORDER | WS_THICKFRAME, FALSE);
    RECT dlg = frame(WS_POPUP | WS_DLGFRAME, FALSE);
    RECT cap = frame(WS_POPUP | WS_CAPTION, FALSE);
    RECT menu = frame(WS_POPUP | WS_CAPTION, TRUE);
    m.nFrameX = -thick.left;
    m.nFrameY = -thick.top;
    m.nDlgFrameX = -dlg.left;
    m.nDlgFrameY = -dlg.top;
    // With a caption top of -26 and a fixed frame of 3, the caption is 26 - 3 = 23.
    m.nCaption = -cap.top - m.nDlgFrameY;  // a captioned window has the fixed frame
    // Both rectangles have the same frame and caption, so the difference is the menu row alone:
    // -26 - (-46) = 20.
    m.nMenu = cap.top - menu.top;
    m.nHScroll = GetSystemMetrics(SM_CYHSCROLL);
    m.nVScroll = GetSystemMetrics(SM_CXVSCROLL);
    return m;
}

bool LogicalButtonDown(bool bRight)
{
    // GetAsyncKeyState reads the physical buttons; with the buttons swapped
    // for a left hand the logical right button is the physical left one.
    const bool swapped = GetSystemMetrics(SM_SWAPBUTTON) != 0;
    // The comparison acts as an exclusive or: right asked and buttons swapped gives VK_LBUTTON,
    // left asked and swapped gives VK_RBUTTON. The top bit means down at this moment; the other
    // bits are masked off.
    return (GetAsyncKeyState(bRight != swapped ? VK_RBUTTON : VK_LBUTTON) & 0x8000) != 0;
}

void cMouseState::Update(int flags) { UpdateLevels(flags, LogicalButtonDown(false), LogicalButtonDown(true)); }

cWindowBase::cWindowBase() { Reset(); }

cWindowBase::cWindowBase(cWindowBase* lpOwner, int32_t bCenter)
{
    // Reset has to come first, because it clears the owner fields and m_bCenter that are stored
    // next.
    Reset();
    m_lpOwnerWnd = lpOwner;
    m_bCenter = bCenter;
}

cWindowBase::cWindowBase(cCtrlBase* lpOwnerCtrl, int32_t bCenter)
{
    Reset();
    m_lpOwnerCtrl = lpOwnerCtrl;
    m_bCenter = bCenter;
}

cWindowBase::~cWindowBase() = default;

// Handles are only forgotten here; no window, menu or accelerator table is destroyed.
void cWindowBase::Reset()
{
    // Assigning through the base reference replaces the geometry part alone; the members of this
    // class follow one by one.
    static_cast<cWindowGeometry&>(*this) = cWindowGeometry();
    m_nKind = 0;
    m_hWnd = nullptr;
    m_hInst = nullptr;
    m_wResID = 0;
    m_hParent = nullptr;
    m_hSheet = nullptr;
    m_lpDlgProc = nullptr;
    m_lpRegistered = nullptr;
    m_lpManager = nullptr;
    m_lpParentClass = nullptr;
    m_Surface[0].Release();
    m_Surface[1].Release();
    m_nScreenX = m_nScreenY = 0;
    m_Mouse = cMouseState();
    m_MousePrev = cMouseState();
    m_ptCursor = POINT{};
    m_hToolbar = nullptr;
    m_hStatusBar = nullptr;
    m_hMenu = nullptr;
    m_Accels.clear();
    m_bFlag = 0;
    m_bInCommand = 0;
    m_strTraceName.Empty();
    m_bTrace = 0;
    m_bFocus = 0;
    m_nStoredX = m_nStoredY = kNoPosition;
    m_lpOwnerWnd = nullptr;
    m_lpOwnerCtrl = nullptr;
    m_bCenter = 0;
    m_bInitDone = 0;
    m_bRightArmed = 0;
}

void cWindowBase::Init(WORD wResID, HWND hParent, cDlgManager* lpManager)
{
    m_wResID = wResID;
    m_hParent = hParent;
    m_lpManager = lpManager;
    // Without a main window there is no handle to ask, and the module of the running program
    // serves instead.
    m_hInst = g_hMainWnd ? reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(g_hMainWnd, GWLP_HINSTANCE)) : nullptr;
    if (!m_hInst)
        m_hInst = GetModuleHandleW(nullptr);
}

void cWindowBase::SetLayout(int32_t nWidth, int32_t nHeight, int32_t nMinWidth, int32_t nMinHeight,
                            int32_t nMaxWidth, int32_t nMaxHeight, DWORD dwStyle, int32_t bMenu,
                            int32_t nToolbarRows, int32_t nStatusMode, int32_t nExtra, int32_t nScrollFlags)
{
    cWindowGeometry::SetLayout(nWidth, nHeight, nMinWidth, nMinHeight, nMaxWidth, nMaxHeight, dwStyle, bMenu,
                               nToolbarRows, nStatusMode, nExtra, nScrollFlags, GetSystemFrameMetrics());
}

void cWindowBase::CalcFrameSize() { cWindowGeometry::CalcFrameSize(GetSystemFrameMetrics()); }

void cWindowBase::SetClientSize(int32_t w, int32_t h)
{
    // The client rectangle must be stored before CalcFrameSize, since the outer size used below is
    // read from m_rcWindow afterwards. Without a window only these stored numbers change.
    m_rcClient = cRect{0, 0, w, h};
    CalcFrameSize();
    if (m_hWnd)
        SetWindowPos(m_hWnd, nullptr, 0, 0, SpanX(m_rcWindow), SpanY(m_rcWindow),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void cWindowBase::Move(int32_t x, int32_t y)
{
    if (!m_hWnd)
        return;
    RECT r;
    GetWindowRect(m_hWnd, &r);
    // The present outer size is passed back unchanged, so only the corner moves.
    SetWindowPos(m_hWnd, nullptr, x, y, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
    // The position is also stored as the wanted one, so a later Place without an owner returns to
    // it.
    m_nScreenX = m_nStoredX = x;
    m_nScreenY = m_nStoredY = y;
    CalcFrameSize();
}

void cWindowBase::Place()
{
    if (!m_hWnd)
        return;
    // The first owner that is set decides, even if its window is null; the next one is not tried
    // then.
    HWND owner = nullptr;
    if (m_lpOwnerWnd)
        owner = m_lpOwnerWnd->m_hWnd;
    else if (m_lpOwnerCtrl)
        owner = m_lpOwnerCtrl->m_hWnd;
    else if (m_lpParentClass)
        owner = m_lpParentClass->m_hWnd;
    int32_t x, y;
    if (owner && IsWindow(owner)) {
        RECT orc, occ;
        GetWindowRect(owner, &orc);
        ::GetClientRect(owner, &occ);
        // A client rectangle starts at 0,0, so its right and bottom are the owner's client width
        // and height; the owner's corner is in screen coordinates.
        PlaceOnOwner(x, y, orc.left, orc.top, occ.right, occ.bottom, SpanX(m_rcClient), SpanY(m_rcClient),
                     m_bCenter);
    } else if (m_nStoredX != kNoPosition || m_nStoredY != kNoPosition) {
        // One coordinate other than kNoPosition is enough to get here, so (-1000, 50) counts as a
        // stored position.
        x = m_nStoredX;
        y = m_nStoredY;
    } else {
        return;
    }
    RECT own, work;
    GetWindowRect(m_hWnd, &own);
    // The work area of the monitor the window is to open on: with several
    // monitors the primary one's would pull every window placed on another
    // monitor over to the primary (one monitor: the same area).
    const RECT target = {x, y, x + (own.right - own.left), y + (own.bottom - own.top)};
    MONITORINFO mi = {};
    // GetMonitorInfoW fails unless the size is filled in beforehand.
    mi.cbSize = sizeof mi;
    HMONITOR monitor = MonitorFromRect(&target, MONITOR_DEFAULTTONEAREST);
    if (monitor && GetMonitorInfoW(monitor, &mi))
        work = mi.rcWork;
    else if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0))
        GetWindowRect(GetDesktopWindow(), &work);
    KeepInWorkArea(x, y, own.right - own.left, own.bottom - own.top,
                   cRect{work.left, work.top, work.right, work.bottom});
    Move(x, y);
}

void cWindowBase::CenterOnDesktop()
{
    if (!m_hWnd)
        return;
    RECT w, d;
    GetWindowRect(m_hWnd, &w);
    GetWindowRect(GetDesktopWindow(), &d);
    // This is (desktop width - window width) / 2 with the desktop's left at 0: a window from 100
    // to 500 on a width of 1920 gives (100 + 1920 - 500) / 2 = 760.
    Move((w.left + d.right - w.right) / 2, (w.top + d.bottom - w.bottom) / 2);
}

bool cWindowBase::GetClientRect(RECT* lpRect) const
{
    if (!m_hWnd || !lpRect)
        return false;
    return ::GetClientRect(m_hWnd, lpRect) != 0;
}

void cWindowBase::GetWindowPos(int32_t* lpX, int32_t* lpY) const
{
    // The last known position is the answer when there is no window or its rectangle cannot be
    // read. Either pointer may be null.
    int32_t x = m_nScreenX, y = m_nScreenY;
    RECT r;
    if (m_hWnd && GetWindowRect(m_hWnd, &r)) {
        x = r.left;
        y = r.top;
    }
    if (lpX)
        *lpX = x;
    if (lpY)
        *lpY = y;
}

void cWindowBase::AddStyle(DWORD dwBits)
{
    if (!m_hWnd)
        return;
    SetWindowLongPtrW(m_hWnd, GWL_STYLE, GetWindowLongPtrW(m_hWnd, GWL_STYLE) | dwBits);
    UpdateStyle();
}

void cWindowBase::RemoveStyle(DWORD dwBits)
{
    if (!m_hWnd)
        return;
    // The bits are widened before they are inverted, so the upper half of a 64-bit style value is
    // kept.
    SetWindowLongPtrW(m_hWnd, GWL_STYLE, GetWindowLongPtrW(m_hWnd, GWL_STYLE) & ~static_cast<LONG_PTR>(dwBits));
    UpdateStyle();
}

void cWindowBase::UpdateStyle()
{
    if (!m_hWnd)
        return;
    // Style, menu flag and client size are all read back before CalcFrameSize, which works from
    // the stored values. If the client size cannot be read, the old one stays.
    m_dwStyle = static_cast<DWORD>(GetWindowLongPtrW(m_hWnd, GWL_STYLE));
    // A child window's "menu" is its id.
    m_bMenu = (!(m_dwStyle & WS_CHILD) && GetMenu(m_hWnd)) ? 1 : 0;
    RECT rc = {};
    if (::GetClientRect(m_hWnd, &rc)) {
        m_rcClient.left = 0;
        m_rcClient.top = 0;
        m_rcClient.right = rc.right;
        m_rcClient.bottom = rc.bottom;
    }
    CalcFrameSize();
}

void cWindowBase::FillTrackSizes(LPARAM lParam) const
{
    // Only a window with a layout has track sizes; others keep the system's.
    if (m_nMaxTrackW <= 0 || m_nMaxTrackH <= 0)
        return;
    MINMAXINFO* mmi = reinterpret_cast<MINMAXINFO*>(lParam);
    mmi->ptMinTrackSize.x = m_nMinTrackW;
    mmi->ptMinTrackSize.y = m_nMinTrackH;
    mmi->ptMaxTrackSize.x = m_nMaxTrackW;
    mmi->ptMaxTrackSize.y = m_nMaxTrackH;
}

bool cWindowBase::UpdateMouse(bool bAllowOutside, int flags)
{
    POINT pt;
    if (!GetCursorPos(&pt)) {
        ErrorLog("GetCursorPos失敗！");
        return false;
    }
    POINT c = pt;
    if (!m_hWnd || !ScreenToClient(m_hWnd, &c))
        return false;
    // With the drawing area at (0, 28), the client point (10, 40) becomes (10, 12). The right and
    // bottom edges are exclusive: x equal to m_nDrawW is already outside.
    int32_t x = c.x - m_nDrawX, y = c.y - m_nDrawY;
    if (!bAllowOutside && (x < 0 || y < 0 || x >= m_nDrawW || y >= m_nDrawH))
        return false;
    // Stored only after every check has passed, so a refused update leaves the last accepted
    // position, which TrackPopup uses.
    m_ptCursor = pt;
    m_Mouse.m_nX = x;
    m_Mouse.m_nY = y;
    m_Mouse.Update(flags);
    return true;
}

bool cWindowBase::IsActive()
{
    bool active = false;
    if (m_hWnd) {
        // A page is a child window, which GetActiveWindow does not return, so its sheet is asked
        // for the current page instead.
        if (m_nKind == kWindowKindPage)
            active = m_hSheet &&
                     reinterpret_cast<HWND>(SendMessageW(m_hSheet, PSM_GETCURRENTPAGEHWND, 0, 0)) == m_hWnd;
        else
            active = GetActiveWindow() == m_hWnd;
    }
    // The activity is passed on as a value and does not guard the call, so the click is also
    // evaluated while the window is inactive.
    return RightClickCompleted(m_bInitDone, m_bRightArmed, m_Mouse, active);
}

BOOL cWindowBase::TrackPopup(HMENU hMenu)
{
    // Without TPM_RETURNCMD the chosen item arrives as a WM_COMMAND at m_hWnd, and the result
    // tells only success or failure.
    return TrackPopupMenu(hMenu, TPM_RIGHTBUTTON, m_ptCursor.x, m_ptCursor.y, 0, m_hWnd, nullptr);
}

void cWindowBase::Show(int32_t bShow)
{
    if (m_hWnd)
        ShowWindow(m_hWnd, bShow ? SW_SHOW : SW_HIDE);
}

void cWindowBase::Enable(int32_t bEnable)
{
    // Changing the bit through the style functions keeps m_dwStyle and the frame in step with the
    // window.
    if (bEnable)
        RemoveStyle(WS_DISABLED);
    else
        AddStyle(WS_DISABLED);
}

int32_t cWindowBase::AddAccel(HWND hTarget, uint32_t nResID)
{
    HINSTANCE inst = m_hInst ? m_hInst : GetModuleHandleW(nullptr);
    HACCEL table = LoadAcceleratorsW(inst, MAKEINTRESOURCEW(nResID & 0xFFFF));
    m_Accels.emplace_back(table, hTarget);
    // The count is one more than the new entry's index: the first table returns 1.
    return static_cast<int32_t>(m_Accels.size());
}

void cWindowBase::SetTrace(const char* lpName, int32_t bOn)
{
    m_strTraceName = lpName;
    m_bTrace = bOn;
}

LRESULT cWindowBase::WndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Messages arrive while CreateWindowEx is still running, before its caller has the handle, so
    // it is taken from the message itself.
    m_hWnd = hWnd;
    // A command that arrives while OnCommand runs (sent from inside it) is
    // dropped rather than handled re-entrantly.
    if (message == WM_COMMAND) {
        // A dropped command returns before the trace and the mouse update, so it leaves no line in
        // the log.
        if (m_bInCommand)
            return 0;
        // Stays set through any message loop that OnCommand runs, such as a modal dialog's, unless
        // the handler calls EndCommand.
        m_bInCommand = 1;
    }
    if (m_bTrace && message != WM_GETTEXT) {
        // The casts match the values to the format; in a 64-bit program only the low 32 bits are
        // shown.
        ErrorLogF("%s | msg:%s | wp:%u(%u,%u) | lp:%d(%d,%d)", m_strTraceName.c_str(), GetMessageName(message),
                  static_cast<unsigned>(wParam), HIWORD(wParam), LOWORD(wParam), static_cast<int>(lParam),
                  HIWORD(lParam), LOWORD(lParam));
    }
    // Done before the dispatch so that handlers find the current mouse state. A cursor outside the
    // drawing area changes nothing, and the message is dispatched all the same.
    UpdateMouse(false, cMouseState::kAll);

    switch (message) {
    case WM_DESTROY:
        m_hWnd = nullptr;
        return 1;
    case WM_MOVE: {
        // The lParam of WM_MOVE holds the corner of the client area, so the outer corner is read
        // from the window.
        RECT r;
        if (GetWindowRect(hWnd, &r)) {
            m_nScreenX = r.left;
            m_nScreenY = r.top;
        }
        return 1;
    }
    case WM_SIZE:
        // Must come first: the status bar is placed from the client rectangle refreshed here. With
        // a client height of 400 and a bar of 20 its top is at 380.
        UpdateStyle();
        if (m_hToolbar)
            SendMessageW(m_hToolbar, WM_SIZE, wParam, lParam);
        if (m_hStatusBar) {
            SetWindowPos(m_hStatusBar, nullptr, 0, m_rcClient.bottom - StatusBarHeight(), SpanX(m_rcClient),
                         StatusBarHeight(), SWP_NOZORDER | SWP_NOACTIVATE);
            SendMessageW(m_hStatusBar, WM_SIZE, wParam, lParam);
        }
        return 1;
    case WM_ACTIVATEAPP:
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // BeginPaint validates the update region; without it the system would keep sending
        // WM_PAINT, even where OnPaint draws nothing.
        BeginPaint(hWnd, &ps);
        OnPaint();
        EndPaint(hWnd, &ps);
        return 1;
    }
    case WM_GETMINMAXINFO:
        FillTrackSizes(lParam);
        return 1;
    case WM_COMMAND:
        OnCommand(wParam, lParam);
        m_bInCommand = 0;
        return 1;
    case WM_MOUSEMOVE:
        OnMouseMove(wParam, lParam);
        return 1;
    case WM_LBUTTONDOWN:
        OnLButtonDown(wParam, lParam);
        return 1;
    case WM_RBUTTONDOWN:
        OnRButtonDown(wParam, lParam);
        return 1;
    case WM_LBUTTONDBLCLK:
        OnLButtonDblClk(wParam, lParam);
        return 1;
    case WM_RBUTTONDBLCLK:
        OnRButtonDblClk(wParam, lParam);
        return 1;
    case WM_LBUTTONUP:
        OnLButtonUp(wParam, lParam);
        return 1;
    case WM_RBUTTONUP:
        OnRButtonUp(wParam, lParam);
        return 1;
    default:
        return 0;
    }
}

LRESULT cWindowBase::WndProcCreate(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT r = WndProc(hWnd, message, wParam, lParam);
    // By now WndProc has stored m_hWnd, so OnInitDialog can use the window. Its result is not
    // passed on: WM_CREATE returns WndProc's value, and a 0 there lets the creation go on.
    if (message == WM_CREATE)
        OnInitDialog(wParam, lParam);
    return r;
}
