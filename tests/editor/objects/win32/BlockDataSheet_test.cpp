// The block data sheet on the data sheet frame, driven as the author works
// it: opened from a stage palette entry (sheet mode), a common palette entry
// (the popup's "編集"), a placed block (the parameter pen and the right
// double click) and a default record of the project; fields changed, "←" /
// "→" through the palette list, apply, OK and cancel, the saved stage read
// back by the game's loader; the graphic kind's ranges, the action table,
// the inherit boxes, the chip pickers at the "一覧" buttons, the condition
// list's paste refusal, stale numbers shown as placeholders, two pages
// sharing one working copy with the page remembered, and the graphic and mark
// groups that block page 1 shares with chara page 2.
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
#include "editor/framework/EdClose.h"
#include "editor/flows/ConditionText.h"
#include "editor/flows/win32/ConditionDialog.h"
#include "editor/flows/win32/ConditionKindChooserIds.h"
#include "editor/objects/sheets/SheetRules.h"
#include "editor/shell/MapEdit.h"
#include "editor/objects/sheets/win32/BlockDataSheet.h"
#include "editor/objects/sheets/win32/CharaDataSheet.h"
#include "editor/shell/graphics/win32/GraphicChipDialog.h"
#include "editor/objects/sheets/win32/OpenDataSheet.h"
#include "editor/objects/palettes/win32/PaletteWindow.h"
#include "editor/shell/graphics/win32/EditGraphics.h"
#include "editor/shell/win32/EditorApp.h"
#include "editor/shell/win32/StageEditWindow.h"
#include "game/data/StageLoader.h"
#include "tests/common/render/BmpFixture.h"
#include "tests/common/window/win32/DialogDriver.h"
#include "tests/common/window/win32/WindowTestSupport.h"
#include "tests/editor/data/EdTestSupport.h"
#include "tests/editor/objects/PaletteTestSupport.h"
#include "tests/editor/objects/win32/PaletteWindowsFixture.h"

#include <commctrl.h>

using namespace ed_test;
using namespace tw_test;
using namespace palette_test;

