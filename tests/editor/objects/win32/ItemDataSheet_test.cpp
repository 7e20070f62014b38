// The item data sheet driven as the author works it, opened on a stage
// palette item: the fields of both pages reach the entry on OK only (held to
// their ranges), Cancel leaves it byte for byte; effects are inserted
// through the item effect chooser and edited through their dialogs (a
// cancelled new effect goes again, an existing one opens its dialog
// directly), the flow change effect edits its flows on the flow page; a
// pasted effect names no missing entry. The item made here (a coin that adds
// score and changes the hero's flows) is saved with the stage, read back by
// the game's loader and taken in a headless play.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editor/flows/CommandKinds.h"
#include "editor/flows/win32/StatusOperationDialogIds.h"
#include "editor/objects/sheets/win32/CharaDataSheetIds.h"
#include "editor/objects/sheets/win32/CharaDataPage4.h"
#include "editor/objects/sheets/win32/ItemDataSheet.h"
#include "game/data/records/EdCommand.h"
#include "tests/editor/objects/win32/PaletteWindowsFixture.h"
#include "tests/game/play/PlayFlowSupport.h"

using namespace ed_test;
using namespace tw_test;
using namespace palette_test;

namespace item_sheet_test {

// The item taken by player 1 in a headless play of the sample game's data:
// the score it added and the IDs of the player's flows afterwards.
class cTakeRun : public PlayFlowTest {
public:
    void TestBody() override {}
    void Take(const cEdItem& def, int32_t& score, std::vector<int32_t>& ids)
    {
        SetUp();
        cGamePlayerChara& p = *Play().Player1();
        p.DeleteFlows(0);
        PlayData.m_nScore = 0;
        Play().SpawnItem(p.m_dX, p.m_dY, def, 0);
        ItemList.Raw().back()->m_bAppeared = 1;
        Play().Items().PickUp(p);
        score = PlayData.m_nScore;
        ids.clear();
        for (const cGameFlow& f : p.m_Flows)
            ids.push_back(f.m_lpDef ? f.m_lpDef->m_byId : -1);
        TearDown();
    }
};

const char kPath[] = "data\\stg4\\i.stg4_666";

class ItemDataSheetTest : public PaletteWindowsFixture {
protected:
    void Prepare() override
    {
        FillNamed(CommonPalette.m_Items, 2, "CI", 0);
        FillNamed(Stage.m_Items, 3, "SI", 0);
        PlaceHero();
        OpenStage(kPath);
    }
    cPropSheet*& OpenStageItem(int i) { return OpenStageEntry(kDataSheetItem, i, &Stage.m_Items.At(i)); }

