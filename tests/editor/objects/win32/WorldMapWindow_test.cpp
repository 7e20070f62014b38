// The world map window and its palettes driven by real window messages:
// chips chosen in the chip palette (scrolled, its close refused, its place
// kept) and painted with the left button, three steps of undo with the
// buttons following, a rectangle taken with the right button, the layer switch that swaps the palettes, events placed from the
// event palette's templates (numbered, edited before placing, edited when
// placed), the popup's commands, the event and settings dialogs, saving
// (read back by the game's loader), the close question and reopening, the
// renaming of a common variable from the event dialog, the template and page
// lists as the windows bind them acting on every selected row, the event
// dialogs cancelled on every path leaving nothing to save, and strokes of the
// left button painting the cells the mouse passed up to their release,
// outside the view and the window too, as one undo step.
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "common/platform/Sys.h"
#include "common/window/win32/DlgManager.h"
#include "editor/data/CommonVarNames.h"
#include "editor/data/EditConfig.h"
#include "editor/data/EditState.h"
#include "editor/data/WorldMapDocument.h"
#include "editor/framework/win32/InputDialogIds.h"
#include "editor/objects/worldmap/WorldMapEdit.h"
#include "editor/objects/palettes/win32/EventPalette.h"
#include "editor/objects/palettes/win32/MapChipPalette.h"
#include "editor/objects/worldmap/win32/WorldEventDialog.h"
#include "editor/objects/worldmap/win32/WorldMapIds.h"
#include "editor/objects/worldmap/win32/WorldMapSettingsDialog.h"
#include "editor/objects/worldmap/win32/WorldMapWindow.h"
#include "editor/shell/graphics/win32/EditGraphics.h"
#include "game/data/DataPaths.h"
#include "game/data/records/EdWorldMap.h"
#include "tests/common/render/BmpFixture.h"
#include "tests/common/window/win32/DialogDriver.h"
#include "tests/common/window/win32/WindowTestSupport.h"
#include "tests/editor/data/EdTestSupport.h"
#include "tests/editor/shell/win32/MapStrokes.h"

#include <commctrl.h>

using namespace ed_test;
using namespace tw_test;

