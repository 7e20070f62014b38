// The hero's full jump worked out from its records, as the play frame moves
// it: the walk is the speed of the straight move its key flows run, the jump
// the height of its jump command; the stage gives the gravity and the
// sub-steps. Each sub-step the walk moves the hero on, then gravity adds to
// its speed and the speed moves it. The sample's checks measure its stages
// against this jump; a play test holds it to the hero's real one.
#pragma once
#include <cmath>
#include <cstdint>
#include <vector>

#include "game/data/records/EdChara.h"
#include "game/data/records/EdCommand.h"
#include "game/data/records/EdFlow.h"
#include "game/data/records/EdMove.h"
#include "game/data/records/EdStage.h"

namespace tw_test {

class cHeroJump {
public:
    // False when the hero has no walk to the right or no jump command.
    bool Compute(const cEdChara& hero, const cEdStage& stage)
    {
        int32_t speed = -1, height = -1;
        for (const cEdFlow& f : hero.m_Flows)
            for (const cEdCommand& c : f.m_Commands) {
                if (c.m_byKind == 2 && c.m_pMove && c.m_pMove->m_byDirection == 3)
                    speed = c.m_pMove->m_sSpeed;
                if (c.m_byKind == 10 && c.m_Params.Count() > 2)
                    height = c.m_Params.At(2);
            }
        if (speed <= 0 || height <= 0)
            return false;
        cEdStage s;
        s.m_dGravity = stage.m_dGravity;
        s.SetHitLevel(stage.m_nHitLevel);
        const int32_t n = s.m_nHitSubSteps;
        const double g = s.m_dGravityPerStep;
        m_nSubSteps = n;
        m_dWalk = speed * 0.1 / n;
        // The jump speed for the height (negative: up), a player's scaled by
        // the stage's gravity.
        const double h = height * 16.0;
        double v = (-g - std::sqrt(g * (g + 8 * h))) / 2 * (0.99 - stage.m_dGravity * 0.025);
        m_Height.clear();
        double y = 0;
        // Down to five cells below the take-off: every drop of the sample.
        while (y > -5 * 32.0 && m_Height.size() < 100000) {
            v += g;
            y -= v;
            m_Height.push_back(y);
        }
        return true;
    }

    double Walk() const { return m_dWalk * m_nSubSteps; }  // pixels per frame
    double Apex() const
    {
        double top = 0;
        for (double y : m_Height)
            top = std::fmax(top, y);
        return top;
    }
    // Pixels walked from the take-off until the feet first stand at h above
    // it, rising; -1 when they never get there.
    double Up(double h) const
    {
        for (size_t i = 0; i < m_Height.size(); ++i)
            if (m_Height[i] >= h)
                return (i + 1) * m_dWalk;
        return -1;
    }
    // Pixels walked from the take-off until the feet are last at or above h,
    // coming down: how far the jump carries to a landing h above the
    // take-off. -1 when they never get there.
    double Down(double h) const
    {
        for (size_t i = m_Height.size(); i-- > 0;)
            if (m_Height[i] >= h)
                return (i + 1) * m_dWalk;
        return -1;
    }

private:
    double m_dWalk = 0;  // pixels per sub-step
    int32_t m_nSubSteps = 1;
    std::vector<double> m_Height;  // the feet over the take-off after each sub-step
};

} // namespace tw_test