// A namespace of its own: the test programs compile their files in batches,
// where this file's helpers would meet the same names of the others.
namespace block_sheet_test {

namespace {

const char kPath[] = "data\\stg4\\d.stg4_666";
constexpr int kApplyButton = 0x3021;   // the property sheet's "適用"

// A sheet of two block pages: both pages work on one copy of the record.
class cTwoPageSheet : public cDataSheet<cEdBlock> {
public:
    using cDataSheet::cDataSheet;
    bool Build()
    {
        m_Pages.push_back(new cBlockDataPage1(this));
        m_Pages.push_back(new cBlockDataPage1(this));
        return CreatePages("二頁");
    }
};

class BlockDataSheetTest : public PaletteWindowsFixture {
protected:
    void Prepare() override
    {
        LoadBlockSheet();
        FillNamed(CommonPalette.m_Blocks, 6, "C", 0);
        FillNamed(Stage.m_Blocks, 5, "S", 20);
        FillNamed(CommonPalette.m_Items, 3, "CI", 0);
        FillNamed(Stage.m_Items, 2, "SI", 0);
        // The hero and a placed block.
        PlaceHero();
        Stage.m_BlockGrid.At(CellIndex(Stage, 2, 3)).m_sGraphic = 5;
        OpenStage(kPath);
    }
    // The normal pen with a one-block pattern of graphic g.
    static void BlockPenGraphic(int16_t g)
    {
        EditState.SetPen(0);
        EditState.m_BrushBlocks.At(0).m_sGraphic = g;
    }
    static cBlockDataPage1* PageOf(cPropSheet* slot, int i = 0)
    {
        return slot ? static_cast<cBlockDataPage1*>(SheetOf(slot)->Page(i)) : nullptr;
    }
    // The colour at the middle of a preview's back buffer.
    static uint32_t PreviewColour(cBlockDataPage1* page, int id)
    {
        auto* p = page->CtrlOf<cPictureCtrl>(static_cast<WORD>(id));
        if (!p || !p->m_Surface[1].m_hDC)
            return 0xFFFFFFFFu;
        const COLORREF c = GetPixel(p->m_Surface[1].m_hDC, 16, 16);
        return static_cast<uint32_t>(GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c));
    }
    // The undo history's records, for "nothing changed".
    template <class T>
    static void Append(std::vector<uint8_t>& out, const cCellGrid<T>& grid)
    {
        for (const T& r : grid) {
            T copy = r;
            const std::vector<uint8_t> b = RecordBytes(copy);
            out.insert(out.end(), b.begin(), b.end());
        }
    }
    static std::vector<uint8_t> HistoryBytes()
    {
        std::vector<uint8_t> out = {static_cast<uint8_t>(EditState.UndoCount()),
                                    static_cast<uint8_t>(EditState.RedoCount())};
        for (const cStageHistory* h : {&EditState.m_Undo, &EditState.m_Redo}) {
            for (int32_t i = 0; i < h->m_nCount; ++i) {
                const cStageStep& s = h->m_Steps.At(i);
                out.push_back(static_cast<uint8_t>(s.m_nMask));
                Append(out, s.m_Blocks);
                Append(out, s.m_Charas);
                Append(out, s.m_Items);
            }
        }
        return out;
    }
};

// Sheet mode, a right click on stage palette entry 2: the sheet over the
// entry, the other windows disabled; entry 2 and, after "→", entry 3 edited;
// "←" shows entry 2's edit again; OK writes both, the placed block that
// inherits from entry 2 follows, the pen is the entry again, and the stage
// saved and read back by the game's loader holds the change.
TEST_F(BlockDataSheetTest, StagePaletteEntriesAreWalkedEditedAndSaved)
{
    cEdBlock& inheriting = Stage.m_BlockGrid.At(CellIndex(Stage, 6, 6));
    inheriting.m_sGraphic = 3;
    inheriting.m_byInheritKind = 2;
    inheriting.m_sParentIndex = 2;
    inheriting.m_InheritFlags.At(0) = 1;
    Create();
    cPaletteWindow* stage = Pal(1, 0);
    Click(stage, WM_RBUTTONDOWN, 2);
    cPropSheet*& slot = stage->m_lpSheet;
    cBlockDataPage1* page = PageOf(slot);
    ASSERT_NE(nullptr, page);
    EXPECT_EQ(L"ブロックデータ", WindowText(slot->m_hWnd));
    EXPECT_FALSE(IsWindowEnabled(m_editor->m_hWnd));
    EXPECT_FALSE(IsWindowEnabled(stage->m_hWnd));
    EXPECT_FALSE(IsWindowEnabled(Pal(0, 0)->m_hWnd));
    EXPECT_EQ(kDataSheetBlock, EditState.m_nOpenSheetKind);
    EXPECT_EQ(page, EditState.m_lpOpenSheet);
    EXPECT_EQ("No.2", Text(page, IDC_SHEET_NO));
    EXPECT_TRUE(Shown(page, IDC_SHEET_PREV));
    EXPECT_EQ(V({"継承しない", "コモンパレット"}), Choices(page, IDC_SHEET_INHERIT_SOURCE));
    EXPECT_EQ(V({"なし", "コモンパレット", "ステージパレット"}), Choices(page, IDC_BLOCK_ITEM_PALETTE));
    EXPECT_EQ("S2", Text(page, IDC_BLOCK_NAME));
    EXPECT_EQ("22", Text(page, IDC_BLOCK_GRAPHIC));

    SetText(page, IDC_BLOCK_NAME, "二番");
    SetText(page, IDC_BLOCK_GRAPHIC, "40");
    ClickItem(page, IDC_SHEET_NEXT);
    EXPECT_EQ("No.3", Text(page, IDC_SHEET_NO));
    EXPECT_EQ("S3", Text(page, IDC_BLOCK_NAME));
    SetText(page, IDC_BLOCK_NAME, "三番");
    ClickItem(page, IDC_SHEET_PREV);
    EXPECT_EQ("No.2", Text(page, IDC_SHEET_NO));
    EXPECT_EQ("二番", Text(page, IDC_BLOCK_NAME));
    EXPECT_EQ("40", Text(page, IDC_BLOCK_GRAPHIC));
    EXPECT_EQ("S2", Names(Stage.m_Blocks)[2]);   // nothing written yet

    Press(slot, PSBTN_OK);
    EXPECT_EQ(V({"", "S1", "二番", "三番", "S4", "S5"}), Names(Stage.m_Blocks));
    EXPECT_EQ(40, Stage.m_Blocks.At(2).m_sGraphic);
    EXPECT_EQ("二番", std::string(inheriting.m_strName.GetStr()));
    EXPECT_TRUE(IsWindowEnabled(m_editor->m_hWnd));
    EXPECT_TRUE(IsWindowEnabled(stage->m_hWnd));
    EXPECT_EQ(kDataSheetNone, EditState.m_nOpenSheetKind);
    EXPECT_EQ(nullptr, EditState.m_lpOpenSheet);
    EXPECT_EQ(0, EditState.UndoCount());   // palette entries are not in the map's history
    EXPECT_TRUE(EditState.m_bModified);
    EXPECT_EQ(GetActiveWindow(), stage->m_hWnd);
    // The pen is the entry again, placed as the project options say.
    ASSERT_EQ(1, EditState.m_BrushBlocks.Count());
    EXPECT_EQ("二番", std::string(EditState.m_BrushBlocks.At(0).m_strName.GetStr()));
    EXPECT_EQ(2, EditState.m_BrushBlocks.At(0).m_sParentIndex);

    Command(m_editor, kCmdSaveStage);
    EXPECT_FALSE(EditState.m_bModified);
    cEdStage editing;
    editing.Swap(Stage);
    ASSERT_TRUE(LoadStageByName(kPath, 0, nullptr));
    EXPECT_EQ(V({"", "S1", "二番", "三番", "S4", "S5"}), Names(Stage.m_Blocks));
    EXPECT_EQ(40, Stage.m_Blocks.At(2).m_sGraphic);
    // The game keeps the placed blocks as a list, each with its cell.
    std::string placedName = "(none)";
    for (const cEdBlock& b : Stage.m_PlacedBlocks)
        if (b.m_sCellX == 6 && b.m_sCellY == 6)
            placedName = b.m_strName.GetStr();
    EXPECT_EQ("二番", placedName);
    Stage.Swap(editing);
    EXPECT_TRUE(Boxes().empty()) << Boxes().front();
}

// Two entries edited, then cancel: the stage and its undo history are byte
// for byte as before, and the page is remembered for the next sheet.
TEST_F(BlockDataSheetTest, CancelChangesNothing)
{
    Create();
    BlockPenGraphic(7);
    Mouse(WM_LBUTTONDOWN, 8, 8, MK_LBUTTON);
    Mouse(WM_LBUTTONUP, 8, 8, 0);
    ASSERT_EQ(1, EditState.UndoCount());
    const std::vector<uint8_t> stage = StageBytes(), history = HistoryBytes();

    cPaletteWindow* pal = Pal(1, 0);
    Click(pal, WM_RBUTTONDOWN, 3);
    cBlockDataPage1* page = PageOf(pal->m_lpSheet);
    ASSERT_NE(nullptr, page);
    SetText(page, IDC_BLOCK_NAME, "x");
    Choose(page, IDC_BLOCK_TYPE, 2);
    ClickItem(page, IDC_SHEET_NEXT);
    SetText(page, IDC_BLOCK_GRAPHIC, "99");
    ClickItem(page, IDC_BLOCK_INHERIT_NAME);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(pal->m_lpSheet->m_hWnd, kApplyButton)));
    Press(pal->m_lpSheet, PSBTN_CANCEL);

    EXPECT_EQ(stage, StageBytes());
    EXPECT_EQ(history, HistoryBytes());
    EXPECT_EQ(V({"", "S1", "S2", "S3", "S4", "S5"}), Names(Stage.m_Blocks));
    EXPECT_TRUE(IsWindowEnabled(m_editor->m_hWnd));
    EXPECT_EQ(0, RememberedSheetPage(kDataSheetBlock));
}

