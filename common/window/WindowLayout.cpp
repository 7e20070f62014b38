/*
 * Computes a window's rectangles and track sizes by plain arithmetic, from a layout, a style and
 * system metrics passed in. SetLayout adds the bars to the requested content size to get the
 * client size, then runs CalcFrameSize, which grows the client rectangle outward by the frame and
 * takes the bars off inward for the drawing area. Both read two bar heights shared by all windows,
 * so a later SetBarHeights reaches a window only when its sizes are computed again.
 */
#include "common/window/WindowLayout.h"

namespace {
int32_t g_nToolbarRowHeight = kDefaultToolbarRowHeight;
int32_t g_nStatusBarHeight = kDefaultStatusBarHeight;

int32_t BarHeightOr(int32_t n, int32_t nDefault)
{
    // Both limits are accepted. A value outside them is not clamped: 101 gives the default, not
    // 100.
    return n >= kMinBarHeight && n <= kMaxBarHeight ? n : nDefault;
}
} // namespace

void SetBarHeights(int32_t nStatusBar, int32_t nToolbarRow)
{
    // A rejected height goes back to the default, not to the height set before.
    g_nStatusBarHeight = BarHeightOr(nStatusBar, kDefaultStatusBarHeight);
    g_nToolbarRowHeight = BarHeightOr(nToolbarRow, kDefaultToolbarRowHeight);
}
int32_t ToolbarRowHeight() { return g_nToolbarRowHeight; }
int32_t StatusBarHeight() { return g_nStatusBarHeight; }

void cWindowGeometry::SetLayout(int32_t nWidth, int32_t nHeight, int32_t nMinWidth, int32_t nMinHeight,
                                int32_t nMaxWidth, int32_t nMaxHeight, DWORD dwStyle, int32_t bMenu,
                                int32_t nToolbarRows, int32_t nStatusMode, int32_t nExtra, int32_t nScrollFlags,
                                const cFrameMetrics& metrics)
{
    m_dwStyle = dwStyle;
    m_bMenu = bMenu;
    m_nToolbarRows = nToolbarRows;
    m_nStatusMode = nStatusMode;
    m_nLayoutExtra = nExtra;
    m_nScrollFlags = nScrollFlags;

    int32_t extraW = (nScrollFlags & kVertBar) ? metrics.nVScroll : 0;
    // Two rows of 28, a horizontal bar of 17 and a status bar of 20 give 56 + 17 + 20 = 93, so a
    // content height of 480 becomes a client height of 573.
    int32_t extraH = nToolbarRows * ToolbarRowHeight();
    if (nScrollFlags & kHorzBar)
        extraH += metrics.nHScroll;
    if (nStatusMode == 1 || nStatusMode == 2)
        extraH += StatusBarHeight();

    m_nMinWidth = nMinWidth + extraW;
    m_nMinHeight = nMinHeight + extraH;
    m_nMaxWidth = nMaxWidth + extraW;
    m_nMaxHeight = nMaxHeight + extraH;
    m_rcInit = cRect{0, 0, nWidth + extraW, nHeight + extraH};
    // Must be set before CalcFrameSize, which derives the window rectangle and the drawing area
    // from it.
    m_rcClient = m_rcInit;
    CalcFrameSize(metrics);
}

void cWindowGeometry::CalcFrameSize(const cFrameMetrics& metrics)
{
    m_nHScrollH = metrics.nHScroll;
    m_nVScrollW = metrics.nVScroll;
    m_nFrameLeft = m_nFrameRight = m_nFrameTop = m_nFrameBottom = 0;
    // The caption style consists of two bits, one of them kStyleDlgFrame, so the whole mask is
    // compared; a plain dialog frame would otherwise count as a caption.
    if ((m_dwStyle & kStyleCaption) == kStyleCaption)
        m_nFrameTop += metrics.nCaption;
    if (m_dwStyle & kStyleThickFrame) {
        m_nFrameLeft += metrics.nFrameX;
        m_nFrameRight += metrics.nFrameX;
        m_nFrameTop += metrics.nFrameY;
        m_nFrameBottom += metrics.nFrameY;
    } else if (m_dwStyle & kStyleDlgFrame) {
        m_nFrameLeft += metrics.nDlgFrameX;
        m_nFrameRight += metrics.nDlgFrameX;
        m_nFrameTop += metrics.nDlgFrameY;
        m_nFrameBottom += metrics.nDlgFrameY;
    }
    // Bars that come from the window style lie outside the client area and widen the frame; the
    // kHorzBar and kVertBar controls lie inside it.
    if (m_dwStyle & kStyleHScroll)
        m_nFrameBottom += metrics.nHScroll;
    if (m_dwStyle & kStyleVScroll)
        m_nFrameRight += metrics.nVScroll;
    if (m_bMenu)
        m_nFrameTop += metrics.nMenu;

    m_rcWindow = cRect{m_rcClient.left - m_nFrameLeft, m_rcClient.top - m_nFrameTop,
                       m_rcClient.right + m_nFrameRight, m_rcClient.bottom + m_nFrameBottom};

    m_nDrawX = 0;
    m_nDrawY = m_nToolbarRows * ToolbarRowHeight();
    m_nDrawW = SpanX(m_rcClient);
    // Undoes the growth made in SetLayout: 573 - 56 for the rows, - 17 for the bar and - 20 for an
    // inner status bar is 480 again.
    m_nDrawH = SpanY(m_rcClient) - m_nDrawY;
    if (m_nScrollFlags & kHorzBar)
        m_nDrawH -= metrics.nHScroll;
    if (m_nScrollFlags & kVertBar)
        m_nDrawW -= metrics.nVScroll;
    if (m_nStatusMode == 1)
        m_nDrawH -= StatusBarHeight();

    int32_t fw = m_nFrameLeft + m_nFrameRight, fh = m_nFrameTop + m_nFrameBottom;
    m_nMinTrackW = m_nMinWidth + fw;
    m_nMinTrackH = m_nMinHeight + fh;
    m_nMaxTrackW = m_nMaxWidth + fw;
    m_nMaxTrackH = m_nMaxHeight + fh;
}

void cWindowGeometry::KeepInWorkArea(int32_t& x, int32_t& y, int32_t w, int32_t h, const cRect& work)
{
    // The order decides for a window larger than the area: 1200 wide in 0 to 1000, x first becomes
    // -200 and then 0.
    if (x + w > work.right)
        x = work.right - w;
    if (y + h > work.bottom)
        y = work.bottom - h;
    if (x < work.left)
        x = work.left;
    if (y < work.top)
        y = work.top;
}

void cWindowGeometry::PlaceOnOwner(int32_t& x, int32_t& y, int32_t ownerX, int32_t ownerY, int32_t ownerClientW,
                                   int32_t ownerClientH, int32_t ownClientW, int32_t ownClientH, int32_t bCenter)
{
    x = ownerX;
    y = ownerY;
    if (bCenter) {
        x += ownerClientW / 2 - ownClientW / 2;
        y += ownerClientH / 2 - ownClientH / 2;
    }
}