    // "挿入" at the effect list's row, the chooser answered by choosing the
    // button of effect k, then the steps for the effect's dialog.
    void InsertEffect(cDialogBase* page, int row, int effect, std::deque<cDialogStep> steps)
    {
        SelectRow(page, IDC_ITEM2_EFFECTS, row);
        const WORD button = static_cast<WORD>(effect <= 32 ? IDC_EFFECT_FLOW_CHANGE + effect - 1 : 0);
        steps.push_front({L"コマンド", [button](HWND d) { ClickIn(d, button); }});
        ClickThrough(page, IDC_ITEM2_EFFECT_INSERT, std::move(steps));
    }
};

// The status operation dialog set to add n to the system's score.
cDialogStep AddScoreStep(int n)
{
    return {L"ステータスの操作", [n](HWND d) {
                PickIn(d, IDC_STATOP_LEFT_OWNER, 2);
                PickIn(d, IDC_STATOP_LEFT_STATUS, 3);
                PickIn(d, IDC_STATOP_OPERATOR, 1);
                PickIn(d, IDC_STATOP_RIGHT_KIND, 0);
                SetDlgItemTextW(d, IDC_STATOP_CONSTANT, std::to_wstring(n).c_str());
                ClickIn(d, IDC_OK);
            }};
}

// A new item shows its defaults; what the author types and chooses on both
// pages reaches the entry on OK (an offset past its range is held to it),
// and the game's loader reads the saved stage back equal.
TEST_F(ItemDataSheetTest, FieldsOfBothPagesReachTheEntryAndTheGameReadsThem)
{
    Create();
    cPropSheet*& slot = OpenStageItem(2);
    ASSERT_NE(nullptr, slot);
    EXPECT_EQ("アイテムデータ", WideToSjis(WindowText(slot->m_hWnd).c_str()));
    cDataSheetBase* sheet = SheetOf(slot);
    cDataSheetPage* p1 = sheet->Page(0);
    EXPECT_EQ(2, Selected(p1, IDC_ITEM1_GRAPHIC_KIND)) << "アイテム";
    EXPECT_EQ((V{"ブロック", "キャラ", "アイテム", "ショット", "専用bmp"}), Choices(p1, IDC_ITEM1_GRAPHIC_KIND));
    EXPECT_EQ("6", Text(p1, IDC_ITEM1_Z));
    EXPECT_EQ("No.2", Text(p1, IDC_SHEET_NO));
    EXPECT_FALSE(Shown(p1, IDC_ITEM1_UNUSED_BOX));
    SetText(p1, IDC_ITEM1_NAME, "コイン");
    SetText(p1, IDC_ITEM1_OFFSET_X, "700");
    SetText(p1, IDC_ITEM1_OFFSET_Y, "-12");
    SetText(p1, IDC_ITEM1_Z, "3");
    Choose(p1, IDC_ITEM1_MARK_DISPLAY, 1);
    SetText(p1, IDC_ITEM1_MARK, "7");

    cDataSheetPage* p2 = ShowPage(slot, 1);
    EXPECT_EQ(0, Selected(p2, IDC_ITEM2_GIANT)) << "しない";
    EXPECT_EQ("×100", Choices(p2, IDC_ITEM2_GIANT).back());
    EXPECT_TRUE(Checked(p2, IDC_ITEM2_OVER_HEAD));
    EXPECT_EQ((V{"1回だけ取れる", "何回でも取れる", "取れない"}), Choices(p2, IDC_ITEM2_TAKE));
    const V sounds = Choices(p2, IDC_ITEM2_SOUND);
    ASSERT_EQ(static_cast<size_t>(Database.m_Sounds.Count()), sounds.size());
    EXPECT_EQ("なし", sounds[0]);
    EXPECT_EQ("01 ", sounds[1].substr(0, 3)) << "at least two digits";
    // With "継承しない" the five boxes are not offered.
    for (int box : {IDC_ITEM2_INHERIT_GIANT, IDC_ITEM2_INHERIT_TAKE, IDC_ITEM2_INHERIT_OVER_HEAD,
                    IDC_ITEM2_INHERIT_SOUND, IDC_ITEM2_INHERIT_EFFECTS})
        EXPECT_FALSE(Enabled(p2, box)) << box;
    Choose(p2, IDC_ITEM2_GIANT, 3);
    Choose(p2, IDC_ITEM2_TAKE, 1);
    ClickItem(p2, IDC_ITEM2_OVER_HEAD);
    Choose(p2, IDC_ITEM2_SOUND, 2);
    EXPECT_EQ("SI2", std::string(Stage.m_Items.At(2).m_strName.c_str())) << "nothing before OK";

    Press(slot, PSBTN_OK);
    const cEdItem& it = Stage.m_Items.At(2);
    EXPECT_EQ("コイン", std::string(it.m_strName.c_str()));
    EXPECT_EQ(640, it.m_sOffsetX);
    EXPECT_EQ(-12, it.m_sOffsetY);
    EXPECT_EQ(3, it.m_byZ);
    EXPECT_EQ(1, it.m_byMarkDisplay);
    EXPECT_EQ(7, it.m_sMark);
    EXPECT_EQ(4, it.m_byGiant);
    EXPECT_EQ(1, it.m_byTakeType);
    EXPECT_EQ(0, it.m_bShowWhenTaken);
    EXPECT_EQ(2, it.m_sSound);
    EXPECT_EQ(1, RememberedSheetPage(kDataSheetItem));

    Command(m_editor, kCmdSaveStage);
    cEdItem saved = Stage.m_Items.At(2);
    cEdStage editing;
    editing.Swap(Stage);
    ASSERT_TRUE(LoadStageByName(kPath, 0, nullptr));
    ASSERT_EQ(4, Stage.m_Items.Count());
    cEdItem loaded = Stage.m_Items.At(2);
    EXPECT_EQ(RecordBytes(saved), RecordBytes(loaded));
    Stage.Swap(editing);
    EXPECT_TRUE(Boxes().empty()) << Boxes().front();
}

// The stage editor and the palettes open the item sheet: the parameter pen
// on a placed item (OK writes the cell with an undo step), and "編集" of the
// common palette's popup.
TEST_F(ItemDataSheetTest, PlacedItemsAndPaletteEntriesOpenTheSheet)
{
    Stage.m_ItemGrid.At(CellIndex(Stage, 4, 5)).m_sGraphic = 2;
    Create();
    Command(m_editor, kCmdLayerItems);
    EditState.SetPen(4);
    Mouse(WM_LBUTTONDOWN, 4, 5, MK_LBUTTON);
    cPropSheet*& slot = Pal(1, 2)->m_lpSheet;
    ASSERT_NE(nullptr, slot);
    EXPECT_EQ(kContextPlaced, EditState.m_nSheetContext);
    EXPECT_EQ(kDataSheetItem, EditState.m_nOpenSheetKind);
    EXPECT_FALSE(IsWindowEnabled(m_editor->m_hWnd));
    cDataSheetPage* p1 = SheetOf(slot)->Page(0);
    EXPECT_FALSE(Shown(p1, IDC_SHEET_NEXT));
    EXPECT_EQ("2", Text(p1, IDC_ITEM1_GRAPHIC));
    SetText(p1, IDC_ITEM1_Z, "1");
    Press(slot, PSBTN_OK);
    EXPECT_EQ(1, Stage.m_ItemGrid.At(CellIndex(Stage, 4, 5)).m_byZ);
    EXPECT_EQ(1, EditState.UndoCount());
    EXPECT_TRUE(IsWindowEnabled(m_editor->m_hWnd));

    cPaletteWindow* common = Pal(0, 2);
    Command(common, kCmdRightClickMenu);
    Click(common, WM_LBUTTONDOWN, 2);
    Command(common, kCmdEntryEdit);
    ASSERT_NE(nullptr, common->m_lpSheet);
    EXPECT_EQ(kContextCommonPalette, EditState.m_nSheetContext);
    EXPECT_EQ("No.2", Text(SheetOf(common->m_lpSheet)->Page(0), IDC_SHEET_NO));
    Press(common->m_lpSheet, PSBTN_CANCEL);
}

// "コモンパレット" chosen on page 1 offers page 2's boxes; a ticked box
// shows the parent's value and greys its group.
TEST_F(ItemDataSheetTest, InheritingOffersPageTwosBoxes)
{
    CommonPalette.m_Items.At(1).m_byTakeType = 2;
    Create();
    cPropSheet*& slot = OpenStageItem(1);
    ASSERT_NE(nullptr, slot);
    cDataSheetPage* p1 = SheetOf(slot)->Page(0);
    const V sources = Choices(p1, IDC_SHEET_INHERIT_SOURCE);
    const auto common = std::find(sources.begin(), sources.end(), "コモンパレット");
    ASSERT_NE(sources.end(), common);
    Choose(p1, IDC_SHEET_INHERIT_SOURCE, static_cast<int>(common - sources.begin()));
    cDataSheetPage* p2 = ShowPage(slot, 1);
    EXPECT_TRUE(Enabled(p2, IDC_ITEM2_INHERIT_TAKE));
    ClickItem(p2, IDC_ITEM2_INHERIT_TAKE);
    EXPECT_EQ(2, Selected(p2, IDC_ITEM2_TAKE));
    EXPECT_FALSE(Enabled(p2, IDC_ITEM2_TAKE));
    ClickItem(p2, IDC_ITEM2_INHERIT_EFFECTS);
    for (int id : {IDC_ITEM2_EFFECTS, IDC_ITEM2_EFFECT_INSERT, IDC_ITEM2_EFFECT_EDIT, IDC_ITEM2_EFFECT_DELETE})
        EXPECT_FALSE(Enabled(p2, id)) << id;
    Press(slot, PSBTN_OK);
    EXPECT_EQ(2, Stage.m_Items.At(1).m_byTakeType);
    EXPECT_EQ(1, Stage.m_Items.At(1).m_InheritFlags.At(9));
}

// Effects through the chooser: a new one shows the 21 effect buttons and no
// others; a cancelled new effect is removed; a chosen one is edited in its
// dialog; an existing one opens its dialog directly; the flow change dialog
// follows its operation and edits the effect's flows on the flow page. The
// coin is saved, read back equal and, taken in play, adds its score and
// puts its flow in place of the hero's.
TEST_F(ItemDataSheetTest, EffectsMadeThroughTheChooserWorkInPlay)
{
    Create();
    cPropSheet*& slot = OpenStageItem(1);
    ASSERT_NE(nullptr, slot);
    auto* p2 = static_cast<cItemDataPage2*>(ShowPage(slot, 1));
    ASSERT_EQ(1u, Rows(p2, IDC_ITEM2_EFFECTS).size()) << "the separator row";

    // The chooser offers the 21 effects; closed, nothing is inserted.
    V names, hidden;
    SelectRow(p2, IDC_ITEM2_EFFECTS, 0);
    ClickThrough(p2, IDC_ITEM2_EFFECT_INSERT, {{L"コマンド", [&](HWND d) {
                                                    for (int i = 1; i <= 45; ++i) {
                                                        const int id = i <= 32 ? 1266 + i : 1267 + i;
                                                        HWND b = GetDlgItem(d, id);
                                                        if (IsWindowVisible(b))
                                                            names.push_back(WideToSjis(WindowText(b).c_str()));
                                                        else
                                                            hidden.push_back(std::to_string(id));
                                                    }
                                                    PostMessageW(d, WM_CLOSE, 0, 0);
                                                }}});
    ASSERT_EQ(21u, names.size());
    EXPECT_EQ("フローの変更", names.front());
    EXPECT_EQ("アイテムの取得", names[8]);
    EXPECT_EQ("コードの実行", names.back());
    EXPECT_EQ(24u, hidden.size());
    EXPECT_EQ(0, Stage.m_Items.At(1).m_Commands.Count());
    EXPECT_EQ(1u, Rows(p2, IDC_ITEM2_EFFECTS).size()) << "the cancelled effect was removed";

    // A new effect whose dialog is cancelled is removed too.
    InsertEffect(p2, 0, 7, {{L"ステータスの操作", [](HWND d) { ClickIn(d, IDC_CANCEL); }}});
    EXPECT_EQ(1u, Rows(p2, IDC_ITEM2_EFFECTS).size());

    InsertEffect(p2, 0, 7, {AddScoreStep(100)});
    ASSERT_EQ(2u, Rows(p2, IDC_ITEM2_EFFECTS).size());
    EXPECT_NE("", Rows(p2, IDC_ITEM2_EFFECTS)[0]);

    // The flow change: "追加" and "全て削除" at first, the ID greyed; "削除"
    // greys the flows; "変更" of ID "C" with the flow page's one flow.
    bool addFirst = false, idGreyed = false, flowsGreyedOnDelete = false, oneFlow = false;
    InsertEffect(p2, 1, 1,
                 {{L"フローの変更",
                   [&](HWND d) {
                       addFirst = SendDlgItemMessageW(d, IDC_FLOW_CHANGE_OP, CB_GETCURSEL, 0, 0) == 0 &&
                                  SendDlgItemMessageW(d, IDC_FLOW_CHANGE_ID, CB_GETCURSEL, 0, 0) == 0;
                       idGreyed = !IsWindowEnabled(GetDlgItem(d, IDC_FLOW_CHANGE_ID)) &&
                                  IsWindowEnabled(GetDlgItem(d, IDC_FLOW_CHANGE_FLOWS));
                       PickIn(d, IDC_FLOW_CHANGE_OP, 2);
                       flowsGreyedOnDelete = IsWindowEnabled(GetDlgItem(d, IDC_FLOW_CHANGE_ID)) &&
                                             !IsWindowEnabled(GetDlgItem(d, IDC_FLOW_CHANGE_FLOWS));
                       PickIn(d, IDC_FLOW_CHANGE_OP, 1);
                       PickIn(d, IDC_FLOW_CHANGE_ID, 3);
                       ClickIn(d, IDC_FLOW_CHANGE_FLOWS);
                   }},
                  {L"4",
                   [&](HWND d) {
                       oneFlow = SendDlgItemMessageW(d, IDC_FLOW_LIST, LB_GETCOUNT, 0, 0) == 2;
                       PickIn(d, IDC_FLOW_TRIGGER, 1);
                       ClickIn(d, IDC_FLOW_OK);
                   }},
                  {L"フローの変更", [](HWND d) { ClickIn(d, IDC_OK); }}});
    EXPECT_TRUE(addFirst);
    EXPECT_TRUE(idGreyed);
    EXPECT_TRUE(flowsGreyedOnDelete);
    EXPECT_TRUE(oneFlow) << "one default flow and the separator row";
    ASSERT_EQ(3u, Rows(p2, IDC_ITEM2_EFFECTS).size());

    // An existing effect opens its own dialog, the chooser unseen; its
    // Cancel leaves it.
    SelectRow(p2, IDC_ITEM2_EFFECTS, 0);
    bool direct = false;
    ClickThrough(p2, IDC_ITEM2_EFFECT_EDIT, {{L"", [&](HWND d) {
                                                  direct = WindowText(d) == L"ステータスの操作";
                                                  ClickIn(d, IDC_CANCEL);
                                              }}});
    EXPECT_TRUE(direct);
    EXPECT_EQ(nullptr, p2->m_lpChooser);
    EXPECT_EQ(0, EditState.m_bItemEffectsOpen);
    Press(slot, PSBTN_OK);

    const cEdItem& it = Stage.m_Items.At(1);
    ASSERT_EQ(2, it.m_Commands.Count());
    const cEdCommand& score = it.m_Commands.At(0);
    EXPECT_EQ(1, score.m_bItemCommand);
    EXPECT_EQ(7, score.m_byKind);
    ASSERT_EQ(ItemEffectTable[7].m_nParamCount, score.m_Params.Count());
    EXPECT_EQ(2, score.m_Params.At(3));
    EXPECT_EQ(3, score.m_Params.At(4));
    EXPECT_EQ(100, score.m_Params.At(7));
    const cEdCommand& change = it.m_Commands.At(1);
    EXPECT_EQ(1, change.m_byKind);
    ASSERT_EQ(2, change.m_Params.Count());
    EXPECT_EQ(1, change.m_Params.At(0));
    EXPECT_EQ(3, change.m_Params.At(1));
    ASSERT_EQ(1, change.m_Flows.Count());
    EXPECT_EQ(3, change.m_Flows.At(0).m_byId) << "a change's flows carry its ID";
    EXPECT_EQ(1, change.m_Flows.At(0).m_byTrigger);

    Command(m_editor, kCmdSaveStage);
    cEdItem saved = Stage.m_Items.At(1);
    cEdStage editing;
    editing.Swap(Stage);
    ASSERT_TRUE(LoadStageByName(kPath, 0, nullptr));
    cEdItem loaded = Stage.m_Items.At(1);
    EXPECT_EQ(RecordBytes(saved), RecordBytes(loaded));
    Stage.Swap(editing);

    int32_t gained = 0;
    std::vector<int32_t> ids;
    cTakeRun().Take(loaded, gained, ids);
    EXPECT_EQ(100, gained);
    EXPECT_EQ((std::vector<int32_t>{3}), ids);
    EXPECT_TRUE(Boxes().empty()) << Boxes().front();
}

// Cancel on the sheet after fields changed and an effect inserted leaves
// the item byte for byte.
TEST_F(ItemDataSheetTest, CancelLeavesTheItemAsItWas)
{
    Stage.m_Items.At(1).m_Commands.push_back(AddScore(5));
    Create();
    const std::vector<uint8_t> before = StageBytes();
    cPropSheet*& slot = OpenStageItem(1);
    ASSERT_NE(nullptr, slot);
    SetText(SheetOf(slot)->Page(0), IDC_ITEM1_NAME, "変更");
    cDataSheetPage* p2 = ShowPage(slot, 1);
    InsertEffect(p2, 0, 3, {{L"ゲームウエイト", [](HWND d) { ClickIn(d, IDC_OK); }}});
    EXPECT_EQ(3u, Rows(p2, IDC_ITEM2_EFFECTS).size());
    SelectRow(p2, IDC_ITEM2_EFFECTS, 1);
    ClickItem(p2, IDC_ITEM2_EFFECT_DELETE);
    Press(slot, PSBTN_CANCEL);
    EXPECT_EQ(before, StageBytes());
}

// A flow change whose stored ID the dialog does not list (a stale 30)
// shows no ID, and "フローの設定" opens no flow page that would stamp a
// missing ID into every flow: the author chooses an ID first.
TEST_F(ItemDataSheetTest, AStaleFlowChangeIdOpensNoFlowPage)
{
    cEdCommand change = ItemCmd(kChangeFlow, {1, 30});
    change.m_Flows.push_back(cEdFlow());
    change.m_Flows.At(0).m_byId = 3;
    Stage.m_Items.At(1).m_Commands.push_back(change);
    Create();
    const std::vector<uint8_t> before = StageBytes();
    cPropSheet*& slot = OpenStageItem(1);
    ASSERT_NE(nullptr, slot);
    cDataSheetPage* p2 = ShowPage(slot, 1);
    SelectRow(p2, IDC_ITEM2_EFFECTS, 0);
    int shownId = 0;
    // The second step finds the dialog enabled again only if no flow page
    // opened over it.
    ClickThrough(p2, IDC_ITEM2_EFFECT_EDIT,
                 {{L"フローの変更",
                   [&](HWND d) {
                       shownId = static_cast<int>(SendDlgItemMessageW(d, IDC_FLOW_CHANGE_ID, CB_GETCURSEL, 0, 0));
                       ClickIn(d, IDC_FLOW_CHANGE_FLOWS);
                   }},
                  {L"フローの変更", [](HWND d) { ClickIn(d, IDC_CANCEL); }}});
    EXPECT_EQ(-1, shownId);
    Press(slot, PSBTN_CANCEL);
    EXPECT_EQ(before, StageBytes());
}

// A pasted effect that names an item the palettes lack has the reference
// reset, also inside a flow change's flows; the effects already there keep
// theirs.
TEST_F(ItemDataSheetTest, PastedEffectsNameNoMissingEntry)
{
    cEdCommand give = ItemCmd(kGetItem, {1, 9});
    cEdCommand nested;
    nested.m_byKind = static_cast<int8_t>(kCmdKindGetItem);
    nested.m_Params = {1, 9};
    cEdCommand change = ItemCmd(kChangeFlow, {0, 0});
    change.m_Flows.push_back(cEdFlow());
    change.m_Flows.At(0).m_Commands.push_back(nested);
    ItemEffectClipboard.clear();
    ItemEffectClipboard.push_back(give);
    ItemEffectClipboard.push_back(change);
    Stage.m_Items.At(1).m_Commands.push_back(ItemCmd(kGetItem, {1, 3}));
    Create();
    cPropSheet*& slot = OpenStageItem(1);
    ASSERT_NE(nullptr, slot);
    cDataSheetPage* p2 = ShowPage(slot, 1);
    SelectRow(p2, IDC_ITEM2_EFFECTS, 1);
    ListCommand(p2, IDC_ITEM2_EFFECT_PASTE_MENU, 0);
    ASSERT_EQ(4u, Rows(p2, IDC_ITEM2_EFFECTS).size());
    Press(slot, PSBTN_OK);
    const cEdItem& it = Stage.m_Items.At(1);
    ASSERT_EQ(3, it.m_Commands.Count());
    EXPECT_EQ(3, it.m_Commands.At(0).m_Params.At(1)) << "an effect already there";
    EXPECT_EQ(1, it.m_Commands.At(1).m_Params.At(1));
    ASSERT_EQ(1, it.m_Commands.At(2).m_Flows.Count());
    EXPECT_EQ(1, it.m_Commands.At(2).m_Flows.At(0).m_Commands.At(0).m_Params.At(1));
}

// A look at both pages, the chooser and the flow change dialog
// (in the screenshot folder).
TEST_F(ItemDataSheetTest, Screenshots)
{
    Create();
    cPropSheet*& slot = OpenStageItem(1);
    ASSERT_NE(nullptr, slot);
    for (int i = 0; i < 2; ++i) {
        ShowPage(slot, i);
        Shoot(slot->m_hWnd, "item_page" + std::to_string(i + 1));
    }
    cDataSheetPage* p2 = SheetOf(slot)->Page(1);
    SelectRow(p2, IDC_ITEM2_EFFECTS, 0);
    ClickThrough(p2, IDC_ITEM2_EFFECT_INSERT, {{L"コマンド", [&](HWND d) {
                                                    Shoot(d, "item_chooser");
                                                    ClickIn(d, IDC_EFFECT_FLOW_CHANGE);
                                                }},
                                               {L"フローの変更", [&](HWND d) {
                                                    Shoot(d, "item_flow_change");
                                                    ClickIn(d, IDC_CANCEL);
                                                }}});
    Press(slot, PSBTN_CANCEL);
}

} // namespace item_sheet_test
