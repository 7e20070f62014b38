// Golden runs of the moves that steer by angles (see GoldenRun.h): their
// dumps must come out the same in the host build and in the Windows build.
#include "tests/game/play/GoldenRun.h"

#include "game/data/records/EdFlow.h"
#include "game/data/records/EdMove.h"

using namespace tw_test;

namespace {
class GoldenMoves : public GoldenRunTest {
protected:
    // A flying computer chara of the sample palette whose one flow (always
    // running) is the move.
    static cEdChara Mover(int8_t kind, const cEdMove& move, int16_t time)
    {
        cEdChara c = Enemy();
        c.m_byFlying = 1;
        c.m_byCopies = 0;
        c.m_Flows.clear();
        cEdCommand cmd;
        cmd.m_byKind = kind;
        cmd.m_sTime = time;
        cmd.CreateEdMove();
        *cmd.m_pMove = move;
        cEdFlow f;
        f.m_byTrigger = 0;
        f.m_Commands.push_back(cmd);
        c.m_Flows.push_back(f);
        return c;
    }
};
}

// A chara going round a circle of 3 hbl (a turn in 4 s), one homing at the
// walking hero with a delay, and one charging at it on a way turned by 30
// degrees, while the hero walks right.
TEST_F(GoldenMoves, CirclesHomingAndCharges)
{
    PlainStage(30, 15, 2, 12);
    Solid(0, 29, 13, 14);
    cEdMove circle;
    circle.m_byDirection = 1;  // counter-clockwise
    circle.m_sRadius = 3;
    circle.m_sDistance = 360;  // the end angle
    Place(Mover(4, circle, 40), 10, 5);
    cEdMove homing;
    homing.m_sSpeed = 15;
    homing.m_sRadius = 2;  // inaccuracy: the point of 2 frames before
    Place(Mover(6, homing, 100), 18, 3);
    cEdMove charge;
    charge.m_sSpeed = 20;
    charge.m_sAngle = 30;
    Place(Mover(5, charge, 20), 14, 2);
    PlayStage.CopyHeaderFrom(Stage);
    Start();
    ExpectGolden("moves", Run({{30, 200, kInputRight, 0}}, {20, 60, 140, 240}));
}