// The windows a sheet disabled are enabled again before its window goes
// (the closing callback, run while it goes, finds them enabled), whether it
// is closed by OK or cancel; a sheet opened over an earlier one takes the
// earlier one's hold away with it, so that closing the new one leaves
// nothing disabled.
TEST_F(BlockDataSheetTest, ClosingGivesTheWindowsBackFirst)
{
    Create();
    cPaletteWindow* pal = Pal(1, 0);
    HWND palette = pal->m_hWnd, editor = m_editor->m_hWnd;
    ASSERT_TRUE(IsWindowEnabled(palette));
    for (int button : {PSBTN_OK, PSBTN_CANCEL}) {
        for (int sheets : {1, 2}) {
            int calls = 0;
            bool enabledAtClose = false;
            for (int i = 0; i < sheets; ++i) {
                EditState.m_nSheetContext = kContextStagePalette;
                EditState.m_nSheetIndex = 1 + i;
                EditState.m_lpSheetBlock = &Stage.m_Blocks.At(1 + i);
                ASSERT_TRUE(OpenDataSheet(kDataSheetBlock, pal, &m_manager, &pal->m_lpSheet, [&] {
                    ++calls;
                    enabledAtClose = IsWindowEnabled(palette) && IsWindowEnabled(editor);
                }));
                PumpMessages();
                EXPECT_FALSE(IsWindowEnabled(palette)) << button << " " << sheets;
                EXPECT_FALSE(IsWindowEnabled(editor));
            }
            Press(pal->m_lpSheet, button);
            EXPECT_EQ(1, calls) << "the earlier sheet, replaced, is not closed by the author";
            EXPECT_TRUE(enabledAtClose) << button << " " << sheets;
            EXPECT_TRUE(IsWindowEnabled(palette)) << button << " " << sheets;
            EXPECT_TRUE(IsWindowEnabled(editor));
            EXPECT_FALSE(m_manager.IsHeld(palette));
            EXPECT_FALSE(m_manager.IsHeld(editor));
        }
    }
    // A sheet its owner deletes (the editor closing) gives its hold back too.
    EditState.m_nSheetContext = kContextStagePalette;
    EditState.m_nSheetIndex = 1;
    EditState.m_lpSheetBlock = &Stage.m_Blocks.At(1);
    ASSERT_TRUE(OpenDataSheet(kDataSheetBlock, pal, &m_manager, &pal->m_lpSheet, [] {}));
    EXPECT_FALSE(IsWindowEnabled(palette));
    delete pal->m_lpSheet;
    pal->m_lpSheet = nullptr;
    EXPECT_TRUE(IsWindowEnabled(palette));
    EXPECT_FALSE(m_manager.IsHeld(editor));
}

// The application closing with a sheet open: the editor's window goes with
// its palettes and their sheets (owned windows first), and the closing
// callback, which would act on the dying editor, does not run; a sheet its
// owner reaps later tells no one either.
TEST_F(BlockDataSheetTest, ASheetGoingWithItsOwnerTellsNoOne)
{
    Create();
    cPaletteWindow* pal = Pal(1, 0);
    int calls = 0;
    EditState.m_nSheetContext = kContextStagePalette;
    EditState.m_nSheetIndex = 1;
    EditState.m_lpSheetBlock = &Stage.m_Blocks.At(1);
    ASSERT_TRUE(OpenDataSheet(kDataSheetBlock, pal, &m_manager, &pal->m_lpSheet, [&] { ++calls; }));
    PumpMessages();
    ASSERT_NE(nullptr, pal->m_lpSheet);
    const HWND sheet = pal->m_lpSheet->m_hWnd;
    DestroyWindow(m_editor->m_hWnd);
    EXPECT_FALSE(IsWindow(sheet));
    // The loop's pass that reaps closed sheets.
    MSG msg = {};
    msg.message = WM_NULL;
    m_manager.PreTranslate(&msg);
    EXPECT_EQ(0, calls);
    delete m_editor;
    m_editor = nullptr;
    EXPECT_EQ(0, calls);
    EXPECT_EQ(kDataSheetNone, EditState.m_nOpenSheetKind);
}

// A placed block: the parameter pen opens its sheet (no "←" / "→", three
// inherit sources), OK writes the cell as one undo step; a right double
// click on the chara layer over a block opens the block's sheet on the block
// layer and returns to the charas when it closes; a cell whose first
// occupied layer is the charas' opens the chara's sheet.
TEST_F(BlockDataSheetTest, PlacedBlocksOpenFromTheMap)
{
    Create();
    EditState.SetPen(4);
    Mouse(WM_LBUTTONDOWN, 2, 3, MK_LBUTTON);
    cPropSheet*& slot = Pal(1, 0)->m_lpSheet;
    cBlockDataPage1* page = PageOf(slot);
    ASSERT_NE(nullptr, page);
    EXPECT_EQ(kContextPlaced, EditState.m_nSheetContext);
    EXPECT_FALSE(Shown(page, IDC_SHEET_PREV));
    EXPECT_FALSE(Shown(page, IDC_SHEET_NEXT));
    EXPECT_FALSE(Shown(page, IDC_SHEET_NO));
    EXPECT_EQ(V({"継承しない", "コモンパレット", "ステージパレット"}), Choices(page, IDC_SHEET_INHERIT_SOURCE));
    EXPECT_EQ("5", Text(page, IDC_BLOCK_GRAPHIC));
    SetText(page, IDC_BLOCK_GRAPHIC, "9");
    Choose(page, IDC_BLOCK_FACTION, 3);   // faction 2
    Press(slot, PSBTN_OK);
    const cEdBlock& cell = Stage.m_BlockGrid.At(CellIndex(Stage, 2, 3));
    EXPECT_EQ(9, cell.m_sGraphic);
    EXPECT_EQ(2, cell.m_byExemptFaction);
    EXPECT_EQ(1, EditState.UndoCount());
    EXPECT_EQ(GetActiveWindow(), m_editor->m_hWnd);
    Command(m_editor, kCmdUndo);
    EXPECT_EQ(5, Stage.m_BlockGrid.At(CellIndex(Stage, 2, 3)).m_sGraphic);

    // On the chara layer, the chara cell empty, the block under it.
    EditState.SetPen(0);
    Command(m_editor, kCmdLayerCharas);
    Mouse(WM_RBUTTONDBLCLK, 2, 3, 0);
    ASSERT_NE(nullptr, PageOf(slot));
    EXPECT_EQ(0, EditState.m_nLayer);
    Press(slot, PSBTN_CANCEL);
    EXPECT_EQ(1, EditState.m_nLayer);

    // The hero's cell: charas come first: the chara's sheet, on the chara
    // layer until it closes.
    Command(m_editor, kCmdLayerBlocks);
    Mouse(WM_RBUTTONDBLCLK, 1, 1, 0);
    ASSERT_NE(nullptr, Pal(1, 1)->m_lpSheet);
    EXPECT_EQ(nullptr, slot);
    EXPECT_EQ(1, EditState.m_nLayer);
    EXPECT_EQ(kDataSheetChara, EditState.m_nOpenSheetKind);
    Press(Pal(1, 1)->m_lpSheet, PSBTN_CANCEL);
    EXPECT_EQ(0, EditState.m_nLayer);
    EXPECT_TRUE(IsWindowEnabled(m_editor->m_hWnd));
    // An empty cell: nothing.
    Mouse(WM_RBUTTONDBLCLK, 10, 10, 0);
    EXPECT_EQ(nullptr, slot);
}

