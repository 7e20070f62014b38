// The graphic change, animation set, animation, effect, chara effect and
// screen effect command dialogs under Wine, opened from a flow's command
// list through the command chooser as the flow page opens them: each kind's
// new command shown, filled in and confirmed (its record and list text read
// back), the graphic number's and offset's ranges, the effect's enable rules
// and parallel flag, Cancel; then the commands saved in a stage and read
// back by the game's stage loader.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "common/platform/Sys.h"
#include "common/platform/win32/Sjis.h"
#include "editor/flows/win32/ChangeGraphicDialog.h"
#include "editor/flows/win32/EffectCommandDialogs.h"
#include "editor/flows/win32/RunEffectDialog.h"
#include "editor/shell/graphics/win32/GraphicChipDialog.h"
#include "game/data/records/Database.h"
#include "game/data/records/EdStage.h"
#include "tests/common/window/win32/DialogDriver.h"
#include "tests/common/window/win32/WindowTestSupport.h"
#include "tests/editor/data/EdTestSupport.h"
#include "tests/editor/flows/win32/CommandDialogsTest.h"
#include "tests/editor/flows/win32/FlowTestHost.h"
#include "tests/game/play/GoldenRun.h"

using namespace tw_test;

// A namespace of its own: the test programs compile their files in batches,
// where this file's helpers would meet the same names of the others.
namespace graphic_command_dialogs_test {

namespace {




// A new command of the kind inserted at the list's top through the chooser,
// its dialog's steps run; the host's rows afterwards in *lpRows.
int32_t Insert(cCheckedVector<cEdCommand>& commands, int32_t kind, std::deque<cDialogStep> kindSteps,
               std::vector<std::wstring>* lpRows = nullptr)
{
    // The host gets a pointer to the caller's list, not a copy, so what the chooser inserts is in
    // `commands` once this returns.
    cFlowHost host(&commands);
    // The steps follow the order in which the windows come up: the host, the chooser, the kind's
    // own dialog, then the host again. A step in the wrong place would wait for a window that is
    // not there.
    std::deque<cDialogStep> steps{{kHost,
                                   [](HWND dlg) {
                                       SelectRow(dlg, 0);
                                       // Click posts its message. Handling the button runs the
                                       // whole chooser before it returns, so a sent click would
                                       // keep this step from ending while the next ones are needed
                                       // to close that chooser.
                                       Click(dlg, IDC_CMD_TEST_INSERT);
                                   }},
                                  {kChooser, [kind](HWND dlg) { Click(dlg, ButtonOf(kind)); }}};
    for (cDialogStep& s : kindSteps)
        steps.push_back(std::move(s));
    // The rows have to be read here, while the host's list box still exists. After DoModal the
    // window is gone and just the commands are left.
    steps.push_back({kHost, [lpRows](HWND dlg) {
                         if (lpRows)
                             *lpRows = ListRows(dlg);
                         PostMessageW(dlg, WM_CLOSE, 0, 0);
                     }});
    // The driver is made before DoModal because DoModal does not return until the host closes. The
    // steps run while it is waiting.
    cDialogDriver driver(std::move(steps));
    host.DoModal(0);
    EXPECT_TRUE(driver.Done());
    // This is the chooser's result as the button's handler stored it, not DoModal's: 1 after OK, 0
    // after Cancel. It stays at the host's initial -1 if the handler never got to store one.
    return host.m_nResult;
}
// The list's command at `row` edited through the chooser.
int32_t Edit(cCheckedVector<cEdCommand>& commands, int row, std::deque<cDialogStep> kindSteps)
{
    // As in Insert, the host works on the caller's list. There is no chooser step here, because
    // "編集" opens the dialog of the command's kind directly.
    cFlowHost host(&commands);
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
// Wraps what a test does in a dialog into one step that ends with OK. `act` is captured by value
// since the step runs long after this function has returned. It finishes before the posted OK is
// handled, so it sees the dialog as it was before confirming.
std::deque<cDialogStep> ThenOk(const wchar_t* caption, std::function<void(HWND)> act)
{
    return {{caption, [act](HWND d) {
                 act(d);
                 Click(d, IDC_OK);
             }}};
}

// Sizes the table to exactly these names, so that a test can count on the indexes: names[i] is
// record i, and a list's length follows from the number of names. An empty first name stands for
// record 0, which the dialogs do not list under a number.
template <class T>
void Name(cCheckedVector<T>& table, std::vector<const char*> names)
{
    table.resize(names.size());
    for (size_t i = 0; i < names.size(); ++i)
        table.At(static_cast<int32_t>(i)).m_strName = names[i];
}

// The database tables the dialogs list, named; restored afterwards.
class GraphicCommandDialogsTest : public ed_test::EditorDataTest {
protected:
    void SetUp() override
    {
        EditorDataTest::SetUp();
        // The whole database is copied after the base class has set it up, so TearDown brings back
        // that state, including tables a test resizes itself.
        m_saved = Database;
        Name(Database.m_AnimeSets, {"歩き", "飛び"});
        Name(Database.m_Animes, {"", "回転", "点滅"});
        Name(Database.m_CharaExcBmps, {"", "ボス", "旗"});
        Name(Database.m_Effects, {"", "爆発", "煙"});
        Name(Database.m_CharaEffects, {"", "揺れ"});
        Name(Database.m_ScrEffects, {"", "地震", "暗転"});
        // A message box is recorded and answered with OK at once. A real one would wait for a
        // click that no step gives.
        SysSetMessageBoxHook([](const char* text, const char*, UINT) {
            Boxes().push_back(text);
            return IDOK;
        });
        // The list is static and outlives each test, so it may not start with another test's
        // texts.
        Boxes().clear();
    }
    void TearDown() override
    {
        // A message box is a failure in these tests. The text after << is evaluated only when the
        // check fails, so front() is not called on an empty list.
        EXPECT_TRUE(Boxes().empty()) << Boxes().front();
        SysSetMessageBoxHook(nullptr);
        // Undone in the reverse order of SetUp: the database goes back before the base class takes
        // down its own part.
        Database = m_saved;
        EditorDataTest::TearDown();
    }
    // Static, because the hook is a lambda without captures and has no fixture object to reach the
    // list through.
    static std::vector<std::string>& Boxes()
    {
        static std::vector<std::string> boxes;
        return boxes;
    }

    cDatabase m_saved;
};

// One kind's round trip. `fill` runs inside the open dialog, `check` on the stored command after
// the host has closed, so the two share nothing but the record itself.
struct cKindCase {
    int32_t kind;
    const wchar_t* caption;
    std::function<void(HWND)> fill;   // reads the defaults (EXPECTs) and types
    std::function<void(const cEdCommand&)> check;
};

// The dialogs list tables of different shapes, so an entry's position relates to its record in
// three ways: entry i is record i, entry i is record i + 1, or a special entry takes the place of
// record 0. The values picked and checked below show which applies to each.
std::vector<cKindCase> KindCases()
{
    return {
        {kCmdKindChangeGraphic, L"グラフィックの変更",
         [](HWND d) {
             EXPECT_EQ(L"キャラ", SelectedText(d, IDC_CHGGRAPHIC_KIND));
             EXPECT_EQ(L"1", Text(d, IDC_CHGGRAPHIC_NUMBER));
             EXPECT_EQ(L"0", Text(d, IDC_CHGGRAPHIC_OFFSET));
             EXPECT_TRUE(Enabled(d, IDC_CHGGRAPHIC_OFFSET));
             EXPECT_TRUE(Enabled(d, IDC_CHGGRAPHIC_LIST));
             // The offset is typed while the kind is still the default chara, which is the kind
             // with the range -19..19. The result is seen in the stored record, where -25 has
             // become -19.
             Type(d, IDC_CHGGRAPHIC_OFFSET, L"-25");   // held to -19
             Type(d, IDC_CHGGRAPHIC_NUMBER, L"42");
         },
         [](const cEdCommand& c) {
             // An ASSERT in a lambda leaves just that lambda. Here it keeps At from being called
             // past the end of a short parameter list, while the test goes on with its other
             // checks.
             ASSERT_EQ(3, c.m_Params.Count());
             EXPECT_EQ(1, c.m_Params.At(0));
             EXPECT_EQ(42, c.m_Params.At(1));
             EXPECT_EQ(-19, c.m_Params.At(2));
         }},
        {kCmdKindChangeAnimeSet, L"基本アニメセットの変更",
         [](HWND d) {
             EXPECT_EQ(L"001 歩き", SelectedText(d, IDC_CHGANIMESET_SET));
             // Both records are listed, as this table has no unnamed record 0. The label counts
             // from 1 while the stored value counts from 0.
             EXPECT_EQ(2, Count(d, IDC_CHGANIMESET_SET));
             EXPECT_EQ(L"002 飛び", Entry(d, IDC_CHGANIMESET_SET, 1));
         },
         [](const cEdCommand& c) {
             ASSERT_EQ(1, c.m_Params.Count());
             EXPECT_EQ(0, c.m_Params.At(0)) << "\"001\" is record 0";
         }},
        {kCmdKindRunAnime, L"アニメの実行",
         [](HWND d) {
             EXPECT_EQ(L"001 回転", SelectedText(d, IDC_RUNANIME_ANIME));
             // Three records give two entries, because the unnamed record 0 is left out.
             EXPECT_EQ(2, Count(d, IDC_RUNANIME_ANIME));
             // Entry 1 is "002 点滅". With record 0 not listed, the stored number is the entry plus
             // one, so the check expects 2.
             Pick(d, IDC_RUNANIME_ANIME, 1);
         },
         [](const cEdCommand& c) {
             ASSERT_EQ(1, c.m_Params.Count());
             EXPECT_EQ(2, c.m_Params.At(0));
         }},
        {kCmdKindRunEffect, L"エフェクトの実行",
         [](HWND d) {
             EXPECT_EQ(L"001 爆発", SelectedText(d, IDC_RUNEFFECT_EFFECT));
             // The entry for erasing stands where record 0 would be, so here an entry's position
             // equals the record number: entry 2 is stored as 2.
             EXPECT_EQ(L"エフェクトの消去", Entry(d, IDC_RUNEFFECT_EFFECT, 0));
             EXPECT_EQ(L"画面中央に表示", SelectedText(d, IDC_RUNEFFECT_PLACE));
             EXPECT_EQ(L"100", Text(d, IDC_RUNEFFECT_SCALE));
             EXPECT_FALSE(Checked(d, IDC_RUNEFFECT_PAUSE));
             // The coordinates start greyed since the default place, the middle of the screen,
             // does not use them. Place 4 turns them on, so it is picked before they are typed.
             EXPECT_FALSE(Enabled(d, IDC_RUNEFFECT_X));
             EXPECT_FALSE(Enabled(d, IDC_RUNEFFECT_Y));
             Pick(d, IDC_RUNEFFECT_PLACE, 4);   // "ステージ座標で指定"
             EXPECT_TRUE(Enabled(d, IDC_RUNEFFECT_X));
             EXPECT_TRUE(Enabled(d, IDC_RUNEFFECT_Y));
             Type(d, IDC_RUNEFFECT_X, L"600");   // held to 511
             Type(d, IDC_RUNEFFECT_Y, L"9");
             Type(d, IDC_RUNEFFECT_DX, L"-8");
             Type(d, IDC_RUNEFFECT_DY, L"16");
             Type(d, IDC_RUNEFFECT_SCALE, L"0");   // held to 1
             Pick(d, IDC_RUNEFFECT_EFFECT, 2);
         },
         [](const cEdCommand& c) {
             // The parameters are, in order, the effect, the place, x, y, the two offsets, the
             // scale and the pause box. The typed 600 and 0 arrive as 511 and 1.
             ASSERT_EQ(8, c.m_Params.Count());
             EXPECT_EQ(2, c.m_Params.At(0));
             EXPECT_EQ(4, c.m_Params.At(1));
             EXPECT_EQ(511, c.m_Params.At(2));
             EXPECT_EQ(9, c.m_Params.At(3));
             EXPECT_EQ(-8, c.m_Params.At(4));
             EXPECT_EQ(16, c.m_Params.At(5));
             EXPECT_EQ(1, c.m_Params.At(6));
             EXPECT_EQ(0, c.m_Params.At(7));
             EXPECT_EQ(1, c.m_bParallel) << "an effect that does not pause runs in parallel";
         }},
        {kCmdKindRunCharaEffect, L"キャラエフェクトの実行",
         [](HWND d) {
             EXPECT_EQ(L"001 揺れ", SelectedText(d, IDC_RUNCHARAEFFECT_EFFECT));
             EXPECT_EQ(L"なし", Entry(d, IDC_RUNCHARAEFFECT_EFFECT, 0));
             EXPECT_EQ(L"通常実行", SelectedText(d, IDC_RUNCHARAEFFECT_MODE));
             EXPECT_FALSE(Checked(d, IDC_RUNCHARAEFFECT_LOOP));
             Pick(d, IDC_RUNCHARAEFFECT_MODE, 2);
             SetCheck(d, IDC_RUNCHARAEFFECT_LOOP, true);
         },
         [](const cEdCommand& c) {
             // The effect was left at its default, entry 1, so the first parameter also checks
             // that a default the user never touched is stored.
             ASSERT_EQ(3, c.m_Params.Count());
             EXPECT_EQ(1, c.m_Params.At(0));
             EXPECT_EQ(2, c.m_Params.At(1));
             EXPECT_EQ(1, c.m_Params.At(2));
         }},
        {kCmdKindRunScreenEffect, L"画面エフェクトの実行",
         [](HWND d) {
             EXPECT_EQ(L"001 地震", SelectedText(d, IDC_RUNSCREENEFFECT_EFFECT));
             // "なし" in place of record 0 plus the two named records. Picking entry 0 therefore
             // stores 0, which is a valid choice here and not a missing one.
             EXPECT_EQ(3, Count(d, IDC_RUNSCREENEFFECT_EFFECT));
             Pick(d, IDC_RUNSCREENEFFECT_EFFECT, 0);   // "なし"
             Pick(d, IDC_RUNSCREENEFFECT_MODE, 1);
         },
         [](const cEdCommand& c) {
             ASSERT_EQ(3, c.m_Params.Count());
             EXPECT_EQ(0, c.m_Params.At(0));
             EXPECT_EQ(1, c.m_Params.At(1));
             EXPECT_EQ(0, c.m_Params.At(2));
         }},
    };
}

} // namespace

TEST_F(GraphicCommandDialogsTest, EachKindFromAFlowStoresWhatItsDialogShows)
{
    for (const cKindCase& k : KindCases()) {
        SCOPED_TRACE(WideToSjis(k.caption));
        // A fresh list for each kind, so the new command is at index 0 and nothing of the kind
        // before it is left.
        cCheckedVector<cEdCommand> commands;
        std::vector<std::wstring> rows;
        EXPECT_EQ(1, Insert(commands, k.kind, ThenOk(k.caption, k.fill), &rows));
        ASSERT_EQ(1, commands.Count());
        const cEdCommand& c = commands.At(0);
        EXPECT_EQ(k.kind, c.m_byKind);
        EXPECT_EQ(0, c.m_sTime);
        k.check(c);
        // The effect is left out because its flag follows the pause box. Its own check covers
        // that.
        if (k.kind != kCmdKindRunEffect)
            EXPECT_EQ(1, c.m_bParallel);
        ASSERT_FALSE(rows.empty());
        cString text;
        CommandListRow(text, 0, &c);
        // The expected text is made from the stored command by CommandListRow, the function the
        // host's list was given. A difference means that the list box was showing something other
        // than the command as it was finally stored.
        EXPECT_EQ(SjisToWide(text.c_str()), rows[0]);
    }
}

TEST_F(GraphicCommandDialogsTest, TheGraphicKindSetsTheNumbersAndOffsetsRanges)
{
    cCheckedVector<cEdCommand> commands;
    ASSERT_EQ(1, Insert(commands, kCmdKindChangeGraphic, ThenOk(L"グラフィックの変更", [](HWND d) {
                            Type(d, IDC_CHGGRAPHIC_OFFSET, L"7");
                            // A block: the offset greyed, its value kept.
                            Pick(d, IDC_CHGGRAPHIC_KIND, 0);
                            // Greying a control does not empty it. The 7 typed for a chara is
                            // still there and would be stored by OK.
                            EXPECT_FALSE(Enabled(d, IDC_CHGGRAPHIC_OFFSET));
                            EXPECT_EQ(L"7", Text(d, IDC_CHGGRAPHIC_OFFSET));
                            EXPECT_TRUE(Enabled(d, IDC_CHGGRAPHIC_LIST));
                            // 119 is a valid number for a block, chosen to lie far outside the
                            // next kind's range, so that the change of kind has something to cut
                            // down.
                            Type(d, IDC_CHGGRAPHIC_NUMBER, L"119");
                            // Three special bitmaps: 1..2, no picker, the offset to 239.
                            Pick(d, IDC_CHGGRAPHIC_KIND, 4);
                            // The number is cut to the new range as soon as the kind changes,
                            // without any typing. The table has three records and record 0 is
                            // reserved, so 119 becomes 2.
                            EXPECT_EQ(L"2", Text(d, IDC_CHGGRAPHIC_NUMBER));
                            EXPECT_FALSE(Enabled(d, IDC_CHGGRAPHIC_LIST));
                            EXPECT_TRUE(Enabled(d, IDC_CHGGRAPHIC_OFFSET));
                            // One step up from the upper end: the spin control keeps to the same
                            // range as typing does.
                            Spin(d, IDC_CHGGRAPHIC_NUMBER_SPIN, 1);
                            EXPECT_EQ(L"2", Text(d, IDC_CHGGRAPHIC_NUMBER));
                            Type(d, IDC_CHGGRAPHIC_OFFSET, L"200");
                            EXPECT_EQ(L"200", Text(d, IDC_CHGGRAPHIC_OFFSET));
                        })));
    ASSERT_EQ(1, commands.Count());
    EXPECT_EQ(4, commands.At(0).m_Params.At(0));
    EXPECT_EQ(2, commands.At(0).m_Params.At(1));
    EXPECT_EQ(200, commands.At(0).m_Params.At(2));

    // Back to a chara: the offset is held to -19..19 again.
    ASSERT_EQ(1, Edit(commands, 0, ThenOk(L"グラフィックの変更", [](HWND d) {
                          EXPECT_EQ(L"専用bmp", SelectedText(d, IDC_CHGGRAPHIC_KIND));
                          EXPECT_EQ(L"200", Text(d, IDC_CHGGRAPHIC_OFFSET));
                          Pick(d, IDC_CHGGRAPHIC_KIND, 1);
                          // The same applies to the offset: 200 is cut to 19 by the change of kind
                          // alone, and OK stores the cut value.
                          EXPECT_EQ(L"19", Text(d, IDC_CHGGRAPHIC_OFFSET));
                      })));
    EXPECT_EQ(19, commands.At(0).m_Params.At(2));

    // With only the reserved special bitmap the range stays 1..1.
    Database.m_CharaExcBmps.resize(1);
    // With a single record the highest index would be 0, below the lower end of 1. The range then
    // holds just 1, and the typed 5 becomes 1. The change to the database is undone by TearDown.
    ASSERT_EQ(1, Edit(commands, 0, ThenOk(L"グラフィックの変更", [](HWND d) {
                          Pick(d, IDC_CHGGRAPHIC_KIND, 4);
                          Type(d, IDC_CHGGRAPHIC_NUMBER, L"5");
                          EXPECT_EQ(L"1", Text(d, IDC_CHGGRAPHIC_NUMBER));
                      })));
    EXPECT_EQ(1, commands.At(0).m_Params.At(1));
}

TEST_F(GraphicCommandDialogsTest, TheEffectsPauseDecidesItsParallelFlagAndErasingGreysTheRest)
{
    cCheckedVector<cEdCommand> commands;
    ASSERT_EQ(1, Insert(commands, kCmdKindRunEffect, ThenOk(L"エフェクトの実行", [](HWND d) {
                            SetCheck(d, IDC_RUNEFFECT_PAUSE, true);
                        })));
    ASSERT_EQ(1, commands.Count());
    EXPECT_EQ(1, commands.At(0).m_Params.At(7));
    EXPECT_EQ(0, commands.At(0).m_bParallel) << "a pausing effect is not parallel";

    ASSERT_EQ(1, Edit(commands, 0, ThenOk(L"エフェクトの実行", [](HWND d) {
                          // The place is picked first, because choosing the erase entry greys it.
                          // The 3 must still be stored afterwards.
                          Pick(d, IDC_RUNEFFECT_PLACE, 3);
                          Pick(d, IDC_RUNEFFECT_EFFECT, 0);   // "エフェクトの消去"
                          for (WORD id : {IDC_RUNEFFECT_PLACE, IDC_RUNEFFECT_X, IDC_RUNEFFECT_Y, IDC_RUNEFFECT_DX,
                                          IDC_RUNEFFECT_DY, IDC_RUNEFFECT_SCALE, IDC_RUNEFFECT_PAUSE})
                              EXPECT_FALSE(Enabled(d, id)) << id;
                          EXPECT_TRUE(Enabled(d, IDC_RUNEFFECT_EFFECT));
                      })));
    EXPECT_EQ(0, commands.At(0).m_Params.At(0));
    EXPECT_EQ(3, commands.At(0).m_Params.At(1)) << "greyed controls keep what they hold";
    EXPECT_EQ(0, commands.At(0).m_bParallel) << "the pause box still holds its tick";
}

TEST_F(GraphicCommandDialogsTest, CancelLeavesNoNewCommandAndAnEditedOneAsItWas)
{
    cCheckedVector<cEdCommand> commands;
    // The loop goes through the kind numbers from the first to the last, so it counts on these
    // kinds being numbered without gaps. A kind added outside the range would not be covered.
    for (int32_t kind = kCmdKindChangeGraphic; kind <= kCmdKindRunScreenEffect; ++kind) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(0, Insert(commands, kind, {{L"", [](HWND d) { Click(d, IDC_CANCEL); }}}));
        EXPECT_EQ(0, commands.Count());
    }
    // An existing effect with a short parameter list and a stale effect number.
    cEdCommand c;
    c.m_byKind = static_cast<int8_t>(kCmdKindRunEffect);
    c.m_bParallel = 0;
    // Three parameters where the dialog stores eight. If the dialog worked on the record itself,
    // opening it could already lengthen the list. Dump writes the parameters as they are, so that
    // would show even after Cancel.
    c.m_Params.resize(3);
    c.m_Params.At(0) = 40;
    commands.push_back(c);
    const std::string before = Dump(commands);
    EXPECT_EQ(0, Edit(commands, 0, {{L"エフェクトの実行", [](HWND d) {
                                        Pick(d, IDC_RUNEFFECT_EFFECT, 1);
                                        SetCheck(d, IDC_RUNEFFECT_PAUSE, true);
                                        Click(d, IDC_CANCEL);
                                    }}}));
    EXPECT_EQ(before, Dump(commands));
}

// "一覧" opens the chip picker of the kind shown: a chip clicked becomes the
// number, the picker closed without a click leaves it.
TEST_F(GraphicCommandDialogsTest, TheChipPickerSetsTheNumberAndClosedLeavesIt)
{
    cCheckedVector<cEdCommand> commands;
    cEdCommand c;
    c.m_byKind = static_cast<int8_t>(kCmdKindChangeGraphic);
    c.m_Params.resize(3);
    c.m_Params.At(0) = 2;   // "アイテム"
    c.m_Params.At(1) = 5;
    commands.push_back(c);
    std::wstring picked, afterClose;
    // Tells the picker from the command dialog by its window handle. CurrentChipPicker is tested
    // first because it gives null while no picker is open.
    auto isPicker = [](HWND d) { return CurrentChipPicker() && CurrentChipPicker()->m_hWnd == d; };
    // Posted, so that the step ends before the picker comes up. The next step is the one that
    // works in it.
    auto openPicker = [](HWND d) { PostMessageW(GetDlgItem(d, IDC_CHGGRAPHIC_LIST), BM_CLICK, 0, 0); };
    EXPECT_EQ(1, Edit(commands, 0,
                      {{L"グラフィックの変更", openPicker},
                       // Column 1, row 2 of the item chips: 1 x 15 + 2. Sent, so that
                       // the picker has ended when the next step looks.
                       {L"", [](HWND d) { SendMessageW(d, WM_LBUTTONDOWN, 0, MAKELPARAM(40, 70)); }, isPicker},
                       {L"グラフィックの変更",
                        [&](HWND d) {
                            // Read once the picker has ended, then the picker is opened a second
                            // time from the same dialog. The value kept here is what closing
                            // without a click must leave.
                            picked = Text(d, IDC_CHGGRAPHIC_NUMBER);
                            openPicker(d);
                        }},
                       {L"", [](HWND d) { SendMessageW(d, WM_CLOSE, 0, 0); }, isPicker},
                       {L"グラフィックの変更", [&](HWND d) {
                            afterClose = Text(d, IDC_CHGGRAPHIC_NUMBER);
                            Click(d, IDC_OK);
                        }}}));
    EXPECT_EQ(L"17", picked);
    EXPECT_EQ(picked, afterClose);
    // Picking a chip changes the number and not the kind: it is still 2 after OK.
    EXPECT_EQ(2, commands.At(0).m_Params.At(0));
    EXPECT_EQ(17, commands.At(0).m_Params.At(1));
}

// Numbers from a damaged or older file, past every table and list: each
// dialog opens on them (the preview drawn), shows no entry for them, and
// Cancel leaves the command byte for byte.
TEST_F(GraphicCommandDialogsTest, StaleNumbersOpenAndCancelKeepsThem)
{
    struct cStale {
        int32_t kind;
        const wchar_t* caption;
        std::vector<int32_t> params;
        std::function<void(HWND)> look;
    };
    const std::vector<cStale> cases = {
        {kCmdKindChangeGraphic, L"グラフィックの変更", {9, 30000, -30000},
         [](HWND d) {
             EXPECT_EQ(L"", SelectedText(d, IDC_CHGGRAPHIC_KIND));
             // An unknown kind has the ranges of any kind but the two named.
             EXPECT_FALSE(Enabled(d, IDC_CHGGRAPHIC_OFFSET));
             EXPECT_TRUE(Enabled(d, IDC_CHGGRAPHIC_LIST));
             // The field shows the number cut to its range, 30000 as 119, while the record still
             // holds 30000. That is why Cancel, and not OK, is used to see the command kept.
             EXPECT_EQ(L"119", Text(d, IDC_CHGGRAPHIC_NUMBER));
             // RDW_UPDATENOW paints before the call returns. Without it the dialog could be
             // cancelled before its preview had ever been drawn with the stale numbers.
             RedrawWindow(d, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
         }},
        {kCmdKindChangeGraphic, L"グラフィックの変更", {4, 30000, 30000},
         [](HWND d) {
             EXPECT_EQ(L"専用bmp", SelectedText(d, IDC_CHGGRAPHIC_KIND));
             // The upper end comes from the three records named in SetUp, so 30000 shows as 2 here
             // and not as 119.
             EXPECT_EQ(L"2", Text(d, IDC_CHGGRAPHIC_NUMBER));
             RedrawWindow(d, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
         }},
        {kCmdKindChangeAnimeSet, L"基本アニメセットの変更", {99},
         [](HWND d) { EXPECT_EQ(L"", SelectedText(d, IDC_CHGANIMESET_SET)); }},
        {kCmdKindRunAnime, L"アニメの実行", {-5},
         [](HWND d) { EXPECT_EQ(L"", SelectedText(d, IDC_RUNANIME_ANIME)); }},
        {kCmdKindRunEffect, L"エフェクトの実行", {40, 9, 9999, -9999, 0, 0, 0, 1},
         [](HWND d) { EXPECT_EQ(L"", SelectedText(d, IDC_RUNEFFECT_PLACE)); }},
        {kCmdKindRunCharaEffect, L"キャラエフェクトの実行", {77, 9, 1},
         [](HWND d) { EXPECT_EQ(L"", SelectedText(d, IDC_RUNCHARAEFFECT_EFFECT)); }},
        {kCmdKindRunScreenEffect, L"画面エフェクトの実行", {-1, -1, 1},
         [](HWND d) { EXPECT_EQ(L"", SelectedText(d, IDC_RUNSCREENEFFECT_MODE)); }},
    };
    for (const cStale& k : cases) {
        SCOPED_TRACE(k.kind);
        cCheckedVector<cEdCommand> commands;
        cEdCommand c;
        c.m_byKind = static_cast<int8_t>(k.kind);
        c.m_Params.resize(k.params.size());
        for (size_t i = 0; i < k.params.size(); ++i)
            c.m_Params.At(static_cast<int32_t>(i)) = k.params[i];
        commands.push_back(c);
        // Taken before the dialog opens. Since Dump adds the raw parameters to the saved bytes,
        // the comparison below also covers numbers that the dialog showed cut down.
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
class GraphicCommandsPlayed : public GoldenRunTest {
protected:
    // Puts the commands into a stage as the single flow of one chara, saves it and loads it the
    // way the game does. It hides the base class's Enter, which is why the call below is
    // qualified.
    void Enter(const cCheckedVector<cEdCommand>& commands)
    {
        PlainStage(24, 15, 2, 12);
        Solid(0, 23, 13, 14);
        cEdChara c = Enemy();
        c.m_byFlying = 1;
        c.m_byCopies = 0;
        // The enemy's own flows are dropped, so flow 0 of the loaded chara can be none but the one
        // added here.
        c.m_Flows.clear();
        cEdFlow f;
        f.m_byTrigger = 0;
        f.m_Commands = commands;
        c.m_Flows.push_back(f);
        Place(c, 8, 6);
        cEdStage stage = Stage;
        ASSERT_TRUE(stage.SaveFile("data\\stg4\\Commands.stg4_666"));
        // The stage in memory is reset between saving and loading. What the test then finds in it
        // must have come from the file.
        Stage.SetDefault();
        GoldenRunTest::Enter("Commands");
        ASSERT_EQ(1, CharaList.Count());
    }
};
} // namespace

TEST_F(GraphicCommandsPlayed, EveryKindMadeHereIsReadBackByTheGame)
{
    cCheckedVector<cEdCommand> commands;
    struct cMade {
        int32_t kind;
        const wchar_t* caption;
    };
    for (const cMade& k : {cMade{kCmdKindChangeGraphic, L"グラフィックの変更"},
                           cMade{kCmdKindChangeAnimeSet, L"基本アニメセットの変更"},
                           cMade{kCmdKindRunAnime, L"アニメの実行"}, cMade{kCmdKindRunEffect, L"エフェクトの実行"},
                           cMade{kCmdKindRunCharaEffect, L"キャラエフェクトの実行"},
                           cMade{kCmdKindRunScreenEffect, L"画面エフェクトの実行"}}) {
        cCheckedVector<cEdCommand> one;
        // Each command is made in a list of its own and then appended. Insert works at the top of
        // a list, so one shared list would not keep the order of the kinds.
        ASSERT_EQ(1, Insert(one, k.kind, ThenOk(k.caption, [&](HWND d) {
                                // The other kinds are confirmed with their defaults. The graphic
                                // number is changed to 3 so that at least one stored value differs
                                // from a new command's.
                                if (k.kind == kCmdKindChangeGraphic)
                                    Type(d, IDC_CHGGRAPHIC_NUMBER, L"3");
                            })));
        commands.push_back(one.At(0));
    }
    Enter(commands);
    ASSERT_EQ(2, Stage.m_PlacedCharas.Count());
    // The chara placed by Enter is the second one in the loaded stage.
    const cEdChara& placed = Stage.m_PlacedCharas.At(1);
    ASSERT_EQ(1, placed.m_Flows.Count());
    const cCheckedVector<cEdCommand>& loaded = placed.m_Flows.At(0).m_Commands;
    ASSERT_EQ(commands.Count(), loaded.Count());
    // The commands are compared in their saved form, which covers the fields a command writes
    // without naming each of them.
    for (int32_t i = 0; i < commands.Count(); ++i)
        EXPECT_EQ(BytesOf(commands.At(i)), BytesOf(loaded.At(i))) << i;
}

// ---- a look at each window (in the screenshot folder) ----

TEST_F(GraphicCommandDialogsTest, Screenshots)
{
    // As in the Cancel test, the two kinds are the ends of a range of kind numbers.
    ShootEachCommandDialog(kCmdKindChangeGraphic, kCmdKindRunScreenEffect);
}

}  // namespace graphic_command_dialogs_test
