// The exact bits of the play world's positions and speeds as a line of
// text: world dumps round them to 6 decimals, and two builds that must play
// alike have to agree on every bit.
#pragma once
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "game/data/GameGlobals.h"
#include "game/play/GameShot.h"
#include "game/play/PlayScene.h"

namespace tw_test {

// "bits" and, in hex, the scroll of both axes, then x, y, vx, vy of every
// player and chara, and of every shot with its owner's speed it carries.
inline std::string WorldBits(const cPlayScene& play)
{
    std::vector<double> values = {play.Screen().AxisX().m_dPos, play.Screen().AxisY().m_dPos};
    auto add = [&values](const cGameObject& o) {
        for (double v : {o.m_dX, o.m_dY, o.m_dVX, o.m_dVY})
            values.push_back(v);
    };
    for (const cGamePlayerChara* p : Players.Raw())
        if (p)
            add(*p);
    for (const cGameComChara* c : CharaList)
        add(*c);
    for (const cGameShot* s : play.Shots().All()) {
        add(*s);
        values.push_back(s->m_dOwnVX);
        values.push_back(s->m_dOwnVY);
    }
    std::string out = "bits";
    for (double v : values) {
        unsigned long long u;
        std::memcpy(&u, &v, sizeof u);
        char buf[24];
        std::snprintf(buf, sizeof buf, " %016llx", u);
        out += buf;
    }
    return out + "\n";
}

} // namespace tw_test
