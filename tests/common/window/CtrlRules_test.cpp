#include <gtest/gtest.h>

#include <climits>

#include "common/window/CtrlRules.h"

TEST(CtrlRules, HitTestCountsEveryEdgeAsInside)
{
    const cRect r{10, 20, 30, 40};
    struct Case {
        int x, y;
        bool inside;
    } cases[] = {
        {10, 20, true}, {30, 40, true},  // both corners, right and bottom included
        {30, 20, true}, {10, 40, true}, {20, 30, true},
        {9, 30, false}, {31, 30, false}, {20, 19, false}, {20, 41, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.inside, RectHitInclusive(r, c.x, c.y)) << c.x << "," << c.y;
}

TEST(CtrlRules, RightClickOpensAMenuOnlyOnceArmedActiveAndWithoutTheLeftButton)
{
    struct Case {
        const char* what;
        int32_t initialised, armedBefore;
        bool left, right, rightRelease, active;
        bool result;
        int32_t armedAfter;
    } cases[] = {
        {"not yet initialised", 0, 0, false, false, true, true, false, 0},
        {"arming with the right button up", 1, 0, false, false, true, true, false, 1},
        {"opened by a right-click still held", 1, 0, false, true, false, true, false, 0},
        {"armed, released, active", 1, 1, false, false, true, true, true, 1},
        {"armed, released, inactive", 1, 1, false, false, true, false, false, 1},
        {"armed, left held", 1, 1, true, false, true, true, false, 1},
        {"armed, right not released", 1, 1, false, true, false, true, false, 1},
    };
    for (const Case& c : cases) {
        cMouseState m;
        m.m_bLeft = c.left;
        m.m_bRight = c.right;
        m.m_bRightRelease = c.rightRelease;
        int32_t armed = c.armedBefore;
        EXPECT_EQ(c.result, RightClickCompleted(c.initialised, armed, m, c.active)) << c.what;
        EXPECT_EQ(c.armedAfter, armed) << c.what;
    }

    // A window opened by a right-click: its release is ignored, the next
    // completed click opens the menu.
    ResetMouseLatches();
    cMouseState m;
    int32_t armed = 0;
    m.UpdateLevels(cMouseState::kAll, false, true);   // the click that opened it
    EXPECT_FALSE(RightClickCompleted(1, armed, m, true));
    m.UpdateLevels(cMouseState::kAll, false, false);  // its release
    EXPECT_FALSE(RightClickCompleted(1, armed, m, true));
    m.UpdateLevels(cMouseState::kAll, false, true);
    EXPECT_FALSE(RightClickCompleted(1, armed, m, true));
    m.UpdateLevels(cMouseState::kAll, false, false);
    EXPECT_TRUE(RightClickCompleted(1, armed, m, true));
}

TEST(CtrlRules, ChangedNotificationByControlType)
{
    struct Case {
        int32_t type;
        uint32_t code;
        bool changed;
    } cases[] = {
        {1, 0, true},        // button BN_CLICKED
        {1, 5, false},
        {2, 0x400, true},    // value edit EN_UPDATE
        {2, 0x300, false},   // EN_CHANGE
        {2, 0x200, false},   // EN_KILLFOCUS
        {3, 0x400, true},
        {5, 0, true}, {5, 7, true},  // a check box: any
        {7, 1, true},        // CBN_SELCHANGE
        {7, 7, false},       // CBN_DROPDOWN
        {0, 0, false}, {4, 0, false}, {8, 1, false}, {9, 0, false}, {10, 0, false}, {11, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.changed, IsChangedNotification(c.type, c.code)) << c.type << " " << c.code;
}

TEST(CtrlRules, FocusNotificationByControlType)
{
    struct Case {
        int32_t type;
        uint32_t code;
        bool focus;
    } cases[] = {
        {1, 6, true}, {1, 7, true}, {1, 0, false},              // button: BN_SETFOCUS, BN_KILLFOCUS, BN_CLICKED
        {5, 6, true}, {5, 7, true}, {5, 0, false},              // check box
        {2, 0x100, true}, {3, 0x200, true},                     // EN_SETFOCUS, EN_KILLFOCUS
        {2, 0x400, false}, {3, 0x300, false},                   // EN_UPDATE, EN_CHANGE
        {7, 3, true}, {7, 4, true}, {7, 7, true}, {7, 8, true}, {7, 10, true},
        {7, 1, false}, {7, 9, false},                           // CBN_SELCHANGE, CBN_SELENDOK
        {8, 4, true}, {8, 5, true}, {8, 1, false}, {8, 2, false},  // LBN_SELCHANGE, LBN_DBLCLK
        {0, 4, false}, {4, 4, false}, {9, 4, false}, {10, 4, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.focus, IsFocusNotification(c.type, c.code)) << c.type << " " << c.code;
}

namespace {
// Calls Step n times at (x, y) of a 100 x 80 view; the calls that moved a bar.
struct Moves {
    int left = 0, right = 0, up = 0, down = 0, both = 0;
};
Moves Drag(cEdgeScroll& e, int x, int y, int n)
{
    Moves m;
    for (int i = 0; i < n; ++i) {
        int32_t dx = 9, dy = 9;
        e.Step(x, y, 100, 80, dx, dy);
        m.left += dx < 0;
        m.right += dx > 0;
        m.up += dy < 0;
        m.down += dy > 0;
        m.both += dx != 0 && dy != 0;
    }
    return m;
}
} // namespace

TEST(CtrlRules, EdgeAutoScrollNearEveryEighthCallFarEveryCall)
{
    {
        cEdgeScroll e;
        EXPECT_EQ(0, Drag(e, -10, 40, 7).left);  // seven calls: nothing
        EXPECT_EQ(1, Drag(e, -10, 40, 1).left);  // the eighth scrolls
        EXPECT_EQ(0, e.m_nLeft);
    }
    struct Case {
        int x, y, calls;
        int left, right, up, down;
    } cases[] = {
        {-40, 40, 5, 5, 0, 0, 0},   // far: every call
        {-32, 40, 8, 1, 0, 0, 0},   // exactly 32 outside is near
        {-33, 40, 3, 3, 0, 0, 0},   // 33 is far
        {100, 40, 16, 0, 2, 0, 0},  // the right edge starts at the width
        {133, 40, 2, 0, 2, 0, 0},
        {50, -1, 8, 0, 0, 1, 0},
        {50, 80, 8, 0, 0, 0, 1},
        {50, 200, 4, 0, 0, 0, 4},
        {99, 79, 20, 0, 0, 0, 0},   // inside: nothing
        {INT_MIN, INT_MAX, 2, 2, 0, 0, 2},  // no overflow far outside
    };
    for (const Case& c : cases) {
        cEdgeScroll e;
        Moves m = Drag(e, c.x, c.y, c.calls);
        EXPECT_EQ(c.left, m.left) << c.x << "," << c.y;
        EXPECT_EQ(c.right, m.right) << c.x << "," << c.y;
        EXPECT_EQ(c.up, m.up) << c.x << "," << c.y;
        EXPECT_EQ(c.down, m.down) << c.x << "," << c.y;
    }
}

TEST(CtrlRules, EdgeAutoScrollMovesBothBarsAndKeepsCountsAcrossExcursions)
{
    cEdgeScroll e;
    Moves m = Drag(e, -50, -50, 1);  // far past two edges: both bars in one call
    EXPECT_EQ(1, m.both);
    Drag(e, -5, 40, 5);              // five near calls, then back inside
    Drag(e, 50, 40, 10);
    EXPECT_EQ(5, e.m_nLeft);        // not reset by coming back
    EXPECT_EQ(0, Drag(e, -5, 40, 2).left);
    EXPECT_EQ(1, Drag(e, -5, 40, 1).left);  // 5 + 3 = 8
    // Counters are per edge: the top one was reset by its own far step only.
    m = Drag(e, -10, -10, 8);
    EXPECT_EQ(1, m.both);
}