// Menu mode, "編集" on common palette entry 4: the inherit combos are
// greyed and the item palette offers the common palette only; apply writes
// the entry with the sheet still open (the stage entry that inherits from it
// follows), cancel afterwards keeps what was applied.
TEST_F(BlockDataSheetTest, CommonPaletteEntryFromThePopup)
{
    cEdBlock& child = Stage.m_Blocks.At(1);
    child.m_byInheritKind = 1;
    child.m_sParentIndex = 4;
    child.m_InheritFlags.At(0) = 1;
    Create();
    cPaletteWindow* common = Pal(0, 0);
    Command(common, kCmdRightClickMenu);
    Click(common, WM_LBUTTONDOWN, 4);
    Command(common, kCmdEntryEdit);
    cPropSheet*& slot = common->m_lpSheet;
    cBlockDataPage1* page = PageOf(slot);
    ASSERT_NE(nullptr, page);
    EXPECT_EQ(kContextCommonPalette, EditState.m_nSheetContext);
    EXPECT_EQ("No.4", Text(page, IDC_SHEET_NO));
    EXPECT_FALSE(Enabled(page, IDC_SHEET_INHERIT_SOURCE));
    EXPECT_FALSE(Enabled(page, IDC_SHEET_INHERIT_PARENT));
    EXPECT_EQ(V({"継承しない"}), Choices(page, IDC_SHEET_INHERIT_SOURCE));
    EXPECT_EQ(V({"なし", "コモンパレット"}), Choices(page, IDC_BLOCK_ITEM_PALETTE));
    // The block has no inherit source here: its boxes are greyed.
    EXPECT_FALSE(Enabled(page, IDC_BLOCK_INHERIT_NAME));

    SetText(page, IDC_BLOCK_NAME, "共通");
    Choose(page, IDC_BLOCK_ITEM_PALETTE, 1);
    EXPECT_EQ(V({"001 CI1", "002 CI2", "003 CI3"}), Choices(page, IDC_BLOCK_ITEM));
    Choose(page, IDC_BLOCK_ITEM, 2);
    Press(slot, PSBTN_APPLYNOW);
    EXPECT_EQ("共通", Names(CommonPalette.m_Blocks)[4]);
    EXPECT_EQ(1, CommonPalette.m_Blocks.At(4).m_byItemPalette);
    EXPECT_EQ(3, CommonPalette.m_Blocks.At(4).m_sItemIndex);
    EXPECT_EQ("共通", Names(Stage.m_Blocks)[1]);
    EXPECT_TRUE(EditState.m_bPaletteModified);
    EXPECT_FALSE(IsWindowEnabled(m_editor->m_hWnd));
    Press(slot, PSBTN_CANCEL);
    EXPECT_EQ("共通", Names(CommonPalette.m_Blocks)[4]);
    EXPECT_TRUE(IsWindowEnabled(m_editor->m_hWnd));
    EXPECT_TRUE(Boxes().empty()) << Boxes().front();
}

// A default record of the project, opened directly as the project options
// will open it: no "←" / "→", the inherit combos greyed; OK writes the
// project's default block and runs the opener's closing callback once.
TEST_F(BlockDataSheetTest, ProjectDefaultRecord)
{
    PrjOption.m_DefaultBlock.m_sGraphic = 6;
    EditState.m_nSheetContext = kContextDefault;
    EditState.m_lpSheetBlock = &PrjOption.m_DefaultBlock;
    EditState.m_nSheetIndex = -1;
    cPropSheet* slot = nullptr;
    int closed = 0;
    ASSERT_TRUE(OpenDataSheet(kDataSheetBlock, nullptr, &m_manager, &slot, [&] { ++closed; }));
    cBlockDataPage1* page = PageOf(slot);
    ASSERT_NE(nullptr, page);
    EXPECT_FALSE(Shown(page, IDC_SHEET_NEXT));
    EXPECT_FALSE(Enabled(page, IDC_SHEET_INHERIT_SOURCE));
    EXPECT_EQ("6", Text(page, IDC_BLOCK_GRAPHIC));
    SetText(page, IDC_BLOCK_GRAPHIC, "12");
    ClickItem(page, IDC_BLOCK_FRONT);
    Press(slot, PSBTN_OK);
    EXPECT_EQ(12, PrjOption.m_DefaultBlock.m_sGraphic);
    EXPECT_EQ(1, PrjOption.m_DefaultBlock.m_bFront);
    EXPECT_EQ(1, closed);

    // No record: nothing opens, nothing is disabled.
    EditState.m_lpSheetBlock = nullptr;
    EditState.m_lpSheetChara = nullptr;
    EXPECT_FALSE(OpenDataSheet(kDataSheetBlock, nullptr, &m_manager, &slot, [&] { ++closed; }));
    EXPECT_EQ(nullptr, slot);
    EXPECT_FALSE(OpenDataSheet(kDataSheetChara, nullptr, &m_manager, &slot, nullptr));
    EXPECT_EQ(kDataSheetNone, EditState.m_nOpenSheetKind);
}

