// The geometry of a framework window, apart from the window itself: client,
// frame and window rectangles from the layout and the window style, the
// client drawing area (the client area less toolbar, own scroll bars and an
// inner status bar), the track sizes of WM_GETMINMAXINFO, and the placement
// rules. The Windows build fills the system metrics; the arithmetic is here.
#pragma once
#include <cstdint>

#include "WinTypes.h"
#include "common/window/Rect.h"

// Sizes of a client rectangle, whose right and bottom lie outside it.
inline int32_t SpanX(const cRect& r) { return r.right - r.left; }
inline int32_t SpanY(const cRect& r) { return r.bottom - r.top; }

// The system sizes the frame arithmetic needs (GetSystemMetrics).
struct cFrameMetrics {
    int32_t nCaption = 0;    // caption height
    int32_t nFrameX = 0;     // sizing frame width
    int32_t nFrameY = 0;     // sizing frame height
    int32_t nDlgFrameX = 0;  // fixed (dialog) frame width
    int32_t nDlgFrameY = 0;  // fixed (dialog) frame height
    int32_t nHScroll = 0;    // horizontal scroll-bar height
    int32_t nVScroll = 0;    // vertical scroll-bar width
    int32_t nMenu = 0;       // menu bar height
};

// Window style bits the arithmetic reads (Windows' values).
constexpr DWORD kStyleCaption = 0x00C00000u;    // WS_CAPTION
constexpr DWORD kStyleDlgFrame = 0x00400000u;   // WS_DLGFRAME
constexpr DWORD kStyleThickFrame = 0x00040000u; // WS_THICKFRAME
constexpr DWORD kStyleHScroll = 0x00100000u;    // WS_HSCROLL
constexpr DWORD kStyleVScroll = 0x00200000u;    // WS_VSCROLL

// Heights of a toolbar row and of the status bar. The editor hands over the
// heights its stage editor window measured at its last run, so that frames
// fit the bars as this machine draws them; a height outside 8 to 100 pixels
// (a damaged settings file) keeps the default.
constexpr int32_t kDefaultToolbarRowHeight = 28;
constexpr int32_t kDefaultStatusBarHeight = 20;
constexpr int32_t kMinBarHeight = 8;
constexpr int32_t kMaxBarHeight = 100;
void SetBarHeights(int32_t nStatusBar, int32_t nToolbarRow);
int32_t ToolbarRowHeight();
int32_t StatusBarHeight();

class cWindowGeometry {
public:
    // Scroll-bar flags of the layout: the window's own scroll-bar controls.
    enum { kHorzBar = 1, kVertBar = 2 };

    // Stores the layout; the minimum, maximum, initial and current client
    // sizes grow by the toolbar rows (ToolbarRowHeight each), the flagged scroll
    // bars and a status bar (StatusBarHeight, modes 1 and 2); then CalcFrameSize.
    void SetLayout(int32_t nWidth, int32_t nHeight, int32_t nMinWidth, int32_t nMinHeight, int32_t nMaxWidth,
                   int32_t nMaxHeight, DWORD dwStyle, int32_t bMenu, int32_t nToolbarRows, int32_t nStatusMode,
                   int32_t nExtra, int32_t nScrollFlags, const cFrameMetrics& metrics);
    // Frame sizes from the style and menu flag; the window rectangle is the
    // current client rectangle grown by them; the drawing area and the track
    // sizes follow.
    void CalcFrameSize(const cFrameMetrics& metrics);

    // Moves a window of w x h at (x, y) into the work area: one reaching past
    // the right or bottom edge ends at it, then one starting left of or above
    // the work area starts at its edge (so its caption stays reachable).
    static void KeepInWorkArea(int32_t& x, int32_t& y, int32_t w, int32_t h, const cRect& work);
    // Top-left of a window placed on an owner at (ownerX, ownerY): with the
    // centre flag, half the owner's client size on and half the own back.
    static void PlaceOnOwner(int32_t& x, int32_t& y, int32_t ownerX, int32_t ownerY, int32_t ownerClientW,
                             int32_t ownerClientH, int32_t ownClientW, int32_t ownClientH, int32_t bCenter);

    cRect m_rcInit;                // initial client rectangle (bars included)
    cRect m_rcClient;              // current client rectangle
    cRect m_rcWindow;              // client rectangle grown by the frame
    int32_t m_nMinWidth = 0, m_nMinHeight = 0;  // client sizes, bars included
    int32_t m_nMaxWidth = 0, m_nMaxHeight = 0;
    int32_t m_nMinTrackW = 0, m_nMinTrackH = 0;  // WM_GETMINMAXINFO sizes
    int32_t m_nMaxTrackW = 0, m_nMaxTrackH = 0;
    DWORD m_dwStyle = 0;
    int32_t m_bMenu = 0;
    int32_t m_nToolbarRows = 0;
    int32_t m_nStatusMode = 0;     // 0 none, 1 inside the client area, 2 below it
    int32_t m_nLayoutExtra = 0;    // kept for the derived window
    int32_t m_nScrollFlags = 0;    // kHorzBar | kVertBar
    int32_t m_nFrameLeft = 0, m_nFrameRight = 0, m_nFrameTop = 0, m_nFrameBottom = 0;
    int32_t m_nDrawX = 0, m_nDrawY = 0;          // client drawing area
    int32_t m_nDrawW = 0, m_nDrawH = 0;
    int32_t m_nHScrollH = 0, m_nVScrollW = 0;    // bar sizes of the last metrics
};
