// Frame sizes and placement against the windows the system makes.
#include <gtest/gtest.h>

#include "common/window/win32/WindowBase.h"

namespace {
// A plain window of the given style, adopted by a framework object.
struct cPlainWindow {
    cWindowBase w;
    explicit cPlainWindow(DWORD style, bool menu = false)
    {
        // A menu given to a window is destroyed along with it, so the destructor has only the
        // window to destroy.
        HMENU m = menu ? CreateMenu() : nullptr;
        if (m)
            AppendMenuW(m, MF_STRING, 1, L"ファイル");
        w.m_hWnd = CreateWindowExW(0, L"STATIC", L"", style, 10, 10, 100, 100, nullptr, m,
                                   GetModuleHandleW(nullptr), nullptr);
        w.UpdateStyle();
    }
    ~cPlainWindow() { DestroyWindow(w.m_hWnd); }
};
} // namespace

TEST(WindowGeometry, ClientSizeHoldsForEveryFrameKind)
{
    const DWORD styles[] = {WS_POPUP, WS_POPUP | WS_DLGFRAME, WS_POPUP | WS_CAPTION | WS_SYSMENU,
                            WS_OVERLAPPEDWINDOW, WS_POPUP | WS_CAPTION | WS_VSCROLL | WS_HSCROLL};
    for (DWORD style : styles) {
        cPlainWindow p(style);
        ASSERT_NE(nullptr, p.w.m_hWnd);
        p.w.SetClientSize(300, 200);
        RECT c;
        ASSERT_TRUE(p.w.GetClientRect(&c));
        // A client rectangle starts at 0,0, so right and bottom are the width and height.
        EXPECT_EQ(300, c.right) << std::hex << style;
        EXPECT_EQ(200, c.bottom) << std::hex << style;
        RECT r;
        GetWindowRect(p.w.m_hWnd, &r);
        // The rectangle the object keeps must match the system's in size, frame included.
        EXPECT_EQ(SpanX(p.w.m_rcWindow), r.right - r.left) << std::hex << style;
        EXPECT_EQ(SpanY(p.w.m_rcWindow), r.bottom - r.top) << std::hex << style;
    }
    // A menu bar takes its height out of the client area, which the style bits alone don't show.
    cPlainWindow menu(WS_OVERLAPPEDWINDOW, true);
    EXPECT_EQ(1, menu.w.m_bMenu);
    menu.w.SetClientSize(320, 240);
    RECT c;
    menu.w.GetClientRect(&c);
    EXPECT_EQ(320, c.right);
    EXPECT_EQ(240, c.bottom);
}

TEST(WindowGeometry, PlaceKeepsTheWindowOnTheWorkArea)
{
    RECT work;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    cPlainWindow p(WS_POPUP | WS_CAPTION);
    p.w.SetClientSize(200, 100);
    int32_t x = 0, y = 0;
    // No stored position, no owner: where the system put it.
    p.w.Place();
    p.w.GetWindowPos(&x, &y);
    EXPECT_EQ(10, x);
    EXPECT_EQ(10, y);
    // Each axis is handled by itself: -5 is pulled in to the work area's left edge, while 20
    // stays.
    p.w.m_nStoredX = -5;
    p.w.m_nStoredY = 20;
    p.w.Place();
    p.w.GetWindowPos(&x, &y);
    EXPECT_EQ(work.left, x);
    EXPECT_EQ(20, y);
    // Over 200 wide and starting 50 short of the edge, the window would overhang, so it moves left
    // until the right edges meet.
    p.w.m_nStoredX = work.right - 50;
    p.w.Place();
    RECT r;
    GetWindowRect(p.w.m_hWnd, &r);
    EXPECT_EQ(work.right, r.right);
    // Centred on an owner.
    cPlainWindow owner(WS_POPUP);
    owner.w.SetClientSize(400, 300);
    owner.w.Move(100, 50);
    p.w.m_lpOwnerWnd = &owner.w;
    // The stored position is still set here; centring takes precedence over it.
    p.w.m_bCenter = 1;
    p.w.Place();
    p.w.GetWindowPos(&x, &y);
    // The client size is halved, not the framed size: x is 100 + 400/2 - 200/2 = 200, y is 50 +
    // 300/2 - 100/2 = 150.
    EXPECT_EQ(100 + 200 - 100, x);
    EXPECT_EQ(50 + 150 - 50, y);
}
