// The picture, screen colour, background, sound, music and code command
// dialogs under Wine, opened from a flow's command list through the command
// chooser as the flow page opens them: each kind's new command shown, filled
// in and confirmed (its record and list text read back), the picture's and
// the screen colour's enable rules and the picture's parallel flag, the
// music preview stopped when the dialog ends, the code line checked on OK,
// variable renames, Cancel; then the commands saved in a stage and read back
// by the game's stage loader.
#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "common/platform/Sys.h"
#include "common/platform/win32/Sjis.h"
#include "editor/data/CommonVarNames.h"
#include "editor/data/EditState.h"
#include "editor/flows/win32/ChangeBackgroundDialog.h"
#include "editor/flows/win32/ChangeScreenColorDialog.h"
#include "editor/flows/win32/ExecuteCodeDialog.h"
#include "editor/flows/win32/ShowPictureDialog.h"
#include "editor/flows/win32/SoundCommandDialogs.h"
#include "editor/framework/win32/InputDialogIds.h"
#include "game/data/GameGlobals.h"
#include "game/data/records/Database.h"
#include "game/data/records/EdStage.h"
#include "common/sound/MidiStream.h"
#include "tests/common/sound/win32/FakeMidiStream.h"
#include "tests/common/window/win32/DialogDriver.h"
#include "tests/common/window/win32/WindowTestSupport.h"
#include "tests/editor/data/EdTestSupport.h"
#include "tests/editor/flows/win32/CommandDialogsTest.h"
#include "tests/editor/flows/win32/FlowTestHost.h"
#include "tests/game/play/GoldenRun.h"

using namespace tw_test;

// A namespace of its own: the test programs compile their files in batches,
// where this file's helpers would meet the same names of the others.
namespace presentation_command_dialogs_test {

namespace {



// A button clicked and handled before this returns (Click only posts it).
void Press(HWND dlg, WORD id) { SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }


// A new command of the kind inserted at the list's top through the chooser,
// its dialog's steps run; the host's rows afterwards in *lpRows.
int32_t Insert(cCheckedVector<cEdCommand>& commands, int32_t kind, std::deque<cDialogStep> kindSteps,
               std::vector<std::wstring>* lpRows = nullptr)
{
    // The host works on the caller's own vector through this pointer, so whatever the dialogs
    // store is still in `commands` once the host is gone.
    cFlowHost host(&commands);
    // The steps run in order, each against the dialog with its caption: the host, then the
    // chooser, then the kind's own dialogs, then the host again. A step left out here would leave
    // a modal dialog with nobody to close it.
    std::deque<cDialogStep> steps{{kHost,
                                   [](HWND dlg) {
                                       SelectRow(dlg, 0);
                                       Click(dlg, IDC_CMD_TEST_INSERT);
                                   }},
                                  {kChooser, [kind](HWND dlg) { Click(dlg, ButtonOf(kind)); }}};
    for (cDialogStep& s : kindSteps)
        steps.push_back(std::move(s));
    // The rows are read while the host window still exists; after DoModal returns there is no list
    // left to ask. A null lpRows skips the reading.
    steps.push_back({kHost, [lpRows](HWND dlg) {
                         if (lpRows)
                             *lpRows = ListRows(dlg);
                         // Posted, not sent, so this step returns to the driver before the host
                         // handles its close.
                         PostMessageW(dlg, WM_CLOSE, 0, 0);
                     }});
    // The driver has to exist before DoModal, which does not return until the host closes; nothing
    // after that call could work the dialogs.
    cDialogDriver driver(std::move(steps));
    host.DoModal(0);
    // Catches a dialog that never came up: its step, and those after it, would still be waiting.
    EXPECT_TRUE(driver.Done());
    // The tests read this as 1 when the kind's dialog was confirmed and 0 when it was cancelled.
    return host.m_nResult;
}
// The list's command at `row` edited through the chooser.
int32_t Edit(cCheckedVector<cEdCommand>& commands, int row, std::deque<cDialogStep> kindSteps)
{
    cFlowHost host(&commands);
    // Unlike Insert there is no chooser step: the edit button leads straight to the dialog of the
    // command's kind, so kindSteps must begin with that dialog.
    std::deque<cDialogStep> steps{{kHost, [row](HWND dlg) {
                                       SelectRow(dlg, row);
                                       Click(dlg, IDC_CMD_TEST_EDIT);
                                   }}};
    for (cDialogStep& s : kindSteps)
        steps.push_back(std::move(s));
    steps.push_back({kHost, [](HWND dlg) { PostMessageW(dlg, WM_CLOSE, 0, 0); }});
    cDialogDriver driver(std::move(steps));
    host.DoModal(0);
    EXPECT_TRUE(driver.Done());
    return host.m_nResult;
}
// Makes the single step most tests need. `act` is copied into the step, so a temporary lambda may
// be passed. A fatal assertion inside `act` returns from `act` alone, so OK is still clicked and
// the dialog does not stay open.
std::deque<cDialogStep> ThenOk(const wchar_t* caption, std::function<void(HWND)> act)
{
    return {{caption, [act](HWND d) {
                 act(d);
                 Click(d, IDC_OK);
             }}};
}

// Gives a table exactly as many records as there are names, the position being the record number:
// with {"", "草原", "洞窟"} the table has 3 records and "洞窟" is number 2. Only the name is set.
template <class T>
void Name(cCheckedVector<T>& table, std::vector<const char*> names)
{
    table.resize(names.size());
    for (size_t i = 0; i < names.size(); ++i)
        table.At(static_cast<int32_t>(i)).m_strName = names[i];
}

// Builds a variable table of `count` entries where just the listed numbers have names, so {{3,
// "スイッチ"}} names entry 3 and leaves the others as resize made them. Each number must be below
// `count`.
cCheckedVector<cEdValInfo> Names(int count, std::vector<std::pair<int, const char*>> named)
{
    cCheckedVector<cEdValInfo> v;
    v.resize(static_cast<size_t>(count));
    for (auto& n : named)
        v.At(n.first).m_strName = n.second;
    return v;
}

// The database tables and variable names the dialogs list; restored
// afterwards.
class PresentationCommandDialogsTest : public ed_test::EditorDataTest {
protected:
    void SetUp() override
    {
        EditorDataTest::SetUp();
        // Renaming a common variable writes data\GValInfo.dat, which needs this folder to be there
        // first.
        ASSERT_TRUE(SysCreateDirectory("data"));
        // The two tables are set aside by copy, but the stage by swap: Stage then holds what the
        // freshly built m_stage held, and the same swap in TearDown puts the original back.
        m_saved = Database;
        m_common = CommonVarNames;
        m_stage.Swap(Stage);
        m_modified = EditState.m_bModified;
        Name(Database.m_Pictures, {"", "タイトル", "地図"});
        Name(Database.m_Sounds, {"", "ジャンプ", "爆発"});
        Name(Database.m_Bgms, {"", "草原", "洞窟"});
        CommonVarNames = Names(256, {{3, "スイッチ"}});
        Stage.m_ValInfos = Names(100, {{2, "扉"}});
        EditState.m_bModified = 0;
        // Message boxes are recorded instead of shown, since a real one would wait for a click
        // that no step gives. The lambda captures nothing and reaches the list through the static
        // Boxes().
        SysSetMessageBoxHook([](const char* text, const char*, UINT) {
            Boxes().push_back(text);
            return IDOK;
        });
        // The list is static and outlives each test, so it is emptied before the test starts.
        Boxes().clear();
    }
    void TearDown() override
    {
        // A test that expects a box has to clear the list itself; anything left here is a box
        // nobody asked for. front() is evaluated only when the check fails, so it is not called on
        // an empty list.
        EXPECT_TRUE(Boxes().empty()) << Boxes().front();
        SysSetMessageBoxHook(nullptr);
        Database = m_saved;
        CommonVarNames = m_common;
        Stage.Swap(m_stage);
        EditState.m_bModified = m_modified;
        EditorDataTest::TearDown();
    }
    // Shared by the hook and the tests; a function's static, so it is built at the first call and
    // needs no definition outside the class.
    static std::vector<std::string>& Boxes()
    {
        static std::vector<std::string> boxes;
        return boxes;
    }

