// What the whole-game play tests share: frames on the virtual clock (with a
// key held through them when one is given) and the wait for a state of the
// play scene.
#pragma once
#include "tests/game/play/PlayWorldSupport.h"
#include "tests/game/shell/headless/HeadlessGameSupport.h"

namespace tw_test {

inline void Frames(int n, int vk = 0)
{
    HeadlessGameRun(n, [vk](int) {
        SysHeadlessAdvanceClock(16);
        if (vk)
            SysHeadlessSetKey(vk, true);
    });
    if (vk)
        SysHeadlessSetKey(vk, false);
}

// Frames until the play scene is in state want (at most limit); false when
// it never got there.
inline bool PlayUntil(int want, int limit = 600)
{
    for (int i = 0; i < limit; ++i) {
        if (Game.m_nScene == SCENE_PLAY && HasPlay() && Play().m_nState == want)
            return true;
        Frames(1);
    }
    return false;
}

} // namespace tw_test
