// The chara data sheet and its flow page, driven as the author works them:
// opened from a stage palette entry and from the map, its three field pages
// edited, applied and saved, the stage read back by the game's loader; what
// the operation offers on each page; cancel; the flow page making a flow
// through the condition, key condition and command dialogs (its lists'
// buttons, accelerators and menus), the trigger's group and note, pasted
// flows and commands checked against the palettes, and the page run alone
// for an item's flow change.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/platform/Sys.h"
#include "common/platform/win32/Sjis.h"
#include "common/window/win32/DlgManager.h"
#include "editor/data/EdDefaults.h"
#include "editor/data/EditConfig.h"
#include "editor/data/EditState.h"
#include "editor/data/PrjOption.h"
#include "editor/data/StageDocument.h"
#include "editor/data/StageLoad.h"
#include "editor/flows/CommandKinds.h"
#include "editor/flows/win32/CommandChooserIds.h"
#include "editor/flows/win32/ConditionKindChooserIds.h"
#include "editor/flows/win32/KeyCondDialogIds.h"
#include "editor/flows/win32/WarpDialogIds.h"
#include "editor/framework/EdClose.h"
#include "editor/objects/sheets/SheetRules.h"
#include "editor/objects/sheets/win32/CharaDataSheet.h"
#include "editor/objects/sheets/win32/CharaDataPage4.h"
#include "editor/objects/sheets/win32/OpenDataSheet.h"
#include "editor/objects/palettes/win32/PaletteWindow.h"
#include "editor/shell/MapEdit.h"
#include "editor/shell/win32/EditorApp.h"
#include "editor/shell/win32/StageEditWindow.h"
#include "game/data/StageLoader.h"
#include "game/data/records/EdCommand.h"
#include "tests/common/render/BmpFixture.h"
#include "tests/common/window/win32/DialogDriver.h"
#include "tests/common/window/win32/WindowTestSupport.h"
#include "tests/editor/data/EdTestSupport.h"
#include "tests/editor/objects/PaletteTestSupport.h"
#include "tests/editor/objects/win32/PaletteWindowsFixture.h"
#include "tests/game/play/PlayWorldSupport.h"
#include "game/data/records/InputState.h"
#include "game/shell/Input.h"

#include <commctrl.h>

using namespace ed_test;
using namespace tw_test;
using namespace palette_test;

