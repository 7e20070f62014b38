// The executors of the commands that act on the world: "ショット" fires its
// volleys, "ソード" swings a blade, the three summons place blocks, charas
// and items (entries of the flow engine's dispatch table); each acts at its
// first step. Game thread, inside the chara's flow pass.
#pragma once
#include <cstdint>

class cGameChara;
class cGameCommand;

int32_t ExecShot(cGameChara& chara, cGameCommand& cmd);
int32_t ExecSword(cGameChara& chara, cGameCommand& cmd);
int32_t ExecSummonBlock(cGameChara& chara, cGameCommand& cmd);
int32_t ExecSummonChara(cGameChara& chara, cGameCommand& cmd);
int32_t ExecSummonItem(cGameChara& chara, cGameCommand& cmd);

// The command's sound, unless it is kept for a user on screen and the user
// is not (the activation pass's mark); sound 0 plays nothing.
void PlayActionSound(const cGameChara& chara, const cGameCommand& cmd);
