// The command kinds whose edit dialog is built: one line per kind, in kind
// order, with the #include of its class. A kind missing here has its
// chooser button greyed.
#include "editor/flows/win32/CommandDialog.h"

// Kinds 1 to 10: moves, direction and jump.
#include "editor/flows/win32/AvoidOffscreenMoveDialog.h"
#include "editor/flows/win32/ChangeDirectionDialog.h"
#include "editor/flows/win32/ChargeMoveDialog.h"
#include "editor/flows/win32/CircleMoveDialog.h"
#include "editor/flows/win32/DisableMoveDialog.h"
#include "editor/flows/win32/GroundTurnMoveDialog.h"
#include "editor/flows/win32/HomingMoveDialog.h"
#include "editor/flows/win32/JumpDialog.h"
#include "editor/flows/win32/StraightMoveDialog.h"
#include "editor/flows/win32/WaitDialog.h"

// Kinds 11 to 15: shot, sword and summons.
#include "editor/flows/win32/ShotDialog.h"
#include "editor/flows/win32/SummonDialogs.h"
#include "editor/flows/win32/SwordDialog.h"

// Kinds 16 to 36: the others.
#include "editor/flows/win32/ChangeBackgroundDialog.h"
#include "editor/flows/win32/ChangeGraphicDialog.h"
#include "editor/flows/win32/ChangeScreenColorDialog.h"
#include "editor/flows/win32/EffectCommandDialogs.h"
#include "editor/flows/win32/ExecuteCodeDialog.h"
#include "editor/flows/win32/FlowOperationDialog.h"
#include "editor/flows/win32/GameWaitDialog.h"
#include "editor/flows/win32/GetItemDialog.h"
#include "editor/flows/win32/MessageDialog.h"
#include "editor/flows/win32/RunEffectDialog.h"
#include "editor/flows/win32/SetTargetDialog.h"
#include "editor/flows/win32/ShowPictureDialog.h"
#include "editor/flows/win32/SoundCommandDialogs.h"
#include "editor/flows/win32/StageClearDialog.h"
#include "editor/flows/win32/StatusOperation2Dialog.h"
#include "editor/flows/win32/StatusOperationDialog.h"
#include "editor/flows/win32/WarpDialog.h"

