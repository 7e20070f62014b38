#include "game/play/ActionCommands.h"

#include "game/data/SoundRequest.h"
#include "game/data/records/Database.h"
#include "game/data/records/DbSwordType.h"
#include "game/data/records/EdCommand.h"
#include "game/data/records/EdShot.h"
#include "game/play/GameChara.h"
#include "game/play/GameShot.h"
#include "game/play/PlayScene.h"
#include "game/play/ShotFormations.h"

void PlayActionSound(const cGameChara& chara, const cGameCommand& cmd)
{
    const cEdCommand* def = cmd.m_lpDef;
    if (!def || (def->m_bSoundOnScreenOnly && !chara.m_bOnScreen))
        return;
    PlayDbSe(def->m_sSound);
}

namespace {
typedef void (*tVolley)(cGameChara&, cGameCommand&, const cEdShot&);

// Acts at the first step only (the sound, then the volley); the rest of the
// command's time counts down.
int32_t AtFirstStep(cGameChara& chara, cGameCommand& cmd, tVolley volley)
{
    if (cmd.m_nStepCount == 0 && cmd.m_lpDef && cmd.m_lpDef->m_pShot) {
        PlayActionSound(chara, cmd);
        volley(chara, cmd, *cmd.m_lpDef->m_pShot);
    }
    ++cmd.m_nStepCount;
    return 0;
}

// One blade of the command's sword type, sized by its first position.
void SwingSword(cGameChara& chara, cGameCommand&, const cEdShot& def)
{
    // A bad sword type or an empty swing is reported; the blade goes on
    // with what the checked tables hand back.
    const cDbSwordPos& first = Database.m_SwordTypes.At(static_cast<uint8_t>(def.m_byMotion)).m_Positions.At(0);
    cShotSlot slot;
    slot.m_nWidth = first.m_nWidth;
    slot.m_nHeight = first.m_nHeight;
    slot.m_nGiant = def.m_byGiant > 0 ? def.m_byGiant : 1;
    cPlayScene& play = Play();
    cGameShot blade;
    blade.InitFromDef(play.TakeId(), chara, kCommandSword, def, slot);
    blade.m_lpTarget = nullptr;
    play.Shots().AddShot(blade);
}
}

int32_t ExecShot(cGameChara& chara, cGameCommand& cmd) { return AtFirstStep(chara, cmd, FireShots); }
int32_t ExecSword(cGameChara& chara, cGameCommand& cmd) { return AtFirstStep(chara, cmd, SwingSword); }
int32_t ExecSummonBlock(cGameChara& chara, cGameCommand& cmd) { return AtFirstStep(chara, cmd, SummonBlocks); }
int32_t ExecSummonChara(cGameChara& chara, cGameCommand& cmd) { return AtFirstStep(chara, cmd, SummonCharas); }
int32_t ExecSummonItem(cGameChara& chara, cGameCommand& cmd) { return AtFirstStep(chara, cmd, SummonItems); }