// The graphic kind sets the ranges of the number and the frame (a special
// bitmap table with record 0 only leaves an empty choice); the action sets X
// to its default only when it changes, not after "→" and "←".
TEST_F(BlockDataSheetTest, GraphicKindAndActionRanges)
{
    Database.m_CharaExcBmps.resize(1);
    Create();
    cPaletteWindow* pal = Pal(1, 0);
    Click(pal, WM_RBUTTONDOWN, 1);
    cBlockDataPage1* page = PageOf(pal->m_lpSheet);
    ASSERT_NE(nullptr, page);
    EXPECT_FALSE(Enabled(page, IDC_BLOCK_FRAME));
    EXPECT_TRUE(Enabled(page, IDC_BLOCK_GRAPHIC_LIST));

    Choose(page, IDC_BLOCK_GRAPHIC_KIND, 1);   // "キャラ"
    EXPECT_TRUE(Enabled(page, IDC_BLOCK_FRAME));
    SetText(page, IDC_BLOCK_FRAME, "50");
    EXPECT_EQ("39", Text(page, IDC_BLOCK_FRAME));
    SetText(page, IDC_BLOCK_GRAPHIC, "150");
    EXPECT_EQ("119", Text(page, IDC_BLOCK_GRAPHIC));

    Choose(page, IDC_BLOCK_GRAPHIC_KIND, 4);   // "専用bmp", only record 0
    EXPECT_FALSE(Enabled(page, IDC_BLOCK_GRAPHIC));
    EXPECT_EQ("", Text(page, IDC_BLOCK_GRAPHIC));
    EXPECT_FALSE(Enabled(page, IDC_BLOCK_GRAPHIC_LIST));
    EXPECT_TRUE(Enabled(page, IDC_BLOCK_FRAME));
    SetText(page, IDC_BLOCK_FRAME, "300");
    EXPECT_EQ("239", Text(page, IDC_BLOCK_FRAME));
    Database.m_CharaExcBmps.resize(4);
    Choose(page, IDC_BLOCK_GRAPHIC_KIND, 0);
    EXPECT_FALSE(Enabled(page, IDC_BLOCK_FRAME));
    Choose(page, IDC_BLOCK_GRAPHIC_KIND, 4);   // records 1 to 3
    EXPECT_TRUE(Enabled(page, IDC_BLOCK_GRAPHIC));
    SetText(page, IDC_BLOCK_GRAPHIC, "9");
    EXPECT_EQ("3", Text(page, IDC_BLOCK_GRAPHIC));

    EXPECT_FALSE(Enabled(page, IDC_BLOCK_ACTION_X));
    Choose(page, IDC_BLOCK_ACTION, 1);   // "ジャンプ X=高さ(hbl)"
    EXPECT_TRUE(Enabled(page, IDC_BLOCK_ACTION_X));
    EXPECT_EQ("7", Text(page, IDC_BLOCK_ACTION_X));
    SetText(page, IDC_BLOCK_ACTION_X, "25");
    EXPECT_EQ("20", Text(page, IDC_BLOCK_ACTION_X));
    SetText(page, IDC_BLOCK_ACTION_X, "12");
    ClickItem(page, IDC_SHEET_NEXT);
    ClickItem(page, IDC_SHEET_PREV);
    EXPECT_EQ("12", Text(page, IDC_BLOCK_ACTION_X));
    Choose(page, IDC_BLOCK_ACTION, 3);   // "移動速度変更 X=％"
    EXPECT_EQ("200", Text(page, IDC_BLOCK_ACTION_X));
    Choose(page, IDC_BLOCK_ACTION, 2);   // "ジャンプ禁止"
    EXPECT_FALSE(Enabled(page, IDC_BLOCK_ACTION_X));
    EXPECT_EQ("0", Text(page, IDC_BLOCK_ACTION_X));
    Choose(page, IDC_BLOCK_ACTION, 1);
    Press(pal->m_lpSheet, PSBTN_OK);
    const cEdBlock& b = Stage.m_Blocks.At(1);
    EXPECT_EQ(4, b.m_byGraphicSource);
    EXPECT_EQ(3, b.m_sGraphic);
    EXPECT_EQ(239, b.m_sFrame);
    EXPECT_EQ(1, b.m_byAction);
    EXPECT_EQ(7, b.m_nActionValue);
}

// An entry inheriting from common palette entry 3: ticking the graphics box
// shows the parent's graphic at once (also in both previews) and greys the
// group; "継承しない" unticks and greys every box.
TEST_F(BlockDataSheetTest, InheritBoxesShowTheParent)
{
    cEdBlock& e = Stage.m_Blocks.At(2);
    e.m_byInheritKind = 1;
    e.m_sParentIndex = 3;
    Create();
    cPaletteWindow* pal = Pal(1, 0);
    Click(pal, WM_RBUTTONDOWN, 2);
    cBlockDataPage1* page = PageOf(pal->m_lpSheet);
    ASSERT_NE(nullptr, page);
    EXPECT_EQ(1, Selected(page, IDC_SHEET_INHERIT_SOURCE));
    EXPECT_EQ(V({"001 C1", "002 C2", "003 C3", "004 C4", "005 C5", "006 C6"}), Choices(page, IDC_SHEET_INHERIT_PARENT));
    EXPECT_EQ(2, Selected(page, IDC_SHEET_INHERIT_PARENT));
    EXPECT_TRUE(Enabled(page, IDC_BLOCK_INHERIT_GRAPHIC));
    EXPECT_EQ(GraphicColour(22), PreviewColour(page, IDC_BLOCK_PREVIEW));

    ClickItem(page, IDC_BLOCK_INHERIT_GRAPHIC);
    EXPECT_EQ("3", Text(page, IDC_BLOCK_GRAPHIC));
    EXPECT_FALSE(Enabled(page, IDC_BLOCK_GRAPHIC));
    EXPECT_FALSE(Enabled(page, IDC_BLOCK_GRAPHIC_KIND));
    EXPECT_FALSE(Enabled(page, IDC_BLOCK_GRAPHIC_LIST));
    EXPECT_EQ(GraphicColour(3), PreviewColour(page, IDC_BLOCK_PREVIEW));
    EXPECT_EQ(GraphicColour(3), PreviewColour(page, IDC_BLOCK_PREVIEW_TOP));
    // Another parent: its graphic.
    Choose(page, IDC_SHEET_INHERIT_PARENT, 4);
    EXPECT_EQ("5", Text(page, IDC_BLOCK_GRAPHIC));
    EXPECT_EQ("S2", Text(page, IDC_BLOCK_NAME));   // the name group is not inherited

    Choose(page, IDC_SHEET_INHERIT_SOURCE, 0);
    EXPECT_FALSE(Enabled(page, IDC_SHEET_INHERIT_PARENT));
    EXPECT_FALSE(Checked(page, IDC_BLOCK_INHERIT_GRAPHIC));
    EXPECT_FALSE(Enabled(page, IDC_BLOCK_INHERIT_GRAPHIC));
    EXPECT_TRUE(Enabled(page, IDC_BLOCK_GRAPHIC));
    Press(pal->m_lpSheet, PSBTN_OK);
    EXPECT_EQ(0, e.m_byInheritKind);
    EXPECT_EQ(5, e.m_sGraphic);
    ASSERT_EQ(kBlockGroupCount, e.m_InheritFlags.Count());
    for (int g = 0; g < kBlockGroupCount; ++g)
        EXPECT_EQ(0, e.m_InheritFlags.At(g)) << g;
}