// A namespace of its own: the test programs compile their files in batches,
// where this file's helpers would meet the same names of the others.
namespace world_map_window_test {

namespace {

using Step = cDialogStep;

std::deque<int> g_answers;          // the buttons the boxes are answered with, in turn
std::vector<std::string> g_boxes;   // their texts

int AnswerBox(const char* text, const char*, UINT)
{
    g_boxes.push_back(text);
    if (g_answers.empty())
        return IDOK;
    const int a = g_answers.front();
    g_answers.pop_front();
    return a;
}

// A sheet of 32 x 32 cells, each in its own colour.
void WriteSheet(const char* name, int w, int h)
{
    BmpSpec s{w, h, 24, {}, std::vector<uint32_t>(static_cast<size_t>(w * h))};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            s.pixels[static_cast<size_t>(y * w + x)] = static_cast<uint32_t>(0x30 << 16 | (x / 32 + 1) << 11 | (y / 32 + 1) << 3);
    ASSERT_TRUE(WriteFileBytes(name, MakeBmp(s)));
}

void WriteStrip(const char* name, int n)
{
    BmpSpec s{16 * n, 15, 24, {}, std::vector<uint32_t>(static_cast<size_t>(16 * n * 15), 0x808080)};
    ASSERT_TRUE(WriteFileBytes(name, MakeBmp(s)));
}

// The event dialog's steps: its name typed, the page's type chosen, then OK
// (or Cancel).
Step EventAnswer(const std::wstring& name, int type = -1, bool ok = true)
{
    return Step(L"イベント", [name, type, ok](HWND dlg) {
        if (!name.empty())
            SetDlgItemTextW(dlg, IDC_WEV_NAME, name.c_str());
        if (type >= 0) {
            SendDlgItemMessageW(dlg, IDC_WEV_TYPE, CB_SETCURSEL, type, 0);
            SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(IDC_WEV_TYPE, CBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(GetDlgItem(dlg, IDC_WEV_TYPE)));
        }
        PostMessageW(dlg, WM_COMMAND, MAKEWPARAM(ok ? IDC_OK : IDC_CANCEL, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dlg, ok ? IDC_OK : IDC_CANCEL)));
    });
}

// Rows of a multi-selection list box chosen as the author's clicks do (the
// first row the caret), then its owner told.
void SelectRows(HWND owner, WORD id, const std::vector<int>& rows)
{
    HWND list = GetDlgItem(owner, id);
    SendMessageW(list, LB_SETSEL, FALSE, -1);
    for (int r : rows)
        SendMessageW(list, LB_SETSEL, TRUE, r);
    const int caret = rows.empty() ? 0 : rows.front();
    SendMessageW(list, LB_SETCARETINDEX, caret, 0);
    SendMessageW(list, LB_SETANCHORINDEX, caret, 0);
    SendMessageW(owner, WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
    PumpMessages();
}

std::vector<int> SelectedRows(HWND owner, WORD id)
{
    HWND list = GetDlgItem(owner, id);
    std::vector<int> rows;
    const int n = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
    for (int r = 0; r < n; ++r)
        if (SendMessageW(list, LB_GETSEL, r, 0) > 0)
            rows.push_back(r);
    return rows;
}

std::wstring RowText(HWND owner, WORD id, int row)
{
    wchar_t text[128] = {};
    SendDlgItemMessageW(owner, id, LB_GETTEXT, row, reinterpret_cast<LPARAM>(text));
    return text;
}

// The record list the list box wID of the window holds, as the window bound
// it: its own control (found through the list box), not the binding helper.
template <class T>
cListCtrl<T>* BoundList(HWND owner, WORD wID)
{
    HWND list = GetDlgItem(owner, wID);
    auto* base = static_cast<cListCtrlBase*>(GetPropW(list, L"CTRL_LIST_CLASS"));
    return static_cast<cListCtrl<T>*>(base);
}

// The settings every record list of the world map editor has: multiple
// selection in the list box and in its control, never an empty selection,
// numbered rows, a separator row, 1 to 99 records from the first.
template <class T>
void ExpectWorldList(HWND owner, WORD wID)
{
    HWND list = GetDlgItem(owner, wID);
    ASSERT_NE(nullptr, list);
    EXPECT_NE(0, GetWindowLongW(list, GWL_STYLE) & LBS_EXTENDEDSEL);
    cListCtrl<T>* c = BoundList<T>(owner, wID);
    ASSERT_NE(nullptr, c);
    EXPECT_EQ(wID, c->m_wID);
    EXPECT_EQ(1, c->m_bMulti);
    EXPECT_EQ(0, c->m_bNoSelOk);
    EXPECT_EQ(1, c->m_bNumber);
    EXPECT_EQ(1, c->m_nMin);
    EXPECT_EQ(99, c->m_nMax);
    EXPECT_EQ(0, c->m_nFirst);
    EXPECT_EQ(1, c->m_bSeparator);
    const int rows = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
    ASSERT_GT(rows, 1);
    EXPECT_EQ(std::wstring(64, L'-'), RowText(owner, wID, rows - 1));
}

class WorldMapWindowTest : public EditorDataTest {
protected:
    void SetUp() override
    {
        EditorDataTest::SetUp();
        m_map = WorldMap;
        m_config = EditConfig;
        EditConfig = cEditConfig();
        for (const char* d : {"data", "e_data", "e_bmp", "bmp"})
            ASSERT_TRUE(SysCreateDirectory(d));
        WriteStrip("e_bmp\\ToolBar_WorldPalette.bmp", 2);
        WriteSheet("bmp\\WorldMapChip.bmp", 160, 64);
        WriteSheet("bmp\\WorldEvent.bmp", 64, 128);
        ASSERT_TRUE(EditGraphics[kSheetWorldChip].m_Surface.LoadBmp("bmp\\WorldMapChip.bmp", 0, 1, 0, 0));
        ASSERT_TRUE(EditGraphics[kSheetWorldEvent].m_Surface.LoadBmp("bmp\\WorldEvent.bmp", 0, 1, 0, 0));
        WorldMap = cEdWorldMap();
        ASSERT_TRUE(SaveWorldMap());
        WorldEditState = cWorldEditState();
        WorldEditState.m_fnFreeMemory = [] { return uint64_t(1) << 40; };
        // Placing at once, numbered.
        EditConfig.m_bEditIfPlaced = 0;
        EditConfig.m_bEditBeforePlacing = 0;
        EditConfig.m_bAutoWorldNumber = 1;
        g_answers.clear();
        g_boxes.clear();
        SysSetMessageBoxHook(AnswerBox);
    }
    void TearDown() override
    {
        delete m_window;
        m_window = nullptr;
        PumpMessages();
        SysSetMessageBoxHook(nullptr);
        EditGraphics[kSheetWorldChip].m_Surface.Release();
        EditGraphics[kSheetWorldEvent].m_Surface.Release();
        WorldEditState = cWorldEditState();
        EditConfig = m_config;
        WorldMap = m_map;
        EditorDataTest::TearDown();
    }

    void Create()
    {
        delete m_window;
        m_window = new cWorldMapWindow(nullptr, &m_manager);
        m_window->CreateModeless(0, 1);
        ASSERT_NE(nullptr, m_window->m_hWnd);
        PumpMessages();
    }
    bool Open() const { return m_window && m_window->m_hWnd && IsWindow(m_window->m_hWnd); }
    void Command(WORD id)
    {
        SendMessageW(m_window->m_hWnd, WM_COMMAND, id, 0);
        PumpMessages();
    }
    bool CommandWithDialogs(WORD id, std::deque<Step> steps)
    {
        return AnswerDialogs(std::move(steps), [&] { Command(id); });
    }
    // A mouse message at the middle of a map cell.
    void Mouse(UINT message, int x, int y, WPARAM keys)
    {
        const int px = m_window->m_nDrawX + (x - m_window->ViewCol()) * 32 + 16;
        const int py = m_window->m_nDrawY + (y - m_window->ViewRow()) * 32 + 16;
        SendMessageW(m_window->m_hWnd, message, keys, MAKELPARAM(px, py));
        PumpMessages();
    }
    void Click(int x, int y)
    {
        Mouse(WM_LBUTTONDOWN, x, y, MK_LBUTTON);
        Mouse(WM_LBUTTONUP, x, y, 0);
    }
    bool MenuEnabled(UINT id) const
    {
        return !(GetMenuState(m_window->m_hMenu, id, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED));
    }
    bool MenuChecked(UINT id) const { return GetMenuState(m_window->m_hMenu, id, MF_BYCOMMAND) & MF_CHECKED; }
    bool ButtonEnabled(UINT id) const { return SendMessageW(m_window->m_hToolbar, TB_ISBUTTONENABLED, id, 0) != 0; }
    bool ButtonChecked(UINT id) const { return SendMessageW(m_window->m_hToolbar, TB_ISBUTTONCHECKED, id, 0) != 0; }
    // A pixel of the drawn view.
    COLORREF ViewPixel(int x, int y) const { return GetPixel(m_window->ViewSurface().m_hDC, x, y); }
    static int32_t Cell(const cEdWorldMap& map, int x, int y) { return map.m_Cells.At((y << map.m_nPitchShift) + x); }
    // The cells of the world map that hold an event (bEvents), or chip.
    static map_strokes::CellSet Marked(bool bEvents, int32_t chip = 7)
    {
        map_strokes::CellSet s;
        for (int y = 0; y < WorldMap.m_nHeight; ++y)
            for (int x = 0; x < WorldMap.m_nWidth; ++x)
                if (bEvents ? HasEventAt(WorldMap, x, y) : Cell(WorldMap, x, y) == chip)
                    s.emplace(x, y);
        return s;
    }
    static cEdWorldMap FromFile()
    {
        cEdWorldMap map;
        map.SetSize(1, 1);
        EXPECT_TRUE(LoadRecordKeeping(map, DataPath(PATH_WORLD_MAP)));
        return map;
    }

    TempDir m_dir;
    cDlgManager m_manager;
    cWorldMapWindow* m_window = nullptr;
    cEdWorldMap m_map;
    cEditConfig m_config;
};

} // namespace

TEST_F(WorldMapWindowTest, ChipsArePaintedAndThreeStepsUndone)
{
    // Five rows of chips, more than the palette shows; chip 16 shows sheet
    // cell (4, 1).
    WorldMap.m_Chips.resize(25);
    WorldMap.m_Chips.At(16).m_nGraphic = 9;
    Create();
    ASSERT_NE(nullptr, m_window->ChipPalette());
    EXPECT_EQ(nullptr, m_window->EventPalette());
    EXPECT_TRUE(MenuChecked(IDM_WORLD_CHIP_LAYER));
    EXPECT_TRUE(ButtonChecked(IDM_WORLD_CHIP_BUTTON));
    EXPECT_FALSE(ButtonEnabled(IDM_WORLD_UNDO));
    EXPECT_FALSE(MenuEnabled(IDM_WORLD_REDO));
    EXPECT_FALSE(EditState.m_bWorldMapModified);

    // The second row's third cell of the chip palette is chip 7.
    cMapChipPalette* chips = m_window->ChipPalette();
    SendMessageW(chips->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON,
                 MAKELPARAM(chips->m_nDrawX + 2 * 32 + 16, chips->m_nDrawY + 32 + 16));
    PumpMessages();
    EXPECT_EQ(7, WorldEditState.m_Tools.m_nSelIndex);

    // A left drag paints along its path: one step.
    Mouse(WM_LBUTTONDOWN, 2, 3, MK_LBUTTON);
    Mouse(WM_MOUSEMOVE, 3, 3, MK_LBUTTON);
    Mouse(WM_MOUSEMOVE, 4, 4, MK_LBUTTON);
    Mouse(WM_LBUTTONUP, 4, 4, 0);
    Mouse(WM_MOUSEMOVE, 6, 6, 0);   // no button: nothing
    EXPECT_EQ(7, Cell(WorldMap, 2, 3));
    EXPECT_EQ(7, Cell(WorldMap, 3, 3));
    EXPECT_EQ(7, Cell(WorldMap, 4, 4));
    EXPECT_EQ(0, Cell(WorldMap, 6, 6));
    // The view draws each chip's picture: chip 7 is cell (2, 1) of the
    // sheet, chip 0 cell (0, 0).
    EXPECT_EQ(RGB(0x30, 3 << 3, 2 << 3), ViewPixel(2 * 32 + 8, 3 * 32 + 8));
    EXPECT_EQ(RGB(0x30, 1 << 3, 1 << 3), ViewPixel(6 * 32 + 8, 6 * 32 + 8));
    EXPECT_EQ(1, WorldEditState.UndoCount());
    EXPECT_TRUE(EditState.m_bWorldMapModified);
    EXPECT_TRUE(ButtonEnabled(IDM_WORLD_UNDO));
    EXPECT_TRUE(MenuEnabled(IDM_WORLD_UNDO));

    Click(10, 10);
    Click(11, 10);
    EXPECT_EQ(3, WorldEditState.UndoCount());
    // Four undos: the fourth does nothing, and the button is off after the third.
    Command(IDM_WORLD_UNDO_KEY);
    EXPECT_EQ(0, Cell(WorldMap, 11, 10));
    Command(IDM_WORLD_UNDO);
    EXPECT_EQ(0, Cell(WorldMap, 10, 10));
    Command(IDM_WORLD_UNDO);
    EXPECT_EQ(0, Cell(WorldMap, 2, 3));
    EXPECT_FALSE(ButtonEnabled(IDM_WORLD_UNDO));
    EXPECT_FALSE(MenuEnabled(IDM_WORLD_UNDO));
    Command(IDM_WORLD_UNDO);
    EXPECT_EQ(0, WorldEditState.UndoCount());
    EXPECT_EQ(3, WorldEditState.RedoCount());
    Command(IDM_WORLD_REDO);
    EXPECT_EQ(7, Cell(WorldMap, 3, 3));
    // A new edit empties the redo side.
    Click(0, 0);
    EXPECT_EQ(0, WorldEditState.RedoCount());
    EXPECT_FALSE(ButtonEnabled(IDM_WORLD_REDO));

    // Clearing the chips asks first; No changes nothing.
    g_answers = {IDNO, IDYES};
    Command(IDM_WORLD_CLEAR_CHIPS);
    EXPECT_EQ(7, Cell(WorldMap, 3, 3));
    Command(IDM_WORLD_CLEAR_CHIPS);
    EXPECT_EQ(0, Cell(WorldMap, 3, 3));
    EXPECT_EQ((std::vector<std::string>{"全てのマップチップをクリアしますか？", "全てのマップチップをクリアしますか？"}),
              g_boxes);

    // The chip palette refuses WM_CLOSE: it goes with its layer only.
    SendMessageW(chips->m_hWnd, WM_CLOSE, 0, 0);
    PumpMessages();
    EXPECT_EQ(chips, m_window->ChipPalette());
    EXPECT_TRUE(IsWindowVisible(chips->m_hWnd));
    // Scrolled to the bottom: the top row is the first of the last page, the
    // view draws from it and a click chooses from it.
    const int page = chips->m_nDrawH / 32;
    ASSERT_GT(page, 0);
    const LPARAM bar = reinterpret_cast<LPARAM>(chips->m_VScroll.m_Ctrl.m_hWnd);
    SendMessageW(chips->m_hWnd, WM_VSCROLL, SB_BOTTOM, bar);
    PumpMessages();
    EXPECT_EQ(5 - page, chips->TopRow());
    SendMessageW(chips->m_hWnd, WM_VSCROLL, SB_LINEUP, bar);
    PumpMessages();
    ASSERT_EQ(4 - page, chips->TopRow());
    SendMessageW(chips->m_hWnd, WM_VSCROLL, SB_LINEDOWN, bar);
    PumpMessages();
    const int top = chips->TopRow();
    ASSERT_EQ(5 - page, top);
    const int row16 = 16 / 5 - top;   // chip 16's row in the view
    ASSERT_GE(row16, 0);
    EXPECT_EQ(RGB(0x30, 5 << 3, 2 << 3), GetPixel(chips->View().m_hDC, 32 + 8, row16 * 32 + 8));
    SendMessageW(chips->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON,
                 MAKELPARAM(chips->m_nDrawX + 32 + 16, chips->m_nDrawY + row16 * 32 + 16));
    PumpMessages();
    EXPECT_EQ(16, WorldEditState.m_Tools.m_nSelIndex);

    // Moved, then gone with its layer: its place is stored, and the palette
    // that comes back with the chip layer stands there.
    SetWindowPos(chips->m_hWnd, nullptr, 420, 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    PumpMessages();
    const int height = chips->m_nDrawH;
    Command(IDM_WORLD_EVENT_LAYER);
    EXPECT_EQ(nullptr, m_window->ChipPalette());
    const cEdWindowPos& pos = EditConfig.m_Windows.At(EDWND_MAP_CHIP_PALETTE);
    EXPECT_TRUE(pos.m_bSaved);
    EXPECT_EQ(420, pos.m_nX);
    EXPECT_EQ(300, pos.m_nY);
    EXPECT_EQ(height, pos.m_nHeight);
    Command(IDM_WORLD_CHIP_LAYER);
    ASSERT_NE(nullptr, m_window->ChipPalette());
    RECT r;
    GetWindowRect(m_window->ChipPalette()->m_hWnd, &r);
    EXPECT_EQ(420, r.left);
    EXPECT_EQ(300, r.top);
}

// A left drag that came into the view with the button already held (pressed
// outside it) paints as any other, as a step of its own: undone, it gives its
// cells back and leaves the step before it.
TEST_F(WorldMapWindowTest, AStrokeComingInWithTheButtonHeldIsAStepOfItsOwn)
{
    WorldMap.m_Chips.resize(25);
    Create();
    // The second row's third cell of the chip palette is chip 7.
    cMapChipPalette* chips = m_window->ChipPalette();
    ASSERT_NE(nullptr, chips);
    SendMessageW(chips->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON,
                 MAKELPARAM(chips->m_nDrawX + 2 * 32 + 16, chips->m_nDrawY + 32 + 16));
    PumpMessages();
    ASSERT_EQ(7, WorldEditState.m_Tools.m_nSelIndex);
    Click(1, 1);
    ASSERT_EQ(1, WorldEditState.UndoCount());
    Mouse(WM_MOUSEMOVE, 5, 5, MK_LBUTTON);
    Mouse(WM_MOUSEMOVE, 6, 5, MK_LBUTTON);
    Mouse(WM_LBUTTONUP, 6, 5, 0);
    EXPECT_EQ(7, Cell(WorldMap, 5, 5));
    EXPECT_EQ(7, Cell(WorldMap, 6, 5));
    EXPECT_EQ(2, WorldEditState.UndoCount());
    Command(IDM_WORLD_UNDO);
    EXPECT_EQ(0, Cell(WorldMap, 5, 5));
    EXPECT_EQ(0, Cell(WorldMap, 6, 5));
    EXPECT_EQ(7, Cell(WorldMap, 1, 1));
    // A stroke released outside the view (inside the window), then one
    // pressed outside it and dragged in: still two steps.
    const int out = m_window->ViewCol() - 1;   // a column left of the view
    Mouse(WM_LBUTTONDOWN, 8, 8, MK_LBUTTON);
    Mouse(WM_MOUSEMOVE, out, 8, MK_LBUTTON);
    Mouse(WM_LBUTTONUP, out, 8, 0);
    Mouse(WM_LBUTTONDOWN, out, 9, MK_LBUTTON);
    Mouse(WM_MOUSEMOVE, 9, 9, MK_LBUTTON);
    Mouse(WM_LBUTTONUP, 9, 9, 0);
    ASSERT_EQ(7, Cell(WorldMap, 9, 9));
    EXPECT_EQ(3, WorldEditState.UndoCount());
    Command(IDM_WORLD_UNDO);
    EXPECT_EQ(0, Cell(WorldMap, 9, 9));
    EXPECT_EQ(7, Cell(WorldMap, 8, 8));
}

// Strokes of the left button on both layers, each one undo step, paint
// chips or place events on the cells of the view the mouse passed up to
// their release (the table's strokes, with points outside the view).
TEST_F(WorldMapWindowTest, AStrokePaintsTheCellsTheMousePassedUpToItsRelease)
{
    // Larger than the view: there are cells beyond its edges.
    ASSERT_TRUE(WorldMap.SetSize(60, 40));
    Create();
    ASSERT_TRUE(map_strokes::ViewTakesStrokes(m_window->ViewCol(), m_window->ViewRow(), m_window->m_nDrawW,
                                              m_window->m_nDrawH, WorldMap.m_nWidth));
    const POINT origin = {m_window->m_nDrawX, m_window->m_nDrawY};
    for (int layer : {0, 1}) {
        SCOPED_TRACE(layer ? "events" : "chips");
        Command(layer ? IDM_WORLD_EVENT_LAYER : IDM_WORLD_CHIP_LAYER);
        if (layer == 0)
            WorldEditState.ChooseChip(7);
        ASSERT_EQ(layer, WorldEditState.m_nLayer);
        ASSERT_NE(-1, WorldEditState.m_Tools.m_nSelIndex);
        const auto marked = [layer] { return Marked(layer == 1); };
        for (const map_strokes::cStroke& stroke : map_strokes::ViewStrokes(m_window->m_nDrawW, origin)) {
            SCOPED_TRACE(stroke.what);
            const int32_t steps = WorldEditState.UndoCount();
            map_strokes::SendStroke(m_window->m_hWnd, origin, m_window->m_hToolbar, IDM_WORLD_UNDO_KEY, stroke);
            EXPECT_EQ(stroke.painted, marked());
            EXPECT_EQ(steps + stroke.steps, WorldEditState.UndoCount());
            for (int k = 0; k < stroke.steps; ++k)
                Command(IDM_WORLD_UNDO);
            EXPECT_EQ(map_strokes::CellSet{}, marked());
        }
    }
}

// With real mouse input a chip stroke leaves the window, comes back and is
// let go outside it: the window hears every move and the release, so the
// stroke joins no cells across the way outside, paints up to the view's edge
// where it left and came back, and ends at the release as one undo step.
TEST_F(WorldMapWindowTest, AStrokeLeavingTheWindowIsHeldUntilItsRelease)
{
    ASSERT_TRUE(WorldMap.SetSize(60, 40));
    Create();
    WorldEditState.ChooseChip(7);
    map_strokes::CellSet painted;
    EXPECT_TRUE(map_strokes::RealStrokeLeavingTheWindow(*m_window, painted));
    EXPECT_EQ(painted, Marked(false));
    EXPECT_EQ(1, WorldEditState.UndoCount());
}

TEST_F(WorldMapWindowTest, ARightDragTakesARectangleThatTheLeftButtonPaints)
{
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 20; ++x)
            WorldMap.m_Cells.At((y << WorldMap.m_nPitchShift) + x) = (x + 3 * y) % 10;
    const cEdWorldMap before = WorldMap;
    Create();
    Mouse(WM_RBUTTONDOWN, 5, 3, MK_RBUTTON);
    Mouse(WM_MOUSEMOVE, 3, 5, MK_RBUTTON);
    Mouse(WM_MOUSEMOVE, 2, 6, MK_RBUTTON);
    EXPECT_EQ(-1, WorldEditState.m_Tools.m_nSelIndex);
    Mouse(WM_RBUTTONUP, 2, 6, 0);
    EXPECT_EQ(4, WorldEditState.m_Tools.m_nSelWidth);
    EXPECT_EQ(4, WorldEditState.m_Tools.m_nSelHeight);
    EXPECT_EQ(0, WorldEditState.m_Tools.m_nPen2);
    EXPECT_EQ(before.m_Cells.Raw(), WorldMap.m_Cells.Raw());   // taking changes nothing

    Click(17, 12);
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 20; ++x) {
            const bool in = x >= 17 && y >= 12;
            EXPECT_EQ(in ? Cell(before, 2 + x - 17, 3 + y - 12) : Cell(before, x, y), Cell(WorldMap, x, y))
                << x << "," << y;
        }
}

