// The world dump: a text picture of the world for golden files. Numbers of
// positions and speeds carry 6 decimals so that any drift shows.
#include <cstdarg>
#include <cstdio>

#include "common/util/Random.h"
#include "game/data/GameGlobals.h"
#include "game/play/GameShot.h"
#include "game/play/PlayScene.h"

namespace {
// Formats one piece of text and appends it to out, adding no separator or newline, so a dump line
// grows over several calls and each format brings its own leading space or line end. One call adds
// at most 511 characters: vsnprintf cuts a longer piece to fit the buffer.
void Add(std::string& out, const char* fmt, ...)
{
    char buf[512];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    out += buf;
}

// The running flow (the first one that runs) and its current command, "-" when none.
void AddFlow(std::string& out, const cGameChara& c)
{
    for (const cGameFlow& f : c.m_Flows)
        if (f.m_bRunning) {
            Add(out, " flow %d cmd %d", f.m_nIndex, f.m_nCurrent);
            return;
        }
    out += " flow - cmd -";
}

// Leaves the line open: the caller appends the fields of its own kind and then the newline.
void AddObject(std::string& out, const char* kind, const cGameObject& o)
{
    Add(out, "%s %d x %.6f y %.6f vx %.6f vy %.6f ax %.6f ay %.6f", kind, o.m_nId, o.m_dX, o.m_dY, o.m_dVX, o.m_dVY,
        o.m_dAX, o.m_dAY);
}

void AddChara(std::string& out, const char* kind, const cGameChara& c)
{
    AddObject(out, kind, c);
    // The lrud flags print as four adjacent digits, so contact on the left and above gives "lrud
    // 1010".
    Add(out, " kx %.6f ky %.6f hp %d sp %d face %d fly %d air %d/%d jump %d cut %d head %d dead %d lrud %d%d%d%d foot %d",
        c.m_dKnockVX, c.m_dKnockVY, c.m_nHp, c.m_nSp, c.m_nFacing, c.m_bFlying, c.m_bAirborne, c.m_nAirCount,
        c.m_bJumping, c.m_bJumpCut, c.m_bHeadHit, c.m_bDead, c.m_bLeft, c.m_bRight, c.m_bUp, c.m_bDown,
        c.m_nFootBlock);
    AddFlow(out, c);
    out += '\n';
}
}

std::string cPlayScene::DumpWorld() const
{
    std::string out;
    Add(out, "state %d/%d frame %d substep %d/%d total %d\n", m_nState, m_nSubState, m_nFrameCount, m_nSubStep,
        SubSteps(), m_nSubStepTotal);
    Add(out, "scroll x %.6f y %.6f\n", m_Screen.AxisX().m_dPos, m_Screen.AxisY().m_dPos);
    // The random state and the next id reveal an extra random draw or a consumed id even when no
    // object looks different yet.
    Add(out, "score %d time %d random %u next id %d\n", PlayData.m_nScore, m_Outcome.TimeLimit(), RandState(), m_nNextId);
    // Player slots can be null; an empty one writes no line.
    for (const cGamePlayerChara* p : Players.Raw())
        if (p)
            AddChara(out, "player", *p);
    // Objects are written in list order, unsorted, so a reordered list changes the text too.
    for (const cGameComChara* c : CharaList)
        AddChara(out, "chara", *c);
    for (const cGameItem* i : ItemList) {
        AddObject(out, "item", *i);
        Add(out, " graphic %d\n", i->m_nGraphic);
    }
    for (const cGameShot* s : m_Shots.All()) {
        AddObject(out, s->m_bIsShot ? "shot" : "blade", *s);
        Add(out, " own %.6f %.6f from %d faction %d face %d range %d life %d step %d\n", s->m_dOwnVX, s->m_dOwnVY,
            s->m_nShooter, s->m_nFaction, s->m_nFacing, s->m_nRangeCount, s->m_nLifeCount, s->m_nStep);
    }
    return out;
}
