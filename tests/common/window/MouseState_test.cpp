#include <gtest/gtest.h>

#include "common/window/MouseState.h"

namespace {
struct Step {
    bool left, right;
    int leftPush, leftRelease, rightPush, rightRelease;
};
}

TEST(MouseState, HeldButtonIsPressedOnceAndReleasedOnce)
{
    ResetMouseLatches();
    cMouseState m;
    const Step steps[] = {
        {false, false, 0, 0, 0, 0},
        {true, false, 1, 0, 0, 0},   // left goes down
        {true, false, 0, 0, 0, 0},   // still held: not pressed again
        {true, true, 0, 0, 1, 0},
        {false, true, 0, 1, 0, 0},   // left released once
        {false, false, 0, 0, 0, 1},
        {false, false, 0, 0, 0, 0},
        {true, false, 1, 0, 0, 0},   // a new press after the release
    };
    int i = 0;
    for (const Step& s : steps) {
        m.UpdateLevels(cMouseState::kAll, s.left, s.right);
        EXPECT_EQ(s.left, m.m_bLeft != 0) << i;
        EXPECT_EQ(s.leftPush, m.m_bLeftPush) << i;
        EXPECT_EQ(s.leftRelease, m.m_bLeftRelease) << i;
        EXPECT_EQ(s.rightPush, m.m_bRightPush) << i;
        EXPECT_EQ(s.rightRelease, m.m_bRightRelease) << i;
        ++i;
    }
}

TEST(MouseState, PressLatchIsProgramWide)
{
    // Two windows updating on one press: only the first sees it pressed.
    ResetMouseLatches();
    cMouseState a, b;
    a.UpdateLevels(cMouseState::kAll, true, false);
    b.UpdateLevels(cMouseState::kAll, true, false);
    EXPECT_EQ(1, a.m_bLeftPush);
    EXPECT_EQ(0, b.m_bLeftPush);
}

TEST(MouseState, FlagsChooseWhatIsUpdated)
{
    ResetMouseLatches();
    cMouseState m;
    m.UpdateLevels(cMouseState::kPressed | cMouseState::kReleased, true, true);
    EXPECT_EQ(0, m.m_bLeft);  // levels not read
    EXPECT_EQ(0, m.m_bLeftPush);
    m.UpdateLevels(cMouseState::kLevels, true, false);
    EXPECT_EQ(1, m.m_bLeft);
    EXPECT_EQ(0, m.m_bLeftPush);  // edges not computed
    m.UpdateLevels(cMouseState::kPressed, false, false);
    EXPECT_EQ(1, m.m_bLeftPush);  // the level read earlier is still down
}