namespace {
const cCommandDialogEntry kCommandDialogs[] = {
    // Kinds 1 to 10.
    {kCmdKindWait, IDD_WAIT_COMMAND, &MakeCommandDialog<cWaitDialog>},
    {kCmdKindStraightMove, IDD_STRAIGHT_MOVE_COMMAND, &MakeCommandDialog<cStraightMoveDialog>},
    {kCmdKindGroundTurnMove, IDD_GROUND_TURN_MOVE_COMMAND, &MakeCommandDialog<cGroundTurnMoveDialog>},
    {kCmdKindCircleMove, IDD_CIRCLE_MOVE_COMMAND, &MakeCommandDialog<cCircleMoveDialog>},
    {kCmdKindChargeMove, IDD_CHARGE_MOVE_COMMAND, &MakeCommandDialog<cChargeMoveDialog>},
    {kCmdKindHomingMove, IDD_HOMING_MOVE_COMMAND, &MakeCommandDialog<cHomingMoveDialog>},
    {kCmdKindAvoidOffscreenMove, IDD_AVOID_OFFSCREEN_MOVE_COMMAND, &MakeCommandDialog<cAvoidOffscreenMoveDialog>},
    {kCmdKindDisableMove, IDD_DISABLE_MOVE_COMMAND, &MakeCommandDialog<cDisableMoveDialog>},
    {kCmdKindChangeDirection, IDD_CHANGE_DIRECTION_COMMAND, &MakeCommandDialog<cChangeDirectionDialog>},
    {kCmdKindJump, IDD_JUMP_COMMAND, &MakeCommandDialog<cJumpDialog>},

    // Kinds 11 to 15.
    {kCmdKindShot, IDD_SHOT_COMMAND, &MakeCommandDialog<cShotDialog>},
    {kCmdKindSword, IDD_SWORD_COMMAND, &MakeCommandDialog<cSwordDialog>},
    {kCmdKindSummonBlock, IDD_SUMMON_BLOCK_COMMAND, &MakeCommandDialog<cSummonBlockDialog>},
    {kCmdKindSummonChara, IDD_SUMMON_CHARA_COMMAND, &MakeCommandDialog<cSummonCharaDialog>},
    {kCmdKindSummonItem, IDD_SUMMON_ITEM_COMMAND, &MakeCommandDialog<cSummonItemDialog>},

    // Kinds 16 to 36.
    {kCmdKindFlowOperation, IDD_FLOW_OPERATION_COMMAND, &MakeCommandDialog<cFlowOperationDialog>},
    {kCmdKindStageClear, IDD_STAGE_CLEAR_COMMAND, &MakeCommandDialog<cStageClearDialog>},
    {kCmdKindGameWait, IDD_GAME_WAIT_COMMAND, &MakeCommandDialog<cGameWaitDialog>},
    {kCmdKindMessage, IDD_MESSAGE_COMMAND, &MakeCommandDialog<cMessageDialog>},
    {kCmdKindWarp, IDD_WARP_COMMAND, &MakeCommandDialog<cWarpDialog>},
    {kCmdKindSetTarget, IDD_SET_TARGET_COMMAND, &MakeCommandDialog<cSetTargetDialog>},
    {kCmdKindStatusOperation, IDD_STATUS_OPERATION_COMMAND, &MakeCommandDialog<cStatusOperationDialog>},
    {kCmdKindStatusOperation2, IDD_STATUS_OPERATION2_COMMAND, &MakeCommandDialog<cStatusOperation2Dialog>},
    {kCmdKindGetItem, IDD_GET_ITEM_COMMAND, &MakeCommandDialog<cGetItemDialog>},
    {kCmdKindChangeGraphic, IDD_CHANGE_GRAPHIC_COMMAND, &MakeCommandDialog<cChangeGraphicDialog>},
    {kCmdKindChangeAnimeSet, IDD_CHANGE_ANIME_SET_COMMAND, &MakeCommandDialog<cChangeAnimeSetDialog>},
    {kCmdKindRunAnime, IDD_RUN_ANIME_COMMAND, &MakeCommandDialog<cRunAnimeDialog>},
    {kCmdKindRunEffect, IDD_RUN_EFFECT_COMMAND, &MakeCommandDialog<cRunEffectDialog>},
    {kCmdKindRunCharaEffect, IDD_RUN_CHARA_EFFECT_COMMAND, &MakeCommandDialog<cRunCharaEffectDialog>},
    {kCmdKindRunScreenEffect, IDD_RUN_SCREEN_EFFECT_COMMAND, &MakeCommandDialog<cRunScreenEffectDialog>},
    {kCmdKindShowPicture, IDD_SHOW_PICTURE_COMMAND, &MakeCommandDialog<cShowPictureDialog>},
    {kCmdKindChangeScreenColor, IDD_CHANGE_SCREEN_COLOR_COMMAND, &MakeCommandDialog<cChangeScreenColorDialog>},
    {kCmdKindChangeBackground, IDD_CHANGE_BACKGROUND_COMMAND, &MakeCommandDialog<cChangeBackgroundDialog>},
    {kCmdKindPlaySound, IDD_PLAY_SOUND_COMMAND, &MakeCommandDialog<cPlaySoundDialog>},
    {kCmdKindPlayBgm, IDD_PLAY_BGM_COMMAND, &MakeCommandDialog<cPlayBgmDialog>},
    {kCmdKindExecuteCode, IDD_EXECUTE_CODE_COMMAND, &MakeCommandDialog<cExecuteCodeDialog>},
};
}

const cCommandDialogEntry* FindCommandDialog(int32_t nKind)
{
    for (const cCommandDialogEntry& e : kCommandDialogs) {
        if (e.m_nKind == nKind)
            return &e;
    }
    return nullptr;
}