// The mouse stays with the window for the drag: a release outside takes the
// rectangle up to the edge; another window taking the mouse ends the drag
// with nothing taken.
TEST_F(WorldMapWindowTest, ARightDragEndsWhereverItEnds)
{
    Create();
    Mouse(WM_RBUTTONDOWN, 5, 3, MK_RBUTTON);
    EXPECT_EQ(m_window->m_hWnd, GetCapture());
    SendMessageW(m_window->m_hWnd, WM_RBUTTONUP, 0, MAKELPARAM(-40, -40));
    PumpMessages();
    EXPECT_EQ(nullptr, GetCapture());
    EXPECT_EQ(0, WorldEditState.m_nDragState);
    EXPECT_EQ(0, WorldEditState.m_Tools.m_nPen2);
    EXPECT_EQ(6, WorldEditState.m_Tools.m_nSelWidth);
    EXPECT_EQ(4, WorldEditState.m_Tools.m_nSelHeight);

    Mouse(WM_RBUTTONDOWN, 2, 2, MK_RBUTTON);
    ASSERT_EQ(m_window->m_hWnd, GetCapture());
    ASSERT_NE(nullptr, m_window->ChipPalette());
    SetCapture(m_window->ChipPalette()->m_hWnd);
    PumpMessages();
    EXPECT_EQ(0, WorldEditState.m_nDragState);
    EXPECT_EQ(0, WorldEditState.m_Tools.m_nPen2);
    EXPECT_EQ(6, WorldEditState.m_Tools.m_nSelWidth);
    ReleaseCapture();
    // The left button paints again at once.
    ChooseChip(WorldEditState, 3);
    Click(1, 1);
    EXPECT_EQ(3, Cell(WorldMap, 1, 1));
}