namespace chara_sheet_test {

const char kPath[] = "data\\stg4\\c.stg4_666";

std::vector<uint8_t> FlowBytes(const cEdFlow& f)
{
    cEdFlow copy = f;
    return RecordBytes(copy);
}

// The game played headless on the sample game's data: a plain stage with a
// flying enemy at (8, 6) whose only flow is the one given; how far the enemy
// moved along x after the frames, with "←" and Z held throughout or nothing.
class cPlayRun : public PlayWorldTest {
public:
    void TestBody() override {}
    double Moved(const cEdFlow& flow, bool bKeys, int frames)
    {
        SetUp();
        SystemData.m_bReplaySaveKeys = 0;
        InputStates.clear();
        PlayerInput(InputStates);
        PlainStage(24, 15, 2, 12);
        cEdChara e = Enemy();
        e.m_byFlying = 1;
        e.m_byCopies = 0;
        e.m_Flows.clear();
        e.m_Flows.push_back(flow);
        e.m_sCellX = 8;
        e.m_sCellY = 6;
        Stage.m_PlacedCharas.push_back(e);
        double moved = -1;
        if (Play().SetStage(0, 1) && CharaList.Count() == 1) {
            Play().m_nState = 2;
            Play().m_nSubState = 0;
            const double x0 = CharaList.Raw().front()->m_dX;
            for (int f = 0; f < frames; ++f) {
                cInputState& in = PlayerInput(InputStates);
                in.m_wDirection = bKeys ? kInputLeft : 0;
                in.m_wButtons = bKeys ? 1 : 0;
                in.m_nDirectionCode = in.GetDirection();
                Play().UpdatePlay();
            }
            moved = CharaList.Raw().front()->m_dX - x0;
        }
        InputStates.clear();
        TearDown();
        return moved;
    }
};

class CharaDataSheetTest : public PaletteWindowsFixture {
protected:
    void Prepare() override
    {
        FillNamed(CommonPalette.m_Charas, 3, "CC", 0);
        FillNamed(Stage.m_Charas, 3, "SC", 10);
        FillNamed(Stage.m_Items, 2, "SI", 0);
        PlaceHero();
        OpenStage(kPath);
    }
    // The sheet of stage palette chara i, opened as the palette's "編集" does.
    cPropSheet*& OpenStageChara(int i) { return OpenStageEntry(kDataSheetChara, i, &Stage.m_Charas.At(i)); }
};

// A stage palette chara edited on its three field pages: the values typed
// and chosen land in the entry on OK (nothing before), each number held to
// its range, and the saved stage read back by the game's loader holds them.
TEST_F(CharaDataSheetTest, FieldPagesEditTheEntryAndTheGameReadsIt)
{
    Create();
    cPropSheet*& slot = OpenStageChara(2);
    ASSERT_NE(nullptr, slot);
    EXPECT_EQ(L"キャラデータ", WindowText(slot->m_hWnd));
    EXPECT_EQ(kDataSheetChara, EditState.m_nOpenSheetKind);
    EXPECT_FALSE(IsWindowEnabled(m_editor->m_hWnd));
    cDataSheetPage* p1 = ShowPage(slot, 0);
    ASSERT_NE(nullptr, p1);
    EXPECT_EQ("No.2", Text(p1, IDC_SHEET_NO));
    EXPECT_EQ("SC2", Text(p1, IDC_CHARA1_NAME));
    EXPECT_EQ(V({"プレイヤー", "コンピューター"}), Choices(p1, IDC_CHARA1_OPERATION));
    EXPECT_FALSE(Shown(p1, IDC_CHARA1_PLAYER));
    SetText(p1, IDC_CHARA1_NAME, "敵");
    SetText(p1, IDC_CHARA1_FACTION, "9");   // held to 0 .. 7
    SetText(p1, IDC_CHARA1_ID, "42");
    SetText(p1, IDC_CHARA1_CLONES, "3");
    SetText(p1, IDC_CHARA1_OFFSET_X, "-700");   // held to -640 .. 640
    ClickItem(p1, IDC_CHARA1_MIRROR_Y);

    cDataSheetPage* p2 = ShowPage(slot, 1);
    ASSERT_NE(nullptr, p2);
    EXPECT_EQ("No.2", Text(p2, IDC_SHEET_NO));
    EXPECT_EQ(V({"しない", "×4", "×9", "×16", "×25", "×36", "×49", "×64", "×81", "×100"}),
              Choices(p2, IDC_CHARA2_GIANT));
    EXPECT_EQ("なし", Choices(p2, IDC_CHARA2_INIT_EFFECT).at(0));
    EXPECT_EQ(10u, Choices(p2, IDC_CHARA2_INVINCIBLE_EFFECT).size());
    Choose(p2, IDC_CHARA2_FLYING, 2);
    Choose(p2, IDC_CHARA2_GIANT, 2);
    SetText(p2, IDC_CHARA2_Z, "6");
    Choose(p2, IDC_CHARA2_INVINCIBLE_EFFECT, 9);
    Choose(p2, IDC_CHARA2_INIT_MODE, 2);

    cDataSheetPage* p3 = ShowPage(slot, 2);
    ASSERT_NE(nullptr, p3);
    SetText(p3, IDC_CHARA3_HP, "500");
    SetText(p3, IDC_CHARA3_IMPACT, "-30");   // held to -20 .. 20
    SetText(p3, IDC_CHARA3_SCORE, "77");
    Choose(p3, IDC_CHARA3_HIT_AREA, 3);
    EXPECT_EQ("SC2", Names(Stage.m_Charas)[2]) << "nothing is written before OK";

    Press(slot, PSBTN_OK);
    const cEdChara& c = Stage.m_Charas.At(2);
    EXPECT_EQ("敵", std::string(c.m_strName.GetStr()));
    EXPECT_EQ(7, c.m_byFaction);
    EXPECT_EQ(42, c.m_byCharaId);
    EXPECT_EQ(3, c.m_byCopies);
    EXPECT_EQ(-640, c.m_sOffsetX);
    EXPECT_EQ(1, c.m_bMirrorOffsetY);
    EXPECT_EQ(2, c.m_byFlying);
    EXPECT_EQ(3, c.m_byGiant);
    EXPECT_EQ(6, c.m_byZ);
    EXPECT_EQ(9, c.m_byInvincibleEffect);
    EXPECT_EQ(2, c.m_byInitEffectMode);
    EXPECT_EQ(500, c.m_nHp);
    EXPECT_EQ(-20, c.m_byBodyHitImpact);
    EXPECT_EQ(77, c.m_nScore);
    EXPECT_EQ(3, c.m_byBodyHitRange);
    EXPECT_EQ(1, c.m_Flows.Count()) << "the page's flow is the chara's once applied";
    EXPECT_TRUE(IsWindowEnabled(m_editor->m_hWnd));
    EXPECT_EQ(2, RememberedSheetPage(kDataSheetChara));

    Command(m_editor, kCmdSaveStage);
    const cEdChara saved = Stage.m_Charas.At(2);
    cEdStage editing;
    editing.Swap(Stage);
    ASSERT_TRUE(LoadStageByName(kPath, 0, nullptr));
    ASSERT_EQ(4, Stage.m_Charas.Count());
    cEdChara loaded = Stage.m_Charas.At(2), expected = saved;
    EXPECT_EQ(RecordBytes(expected), RecordBytes(loaded));
    Stage.Swap(editing);
    EXPECT_TRUE(Boxes().empty()) << Boxes().front();
}

// What the operation offers, page by page: a player has no appearance
// conditions, clones, "ブロック", action conditions, group, score or item
// holding, and has a sight; a computer the other way round. "全範囲" takes
// the group away. A placed chara keeps its operation.
TEST_F(CharaDataSheetTest, TheOperationDecidesWhatIsOffered)
{
    Create();
    for (int op : {0, 1}) {
        Stage.m_Charas.At(1).m_byOperation = static_cast<int8_t>(op);
        Stage.m_Charas.At(1).m_byView = 1;
        cPropSheet*& slot = OpenStageChara(1);
        ASSERT_NE(nullptr, slot);
        const bool computer = op == 1;
        cDataSheetPage* p1 = ShowPage(slot, 0);
        EXPECT_TRUE(Enabled(p1, IDC_CHARA1_OPERATION));
        EXPECT_FALSE(Enabled(p1, IDC_CHARA1_PLAYER));
        for (int id : {IDC_SHEET_CONDITIONS, IDC_SHEET_COND_INSERT, IDC_CHARA1_JUDGE, IDC_CHARA1_CLONES})
            EXPECT_EQ(computer, Enabled(p1, id)) << op << " " << id;
        cDataSheetPage* p2 = ShowPage(slot, 1);
        EXPECT_EQ(computer, Enabled(p2, IDC_CHARA2_BLOCK)) << op;
        EXPECT_EQ(!computer, Enabled(p2, IDC_CHARA2_SIGHT)) << op;
        EXPECT_EQ(!computer, Enabled(p2, IDC_CHARA2_SIGHT_RANGE)) << op;
        cDataSheetPage* p3 = ShowPage(slot, 2);
        for (int id : {IDC_CHARA3_AREA, IDC_CHARA3_AREA_JUDGE, IDC_CHARA3_HAS_GROUP, IDC_CHARA3_SCORE,
                       IDC_CHARA3_HOLDS_ITEM})
            EXPECT_EQ(computer, Enabled(p3, id)) << op << " " << id;
        if (computer) {
            ClickItem(p3, IDC_CHARA3_HAS_GROUP);
            EXPECT_TRUE(Enabled(p3, IDC_CHARA3_GROUP));
            Choose(p3, IDC_CHARA3_AREA, 3);   // "全範囲"
            EXPECT_FALSE(Checked(p3, IDC_CHARA3_HAS_GROUP));
            EXPECT_FALSE(Enabled(p3, IDC_CHARA3_HAS_GROUP));
            EXPECT_FALSE(Enabled(p3, IDC_CHARA3_GROUP));
            // The operation changed on page 1 reaches the other pages.
            p1 = ShowPage(slot, 0);
            Choose(p1, IDC_CHARA1_OPERATION, 0);
            EXPECT_FALSE(Enabled(p1, IDC_CHARA1_CLONES));
            p2 = ShowPage(slot, 1);
            EXPECT_TRUE(Enabled(p2, IDC_CHARA2_SIGHT));
            EXPECT_FALSE(Enabled(p2, IDC_CHARA2_BLOCK));
        }
        Press(slot, PSBTN_CANCEL);
    }
    // A placed chara: the operation and its inherit box stay greyed.
    cEdChara& placed = Stage.m_CharaGrid.At(CellIndex(Stage, 4, 4));
    placed.m_sGraphic = 3;
    placed.m_byInheritKind = 2;
    placed.m_sParentIndex = 1;
    cPaletteWindow* pal = Pal(1, 1);
    EditState.m_nSheetContext = kContextPlaced;
    EditState.m_nSheetIndex = -1;
    EditState.m_lpSheetChara = &placed;
    ASSERT_TRUE(OpenDataSheet(kDataSheetChara, pal, &m_manager, &pal->m_lpSheet, [] {}));
    cDataSheetPage* p1 = ShowPage(pal->m_lpSheet, 0);
    EXPECT_FALSE(Enabled(p1, IDC_CHARA1_OPERATION));
    EXPECT_FALSE(Enabled(p1, IDC_CHARA1_INHERIT_OPERATION));
    EXPECT_TRUE(Enabled(p1, IDC_CHARA1_INHERIT_NAME));
    EXPECT_FALSE(Shown(p1, IDC_SHEET_PREV));
    Press(pal->m_lpSheet, PSBTN_CANCEL);
}

// A chara without flows, edited on every page and cancelled: the stage is
// byte for byte as before (the flow the flow page showed was the working
// copy's only).
TEST_F(CharaDataSheetTest, CancelLeavesTheCharaAsItWas)
{
    Stage.m_Charas.At(3).m_Flows.clear();
    Create();
    const std::vector<uint8_t> before = StageBytes();
    cPropSheet*& slot = OpenStageChara(3);
    ASSERT_NE(nullptr, slot);
    SetText(ShowPage(slot, 0), IDC_CHARA1_NAME, "x");
    Choose(ShowPage(slot, 1), IDC_CHARA2_FLYING, 1);
    SetText(ShowPage(slot, 2), IDC_CHARA3_HP, "9");
    cDataSheetPage* p4 = ShowPage(slot, 3);
    EXPECT_EQ(1u, Rows(p4, IDC_FLOW_LIST).size() - 1) << "one flow and the separator row";
    Choose(p4, IDC_FLOW_TRIGGER, 5);
    Press(slot, PSBTN_CANCEL);
    EXPECT_EQ(0, Stage.m_Charas.At(3).m_Flows.Count());
    EXPECT_EQ(before, StageBytes());
}

// A chara inheriting from the common palette: the flow page's "継承" box
// greys the flows; "継承しない" on page 1 clears the inherit flags of every
// page, whose boxes then show cleared and greyed.
TEST_F(CharaDataSheetTest, NoInheritanceOnPageOneClearsEveryPagesFlags)
{
    cEdChara& c = Stage.m_Charas.At(1);
    c.m_InheritFlags.resize(37, 0);
    c.m_byInheritKind = 1;
    c.m_sParentIndex = 2;
    c.m_InheritFlags.At(10) = 1;   // page 2: the anime set
    c.m_InheritFlags.At(36) = 1;   // page 4: the flows
    Create();
    cPropSheet*& slot = OpenStageChara(1);
    ASSERT_NE(nullptr, slot);
    cDataSheetPage* p4 = ShowPage(slot, 3);
    EXPECT_TRUE(Enabled(p4, IDC_FLOW_INHERIT));
    EXPECT_TRUE(Checked(p4, IDC_FLOW_INHERIT));
    for (int id : {IDC_FLOW_LIST, IDC_FLOW_TRIGGER, IDC_FLOW_GROUP, IDC_FLOW_CMD_INSERT, IDC_FLOW_COMMANDS})
        EXPECT_FALSE(Enabled(p4, id)) << id;
    cDataSheetPage* p2 = ShowPage(slot, 1);
    EXPECT_TRUE(Checked(p2, IDC_CHARA2_INHERIT_ANIME));
    EXPECT_FALSE(Enabled(p2, IDC_CHARA2_ANIME));

    cDataSheetPage* p1 = ShowPage(slot, 0);
    Choose(p1, IDC_SHEET_INHERIT_SOURCE, 0);   // "継承しない"
    p2 = ShowPage(slot, 1);
    EXPECT_FALSE(Checked(p2, IDC_CHARA2_INHERIT_ANIME));
    EXPECT_FALSE(Enabled(p2, IDC_CHARA2_INHERIT_ANIME));
    EXPECT_TRUE(Enabled(p2, IDC_CHARA2_ANIME));
    p4 = ShowPage(slot, 3);
    EXPECT_FALSE(Checked(p4, IDC_FLOW_INHERIT));
    EXPECT_FALSE(Enabled(p4, IDC_FLOW_INHERIT));
    EXPECT_TRUE(Enabled(p4, IDC_FLOW_LIST));
    EXPECT_TRUE(Enabled(p4, IDC_FLOW_TRIGGER));
    Press(slot, PSBTN_OK);
    EXPECT_EQ(0, Stage.m_Charas.At(1).m_byInheritKind);
    for (int32_t i = 0; i < Stage.m_Charas.At(1).m_InheritFlags.Count(); ++i)
        EXPECT_EQ(0, Stage.m_Charas.At(1).m_InheritFlags.At(i)) << i;
}

// The flow page: the trigger's group and note; a start condition, a key
// condition and a command made through their dialogs (buttons, the
// accelerator's insert, and a cancelled command chooser that leaves the
// list as it was); the last flow cannot be deleted; applied, saved and read
// back equal by the game's loader.
TEST_F(CharaDataSheetTest, FlowPageMakesAFlowThroughTheDialogs)
{
    Create();
    cPropSheet*& slot = OpenStageChara(2);
    ASSERT_NE(nullptr, slot);
    auto* page = static_cast<cCharaDataPage4*>(ShowPage(slot, 3));
    ASSERT_NE(nullptr, page);
    EXPECT_EQ(page, EditState.m_lpOpenSheet);
    EXPECT_FALSE(Shown(page, IDC_FLOW_OK));
    EXPECT_TRUE(Shown(page, IDC_SHEET_NEXT));
    EXPECT_FALSE(Enabled(page, IDC_FLOW_INHERIT)) << "the chara inherits from nothing";
    EXPECT_EQ(20u, Choices(page, IDC_FLOW_TRIGGER).size());

    struct cNote {
        int trigger;
        const char* note;
        bool group;
    };
    for (const cNote& n : {cNote{3, "※実行時間0の並列実行コマンド（P-0）のみ実行可", false},
                           cNote{18, "※移動・アクション系以外の並列実行コマンド（P-）のみ実行可", false},
                           cNote{5, " ", false}, cNote{0, " ", true}}) {
        Choose(page, IDC_FLOW_GROUP, 2);
        Choose(page, IDC_FLOW_TRIGGER, n.trigger);
        EXPECT_EQ(n.note, Text(page, IDC_FLOW_NOTE)) << n.trigger;
        EXPECT_EQ(n.group, Enabled(page, IDC_FLOW_GROUP)) << n.trigger;
        if (!n.group) {
            EXPECT_EQ(0, Selected(page, IDC_FLOW_GROUP)) << "a flow that is not 常時 has group -";
        }
    }
    Choose(page, IDC_FLOW_GROUP, 2);   // "b"
    Choose(page, IDC_FLOW_ID, 3);      // "C"

    // A start condition through the kind chooser and its dialog.
    ClickThrough(page, IDC_FLOW_COND_INSERT,
                 {{L"条件", [](HWND d) { ClickIn(d, IDC_COND_KIND_COMMON_VAR); }},
                  {L"コモン変数条件", [](HWND d) { ClickIn(d, 1000); }}});
    EXPECT_EQ(1, page->m_CurFlow.m_Conditions.Count());
    // A key condition by the list's accelerator: "←" and "Z" pressed, any time.
    SetFocus(Item(page, IDC_FLOW_KEYS));
    {
        cDialogDriver driver({{L"キー条件", [](HWND d) {
                                   PickIn(d, IDC_KEYCOND_LEFT, 1);
                                   PickIn(d, IDC_KEYCOND_Z, 1);
                                   SendDlgItemMessageW(d, IDC_KEYCOND_ANY_TIME, BM_CLICK, 0, 0);
                                   ClickIn(d, 1000);
                               }}});
        PostMessageW(page->m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_FLOW_KEY_INSERT_KEY, 1), 0);
        Loop([&] { return driver.Done(); }, 15000);
        Loop([] { return false; }, 100);
        EXPECT_TRUE(driver.Done());
    }
    ASSERT_EQ(1, page->m_CurFlow.m_KeyConds.Count());
    EXPECT_EQ("1～∞ ： ← + Z ", Rows(page, IDC_FLOW_KEYS).at(0));
    // A command: inserted only at a row of the list (the separator row here);
    // a cancelled chooser leaves the list as it was.
    SelectRow(page, IDC_FLOW_COMMANDS, 0);
    ClickThrough(page, IDC_FLOW_CMD_INSERT, {{L"コマンド", [](HWND d) { ClickIn(d, IDC_CANCEL); }}});
    EXPECT_EQ(0, page->m_CurFlow.m_Commands.Count());
    SelectRow(page, IDC_FLOW_COMMANDS, 0);
    const WORD warp = static_cast<WORD>(IDC_CHOOSE_WAIT + kCmdKindWarp - 1 + (kCmdKindWarp >= kCmdKindChangeBackground ? 1 : 0));
    ClickThrough(page, IDC_FLOW_CMD_INSERT,
                 {{L"コマンド", [warp](HWND d) { ClickIn(d, warp); }},
                  {L"ワープ", [](HWND d) {
                       PickIn(d, IDC_WARP_DIRECTION, 3);
                       SetDlgItemTextW(d, IDC_WARP_DISTANCE, L"4");
                       ClickIn(d, 1000);
                   }}});
    ASSERT_EQ(1, page->m_CurFlow.m_Commands.Count());
    EXPECT_EQ(kCmdKindWarp, page->m_CurFlow.m_Commands.At(0).m_byKind);
    EXPECT_EQ("1 ×1 b C", Rows(page, IDC_FLOW_LIST).at(0));

