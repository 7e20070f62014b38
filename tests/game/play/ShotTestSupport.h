// What the shot tests share: a small stage with ground and the hero (the
// sample game's database and palette), shot definitions, firing, and the
// shots' part of the sub-steps.
#pragma once
#include <cmath>

#include "game/play/GameShot.h"
#include "game/play/ShotFormations.h"
#include "tests/game/play/GoldenRun.h"

namespace tw_test {

constexpr double kEps = 1e-9;
const double kK = 1 / std::sqrt(2.0);

class ShotTest : public GoldenRunTest {
protected:
    cGamePlayerChara& Hero() { return *Players.At(0); }
    // Ground on rows 13 and 14, the hero on it at cell (x, 12); optional
    // wall columns; hitLevel gives the sub-steps per frame.
    void Begin(int32_t hitLevel, int heroX = 1, int wallX = -1)
    {
        PlainStage(20, 15, heroX, 12);
        Solid(0, 19, 13, 14);
        if (wallX >= 0)
            Solid(wallX, wallX, 0, 12);
        PlayStage.CopyHeaderFrom(Stage);
        PlayStage.m_nHitLevel = hitLevel;
        Start();
        Hero().UpdateScreenRect();
    }
    // One shot straight ahead at a speed.
    static cEdShot Def(int16_t speed, int8_t direction = 0)
    {
        cEdShot d;
        d.m_byCount = 1;
        d.m_byDirection = direction;
        d.m_sGraphic = 1;
        d.m_byGiant = 1;
        d.m_bUserFaction = 1;
        d.m_sSpeed = speed;
        return d;
    }
    // Fires def from c; the newest shot of the scene (null when none).
    static cGameShot* Fire(cGameChara& c, const cEdShot& def)
    {
        cGameCommand cmd;
        FireShots(c, cmd, def);
        return Play().Shots().All().empty() ? nullptr : Play().Shots().All().back();
    }
    // Sub-steps of the shots' part of the frame (the first of each frame
    // numbered 1), until the shot list has lost a shot or max ran; the
    // sub-steps that kept every shot.
    static int Steps(int max)
    {
        const int n = Play().SubSteps();
        const size_t count = Play().Shots().All().size();
        for (int k = 0; k < max; ++k) {
            Play().Shots().Update(k % n + 1);
            if (Play().Shots().All().size() != count)
                return k;
        }
        return max;
    }
    static int HeroRight() { return static_cast<int>(Play().Screen().AxisX().m_dPos) + Players.At(0)->m_rcScreen.right; }
};

} // namespace tw_test