    TempDir m_dir;
    cDatabase m_saved;
    cCheckedVector<cEdValInfo> m_common;
    cEdStage m_stage;
    int32_t m_modified = 0;
};

// One kind's round trip in two halves: `fill` runs inside the open dialog, and `check` runs on the
// stored command after the dialog has closed.
struct cKindCase {
    int32_t kind;
    const wchar_t* caption;
    std::function<void(HWND)> fill;   // reads the defaults (EXPECTs) and types
    std::function<void(const cEdCommand&)> check;
};

// The values typed differ from the defaults where possible, so a control that is not stored, or is
// stored under another index, shows up in `check`.
std::vector<cKindCase> KindCases()
{
    return {
        {kCmdKindShowPicture, L"ピクチャーの表示",
         [](HWND d) {
             // Entry 0 of this list means erasing, so the rows line up with the picture numbers
             // and a new command starts on picture 1.
             EXPECT_EQ(L"001 タイトル", SelectedText(d, IDC_PICTURE_PICTURE));
             EXPECT_EQ(L"ピクチャーの消去(ID非設定なら全消去)", Entry(d, IDC_PICTURE_PICTURE, 0));
             EXPECT_EQ(L"画面中央に表示", SelectedText(d, IDC_PICTURE_PLACE));
             EXPECT_EQ(L"100", Text(d, IDC_PICTURE_SCALE));
             EXPECT_EQ(L"10", Text(d, IDC_PICTURE_TIME));
             EXPECT_TRUE(Checked(d, IDC_PICTURE_FRONT));
             EXPECT_EQ(L"進行キーが押されるまで表示", SelectedText(d, IDC_PICTURE_DURATION));
             // Ticked and greyed together: a picture that waits for the key has to pause the flow,
             // so the user may not change it while that duration is chosen.
             EXPECT_TRUE(Checked(d, IDC_PICTURE_PAUSE));
             EXPECT_FALSE(Enabled(d, IDC_PICTURE_PAUSE));
             EXPECT_FALSE(Enabled(d, IDC_PICTURE_TIME));
             EXPECT_FALSE(Enabled(d, IDC_PICTURE_FOLLOW_SCREEN));
             EXPECT_FALSE(Enabled(d, IDC_PICTURE_X));
             EXPECT_FALSE(Enabled(d, IDC_PICTURE_ID));
             SetCheck(d, IDC_PICTURE_ID_ON, true);
             EXPECT_TRUE(Enabled(d, IDC_PICTURE_ID));
             Type(d, IDC_PICTURE_ID, L"1200");   // held to 999
             // The place decides whether the position fields can be used: greyed for the centre of
             // the screen, open for entry 3. It has to be picked before X is checked and typed.
             Pick(d, IDC_PICTURE_PLACE, 3);
             EXPECT_TRUE(Enabled(d, IDC_PICTURE_X));
             Type(d, IDC_PICTURE_X, L"12");
             Type(d, IDC_PICTURE_Y, L"3");
             Type(d, IDC_PICTURE_DX, L"-4");
             Type(d, IDC_PICTURE_DY, L"5");
             Type(d, IDC_PICTURE_SCALE, L"250");
             Pick(d, IDC_PICTURE_DURATION, 2);   // "時間で指定"
             EXPECT_TRUE(Enabled(d, IDC_PICTURE_TIME));
             EXPECT_TRUE(Enabled(d, IDC_PICTURE_PAUSE));
             SetCheck(d, IDC_PICTURE_PAUSE, false);
             Type(d, IDC_PICTURE_TIME, L"35");
             SetCheck(d, IDC_PICTURE_FOLLOW_SCREEN, true);
             Pick(d, IDC_PICTURE_PICTURE, 2);
         },
         [](const cEdCommand& c) {
             ASSERT_EQ(14, c.m_Params.Count());
             // In order: picture 2, place 3, X 12, Y 3, DX -4, DY 5, then scale 250 at index 7,
             // duration 2, time 35, pause 0, ID switch 1 and the ID, 1200 held to 999. Indexes 6
             // and 11 are the front and follow-screen ticks, both set here.
             const int32_t want[14] = {2, 3, 12, 3, -4, 5, 1, 250, 2, 35, 0, 1, 1, 999};
             for (int i = 0; i < 14; ++i)
                 EXPECT_EQ(want[i], c.m_Params.At(i)) << i;
             // The parallel flag is the reverse of the pause tick, which `fill` took away.
             EXPECT_EQ(1, c.m_bParallel);
         }},
        {kCmdKindChangeScreenColor, L"画面の色を変更",
         [](HWND d) {
             EXPECT_FALSE(Checked(d, IDC_SCRCOLOR_RESET));
             EXPECT_TRUE(Enabled(d, IDC_SCRCOLOR_R));
             EXPECT_FALSE(Enabled(d, IDC_SCRCOLOR_FLASHES));
             // TBM_SETPOS moves a slider without telling its parent, so the WM_HSCROLL a user's
             // drag would cause is sent by hand once the three sliders are set.
             SendDlgItemMessageW(d, IDC_SCRCOLOR_R, TBM_SETPOS, TRUE, 200);
             SendDlgItemMessageW(d, IDC_SCRCOLOR_B, TBM_SETPOS, TRUE, 40);
             SendDlgItemMessageW(d, IDC_SCRCOLOR_PERCENT, TBM_SETPOS, TRUE, 60);
             SendMessageW(d, WM_HSCROLL, MAKEWPARAM(TB_ENDTRACK, 0),
                          reinterpret_cast<LPARAM>(GetDlgItem(d, IDC_SCRCOLOR_PERCENT)));
             Type(d, IDC_SCRCOLOR_TIME, L"1200");   // held to 999
             SetCheck(d, IDC_SCRCOLOR_FLASH, true);
             EXPECT_TRUE(Enabled(d, IDC_SCRCOLOR_FLASHES));
             // Typing again replaces the value held to 1, so the command ends up with 7 flashes.
             Type(d, IDC_SCRCOLOR_FLASHES, L"0");   // held to 1
             Type(d, IDC_SCRCOLOR_FLASHES, L"7");
         },
         [](const cEdCommand& c) {
             ASSERT_EQ(8, c.m_Params.Count());
             // R 200, G untouched at 0, B 40, percent 60, no reset, time 999, flash on, 7 flashes.
             const int32_t want[8] = {200, 0, 40, 60, 0, 999, 1, 7};
             for (int i = 0; i < 8; ++i)
                 EXPECT_EQ(want[i], c.m_Params.At(i)) << i;
         }},
        {kCmdKindChangeBackground, L"背景の変更",
         [](HWND d) {
             EXPECT_EQ(L"1", Text(d, IDC_BACKGROUND_NUMBER));
             EXPECT_EQ(L"表示", SelectedText(d, IDC_BACKGROUND_OPERATION));
             Type(d, IDC_BACKGROUND_NUMBER, L"9");   // held to 8
             Pick(d, IDC_BACKGROUND_OPERATION, 2);
         },
         [](const cEdCommand& c) {
             ASSERT_EQ(2, c.m_Params.Count());
             EXPECT_EQ(8, c.m_Params.At(0));
             EXPECT_EQ(2, c.m_Params.At(1));
         }},
        {kCmdKindPlaySound, L"効果音の再生",
         [](HWND d) {
             EXPECT_EQ(L"001 ジャンプ", SelectedText(d, IDC_PLAYSOUND_SOUND));
             // The table has three records but record 0 is not listed, as there is no "stop" entry
             // here. The rows are therefore one behind the numbers: row 0 is sound 1, and 1 is
             // what gets stored.
             EXPECT_EQ(2, Count(d, IDC_PLAYSOUND_SOUND));
             EXPECT_TRUE(Checked(d, IDC_PLAYSOUND_ON_SCREEN));
             SetCheck(d, IDC_PLAYSOUND_ON_SCREEN, false);
         },
         [](const cEdCommand& c) {
             ASSERT_EQ(1, c.m_Params.Count());
             EXPECT_EQ(1, c.m_Params.At(0));
             // The on-screen tick has a field of its own in the command and takes no place among
             // the parameters.
             EXPECT_EQ(0, c.m_bSoundOnScreenOnly);
         }},
        {kCmdKindPlayBgm, L"BGMの再生",
         [](HWND d) {
             EXPECT_EQ(L"001 草原", SelectedText(d, IDC_PLAYBGM_BGM));
             // Here row 0 stops the music, so row and stored number are the same; picking row 0
             // below stores 0.
             EXPECT_EQ(L"BGMの停止", Entry(d, IDC_PLAYBGM_BGM, 0));
             EXPECT_FALSE(Checked(d, IDC_PLAYBGM_LOOP));
             Pick(d, IDC_PLAYBGM_BGM, 0);
             SetCheck(d, IDC_PLAYBGM_LOOP, true);
         },
         [](const cEdCommand& c) {
             ASSERT_EQ(2, c.m_Params.Count());
             EXPECT_EQ(0, c.m_Params.At(0));
             EXPECT_EQ(1, c.m_Params.At(1));
         }},
        {kCmdKindExecuteCode, L"コードの実行",
         [](HWND d) {
             EXPECT_EQ(L"", Text(d, IDC_CODE_TEXT));
             // Both variable lists start at number 1, so a row is the variable's number less one:
             // common variable 3 is at row 2, stage variable 2 at row 1.
             EXPECT_EQ(L"003 スイッチ", Entry(d, IDC_CODE_COMMON_VAR, 2));
             EXPECT_EQ(L"002 扉", Entry(d, IDC_CODE_STAGE_VAR, 1));
             Type(d, IDC_CODE_TEXT, L"C3 = rand(1,6) + tg.hp");
         },
         [](const cEdCommand& c) {
             EXPECT_STREQ("C3 = rand(1,6) + tg.hp", c.m_strText.c_str());
             // This kind keeps its whole content in the text and uses no parameters.
             EXPECT_EQ(0, c.m_Params.Count());
         }},
    };
}

} // namespace

TEST_F(PresentationCommandDialogsTest, EachKindFromAFlowStoresWhatItsDialogShows)
{
    for (const cKindCase& k : KindCases()) {
        SCOPED_TRACE(WideToSjis(k.caption));
        cCheckedVector<cEdCommand> commands;
        std::vector<std::wstring> rows;
        // ASSERTs inside `fill` and `check` end only those functions, so a failure in one kind
        // still lets the later kinds run.
        EXPECT_EQ(1, Insert(commands, k.kind, ThenOk(k.caption, k.fill), &rows));
        ASSERT_EQ(1, commands.Count());
        const cEdCommand& c = commands.At(0);
        EXPECT_EQ(k.kind, c.m_byKind);
        EXPECT_EQ(0, c.m_sTime);
        k.check(c);
        // The picture is left out because its flag follows the pause tick; its own `check` looks
        // at it.
        if (k.kind != kCmdKindShowPicture)
            EXPECT_EQ(1, c.m_bParallel);
        ASSERT_FALSE(rows.empty());
        cString text;
        // The expected row is built straight from the stored command, so the list must show what
        // was saved and not merely what was typed. The text comes as Shift-JIS and is widened to
        // compare with the window's.
        CommandListRow(text, 0, &c);
        EXPECT_EQ(SjisToWide(text.c_str()), rows[0]);
    }
}

TEST_F(PresentationCommandDialogsTest, ThePicturesDisplayTimeDecidesItsPauseAndErasingGreysTheLayout)
{
    // The same command goes through all three parts below, so each edit starts from what the one
    // before it stored.
    cCheckedVector<cEdCommand> commands;
    // Until the key: paused, so not parallel.
    ASSERT_EQ(1, Insert(commands, kCmdKindShowPicture, ThenOk(L"ピクチャーの表示", [](HWND) {})));
    // Index 10 is the pause and is read next to the parallel flag, to show that the two stay
    // opposite.
    ASSERT_EQ(1, commands.Count());
    EXPECT_EQ(1, commands.At(0).m_Params.At(10));
    EXPECT_EQ(0, commands.At(0).m_bParallel) << "a picture shown until the key pauses the flow";
    // Until the stage ends: never paused.
    ASSERT_EQ(1, Edit(commands, 0, ThenOk(L"ピクチャーの表示", [](HWND d) {
                          Pick(d, IDC_PICTURE_DURATION, 1);
                          EXPECT_FALSE(Checked(d, IDC_PICTURE_PAUSE));
                          EXPECT_FALSE(Enabled(d, IDC_PICTURE_PAUSE));
                          EXPECT_TRUE(Enabled(d, IDC_PICTURE_FOLLOW_SCREEN));
                      })));
    EXPECT_EQ(0, commands.At(0).m_Params.At(10));
    EXPECT_EQ(1, commands.At(0).m_bParallel);
    // Erasing: only the picture and the ID controls stay.
    ASSERT_EQ(1, Edit(commands, 0, ThenOk(L"ピクチャーの表示", [](HWND d) {
                          Pick(d, IDC_PICTURE_PICTURE, 0);
                          for (WORD id : {IDC_PICTURE_PLACE, IDC_PICTURE_X, IDC_PICTURE_Y, IDC_PICTURE_DX,
                                          IDC_PICTURE_DY, IDC_PICTURE_FRONT, IDC_PICTURE_FOLLOW_SCREEN,
                                          IDC_PICTURE_SCALE, IDC_PICTURE_DURATION, IDC_PICTURE_TIME,
                                          IDC_PICTURE_PAUSE})
                              EXPECT_FALSE(Enabled(d, id)) << id;
                          EXPECT_TRUE(Enabled(d, IDC_PICTURE_PICTURE));
                          EXPECT_TRUE(Enabled(d, IDC_PICTURE_ID_ON));
                          // The ID number stays greyed until its switch is ticked, even though
                          // erasing leaves the switch itself open.
                          EXPECT_FALSE(Enabled(d, IDC_PICTURE_ID));
                          SetCheck(d, IDC_PICTURE_ID_ON, true);
                          EXPECT_TRUE(Enabled(d, IDC_PICTURE_ID));
                          Type(d, IDC_PICTURE_ID, L"4");
                      })));
    // Picture 0 is the erasing entry; with the ID switch at index 12 and ID 4 at index 13, the
    // command erases that one picture instead of all.
    EXPECT_EQ(0, commands.At(0).m_Params.At(0));
    EXPECT_EQ(1, commands.At(0).m_Params.At(12));
    EXPECT_EQ(4, commands.At(0).m_Params.At(13));
    EXPECT_EQ(1, commands.At(0).m_Params.At(8)) << "greyed controls keep what they hold";
}

TEST_F(PresentationCommandDialogsTest, ReturningToTheNormalColourGreysTheColourAndTheFlashes)
{
    cCheckedVector<cEdCommand> commands;
    ASSERT_EQ(1, Insert(commands, kCmdKindChangeScreenColor, ThenOk(L"画面の色を変更", [](HWND d) {
                            // The flash is ticked first so that the reset has a tick to remove;
                            // otherwise the unticked check below would hold from the start.
                            SetCheck(d, IDC_SCRCOLOR_FLASH, true);
                            SetCheck(d, IDC_SCRCOLOR_RESET, true);
                            for (WORD id : {IDC_SCRCOLOR_R, IDC_SCRCOLOR_G, IDC_SCRCOLOR_B, IDC_SCRCOLOR_PERCENT,
                                            IDC_SCRCOLOR_FLASH, IDC_SCRCOLOR_FLASHES})
                                EXPECT_FALSE(Enabled(d, id)) << id;
                            EXPECT_FALSE(Checked(d, IDC_SCRCOLOR_FLASH));
                            EXPECT_TRUE(Enabled(d, IDC_SCRCOLOR_TIME));
                            SetCheck(d, IDC_SCRCOLOR_RESET, false);
                            for (WORD id : {IDC_SCRCOLOR_R, IDC_SCRCOLOR_G, IDC_SCRCOLOR_B, IDC_SCRCOLOR_PERCENT,
                                            IDC_SCRCOLOR_FLASH})
                                EXPECT_TRUE(Enabled(d, id)) << id;
                            // Taking the reset away opens the colour and the flash switch again
                            // but does not bring the flash tick back, so the number of flashes
                            // stays greyed.
                            EXPECT_FALSE(Enabled(d, IDC_SCRCOLOR_FLASHES));
                            // Ticked once more so that the command is confirmed in the reset
                            // state: 1 at index 4 and no flash at index 6.
                            SetCheck(d, IDC_SCRCOLOR_RESET, true);
                        })));
    ASSERT_EQ(1, commands.Count());
    EXPECT_EQ(1, commands.At(0).m_Params.At(4));
    EXPECT_EQ(0, commands.At(0).m_Params.At(6));
}

TEST_F(PresentationCommandDialogsTest, TheMusicPreviewPlaysTheChosenSongAndStopsWhenTheDialogEnds)
{
    cFakeMidiDevice device;   // outlives the manager's players
    // Static storage lasts as long as the program, so a pointer the manager keeps to either array
    // stays valid after this test returns.
    static char ogg[1][kBgmOggNameSize] = {};
    static char midi[1][kBgmMidiNameSize] = {};
    BgmManager.Init(1, ogg, midi, 1);   // no Vox.dll here: MIDI only
    ASSERT_TRUE(SysCreateDirectory("bgm"));
    const std::vector<uint8_t> song = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96, 'M', 'T', 'r', 'k', 0, 0, 0, 12,
                                       0x00, 0x90, 0x3C, 0x40, 0x60, 0x80, 0x3C, 0x00, 0x00, 0xFF, 0x2F, 0x00};
    ASSERT_TRUE(WriteFileBytes("bgm\\grass.mid", song));
    // Drops any box raised while the manager was set up, so that the empty check in the dialog
    // speaks for the dialog alone.
    Boxes().clear();
    // Song 1 has its file written above. Song 2 names a file that is not created, which the
    // failing preview at the end relies on.
    Database.m_Bgms.At(1).m_strPath = "bgm\\grass.mid";
    Database.m_Bgms.At(2).m_strPath = "bgm\\none.mid";
    // Both ways out are tried, since the preview must stop whether or not the command is kept.
    for (WORD ending : {IDC_OK, IDC_CANCEL}) {
        SCOPED_TRACE(ending);
        cCheckedVector<cEdCommand> commands;
        Insert(commands, kCmdKindPlayBgm, {{L"BGMの再生", [&](HWND d) {
                                                // "BGMの停止" plays nothing.
                                                const int before = device.Opens();
                                                Pick(d, IDC_PLAYBGM_BGM, 0);
                                                Press(d, IDC_PLAYBGM_PLAY);
                                                // Compared with the count on entry and not with 0,
                                                // because the second pass runs on a device the first
                                                // may already have opened.
                                                EXPECT_EQ(before, device.Opens());
                                                EXPECT_TRUE(Boxes().empty());
                                                Pick(d, IDC_PLAYBGM_BGM, 1);
                                                // Press sends the click, so the preview has been
                                                // started by the time the next line asks for the
                                                // channel's state. A posted click would still be
                                                // waiting.
                                                Press(d, IDC_PLAYBGM_PLAY);
                                                EXPECT_EQ(cBgmManager::kChannelMidi, BgmManager.ChannelState(0));
                                                cMidiStream* stream = BgmManager.MidiPlayers().Player(0);
                                                ASSERT_NE(nullptr, stream);
                                                EXPECT_EQ(cMidiStream::kPlaying, stream->GetState());
                                                Click(d, ending);
                                            }}});
        // The player is fetched again because the pointer above lived in the step; it must still
        // exist after the dialog, stopped and not removed.
        cMidiStream* stream = BgmManager.MidiPlayers().Player(0);
        ASSERT_NE(nullptr, stream);
        // Waits for the state instead of reading it once, as the stop need not be complete the
        // moment the dialog has gone.
        EXPECT_TRUE(WaitUntil([&] { return stream->GetState() == cMidiStream::kStopped; }))
            << "the preview stops with the dialog";
        EXPECT_EQ(ending == IDC_OK ? 1 : 0, commands.Count());
    }
    // A file that does not play says so; the dialog stays.
    cCheckedVector<cEdCommand> commands;
    Insert(commands, kCmdKindPlayBgm, {{L"BGMの再生", [&](HWND d) {
                                            Pick(d, IDC_PLAYBGM_BGM, 2);
                                            Press(d, IDC_PLAYBGM_PLAY);
                                            // Exactly one box, compared as a whole list; it is
                                            // then cleared, or TearDown would report it.
                                            EXPECT_EQ(std::vector<std::string>{"読み込み失敗！"}, Boxes());
                                            Boxes().clear();
                                            Click(d, IDC_CANCEL);
                                        }}});
    // Released while `device` is still alive, since that goes away when this function returns and
    // the players use it.
    BgmManager.Release();
}

