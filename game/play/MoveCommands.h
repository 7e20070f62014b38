// The executors of the commands that move or turn the chara running them
// (entries of the flow engine's dispatch table): they work out speeds for
// the sub-step and hand them to the chara, whose own movement then moves
// it. Game thread, inside the chara's flow pass.
#pragma once
#include <cstdint>

class cGameChara;
class cGameCommand;

int32_t ExecStraightMove(cGameChara& chara, cGameCommand& cmd);
int32_t ExecGroundTurnMove(cGameChara& chara, cGameCommand& cmd);
int32_t ExecCircleMove(cGameChara& chara, cGameCommand& cmd);
int32_t ExecChargeMove(cGameChara& chara, cGameCommand& cmd);
int32_t ExecHomingMove(cGameChara& chara, cGameCommand& cmd);
int32_t ExecAvoidOffscreenMove(cGameChara& chara, cGameCommand& cmd);
int32_t ExecDisableMove(cGameChara& chara, cGameCommand& cmd);
int32_t ExecChangeDirection(cGameChara& chara, cGameCommand& cmd);