    // The last flow stays.
    SelectRow(page, IDC_FLOW_LIST, 0);
    ClickItem(page, IDC_FLOW_DELETE);
    EXPECT_EQ(2u, Rows(page, IDC_FLOW_LIST).size());
    // A second flow inserted before it by the button, then deleted again.
    ClickItem(page, IDC_FLOW_INSERT);
    ASSERT_EQ(3u, Rows(page, IDC_FLOW_LIST).size());
    EXPECT_EQ(3, page->m_CurFlow.m_byKeyTolerance) << "a new flow is a default flow";
    EXPECT_EQ(0, page->m_CurFlow.m_Commands.Count());
    ClickItem(page, IDC_FLOW_DELETE);
    ASSERT_EQ(2u, Rows(page, IDC_FLOW_LIST).size());
    EXPECT_EQ(1, page->m_CurFlow.m_Commands.Count()) << "the flow made shows again";

    Press(slot, PSBTN_OK);
    const cEdChara& c = Stage.m_Charas.At(2);
    ASSERT_EQ(1, c.m_Flows.Count());
    const cEdFlow& f = c.m_Flows.At(0);
    EXPECT_EQ(0, f.m_byTrigger);
    EXPECT_EQ(2, f.m_byGroup);
    EXPECT_EQ(3, f.m_byId);
    EXPECT_EQ(1, f.m_Conditions.Count());
    EXPECT_EQ(1, f.m_KeyConds.Count());
    ASSERT_EQ(1, f.m_Commands.Count());
    EXPECT_EQ(kCmdKindWarp, f.m_Commands.At(0).m_byKind);