TEST_F(PresentationCommandDialogsTest, TheCodeLineIsCheckedOnOkAndAnEmptyLinePasses)
{
    cCheckedVector<cEdCommand> commands;
    ASSERT_EQ(1, Insert(commands, kCmdKindExecuteCode, ThenOk(L"コードの実行", [](HWND d) {
                            // A line with an error: its box, and the dialog stays.
                            Type(d, IDC_CODE_TEXT, L"C1 = 10 / 0");
                            // Sent, not posted, so the check has run and its box is recorded
                            // before the next line looks. The OK that ThenOk clicks afterwards
                            // then confirms the empty line.
                            Press(d, IDC_OK);
                            EXPECT_EQ(std::vector<std::string>{"0除算が行われました！(C1 = 10 / 0)"}, Boxes());
                            EXPECT_TRUE(IsWindow(d));
                            Boxes().clear();
                            Type(d, IDC_CODE_TEXT, L"");
                        })));
    ASSERT_EQ(1, commands.Count());
    EXPECT_STREQ("", commands.At(0).m_strText.c_str());
    // A line past 100 bytes is cut where the edit stops it.
    ASSERT_EQ(1, Edit(commands, 0, ThenOk(L"コードの実行", [](HWND d) {
                          std::wstring line = L"C1 = 1";
                          // The start is 6 characters and each round adds 4, so the loop stops at
                          // 6 + 29 * 4 = 122, safely over the limit. All are single-byte, so
                          // characters and bytes agree. A cut at 100 leaves 98 characters of whole
                          // terms and then " +".
                          while (line.size() < 120)
                              line += L" + 1";
                          Type(d, IDC_CODE_TEXT, line.c_str());
                          EXPECT_GE(100u, Text(d, IDC_CODE_TEXT).size());
                          // A cut line may end on "+": put a whole one in.
                          Type(d, IDC_CODE_TEXT, L"S2 = S2 * 2");
                      })));
    EXPECT_STREQ("S2 = S2 * 2", commands.At(0).m_strText.c_str());
}

