// The one line each row of a command list shows (the commands of a flow, the
// effects of an item): how long the command takes ("P-" before it when it
// runs alongside the next one), " ◆", a blank and the kind's name, " ◆",
// then the kind's main settings. Only displayed; nothing reads it back.
//
// Each kind's text appends its line to out. The names of database records,
// palette entries and variables are looked up in the project's globals
// (Database, CommonPalette, Stage, CommonVarNames). What the line cannot
// read is shown, never read past: a database record the table lacks and a
// missing move or shot record read "?" (a time summed from such a record
// gives the prefix "?"); a command with fewer parameters than its kind keeps
// reads "? ◆ <name> ◆ ?"; a palette entry, variable or vocabulary entry out
// of range has an empty name.
#pragma once
#include <cstdint>

#include "common/util/String.h"
#include "editor/flows/CommandKinds.h"

class cEdCommand;

using CommandTextFunc = void (*)(cString& out, const cEdCommand& command);

void WaitCommandText(cString& out, const cEdCommand& command);
void StraightMoveCommandText(cString& out, const cEdCommand& command);
void GroundTurnMoveCommandText(cString& out, const cEdCommand& command);
void CircleMoveCommandText(cString& out, const cEdCommand& command);
void ChargeMoveCommandText(cString& out, const cEdCommand& command);
void HomingMoveCommandText(cString& out, const cEdCommand& command);
void AvoidOffscreenMoveCommandText(cString& out, const cEdCommand& command);
void DisableMoveCommandText(cString& out, const cEdCommand& command);
void ChangeDirectionCommandText(cString& out, const cEdCommand& command);
void JumpCommandText(cString& out, const cEdCommand& command);
void ShotCommandText(cString& out, const cEdCommand& command);
void SwordCommandText(cString& out, const cEdCommand& command);
void SummonBlockCommandText(cString& out, const cEdCommand& command);
void SummonCharaCommandText(cString& out, const cEdCommand& command);
void SummonItemCommandText(cString& out, const cEdCommand& command);
void FlowOperationCommandText(cString& out, const cEdCommand& command);
void StageClearCommandText(cString& out, const cEdCommand& command);
void GameWaitCommandText(cString& out, const cEdCommand& command);
void MessageCommandText(cString& out, const cEdCommand& command);
void WarpCommandText(cString& out, const cEdCommand& command);
void SetTargetCommandText(cString& out, const cEdCommand& command);
void StatusOperationCommandText(cString& out, const cEdCommand& command);
void StatusOperation2CommandText(cString& out, const cEdCommand& command);
void GetItemCommandText(cString& out, const cEdCommand& command);
void ChangeGraphicCommandText(cString& out, const cEdCommand& command);
void ChangeAnimeSetCommandText(cString& out, const cEdCommand& command);
void RunAnimeCommandText(cString& out, const cEdCommand& command);
void RunEffectCommandText(cString& out, const cEdCommand& command);
void RunCharaEffectCommandText(cString& out, const cEdCommand& command);
void RunScreenEffectCommandText(cString& out, const cEdCommand& command);
void ShowPictureCommandText(cString& out, const cEdCommand& command);
void ChangeScreenColorCommandText(cString& out, const cEdCommand& command);
void ChangeBackgroundCommandText(cString& out, const cEdCommand& command);
void PlaySoundCommandText(cString& out, const cEdCommand& command);
void PlayBgmCommandText(cString& out, const cEdCommand& command);
void ExecuteCodeCommandText(cString& out, const cEdCommand& command);
// The item effect "フローの変更".
void FlowChangeEffectText(cString& out, const cEdCommand& command);

// The texts of the flow kinds 1 .. 36 (entry 0 null), and of the item
// effects 1 .. 21 (1 the flow change, 2 .. 21 the kinds 17 .. 36; entry 0 null).
extern const CommandTextFunc CommandTextTable[kCommandKindCount];
extern const CommandTextFunc ItemEffectTextTable[kItemEffectCount];

// The row text of a command list: the line of the command's kind in the
// table its item flag chooses; empty for kind 0 (a command just inserted),
// "?" for a kind outside the table.
void CommandListRow(cString& out, int32_t nIndex, const cEdCommand* lpCommand);