// The dialog takes its values from the map however its memory was left.
TEST_F(WorldMapWindowTest, TheSettingsDialogStartsFromTheMap)
{
    WorldMap.m_nBgColour = 40;
    WorldMap.m_strBgImage = "bmp\\sky.bmp";
    void* raw = ::operator new(sizeof(cWorldMapSettingsDialog));
    std::memset(raw, 0xA5, sizeof(cWorldMapSettingsDialog));
    auto* dialog = new (raw) cWorldMapSettingsDialog(nullptr, &m_manager);
    ASSERT_NE(nullptr, dialog->m_lpRecord);
    EXPECT_EQ(40, dialog->m_lpRecord->m_nBgColour);
    EXPECT_EQ(40, dialog->m_Work.m_nBgColour);
    EXPECT_STREQ("bmp\\sky.bmp", dialog->m_Work.m_strBgImage.c_str());
    EXPECT_EQ(WorldMap.m_nWidth, dialog->m_Work.m_nWidth);
    dialog->~cWorldMapSettingsDialog();
    ::operator delete(raw);
}

TEST_F(WorldMapWindowTest, SavingAndTheCloseQuestion)
{
    Create();
    ChooseChip(WorldEditState, 3);
    Click(1, 1);
    Command(IDM_WORLD_SAVE);
    EXPECT_FALSE(EditState.m_bWorldMapModified);
    EXPECT_EQ(3, Cell(FromFile(), 1, 1));

    // Cancel keeps the window and the change; No drops the change.
    Click(2, 2);
    g_answers = {IDCANCEL};
    SendMessageW(m_window->m_hWnd, WM_CLOSE, 0, 0);
    PumpMessages();
    ASSERT_TRUE(Open());
    EXPECT_EQ(3, Cell(WorldMap, 2, 2));
    EXPECT_EQ(std::vector<std::string>{"ワールドマップが変更された可能性があります。\n保存しますか？"}, g_boxes);
    g_answers = {IDNO};
    SendMessageW(m_window->m_hWnd, WM_CLOSE, 0, 0);
    PumpMessages();
    EXPECT_FALSE(Open());
    EXPECT_EQ(0, Cell(WorldMap, 2, 2));
    EXPECT_EQ(3, Cell(WorldMap, 1, 1));
    EXPECT_EQ(0, Cell(FromFile(), 2, 2));
    EXPECT_EQ(0, WorldEditState.UndoCount());
    // The placement is kept for the next window.
    EXPECT_TRUE(EditConfig.m_Windows.At(EDWND_WORLD_MAP).m_bSaved);

    // Reopened; Yes saves on the way out ("終了").
    Create();
    Click(4, 4);
    g_answers = {IDYES};
    Command(IDM_WORLD_EXIT);
    EXPECT_FALSE(Open());
    EXPECT_EQ(3, Cell(FromFile(), 4, 4));
    EXPECT_EQ(3, Cell(WorldMap, 4, 4));

    // A save that cannot be written is reported and leaves the flag set.
    Create();
    Click(5, 5);
    ASSERT_TRUE(SysDeleteFile("data\\WorldMap.dat"));
    ASSERT_TRUE(SysCreateDirectory("data\\WorldMap.dat"));
    g_boxes.clear();
    Command(IDM_WORLD_SAVE);
    EXPECT_TRUE(EditState.m_bWorldMapModified);
    ASSERT_EQ(1u, g_boxes.size());
    EXPECT_NE(std::string::npos, g_boxes[0].find("の保存に失敗しました"));
}