TEST_F(PresentationCommandDialogsTest, RenamingACommonVariableIsSavedEvenWhenTheCodeIsCancelled)
{
    cCheckedVector<cEdCommand> commands;
    // The code dialog appears three times among the steps: before the first rename, between the
    // two, and after the second. Each input dialog must be closed before the next step can find
    // it.
    EXPECT_EQ(0, Insert(commands, kCmdKindExecuteCode,
                        {{L"コードの実行",
                          [](HWND d) {
                              Pick(d, IDC_CODE_COMMON_VAR, 2);
                              // Posted because the button opens another modal dialog: a sent click
                              // would not return until that dialog closed, and this step would
                              // block the one meant to fill it in.
                              PostMessageW(d, WM_COMMAND, MAKEWPARAM(IDC_CODE_COMMON_RENAME, BN_CLICKED), 0);
                          }},
                         {L"変数名の入力",
                          [](HWND d) {
                              Type(d, IDC_INPUT_EDIT, L"鍵");
                              Click(d, IDC_OK);
                          }},
                         {L"コードの実行", [](HWND d) {
                              // The renamed entry is shown at once and is still the chosen one.
                              EXPECT_EQ(L"003 鍵", SelectedText(d, IDC_CODE_COMMON_VAR));
                              Pick(d, IDC_CODE_STAGE_VAR, 1);
                              PostMessageW(d, WM_COMMAND, MAKEWPARAM(IDC_CODE_STAGE_RENAME, BN_CLICKED), 0);
                          }},
                         {L"変数名の入力",
                          [](HWND d) {
                              Type(d, IDC_INPUT_EDIT, L"裏口");
                              Click(d, IDC_OK);
                          }},
                         {L"コードの実行", [](HWND d) { Click(d, IDC_CANCEL); }}}));
    EXPECT_EQ(0, commands.Count());
    EXPECT_STREQ("鍵", CommonVarNames.At(3).m_strName.c_str());
    EXPECT_STREQ("裏口", Stage.m_ValInfos.At(2).m_strName.c_str());
    // The two kinds of name are kept differently: a stage name only marks the stage as changed,
    // while a common name goes to its own file right away.
    EXPECT_EQ(1, EditState.m_bModified) << "the stage's names go with the stage";
    // The common names are on disk although the code was cancelled.
    cCheckedVector<cEdValInfo> saved;
    ASSERT_TRUE(LoadValInfoFile(saved, "data\\GValInfo.dat"));
    // The file holds the whole table, not just the renamed entry, so the number still serves as
    // the index.
    ASSERT_EQ(256, saved.Count());
    EXPECT_STREQ("鍵", saved.At(3).m_strName.c_str());
}

