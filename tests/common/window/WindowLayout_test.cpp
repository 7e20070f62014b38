#include <gtest/gtest.h>

#include "common/window/WindowLayout.h"

namespace {
cFrameMetrics Metrics()
{
    cFrameMetrics m;
    m.nCaption = 19;
    m.nFrameX = 4;
    m.nFrameY = 5;
    m.nDlgFrameX = 3;
    m.nDlgFrameY = 2;
    m.nHScroll = 17;
    m.nVScroll = 16;
    m.nMenu = 20;
    return m;
}
}

TEST(WindowLayout, BarsToolbarAndStatusGrowTheClientAndLeaveTheDrawingArea)
{
    cWindowGeometry g;
    g.SetLayout(300, 200, 100, 80, 640, 480, kStyleCaption | kStyleThickFrame, 1, 2, 1, 7,
                cWindowGeometry::kHorzBar | cWindowGeometry::kVertBar, Metrics());
    // Client: + vertical bar width; + 2 toolbar rows, the horizontal bar, the status bar.
    EXPECT_EQ(300 + 16, SpanX(g.m_rcClient));
    EXPECT_EQ(200 + 56 + 17 + 20, SpanY(g.m_rcClient));
    EXPECT_EQ(SpanX(g.m_rcInit), SpanX(g.m_rcClient));
    // The drawing area is what was asked for, below the toolbar.
    EXPECT_EQ(0, g.m_nDrawX);
    EXPECT_EQ(56, g.m_nDrawY);
    EXPECT_EQ(300, g.m_nDrawW);
    EXPECT_EQ(200, g.m_nDrawH);
    // Caption + sizing frame + menu on top; sizing frame on the other sides.
    EXPECT_EQ(4, g.m_nFrameLeft);
    EXPECT_EQ(4, g.m_nFrameRight);
    EXPECT_EQ(19 + 5 + 20, g.m_nFrameTop);
    EXPECT_EQ(5, g.m_nFrameBottom);
    EXPECT_EQ(SpanX(g.m_rcClient) + 8, SpanX(g.m_rcWindow));
    EXPECT_EQ(SpanY(g.m_rcClient) + 49, SpanY(g.m_rcWindow));
    // Track sizes: the client limits (bars included) plus the frame.
    EXPECT_EQ(100 + 16 + 8, g.m_nMinTrackW);
    EXPECT_EQ(80 + 93 + 49, g.m_nMinTrackH);
    EXPECT_EQ(640 + 16 + 8, g.m_nMaxTrackW);
    EXPECT_EQ(480 + 93 + 49, g.m_nMaxTrackH);
}

TEST(WindowLayout, FrameFollowsTheStyle)
{
    struct Case {
        DWORD style;
        int menu;
        int left, right, top, bottom;
    } cases[] = {
        {0, 0, 0, 0, 0, 0},
        {kStyleDlgFrame, 0, 3, 3, 2, 2},
        {kStyleCaption, 0, 3, 3, 19 + 2, 2},           // a caption has the fixed frame
        {kStyleCaption | kStyleThickFrame, 0, 4, 4, 24, 5},
        {kStyleHScroll | kStyleVScroll, 0, 0, 16, 0, 17},  // the window's own bars
        {kStyleCaption, 1, 3, 3, 41, 2},
    };
    for (const Case& c : cases) {
        cWindowGeometry g;
        g.SetLayout(100, 100, 0, 0, 100, 100, c.style, c.menu, 0, 0, 0, 0, Metrics());
        EXPECT_EQ(c.left, g.m_nFrameLeft) << c.style;
        EXPECT_EQ(c.right, g.m_nFrameRight) << c.style;
        EXPECT_EQ(c.top, g.m_nFrameTop) << c.style;
        EXPECT_EQ(c.bottom, g.m_nFrameBottom) << c.style;
    }
}

TEST(WindowLayout, StatusBarBelowTheClientKeepsTheDrawingArea)
{
    cWindowGeometry g;
    g.SetLayout(100, 100, 0, 0, 100, 100, 0, 0, 0, 2, 0, 0, Metrics());
    EXPECT_EQ(120, SpanY(g.m_rcClient));
    EXPECT_EQ(120, g.m_nDrawH);
}

TEST(WindowLayout, KeepInWorkArea)
{
    cRect work{0, 0, 1024, 740};
    struct Case {
        int x, y, w, h, ex, ey;
    } cases[] = {
        {-5, 10, 200, 100, 0, 10},       // left of the desktop: to 0
        {900, 10, 200, 100, 824, 10},    // right edge passed: ends at it
        {10, 700, 200, 100, 10, 640},
        {100, 100, 200, 100, 100, 100},  // inside: unchanged
        {50, 50, 1200, 900, 0, 0},       // larger than the desktop: top-left stays reachable
    };
    for (const Case& c : cases) {
        int32_t x = c.x, y = c.y;
        cWindowGeometry::KeepInWorkArea(x, y, c.w, c.h, work);
        EXPECT_EQ(c.ex, x) << c.x;
        EXPECT_EQ(c.ey, y) << c.y;
    }
    cRect offset{0, 30, 1024, 768};  // a work area below a top task bar
    int32_t x = 10, y = 5;
    cWindowGeometry::KeepInWorkArea(x, y, 100, 100, offset);
    EXPECT_EQ(30, y);
}

TEST(WindowLayout, PlaceOnOwner)
{
    int32_t x = 0, y = 0;
    cWindowGeometry::PlaceOnOwner(x, y, 100, 50, 400, 300, 200, 100, 0);
    EXPECT_EQ(100, x);
    EXPECT_EQ(50, y);
    cWindowGeometry::PlaceOnOwner(x, y, 100, 50, 400, 300, 200, 100, 1);
    EXPECT_EQ(100 + 200 - 100, x);
    EXPECT_EQ(50 + 150 - 50, y);
}

// The editor hands over the bar heights measured at its last run; the
// layout uses them, and a height a damaged file gives keeps the default.
TEST(WindowLayout, HandedBarHeightsSizeTheBarsAndNonsenseKeepsTheDefaults)
{
    const struct {
        int32_t status, toolbar;
        int32_t wantStatus, wantToolbar;
    } cases[] = {
        {23, 30, 23, 30},
        {0, -5, kDefaultStatusBarHeight, kDefaultToolbarRowHeight},
        {101, 100000, kDefaultStatusBarHeight, kDefaultToolbarRowHeight},
        {8, 100, 8, 100},
    };
    for (const auto& c : cases) {
        SetBarHeights(c.status, c.toolbar);
        cWindowGeometry g;
        g.SetLayout(300, 200, 100, 80, 640, 480, kStyleCaption, 0, 2, 1, 0, 0, Metrics());
        EXPECT_EQ(200 + 2 * c.wantToolbar + c.wantStatus, SpanY(g.m_rcClient)) << c.status << " " << c.toolbar;
        EXPECT_EQ(2 * c.wantToolbar, g.m_nDrawY) << c.status << " " << c.toolbar;
        EXPECT_EQ(200, g.m_nDrawH) << c.status << " " << c.toolbar;
    }
    SetBarHeights(kDefaultStatusBarHeight, kDefaultToolbarRowHeight);
}
