// The stage editor window driven by real window messages: menu and toolbar
// states with and without an open stage, the layer switch through its menu
// commands, a clear undone and redone, saving over the stage file through
// its kept copy, a refused save keeping the old file, saves of stages of an
// older data version keeping every older file, an unchanged stage not
// written, closing with the save question, opening a stage (a refused
// file leaving the open stage its history), and the world map window opened
// in its place (each session painting chip 0; the editor's end asking every
// question before closing it, and refused while one of its dialogs is open);
// normal pen strokes painting the cells the mouse passed up to their release,
// outside the view and the window too, as one undo step; on the largest
// stage, a fast stroke painting every cell it passed and the save question
// and file dialog painting.
#include "tests/editor/shell/win32/StageEditFixture.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "editor/data/PrjOption.h"
#include "editor/data/WorldMapDocument.h"
#include "editor/database/win32/DatabaseSheet.h"
#include "editor/framework/win32/InputDialogIds.h"
#include "editor/objects/palettes/win32/EventPalette.h"
#include "editor/objects/palettes/win32/MapChipPalette.h"
#include "editor/objects/worldmap/win32/WorldMapIds.h"
#include "editor/objects/worldmap/win32/WorldMapWindow.h"
#include "editor/shell/win32/AppWindow.h"
#include "editor/shell/win32/EditorApp.h"
#include "editor/shell/settings/win32/OptionDialogIds.h"
#include "editor/shell/graphics/MapDraw.h"
#include "editor/shell/win32/StageEditorLink.h"
#include "game/data/DataPaths.h"
#include "game/data/records/EdWorldMap.h"
#include "tests/editor/framework/win32/SheetTestSupport.h"
#include "tests/editor/shell/win32/MapStrokes.h"

TEST_F(StageEditWindowTest, CommandsAndButtonsFollowTheOpenStageAndTheHistory)
{
    // No stage open: only the commands that need none.
    Create();
    for (UINT id : {kCmdNewStage, kCmdOpenStage, kCmdSaveCommonPalette, kCmdWholeTestPlay})
        EXPECT_TRUE(MenuEnabled(id)) << id;
    for (UINT id : {kCmdCloseStage, kCmdSaveStage, kCmdUndo, kCmdLayerCharas, kCmdClearAll, kCmdTestPlay})
        EXPECT_FALSE(MenuEnabled(id)) << id;
    EXPECT_TRUE(ButtonEnabled(kCmdOpenStage));
    EXPECT_FALSE(ButtonEnabled(kCmdSaveStage));
    char title[64] = "";
    GetWindowTextA(m_window->m_hWnd, title, sizeof title);
    EXPECT_STREQ(title, "Tarnwick");
    // A layer command does nothing then.
    Command(kCmdLayerItems);
    EXPECT_EQ(EditState.m_nLayer, 0);
    delete m_window;
    m_window = nullptr;

    // A stage open: its commands too, but undo and redo only with steps.
    OpenStageFile();
    Create();
    for (UINT id : {kCmdCloseStage, kCmdSaveStage, kCmdLayerCharas, kCmdClearAll, kCmdTestPlay})
        EXPECT_TRUE(MenuEnabled(id)) << id;
    EXPECT_FALSE(MenuEnabled(kCmdUndo));
    EXPECT_FALSE(MenuEnabled(kCmdRedo));
    EXPECT_FALSE(ButtonEnabled(kCmdUndo));
    EXPECT_TRUE(ButtonEnabled(kCmdSaveStage));
    GetWindowTextA(m_window->m_hWnd, title, sizeof title);
    EXPECT_EQ(std::string(title), std::string("Tarnwick  ") + kPath);

    // The settings sheets, the world map and the database stay offered
    // after every update of the menu.
    Command(kCmdLayerCharas);
    g_answers = {IDYES};
    Command(kCmdClearAll);
    for (UINT id : {kCmdStageSettings, kCmdSystem, kCmdProjectOptions, kCmdWorldMap, kCmdDatabase})
        EXPECT_TRUE(MenuEnabled(id)) << id;
}

TEST_F(StageEditWindowTest, ViewKeepsItsSizeAndPlaceOverNewWindows)
{
    OpenStageFile();
    Create();
    EXPECT_EQ(m_window->m_nDrawW, 640);
    EXPECT_EQ(m_window->m_nDrawH, 480);
    EXPECT_EQ(m_window->ViewSurface().m_nHeight, 480);
    MoveWindow(m_window->m_hWnd, 70, 60, 500, 400, TRUE);
    const int w = m_window->m_nDrawW, h = m_window->m_nDrawH;
    delete m_window;
    m_window = nullptr;
    // The next window (a rebuild, the next start) opens where this one was.
    const cEdWindowPos& pos = EditConfig.m_Windows.At(EDWND_STAGE_EDITOR);
    EXPECT_TRUE(pos.m_bSaved);
    EXPECT_EQ(pos.m_nX, 70);
    Create();
    EXPECT_EQ(m_window->m_nDrawW, w);
    EXPECT_EQ(m_window->m_nDrawH, h);
    RECT r;
    GetWindowRect(m_window->m_hWnd, &r);
    EXPECT_EQ(r.left, 70);
    EXPECT_EQ(r.top, 60);
}