// The "一覧" buttons open the chip picker at the button: a click writes the
// cell's number into the field, the close box leaves it; the mark button
// picks from the marks; "専用bmp" has no picker.
TEST_F(BlockDataSheetTest, ChipPickersFillTheirFields)
{
    Create();
    cPaletteWindow* pal = Pal(1, 0);
    Click(pal, WM_RBUTTONDOWN, 1);
    cBlockDataPage1* page = PageOf(pal->m_lpSheet);
    ASSERT_NE(nullptr, page);
    int source = -1;
    auto pick = [&](int button, std::function<void(HWND)> act) {
        cDialogDriver driver({{L"グラフィック", [&, act](HWND dlg) {
                                   source = CurrentChipPicker() ? 1 : 0;
                                   act(dlg);
                               }}});
        PostMessageW(Item(page, button), BM_CLICK, 0, 0);
        // The click runs the picker's modal loop, which the driver answers.
        Loop([&] { return driver.Done() && CurrentChipPicker() == nullptr; });
        return driver.Done();
    };
    // Column 1, row 2: cell 17.
    ASSERT_TRUE(pick(IDC_BLOCK_GRAPHIC_LIST, [](HWND dlg) { PostMessageW(dlg, WM_LBUTTONDOWN, 0, MAKELPARAM(40, 70)); }));
    EXPECT_EQ(1, source);
    EXPECT_EQ("17", Text(page, IDC_BLOCK_GRAPHIC));
    EXPECT_EQ(GraphicColour(17), PreviewColour(page, IDC_BLOCK_PREVIEW));
    ASSERT_TRUE(pick(IDC_BLOCK_GRAPHIC_LIST, [](HWND dlg) { PostMessageW(dlg, WM_CLOSE, 0, 0); }));
    EXPECT_EQ("17", Text(page, IDC_BLOCK_GRAPHIC));
    // Cell 0 where the range starts at 1: 1.
    ASSERT_TRUE(pick(IDC_BLOCK_GRAPHIC_LIST, [](HWND dlg) { PostMessageW(dlg, WM_LBUTTONDOWN, 0, MAKELPARAM(5, 5)); }));
    EXPECT_EQ("1", Text(page, IDC_BLOCK_GRAPHIC));

    EXPECT_FALSE(Enabled(page, IDC_BLOCK_MARK_LIST));
    Choose(page, IDC_BLOCK_MARK_DISPLAY, 1);
    EXPECT_TRUE(Enabled(page, IDC_BLOCK_MARK_LIST));
    ASSERT_TRUE(pick(IDC_BLOCK_MARK_LIST, [](HWND dlg) { PostMessageW(dlg, WM_LBUTTONDOWN, 0, MAKELPARAM(100, 40)); }));
    EXPECT_EQ("46", Text(page, IDC_BLOCK_MARK));
    Choose(page, IDC_BLOCK_GRAPHIC_KIND, 4);
    EXPECT_FALSE(Enabled(page, IDC_BLOCK_GRAPHIC_LIST));
    Press(pal->m_lpSheet, PSBTN_OK);
    EXPECT_EQ(46, Stage.m_Blocks.At(1).m_sMark);
    EXPECT_EQ(1, Stage.m_Blocks.At(1).m_byMarkDisplay);
}

// The appearance conditions: rows in the condition lists' words; a
// clipboard holding a distance condition is refused with its box and
// nothing changes; another is pasted; insert runs the condition kind
// chooser over the page (a closed chooser drops the new row, a kind's OK
// keeps it); the list's clipboard is the editor-wide one, in and out.
TEST_F(BlockDataSheetTest, ConditionListRefusesDistanceConditions)
{
    cEdCondition c;
    c.m_byKind = 1;
    Stage.m_Blocks.At(1).m_Conditions.push_back(c);
    ConditionClipboard.clear();
    for (int kind : {2, 7, 3}) {
        c.m_byKind = static_cast<int8_t>(kind);
        ConditionClipboard.push_back(c);
    }
    Create();
    cPaletteWindow* pal = Pal(1, 0);
    Click(pal, WM_RBUTTONDOWN, 1);
    cPropSheet*& slot = pal->m_lpSheet;
    cBlockDataPage1* page = PageOf(slot);
    ASSERT_NE(nullptr, page);
    cListCtrl<cEdCondition>* list = page->ConditionList();
    ASSERT_NE(nullptr, list);
    EXPECT_EQ(3, list->m_Clip.Count());
    for (int id : {IDC_SHEET_COND_INSERT, IDC_SHEET_COND_EDIT, IDC_SHEET_COND_DELETE})
        EXPECT_TRUE(Enabled(page, id)) << id;
    EXPECT_FALSE(GetMenuState(list->m_hMenu, IDC_SHEET_COND_INSERT_MENU, MF_BYCOMMAND) & MF_GRAYED);
    cString row;
    ConditionToText(row, 0, &Stage.m_Blocks.At(1).m_Conditions.At(0));
    EXPECT_EQ(std::string(row.GetStr()), WideToSjis([&] {
                  wchar_t text[128] = {};
                  SendMessageW(Item(page, IDC_SHEET_CONDITIONS), LB_GETTEXT, 0, reinterpret_cast<LPARAM>(text));
                  return std::wstring(text);
              }().c_str()));

    // Ctrl+V and the popup's "貼り付け": the box over the page, nothing pasted.
    for (WORD code : {WORD(1), WORD(0)}) {
        const WORD id = code ? IDC_SHEET_COND_PASTE_KEY : IDC_SHEET_COND_PASTE_MENU;
        std::string box;
        SetFocus(Item(page, IDC_SHEET_CONDITIONS));
        EXPECT_TRUE(AnswerDialogs({{L"エラー",
                                    [&](HWND dlg) {
                                        box = WideToSjis(WindowText(GetDlgItem(dlg, 0xFFFF)).c_str());
                                        PostMessageW(dlg, WM_COMMAND, IDOK, 0);
                                    }}},
                                  [&] { SendMessageW(page->m_hWnd, WM_COMMAND, MAKEWPARAM(id, code), 0); }))
            << id;
        PumpMessages();
        EXPECT_EQ("「距離条件」の貼り付けはできません！", box) << id;
        EXPECT_EQ(1, list->RecordCount()) << id;
    }
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(slot->m_hWnd, kApplyButton)));

    list->m_Clip.At(1).m_byKind = 4;
    SetFocus(Item(page, IDC_SHEET_CONDITIONS));
    SendMessageW(page->m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_SHEET_COND_PASTE_KEY, 1), 0);
    PumpMessages();
    EXPECT_EQ(4, list->RecordCount());
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(slot->m_hWnd, kApplyButton)));

    // "挿入": the chooser over the page; closed, the new row goes again;
    // a kind's OK keeps it.
    auto insert = [&](std::deque<cDialogStep> steps) {
        HWND chooserParent = nullptr;
        steps.front().act = [act = steps.front().act, &chooserParent](HWND chooser) {
            chooserParent = GetParent(chooser);
            act(chooser);
        };
        cDialogDriver driver(std::move(steps));
        PostMessageW(Item(page, IDC_SHEET_COND_INSERT), BM_CLICK, 0, 0);
        Loop([&] { return driver.Done() && !FindWindowW(L"#32770", L"条件"); });
        // Opened over the page: owned by its sheet window.
        EXPECT_EQ(slot->m_hWnd, chooserParent);
        return driver.Done();
    };
    EXPECT_TRUE(insert({{L"条件", [](HWND d) { PostMessageW(d, WM_CLOSE, 0, 0); }}}));
    EXPECT_EQ(4, list->RecordCount());
    EXPECT_TRUE(insert({{L"条件",
                         [](HWND d) {
                             PostMessageW(d, WM_COMMAND, MAKEWPARAM(IDC_COND_KIND_STATUS3, BN_CLICKED), 0);
                         }},
                        {L"ステータス条件3",
                         [](HWND d) { PostMessageW(d, WM_COMMAND, MAKEWPARAM(IDC_OK, BN_CLICKED), 0); }}}));
    EXPECT_EQ(5, list->RecordCount());
    Press(slot, PSBTN_OK);
    const cCheckedVector<cEdCondition>& stored = Stage.m_Blocks.At(1).m_Conditions;
    EXPECT_EQ(5, stored.Count());
    int status3 = 0;
    for (const cEdCondition& cond : stored)
        status3 += cond.m_byKind == kCondKindStatus3 ? 1 : 0;
    EXPECT_EQ(1, status3);
    // The page gave its clipboard back.
    ASSERT_EQ(3, ConditionClipboard.Count());
    EXPECT_EQ(4, ConditionClipboard.At(1).m_byKind);
}

