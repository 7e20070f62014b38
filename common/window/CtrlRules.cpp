/*
 * Answers questions about mouse input and control notifications from plain values, without calling
 * any window function. The hit test and the two notification tests keep no state.
 * RightClickCompleted leaves its arming flag with the caller, and cEdgeScroll carries four
 * counters from call to call, so its pace depends on how often Step is called.
 */
#include "common/window/CtrlRules.h"

namespace {
// Control type codes and notification codes (Windows' values).
enum { kButton = 1, kValueEdit = 2, kTextEdit = 3, kCheck = 5, kCombo = 7, kList = 8 };
constexpr uint32_t kBnClicked = 0, kEnUpdate = 0x400, kCbnSelChange = 1;
constexpr uint32_t kBnSetFocus = 6, kBnKillFocus = 7, kEnSetFocus = 0x100, kEnKillFocus = 0x200;
constexpr uint32_t kCbnSetFocus = 3, kCbnKillFocus = 4, kCbnDropDown = 7, kCbnCloseUp = 8, kCbnSelEndCancel = 10;
constexpr uint32_t kLbnSetFocus = 4, kLbnKillFocus = 5;

// One edge: counts the call and says whether the bar moves now.
bool EdgeStep(int32_t& counter, int64_t distance)
{
    // Near the edge, calls 1 to 7 return false and the 8th clears the counter and moves. At
    // distance 33 the first call already moves.
    ++counter;
    if (distance <= cEdgeScroll::kFarDistance && counter < cEdgeScroll::kNearCalls)
        return false;
    counter = 0;
    return true;
}
} // namespace

bool RectHitInclusive(const cRect& r, int32_t x, int32_t y)
{
    return r.left <= x && x <= r.right && r.top <= y && y <= r.bottom;
}

bool RightClickCompleted(int32_t bInitialised, int32_t& bArmed, const cMouseState& mouse, bool bActiveNow)
{
    if (!bInitialised)
        return false;
    if (!bArmed) {
        // The call that arms returns false as well, so a click can be reported from the next call
        // at the earliest.
        if (!mouse.m_bRight)
            bArmed = 1;
        return false;
    }
    if (mouse.m_bLeft || !mouse.m_bRightRelease)
        return false;
    return bActiveNow;
}

bool IsChangedNotification(int32_t nType, uint32_t nCode)
{
    switch (nType) {
    case kButton: return nCode == kBnClicked;
    case kValueEdit:
    case kTextEdit: return nCode == kEnUpdate;
    case kCheck: return true;
    case kCombo: return nCode == kCbnSelChange;
    default: return false;
    }
}

bool IsFocusNotification(int32_t nType, uint32_t nCode)
{
    // Codes mean something only together with the type: 7 is a button losing the focus but a combo
    // box opening its list.
    switch (nType) {
    case kButton:
    case kCheck: return nCode == kBnSetFocus || nCode == kBnKillFocus;
    case kValueEdit:
    case kTextEdit: return nCode == kEnSetFocus || nCode == kEnKillFocus;
    case kCombo:
        return nCode == kCbnSetFocus || nCode == kCbnKillFocus || nCode == kCbnDropDown || nCode == kCbnCloseUp ||
               nCode == kCbnSelEndCancel;
    case kList: return nCode == kLbnSetFocus || nCode == kLbnKillFocus;
    default: return false;
    }
}

void cEdgeScroll::Step(int32_t x, int32_t y, int32_t w, int32_t h, int32_t& dx, int32_t& dy)
{
    dx = dy = 0;
    // Distances in 64 bits: a cursor far outside never wraps.
    if (x < 0 && EdgeStep(m_nLeft, -static_cast<int64_t>(x)))
        dx = -1;
    // x = w is already outside, at distance 0. With w = 100, x = 132 is still near and x = 133 is
    // far.
    if (x >= w && EdgeStep(m_nRight, static_cast<int64_t>(x) - w))
        dx = 1;
    if (y < 0 && EdgeStep(m_nTop, -static_cast<int64_t>(y)))
        dy = -1;
    if (y >= h && EdgeStep(m_nBottom, static_cast<int64_t>(y) - h))
        dy = 1;
}