    Command(m_editor, kCmdSaveStage);
    const cEdFlow made = f;
    cEdStage editing;
    editing.Swap(Stage);
    ASSERT_TRUE(LoadStageByName(kPath, 0, nullptr));
    ASSERT_EQ(1, Stage.m_Charas.At(2).m_Flows.Count());
    EXPECT_EQ(FlowBytes(made), FlowBytes(Stage.m_Charas.At(2).m_Flows.At(0)));
    const cEdFlow loaded = Stage.m_Charas.At(2).m_Flows.At(0);
    Stage.Swap(editing);
    EXPECT_TRUE(Boxes().empty()) << Boxes().front();

    // Played: the flow warps its chara 4 hbl to the right once while "←"
    // and Z are held, and does nothing without them.
    cEdStage kept;
    kept.Swap(Stage);
    {
        cPlayRun run;
        EXPECT_DOUBLE_EQ(64, run.Moved(loaded, true, 20));
    }
    {
        cPlayRun run;
        EXPECT_DOUBLE_EQ(0, run.Moved(loaded, false, 20));
    }
    Stage.Swap(kept);
}

// "←" / "→" on the flow page: each entry's flow keeps the change made on it
// (the page reads its flow before the step and shows the next entry's), OK
// writes both entries, Cancel neither.
TEST_F(CharaDataSheetTest, FlowPageStepsBetweenEntriesKeepingEachFlow)
{
    for (int ok : {1, 0}) {
        Create();
        cEdChara& first = Stage.m_Charas.At(1);
        cEdChara& second = Stage.m_Charas.At(2);
        first.m_Flows.clear();
        second.m_Flows.clear();
        cPropSheet*& slot = OpenStageChara(1);
        ASSERT_NE(nullptr, slot);
        auto* page = static_cast<cCharaDataPage4*>(ShowPage(slot, 3));
        ASSERT_NE(nullptr, page);
        Choose(page, IDC_FLOW_ID, 3);
        ClickItem(page, IDC_SHEET_NEXT);
        EXPECT_EQ("No.2", Text(page, IDC_SHEET_NO));
        EXPECT_EQ(0, Selected(page, IDC_FLOW_ID)) << "the next entry's own flow";
        Choose(page, IDC_FLOW_ID, 5);
        ClickItem(page, IDC_SHEET_PREV);
        EXPECT_EQ("No.1", Text(page, IDC_SHEET_NO));
        EXPECT_EQ(3, Selected(page, IDC_FLOW_ID)) << "the flow changed before the step";
        EXPECT_EQ(0, first.m_Flows.Count()) << "nothing stored before OK";
        Press(slot, ok ? PSBTN_OK : PSBTN_CANCEL);
        if (!ok) {
            EXPECT_EQ(0, Stage.m_Charas.At(1).m_Flows.Count());
            EXPECT_EQ(0, Stage.m_Charas.At(2).m_Flows.Count());
        } else {
            ASSERT_EQ(1, Stage.m_Charas.At(1).m_Flows.Count());
            ASSERT_EQ(1, Stage.m_Charas.At(2).m_Flows.Count());
            EXPECT_EQ(3, Stage.m_Charas.At(1).m_Flows.At(0).m_byId);
            EXPECT_EQ(5, Stage.m_Charas.At(2).m_Flows.At(0).m_byId);
        }
        delete m_editor;
        m_editor = nullptr;
        StageEditor = nullptr;
        PumpMessages();
    }
}

