// The edit dialog of every command kind: one line per kind, in kind order,
// with the #include of its class.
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
// Each line ties a kind number to one dialog class through CommandDialogOf, so the class has to be
// complete here, which is why its header is included above. The 36 lines stand in three groups of
// 10, 5 and 21, matching the include groups. The kind order is for the reader only:
// FindCommandDialog compares the stored kind and does not index the array, so a line out of place
// is still found. A kind entered twice would be served by its first line, and the second would
// have no effect.
const cCommandDialogEntry kCommandDialogs[] = {
    // Kinds 1 to 10.
    CommandDialogOf<cWaitDialog>(kCmdKindWait),
    CommandDialogOf<cStraightMoveDialog>(kCmdKindStraightMove),
    CommandDialogOf<cGroundTurnMoveDialog>(kCmdKindGroundTurnMove),
    CommandDialogOf<cCircleMoveDialog>(kCmdKindCircleMove),
    CommandDialogOf<cChargeMoveDialog>(kCmdKindChargeMove),
    CommandDialogOf<cHomingMoveDialog>(kCmdKindHomingMove),
    CommandDialogOf<cAvoidOffscreenMoveDialog>(kCmdKindAvoidOffscreenMove),
    CommandDialogOf<cDisableMoveDialog>(kCmdKindDisableMove),
    CommandDialogOf<cChangeDirectionDialog>(kCmdKindChangeDirection),
    CommandDialogOf<cJumpDialog>(kCmdKindJump),

    // Kinds 11 to 15.
    CommandDialogOf<cShotDialog>(kCmdKindShot),
    CommandDialogOf<cSwordDialog>(kCmdKindSword),
    CommandDialogOf<cSummonBlockDialog>(kCmdKindSummonBlock),
    CommandDialogOf<cSummonCharaDialog>(kCmdKindSummonChara),
    CommandDialogOf<cSummonItemDialog>(kCmdKindSummonItem),

    // Kinds 16 to 36.
    CommandDialogOf<cFlowOperationDialog>(kCmdKindFlowOperation),
    CommandDialogOf<cStageClearDialog>(kCmdKindStageClear),
    CommandDialogOf<cGameWaitDialog>(kCmdKindGameWait),
    CommandDialogOf<cMessageDialog>(kCmdKindMessage),
    CommandDialogOf<cWarpDialog>(kCmdKindWarp),
    CommandDialogOf<cSetTargetDialog>(kCmdKindSetTarget),
    CommandDialogOf<cStatusOperationDialog>(kCmdKindStatusOperation),
    CommandDialogOf<cStatusOperation2Dialog>(kCmdKindStatusOperation2),
    CommandDialogOf<cGetItemDialog>(kCmdKindGetItem),
    CommandDialogOf<cChangeGraphicDialog>(kCmdKindChangeGraphic),
    CommandDialogOf<cChangeAnimeSetDialog>(kCmdKindChangeAnimeSet),
    CommandDialogOf<cRunAnimeDialog>(kCmdKindRunAnime),
    CommandDialogOf<cRunEffectDialog>(kCmdKindRunEffect),
    CommandDialogOf<cRunCharaEffectDialog>(kCmdKindRunCharaEffect),
    CommandDialogOf<cRunScreenEffectDialog>(kCmdKindRunScreenEffect),
    CommandDialogOf<cShowPictureDialog>(kCmdKindShowPicture),
    CommandDialogOf<cChangeScreenColorDialog>(kCmdKindChangeScreenColor),
    CommandDialogOf<cChangeBackgroundDialog>(kCmdKindChangeBackground),
    CommandDialogOf<cPlaySoundDialog>(kCmdKindPlaySound),
    CommandDialogOf<cPlayBgmDialog>(kCmdKindPlayBgm),
    CommandDialogOf<cExecuteCodeDialog>(kCmdKindExecuteCode),
};
}

// Looks a kind up by walking the table from the top, at most 36 comparisons. The result points
// into the constant array, which lives as long as the program, so a caller may keep it and must
// not free it.
const cCommandDialogEntry* FindCommandDialog(int32_t nKind)
{
    // The loop variable is a reference on purpose: the address returned below has to be that of
    // the table's own element, as a copy would be gone once the function returns.
    for (const cCommandDialogEntry& e : kCommandDialogs) {
        // For kCmdKindGroundTurnMove the first two lines fail this test and the address of the
        // third is returned.
        if (e.m_nKind == nKind)
            return &e;
    }
    // A kind that no line carries, such as 0, ends here, so the result has to be tested before it
    // is used.
    return nullptr;
}
