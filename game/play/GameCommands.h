// Commands that act on the game rather than on a chara's movement: the stage
// clear, the warp, the choice of a target, the status switches of
// "ステータスの操作2" and the giving of an item to player 1. Each kind has a
// body that takes the command record, so that the item commands run the same
// bodies; the flow executors hand their command's record over.
// Game thread, inside a flow pass or an item's command list.
#pragma once
#include <cstdint>

class cEdCommand;
class cGameChara;
class cGameCommand;

// A parameter of a command; 0 when the list is shorter.
int32_t CommandParam(const cEdCommand& cmd, int32_t i);

// "ステージクリア": the area the clear leads to (p0 0 the next one, 1 area
// p1, 2 none: the world is cleared) and, with p2, the world-map cell (p3,
// p4) held inside the map with the marker facing down. Always 1.
int32_t DoStageClear(cGameChara& chara, const cEdCommand& cmd);
// "アイテムの取得": player 1 runs the commands of item p1 of the common (p0 0)
// or the stage palette (p0 1). A clear or a death it brings becomes the
// scene's end request unless one is already pending. The item's answer.
int32_t DoGetItem(cGameChara& chara, const cEdCommand& cmd);

// "ワープ" (the command's move record): by direction and distance (mode 0),
// from the target's centre (1, nothing without a target) or to a cell and
// offset (2: relative, absolute or on the screen, the last pinning the chara
// to the screen until it moves). A place outside the stage or blocked
// undoes the warp; a walker that arrives loses its vertical speed.
void DoWarp(cGameChara& chara, const cEdCommand& cmd);

// "ターゲットの設定": the chara's target becomes player 1 (p0 0), itself (1),
// the nearest chara to its centre (2: faction list p1 or, with p2, every
// faction; range p3) or the first chara that passes the filters (3); the
// filters: chara ID p9 when p8, not itself (p4), not invincible 1 (p5) or 2
// (p6), no block charas (p7). None found: no target. The chara leaves its
// old target's list and enters the new one's.
void DoSetTarget(cGameChara& chara, const cEdCommand& cmd);

// "ステータスの操作2": for the chara (p0 0) or its target (1) the status
// p1 becomes p2: 0 "消滅" (a computer chara vanishes, a player's HP goes to
// 0), 1 "透明", 2 "向き固定", 3 "飛行" (player 1 only), 4 "無敵", 5
// "巨大化", 6 "オートスクロールとシンクロ"; for the system (p0 2) item 0 or 1
// switches the auto scroll of x or y on (p2 not 0) or off.
void DoStatusOperation2(cGameChara& chara, const cEdCommand& cmd);

// Executors of the flow commands (kinds 17, 20, 21, 23 and 24).
int32_t ExecStageClear(cGameChara& chara, cGameCommand& cmd);
int32_t ExecWarp(cGameChara& chara, cGameCommand& cmd);
int32_t ExecSetTarget(cGameChara& chara, cGameCommand& cmd);
int32_t ExecStatusOperation2(cGameChara& chara, cGameCommand& cmd);
int32_t ExecGetItem(cGameChara& chara, cGameCommand& cmd);