// Flows and commands pasted from the clipboards: a command naming a stage
// item these palettes lack is mended (item 1) in every pasted flow and in a
// pasted command alike; a flow's start condition never reaches the
// appearance conditions of page 1 (separate clipboards).
TEST_F(CharaDataSheetTest, PastedFlowsAndCommandsNameNoMissingEntry)
{
    cEdCommand get;
    get.m_byKind = static_cast<int8_t>(kCmdKindGetItem);
    get.m_Params.resize(2);
    get.m_Params.At(0) = 1;    // the stage palette
    get.m_Params.At(1) = 99;   // which has items 1 and 2 only
    cEdFlow f;
    EdSetDefault(f);
    f.m_Commands.push_back(get);
    FlowClipboard.clear();
    FlowClipboard.push_back(f);
    FlowClipboard.push_back(f);
    Create();
    cPropSheet*& slot = OpenStageChara(1);
    ASSERT_NE(nullptr, slot);
    auto* page = static_cast<cCharaDataPage4*>(ShowPage(slot, 3));
    SelectRow(page, IDC_FLOW_LIST, 0);
    ListCommand(page, IDC_FLOW_PASTE_MENU, 0);
    ASSERT_EQ(4u, Rows(page, IDC_FLOW_LIST).size());
    // A command pasted into the first flow by the accelerator.
    page->m_lpCommands->m_Clip.clear();
    page->m_lpCommands->m_Clip.push_back(get);
    SelectRow(page, IDC_FLOW_LIST, 0);
    SelectRow(page, IDC_FLOW_COMMANDS, 0);
    ListCommand(page, IDC_FLOW_CMD_PASTE_KEY, 1);
    EXPECT_EQ(2, page->m_CurFlow.m_Commands.Count());
    // A start condition copied here is not the appearance list's to paste.
    cEdCondition cond;
    page->m_lpConds->m_Clip.clear();
    page->m_lpConds->m_Clip.push_back(cond);
    cDataSheetPage* p1 = ShowPage(slot, 0);
    const size_t rows = Rows(p1, IDC_SHEET_CONDITIONS).size();
    SelectRow(p1, IDC_SHEET_CONDITIONS, 0);
    SetFocus(Item(p1, IDC_SHEET_CONDITIONS));
    ListCommand(p1, IDC_SHEET_COND_PASTE_MENU, 0);
    EXPECT_EQ(rows, Rows(p1, IDC_SHEET_CONDITIONS).size());
    Press(slot, PSBTN_OK);

    const cEdChara& c = Stage.m_Charas.At(1);
    ASSERT_EQ(3, c.m_Flows.Count());
    for (const cEdFlow& flow : c.m_Flows.Raw())
        for (const cEdCommand& cmd : flow.m_Commands.Raw()) {
            ASSERT_EQ(2, cmd.m_Params.Count());
            EXPECT_EQ(1, cmd.m_Params.At(1)) << "no dangling stage item";
        }
    EXPECT_EQ(2, c.m_Flows.At(0).m_Commands.Count());
    EXPECT_EQ(1, FlowConditionClipboard.Count()) << "the flow page's clipboard is kept for the next sheet";
}

