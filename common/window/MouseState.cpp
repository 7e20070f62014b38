#include "common/window/MouseState.h"

namespace {
// Program-wide: the levels before the latest update, and one pressed latch
// per button, so that one physical press is reported to one update only.
int32_t g_bPrevLeft = 0;
int32_t g_bPrevRight = 0;
int32_t g_bLeftLatch = 0;
int32_t g_bRightLatch = 0;

int32_t PressedEdge(int32_t down, int32_t& latch)
{
    if (!down) {
        latch = 0;
        return 0;
    }
    int32_t edge = latch ? 0 : 1;
    latch = 1;
    return edge;
}
} // namespace

void cMouseState::UpdateLevels(int flags, bool leftDown, bool rightDown)
{
    g_bPrevLeft = m_bLeft;
    g_bPrevRight = m_bRight;
    if (flags & kLevels) {
        m_bLeft = leftDown ? 1 : 0;
        m_bRight = rightDown ? 1 : 0;
    }
    if (flags & kPressed) {
        m_bLeftPush = PressedEdge(m_bLeft, g_bLeftLatch);
        m_bRightPush = PressedEdge(m_bRight, g_bRightLatch);
    }
    if (flags & kReleased) {
        m_bLeftRelease = (g_bPrevLeft && !m_bLeft) ? 1 : 0;
        m_bRightRelease = (g_bPrevRight && !m_bRight) ? 1 : 0;
    }
}

void ResetMouseLatches()
{
    g_bPrevLeft = g_bPrevRight = 0;
    g_bLeftLatch = g_bRightLatch = 0;
}