TEST_F(WorldMapWindowTest, EventsArePlacedFromTheTemplatesAndEditedThroughThePopup)
{
    WorldMap.m_Templates.At(0).m_strName = "村";
    Create();
    Command(IDM_WORLD_EVENT_BUTTON);
    EXPECT_EQ(1, WorldEditState.m_nLayer);
    EXPECT_EQ(nullptr, m_window->ChipPalette());
    ASSERT_NE(nullptr, m_window->EventPalette());
    // Shown beside the window, not over it.
    RECT map, palette;
    GetWindowRect(m_window->m_hWnd, &map);
    GetWindowRect(m_window->EventPalette()->m_hWnd, &palette);
    EXPECT_TRUE(IsWindowVisible(m_window->EventPalette()->m_hWnd));
    EXPECT_GE(palette.left, map.right);
    EXPECT_TRUE(MenuChecked(IDM_WORLD_EVENT_LAYER));
    EXPECT_TRUE(ButtonChecked(IDM_WORLD_EVENT_BUTTON));
    EXPECT_EQ(0, WorldEditState.m_Tools.m_nSelIndex);

    // Placed at once, numbered 1, 2, 3, then 3 again beside 1, 2 and 4.
    Click(2, 2);
    Click(3, 2);
    ASSERT_EQ(2, WorldMap.m_Events.Count());
    EXPECT_EQ(1, WorldMap.m_Events.At(0).m_Pages.At(0).m_nWorldNumber);
    EXPECT_EQ(2, WorldMap.m_Events.At(1).m_Pages.At(0).m_nWorldNumber);
    EXPECT_STREQ("村", WorldMap.m_Events.At(1).m_strName.c_str());
    // The marker: the event sheet's numbered column, row 0, at half size in
    // the cell's top-right part, framed in yellow.
    EXPECT_EQ(RGB(0x30, 1 << 3, 1 << 3), ViewPixel(2 * 32 + 15 + 14, 2 * 32 + 1 + 14));
    EXPECT_EQ(RGB(255, 255, 0), ViewPixel(2 * 32 + 14, 2 * 32 + 8));
    Click(5, 2);
    WorldMap.m_Events.At(2).m_Pages.At(0).m_nWorldNumber = 4;
    Click(4, 2);
    EXPECT_EQ(3, WorldMap.m_Events.At(3).m_Pages.At(0).m_nWorldNumber);
    EXPECT_EQ(3, WorldEditState.UndoCount());

    // Edited before placing: Cancel places nothing, OK places the edited copy.
    EditConfig.m_bEditBeforePlacing = 1;
    EXPECT_TRUE(AnswerDialogs({EventAnswer(L"", -1, false)}, [&] { Click(6, 6); }));
    EXPECT_FALSE(HasEventAt(WorldMap, 6, 6));
    EXPECT_TRUE(AnswerDialogs({EventAnswer(L"町")}, [&] { Click(6, 6); }));
    ASSERT_TRUE(HasEventAt(WorldMap, 6, 6));
    EXPECT_STREQ("町", GetEventAt(WorldMap, 6, 6)->m_strName.c_str());
    // With "配置済みなら編集" a click on a placed event opens it, placing nothing.
    EditConfig.m_bEditIfPlaced = 1;
    m_window->ClearUndo();
    EXPECT_TRUE(AnswerDialogs({EventAnswer(L"城", WORLD_EVENT_ROAD)}, [&] { Click(2, 2); }));
    EXPECT_STREQ("城", GetEventAt(WorldMap, 2, 2)->m_strName.c_str());
    // The type change to a road took the number away.
    EXPECT_EQ(0, GetEventAt(WorldMap, 2, 2)->m_Pages.At(0).m_nWorldNumber);
    EXPECT_EQ(WORLD_EVENT_ROAD, GetEventAt(WorldMap, 2, 2)->m_Pages.At(0).m_nType);
    EXPECT_EQ(1, WorldEditState.UndoCount());   // the dialog's OK, not the press
    EditConfig.m_bEditIfPlaced = 0;
    EditConfig.m_bEditBeforePlacing = 0;

    // The popup's commands act on the cursor cell.
    Mouse(WM_MOUSEMOVE, 3, 2, 0);
    m_window->PreparePopup();
    for (UINT id : {IDM_WORLD_EVENT_EDIT, IDM_WORLD_EVENT_CUT, IDM_WORLD_EVENT_COPY, IDM_WORLD_EVENT_DELETE})
        EXPECT_FALSE(GetMenuState(m_window->Popup(), id, MF_BYCOMMAND) & MF_GRAYED) << id;
    EXPECT_TRUE(GetMenuState(m_window->Popup(), IDM_WORLD_EVENT_PASTE, MF_BYCOMMAND) & MF_GRAYED);
    Command(IDM_WORLD_EVENT_COPY);
    Mouse(WM_MOUSEMOVE, 8, 8, 0);
    m_window->PreparePopup();
    EXPECT_TRUE(GetMenuState(m_window->Popup(), IDM_WORLD_EVENT_EDIT, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_FALSE(GetMenuState(m_window->Popup(), IDM_WORLD_EVENT_PASTE, MF_BYCOMMAND) & MF_GRAYED);
    Command(IDM_WORLD_EVENT_PASTE);
    ASSERT_TRUE(HasEventAt(WorldMap, 8, 8));
    EXPECT_EQ(1, GetEventAt(WorldMap, 8, 8)->m_Pages.At(0).m_nWorldNumber);   // 1 is free again
    // Pasting onto an event replaces it.
    Mouse(WM_MOUSEMOVE, 6, 6, 0);
    Command(IDM_WORLD_EVENT_PASTE);
    EXPECT_STREQ("村", GetEventAt(WorldMap, 6, 6)->m_strName.c_str());
    const int32_t count = WorldMap.m_Events.Count();
    Mouse(WM_MOUSEMOVE, 4, 2, 0);
    Command(IDM_WORLD_EVENT_CUT);
    EXPECT_FALSE(HasEventAt(WorldMap, 4, 2));
    EXPECT_EQ(count - 1, WorldMap.m_Events.Count());
    Mouse(WM_MOUSEMOVE, 8, 8, 0);
    Command(IDM_WORLD_EVENT_DELETE);
    EXPECT_FALSE(HasEventAt(WorldMap, 8, 8));
    // "新規作成" places only on OK; "編集" edits in place.
    Mouse(WM_MOUSEMOVE, 9, 9, 0);
    EXPECT_TRUE(CommandWithDialogs(IDM_WORLD_EVENT_NEW, {EventAnswer(L"", -1, false)}));
    EXPECT_FALSE(HasEventAt(WorldMap, 9, 9));
    // (The real pointer's moves reach the window while a dialog is open.)
    Mouse(WM_MOUSEMOVE, 9, 9, 0);
    EXPECT_TRUE(CommandWithDialogs(IDM_WORLD_EVENT_NEW, {EventAnswer(L"塔")}));
    ASSERT_TRUE(HasEventAt(WorldMap, 9, 9));
    Mouse(WM_MOUSEMOVE, 9, 9, 0);
    EXPECT_TRUE(CommandWithDialogs(IDM_WORLD_EVENT_EDIT, {EventAnswer(L"塔2")}));
    EXPECT_STREQ("塔2", GetEventAt(WorldMap, 9, 9)->m_strName.c_str());

    // Clearing the events; then back to the chips with Space.
    g_answers = {IDYES};
    Command(IDM_WORLD_CLEAR_EVENTS);
    EXPECT_TRUE(WorldMap.m_Events.empty());
    SendMessageW(m_window->m_hWnd, WM_KEYDOWN, VK_SPACE, 0);
    PumpMessages();
    EXPECT_EQ(0, WorldEditState.m_nLayer);
    EXPECT_NE(nullptr, m_window->ChipPalette());
    EXPECT_EQ(nullptr, m_window->EventPalette());
}

TEST_F(WorldMapWindowTest, TheEventPaletteKeepsTheTemplates)
{
    Create();
    Command(IDM_WORLD_EVENT_LAYER);
    cEventPalette* palette = m_window->EventPalette();
    ASSERT_NE(nullptr, palette);
    auto click = [&](WORD id) {
        PostMessageW(palette->m_hWnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(palette->m_hWnd, id)));
        PumpMessages();
    };
    // "挿入" then Cancel leaves the list as it was; OK keeps the new one.
    EXPECT_TRUE(AnswerDialogs({EventAnswer(L"x", -1, false)}, [&] { click(IDC_EVENT_INSERT); }));
    EXPECT_EQ(1, WorldMap.m_Templates.Count());
    EXPECT_TRUE(AnswerDialogs({EventAnswer(L"新")}, [&] { click(IDC_EVENT_INSERT); }));
    ASSERT_EQ(2, WorldMap.m_Templates.Count());
    EXPECT_STREQ("新", WorldMap.m_Templates.At(0).m_strName.c_str());
    // "ﾃﾞｰﾀ数" 5 then 3 keeps the first three.
    auto count = [&](int n) {
        return AnswerDialogs({Step(L"データ数", [n](HWND dlg) {
                                 SetDlgItemTextW(dlg, IDC_INPUT_EDIT, std::to_wstring(n).c_str());
                                 PostMessageW(dlg, WM_COMMAND, MAKEWPARAM(IDC_OK, BN_CLICKED), 0);
                             })},
                             [&] { click(IDC_EVENT_COUNT); });
    };
    EXPECT_TRUE(count(5));
    EXPECT_EQ(5, WorldMap.m_Templates.Count());
    EXPECT_TRUE(count(3));
    EXPECT_EQ(3, WorldMap.m_Templates.Count());
    EXPECT_STREQ("新", WorldMap.m_Templates.At(0).m_strName.c_str());

    // The separator row chosen: no template, a click on the map places nothing.
    const HWND pal = palette->m_hWnd;
    SelectRows(pal, IDC_EVENT_TEMPLATES, {3});
    EXPECT_EQ(-1, WorldEditState.m_Tools.m_nSelIndex);
    Click(5, 5);
    EXPECT_TRUE(WorldMap.m_Events.empty());
    // The selection is never empty: every row deselected, the first is taken.
    SelectRows(pal, IDC_EVENT_TEMPLATES, {});
    EXPECT_EQ(std::vector<int>{0}, SelectedRows(pal, IDC_EVENT_TEMPLATES));
    EXPECT_EQ(0, WorldEditState.m_Tools.m_nSelIndex);

    // A template copied in the list can be pasted on the map.
    SelectRows(pal, IDC_EVENT_TEMPLATES, {0});
    SetFocus(GetDlgItem(palette->m_hWnd, IDC_EVENT_TEMPLATES));
    SendMessageW(palette->m_hWnd, WM_COMMAND, MAKEWPARAM(40001, 1), 0);
    PumpMessages();
    EXPECT_TRUE(WorldEditState.m_bClipboardValid);
    Mouse(WM_MOUSEMOVE, 7, 7, 0);
    Command(IDM_WORLD_EVENT_PASTE);
    ASSERT_TRUE(HasEventAt(WorldMap, 7, 7));
    EXPECT_STREQ("新", GetEventAt(WorldMap, 7, 7)->m_strName.c_str());

    // The options are the editor settings'.
    CheckDlgButton(palette->m_hWnd, IDC_EVENT_EDIT_PLACED, BST_CHECKED);
    SendMessageW(palette->m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_EVENT_EDIT_PLACED, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(palette->m_hWnd, IDC_EVENT_EDIT_PLACED)));
    PumpMessages();
    EXPECT_EQ(1, EditConfig.m_bEditIfPlaced);
    // WM_CLOSE does not close it.
    SendMessageW(palette->m_hWnd, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(palette->m_hWnd));
}