// A paste checks only the flows it brings: a flow already in the list that
// names an entry the palettes lack (the author's, to mend as they choose)
// keeps it, whatever row the paste goes to.
TEST_F(CharaDataSheetTest, APasteLeavesTheOtherFlowsAlone)
{
    auto getItem = [](int16_t item) {
        cEdCommand get;
        get.m_byKind = static_cast<int8_t>(kCmdKindGetItem);
        get.m_Params.resize(2);
        get.m_Params.At(0) = 1;   // the stage palette (items 1 and 2)
        get.m_Params.At(1) = item;
        cEdFlow f;
        EdSetDefault(f);
        f.m_Commands.push_back(get);
        return f;
    };
    for (int row : {0, 1, 2}) {   // before, between, at the separator row
        Create();
        cEdChara& c = Stage.m_Charas.At(1);
        c.m_Flows.clear();
        c.m_Flows.push_back(getItem(98));
        c.m_Flows.push_back(getItem(2));
        FlowClipboard.clear();
        FlowClipboard.push_back(getItem(99));
        cPropSheet*& slot = OpenStageChara(1);
        ASSERT_NE(nullptr, slot);
        auto* page = static_cast<cCharaDataPage4*>(ShowPage(slot, 3));
        SelectRow(page, IDC_FLOW_LIST, row);
        ListCommand(page, IDC_FLOW_PASTE_MENU, 0);
        ASSERT_EQ(4u, Rows(page, IDC_FLOW_LIST).size()) << row;
        ASSERT_EQ(1, page->m_CurFlow.m_Commands.Count());
        EXPECT_EQ(1, page->m_CurFlow.m_Commands.At(0).m_Params.At(1)) << "the current flow is the pasted one";
        Press(slot, PSBTN_OK);
        ASSERT_EQ(3, c.m_Flows.Count());
        std::vector<int> items;
        for (const cEdFlow& flow : c.m_Flows.Raw())
            items.push_back(flow.m_Commands.At(0).m_Params.At(1));
        const std::vector<std::vector<int>> want = {{1, 98, 2}, {98, 1, 2}, {98, 2, 1}};
        EXPECT_EQ(want[static_cast<size_t>(row)], items) << row;
        delete m_editor;
        m_editor = nullptr;
        StageEditor = nullptr;
        PumpMessages();
    }
}