TEST_F(StageEditWindowTest, LayerSwitchThroughItsMenuAndToolbarCommands)
{
    OpenStageFile();
    Create();
    EXPECT_TRUE(MenuChecked(kCmdLayerBlocks));
    const struct {
        WORD command;
        int layer;
        UINT item, button;
    } cases[] = {
        {kCmdLayerCharas, 1, kCmdLayerCharas, kCmdCharaPaletteButton},
        {kCmdItemPaletteButton, 2, kCmdLayerItems, kCmdItemPaletteButton},
        {kCmdLayerBlocks, 0, kCmdLayerBlocks, kCmdBlockPaletteButton},
    };
    for (const auto& c : cases) {
        Command(c.command);
        EXPECT_EQ(EditState.m_nLayer, c.layer);
        EXPECT_EQ(EditState.m_nBaseLayer, c.layer);
        for (UINT item : {kCmdLayerBlocks, kCmdLayerCharas, kCmdLayerItems})
            EXPECT_EQ(MenuChecked(item), item == c.item) << c.command << " " << item;
        EXPECT_TRUE(ButtonChecked(c.button)) << c.command;
    }
    // Space steps to the next layer, as a key and through the accelerator
    // table's command.
    SendMessageW(m_window->m_hWnd, WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_EQ(EditState.m_nLayer, 1);
    EXPECT_TRUE(MenuChecked(kCmdLayerCharas));
    MSG msg = {m_window->m_hWnd, WM_KEYDOWN, VK_SPACE, 0, 0, {0, 0}};
    ASSERT_NE(0, TranslateAcceleratorW(m_window->m_hWnd, m_window->m_Accels.at(0).first, &msg));
    EXPECT_EQ(EditState.m_nLayer, 2);
}

TEST_F(StageEditWindowTest, ClearUndoneAndRedoneWithTheButtonsFollowing)
{
    OpenStageFile();
    Create();
    // Answered No: nothing changes, no step.
    g_answers = {IDNO};
    Command(kCmdClearBlocks);
    EXPECT_EQ(BlockAt(2, 3), 5);
    EXPECT_EQ(EditState.UndoCount(), 0);
    ASSERT_EQ(g_boxes, (std::vector<std::string>{"全てのブロックをクリアしますか？"}));

    g_answers = {IDYES};
    Command(kCmdClearBlocks);
    EXPECT_EQ(BlockAt(2, 3), 0);
    EXPECT_EQ(Stage.m_CharaGrid.At(CellIndex(Stage, 1, 1)).m_sGraphic, 1);  // other layers stay
    EXPECT_TRUE(EditState.m_bModified);
    EXPECT_TRUE(MenuEnabled(kCmdUndo));
    EXPECT_TRUE(ButtonEnabled(kCmdUndo));
    EXPECT_FALSE(ButtonEnabled(kCmdRedo));

    Command(kCmdUndoKey);  // Ctrl+Z's command
    EXPECT_EQ(BlockAt(2, 3), 5);
    EXPECT_FALSE(MenuEnabled(kCmdUndo));
    EXPECT_TRUE(MenuEnabled(kCmdRedo));
    EXPECT_TRUE(ButtonEnabled(kCmdRedo));

    Command(kCmdRedo);
    EXPECT_EQ(BlockAt(2, 3), 0);
    EXPECT_TRUE(MenuEnabled(kCmdUndo));
    EXPECT_FALSE(MenuEnabled(kCmdRedo));

    // Clearing everything is one step of the three layers.
    g_answers = {IDYES};
    Command(kCmdClearAll);
    EXPECT_EQ(Stage.m_CharaGrid.At(CellIndex(Stage, 1, 1)).m_sGraphic, 0);
    Command(kCmdUndo);
    EXPECT_EQ(Stage.m_CharaGrid.At(CellIndex(Stage, 1, 1)).m_sGraphic, 1);
    EXPECT_EQ(BlockAt(2, 3), 0);
}

TEST_F(StageEditWindowTest, SavingWritesTheStageThroughItsKeptCopy)
{
    OpenStageFile();
    const std::vector<uint8_t> before = ReadFileBytes(kPath);
    Create();
    SetStageSaveStepHook(WatchSave);

    // Unchanged: Ctrl+S writes nothing (the common palette still is saved).
    Command(kCmdSaveKey);
    EXPECT_EQ(g_steps, 0);
    EXPECT_TRUE(SysPathExists("data\\CommonPalette.cplt4"));

    // Changed: the old file is kept in "data\\work" while the new one is
    // written, and removed once it is checked.
    g_answers = {IDYES};
    Command(kCmdClearBlocks);
    Command(kCmdSaveStage);
    EXPECT_TRUE(g_backupSeen);
    EXPECT_FALSE(SysPathExists(StageBackupPath(kPath).c_str()));
    EXPECT_FALSE(EditState.m_bModified);
    const std::vector<uint8_t> after = ReadFileBytes(kPath);
    EXPECT_NE(after, before);
    cEdStage back;
    ASSERT_TRUE(EdLoadStageFile(back, kPath));
    EXPECT_EQ(back.m_BlockGrid.At(CellIndex(back, 2, 3)).m_sGraphic, 0);
    EXPECT_EQ(back.m_CharaGrid.At(CellIndex(back, 1, 1)).m_sGraphic, 1);
}

TEST_F(StageEditWindowTest, RefusedSaveKeepsTheOldFileAndTheChangedMark)
{
    OpenStageFile();
    const std::vector<uint8_t> before = ReadFileBytes(kPath);
    Create();
    SetStageSaveStepHook(WatchSave);
    g_answers = {IDYES};
    Command(kCmdClearBlocks);
    g_boxes.clear();
    g_failStep = 1;  // the new file cannot be written
    Command(kCmdSaveStage);
    EXPECT_EQ(ReadFileBytes(kPath), before);
    EXPECT_TRUE(EditState.m_bModified);
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(g_boxes[0], std::string("ステージファイル ") + kPath + " の保存に失敗しました！");
}

// A stage of an older data version is saved under this version's extension
// and its older file goes into "old_ver": two older files of one name (from
// two folders) saved in turn are both kept there, the second under a
// numbered name; one that cannot be moved stays where it was, and the author
// is told.
TEST_F(StageEditWindowTest, SavingStagesOfAnOlderVersionKeepsEveryOlderFile)
{
    struct Policy {
        int32_t was = PrjOption.m_nOldStagePolicy;
        ~Policy() { PrjOption.m_nOldStagePolicy = was; }
    } policy;
    PrjOption.m_nOldStagePolicy = 0;   // moved to "old_ver"
    ASSERT_TRUE(SysCreateDirectory("data\\stg4\\old_ver"));
    ASSERT_TRUE(SysCreateDirectory("data\\stg4\\sub"));
    const struct {
        const char* old;   // as the open dialog leaves a path
        std::vector<uint8_t> bytes;
        const char* saved;
        const char* kept;   // its name in "old_ver"; empty: the old file stays
    } turns[] = {
        {".\\data\\stg4\\s.stg4_600", {1, 1}, ".\\data\\stg4\\s.stg4_666", "s.stg4_600"},
        {".\\data\\stg4\\sub\\s.stg4_600", {2, 2}, ".\\data\\stg4\\sub\\s.stg4_666", "s(2).stg4_600"},
        {".\\data\\stg4\\t.stg4_600", {3, 3}, ".\\data\\stg4\\t.stg4_666", ""},
    };
    EditState.m_bPathSet = 1;
    Create();
    const auto saveAsProposed = [](HWND files) { PostMessageW(files, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); };
    tw_test::FileTree kept;
    for (const auto& t : turns) {
        SCOPED_TRACE(t.old);
        if (!*t.kept) {   // no folder to move it into
            ASSERT_TRUE(SysRemoveTree("data\\stg4\\old_ver"));
        }
        ASSERT_TRUE(tw_test::WriteFileBytes(t.old, t.bytes));
        EditState.m_strStagePath = t.old;
        EditState.m_bModified = 1;
        g_boxes.clear();
        ASSERT_TRUE(CommandWithDialogs(kCmdSaveStage, {Step(L"保存先のファイルの選択", saveAsProposed)}));
        EXPECT_STREQ(t.saved, EditState.m_strStagePath.c_str());
        EXPECT_FALSE(EditState.m_bModified);
        cEdStage back;
        EXPECT_TRUE(EdLoadStageFile(back, t.saved));
        if (*t.kept) {
            EXPECT_TRUE(g_boxes.empty());
            EXPECT_FALSE(SysPathExists(t.old));
            // Every older file retired so far is there.
            kept[t.kept] = t.bytes;
            EXPECT_EQ(kept, tw_test::ReadTree("data\\stg4\\old_ver"));
        } else {
            EXPECT_EQ(t.bytes, ReadFileBytes(t.old));
            EXPECT_EQ(g_boxes, (std::vector<std::string>{std::string("旧バージョンのステージファイル ") + t.old +
                                                         " を data\\stg4\\old_ver\\ へ移動できませんでした！\n"
                                                         "ファイルは元の場所に残っています。"}));
        }
    }
}

TEST_F(StageEditWindowTest, ClosingAsksToSaveAChangedStage)
{
    OpenStageFile();
    Create();
    g_answers = {IDYES};
    Command(kCmdClearItems);
    // Cancel keeps the window.
    g_boxes.clear();
    g_answers = {IDCANCEL};
    SendMessageW(m_window->m_hWnd, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(m_window->m_hWnd));
    EXPECT_EQ(g_boxes, (std::vector<std::string>{"ステージが変更された可能性があります。\n保存しますか？"}));
    // A save that fails also keeps it: the changes are not dropped.
    SetStageSaveStepHook(WatchSave);
    g_failStep = 1;
    g_answers = {IDYES};
    SendMessageW(m_window->m_hWnd, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(m_window->m_hWnd));
    // No: the window goes without saving.
    const std::vector<uint8_t> before = ReadFileBytes(kPath);
    g_answers = {IDNO};
    HWND w = m_window->m_hWnd;
    SendMessageW(w, WM_CLOSE, 0, 0);
    Pump();
    EXPECT_FALSE(IsWindow(w));
    EXPECT_EQ(ReadFileBytes(kPath), before);
}

TEST_F(StageEditWindowTest, PensEditTheMapThroughMouseMessages)
{
    OpenStageFile();
    Create();
    // The normal pen places on the press and while moving with the button
    // held; one undo step takes the whole stroke back.
    BlockPen(0, 9);
    Mouse(WM_LBUTTONDOWN, 4, 4, MK_LBUTTON);
    Mouse(WM_MOUSEMOVE, 5, 4, MK_LBUTTON);
    Mouse(WM_LBUTTONUP, 5, 4, 0);
    Mouse(WM_MOUSEMOVE, 6, 4, 0);  // button up: nothing
    EXPECT_EQ((std::vector<int16_t>{BlockAt(4, 4), BlockAt(5, 4), BlockAt(6, 4)}), (std::vector<int16_t>{9, 9, 0}));
    EXPECT_TRUE(EditState.m_bModified);
    EXPECT_EQ(m_window->Pen().m_nCursorX, 6);
    Command(kCmdUndo);
    EXPECT_EQ(BlockAt(4, 4), 0);
    EXPECT_EQ(BlockAt(5, 4), 0);

    // The line pen places on the release only.
    BlockPen(1, 8);
    Mouse(WM_LBUTTONDOWN, 1, 6, MK_LBUTTON);
    Mouse(WM_MOUSEMOVE, 4, 6, MK_LBUTTON);
    EXPECT_EQ(BlockAt(2, 6), 0);
    EXPECT_TRUE(m_window->Pen().m_bDragging);
    Mouse(WM_LBUTTONUP, 4, 6, 0);
    EXPECT_EQ((std::vector<int16_t>{BlockAt(1, 6), BlockAt(2, 6), BlockAt(3, 6), BlockAt(4, 6), BlockAt(5, 6)}),
              (std::vector<int16_t>{8, 8, 8, 8, 0}));
    EXPECT_EQ(BlockAt(4, 7), 0);  // nothing off the line's row

    // The rectangle pen, dragged from bottom-right to top-left.
    BlockPen(2, 7);
    Mouse(WM_LBUTTONDOWN, 9, 9, MK_LBUTTON);
    Mouse(WM_LBUTTONUP, 8, 8, 0);
    EXPECT_EQ((std::vector<int16_t>{BlockAt(8, 8), BlockAt(9, 8), BlockAt(8, 9), BlockAt(9, 9), BlockAt(10, 9)}),
              (std::vector<int16_t>{7, 7, 7, 7, 0}));

    // The fill on the item layer fills the whole empty layer.
    Command(kCmdLayerItems);
    EditState.SetPen(3);
    EditState.m_BrushItems.At(0).m_sGraphic = 2;
    Mouse(WM_LBUTTONDOWN, 0, 0, MK_LBUTTON);
    EXPECT_EQ(Stage.m_ItemGrid.At(CellIndex(Stage, 19, 14)).m_sGraphic, 2);
    Command(kCmdUndo);
    EXPECT_EQ(Stage.m_ItemGrid.At(CellIndex(Stage, 19, 14)).m_sGraphic, 0);
    EXPECT_EQ(BlockAt(8, 8), 7);  // the block layer is not part of that step
}

// A normal pen's stroke that reaches layers its press's step does not hold
// (Shift pressed or the next layer chosen on the way, or the button already
// held as the mouse came in) marks the stage changed, and is one step: one
// undo gives back every cell it changed, on every layer. Undone on the way,
// what it paints after is a step of its own.
TEST_F(StageEditWindowTest, AStrokeReachingOtherLayersIsUndoneWhole)
{
    OpenStageFile();
    Create();
    const struct {
        const char* what;
        int y;        // the stroke's row
        bool press;   // the stroke starts with a press in the view
        WPARAM keys;  // the keys held while it moves
        bool space;   // the next layer chosen after the press
        bool undo;    // Ctrl+Z after the press
    } cases[] = {
        {"Shift pressed on the way", 4, true, MK_SHIFT, false, false},
        {"the next layer chosen on the way", 7, true, 0, true, false},
        {"the button held as the mouse came in", 10, false, MK_SHIFT, false, false},
        // What the press painted is undone; the rest of the stroke is a step
        // of its own.
        {"Ctrl+Z on the way", 12, true, MK_SHIFT, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every layer's graphic along the stroke's row.
        const auto row = [&c] {
            std::vector<int16_t> g;
            for (int x = 3; x <= 7; ++x) {
                const int32_t i = CellIndex(Stage, x, c.y);
                g.push_back(Stage.m_BlockGrid.At(i).m_sGraphic);
                g.push_back(Stage.m_CharaGrid.At(i).m_sGraphic);
                g.push_back(Stage.m_ItemGrid.At(i).m_sGraphic);
            }
            return g;
        };
        Command(kCmdLayerBlocks);
        BlockPen(0, 9);
        EditState.m_BrushCharas.At(0).m_sGraphic = 4;
        EditState.m_BrushItems.At(0).m_sGraphic = 6;
        const std::vector<int16_t> before = row();
        const int32_t steps = EditState.UndoCount();
        EditState.m_bModified = 0;
        if (c.press)
            Mouse(WM_LBUTTONDOWN, 4, c.y, MK_LBUTTON);
        if (c.space)
            SendMessageW(m_window->m_hWnd, WM_KEYDOWN, VK_SPACE, 0);
        if (c.undo)
            Command(kCmdUndoKey);
        Mouse(WM_MOUSEMOVE, 5, c.y, MK_LBUTTON | c.keys);
        Mouse(WM_MOUSEMOVE, 6, c.y, MK_LBUTTON | c.keys);
        Mouse(WM_LBUTTONUP, 6, c.y, c.keys);
        // The stroke reached another layer than the blocks.
        const int32_t i = CellIndex(Stage, 6, c.y);
        ASSERT_TRUE(Stage.m_CharaGrid.At(i).m_sGraphic == 4 || Stage.m_ItemGrid.At(i).m_sGraphic == 6);
        EXPECT_TRUE(EditState.m_bModified);
        ASSERT_EQ(steps + 1, EditState.UndoCount());
        Command(kCmdUndo);
        EXPECT_EQ(before, row());
    }
}

namespace {

// The largest stage, every layer filled, each chara with a flow; the player
// at (0, 0).
void FillLargestStage()
{
    ASSERT_TRUE(SetSize(Stage, 512, 512, 0, 0));
    cEdChara enemy;
    enemy.m_sGraphic = 3;
    enemy.m_Flows.resize(1);
    enemy.m_Flows.At(0).m_Commands.resize(2);
    for (int32_t y = 0; y < 512; ++y)
        for (int32_t x = 0; x < 512; ++x) {
            const int32_t i = CellIndex(Stage, x, y);
            Stage.m_BlockGrid.At(i).m_sGraphic = 1;
            Stage.m_ItemGrid.At(i).m_sGraphic = 1;
            cEdChara& c = Stage.m_CharaGrid.At(i);
            c = enemy;
            c.m_byOperation = x == 0 && y == 0 ? 0 : 1;
        }
}

// A dialog whose window has painted what it shows.
bool Painted(HWND dialog)
{
    RECT r;
    return IsWindowVisible(dialog) && !GetUpdateRect(dialog, &r, FALSE);
}

} // namespace

// On the largest stage the moves of a fast stroke come far apart, as the
// queue merges them while the press is handled: every cell the stroke
// passed is painted, the press's step holds the pen's layer only, and one
// undo takes the stroke back.
TEST_F(StageEditWindowTest, AFastStrokeOnTheLargestStagePaintsEveryCellItPasses)
{
    FillLargestStage();
    OpenStageFile();
    Create();
    BlockPen(0, 9);
    const int path[][2] = {{1, 1}, {12, 1}, {12, 9}, {2, 13}};
    Mouse(WM_LBUTTONDOWN, path[0][0], path[0][1], MK_LBUTTON);
    ASSERT_EQ(1, EditState.UndoCount());
    EXPECT_EQ(kUndoBlocks, EditState.m_Undo.m_Steps.At(0).m_nMask);
    EXPECT_TRUE(EditState.m_Undo.m_Steps.At(0).m_Charas.empty());
    for (size_t k = 1; k < std::size(path); ++k)
        Mouse(WM_MOUSEMOVE, path[k][0], path[k][1], MK_LBUTTON);
    Mouse(WM_LBUTTONUP, path[std::size(path) - 1][0], path[std::size(path) - 1][1], 0);
    std::vector<std::pair<int, int>> missed;
    int painted = 0;
    for (size_t k = 1; k < std::size(path); ++k)
        for (const cPatternCell& c : LineCells(Stage, path[k - 1][0], path[k - 1][1], path[k][0], path[k][1], 1)) {
            ++painted;
            if (BlockAt(c.m_nX, c.m_nY) != 9)
                missed.emplace_back(c.m_nX, c.m_nY);
        }
    EXPECT_TRUE(missed.empty()) << missed.size() << " cells missed, the first at " << missed.front().first << ","
                                << missed.front().second;
    EXPECT_GT(painted, 30);
    EXPECT_EQ(1, BlockAt(5, 5));  // off the stroke
    Command(kCmdUndo);
    EXPECT_EQ(1, BlockAt(12, 5));
    EXPECT_EQ(1, BlockAt(7, 11));
}

namespace {

using map_strokes::CellSet;

// The cells whose block has graphic g.
CellSet BlocksOf(int16_t g)
{
    CellSet s;
    for (int y = 0; y < Stage.m_nHeight; ++y)
        for (int x = 0; x < Stage.m_nWidth; ++x)
            if (Stage.m_BlockGrid.At(CellIndex(Stage, x, y)).m_sGraphic == g)
                s.emplace(x, y);
    return s;
}

} // namespace

// A normal pen's strokes, each one undo step, paint the cells of the view
// the mouse passed up to their release (the table's strokes, with points
// outside the view).
TEST_F(StageEditWindowTest, AStrokePaintsTheCellsTheMousePassedUpToItsRelease)
{
    // Larger than the view: there are cells beyond its edges.
    ASSERT_TRUE(SetSize(Stage, 60, 40, 0, 0));
    OpenStageFile();
    Create();
    ASSERT_TRUE(map_strokes::ViewTakesStrokes(m_window->ViewCol(), m_window->ViewRow(), m_window->m_nDrawW,
                                              m_window->m_nDrawH, Stage.m_nWidth));
    const POINT origin = {m_window->m_nDrawX, m_window->m_nDrawY};
    BlockPen(0, 9);
    for (const map_strokes::cStroke& stroke : map_strokes::ViewStrokes(m_window->m_nDrawW, origin)) {
        SCOPED_TRACE(stroke.what);
        const int32_t steps = EditState.UndoCount();
        map_strokes::SendStroke(m_window->m_hWnd, origin, m_window->m_hToolbar, kCmdUndoKey, stroke);
        EXPECT_EQ(stroke.painted, BlocksOf(9));
        EXPECT_EQ(steps + stroke.steps, EditState.UndoCount());
        for (int k = 0; k < stroke.steps; ++k)
            Command(kCmdUndo);
        EXPECT_EQ(CellSet{}, BlocksOf(9));
    }
}

// With real mouse input a stroke leaves the window, comes back and is let go
// outside it: the window hears every move and the release, so the stroke
// joins no cells across the way outside, paints up to the view's edge where
// it left and came back, and ends at the release as one undo step.
TEST_F(StageEditWindowTest, AStrokeLeavingTheWindowIsHeldUntilItsRelease)
{
    ASSERT_TRUE(SetSize(Stage, 60, 40, 0, 0));
    OpenStageFile();
    Create();
    BlockPen(0, 9);
    CellSet painted;
    EXPECT_TRUE(map_strokes::RealStrokeLeavingTheWindow(*m_window, painted));
    EXPECT_EQ(painted, BlocksOf(9));
    EXPECT_EQ(1, EditState.UndoCount());
    Command(kCmdUndo);
    EXPECT_EQ(CellSet{}, BlocksOf(9));
}

// With the largest stage open on the chara layer, the save question and the
// file dialog of "save as" paint before they are answered (the window
// thread is free for them: no step store nor walk of the grid on the way).
TEST_F(StageEditWindowTest, TheSaveQuestionAndTheFileDialogPaintWithTheLargestStageOpen)
{
    FillLargestStage();
    OpenStageFile();
    Create();
    Command(kCmdLayerCharas);
    EditState.m_bModified = 1;
    SysSetMessageBoxHook(nullptr);
    const auto cancel = [](HWND w) { PostMessageW(w, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); };
    EXPECT_TRUE(tw_test::AnswerDialogs({Step(L"保存確認", cancel, Painted)},
                                       [&] { SendMessageW(m_window->m_hWnd, WM_CLOSE, 0, 0); }));
    EXPECT_TRUE(IsWindow(m_window->m_hWnd));
    EXPECT_TRUE(CommandWithDialogs(kCmdSaveStageAs, {Step(L"保存先のファイルの選択", cancel, Painted)}));
    EXPECT_TRUE(EditState.m_bModified);
}

TEST_F(StageEditWindowTest, RangeSelectionCutIntoThePenWithD)
{
    OpenStageFile();
    Create();
    Stage.m_BlockGrid.At(CellIndex(Stage, 3, 3)).m_sGraphic = 6;
    Mouse(WM_RBUTTONDOWN, 2, 3, MK_RBUTTON);
    EXPECT_EQ(EditState.m_nDrawKind, kPenModeSelect);
    Mouse(WM_MOUSEMOVE, 3, 3, MK_RBUTTON);
    EXPECT_EQ(EditState.m_Tools.m_nBrushWidth, 2);
    EXPECT_EQ(EditState.m_Tools.m_nBrushHeight, 1);
    // The view shows the selection's frame in its colour.
    const cGdiSurface& view = m_window->ViewSurface();
    GdiFlush();
    const uint8_t* p = static_cast<const uint8_t*>(view.m_lpBits) + (3 * 32) * view.m_bm.bmWidthBytes + (2 * 32 + 40) * 4;
    EXPECT_EQ((std::vector<int>{p[2], p[1], p[0]}), (std::vector<int>{255, 0, 128}));

    SendMessageW(m_window->m_hWnd, WM_KEYDOWN, 'D', 0);
    EXPECT_EQ(BlockAt(2, 3), 0);
    EXPECT_EQ(BlockAt(3, 3), 0);
    ASSERT_EQ(EditState.m_BrushBlocks.Count(), 2);
    EXPECT_EQ(EditState.m_BrushBlocks.At(0).m_sGraphic, 5);
    EXPECT_EQ(EditState.m_BrushBlocks.At(1).m_sGraphic, 6);
    EXPECT_EQ(EditState.m_nDrawKind, 0);
    // The release afterwards changes nothing more.
    Mouse(WM_RBUTTONUP, 3, 3, 0);
    EXPECT_EQ(EditState.m_Tools.m_nBrushWidth, 2);
    EXPECT_EQ(EditState.m_BrushBlocks.At(0).m_sGraphic, 5);
    // The cut is one undo step; the pen now places the pair.
    Command(kCmdUndo);
    EXPECT_EQ(BlockAt(2, 3), 5);
    Mouse(WM_LBUTTONDOWN, 10, 10, MK_LBUTTON);
    EXPECT_EQ(BlockAt(10, 10), 5);
    EXPECT_EQ(BlockAt(11, 10), 6);
}

TEST_F(StageEditWindowTest, OpeningAStageKeepsTheOpenOnesHistoryUntilTheNewOneIsRead)
{
    cEdStage other;
    EdSetDefault(other);
    ASSERT_TRUE(SetSize(other, 30, 12, 0, 0));
    other.m_strName = "別のステージ";
    ASSERT_TRUE(SaveStageFile(other, "data\\stg4\\Other.stg4_666"));
    // A file of this version cut short, with no kept copy to put back.
    ASSERT_TRUE(tw_test::WriteFileBytes("data\\stg4\\Bad.stg4_666", {0x9A, 0x02, 0, 0, 1, 2, 3}));
    OpenStageFile();
    Create();
    g_answers = {IDYES};
    Command(kCmdClearBlocks);
    ASSERT_EQ(0, BlockAt(2, 3));

    // Refused: the open stage, its change and its history stay.
    g_answers = {IDNO};   // the change not saved
    g_boxes.clear();
    ASSERT_TRUE(CommandWithDialogs(kCmdOpenStage, {{L"読み込むファイルの選択", [](HWND files) {
                                                         TypeFileName(files, L"Bad.stg4_666");
                                                     }}}));
    ASSERT_EQ(2u, g_boxes.size());
    EXPECT_NE(std::string::npos, g_boxes[1].find("Bad.stg4_666")) << g_boxes[1];
    EXPECT_STREQ(kPath, EditState.m_strStagePath.c_str());
    EXPECT_EQ(20, Stage.m_nWidth);
    EXPECT_EQ(1, EditState.m_bModified);
    EXPECT_TRUE(MenuEnabled(kCmdUndo));
    EXPECT_TRUE(ButtonEnabled(kCmdUndo));
    Command(kCmdUndo);
    EXPECT_EQ(5, BlockAt(2, 3));

    // Read: the new stage starts with an empty history.
    g_answers = {IDNO};
    g_boxes.clear();
    ASSERT_TRUE(CommandWithDialogs(kCmdOpenStage, {{L"読み込むファイルの選択", [](HWND files) {
                                                         TypeFileName(files, L"Other.stg4_666");
                                                     }}}));
    EXPECT_EQ("別のステージ", std::string(Stage.m_strName.c_str()));
    EXPECT_EQ(30, Stage.m_nWidth);
    EXPECT_NE(std::string::npos, std::string(EditState.m_strStagePath.c_str()).find("Other.stg4_666"));
    EXPECT_EQ(0, EditState.m_bModified);
    EXPECT_EQ(0, EditState.UndoCount());
    EXPECT_EQ(0, EditState.RedoCount());
    EXPECT_FALSE(MenuEnabled(kCmdRedo));
}

TEST_F(StageEditWindowTest, StageOptionsSetTheUndoDepthAndTheWheel)
{
    OpenStageFile();
    Create();
    const auto set = [](const wchar_t* depth, int wheel) {
        return [=](HWND dlg) {
            SetDlgItemTextW(dlg, IDC_STAGE_OPTION_UNDO, depth);
            SendDlgItemMessageW(dlg, IDC_STAGE_OPTION_WHEEL, CB_SETCURSEL, wheel, 0);
            PostMessageW(dlg, WM_COMMAND, MAKEWPARAM(IDC_OK, BN_CLICKED), 0);
        };
    };
    // Cancel changes nothing.
    ASSERT_TRUE(CommandWithDialogs(kCmdStageOptions, {{L"ステージオプション", [](HWND dlg) {
                                                           SetDlgItemTextW(dlg, IDC_STAGE_OPTION_UNDO, L"7");
                                                           PostMessageW(dlg, WM_COMMAND, MAKEWPARAM(IDC_CANCEL, BN_CLICKED), 0);
                                                       }}}));
    EXPECT_EQ(3, Stage.m_nUndoDepth);
    EXPECT_EQ(0, EditState.m_bModified);

    // 12 is held to 9; the history is rebuilt empty and the stage marked.
    g_answers = {IDYES};
    Command(kCmdClearBlocks);
    ASSERT_TRUE(MenuEnabled(kCmdUndo));
    ASSERT_TRUE(CommandWithDialogs(kCmdStageOptions, {{L"ステージオプション", set(L"12", 1)}}));
    EXPECT_EQ(9, Stage.m_nUndoDepth);
    EXPECT_EQ(9, EditState.Depth());
    EXPECT_EQ(1, Stage.m_nWheelDir);
    EXPECT_EQ(1, EditState.m_bModified);
    EXPECT_FALSE(MenuEnabled(kCmdUndo));

    // No free memory: a deeper history is refused with its message, the
    // wheel still changes; a shallower one is never measured.
    const auto freeMemory = EditState.m_fnFreeMemory;
    EditState.m_fnFreeMemory = [] { return uint64_t(0); };
    Stage.m_nUndoDepth = 2;
    g_boxes.clear();
    ASSERT_TRUE(CommandWithDialogs(kCmdStageOptions, {{L"ステージオプション", set(L"5", 0)}}));
    EXPECT_EQ(2, Stage.m_nUndoDepth);
    EXPECT_EQ(0, Stage.m_nWheelDir);
    EXPECT_EQ(g_boxes, (std::vector<std::string>{"メモリ不足により、「元に戻せる回数」が変更できませんでした！"}));
    g_boxes.clear();
    ASSERT_TRUE(CommandWithDialogs(kCmdStageOptions, {{L"ステージオプション", set(L"1", 0)}}));
    EXPECT_TRUE(g_boxes.empty());
    EditState.m_fnFreeMemory = freeMemory;

    // The edit options carry nothing: OK and Cancel both just close.
    for (int button : {IDC_OK, IDC_CANCEL})
        EXPECT_TRUE(CommandWithDialogs(kCmdEditOptions, {{L"エディットオプション", [button](HWND dlg) {
                                                              PostMessageW(dlg, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
                                                          }}}));
}

namespace {

// The command of the item named item in the popup named popup of a menu bar
// (the texts as the author reads them, "&" included); 0 when there is none.
UINT MenuItemCommand(HMENU bar, const wchar_t* popup, const wchar_t* item)
{
    auto text = [](HMENU m, int pos) {
        wchar_t buffer[128] = {};
        GetMenuStringW(m, pos, buffer, 128, MF_BYPOSITION);
        return std::wstring(buffer);
    };
    for (int p = 0; p < GetMenuItemCount(bar); ++p) {
        HMENU sub = GetSubMenu(bar, p);
        if (!sub || text(bar, p) != popup)
            continue;
        for (int i = 0; i < GetMenuItemCount(sub); ++i)
            if (text(sub, i) == item)
                return GetMenuItemID(sub, i);
    }
    return 0;
}

} // namespace

// The author finds the edit options in the tool menu, with or without a
// stage open, and choosing the item with the keyboard opens them.
TEST_F(StageEditWindowTest, TheEditOptionsOpenFromTheToolMenu)
{
    for (bool open : {false, true}) {
        SCOPED_TRACE(open ? "a stage open" : "no stage open");
        if (open)
            OpenStageFile();
        Create();
        const UINT id = MenuItemCommand(m_window->m_hMenu, L"ツール(&T)", L"エディットオプション(&E)");
        ASSERT_EQ(static_cast<UINT>(kCmdEditOptions), id);
        EXPECT_TRUE(MenuEnabled(id));
        // As the author keys it: Alt+T opens the tool menu, and once it is
        // open, "E" chooses the item.
        static HWND s_window;
        static bool s_keyed;
        s_window = m_window->m_hWnd;
        s_keyed = false;
        const UINT_PTR timer = SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR, DWORD) {
            HWND menu = FindWindowW(L"#32768", nullptr);
            if (!s_keyed && menu && IsWindowVisible(menu)) {
                s_keyed = true;
                PostMessageW(s_window, WM_CHAR, 'e', 0);
            }
        });
        bool shown = false;
        EXPECT_TRUE(tw_test::AnswerDialogs({{L"エディットオプション", [&](HWND dlg) {
                                                 shown = IsWindowVisible(dlg) != 0;
                                                 PostMessageW(dlg, WM_COMMAND, MAKEWPARAM(IDC_OK, BN_CLICKED), 0);
                                             }}},
                                           [&] {
                                               PostMessageW(m_window->m_hWnd, WM_SYSCOMMAND, SC_KEYMENU, 'T');
                                               Pump();
                                           }));
        KillTimer(nullptr, timer);
        EXPECT_TRUE(s_keyed);
        EXPECT_TRUE(shown);
        EXPECT_TRUE(IsWindowEnabled(m_window->m_hWnd));
        delete m_window;
        m_window = nullptr;
    }
}

TEST_F(StageEditWindowTest, TheWorldMapWindowHidesTheStageEditorWhileItIsOpen)
{
    const cEdWorldMap kept = WorldMap;
    ASSERT_TRUE(SaveWorldMap());
    OpenStageFile();
    Create();
    StageEditor = m_window;
    Command(kCmdWorldMap);
    cWorldMapWindow* map = m_window->WorldMapWindow();
    ASSERT_NE(nullptr, map);
    EXPECT_TRUE(IsWindowVisible(map->m_hWnd));
    EXPECT_FALSE(IsWindowVisible(m_window->m_hWnd));
    EXPECT_EQ(1, EditorMode);
    // A second command makes no second window.
    Command(kCmdWorldMap);
    EXPECT_EQ(map, m_window->WorldMapWindow());
    // Closed: the stage editor is back.
    SendMessageW(map->m_hWnd, WM_CLOSE, 0, 0);
    Pump();
    EXPECT_FALSE(IsWindow(map->m_hWnd));
    EXPECT_TRUE(IsWindowVisible(m_window->m_hWnd));
    EXPECT_EQ(0, EditorMode);
    // Opened again after it closed.
    Command(kCmdWorldMap);
    ASSERT_NE(nullptr, m_window->WorldMapWindow());
    EXPECT_TRUE(IsWindow(m_window->WorldMapWindow()->m_hWnd));
    delete m_window;
    m_window = nullptr;
    StageEditor = nullptr;
    WorldMap = kept;
}

// Each world map session starts afresh and keeps the other windows disabled
// with a hold of its own; ending the editor with the map open asks the map's
// save question first (Cancel ends nothing) and closes it as the author does;
// a map destroyed with its owner tells the dying editor nothing.
TEST_F(StageEditWindowTest, TheWorldMapIsAskedAboutAndClosedBeforeTheEditorEnds)
{
    const cEdWorldMap kept = WorldMap;
    ASSERT_TRUE(SaveWorldMap());
    OpenStageFile();
    Create();
    StageEditor = m_window;
    // Left over from an earlier session: an event layer and a drag.
    WorldEditState.m_nLayer = 1;
    WorldEditState.m_nDragState = 1;
    WorldEditState.m_Tools.m_nPen2 = 1;
    // Someone else's hold on the windows, older than the map's.
    m_manager.EnableAll(0);
    Command(kCmdWorldMap);
    cWorldMapWindow* map = m_window->WorldMapWindow();
    ASSERT_NE(nullptr, map);
    EXPECT_EQ(0, WorldEditState.m_nLayer);
    EXPECT_EQ(0, WorldEditState.m_nDragState);
    EXPECT_EQ(0, WorldEditState.m_Tools.m_nPen2);
    EXPECT_NE(nullptr, map->ChipPalette());
    EXPECT_TRUE(IsWindowEnabled(map->m_hWnd));
    SendMessageW(map->m_hWnd, WM_CLOSE, 0, 0);
    Pump();
    EXPECT_TRUE(IsWindowVisible(m_window->m_hWnd));
    // The map gave back only its own hold.
    EXPECT_FALSE(IsWindowEnabled(m_window->m_hWnd));
    m_manager.EnableAll(1);
    EXPECT_TRUE(IsWindowEnabled(m_window->m_hWnd));

    Command(kCmdWorldMap);
    map = m_window->WorldMapWindow();
    ASSERT_NE(nullptr, map);
    EXPECT_FALSE(IsWindowEnabled(m_window->m_hWnd));
    WorldMap.m_Cells.At(0) = 4;
    EditState.m_bWorldMapModified = 1;
    g_boxes.clear();
    g_answers = {IDCANCEL};
    EXPECT_FALSE(StageEditConfirmSave(m_window));
    EXPECT_EQ(std::vector<std::string>{"ワールドマップが変更された可能性があります。\n保存しますか？"}, g_boxes);
    ASSERT_EQ(map, m_window->WorldMapWindow());
    EXPECT_TRUE(IsWindow(map->m_hWnd));
    EXPECT_EQ(4, WorldMap.m_Cells.At(0));
    // Both questions come before anything closes: the map answered No and
    // the stage Cancel leave the map open with its change.
    EditState.m_bModified = 1;
    g_boxes.clear();
    g_answers = {IDNO, IDCANCEL};
    EXPECT_FALSE(StageEditConfirmSave(m_window));
    EXPECT_EQ((std::vector<std::string>{"ワールドマップが変更された可能性があります。\n保存しますか？",
                                        "ステージが変更された可能性があります。\n保存しますか？"}),
              g_boxes);
    ASSERT_EQ(map, m_window->WorldMapWindow());
    EXPECT_TRUE(IsWindow(map->m_hWnd));
    EXPECT_EQ(4, WorldMap.m_Cells.At(0));
    EditState.m_bModified = 0;
    g_answers = {IDYES};
    EXPECT_TRUE(StageEditConfirmSave(m_window));
    EXPECT_EQ(nullptr, m_window->WorldMapWindow());
    EXPECT_TRUE(IsWindowVisible(m_window->m_hWnd));
    EXPECT_TRUE(IsWindowEnabled(m_window->m_hWnd));
    EXPECT_EQ(0, EditorMode);
    {
        cEdWorldMap saved;
        saved.SetSize(1, 1);
        ASSERT_TRUE(LoadRecordKeeping(saved, DataPath(PATH_WORLD_MAP)));
        EXPECT_EQ(4, saved.m_Cells.At(0));
    }

    // Destroyed with its owner: the editor is not told (it stays in the
    // world map's mode, its windows hidden, as it goes).
    Command(kCmdWorldMap);
    map = m_window->WorldMapWindow();
    ASSERT_NE(nullptr, map);
    EXPECT_EQ(1, EditorMode);
    DestroyWindow(m_window->m_hWnd);
    Pump();
    EXPECT_EQ(1, EditorMode);
    EditorMode = 0;
    delete m_window;
    m_window = nullptr;
    StageEditor = nullptr;
    WorldMap = kept;
}

// A new world map session paints chip 0 (the chip its palette shows chosen),
// whatever pattern the last session chose: a palette chip or a rectangle.
namespace {

// The world map window closed by its close box, its changes not saved.
void CloseWorldMapUnsaved(cStageEditWindow* editor)
{
    g_answers = {IDNO};
    SendMessageW(editor->WorldMapWindow()->m_hWnd, WM_CLOSE, 0, 0);
    Pump();
}

} // namespace

TEST_F(StageEditWindowTest, AReopenedWorldMapPaintsChipZero)
{
    const cEdWorldMap kept = WorldMap;
    std::fill(WorldMap.m_Cells.Raw().begin(), WorldMap.m_Cells.Raw().end(), 3);
    ASSERT_TRUE(SaveWorldMap());
    OpenStageFile();
    Create();
    StageEditor = m_window;
    auto mouse = [&](UINT message, int x, int y, WPARAM keys) {
        cWorldMapWindow* map = m_window->WorldMapWindow();
        const int px = map->m_nDrawX + (x - map->ViewCol()) * 32 + 16;
        const int py = map->m_nDrawY + (y - map->ViewRow()) * 32 + 16;
        SendMessageW(map->m_hWnd, message, keys, MAKELPARAM(px, py));
        Pump();
    };
    auto cell = [](int x, int y) { return WorldMap.m_Cells.At((y << WorldMap.m_nPitchShift) + x); };
    const struct {
        const char* what;
        std::function<void()> choose;
    } cases[] = {
        {"chip 5 of the palette",
         [&] {
             // The first cell of the palette's second row.
             cMapChipPalette* chips = m_window->WorldMapWindow()->ChipPalette();
             ASSERT_NE(nullptr, chips);
             SendMessageW(chips->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON,
                          MAKELPARAM(chips->m_nDrawX + 16, chips->m_nDrawY + 32 + 16));
             Pump();
             EXPECT_EQ(5, WorldEditState.m_Tools.m_nSelIndex);
         }},
        {"a rectangle of the map",
         [&] {
             mouse(WM_RBUTTONDOWN, 0, 0, MK_RBUTTON);
             mouse(WM_RBUTTONUP, 1, 1, 0);
             EXPECT_EQ(2, WorldEditState.m_Tools.m_nSelWidth);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Command(kCmdWorldMap);
        ASSERT_NE(nullptr, m_window->WorldMapWindow());
        c.choose();
        // Closed without saving, opened again.
        CloseWorldMapUnsaved(m_window);
        Command(kCmdWorldMap);
        ASSERT_NE(nullptr, m_window->WorldMapWindow());
        EXPECT_EQ(0, WorldEditState.m_Tools.m_nSelIndex);
        mouse(WM_LBUTTONDOWN, 5, 5, MK_LBUTTON);
        mouse(WM_LBUTTONUP, 5, 5, 0);
        EXPECT_EQ(0, cell(5, 5));
        EXPECT_EQ(3, cell(6, 5));
        EXPECT_EQ(3, cell(5, 6));
        CloseWorldMapUnsaved(m_window);
    }
    delete m_window;
    m_window = nullptr;
    StageEditor = nullptr;
    WorldMap = kept;
}

// Each session of the world map starts on the chip layer with chip 0; its
// event palette opens on the template chosen last, whichever layer the
// window was left on.
TEST_F(StageEditWindowTest, AReopenedWorldMapOffersTheTemplateChosenLast)
{
    const cEdWorldMap kept = WorldMap;
    WorldMap.m_Templates.resize(3);
    for (int i = 0; i < 3; ++i)
        WorldMap.m_Templates.At(i).m_strName = std::string(1, static_cast<char>('a' + i)).c_str();
    ASSERT_TRUE(SaveWorldMap());
    OpenStageFile();
    Create();
    StageEditor = m_window;
    auto choose = [&](int row) {
        cEventPalette* palette = m_window->WorldMapWindow()->EventPalette();
        ASSERT_NE(nullptr, palette);
        HWND list = GetDlgItem(palette->m_hWnd, IDC_EVENT_TEMPLATES);
        SendMessageW(list, LB_SETSEL, FALSE, -1);
        SendMessageW(list, LB_SETSEL, TRUE, row);
        SendMessageW(list, LB_SETCARETINDEX, row, 0);
        SendMessageW(palette->m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_EVENT_TEMPLATES, LBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(list));
        Pump();
    };
    auto layer = [&](WORD id) {
        SendMessageW(m_window->WorldMapWindow()->m_hWnd, WM_COMMAND, id, 0);
        Pump();
    };
    auto reopen = [&] {
        HWND map = m_window->WorldMapWindow()->m_hWnd;
        CloseWorldMapUnsaved(m_window);
        ASSERT_FALSE(IsWindow(map));
        Command(kCmdWorldMap);
        ASSERT_NE(nullptr, m_window->WorldMapWindow());
    };
    auto shown = [&](int row) {
        cEventPalette* palette = m_window->WorldMapWindow()->EventPalette();
        ASSERT_NE(nullptr, palette);
        const LRESULT selected = SendDlgItemMessageW(palette->m_hWnd, IDC_EVENT_TEMPLATES, LB_GETSEL, row, 0);
        EXPECT_GT(selected, 0) << row;
        EXPECT_EQ(row, WorldEditState.m_Tools.m_nSelIndex);
        EXPECT_EQ(std::string(1, static_cast<char>('a' + row)), WorldEditState.m_CurTemplate.m_strName.Str());
    };
    for (bool leftOnEvents : {true, false}) {
        SCOPED_TRACE(leftOnEvents ? "closed on the event layer" : "closed on the chip layer");
        const int row = leftOnEvents ? 2 : 1;
        Command(kCmdWorldMap);
        ASSERT_NE(nullptr, m_window->WorldMapWindow());
        layer(IDM_WORLD_EVENT_LAYER);
        choose(row);
        if (!leftOnEvents)
            layer(IDM_WORLD_CHIP_LAYER);
        reopen();
        EXPECT_EQ(0, WorldEditState.m_nLayer);
        EXPECT_NE(nullptr, m_window->WorldMapWindow()->ChipPalette());
        EXPECT_EQ(0, WorldEditState.m_Tools.m_nSelIndex);
        layer(IDM_WORLD_EVENT_LAYER);
        shown(row);
        CloseWorldMapUnsaved(m_window);
    }
    delete m_window;
    m_window = nullptr;
    StageEditor = nullptr;
    WorldMap = kept;
}

namespace {

// A stand-in for the editor's top-level window: the session's end reaches
// the top-level window's own handler, nothing else does.
LRESULT CALLBACK SessionProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_QUERYENDSESSION || message == WM_ENDSESSION)
        return AppWindow.MsgProc(hWnd, message, wParam, lParam);
    return DefWindowProcW(hWnd, message, wParam, lParam);
}

} // namespace

// The session's end and the editor's close arrive while a dialog of the
// world map or of its event palette is open (they are handled inside its
// modal loop): the end is refused like a Cancel, with a word to finish the
// dialog first, nothing is taken from under the dialog, and once it is
// closed the map works on and the editor can end.
TEST_F(StageEditWindowTest, TheEditorsEndWaitsForTheWorldMapsDialogs)
{
    const cEdWorldMap kept = WorldMap;
    ASSERT_TRUE(SaveWorldMap());
    OpenStageFile();
    Create();
    StageEditor = m_window;
    WNDCLASSW wc = {};
    wc.lpfnWndProc = SessionProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"TwSessionTop";
    RegisterClassW(&wc);
    HWND top = CreateWindowW(L"TwSessionTop", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(nullptr, top);
    AppWindow.m_lpStageEdit = m_window;

    Command(kCmdWorldMap);
    cWorldMapWindow* map = m_window->WorldMapWindow();
    ASSERT_NE(nullptr, map);
    const int32_t was = WorldMap.m_Cells.At(0);
    WorldMap.m_Cells.At(0) = was + 1;
    EditState.m_bWorldMapModified = 1;
    const struct {
        const char* what;
        const wchar_t* caption;
        std::function<void()> open;
    } cases[] = {
        {"the settings dialog", L"ワールドマップの設定",
         [&] { SendMessageW(map->m_hWnd, WM_COMMAND, IDM_WORLD_SETTINGS, 0); }},
        {"the event dialog of the popup", L"イベント",
         [&] { SendMessageW(map->m_hWnd, WM_COMMAND, IDM_WORLD_EVENT_NEW, 0); }},
        {"the event palette's template dialog", L"イベント",
         [&] {
             SendMessageW(map->m_hWnd, WM_COMMAND, IDM_WORLD_EVENT_LAYER, 0);
             ASSERT_NE(nullptr, map->EventPalette());
             SendMessageW(map->EventPalette()->m_hWnd, WM_COMMAND, IDM_EVENT_INSERT_NEW, 0);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LRESULT query = -1;
        bool busy = false, mapOpen = false, editorOpen = false, topOpen = false;
        g_boxes.clear();
        const bool answered = tw_test::AnswerDialogs(
            {Step(c.caption,
                  [&](HWND dlg) {
                      busy = StageEditBusy(m_window);
                      query = SendMessageW(top, WM_QUERYENDSESSION, 0, 0);
                      SendMessageW(m_window->m_hWnd, WM_CLOSE, 0, 0);
                      SendMessageW(map->m_hWnd, WM_CLOSE, 0, 0);
                      SendMessageW(top, WM_ENDSESSION, TRUE, 0);
                      mapOpen = m_window->WorldMapWindow() == map && IsWindow(map->m_hWnd);
                      editorOpen = IsWindow(m_window->m_hWnd);
                      topOpen = IsWindow(top);
                      PostMessageW(dlg, WM_COMMAND, MAKEWPARAM(IDC_CANCEL, BN_CLICKED),
                                   reinterpret_cast<LPARAM>(GetDlgItem(dlg, IDC_CANCEL)));
                  })},
            [&] {
                c.open();
                Pump();
            });
        EXPECT_TRUE(answered);
        EXPECT_TRUE(busy);
        EXPECT_EQ(FALSE, query);
        EXPECT_TRUE(mapOpen);
        EXPECT_TRUE(editorOpen);
        EXPECT_TRUE(topOpen);
        // No question was asked under the dialog: the author was only told
        // to finish it first.
        EXPECT_EQ(std::vector<std::string>{"開いているダイアログを閉じてから終了してください。"}, g_boxes);
        // The session went on after all (its end was cancelled elsewhere).
        SendMessageW(top, WM_ENDSESSION, FALSE, 0);

        // The map goes on as before, its change kept.
        EXPECT_FALSE(StageEditBusy(m_window));
        ASSERT_EQ(map, m_window->WorldMapWindow());
        EXPECT_TRUE(IsWindowVisible(map->m_hWnd));
        EXPECT_TRUE(IsWindowEnabled(map->m_hWnd));
        cDialogBase* palette = map->ChipPalette() ? static_cast<cDialogBase*>(map->ChipPalette()) : map->EventPalette();
        ASSERT_NE(nullptr, palette);
        EXPECT_TRUE(IsWindowVisible(palette->m_hWnd));
        EXPECT_EQ(was + 1, WorldMap.m_Cells.At(0));
    }
    // Now the session may end: the map's question, then it closes.
    g_answers = {IDNO};
    EXPECT_EQ(TRUE, SendMessageW(top, WM_QUERYENDSESSION, 0, 0));
    EXPECT_EQ(nullptr, m_window->WorldMapWindow());
    EXPECT_EQ(was, WorldMap.m_Cells.At(0));
    SendMessageW(top, WM_ENDSESSION, FALSE, 0);

    AppWindow.m_lpStageEdit = nullptr;
    AppWindow.m_hWnd = nullptr;
    DestroyWindow(top);
    UnregisterClassW(L"TwSessionTop", wc.hInstance);
    delete m_window;
    m_window = nullptr;
    StageEditor = nullptr;
    WorldMap = kept;
}

// The database command opens the database window over the hidden, disabled
// windows; closing it gives them back and the window manager reaps it.
TEST_F(StageEditWindowTest, DatabaseCommandOpensTheDatabaseWindowAndClosingGivesTheWindowsBack)
{
    OpenStageFile();
    Create();
    ASSERT_TRUE(MenuEnabled(kCmdDatabase));
    Command(kCmdDatabase);
    cDatabaseSheet* sheet = cDatabaseSheet::Open();
    ASSERT_NE(nullptr, sheet);
    wchar_t caption[64] = {};
    GetWindowTextW(sheet->m_hWnd, caption, 64);
    EXPECT_EQ(std::wstring(caption), L"データベース");
    EXPECT_FALSE(IsWindowVisible(m_window->m_hWnd));
    EXPECT_FALSE(IsWindowEnabled(m_window->m_hWnd));
    PostMessageW(sheet->m_hWnd, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    sheet_test::RunManagerLoop(m_manager, [] { return cDatabaseSheet::Open() == nullptr; });
    EXPECT_EQ(nullptr, cDatabaseSheet::Open());
    EXPECT_TRUE(IsWindowVisible(m_window->m_hWnd));
    EXPECT_TRUE(IsWindowEnabled(m_window->m_hWnd));
    // Opened again, the editor's exit takes it with the stage editor.
    Command(kCmdDatabase);
    EXPECT_NE(nullptr, cDatabaseSheet::Open());
    delete m_window;
    m_window = nullptr;
    EXPECT_EQ(nullptr, cDatabaseSheet::Open());
}