// Numbers from a damaged or older file, past every table and list: each
// dialog opens on them (the sample drawn, the music's "再生" pressed), plays
// nothing, and Cancel leaves the command byte for byte. The code line holds
// a Shift-JIS text as it was and cuts a typed one on a character boundary.
TEST_F(PresentationCommandDialogsTest, StaleNumbersOpenAndCancelKeepsThem)
{
    // `look` examines the open dialog and may press its buttons; the Cancel comes afterwards, from
    // the loop below.
    struct cStale {
        int32_t kind;
        const wchar_t* caption;
        std::vector<int32_t> params;
        std::function<void(HWND)> look;
    };
    // Each list has as many parameters as a proper command of its kind (14, 8, 2, 1, 2 and none),
    // so only the values are out of range. For the screen colour, RDW_UPDATENOW makes the window
    // paint inside the step, so the drawing really runs on those values.
    const std::vector<cStale> cases = {
        {kCmdKindShowPicture, L"ピクチャーの表示", {500, 9, 9999, -9999, 0, 0, 1, 0, 7, 0, 0, 0, 1, 5000},
         [](HWND d) {
             // A number without an entry leaves the list with nothing chosen; it is not moved to
             // the nearest entry.
             EXPECT_EQ(L"", SelectedText(d, IDC_PICTURE_PICTURE));
             EXPECT_EQ(L"", SelectedText(d, IDC_PICTURE_DURATION));
         }},
        {kCmdKindChangeScreenColor, L"画面の色を変更", {999, -4, 300, 500, 0, -1, 1, 0},
         [](HWND d) { RedrawWindow(d, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN); }},
        {kCmdKindChangeBackground, L"背景の変更", {50, 9},
         [](HWND d) { EXPECT_EQ(L"", SelectedText(d, IDC_BACKGROUND_OPERATION)); }},
        {kCmdKindPlaySound, L"効果音の再生", {300},
         [](HWND d) { EXPECT_EQ(L"", SelectedText(d, IDC_PLAYSOUND_SOUND)); }},
        {kCmdKindPlayBgm, L"BGMの再生", {-7, 1},
         [](HWND d) {
             EXPECT_EQ(L"", SelectedText(d, IDC_PLAYBGM_BGM));
             // There is no song to play, and TearDown also makes sure that no box came up.
             Press(d, IDC_PLAYBGM_PLAY);
         }},
        {kCmdKindExecuteCode, L"コードの実行", {},
         [](HWND d) {
             EXPECT_EQ(L"C1 = 1 // 扉", Text(d, IDC_CODE_TEXT));
             // Sixty characters of two bytes each make 120 bytes, more than the 100 the line may
             // hold, so fifty remain.
             Type(d, IDC_CODE_TEXT, std::wstring(60, L'扉').c_str());
             const std::wstring typed = Text(d, IDC_CODE_TEXT);
             // With a length of -1 the count includes the closing null, which is taken off again.
             // 932 is the Shift-JIS code page, the encoding in which the limit is counted.
             const int bytes = WideCharToMultiByte(932, 0, typed.c_str(), -1, nullptr, 0, nullptr, nullptr) - 1;
             EXPECT_EQ(100, bytes) << "fifty double-byte characters, none split";
         }},
    };
    for (const cStale& k : cases) {
        SCOPED_TRACE(k.kind);
        cCheckedVector<cEdCommand> commands;
        cEdCommand c;
        c.m_byKind = static_cast<int8_t>(k.kind);
        c.m_Params.resize(k.params.size());
        for (size_t i = 0; i < k.params.size(); ++i)
            c.m_Params.At(static_cast<int32_t>(i)) = k.params[i];
        if (k.kind == kCmdKindExecuteCode)
            c.m_strText = "C1 = 1 // 扉";
        commands.push_back(c);
        // Taken from the list itself after the command is in it, so both dumps are made from the
        // same place and differ only if the dialog wrote something.
        const std::string before = Dump(commands);
        EXPECT_EQ(0, Edit(commands, 0, {{k.caption, [&k](HWND d) {
                                             k.look(d);
                                             Click(d, IDC_CANCEL);
                                         }}}));
        EXPECT_EQ(before, Dump(commands));
    }
}