// The page run alone for an item's flow change: an empty list is shown
// with one flow; "OK" writes the flows (with operation 1 each, an inserted
// one too, carries the dialog's ID, which cannot be changed); "ｷｬﾝｾﾙ"
// leaves the list as it was.
TEST_F(CharaDataSheetTest, ItemModeEditsAHandedFlowList)
{
    Create();
    for (int ok : {0, 1}) {
        cCheckedVector<cEdFlow> flows;
        bool shown = false, idLocked = false, navHidden = false;
        cDialogDriver driver({{L"4", [&](HWND d) {
                                   shown = IsWindowVisible(GetDlgItem(d, IDC_FLOW_OK)) != 0;
                                   navHidden = !IsWindowVisible(GetDlgItem(d, IDC_SHEET_NEXT)) &&
                                               !IsWindowVisible(GetDlgItem(d, IDC_FLOW_INHERIT));
                                   idLocked = !IsWindowEnabled(GetDlgItem(d, IDC_FLOW_ID));
                                   PickIn(d, IDC_FLOW_TRIGGER, 19);
                                   ClickIn(d, IDC_FLOW_INSERT);
                                   ClickIn(d, ok ? IDC_FLOW_OK : IDC_FLOW_CANCEL);
                               }}});
        EXPECT_EQ(ok, RunItemFlowPage(&flows, 1, 3, m_editor, &m_manager));
        EXPECT_TRUE(driver.Done());
        EXPECT_TRUE(shown);
        EXPECT_TRUE(navHidden);
        EXPECT_TRUE(idLocked);
        EXPECT_EQ(nullptr, FlowChangeRun.m_lpTarget);
        if (!ok) {
            EXPECT_EQ(0, flows.Count());
            continue;
        }
        // The flow made and a new one inserted before it, both of ID "C".
        ASSERT_EQ(2, flows.Count());
        EXPECT_EQ(3, flows.At(0).m_byId);
        EXPECT_EQ(0, flows.At(0).m_byTrigger);
        EXPECT_EQ(3, flows.At(1).m_byId);
        EXPECT_EQ(19, flows.At(1).m_byTrigger);
    }
}

// A look at each page (in the screenshot folder).
TEST_F(CharaDataSheetTest, Screenshots)
{
    Create();
    cPropSheet*& slot = OpenStageChara(1);
    ASSERT_NE(nullptr, slot);
    for (int i = 0; i < 4; ++i) {
        ShowPage(slot, i);
        Shoot(slot->m_hWnd, "chara_page" + std::to_string(i + 1));
    }
    Press(slot, PSBTN_CANCEL);
}

} // namespace chara_sheet_test
