// The movement, direction and jump command dialogs under Wine, opened from a
// flow's command list through the command chooser as the flow page opens
// them and driven through their windows: each kind filled in and confirmed
// (its list text and record read back), the defaults of a new command, the
// enable rules, the distance÷speed refusal, Cancel; then flows made through
// the dialogs saved in a stage, loaded by the game's stage loader and played
// headless against golden dumps (one per family of moves).
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "common/platform/Sys.h"
#include "common/platform/win32/Sjis.h"
#include "editor/flows/win32/ChangeDirectionDialog.h"
#include "editor/flows/win32/CircleMoveDialog.h"
#include "editor/flows/win32/HomingMoveDialog.h"
#include "editor/flows/win32/JumpDialog.h"
#include "editor/flows/win32/ShotDialog.h"
#include "editor/flows/win32/StraightMoveDialog.h"
#include "editor/framework/MciPlayer.h"
#include "game/data/records/EdMove.h"
#include "tests/common/window/win32/DialogDriver.h"
#include "tests/common/window/win32/WindowTestSupport.h"
#include "tests/editor/flows/win32/CommandDialogsTest.h"
#include "tests/editor/flows/win32/FlowTestHost.h"
#include "tests/game/play/GoldenRun.h"

using namespace tw_test;

// A namespace of its own: the test programs compile their files in batches,
// where this file's helpers would meet the same names of the others.
namespace move_dialogs_test {

namespace {

using MoveDialogsTest = CommandDialogsTest;

// One kind filled in through its dialog: what it shows for a new command,
// what is typed, and what the command holds after OK.
struct cKindCase {
    // One row of the table below. `fill` and `check` run at different times, the first in the open
    // dialog and the second after the host has closed, so they can pass nothing to each other but
    // the command.
    int32_t kind;
    const wchar_t* caption;
    std::function<void(HWND)> fill;              // reads the defaults (EXPECTs) and types
    std::function<void(const cEdCommand&)> check;
    // Null where the exact text is not tested. The test then looks only for the kind's caption in
    // the row.
    const wchar_t* row;                          // the list text of the stored command
};

// Each `fill` reads the defaults before it types, as a choice in one control can grey others or
// change what they hold. What is typed differs from the defaults, so a value that was not stored
// is noticed.
std::vector<cKindCase> KindCases()
{
    return {
        {kCmdKindStraightMove, L"直線移動",
         [](HWND d) {
             EXPECT_EQ(L"1", Text(d, IDC_CMD_TIME));
             EXPECT_EQ(L"10", Text(d, IDC_MOVE_SPEED));
             EXPECT_EQ(L"200", Text(d, IDC_MOVE_MAX_SPEED));
             EXPECT_EQ(L"1.0", Text(d, IDC_MOVE_TURN_FACTOR));
             EXPECT_EQ(L"方向で指定", SelectedText(d, IDC_STRAIGHT_TARGET_MODE));
             EXPECT_EQ(L"時間と速度を指定", SelectedText(d, IDC_MOVE_SPEC_MODE));
             EXPECT_TRUE(Checked(d, IDC_STRAIGHT_REVERSE_ON_TURN));
             EXPECT_TRUE(Checked(d, IDC_MOVE_MIRROR_ROTATION));
             Pick(d, IDC_MOVE_DIRECTION, 3);   // "右"
             Type(d, IDC_CMD_TIME, L"25");
             // A negative speed is within the range and is kept with its sign, in the record as
             // well as in the row text.
             Type(d, IDC_MOVE_SPEED, L"-35");
             Type(d, IDC_MOVE_ANGLE, L"30");
             SetCheck(d, IDC_MOVE_INERTIA, true);
             Type(d, IDC_MOVE_TURN_FACTOR, L"2.5");
             SetCheck(d, IDC_MOVE_KEEP_FACING, true);
         },
         [](const cEdCommand& c) {
             ASSERT_TRUE(c.m_pMove);
             const cEdMove& m = *c.m_pMove;
             // The row text is made of these values: the time 25 in front, then the direction with
             // its angle as 右30, the time again as 時25 and the speed as 速-35.
             EXPECT_EQ(25, c.m_sTime);
             EXPECT_EQ(3, m.m_byDirection);
             EXPECT_EQ(-35, m.m_sSpeed);
             EXPECT_EQ(30, m.m_sAngle);
             EXPECT_EQ(1, m.m_bInertia);
             EXPECT_DOUBLE_EQ(2.5, m.m_dTurnCorrection);
             // Not typed here, though the inertia that enables the field was ticked. The default
             // must come through OK unchanged.
             EXPECT_EQ(200, m.m_sMaxSpeed);
             EXPECT_EQ(1, m.m_bKeepFacing);
             EXPECT_EQ(1, m.m_bMirrorX) << "the record's defaults stay";
         },
         L"25 ◆ 直線移動 ◆ 右30 時25 速-35"},
        {kCmdKindGroundTurnMove, L"地上折り返し移動",
         [](HWND d) {
             EXPECT_EQ(L"1", Text(d, IDC_CMD_TIME));
             EXPECT_EQ(L"200", Text(d, IDC_MOVE_MAX_SPEED));
             // Mode 1 gives the time and the distance, so the speed is greyed and the row text
             // shows 時 and 距 but no 速.
             Pick(d, IDC_MOVE_SPEC_MODE, 1);
             EXPECT_FALSE(Enabled(d, IDC_MOVE_SPEED));
             Type(d, IDC_CMD_TIME, L"40");
             Type(d, IDC_MOVE_DISTANCE, L"12");
             Pick(d, IDC_MOVE_UNIT, 1);
         },
         [](const cEdCommand& c) {
             ASSERT_TRUE(c.m_pMove);
             EXPECT_EQ(1, c.m_pMove->m_bySpecMode);
             EXPECT_EQ(40, c.m_sTime);
             EXPECT_EQ(12, c.m_pMove->m_sDistance);
             EXPECT_EQ(1, c.m_pMove->m_byDistanceUnit);
         },
         L"40 ◆ 地上折り返し移動 ◆ 時40 距12dot"},
        {kCmdKindCircleMove, L"円移動",
         [](HWND d) {
             // This dialog has modes of its own: the default already stores mode 1, as the check
             // shows, and it means speed here. The time controls are greyed for that reason.
             EXPECT_EQ(L"速度を指定", SelectedText(d, IDC_MOVE_SPEC_MODE));
             EXPECT_EQ(L"20", Text(d, IDC_MOVE_SPEED));
             EXPECT_EQ(L"0", Text(d, IDC_CIRCLE_START));
             EXPECT_EQ(L"360", Text(d, IDC_CIRCLE_END));
             EXPECT_EQ(L"6", Text(d, IDC_CIRCLE_RADIUS));
             EXPECT_FALSE(Enabled(d, IDC_CMD_TIME)) << "given by speed";
             EXPECT_FALSE(Enabled(d, IDC_CMD_TIME_CLONE));
             EXPECT_TRUE(Enabled(d, IDC_MOVE_SPEED));
             Pick(d, IDC_CIRCLE_ROTATION, 1);
             // The end angle may be negative and go past a full turn. The record keeps it in
             // m_sDistance, which a circle has no other use for in this dialog.
             Type(d, IDC_CIRCLE_END, L"-720");
             Type(d, IDC_CIRCLE_RADIUS, L"25");   // held to 20
         },
         [](const cEdCommand& c) {
             ASSERT_TRUE(c.m_pMove);
             const cEdMove& m = *c.m_pMove;
             EXPECT_EQ(1, m.m_bySpecMode);
             EXPECT_EQ(1, m.m_byDirection);
             EXPECT_EQ(20, m.m_sSpeed);
             EXPECT_EQ(-720, m.m_sDistance);
             EXPECT_EQ(20, m.m_sRadius);
             // Greyed, the time still holds its default of 1 and is stored with the rest.
             EXPECT_EQ(1, c.m_sTime);
         },
         nullptr},
        {kCmdKindChargeMove, L"突撃移動",
         [](HWND d) {
             EXPECT_EQ(L"200", Text(d, IDC_MOVE_MAX_SPEED));
             for (WORD id : {IDC_MOVE_TARGET_X, IDC_MOVE_TARGET_Y_DOT, IDC_MOVE_MIRROR_Y, IDC_MOVE_ANGLE,
                             IDC_MOVE_NO_HORIZONTAL, IDC_MOVE_KEEP_FACING})
                 EXPECT_TRUE(Enabled(d, id)) << id;
             Type(d, IDC_MOVE_TARGET_X, L"-3");
             Type(d, IDC_MOVE_TARGET_Y_DOT, L"16");
             SetCheck(d, IDC_MOVE_NO_HORIZONTAL, true);
         },
         [](const cEdCommand& c) {
             ASSERT_TRUE(c.m_pMove);
             EXPECT_EQ(-3, c.m_pMove->m_sTargetX);
             EXPECT_EQ(16, c.m_pMove->m_sTargetYDot);
             EXPECT_EQ(1, c.m_pMove->m_bNoHorizontal);
         },
         nullptr},
        {kCmdKindHomingMove, L"誘導移動",
         [](HWND d) {
             EXPECT_EQ(L"0", Text(d, IDC_HOMING_IMPRECISION));
             Type(d, IDC_HOMING_IMPRECISION, L"4");
             Type(d, IDC_HOMING_IMPRECISION_CLONE, L"11");   // held to 10
             SetCheck(d, IDC_MOVE_SMOOTH, true);
         },
         [](const cEdCommand& c) {
             ASSERT_TRUE(c.m_pMove);
             // The imprecision has no field of its own: it is kept in m_sRadius, and its value per
             // clone in m_sRadiusPerClone. The typed 11 arrives as 10.
             EXPECT_EQ(4, c.m_pMove->m_sRadius);
             EXPECT_EQ(10, c.m_pMove->m_sRadiusPerClone);
             EXPECT_EQ(1, c.m_pMove->m_bSmooth);
         },
         nullptr},
        {kCmdKindAvoidOffscreenMove, L"画面外回避移動",
         [](HWND d) {
             Pick(d, IDC_MOVE_DIRECTION, 6);   // "上"
             Pick(d, IDC_MOVE_SPEC_MODE, 2);
             Type(d, IDC_MOVE_DISTANCE, L"3");
         },
         [](const cEdCommand& c) {
             ASSERT_TRUE(c.m_pMove);
             EXPECT_EQ(6, c.m_pMove->m_byDirection);
             EXPECT_EQ(2, c.m_pMove->m_bySpecMode);
             EXPECT_EQ(3, c.m_pMove->m_sDistance);
         },
         nullptr},
        {kCmdKindDisableMove, L"移動の無効化",
         [](HWND d) {
             EXPECT_EQ(L"1", Text(d, IDC_CMD_TIME));
             SetCheck(d, IDC_CMD_PARALLEL, true);
         },
         [](const cEdCommand& c) {
             // The dialog has no move settings to fill in, yet a new command of this kind gets its
             // move record all the same.
             EXPECT_TRUE(c.m_pMove) << "made for a new command";
             EXPECT_EQ(1, c.m_bParallel);
         },
         nullptr},
        {kCmdKindChangeDirection, L"向き変更",
         [](HWND d) {
             EXPECT_EQ(L"最後にブロックが当たった方の逆を向く", SelectedText(d, IDC_DIRECTION_FACING));
             EXPECT_EQ(L"1", Text(d, IDC_CMD_TIME));
             // "なし" is entry 0, so an entry's position is the number stored: entry 2 is kept as 2
             // in m_sAnime.
             EXPECT_EQ(L"なし", SelectedText(d, IDC_DIRECTION_ANIME));
             Pick(d, IDC_DIRECTION_FACING, 2);
             Pick(d, IDC_DIRECTION_ANIME, 2);
         },
         [](const cEdCommand& c) {
             ASSERT_EQ(1, c.m_Params.Count());
             EXPECT_EQ(2, c.m_Params.At(0));
             EXPECT_EQ(2, c.m_sAnime);
             // Unlike the moves above, this kind keeps its choice in the parameter list and has no
             // move record.
             EXPECT_FALSE(c.m_pMove);
         },
         L"1 ◆ 向き変更 ◆ ターゲットがいる方を向く"},
        {kCmdKindJump, L"ジャンプ",
         [](HWND d) {
             EXPECT_EQ(L"高さがキーで調節できない", SelectedText(d, IDC_JUMP_TYPE));
             EXPECT_EQ(L"7", Text(d, IDC_JUMP_HIGH));
             EXPECT_EQ(L"4", Text(d, IDC_JUMP_LOW));
             EXPECT_EQ(L"100", Text(d, IDC_JUMP_HIGH_SPEED));
             EXPECT_EQ(L"0", Text(d, IDC_JUMP_LOW_SPEED));
             // Type 0 has a fixed height, so one height is enough: the high one is enabled, while
             // the low one and both speeds are greyed.
             EXPECT_FALSE(Enabled(d, IDC_JUMP_HIGH_SPEED));
             EXPECT_FALSE(Enabled(d, IDC_JUMP_LOW_SPEED));
             EXPECT_FALSE(Enabled(d, IDC_JUMP_LOW));
             EXPECT_TRUE(Enabled(d, IDC_JUMP_HIGH));
             EXPECT_TRUE(Checked(d, IDC_JUMP_OFFSCREEN));
             // Type 2 uses all four values. It is picked before typing, since the low height and
             // the speeds are greyed until then.
             Pick(d, IDC_JUMP_TYPE, 2);
             EXPECT_TRUE(Enabled(d, IDC_JUMP_HIGH_SPEED));
             EXPECT_TRUE(Enabled(d, IDC_JUMP_LOW_SPEED));
             EXPECT_TRUE(Enabled(d, IDC_JUMP_LOW));
             Type(d, IDC_JUMP_LOW, L"2");
             Type(d, IDC_JUMP_HIGH_SPEED, L"300");   // held to 200
             SetCheck(d, IDC_JUMP_OFFSCREEN, false);
         },
         [](const cEdCommand& c) {
             // The order in the record is type, high speed, high, low speed, low. The speeds and
             // heights alternate, so 200 is at index 1 and the untouched 7 at index 2.
             ASSERT_EQ(5, c.m_Params.Count());
             EXPECT_EQ(2, c.m_Params.At(0));
             EXPECT_EQ(200, c.m_Params.At(1));
             EXPECT_EQ(7, c.m_Params.At(2));
             EXPECT_EQ(0, c.m_Params.At(3));
             EXPECT_EQ(2, c.m_Params.At(4));
             EXPECT_EQ(1, c.m_bParallel) << "a new jump runs in parallel";
             EXPECT_EQ(1, c.m_sTime);
             EXPECT_EQ(0, c.m_bSoundOnScreenOnly);
         },
         L"P-? ◆ ジャンプ ◆ 高さ2～7"},
    };
}

} // namespace

TEST_F(MoveDialogsTest, EachKindFromAFlowStoresWhatItsDialogShows)
{
    for (const cKindCase& k : KindCases()) {
        SCOPED_TRACE(WideToSjis(k.caption));
        cCheckedVector<cEdCommand> commands;
        std::vector<std::wstring> rows;
        // The references captured here stay valid, because Insert does not return before the steps
        // have run.
        const int32_t r = Insert(commands, k.kind, {{k.caption, [&](HWND d) {
                                                         k.fill(d);
                                                         Click(d, IDC_OK);
                                                     }}},
                                 &rows);
        EXPECT_EQ(1, r);
        ASSERT_EQ(1, commands.Count());
        const cEdCommand& c = commands.At(0);
        EXPECT_EQ(k.kind, c.m_byKind);
        EXPECT_EQ(0, c.m_bItemCommand);
        k.check(c);
        ASSERT_FALSE(rows.empty());
        // An exact text is compared where the table gives one. Otherwise finding the caption shows
        // at least that the row belongs to this kind.
        if (k.row)
            EXPECT_EQ(std::wstring(k.row), rows[0]);
        else
            EXPECT_NE(std::wstring::npos, rows[0].find(k.caption)) << WideToSjis(rows[0].c_str());
    }
    // None of the dialogs may have refused its OK or reported anything on the way.
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(MoveDialogsTest, CancelLeavesNoCommandAndNoMoveRecordBehind)
{
    // Through the chooser: the inserted command goes again.
    cCheckedVector<cEdCommand> commands;
    // The list is empty at this point, so the comparison below means that the command inserted for
    // the dialog has been taken out again.
    const std::string before = Dump(commands);
    EXPECT_EQ(0, Insert(commands, kCmdKindStraightMove, {{L"直線移動", [](HWND d) {
                                                             Type(d, IDC_MOVE_SPEED, L"50");
                                                             Click(d, IDC_CANCEL);
                                                         }}}));
    EXPECT_EQ(before, Dump(commands));
    // Directly, as the item effects open them: a new command's move record
    // is made in the dialog's copy only (the base of every move dialog does
    // it; the one with controls over it and the one without).
    for (int32_t kind : {kCmdKindStraightMove, kCmdKindDisableMove}) {
        // A bare command without a move record, which is how a new one looks before its dialog has
        // made anything for it.
        cEdCommand command;
        command.m_byKind = static_cast<int8_t>(kind);
        const std::vector<uint8_t> bytes = BytesOf(command);
        cCommandEditContext context;
        context.m_lpRecord = &command;
        // Marks the command as new, the case in which the dialog makes a move record. Without it
        // the test would not reach what it is about.
        context.m_bNew = 1;
        // As with the host, the driver has to exist first: RunCommandDialog does not return until
        // the dialog has been closed.
        cDialogDriver driver({{L"", [](HWND d) { Click(d, IDC_CANCEL); }}});
        EXPECT_EQ(0, RunCommandDialog(kind, nullptr, &context, nullptr, nullptr));
        EXPECT_TRUE(driver.Done());
        // The pointer is checked as well as the bytes, so a move record left behind shows directly
        // and does not depend on how it would be saved.
        EXPECT_FALSE(command.m_pMove) << kind;
        EXPECT_EQ(Hex(bytes), Hex(BytesOf(command))) << kind;
    }
}

TEST_F(MoveDialogsTest, AnExistingMoveKeepsWhatItsDialogDoesNotShowAndCancelChangesNothing)
{
    cCheckedVector<cEdCommand> commands;
    cEdCommand jump;
    jump.m_byKind = kCmdKindJump;
    jump.m_sTime = 33;
    jump.m_bParallel = 0;
    // In order: type 1, high speed 50, high 3, low speed 20, low 2, then the surplus 99.
    jump.m_Params = {1, 50, 3, 20, 2, 99};   // one more than a jump keeps
    commands.push_back(jump);
    cEdCommand homing;
    homing.m_byKind = kCmdKindHomingMove;
    homing.m_sTime = 12;
    homing.CreateEdMove();
    // This is the value the dialog shows as the imprecision, so the edit below expects to read 7
    // there.
    homing.m_pMove->m_sRadius = 7;
    homing.m_pMove->m_byTargetMode = 1;   // a straight move's field: no control here
    commands.push_back(homing);
    const std::string before = Dump(commands);
    EXPECT_EQ(0, Edit(commands, 0, {{L"ジャンプ", [](HWND d) {
                                         Type(d, IDC_JUMP_HIGH, L"5");
                                         Click(d, IDC_CANCEL);
                                     }}}));
    EXPECT_EQ(0, Edit(commands, 1, {{L"誘導移動", [](HWND d) {
                                         Type(d, IDC_HOMING_IMPRECISION, L"5");
                                         Click(d, IDC_CANCEL);
                                     }}}));
    // Both typed values are gone, and the jump still has its sixth parameter: Cancel does not tidy
    // a record either.
    EXPECT_EQ(before, Dump(commands));
    // OK: the jump's time and parallel flag stay, its surplus parameter goes.
    EXPECT_EQ(1, Edit(commands, 0, {{L"ジャンプ", [](HWND d) {
                                         EXPECT_EQ(L"3", Text(d, IDC_JUMP_HIGH));
                                         EXPECT_TRUE(Enabled(d, IDC_JUMP_HIGH));
                                         // Type 1 leaves the low height greyed while the high one
                                         // is enabled. The low 2 must still survive OK, which is
                                         // checked at index 4 below.
                                         EXPECT_FALSE(Enabled(d, IDC_JUMP_LOW));
                                         Click(d, IDC_OK);
                                     }}}));
    // The defaults of a new jump, time 1 and the parallel flag set, must not be put over an
    // existing one.
    EXPECT_EQ(33, commands.At(0).m_sTime);
    EXPECT_EQ(0, commands.At(0).m_bParallel);
    EXPECT_EQ(5, commands.At(0).m_Params.Count());
    EXPECT_EQ(2, commands.At(0).m_Params.At(4));
    EXPECT_EQ(1, Edit(commands, 1, {{L"誘導移動", [](HWND d) {
                                         EXPECT_EQ(L"7", Text(d, IDC_HOMING_IMPRECISION));
                                         Click(d, IDC_OK);
                                     }}}));
    ASSERT_TRUE(commands.At(1).m_pMove);
    // A field without a control in this dialog has to come through OK as it was. A dialog that
    // built a fresh record from its controls would lose it.
    EXPECT_EQ(1, commands.At(1).m_pMove->m_byTargetMode);
    EXPECT_EQ(7, commands.At(1).m_pMove->m_sRadius);
}

TEST_F(MoveDialogsTest, TheSpeedAndDistanceModesAndTheRatioCheck)
{
    cCheckedVector<cEdCommand> commands;
    // The steps write down what they see, and the checks come after the dialog has closed.
    struct cSeen {
        bool ratioShown[3], distanceOn[3], speedOn[3], timeOn[3];
        std::wstring ratio0, ratioDots, ratio11;
        bool maxOff, maxOn, animeOff, animeOn;
    } seen = {};
    // The three steps all wait for the same caption. A refused OK leaves the dialog open, so the
    // next step finds the same window with the values typed so far.
    const int32_t r = Insert(
        commands, kCmdKindStraightMove,
        {{L"直線移動",
          [&](HWND d) {
              // Mode 2 comes last on purpose: the dialog is left in it, and it is the mode that
              // shows the ratio which the rest of the test works with.
              for (int mode : {0, 1, 2}) {
                  Pick(d, IDC_MOVE_SPEC_MODE, mode);
                  seen.ratioShown[mode] = Shown(d, IDC_MOVE_RATIO) && Shown(d, IDC_MOVE_RATIO_NOTE);
                  seen.distanceOn[mode] = Enabled(d, IDC_MOVE_DISTANCE) && Enabled(d, IDC_MOVE_DISTANCE_CLONE) &&
                                          Enabled(d, IDC_MOVE_UNIT);
                  seen.speedOn[mode] = Enabled(d, IDC_MOVE_SPEED) && Enabled(d, IDC_MOVE_SPEED_CLONE);
                  seen.timeOn[mode] = Enabled(d, IDC_CMD_TIME) && Enabled(d, IDC_CMD_TIME_CLONE);
              }
              // Mode 2 shown: speed 0 gives 0.00 and is refused.
              Type(d, IDC_MOVE_SPEED, L"0");
              seen.ratio0 = Text(d, IDC_MOVE_RATIO);
              Click(d, IDC_OK);
          }},
         {L"直線移動",
          [&](HWND d) {
              // Still open. One dot over 11 is refused, over 10 accepted.
              Pick(d, IDC_MOVE_UNIT, 1);
              Type(d, IDC_MOVE_DISTANCE, L"1");
              Type(d, IDC_MOVE_SPEED, L"11");
              // 1 dot ÷ 11 is 0.0909, shown as 0.09 and just too small.
              seen.ratio11 = Text(d, IDC_MOVE_RATIO);
              Click(d, IDC_OK);
          }},
         {L"直線移動",
          [&](HWND d) {
              // 1 dot ÷ -10 is exactly the limit of -0.10. It is accepted, which shows that the
              // limit itself belongs to the allowed values and that the sign does not matter.
              Type(d, IDC_MOVE_SPEED, L"-10");
              seen.ratioDots = Text(d, IDC_MOVE_RATIO);
              // The maximum speed and the turn factor depend on the inertia box, so both are
              // looked at before and after it is ticked.
              seen.maxOff = !Enabled(d, IDC_MOVE_MAX_SPEED) && !Enabled(d, IDC_MOVE_TURN_FACTOR);
              SetCheck(d, IDC_MOVE_INERTIA, true);
              seen.maxOn = Enabled(d, IDC_MOVE_MAX_SPEED) && Enabled(d, IDC_MOVE_TURN_FACTOR);
              seen.animeOff = !Enabled(d, IDC_CMD_ANIME);
              // The animation can be chosen once "移動アニメにしない" is ticked. Until then the list is
              // greyed.
              SetCheck(d, IDC_MOVE_NO_ANIME, true);
              seen.animeOn = Enabled(d, IDC_CMD_ANIME);
              Click(d, IDC_OK);
          }}});
    EXPECT_EQ(1, r);
    EXPECT_FALSE(seen.ratioShown[0]);
    EXPECT_FALSE(seen.ratioShown[1]);
    EXPECT_TRUE(seen.ratioShown[2]);
    EXPECT_FALSE(seen.distanceOn[0]);
    EXPECT_TRUE(seen.distanceOn[1]);
    EXPECT_TRUE(seen.distanceOn[2]);
    // Each mode leaves one of the three values out: mode 0 the distance, mode 1 the speed, mode 2
    // the time.
    EXPECT_TRUE(seen.speedOn[0]);
    EXPECT_FALSE(seen.speedOn[1]);
    EXPECT_TRUE(seen.speedOn[2]);
    EXPECT_TRUE(seen.timeOn[0]);
    EXPECT_TRUE(seen.timeOn[1]);
    EXPECT_FALSE(seen.timeOn[2]);
    EXPECT_EQ(L"距離(dot)÷速度　＝　0.00 (※分身は無視)", seen.ratio0);
    EXPECT_EQ(L"距離(dot)÷速度　＝　0.09 (※分身は無視)", seen.ratio11);
    EXPECT_EQ(L"距離(dot)÷速度　＝　-0.10 (※分身は無視)", seen.ratioDots);
    // One message for speed 0 and one for speed 11. The third OK must not add another.
    ASSERT_EQ(2u, Boxes().size());
    for (const std::string& b : Boxes())
        EXPECT_EQ("「距離÷速度」を0.10以上、または-0.10以下にして下さい！", b);
    EXPECT_TRUE(seen.maxOff && seen.maxOn);
    EXPECT_TRUE(seen.animeOff && seen.animeOn);
    ASSERT_EQ(1, commands.Count());
    ASSERT_TRUE(commands.At(0).m_pMove);
    const cEdMove& m = *commands.At(0).m_pMove;
    EXPECT_EQ(2, m.m_bySpecMode);
    EXPECT_EQ(1, m.m_sDistance);
    EXPECT_EQ(-10, m.m_sSpeed);
    EXPECT_EQ(1, m.m_byDistanceUnit);

    // Back from mode 2 to 0: the labels go, the distance keeps its value.
    Boxes().clear();
    bool hidden = false, distanceOff = false;
    EXPECT_EQ(1, Edit(commands, 0, {{L"直線移動", [&](HWND d) {
                                         Pick(d, IDC_MOVE_SPEC_MODE, 0);
                                         hidden = !Shown(d, IDC_MOVE_RATIO) && !Shown(d, IDC_MOVE_RATIO_NOTE);
                                         distanceOff = !Enabled(d, IDC_MOVE_DISTANCE) && !Enabled(d, IDC_MOVE_UNIT);
                                         Click(d, IDC_OK);
                                     }}}));
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(distanceOff);
    EXPECT_EQ(0, commands.At(0).m_pMove->m_bySpecMode);
    // The distance was greyed when OK was pressed and is stored all the same, so going back to a
    // mode with a distance finds the old value.
    EXPECT_EQ(1, commands.At(0).m_pMove->m_sDistance);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(MoveDialogsTest, TheStraightMovesDirectionGroup)
{
    cCheckedVector<cEdCommand> commands;
    struct {
        bool byDirection, inputNoMirror, byTarget, absClears, xOff, yOn;
    } seen = {};
    EXPECT_EQ(1, Insert(commands, kCmdKindStraightMove,
                        {{L"直線移動", [&](HWND d) {
                              // The state of a new command: given by direction, so the controls
                              // for a target point are greyed.
                              seen.byDirection = Enabled(d, IDC_MOVE_DIRECTION) &&
                                                 Enabled(d, IDC_STRAIGHT_REVERSE_ON_TURN) &&
                                                 !Enabled(d, IDC_STRAIGHT_COORD) && !Enabled(d, IDC_MOVE_TARGET_X) &&
                                                 !Enabled(d, IDC_MOVE_SMOOTH) && Enabled(d, IDC_MOVE_MIRROR_ROTATION);
                              // With the input direction there is no mirrored rotation to choose.
                              // Picking a target mode below enables that box again, although
                              // direction 12 stays selected.
                              Pick(d, IDC_MOVE_DIRECTION, 12);   // "入力方向"
                              seen.inputNoMirror = !Enabled(d, IDC_MOVE_MIRROR_ROTATION);
                              Pick(d, IDC_STRAIGHT_TARGET_MODE, 1);
                              seen.byTarget = !Enabled(d, IDC_MOVE_DIRECTION) &&
                                              !Enabled(d, IDC_STRAIGHT_REVERSE_ON_TURN) &&
                                              Enabled(d, IDC_STRAIGHT_COORD) && Enabled(d, IDC_MOVE_TARGET_X) &&
                                              Enabled(d, IDC_MOVE_MIRROR_X) && Enabled(d, IDC_MOVE_SMOOTH) &&
                                              Enabled(d, IDC_MOVE_MIRROR_ROTATION) && Checked(d, IDC_MOVE_MIRROR_X);
                              // X is ticked by default and Y is not. Ticking Y first gives the
                              // change to absolute coordinates two boxes to clear.
                              SetCheck(d, IDC_MOVE_MIRROR_Y, true);
                              Pick(d, IDC_STRAIGHT_COORD, 2);   // "絶対座標"
                              seen.absClears = !Enabled(d, IDC_MOVE_MIRROR_X) && !Enabled(d, IDC_MOVE_MIRROR_Y) &&
                                               !Checked(d, IDC_MOVE_MIRROR_X) && !Checked(d, IDC_MOVE_MIRROR_Y);
                              // The two axes are switched separately: without x its fields go
                              // grey, and those of y remain usable.
                              SetCheck(d, IDC_STRAIGHT_TARGET_X_ON, false);
                              seen.xOff = !Enabled(d, IDC_MOVE_TARGET_X) && !Enabled(d, IDC_MOVE_TARGET_X_DOT);
                              seen.yOn = Enabled(d, IDC_MOVE_TARGET_Y) && Enabled(d, IDC_MOVE_TARGET_Y_DOT);
                              // Typed last, while y is still on. The record below holds the
                              // nearest allowed value, -640.
                              Type(d, IDC_MOVE_TARGET_Y, L"-700");   // held to -640
                              Click(d, IDC_OK);
                          }}}));
    EXPECT_TRUE(seen.byDirection);
    EXPECT_TRUE(seen.inputNoMirror);
    EXPECT_TRUE(seen.byTarget);
    EXPECT_TRUE(seen.absClears);
    EXPECT_TRUE(seen.xOff);
    EXPECT_TRUE(seen.yOn);
    ASSERT_EQ(1, commands.Count());
    const cEdMove& m = *commands.At(0).m_pMove;
    EXPECT_EQ(1, m.m_byTargetMode);
    EXPECT_EQ(2, m.m_byCoordMode);
    // The boxes were really cleared and not just greyed: what is stored is 0 for both. The
    // direction below behaves differently and keeps its value while greyed.
    EXPECT_EQ(0, m.m_bMirrorX);
    EXPECT_EQ(0, m.m_bMirrorY);
    EXPECT_EQ(0, m.m_bTargetXOn);
    EXPECT_EQ(1, m.m_bTargetYOn);
    EXPECT_EQ(-640, m.m_sTargetY);
    EXPECT_EQ(12, m.m_byDirection);
}

TEST_F(MoveDialogsTest, StaleNumbersShowNothingAndAreKeptUnlessChosen)
{
    // A direction and an animation past their lists (a damaged file, an
    // animation deleted since): shown as no choice, kept by OK.
    cCheckedVector<cEdCommand> commands;
    cEdCommand c;
    c.m_byKind = kCmdKindAvoidOffscreenMove;
    c.m_sTime = 4;
    c.CreateEdMove();
    c.m_pMove->m_byDirection = 40;
    // Ticked, so that the animation list is in use. Its stale number is then tested in a field
    // that the command really uses.
    c.m_pMove->m_bNoMoveAnime = 1;
    // Counted from the table's present size, so the number lies past the end however many
    // animations there are.
    c.m_sAnime = static_cast<int16_t>(Database.m_Animes.Count() + 5);
    commands.push_back(c);
    int direction = 0, anime = 0;
    EXPECT_EQ(1, Edit(commands, 0, {{L"画面外回避移動", [&](HWND d) {
                                         direction = Selected(d, IDC_MOVE_DIRECTION);
                                         anime = Selected(d, IDC_CMD_ANIME);
                                         // One real change, so that OK is seen to store something
                                         // while the two stale numbers stay.
                                         Type(d, IDC_CMD_TIME, L"9");
                                         Click(d, IDC_OK);
                                     }}}));
    // -1 is the list's answer for no selection. OK must not write it into the record: the 40 and
    // the animation's number are still there afterwards.
    EXPECT_EQ(-1, direction);
    EXPECT_EQ(-1, anime);
    EXPECT_EQ(9, commands.At(0).m_sTime);
    EXPECT_EQ(40, commands.At(0).m_pMove->m_byDirection);
    EXPECT_EQ(c.m_sAnime, commands.At(0).m_sAnime);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(MoveDialogsTest, ChoosingASoundPlaysItAndAFileThatWillNotLoadIsSaid)
{
    // A sound whose file has gone: choosing it says so, the dialog stays,
    // and the choice is still the author's to keep.
    cDbSound gone;
    gone.m_strName.Set("消えた音");
    gone.m_strPath.Set("wave\\no-such-sound.wav");
    Database.m_Sounds.push_back(gone);
    // The sounds' list has "なし" at entry 0, and from there on an entry's position is the record
    // number. The record just added is therefore the last entry.
    const int16_t last = static_cast<int16_t>(Database.m_Sounds.Count() - 1);
    // The dialogs play their sounds through this shared player, so it is set up before the first
    // one opens and released after the last.
    MciPlayerInit(&EditorPreviewPlayer());
    struct cCase {
        int32_t kind;
        const wchar_t* caption;
        WORD sound;
    };
    for (const cCase& k : {cCase{kCmdKindJump, L"ジャンプ", IDC_JUMP_SOUND},
                           cCase{kCmdKindChangeDirection, L"向き変更", IDC_DIRECTION_SOUND},
                           cCase{kCmdKindShot, L"ショット", IDC_SHOT_SOUND},
                           cCase{kCmdKindSummonChara, L"キャラ召喚", IDC_SHOT_SOUND}}) {
        SCOPED_TRACE(WideToSjis(k.caption));
        Boxes().clear();
        // 99 is neither of the expected counts, so a step that never ran fails the checks below
        // and does not pass by accident.
        size_t boxesOnNone = 99, boxesOnGone = 99;
        bool stillOpen = false;
        cCheckedVector<cEdCommand> commands;
        EXPECT_EQ(1, Insert(commands, k.kind, {{k.caption, [&](HWND d) {
                                                    Pick(d, k.sound, 0);   // "なし" plays nothing
                                                    boxesOnNone = Boxes().size();
                                                    // The choice is handled before Pick returns, so the
                                                    // number of message boxes can be read right after
                                                    // it.
                                                    Pick(d, k.sound, last);
                                                    boxesOnGone = Boxes().size();
                                                    stillOpen = IsWindow(d) && IsWindowVisible(d);
                                                    Click(d, IDC_OK);
                                                }}}));
        EXPECT_EQ(0u, boxesOnNone);
        EXPECT_EQ(1u, boxesOnGone);
        EXPECT_EQ(std::vector<std::string>{"読み込み失敗！"}, Boxes());
        EXPECT_TRUE(stillOpen);
        // An ASSERT would leave the test here, skipping the remaining kinds and the release of the
        // player. The failure is added by hand so that both still happen.
        if (commands.Count() == 1)
            EXPECT_EQ(last, commands.At(0).m_sSound);
        else
            ADD_FAILURE() << commands.Count() << " commands";
    }
    MciPlayerRelease(&EditorPreviewPlayer());
}

TEST_F(MoveDialogsTest, ARefusedOKThenCancelLeavesTheCommandAndAnUncheckedAnimationKeepsItsValue)
{
    cCheckedVector<cEdCommand> commands;
    cEdCommand c;
    c.m_byKind = kCmdKindGroundTurnMove;
    c.m_sTime = 7;
    c.m_sAnime = 1;
    c.CreateEdMove();
    c.m_pMove->m_bySpecMode = 2;
    // Chosen to be acceptable as it stands: even counted in dots, 4 ÷ 20 is 0.20 and above the
    // limit.
    c.m_pMove->m_sDistance = 4;
    c.m_pMove->m_sSpeed = 20;
    c.m_pMove->m_bNoMoveAnime = 1;
    commands.push_back(c);
    const std::string before = Dump(commands);
    // The speed made too fast for the distance: refused, then cancelled.
    EXPECT_EQ(0, Edit(commands, 0, {{L"地上折り返し移動",
                                     [](HWND d) {
                                         // In dots the new ratio is 4 ÷ 200 = 0.02, below 0.10, so
                                         // OK is refused. The second step then finds the dialog
                                         // still open and cancels it.
                                         Pick(d, IDC_MOVE_UNIT, 1);
                                         Type(d, IDC_MOVE_SPEED, L"200");
                                         Click(d, IDC_OK);
                                     }},
                                    {L"地上折り返し移動", [](HWND d) { Click(d, IDC_CANCEL); }}}));
    ASSERT_EQ(1u, Boxes().size());
    // A refused OK must not have stored part of the input. The unit and the speed are both as they
    // were.
    EXPECT_EQ(before, Dump(commands));
    // "移動アニメにしない" cleared: the animation is greyed, not forgotten.
    bool animeOff = false;
    EXPECT_EQ(1, Edit(commands, 0, {{L"地上折り返し移動", [&](HWND d) {
                                         SetCheck(d, IDC_MOVE_NO_ANIME, false);
                                         animeOff = !Enabled(d, IDC_CMD_ANIME);
                                         Click(d, IDC_OK);
                                     }}}));
    EXPECT_TRUE(animeOff);
    // The box itself is stored as cleared, while the animation number beside it stays 1, ready for
    // when the box is ticked again.
    EXPECT_EQ(0, commands.At(0).m_pMove->m_bNoMoveAnime);
    EXPECT_EQ(1, commands.At(0).m_sAnime);
    EXPECT_EQ(20, commands.At(0).m_pMove->m_sSpeed);
}

// ---- the flows made here, played ----

namespace {
// The stage of the golden runs: the hero on the left, ground under row 13,
// the chara with one always-running flow of the commands at cell (8, 12),
// flying or walking. Saved and loaded back by the game's stage loader.
class MoveGoldens : public MoveDialogsTest {
protected:
    // Plays `commands` as the one flow of one chara and leaves the game at its first frame. An
    // ASSERT that fails in here ends just this helper.
    void PlayFlow(const cCheckedVector<cEdCommand>& commands, bool flying)
    {
        PlainStage(24, 15, 2, 12);
        Solid(0, 23, 13, 14);
        cEdChara c = Enemy();
        c.m_byFlying = flying ? 1 : 0;
        c.m_byCopies = 0;
        // Without the enemy's own flows, what moves the chara is the flow made through the
        // dialogs.
        c.m_Flows.clear();
        cEdFlow f;
        f.m_byTrigger = 0;
        f.m_Commands = commands;
        c.m_Flows.push_back(f);
        // The ground begins at row 13. A walking chara is put on row 12, right on top of it, and a
        // flying one on row 6 with room above and below.
        Place(c, 8, flying ? 6 : 12);
        cEdStage stage = Stage;
        ASSERT_TRUE(stage.SaveFile("data\\stg4\\Flows.stg4_666"));
        // Resets the stage in memory, so that the flow being played is the one read back from the
        // file.
        Stage.SetDefault();
        Enter("Flows");
        ASSERT_EQ(1, CharaList.Count());
        Play().m_nState = 2;
        Play().m_nSubState = 0;
        // The count starts over here, after loading, so the frame numbers given to Run are counted
        // from the same point in each test.
        m_nFrame = 0;
    }
    // The placed chara's x and y now.
    static std::pair<double, double> Where()
    {
        const cGameComChara& c = *CharaList.Raw().front();
        return {c.m_dX, c.m_dY};
    }
};
} // namespace

TEST_F(MoveGoldens, StraightRight)
{
    cCheckedVector<cEdCommand> commands;
    ASSERT_EQ(1, Insert(commands, kCmdKindStraightMove, {{L"直線移動", [](HWND d) {
                                                              Pick(d, IDC_MOVE_DIRECTION, 3);   // "右"
                                                              Type(d, IDC_CMD_TIME, L"10");
                                                              Type(d, IDC_MOVE_SPEED, L"30");
                                                              SetCheck(d, IDC_MOVE_KEEP_FACING, true);
                                                              Click(d, IDC_OK);
                                                          }}}));
    PlayFlow(commands, true);
    const auto start = Where();
    const std::string dumps = Run({}, {1, 30, 60});
    EXPECT_GT(Where().first, start.first + 32) << "it went right";
    // The heights are compared exactly: a move straight to the right may not change y at all.
    EXPECT_EQ(start.second, Where().second);
    ExpectGolden("straight_right", dumps);
}

TEST_F(MoveGoldens, StraightTowardAPoint)
{
    cCheckedVector<cEdCommand> commands;
    ASSERT_EQ(1, Insert(commands, kCmdKindStraightMove, {{L"直線移動", [](HWND d) {
                                                              Pick(d, IDC_STRAIGHT_TARGET_MODE, 1);
                                                              Pick(d, IDC_STRAIGHT_COORD, 2);   // "絶対座標"
                                                              // The target is cell (14, 3) and the chara starts at
                                                              // (8, 6), so it has to go right and up.
                                                              Type(d, IDC_MOVE_TARGET_X, L"14");
                                                              Type(d, IDC_MOVE_TARGET_Y, L"3");
                                                              Type(d, IDC_CMD_TIME, L"30");
                                                              Type(d, IDC_MOVE_SPEED, L"40");
                                                              Click(d, IDC_OK);
                                                          }}}));
    PlayFlow(commands, true);
    const auto start = Where();
    const std::string dumps = Run({}, {1, 30, 90});
    EXPECT_GT(Where().first, start.first) << "toward x 14";
    // y grows downward, so going up makes it smaller.
    EXPECT_LT(Where().second, start.second) << "and y 3";
    ExpectGolden("straight_point", dumps);
}

TEST_F(MoveGoldens, Circle)
{
    cCheckedVector<cEdCommand> commands;
    ASSERT_EQ(1, Insert(commands, kCmdKindCircleMove, {{L"円移動", [](HWND d) {
                                                            // Everything but the radius stays at the defaults
                                                            // read in the table above: from 0 to 360 degrees at
                                                            // speed 20.
                                                            Type(d, IDC_CIRCLE_RADIUS, L"3");
                                                            Click(d, IDC_OK);
                                                        }}}));
    PlayFlow(commands, true);
    const std::string dumps = Run({}, {1, 20, 40, 60});
    // The dump alone decides here. A circle comes back to where it began, so comparing the start
    // with the end would say little.
    ExpectGolden("circle", dumps);
}

TEST_F(MoveGoldens, GroundWalk)
{
    cCheckedVector<cEdCommand> commands;
    ASSERT_EQ(1, Insert(commands, kCmdKindGroundTurnMove, {{L"地上折り返し移動", [](HWND d) {
                                                                Type(d, IDC_CMD_TIME, L"20");
                                                                Type(d, IDC_MOVE_SPEED, L"25");
                                                                Click(d, IDC_OK);
                                                            }}}));
    PlayFlow(commands, false);
    const auto start = Where();
    const std::string dumps = Run({}, {1, 40, 80});
    // Compared for a difference and not for a direction, since the test picks none in the dialog.
    EXPECT_NE(start.first, Where().first) << "it walked";
    ExpectGolden("ground_walk", dumps);
}

TEST_F(MoveGoldens, Jump)
{
    cCheckedVector<cEdCommand> commands;
    ASSERT_EQ(1, Insert(commands, kCmdKindJump, {{L"ジャンプ", [](HWND d) {
                                                      Type(d, IDC_JUMP_HIGH, L"5");
                                                      Click(d, IDC_OK);
                                                  }}}));
    PlayFlow(commands, false);
    const auto start = Where();
    double top = start.second;
    std::string dumps;
    for (int f : {1, 10, 20, 30, 40}) {
        // Run goes on from the frame reached before. Stopping at each frame lets the height be
        // read in between, and joining the parts gives one dump for the golden file.
        dumps += Run({}, {f});
        // The highest point is the smallest y. It is kept along the way, because by frame 40 the
        // chara may be on the ground again.
        top = std::min(top, Where().second);
    }
    // The chara must have risen by more than 32 at one of the five frames, so a small shake on the
    // spot does not count as a jump.
    EXPECT_LT(top, start.second - 32) << "it left the ground";
    ExpectGolden("jump", dumps);
}

// ---- a look at each window (in the screenshot folder) ----

TEST_F(MoveDialogsTest, Screenshots)
{
    // The range of kind numbers runs from the first kind in the table above to the last.
    ShootEachCommandDialog(kCmdKindStraightMove, kCmdKindJump);
}

}  // namespace move_dialogs_test
