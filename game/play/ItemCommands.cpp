// The item command table, its adapters to the flow commands' bodies, the
// flow change that only items have, and a chara's run of an item's list.
#include "game/play/ItemCommands.h"

#include "game/data/records/EdCommand.h"
#include "game/play/GameChara.h"
#include "game/play/ExecuteCode.h"
#include "game/play/GameCommands.h"
#include "game/play/MessageCommands.h"
#include "game/play/PlayScene.h"
#include "game/play/PlayStatus.h"
#include "game/play/PresentationCommands.h"

namespace {
// The bodies of the flow commands answer nothing to an item's list: it goes on.
template <class R>
int32_t GoOn(R (*body)(cGameChara&, const cEdCommand&), cGameChara& chara, const cEdCommand& cmd)
{
    body(chara, cmd);
    return 0;
}

int32_t ItemExecNone(cGameChara&, const cEdCommand&) { return 0; }
int32_t ItemExecChangeFlow(cGameChara& chara, const cEdCommand& cmd)
{
    DoChangeFlow(chara, cmd, 0);
    return 0;
}
// The clear's answer stops the list and carries the clear to the caller.
int32_t ItemExecStageClear(cGameChara& chara, const cEdCommand& cmd) { return DoStageClear(chara, cmd); }
int32_t ItemExecGameWait(cGameChara& chara, const cEdCommand& cmd) { return GoOn(DoGameWait, chara, cmd); }
// The second and later messages of one item read as one conversation.
int32_t ItemExecMessage(cGameChara& chara, const cEdCommand& cmd)
{
    DoMessage(chara, cmd, Play().ItemMessageShown());
    Play().SetItemMessageShown(1 != 0);
    return 0;
}
int32_t ItemExecWarp(cGameChara& chara, const cEdCommand& cmd) { return GoOn(DoWarp, chara, cmd); }
int32_t ItemExecSetTarget(cGameChara& chara, const cEdCommand& cmd) { return GoOn(DoSetTarget, chara, cmd); }
int32_t ItemExecStatusOperation(cGameChara& chara, const cEdCommand& cmd) { return GoOn(DoStatusOperation, chara, cmd); }
int32_t ItemExecStatusOperation2(cGameChara& chara, const cEdCommand& cmd)
{
    return GoOn(DoStatusOperation2, chara, cmd);
}
int32_t ItemExecGetItem(cGameChara& chara, const cEdCommand& cmd) { return GoOn(DoGetItem, chara, cmd); }
int32_t ItemExecChangeGraphic(cGameChara& c, const cEdCommand& cmd) { return GoOn(DoChangeGraphic, c, cmd); }
int32_t ItemExecChangeAnimeSet(cGameChara& c, const cEdCommand& cmd) { return GoOn(DoChangeAnimeSet, c, cmd); }
int32_t ItemExecRunAnime(cGameChara& c, const cEdCommand& cmd) { return GoOn(DoRunAnime, c, cmd); }
int32_t ItemExecRunEffect(cGameChara& c, const cEdCommand& cmd) { return GoOn(DoRunEffect, c, cmd); }
int32_t ItemExecRunCharaEffect(cGameChara& c, const cEdCommand& cmd) { return GoOn(DoRunCharaEffect, c, cmd); }
int32_t ItemExecRunScreenEffect(cGameChara& c, const cEdCommand& cmd) { return GoOn(DoRunScreenEffect, c, cmd); }
int32_t ItemExecShowPicture(cGameChara& c, const cEdCommand& cmd) { return GoOn(DoShowPicture, c, cmd); }
int32_t ItemExecChangeScreenColor(cGameChara& c, const cEdCommand& cmd) { return GoOn(DoChangeScreenColor, c, cmd); }
int32_t ItemExecChangeBackground(cGameChara& c, const cEdCommand& cmd) { return GoOn(DoChangeBackground, c, cmd); }
int32_t ItemExecPlaySound(cGameChara& c, const cEdCommand& cmd) { return GoOn(DoPlaySound, c, cmd); }
int32_t ItemExecPlayBgm(cGameChara& c, const cEdCommand& cmd) { return GoOn(DoPlayBgm, c, cmd); }
int32_t ItemExecExecuteCode(cGameChara& c, const cEdCommand& cmd) { return GoOn(DoExecuteCode, c, cmd); }
}

const tItemCommand ItemCommandTable[kItemCommandKindCount] = {
    ItemExecNone,    ItemExecChangeFlow, ItemExecStageClear,      ItemExecGameWait, ItemExecMessage, // 0-4
    ItemExecWarp,    ItemExecSetTarget,  ItemExecStatusOperation, ItemExecStatusOperation2, ItemExecGetItem,  // 5-9
    ItemExecChangeGraphic, ItemExecChangeAnimeSet, ItemExecRunAnime, ItemExecRunEffect, ItemExecRunCharaEffect,  // 10-14
    ItemExecRunScreenEffect, ItemExecShowPicture, ItemExecChangeScreenColor, ItemExecChangeBackground,  // 15-18
    ItemExecPlaySound, ItemExecPlayBgm, ItemExecExecuteCode};                                               // 19-21

void DoChangeFlow(cGameChara& chara, const cEdCommand& cmd, int32_t runNow)
{
    cPlayScene& play = Play();
    cGamePlayerChara* p1 = play.Player1();
    // The player's flow vector is being walked: changing it now would pull
    // it from under the running flow.
    if (!runNow && p1 && play.Running().chara == p1 && &chara == p1) {
        p1->m_PendingItemCommands.push_back(cmd);
        return;
    }
    const int32_t mode = CommandParam(cmd, 0);
    const int32_t id = CommandParam(cmd, 1);
    int32_t position = -1;
    switch (mode) {
    case 0: break;
    case 1: position = chara.DeleteFlows(id); break;
    case 2: chara.DeleteFlows(id); return;
    default: return;
    }
    chara.CreateFlows(cmd.m_Flows, chara.m_Def.m_bFacingRight, 1, position);
}

int32_t cGameChara::RunItemCommands(const cCheckedVector<cEdCommand>& list)
{
    Play().SetItemMessageShown(0 != 0);
    // The list may belong to an item that one of its commands removes: walk a copy.
    const cCheckedVector<cEdCommand> commands = list;
    for (const cEdCommand& cmd : commands) {
        const int32_t kind = cmd.m_byKind;
        if (kind < 0 || kind >= kItemCommandKindCount) {
            ReportUnknownKind(KIND_ITEM_COMMAND, kind);
            continue;
        }
        const int32_t r = ItemCommandTable[kind](*this, cmd);
        if (m_nHp < 1)
            return PLAY_DIE;
        if (r != 0)
            return r;
    }
    return m_nHp < 1 ? PLAY_DIE : 0;
}