// Numbers the record holds that no table has (a damaged or old file) show
// as empty choices, never close the editor, and are kept as they are.
TEST_F(BlockDataSheetTest, StaleNumbersShowPlaceholders)
{
    cEdBlock& e = Stage.m_Blocks.At(3);
    e.m_byGraphicSource = 9;
    e.m_byAction = 12;
    e.m_byItemPalette = 2;
    e.m_sItemIndex = 50;
    e.m_byMarkDisplay = 7;
    e.m_byBlockType = 5;
    e.m_InheritFlags.resize(3);
    cEdCondition odd;
    odd.m_byKind = 99;
    e.m_Conditions.push_back(odd);
    Create();
    cPaletteWindow* pal = Pal(1, 0);
    Click(pal, WM_RBUTTONDOWN, 3);
    cBlockDataPage1* page = PageOf(pal->m_lpSheet);
    ASSERT_NE(nullptr, page);
    for (int id : {IDC_BLOCK_GRAPHIC_KIND, IDC_BLOCK_ACTION, IDC_BLOCK_ITEM, IDC_BLOCK_MARK_DISPLAY, IDC_BLOCK_TYPE})
        EXPECT_EQ(-1, Selected(page, id)) << id;
    EXPECT_FALSE(Enabled(page, IDC_BLOCK_ACTION_X));
    EXPECT_TRUE(Enabled(page, IDC_BLOCK_GRAPHIC_LIST));
    SetText(page, IDC_BLOCK_NAME, "直した");
    Press(pal->m_lpSheet, PSBTN_OK);
    EXPECT_EQ("直した", Names(Stage.m_Blocks)[3]);
    EXPECT_EQ(9, e.m_byGraphicSource);
    EXPECT_EQ(12, e.m_byAction);
    EXPECT_EQ(2, e.m_byItemPalette);
    EXPECT_EQ(50, e.m_sItemIndex);
    EXPECT_EQ(5, e.m_byBlockType);
    EXPECT_EQ(kBlockGroupCount, e.m_InheritFlags.Count());
    EXPECT_EQ(99, e.m_Conditions.At(0).m_byKind);

    // A parent the common palette lacks (the editor's checks on loading
    // would have dropped it): the record inherits from nothing, as the data
    // model has it, and shows its own values; cancel keeps it as it was.
    cEdBlock& orphan = Stage.m_Blocks.At(3);
    orphan.m_byInheritKind = 1;
    orphan.m_sParentIndex = 77;
    orphan.m_InheritFlags.At(2) = 1;
    orphan.m_sGraphic = 8;
    cEdBlock kept = orphan;
    EditState.m_nSheetContext = kContextStagePalette;
    EditState.m_lpSheetBlock = &orphan;
    EditState.m_nSheetIndex = 3;
    cPropSheet* slot = nullptr;
    ASSERT_TRUE(OpenDataSheet(kDataSheetBlock, nullptr, &m_manager, &slot, nullptr));
    page = PageOf(slot);
    ASSERT_NE(nullptr, page);
    EXPECT_EQ(0, Selected(page, IDC_SHEET_INHERIT_SOURCE));
    EXPECT_FALSE(Enabled(page, IDC_SHEET_INHERIT_PARENT));
    EXPECT_TRUE(Enabled(page, IDC_BLOCK_GRAPHIC));
    EXPECT_EQ("8", Text(page, IDC_BLOCK_GRAPHIC));
    Press(slot, PSBTN_CANCEL);
    EXPECT_EQ(RecordBytes(kept), RecordBytes(Stage.m_Blocks.At(3)));
    EXPECT_TRUE(Boxes().empty()) << Boxes().front();
}

// Two pages over one record: what page 1 changed, page 2 shows; OK writes
// both pages' edits; the sheet remembers page 2 and the next one starts there.
TEST_F(BlockDataSheetTest, PagesShareOneWorkingCopyAndThePageIsRemembered)
{
    auto open = [&](cPropSheet*& slot) {
        EditState.m_nSheetContext = kContextStagePalette;
        EditState.m_lpSheetBlock = &Stage.m_Blocks.At(2);
        EditState.m_nSheetIndex = 2;
        auto* sheet = new cTwoPageSheet(kDataSheetBlock, nullptr, &m_manager, &slot, nullptr);
        slot = sheet;
        EXPECT_TRUE(sheet->OpenRecord());
        EXPECT_TRUE(sheet->Build());
        PumpMessages();
        return sheet;
    };
    cPropSheet* slot = nullptr;
    cTwoPageSheet* sheet = open(slot);
    cBlockDataPage1* first = PageOf(slot, 0);
    SetText(first, IDC_BLOCK_NAME, "共有");
    sheet->SetCurPage(1);
    PumpMessages();
    cBlockDataPage1* second = PageOf(slot, 1);
    ASSERT_NE(nullptr, second->m_hWnd);
    EXPECT_EQ(second, EditState.m_lpOpenSheet);
    EXPECT_EQ("共有", Text(second, IDC_BLOCK_NAME));
    SetText(second, IDC_BLOCK_GRAPHIC, "44");
    ClickItem(second, IDC_SHEET_NEXT);   // entry 3 on the second page
    SetText(second, IDC_BLOCK_NAME, "次");
    sheet->SetCurPage(0);
    PumpMessages();
    EXPECT_EQ("次", Text(first, IDC_BLOCK_NAME));
    EXPECT_EQ("No.3", Text(first, IDC_SHEET_NO));
    sheet->SetCurPage(1);
    PumpMessages();
    Press(slot, PSBTN_OK);
    EXPECT_EQ(V({"", "S1", "共有", "次", "S4", "S5"}), Names(Stage.m_Blocks));
    EXPECT_EQ(44, Stage.m_Blocks.At(2).m_sGraphic);
    EXPECT_EQ(1, RememberedSheetPage(kDataSheetBlock));

    sheet = open(slot);
    EXPECT_EQ(1, sheet->GetCurPage());
    Press(slot, PSBTN_CANCEL);
    EXPECT_EQ(1, RememberedSheetPage(kDataSheetBlock));
}

} // namespace