// ---- the commands made here, saved in a stage and read back by the game ----

namespace {
class PresentationCommandsPlayed : public GoldenRunTest {
protected:
    // Puts the commands into the one flow of an enemy, saves the stage to a file and has the game
    // load it. It hides the base class's Enter, which is why that one is called by its full name.
    void Enter(const cCheckedVector<cEdCommand>& commands)
    {
        PlainStage(24, 15, 2, 12);
        Solid(0, 23, 13, 14);
        cEdChara c = Enemy();
        c.m_byFlying = 1;
        c.m_byCopies = 0;
        // Whatever flows the ready-made enemy has are removed, so the flow added below is number 0
        // and the only one, as the test expects.
        c.m_Flows.clear();
        cEdFlow f;
        f.m_byTrigger = 0;
        f.m_Commands = commands;
        c.m_Flows.push_back(f);
        Place(c, 8, 6);
        cEdStage stage = Stage;
        ASSERT_TRUE(stage.SaveFile("data\\stg4\\Commands.stg4_666"));
        // The stage in memory is wiped after saving, so the commands found afterwards can only
        // have come from the file.
        Stage.SetDefault();
        GoldenRunTest::Enter("Commands");
        ASSERT_EQ(1, CharaList.Count());
    }
};
} // namespace

TEST_F(PresentationCommandsPlayed, EveryKindMadeHereIsReadBackByTheGame)
{
    cCheckedVector<cEdCommand> commands;
    struct cMade {
        int32_t kind;
        const wchar_t* caption;
    };
    for (const cMade& k : {cMade{kCmdKindShowPicture, L"ピクチャーの表示"}, cMade{kCmdKindChangeScreenColor, L"画面の色を変更"},
                           cMade{kCmdKindChangeBackground, L"背景の変更"}, cMade{kCmdKindPlaySound, L"効果音の再生"},
                           cMade{kCmdKindPlayBgm, L"BGMの再生"}, cMade{kCmdKindExecuteCode, L"コードの実行"}}) {
        // A fresh list for each kind, because Insert adds at the top: in one shared list the kinds
        // would come out reversed. Appending each to `commands` keeps them in the order made.
        cCheckedVector<cEdCommand> one;
        ASSERT_EQ(1, Insert(one, k.kind, ThenOk(k.caption, [&](HWND d) {
                                // The other kinds are confirmed with their defaults; this one gets
                                // a line so that its text is carried through the file as well.
                                if (k.kind == kCmdKindExecuteCode)
                                    Type(d, IDC_CODE_TEXT, L"C1 = C1 + 1");
                            })));
        commands.push_back(one.At(0));
    }
    Enter(commands);
    ASSERT_EQ(2, Stage.m_PlacedCharas.Count());
    // The second of the two placed characters is the enemy from Enter, so index 0 must not be used
    // here.
    const cEdChara& placed = Stage.m_PlacedCharas.At(1);
    ASSERT_EQ(1, placed.m_Flows.Count());
    const cCheckedVector<cEdCommand>& loaded = placed.m_Flows.At(0).m_Commands;
    ASSERT_EQ(commands.Count(), loaded.Count());
    // Compared position by position, so a command lost, changed or moved by saving and loading
    // shows up with its index.
    for (int32_t i = 0; i < commands.Count(); ++i)
        EXPECT_EQ(BytesOf(commands.At(i)), BytesOf(loaded.At(i))) << i;
}

// ---- a look at each window (in the screenshot folder) ----

TEST_F(PresentationCommandDialogsTest, Screenshots)
{
    // Run in this fixture so that the lists in the pictures are filled from the names given in
    // SetUp.
    ShootEachCommandDialog(kCmdKindShowPicture, kCmdKindExecuteCode);
}

}  // namespace presentation_command_dialogs_test