// The template list is the window's own multi-selection list: what acts on
// "the selected" templates acts on every selected row; choosing and copying
// change nothing to save.
TEST_F(WorldMapWindowTest, TheTemplateListActsOnEverySelectedRow)
{
    WorldMap.m_Templates.resize(4);
    for (int i = 0; i < 4; ++i)
        WorldMap.m_Templates.At(i).m_strName = std::string(1, static_cast<char>('a' + i)).c_str();
    Create();
    Command(IDM_WORLD_EVENT_LAYER);
    cEventPalette* palette = m_window->EventPalette();
    ASSERT_NE(nullptr, palette);
    const HWND pal = palette->m_hWnd;
    ExpectWorldList<cEdWorldEvent>(pal, IDC_EVENT_TEMPLATES);
    cListCtrl<cEdWorldEvent>* list = BoundList<cEdWorldEvent>(pal, IDC_EVENT_TEMPLATES);
    ASSERT_EQ(palette->List(), list);
    // Direct: the map's templates themselves, no edit record.
    EXPECT_EQ(nullptr, list->m_lpBound);
    EXPECT_EQ(&WorldMap.m_Templates, list->m_lpWork);
    EXPECT_EQ(nullptr, list->m_lpEdit);
    EXPECT_EQ(L"1 a", RowText(pal, IDC_EVENT_TEMPLATES, 0));
    EXPECT_FALSE(EditState.m_bWorldMapModified);
    auto names = [] {
        std::string all;
        for (const cEdWorldEvent& e : WorldMap.m_Templates)
            all += e.m_strName.c_str();
        return all;
    };
    auto key = [&](WORD id) {
        SetFocus(GetDlgItem(pal, IDC_EVENT_TEMPLATES));
        SendMessageW(pal, WM_COMMAND, MAKEWPARAM(id, 1), 0);
        PumpMessages();
    };
    auto click = [&](WORD id) {
        SendMessageW(pal, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(pal, id)));
        PumpMessages();
    };

    // Two rows chosen: the caret's is the template placed; Ctrl+C copies both
    // into the list's clipboard and the first onto the map's.
    SelectRows(pal, IDC_EVENT_TEMPLATES, {1, 3});
    EXPECT_EQ((std::vector<int>{1, 3}), SelectedRows(pal, IDC_EVENT_TEMPLATES));
    EXPECT_EQ(1, WorldEditState.m_Tools.m_nSelIndex);
    EXPECT_STREQ("b", WorldEditState.m_CurTemplate.m_strName.c_str());
    key(40001);
    ASSERT_EQ(2, list->m_Clip.Count());
    EXPECT_STREQ("d", list->m_Clip.At(1).m_strName.c_str());
    EXPECT_TRUE(WorldEditState.m_bClipboardValid);
    EXPECT_STREQ("b", WorldEditState.m_Clipboard.m_strName.c_str());
    EXPECT_FALSE(EditState.m_bWorldMapModified);
    // Ctrl+V pastes both before the chosen row.
    SelectRows(pal, IDC_EVENT_TEMPLATES, {0});
    key(40007);
    EXPECT_EQ("bdabcd", names());
    EXPECT_TRUE(EditState.m_bWorldMapModified);

    // "削除" takes every selected row.
    EditState.m_bWorldMapModified = 0;
    SelectRows(pal, IDC_EVENT_TEMPLATES, {0, 1, 4});
    click(IDC_EVENT_DELETE);
    EXPECT_EQ("abd", names());
    EXPECT_TRUE(EditState.m_bWorldMapModified);
    // Ctrl+X cuts every selected row; the map's clipboard takes the first.
    SelectRows(pal, IDC_EVENT_TEMPLATES, {1, 2});
    key(40009);
    EXPECT_EQ("a", names());
    EXPECT_STREQ("b", WorldEditState.m_Clipboard.m_strName.c_str());
    // The last template stays: a delete of it is refused, nothing changes.
    EditState.m_bWorldMapModified = 0;
    SelectRows(pal, IDC_EVENT_TEMPLATES, {0, 1});
    click(IDC_EVENT_DELETE);
    EXPECT_EQ("a", names());
    EXPECT_FALSE(EditState.m_bWorldMapModified);
    EXPECT_FALSE(SelectedRows(pal, IDC_EVENT_TEMPLATES).empty());

    // "編集" with several rows chosen edits the caret's template only.
    SelectRows(pal, IDC_EVENT_TEMPLATES, {});
    key(40007);   // "b", "d" pasted back before "a"
    ASSERT_EQ("bda", names());
    SelectRows(pal, IDC_EVENT_TEMPLATES, {2, 0});
    EXPECT_TRUE(AnswerDialogs({EventAnswer(L"z")}, [&] { click(IDC_EVENT_EDIT); }));
    EXPECT_EQ("bdz", names());
}