// The sheet is as large as its page asks in the page's own font: the last
// row ("←", "→", "No.%d") and the rightmost controls lie wholly inside the
// page, and the page inside the sheet.
TEST_F(BlockDataSheetTest, TheWholePageFitsTheSheet)
{
    Create();
    cPaletteWindow* pal = Pal(1, 0);
    Click(pal, WM_RBUTTONDOWN, 2);
    cBlockDataPage1* page = PageOf(pal->m_lpSheet);
    ASSERT_NE(nullptr, page);
    RECT client = {};
    GetClientRect(page->m_hWnd, &client);
    for (int id : {IDC_SHEET_PREV, IDC_SHEET_NEXT, IDC_BLOCK_SUMMON_LOCK, IDC_SHEET_COND_DELETE, IDC_BLOCK_PREVIEW_TOP}) {
        RECT r = {};
        GetWindowRect(Item(page, id), &r);
        MapWindowPoints(nullptr, page->m_hWnd, reinterpret_cast<POINT*>(&r), 2);
        EXPECT_LE(r.bottom, client.bottom) << id;
        EXPECT_LE(r.right, client.right) << id;
    }
    RECT pageRect = {}, sheetRect = {};
    GetWindowRect(page->m_hWnd, &pageRect);
    GetClientRect(pal->m_lpSheet->m_hWnd, &sheetRect);
    MapWindowPoints(pal->m_lpSheet->m_hWnd, nullptr, reinterpret_cast<POINT*>(&sheetRect), 2);
    EXPECT_LE(pageRect.bottom, sheetRect.bottom);
    EXPECT_LE(pageRect.right, sheetRect.right);
    Press(pal->m_lpSheet, PSBTN_CANCEL);
}

// The graphic and mark groups, shared by block page 1 and chara page 2: a
// placed element of the special bitmaps while the table holds only record 0
// shows its number as an empty choice; a kind with a shift offers the shift
// edit and the number; a shown mark offers its "一覧"; and an OK after those
// changes keeps the number (read as 0 it would empty the cell).
TEST_F(BlockDataSheetTest, AnEmptyGraphicChoiceKeepsTheNumber)
{
    struct Group {
        int sheet, page, layer, x;
        WORD kind, number, list, shift, display, markList;
    };
    const Group groups[] = {
        {kDataSheetBlock, 0, 0, 4, IDC_BLOCK_GRAPHIC_KIND, IDC_BLOCK_GRAPHIC, IDC_BLOCK_GRAPHIC_LIST, IDC_BLOCK_FRAME,
         IDC_BLOCK_MARK_DISPLAY, IDC_BLOCK_MARK_LIST},
        {kDataSheetChara, 1, 1, 6, IDC_CHARA2_GRAPHIC_KIND, IDC_CHARA2_GRAPHIC, IDC_CHARA2_GRAPHIC_LIST,
         IDC_CHARA2_SHIFT, IDC_CHARA2_MARK_DISPLAY, IDC_CHARA2_MARK_LIST},
    };
    Database.m_CharaExcBmps.resize(1);
    Create();
    for (const Group& g : groups) {
        SCOPED_TRACE(g.sheet);
        cEdBlock& block = Stage.m_BlockGrid.At(CellIndex(Stage, g.x, 4));
        cEdChara& chara = Stage.m_CharaGrid.At(CellIndex(Stage, g.x, 4));
        int8_t& source = g.layer == 0 ? block.m_byGraphicSource : chara.m_byGraphicSource;
        int16_t& number = g.layer == 0 ? block.m_sGraphic : chara.m_sGraphic;
        int8_t& display = g.layer == 0 ? block.m_byMarkDisplay : chara.m_byMarkDisplay;
        source = 4;
        number = 5;
        display = 0;
        EditState.m_nSheetContext = kContextPlaced;
        EditState.m_lpSheetBlock = &block;
        EditState.m_lpSheetChara = &chara;
        EditState.m_nSheetIndex = -1;
        cPropSheet* slot = nullptr;
        ASSERT_TRUE(OpenDataSheet(g.sheet, nullptr, &m_manager, &slot, nullptr));
        ASSERT_NE(nullptr, slot);
        SendMessageW(slot->m_hWnd, PSM_SETCURSEL, static_cast<WPARAM>(g.page), 0);
        PumpMessages();
        cDataSheetPage* page = SheetOf(slot)->Page(g.page);
        ASSERT_NE(nullptr, page);
        EXPECT_EQ("", Text(page, g.number));
        EXPECT_FALSE(Enabled(page, g.number));
        EXPECT_FALSE(Enabled(page, g.list));

        Choose(page, g.kind, 0);   // "ブロック": no shift
        EXPECT_FALSE(Enabled(page, g.shift));
        Choose(page, g.kind, 1);   // "キャラ"
        EXPECT_TRUE(Enabled(page, g.shift));
        EXPECT_TRUE(Enabled(page, g.number));
        EXPECT_TRUE(Enabled(page, g.list));
        Choose(page, g.kind, 4);   // back to "専用bmp": empty again
        EXPECT_EQ("", Text(page, g.number));

        EXPECT_FALSE(Enabled(page, g.markList));
        Choose(page, g.display, 1);   // "表示する"
        EXPECT_TRUE(Enabled(page, g.markList));

        Press(slot, PSBTN_OK);
        EXPECT_EQ(5, number);
        EXPECT_EQ(4, source);
        EXPECT_EQ(1, display);
        EXPECT_EQ(g.layer, PlacedLayerAt(Stage, g.x, 4, g.layer));
    }
    Database.m_CharaExcBmps.resize(4);
}

}  // namespace block_sheet_test
