/*
 * Turns a colour command into a tint level per frame, 255 being the unchanged picture. Start saves
 * the values of the change before it, loads the new ones and zeroes the counters; FrameLevel then
 * works out the level from the frame counter and moves that counter on unless frozen. A flash is
 * handled ahead of a restore, and a restore ahead of a plain change. Start sets the change active
 * and FrameLevel ends it.
 */
#include "game/play/ScreenColor.h"

#include "common/render/DDRender.h"
#include "game/data/records/EdCommand.h"
#include "game/play/GameCommands.h"

namespace {
uint8_t Channel(int32_t v) { return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v); }

// The full change of a percent as a level (255 - 2.55 x percent).
double FullLevel(int32_t percent) { return 255.0 - 2.55 * percent; }

int32_t ClampLevel(double v) { return v < 0 ? 0 : v > 255 ? 255 : static_cast<int32_t>(v); }
}

void cScreenColor::Start(const cEdCommand& cmd)
{
    const int32_t restore = CommandParam(cmd, 4);
    if (restore) {
        if (lpDTCon && !m_bActive)
            return;
        if (!lpDTCon && DDGetBpp() == 8 && !m_bColorSet)
            return;
    }
    // Saved before the new values go in, because a restore copies them back below and fades from
    // the old level.
    m_byPrevRed = m_byRed;
    m_byPrevGreen = m_byGreen;
    m_byPrevBlue = m_byBlue;
    m_nPrevPercent = m_nPercent;
    m_nPrevLevel = m_nLevel;
    m_byRed = Channel(CommandParam(cmd, 0));
    m_byGreen = Channel(CommandParam(cmd, 1));
    m_byBlue = Channel(CommandParam(cmd, 2));
    m_nPercent = CommandParam(cmd, 3);
    m_bRestore = restore;
    const int32_t tenths = CommandParam(cmd, 5);
    // Tenths of a second become frames at 60 a second: 5 gives 30.
    m_nDuration = tenths > 0 ? tenths * 6 : 0;
    m_bFlash = CommandParam(cmd, 6);
    m_nFlashCount = CommandParam(cmd, 7);
    m_bActive = 1;
    m_nFrame = 0;
    m_nFlashes = 0;
    if (!restore) {
        m_nLevel = 0;
        m_bColorSet = 1;
    } else {
        m_byRed = m_byPrevRed;
        m_byGreen = m_byPrevGreen;
        m_byBlue = m_byPrevBlue;
        m_nPercent = m_nPrevPercent;
        m_nLevel = m_nPrevLevel;
    }
}

int32_t cScreenColor::FrameLevel(int32_t frozen, int32_t* unblended)
{
    *unblended = 0;
    const int32_t t = m_nFrame, d = m_nDuration;
    const double ramp = d > 0 ? static_cast<double>(t) / d : 1.0;
    // A flash cycle is d fading frames plus one unchanged frame, so d = 30 takes 31.
    if (m_bFlash) {
        if (t < d) {
            m_nLevel = ClampLevel(255.0 - 2.55 * m_nPercent * ramp);
            if (!frozen)
                ++m_nFrame;
            return m_nLevel;
        }
        // The end of a cycle shows the picture unchanged once.
        *unblended = 1;
        m_nLevel = 255;
        if (!frozen) {
            m_nFrame = 0;
            if (++m_nFlashes >= m_nFlashCount)
                m_bActive = 0;
        }
        return m_nLevel;
    }
    if (m_bRestore) {
        // From level 127, half way back gives 127 + 128 x 0.5 = 191.
        m_nLevel = d > 0 ? ClampLevel(m_nPrevLevel + (255.0 - m_nPrevLevel) * ramp) : 255;
        if (!frozen) {
            if (t >= d)
                m_bActive = 0;
            else
                ++m_nFrame;
        }
        return m_nLevel;
    }
    m_nLevel = ClampLevel(t >= d ? FullLevel(m_nPercent) : 255.0 - 2.55 * m_nPercent * ramp);
    if (!frozen) {
        // At full strength the counter stops and the tint stays active, unless its percent is 0.
        if (t < d)
            ++m_nFrame;
        else if (m_nPercent == 0)
            m_bActive = 0;
    }
    return m_nLevel;
}