// The event dialog's page list is the dialog's own multi-selection list
// over a working vector of the pages: every selected page goes with "削除"
// or a cut, every selected page is copied, and only OK writes them.
TEST_F(WorldMapWindowTest, TheEventDialogsPagesActOnEverySelectedRow)
{
    cEdWorldEvent event;
    event.m_Pages.resize(3);
    for (int i = 0; i < 3; ++i)
        event.m_Pages.At(i).m_nWorldNumber = i + 1;
    Create();
    auto click = [](HWND dlg, WORD id) {
        SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dlg, id)));
        PumpMessages();
    };
    auto key = [](HWND dlg, WORD id) {
        SetFocus(GetDlgItem(dlg, IDC_WEV_PAGES));
        SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(id, 1), 0);
        PumpMessages();
    };
    auto numbers = [](HWND dlg) {
        std::wstring all;
        const int rows = static_cast<int>(SendDlgItemMessageW(dlg, IDC_WEV_PAGES, LB_GETCOUNT, 0, 0));
        for (int r = 0; r + 1 < rows; ++r)
            all += RowText(dlg, IDC_WEV_PAGES, r) + L";";
        return all;
    };
    bool checked = false;
    for (bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        EXPECT_TRUE(AnswerDialogs(
            {Step(L"イベント",
                  [&](HWND dlg) {
                      ExpectWorldList<cEdWorldEventPage>(dlg, IDC_WEV_PAGES);
                      cListCtrl<cEdWorldEventPage>* pages = BoundList<cEdWorldEventPage>(dlg, IDC_WEV_PAGES);
                      ASSERT_NE(nullptr, pages);
                      EXPECT_NE(nullptr, pages->m_lpBound);
                      EXPECT_NE(pages->m_lpBound, pages->m_lpWork);
                      EXPECT_NE(nullptr, pages->m_lpEdit);
                      EXPECT_EQ(L"1 ワールド番号 1;2 ワールド番号 2;3 ワールド番号 3;", numbers(dlg));
                      // Two pages chosen: the page shown is the caret's.
                      SelectRows(dlg, IDC_WEV_PAGES, {2, 0});
                      EXPECT_EQ(3u, GetDlgItemInt(dlg, IDC_WEV_NUMBER, nullptr, FALSE));
                      // Ctrl+C copies both; Ctrl+V pastes both before the chosen row.
                      key(dlg, 40001);
                      SelectRows(dlg, IDC_WEV_PAGES, {1});
                      key(dlg, 40007);
                      EXPECT_EQ(L"1 ワールド番号 1;2 ワールド番号 1;3 ワールド番号 3;4 ワールド番号 2;5 ワールド番号 3;",
                                numbers(dlg));
                      // "削除" takes every selected page.
                      SelectRows(dlg, IDC_WEV_PAGES, {0, 2, 3});
                      click(dlg, IDC_WEV_DELETE);
                      EXPECT_EQ(L"1 ワールド番号 1;2 ワールド番号 3;", numbers(dlg));
                      // Ctrl+X of every page keeps the last one.
                      SelectRows(dlg, IDC_WEV_PAGES, {0, 1});
                      key(dlg, 40009);
                      EXPECT_EQ(1, pages->RecordCount());
                      EXPECT_FALSE(SelectedRows(dlg, IDC_WEV_PAGES).empty());
                      // The page shown is the one left, and edits go into it.
                      EXPECT_EQ(3u, GetDlgItemInt(dlg, IDC_WEV_NUMBER, nullptr, FALSE));
                      SetDlgItemTextW(dlg, IDC_WEV_NUMBER, L"7");
                      EXPECT_EQ(L"1 ワールド番号 7;", numbers(dlg));
                      checked = true;
                      const WORD b = ok ? IDC_OK : IDC_CANCEL;
                      PostMessageW(dlg, WM_COMMAND, MAKEWPARAM(b, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dlg, b)));
                  })},
            [&] { EXPECT_EQ(ok, m_window->EditEvent(event, false)); }));
        EXPECT_TRUE(checked);
        checked = false;
        if (!ok) {
            // Cancel: the pages as they were, and nothing to save.
            ASSERT_EQ(3, event.m_Pages.Count());
            EXPECT_EQ(2, event.m_Pages.At(1).m_nWorldNumber);
            EXPECT_FALSE(EditState.m_bWorldMapModified);
        }
    }
    ASSERT_EQ(1, event.m_Pages.Count());
    EXPECT_EQ(7, event.m_Pages.At(0).m_nWorldNumber);
    EXPECT_TRUE(EditState.m_bWorldMapModified);
}

// Only what changes the map marks it changed: an event dialog cancelled on
// any path, a layer switch, a chosen template or a rectangle taken leave
// nothing to save, and closing asks nothing.
TEST_F(WorldMapWindowTest, CancelledEventDialogsLeaveTheMapUnchanged)
{
    WorldMap.m_Templates.At(0).m_strName = "村";
    ASSERT_TRUE(SaveWorldMap());
    Create();
    Mouse(WM_RBUTTONDOWN, 1, 1, MK_RBUTTON);
    Mouse(WM_RBUTTONUP, 2, 2, 0);
    EXPECT_EQ(2, WorldEditState.m_Tools.m_nSelWidth);
    Command(IDM_WORLD_EVENT_LAYER);
    cEventPalette* palette = m_window->EventPalette();
    ASSERT_NE(nullptr, palette);
    EXPECT_FALSE(EditState.m_bWorldMapModified);

    // Placing edited first, cancelled.
    EditConfig.m_bEditBeforePlacing = 1;
    EXPECT_TRUE(AnswerDialogs({EventAnswer(L"x", -1, false)}, [&] { Click(3, 3); }));
    EditConfig.m_bEditBeforePlacing = 0;
    // The popup's new event, cancelled.
    Mouse(WM_MOUSEMOVE, 4, 4, 0);
    EXPECT_TRUE(CommandWithDialogs(IDM_WORLD_EVENT_NEW, {EventAnswer(L"x", -1, false)}));
    // The palette's insert and edit, cancelled.
    const HWND pal = palette->m_hWnd;
    for (WORD id : {IDC_EVENT_INSERT, IDC_EVENT_EDIT})
        EXPECT_TRUE(AnswerDialogs({EventAnswer(L"x", -1, false)}, [&] {
            PostMessageW(pal, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(pal, id)));
            PumpMessages();
        }));
    EXPECT_TRUE(WorldMap.m_Events.empty());
    EXPECT_EQ(1, WorldMap.m_Templates.Count());
    EXPECT_STREQ("村", WorldMap.m_Templates.At(0).m_strName.c_str());
    EXPECT_FALSE(EditState.m_bWorldMapModified);

    // A placed event, saved; its dialog cancelled from the popup and from a
    // click with "配置済みなら編集".
    Click(5, 5);
    ASSERT_TRUE(HasEventAt(WorldMap, 5, 5));
    EXPECT_TRUE(EditState.m_bWorldMapModified);
    Command(IDM_WORLD_SAVE);
    ASSERT_FALSE(EditState.m_bWorldMapModified);
    Mouse(WM_MOUSEMOVE, 5, 5, 0);
    EXPECT_TRUE(CommandWithDialogs(IDM_WORLD_EVENT_EDIT, {EventAnswer(L"x", -1, false)}));
    EditConfig.m_bEditIfPlaced = 1;
    EXPECT_TRUE(AnswerDialogs({EventAnswer(L"x", -1, false)}, [&] { Click(5, 5); }));
    EditConfig.m_bEditIfPlaced = 0;
    EXPECT_STREQ("村", GetEventAt(WorldMap, 5, 5)->m_strName.c_str());
    EXPECT_FALSE(EditState.m_bWorldMapModified);

    // Nothing to save: the window closes without a question.
    g_boxes.clear();
    SendMessageW(m_window->m_hWnd, WM_CLOSE, 0, 0);
    PumpMessages();
    EXPECT_FALSE(Open());
    EXPECT_TRUE(g_boxes.empty());
    EXPECT_EQ(1, FromFile().m_Events.Count());
}

