// The commands an item runs when a chara takes it. An item's command list
// numbers its kinds its own way: 0 none, 1 "フローの変更" (items only), 2 to
// 21 the flow command kinds 17 to 36, whose bodies they share. The list runs
// at once, command after command, through ItemCommandTable.
// Game thread.
#pragma once
#include <cstdint>

#include "game/data/records/EdItem.h"

class cEdCommand;
class cGameChara;

// An item command: the taking chara and the command record; 0 go on, else
// the list stops with this answer (1 the stage is cleared).
typedef int32_t (*tItemCommand)(cGameChara& chara, const cEdCommand& cmd);
extern const tItemCommand ItemCommandTable[kItemCommandKindCount];

// "フローの変更": p0 0 adds the command's flows, 1 replaces the flows of ID
// p1 (0 every flow) in place of the first of them, 2 deletes them. While
// player 1's own flows are stepped (runNow 0) the change is queued on the
// player and made at the end of its pass.
void DoChangeFlow(cGameChara& chara, const cEdCommand& cmd, int32_t runNow);
