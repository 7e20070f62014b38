// The command kinds as the flow editors see them: the kind numbers, the two
// tables {name, parameter count} (flow commands 0 to 36, item effects 0 to
// 21, entry 0 of each empty) and the parameter vector sized to its kind,
// which every command dialog does to its working copy when it opens.
#pragma once
#include <array>
#include <cstdint>

#include "game/data/records/FlowVocabulary.h"

class cEdCommand;

// Flow command kinds, in the order of the chooser's buttons.
enum eCommandKind : int32_t {
    kCmdKindWait = 1,
    kCmdKindStraightMove,
    kCmdKindGroundTurnMove,
    kCmdKindCircleMove,
    kCmdKindChargeMove,
    kCmdKindHomingMove,
    kCmdKindAvoidOffscreenMove,
    kCmdKindDisableMove,
    kCmdKindChangeDirection,
    kCmdKindJump,
    kCmdKindShot,
    kCmdKindSword,
    kCmdKindSummonBlock,
    kCmdKindSummonChara,
    kCmdKindSummonItem,
    kCmdKindFlowOperation,
    kCmdKindStageClear,
    kCmdKindGameWait,
    kCmdKindMessage,
    kCmdKindWarp,
    kCmdKindSetTarget,
    kCmdKindStatusOperation,
    kCmdKindStatusOperation2,
    kCmdKindGetItem,
    kCmdKindChangeGraphic,
    kCmdKindChangeAnimeSet,
    kCmdKindRunAnime,
    kCmdKindRunEffect,
    kCmdKindRunCharaEffect,
    kCmdKindRunScreenEffect,
    kCmdKindShowPicture,
    kCmdKindChangeScreenColor,
    kCmdKindChangeBackground,
    kCmdKindPlaySound,
    kCmdKindPlayBgm,
    kCmdKindExecuteCode,
};

// Item effects: 1 "フローの変更", 2 to 21 the flow kinds 17 to 36 in order.
constexpr int32_t kItemEffectCount = 22;
constexpr int32_t kItemEffectFlowChange = 1;
constexpr int32_t kItemEffectFirstFlowKind = kCmdKindStageClear;   // item effect 2
// The flow kind an item effect 2..21 runs; 0 for 1 and outside.
constexpr int32_t FlowKindOfItemEffect(int32_t effect)
{
    return effect >= 2 && effect < kItemEffectCount ? effect - 2 + kItemEffectFirstFlowKind : 0;
}

// Flow command kinds 0 .. 36 (the game's own table).
extern const cCommandDef (&CommandKindTable)[kCommandKindCount];
// Item effects 0 .. 21.
extern const std::array<cCommandDef, kItemEffectCount> ItemEffectTable;

// The entry of the command's kind in the table its item flag chooses; the
// empty entry {"", 0} for a kind outside that table.
const cCommandDef& CommandKindDef(const cEdCommand& command);
// The command's parameters made as many as its kind keeps: values kept,
// added ones 0, surplus dropped.
void SizeCommandParams(cEdCommand& command);