TEST_F(WorldMapWindowTest, TheSettingsResizeTheMap)
{
    ASSERT_TRUE(WorldMap.SetSize(40, 30));
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            WorldMap.m_Cells.At((y << WorldMap.m_nPitchShift) + x) = (x + y) % 10;
    cEdWorldEvent e;
    PlaceEvent(WorldMap, e, 3, 3);
    PlaceEvent(WorldMap, e, 30, 20);
    const cEdWorldMap before = WorldMap;
    Create();
    Click(1, 1);
    ASSERT_EQ(1, WorldEditState.UndoCount());
    auto settings = [&](const wchar_t* width, const wchar_t* colour, bool ok) {
        return CommandWithDialogs(IDM_WORLD_SETTINGS, {Step(L"ワールドマップの設定", [=](HWND dlg) {
                                      SetDlgItemTextW(dlg, IDC_WMS_WIDTH, width);
                                      SetDlgItemTextW(dlg, IDC_WMS_HEIGHT, L"15");
                                      SetDlgItemTextW(dlg, IDC_WMS_COLOUR, colour);
                                      const WORD b = ok ? IDC_OK : IDC_CANCEL;
                                      PostMessageW(dlg, WM_COMMAND, MAKEWPARAM(b, BN_CLICKED),
                                                   reinterpret_cast<LPARAM>(GetDlgItem(dlg, b)));
                                  })});
    };
    // Cancel changes nothing.
    EXPECT_TRUE(settings(L"25", L"100", false));
    EXPECT_EQ(40, WorldMap.m_nWidth);
    EXPECT_EQ(1, WorldEditState.UndoCount());
    // A width typed as 10 is read as 20, a colour of 208 as 207; the top-left
    // 20 x 15 chips stay, the event outside goes, the history is emptied.
    EXPECT_TRUE(settings(L"10", L"208", true));
    EXPECT_EQ(20, WorldMap.m_nWidth);
    EXPECT_EQ(15, WorldMap.m_nHeight);
    EXPECT_EQ(207, WorldMap.m_nBgColour);
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 20; ++x)
            if (x != 1 || y != 1)
                EXPECT_EQ(Cell(before, x, y), Cell(WorldMap, x, y)) << x << "," << y;
    ASSERT_EQ(1, WorldMap.m_Events.Count());
    EXPECT_EQ(3, WorldMap.m_Events.At(0).m_nX);
    EXPECT_EQ(0, WorldEditState.UndoCount());
    EXPECT_FALSE(ButtonEnabled(IDM_WORLD_UNDO));
    EXPECT_TRUE(IsWindowVisible(m_window->m_hWnd));
    EXPECT_TRUE(IsWindowEnabled(m_window->m_hWnd));
}

TEST_F(WorldMapWindowTest, TheEventDialogEditsPages)
{
    cEdWorldEvent event;
    event.m_strName = "元";
    event.m_Pages.At(0).m_nWorldNumber = 5;
    Create();
    // Cancel after editing leaves the event as it was.
    EXPECT_TRUE(AnswerDialogs({Step(L"イベント", [](HWND dlg) {
                                  SetDlgItemTextW(dlg, IDC_WEV_NAME, L"変");
                                  PostMessageW(dlg, WM_COMMAND, MAKEWPARAM(IDC_WEV_INSERT, BN_CLICKED),
                                               reinterpret_cast<LPARAM>(GetDlgItem(dlg, IDC_WEV_INSERT)));
                                  PostMessageW(dlg, WM_COMMAND, MAKEWPARAM(IDC_CANCEL, BN_CLICKED),
                                               reinterpret_cast<LPARAM>(GetDlgItem(dlg, IDC_CANCEL)));
                              })},
                              [&] { EXPECT_FALSE(m_window->EditEvent(event, false)); }));
    EXPECT_STREQ("元", event.m_strName.c_str());
    EXPECT_EQ(1, event.m_Pages.Count());
    // A road disables the world fields and clears the number; back to a
    // world enables them and keeps 0. The list's row follows the number.
    bool checked = false;
    EXPECT_TRUE(AnswerDialogs({Step(L"イベント", [&](HWND dlg) {
                                  auto type = [&](int t) {
                                      SendDlgItemMessageW(dlg, IDC_WEV_TYPE, CB_SETCURSEL, t, 0);
                                      SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(IDC_WEV_TYPE, CBN_SELCHANGE),
                                                   reinterpret_cast<LPARAM>(GetDlgItem(dlg, IDC_WEV_TYPE)));
                                  };
                                  wchar_t row[64] = {};
                                  SendDlgItemMessageW(dlg, IDC_WEV_PAGES, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(row));
                                  EXPECT_NE(std::wstring::npos, std::wstring(row).find(L"ワールド番号 5"));
                                  type(WORLD_EVENT_ROAD);
                                  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dlg, IDC_WEV_NUMBER)));
                                  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dlg, IDC_WEV_STAGE)));
                                  EXPECT_EQ(0u, GetDlgItemInt(dlg, IDC_WEV_NUMBER, nullptr, FALSE));
                                  type(WORLD_EVENT_WORLD);
                                  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dlg, IDC_WEV_NUMBER)));
                                  EXPECT_EQ(0u, GetDlgItemInt(dlg, IDC_WEV_NUMBER, nullptr, FALSE));
                                  SetDlgItemTextW(dlg, IDC_WEV_NUMBER, L"12");
                                  SendDlgItemMessageW(dlg, IDC_WEV_PAGES, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(row));
                                  EXPECT_NE(std::wstring::npos, std::wstring(row).find(L"ワールド番号 12"));
                                  // The variable's fields follow its choice.
                                  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dlg, IDC_WEV_VALUE)));
                                  checked = true;
                                  PostMessageW(dlg, WM_COMMAND, MAKEWPARAM(IDC_OK, BN_CLICKED),
                                               reinterpret_cast<LPARAM>(GetDlgItem(dlg, IDC_OK)));
                              })},
                              [&] { EXPECT_TRUE(m_window->EditEvent(event, false)); }));
    EXPECT_TRUE(checked);
    EXPECT_EQ(12, event.m_Pages.At(0).m_nWorldNumber);
    EXPECT_EQ(WORLD_EVENT_WORLD, event.m_Pages.At(0).m_nType);
    EXPECT_TRUE(EditState.m_bWorldMapModified);
}

TEST_F(WorldMapWindowTest, TheVariableButtonRenamesACommonVariable)
{
    const cCheckedVector<cEdValInfo> names = CommonVarNames;
    CommonVarNames.clear();
    for (const char* n : {"", "a", "b", "c"})
        CommonVarNames.emplace_back().m_strName = n;
    cEdWorldEvent event;
    event.m_Pages.At(0).m_nNeedVariable = 2;
    Create();
    std::wstring shown;
    const bool done = AnswerDialogs(
        {Step(L"イベント",
              [](HWND dlg) {
                  PostMessageW(dlg, WM_COMMAND, MAKEWPARAM(IDC_WEV_RENAME, BN_CLICKED),
                               reinterpret_cast<LPARAM>(GetDlgItem(dlg, IDC_WEV_RENAME)));
              }),
         Step(L"変数名の入力",
              [](HWND dlg) {
                  SetDlgItemTextW(dlg, IDC_INPUT_EDIT, L"鍵");
                  PostMessageW(dlg, WM_COMMAND, MAKEWPARAM(IDC_OK, BN_CLICKED), 0);
              }),
         Step(L"イベント",
              [&](HWND dlg) {
                  wchar_t text[64] = {};
                  SendDlgItemMessageW(dlg, IDC_WEV_VARIABLE, CB_GETLBTEXT, 2, reinterpret_cast<LPARAM>(text));
                  shown = text;
                  PostMessageW(dlg, WM_COMMAND, MAKEWPARAM(IDC_CANCEL, BN_CLICKED), 0);
              })},
        [&] { m_window->EditEvent(event, false); });
    EXPECT_TRUE(done);
    // The combo at once, the names and their file.
    EXPECT_EQ(L"002 鍵", shown);
    EXPECT_STREQ("鍵", CommonVarNames.At(2).m_strName.c_str());
    cCheckedVector<cEdValInfo> saved;
    ASSERT_TRUE(LoadValInfoFile(saved, "data\\GValInfo.dat"));
    ASSERT_EQ(4, saved.Count());
    EXPECT_STREQ("鍵", saved.At(2).m_strName.c_str());
    CommonVarNames = names;
}

}  // namespace world_map_window_test
