// The palette windows beside a stage editor window, driven by real window
// messages and read back from the screen: which of the six show with the
// layer and the view menu, the entries drawn from the block sheet with the
// frames of the chosen entry and the clipboard source, a click choosing an
// entry that the map view then places, the pen buttons of both palettes of
// a layer following each other, the popup menu's items, the clipboard
// commands, the entry count dialog, scrolling, WM_CLOSE ignored and the
// placement kept, no click taken while a stage loads, and the chara group
// window: its ticks and its place.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/platform/Sys.h"
#include "common/window/GdiImage.h"
#include "common/window/win32/DlgManager.h"
#include "editor/data/EdDefaults.h"
#include "editor/data/EditConfig.h"
#include "editor/data/EditState.h"
#include "editor/data/PrjOption.h"
#include "editor/data/StageDocument.h"
#include "editor/data/StageLoad.h"
#include "editor/framework/win32/InputDialogs.h"
#include "editor/objects/palettes/DataMove.h"
#include "editor/objects/palettes/win32/CharaGroupInfoWindow.h"
#include "editor/objects/palettes/win32/DataMoveDialogIds.h"
#include "editor/objects/palettes/win32/PaletteWindow.h"
#include "editor/shell/graphics/win32/EditGraphics.h"
#include "editor/shell/win32/EditorApp.h"
#include "editor/shell/win32/StageEditWindow.h"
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
namespace palette_window_test {

namespace {

const char kPath[] = "data\\stg4\\p.stg4_666";

// What the popup menu offered while it was open, then closed by the timer.
std::vector<UINT> g_popupEnabled;
HMENU g_popup = nullptr;
constexpr UINT kPopupItems[] = {kCmdEntryEdit,       kCmdEntryCut,          kCmdEntryCopy,
                                kCmdEntryPaste,      kCmdEntryDelete,       kCmdEntryInsertNew,
                                kCmdEntryInsertCopied, kCmdEntryAppendCopied, kCmdEntryAppendNew};
void CALLBACK ReadPopup(HWND, UINT, UINT_PTR id, DWORD)
{
    KillTimer(nullptr, id);
    g_popupEnabled.clear();
    for (UINT item : kPopupItems)
        if (!(GetMenuState(g_popup, item, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED)))
            g_popupEnabled.push_back(item);
    EndMenu();
}

class PaletteWindowTest : public PaletteWindowsFixture {
protected:
    void Prepare() override
    {
        LoadBlockSheet();
        FillNamed(CommonPalette.m_Blocks, 10, "C", 0);
        FillNamed(Stage.m_Blocks, 5, "S", 20);
        FillNamed(CommonPalette.m_Charas, 3, "CC", 0);
        FillNamed(Stage.m_Charas, 3, "SC", 0);
        OpenStage(kPath);
    }
    static bool Visible(const cPaletteWindow* w) { return w && w->m_hWnd && IsWindowVisible(w->m_hWnd); }
    static bool PenChecked(const cPaletteWindow* w, WORD id)
    {
        return SendMessageW(w->m_hToolbar, TB_ISBUTTONCHECKED, id, 0) != 0;
    }
    // The screen's pixel at a point of the palette's grid view.
    uint32_t Screen(const cPaletteWindow* w, int x, int y)
    {
        POINT p = {x, y};
        ClientToScreen(w->View(), &p);
        return m_shot.Rgb(p.x, p.y);
    }
    void Shoot()
    {
        PumpFor(nullptr, 200);
        ASSERT_TRUE(TakeScreenShot("shot.ppm", m_shot));
    }
    static std::string StatusText(const cPaletteWindow* w)
    {
        wchar_t text[128] = {};
        SendMessageW(w->m_hStatusBar, SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(text));
        return WideToSjis(text);
    }
    cScreenShot m_shot;
};

// The two palettes of the current layer show (by their show flags), the
// others stay hidden; the layer and the view menu switch them.
TEST_F(PaletteWindowTest, ThePalettesOfTheLayerShow)
{
    Create();
    const char* captions[2][3] = {{"[コモン]ブロックパレット", "[コモン]キャラパレット", "[コモン]アイテムパレット"},
                                  {"[ステージ]ブロックパレット", "[ステージ]キャラパレット",
                                   "[ステージ]アイテムパレット"}};
    for (int side = 0; side < 2; ++side)
        for (int kind = 0; kind < 3; ++kind) {
            ASSERT_NE(nullptr, Pal(side, kind));
            EXPECT_EQ(captions[side][kind], WideToSjis(WindowText(Pal(side, kind)->m_hWnd).c_str()));
            EXPECT_EQ(kind == 0, Visible(Pal(side, kind))) << side << " " << kind;
        }
    // Beside the stage editor, the stage palette below the common one, both
    // kept inside the work area (a display left smaller by another program
    // moves them in).
    RECT se, common, stage, work;
    GetWindowRect(m_editor->m_hWnd, &se);
    GetWindowRect(Pal(0, 0)->m_hWnd, &common);
    GetWindowRect(Pal(1, 0)->m_hWnd, &stage);
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
    EXPECT_EQ(std::min(se.right + 8, work.right - (common.right - common.left)), common.left);
    EXPECT_EQ(std::min(se.top + 8, work.bottom - (common.bottom - common.top)), common.top);
    EXPECT_EQ(common.left, stage.left);
    EXPECT_EQ(std::min(common.bottom, work.bottom - (stage.bottom - stage.top)), stage.top);

    Command(m_editor, kCmdLayerCharas);
    for (int side = 0; side < 2; ++side)
        for (int kind = 0; kind < 3; ++kind)
            EXPECT_EQ(kind == 1, Visible(Pal(side, kind))) << side << " " << kind;
    // "コモンパレット" off: the common palette of the layer goes.
    Command(m_editor, kCmdShowCommonPalettes);
    EXPECT_FALSE(Visible(Pal(0, 1)));
    EXPECT_TRUE(Visible(Pal(1, 1)));
    Command(m_editor, kCmdLayerItems);
    EXPECT_FALSE(Visible(Pal(0, 2)));
    EXPECT_TRUE(Visible(Pal(1, 2)));
    Command(m_editor, kCmdShowCommonPalettes);
    EXPECT_TRUE(Visible(Pal(0, 2)));
    // Hidden with the stage editor, back with it.
    m_editor->HideWindows();
    EXPECT_FALSE(Visible(Pal(0, 2)));
    m_editor->ShowWindows();
    EXPECT_TRUE(Visible(Pal(0, 2)));
    EXPECT_FALSE(Visible(Pal(0, 0)));
}

// What the author sees: the entries from the block sheet, eight to a row,
// entry 0 empty, a solid white frame round the chosen entry and a dotted
// one round the clipboard's source, the chosen entry named in the status
// bar.
TEST_F(PaletteWindowTest, TheGridShowsTheEntries)
{
    Create();
    cPaletteWindow* common = Pal(0, 0);
    Click(common, WM_LBUTTONDOWN, 9);
    EditState.m_Clip.m_bValid = 1;    // as after a copy of entry 4
    EditState.m_Clip.m_nSide = kPaletteCommon;
    EditState.m_Clip.m_nIndex = 4;
    InvalidateRect(common->m_hWnd, nullptr, TRUE);
    Shoot();
    EXPECT_EQ(0u, Screen(common, 16, 16));   // entry 0: nothing
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(GraphicColour(i), Screen(common, i % 8 * 32 + 16, i / 8 * 32 + 16)) << i;
    EXPECT_EQ(0u, Screen(common, 3 * 32 + 16, 32 + 16));   // past the last entry
    // Entry 9 (column 1, row 1): its frame two pixels wide.
    EXPECT_EQ(0xFFFFFFu, Screen(common, 32 + 1, 32 + 16));
    EXPECT_EQ(0xFFFFFFu, Screen(common, 32 + 16, 32 + 1));
    EXPECT_EQ(GraphicColour(9), Screen(common, 32 + 4, 32 + 16));
    // Entry 4: a dotted frame, white and sheet colour in turn.
    int white = 0, sheet = 0;
    for (int x = 4 * 32; x < 5 * 32; ++x) {
        const uint32_t c = Screen(common, x, 0);
        white += c == 0xFFFFFFu;
        sheet += c == GraphicColour(4);
    }
    EXPECT_GT(white, 4);
    EXPECT_GT(sheet, 4);
    EXPECT_EQ("9 : C9", StatusText(common));
    EXPECT_EQ("", StatusText(Pal(1, 0)));
}

// The author's path from the palette to the map: a click on an entry makes
// it the pen, a click on the map places it, inheriting from the entry.
TEST_F(PaletteWindowTest, AnEntryChosenInThePaletteIsDrawnOnTheMap)
{
    Create();
    Click(Pal(0, 0), WM_LBUTTONDOWN, 7);
    ASSERT_EQ(7, EditState.m_Tools.m_nSelPalette);
    const int x = m_editor->m_nDrawX + 5 * 32 + 16, y = m_editor->m_nDrawY + 4 * 32 + 16;
    SendMessageW(m_editor->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageW(m_editor->m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    PumpMessages();
    const cEdBlock& placed = Stage.m_BlockGrid.At(CellIndex(Stage, 5, 4));
    EXPECT_EQ(7, placed.m_sGraphic);
    EXPECT_EQ("C7", std::string(placed.m_strName.GetStr()));
    EXPECT_EQ(1, placed.m_byInheritKind);
    EXPECT_EQ(7, placed.m_sParentIndex);
    EXPECT_EQ(1, EditState.UndoCount());

    // From the stage palette: the stage's entry 3 (graphic 23).
    Click(Pal(1, 0), WM_LBUTTONDOWN, 3);
    SendMessageW(m_editor->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x + 32, y));
    PumpMessages();
    const cEdBlock& second = Stage.m_BlockGrid.At(CellIndex(Stage, 6, 4));
    EXPECT_EQ(23, second.m_sGraphic);
    EXPECT_EQ(2, second.m_byInheritKind);
    // The common palette no longer frames its entry.
    EXPECT_EQ("", StatusText(Pal(0, 0)));
    EXPECT_EQ("3 : S3", StatusText(Pal(1, 0)));
}

// The pen buttons: a pen chosen in one palette is checked in its twin; the
// right-click mode the same; both also after a layer switch.
TEST_F(PaletteWindowTest, PenButtonsFollowEachOther)
{
    Create();
    EXPECT_TRUE(PenChecked(Pal(0, 0), kCmdPenNormal));
    EXPECT_TRUE(PenChecked(Pal(1, 0), kCmdRightClickSheet));
    const struct {
        WORD command;
        int pen;
    } pens[] = {{kCmdPenLine, 1}, {kCmdPenRect, 2}, {kCmdPenFill, 3}, {kCmdPenParam, 4}, {kCmdPenNormal, 0}};
    for (const auto& p : pens) {
        Command(Pal(1, 0), p.command);
        EXPECT_EQ(p.pen, EditState.m_nPen);
        EXPECT_TRUE(PenChecked(Pal(0, 0), p.command)) << p.command;
        EXPECT_TRUE(PenChecked(Pal(1, 0), p.command)) << p.command;
    }
    Command(Pal(0, 0), kCmdPenRect);
    Command(m_editor, kCmdLayerItems);
    EXPECT_TRUE(PenChecked(Pal(0, 2), kCmdPenRect));
    EXPECT_TRUE(PenChecked(Pal(1, 2), kCmdPenRect));
    EXPECT_EQ(2, EditState.m_nDrawKind);

    Command(Pal(0, 2), kCmdRightClickMenu);
    EXPECT_EQ(1, EditState.m_nSelectMode);
    EXPECT_TRUE(PenChecked(Pal(1, 2), kCmdRightClickMenu));
    EXPECT_FALSE(PenChecked(Pal(1, 2), kCmdRightClickSheet));
}

// The popup of a right click in menu mode offers what the clicked cell and
// the clipboard allow.
TEST_F(PaletteWindowTest, ThePopupOffersWhatTheCellAndClipboardAllow)
{
    Create();
    cPaletteWindow* common = Pal(0, 0);
    Command(common, kCmdRightClickMenu);
    const std::vector<UINT> entryOnly = {kCmdEntryEdit, kCmdEntryCut, kCmdEntryCopy, kCmdEntryDelete,
                                         kCmdEntryInsertNew, kCmdEntryAppendNew};
    const std::vector<UINT> copied = {kCmdEntryEdit,     kCmdEntryCut,          kCmdEntryCopy,
                                      kCmdEntryPaste,    kCmdEntryDelete,       kCmdEntryInsertNew,
                                      kCmdEntryInsertCopied, kCmdEntryAppendCopied, kCmdEntryAppendNew};
    const std::vector<UINT> cut = {kCmdEntryEdit,     kCmdEntryCut,          kCmdEntryCopy,
                                   kCmdEntryDelete,   kCmdEntryInsertNew,    kCmdEntryInsertCopied,
                                   kCmdEntryAppendCopied, kCmdEntryAppendNew};
    const struct {
        int copyFrom;    // 0 none
        bool bCut;
        int cell;
        std::vector<UINT> enabled;
    } cases[] = {
        {0, false, 3, entryOnly},
        {0, false, 0, {kCmdEntryAppendNew}},
        {5, false, 3, copied},
        {5, true, 3, cut},
        {5, false, 0, {kCmdEntryAppendCopied, kCmdEntryAppendNew}},
    };
    for (const auto& c : cases) {
        EditState.ClearSelection();
        if (c.copyFrom) {
            Click(common, WM_LBUTTONDOWN, c.copyFrom);
            Command(common, c.bCut ? kCmdEntryCut : kCmdEntryCopy);
            ASSERT_TRUE(EditState.m_Clip.m_bValid);
        }
        SetActiveWindow(common->m_hWnd);
        g_popup = common->Popup();
        g_popupEnabled = {999};
        SetTimer(nullptr, 0, 100, ReadPopup);
        Click(common, WM_RBUTTONUP, c.cell);
        EXPECT_EQ(c.enabled, g_popupEnabled) << c.copyFrom << " " << c.bCut << " cell " << c.cell;
        EXPECT_EQ(c.cell, EditState.m_Tools.m_nSelPalette);   // the clicked cell is chosen
    }
    // A right press in menu mode marks the palette changed; in sheet mode
    // a press on an entry points the sheet's context at it.
    EditState.m_bPaletteModified = 0;
    Click(common, WM_RBUTTONDOWN, 2);
    EXPECT_TRUE(EditState.m_bPaletteModified);
    Command(common, kCmdRightClickSheet);
    Click(Pal(1, 0), WM_RBUTTONDOWN, 2);
    EXPECT_EQ(1, EditState.m_nSheetContext);
    EXPECT_EQ(&Stage.m_Blocks.At(2), EditState.m_lpSheetBlock);
    EXPECT_TRUE(EditState.m_bModified);
}

// The clipboard commands through the window: cut and insert elsewhere
// moves an entry (also across to the other palette), a paste after a cut is
// refused, a delete picks entry 0, the grids grow.
TEST_F(PaletteWindowTest, ClipboardCommandsMoveEntries)
{
    Create();
    cPaletteWindow* common = Pal(0, 0);
    cPaletteWindow* stage = Pal(1, 0);
    Click(common, WM_LBUTTONDOWN, 3);
    Command(common, kCmdEntryCut);
    Click(common, WM_LBUTTONDOWN, 5);
    Command(common, kCmdEntryPaste);   // refused after a cut
    EXPECT_EQ("C5", Names(CommonPalette.m_Blocks)[5]);
    Click(common, WM_LBUTTONDOWN, 1);
    Command(common, kCmdEntryInsertCopied);
    EXPECT_EQ(V({"", "C3", "C1", "C2", "C4", "C5", "C6", "C7", "C8", "C9", "C10"}), Names(CommonPalette.m_Blocks));
    EXPECT_FALSE(EditState.m_Clip.m_bValid);
    // The pen follows the chosen entry 1, which is now the moved C3.
    EXPECT_EQ(3, EditState.m_BrushBlocks.At(0).m_sGraphic);
    EXPECT_TRUE(EditState.m_bPaletteModified);

    // From the stage palette to the end of the common palette.
    Click(stage, WM_LBUTTONDOWN, 2);
    Command(stage, kCmdEntryCut);
    Command(common, kCmdEntryAppendCopied);
    EXPECT_EQ("S2", Names(CommonPalette.m_Blocks).back());
    EXPECT_EQ(V({"", "S1", "S3", "S4", "S5"}), Names(Stage.m_Blocks));
    EXPECT_TRUE(EditState.m_bModified);
    // Twelve entries: two rows, the scroll range 0 to 1.
    SCROLLINFO si = {};
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE;
    GetScrollInfo(common->m_VScroll.m_Ctrl.m_hWnd, SB_CTL, &si);
    EXPECT_EQ(1, si.nMax);

    Click(stage, WM_LBUTTONDOWN, 3);
    Command(stage, kCmdEntryDelete);
    EXPECT_EQ(V({"", "S1", "S3", "S5"}), Names(Stage.m_Blocks));
    EXPECT_EQ(0, EditState.m_Tools.m_nSelPalette);
    Command(stage, kCmdEntryAppendNew);
    EXPECT_EQ(5, stage->GetCount());
}

// "データ数の変更": the value dialog at the palette's place, the list resized.
TEST_F(PaletteWindowTest, TheEntryCountDialogResizesTheList)
{
    Create();
    cPaletteWindow* common = Pal(0, 0);
    std::string shown;
    // The value dialog's steps, then the command that opens it.
    auto count = [&](std::function<void(HWND)> script) {
        EXPECT_TRUE(AnswerDialogs({{L"データ数", std::move(script)}}, [&] { Command(common, kCmdEntryCount); }));
    };
    count([&](HWND dlg) {
        shown = WideToSjis(WindowText(GetDlgItem(dlg, IDC_INPUT_EDIT)).c_str());
        for (wchar_t c : std::wstring(L"240"))
            SendMessageW(GetDlgItem(dlg, IDC_INPUT_EDIT), WM_CHAR, c, 0);
        PostMessageW(dlg, WM_COMMAND, MAKEWPARAM(IDC_OK, BN_CLICKED), 0);
    });
    EXPECT_EQ("10", shown);
    ASSERT_EQ(241, common->GetCount());
    EXPECT_TRUE(EditState.m_bPaletteModified);
    EXPECT_TRUE(IsWindowEnabled(m_editor->m_hWnd));   // the windows come back
    // 241 entries: 31 rows, the scroll range 0 to 30; scrolled to row 30 the
    // grid starts at entry 240.
    SCROLLINFO si = {};
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE | SIF_PAGE;
    GetScrollInfo(common->m_VScroll.m_Ctrl.m_hWnd, SB_CTL, &si);
    EXPECT_EQ(0, si.nMin);
    EXPECT_EQ(30, si.nMax);
    EXPECT_EQ(static_cast<UINT>(common->m_nDrawH / 32), si.nPage);
    SendMessageW(common->m_hWnd, WM_VSCROLL, SB_BOTTOM, reinterpret_cast<LPARAM>(common->m_VScroll.m_Ctrl.m_hWnd));
    PumpMessages();
    EXPECT_EQ(31 - common->m_nDrawH / 32, common->TopRow());
    // Cut back to 5: the top row comes back into the content.
    count([](HWND dlg) {
        SendMessageW(GetDlgItem(dlg, IDC_INPUT_EDIT), WM_CHAR, L'5', 0);
        PostMessageW(dlg, WM_COMMAND, MAKEWPARAM(IDC_OK, BN_CLICKED), 0);
    });
    EXPECT_EQ(6, common->GetCount());
    EXPECT_EQ(0, common->TopRow());
    // Cancelled: nothing changes.
    count([](HWND dlg) { PostMessageW(dlg, WM_COMMAND, MAKEWPARAM(IDC_CANCEL, BN_CLICKED), 0); });
    EXPECT_EQ(6, common->GetCount());
}

// WM_CLOSE leaves the window; its end stores its place and size in the
// editor settings file; the stage editor's keys are passed on.
TEST_F(PaletteWindowTest, ClosingIsIgnoredAndThePlacementKept)
{
    Create();
    cPaletteWindow* stage = Pal(1, 0);
    SendMessageW(stage->m_hWnd, WM_CLOSE, 0, 0);
    PumpMessages();
    EXPECT_TRUE(Visible(stage));
    // Ctrl+Z in a palette is the stage editor's undo.
    const int x = m_editor->m_nDrawX + 16, y = m_editor->m_nDrawY + 16;
    Click(Pal(0, 0), WM_LBUTTONDOWN, 2);
    SendMessageW(m_editor->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageW(m_editor->m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    ASSERT_EQ(2, Stage.m_BlockGrid.At(0).m_sGraphic);
    Command(stage, kCmdUndoKey);
    EXPECT_EQ(0, Stage.m_BlockGrid.At(0).m_sGraphic);

    SetWindowPos(stage->m_hWnd, nullptr, 300, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    PumpMessages();
    delete m_editor;
    m_editor = nullptr;
    StageEditor = nullptr;
    const cEdWindowPos& pos = EditConfig.m_Windows.At(EDWND_STAGE_BLOCKS);
    EXPECT_TRUE(pos.m_bSaved);
    EXPECT_EQ(300, pos.m_nX);
    EXPECT_EQ(200, pos.m_nY);
    EXPECT_EQ(256, pos.m_nWidth);
    EXPECT_TRUE(SysPathExists("e_data\\EditConfig.dat"));
    // A new window takes the placement.
    Create();
    RECT r;
    GetWindowRect(Pal(1, 0)->m_hWnd, &r);
    EXPECT_EQ(300, r.left);
    EXPECT_EQ(200, r.top);
}

} // namespace

// While the loader thread reads a stage, every editor window is disabled: a
// real click on a palette entry chooses nothing, and no palette changes
// under the loader. Once the stage is in, the same click chooses.
struct cLoadWatch {
    HWND palette = nullptr;
    std::vector<HWND> windows;
    POINT click = {};
    bool allDisabled = false;
    bool clickTaken = false;
    int32_t chosenDuring = -2;
};
cLoadWatch g_watch;
// Set on the window thread once it has taken the click's release from its
// queue (the mouse hook runs before a click on a disabled window is dropped).
std::atomic<bool> g_clickTaken{false};

LRESULT CALLBACK WatchClick(int code, WPARAM wParam, LPARAM lParam)
{
    if (code >= 0 && (wParam == WM_LBUTTONUP || wParam == WM_NCLBUTTONUP))
        g_clickTaken = true;
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

void SendClick(POINT p)
{
    SetCursorPos(p.x, p.y);
    INPUT in[2] = {};
    in[0].type = in[1].type = INPUT_MOUSE;
    in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, in, sizeof(INPUT));
}

void ClickDuringLoad()
{
    g_watch.allDisabled = true;
    for (HWND w : g_watch.windows)
        g_watch.allDisabled = g_watch.allDisabled && !IsWindowEnabled(w);
    g_clickTaken = false;
    SendClick(g_watch.click);
    // The load goes on only once the window thread has taken the click, and
    // a round trip after that lets a click it dispatched finish: without the
    // wait a slow window thread could take the click after the load, when
    // it is the palette's to take.
    g_watch.clickTaken = WaitUntil([] { return g_clickTaken.load(); });
    SendMessageW(g_watch.palette, WM_NULL, 0, 0);
    g_watch.chosenDuring = EditState.m_Tools.m_nSelPalette;
}

TEST_F(PaletteWindowTest, WhileAStageLoadsThePalettesTakeNoClick)
{
    Create();
    cPaletteWindow* common = Pal(0, 0);
    ASSERT_TRUE(Visible(common));
    SetForegroundWindow(common->m_hWnd);
    PumpMessages();
    g_watch = cLoadWatch();
    g_watch.palette = common->m_hWnd;
    g_watch.windows = {m_editor->m_hWnd, common->m_hWnd, Pal(1, 0)->m_hWnd};
    g_watch.click = {16 + 3 * 32, 16};
    ClientToScreen(common->View(), &g_watch.click);
    const int32_t chosen = EditState.m_Tools.m_nSelPalette;
    ASSERT_NE(3, chosen);
    ASSERT_NE(4, chosen);
    const int32_t commonCount = common->GetCount();

    HHOOK watch = SetWindowsHookExW(WH_MOUSE, WatchClick, nullptr, GetCurrentThreadId());
    ASSERT_NE(nullptr, watch);
    SetStageLoadHook(ClickDuringLoad);
    const bool loaded = AnswerDialogs({{L"読み込むファイルの選択",
                                        [](HWND files) {
                                            for (int id : {0x47c, 0x480})
                                                if (HWND ctrl = GetDlgItem(files, id))
                                                    SendMessageW(ctrl, WM_SETTEXT, 0,
                                                                 reinterpret_cast<LPARAM>(L"p.stg4_666"));
                                            PostMessageW(files, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
                                        }}},
                                      [&] { EXPECT_TRUE(m_editor->OpenStage()); });
    SetStageLoadHook(nullptr);
    UnhookWindowsHookEx(watch);
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(g_watch.allDisabled);
    EXPECT_TRUE(g_watch.clickTaken);
    EXPECT_EQ(chosen, g_watch.chosenDuring);
    EXPECT_EQ(chosen, EditState.m_Tools.m_nSelPalette);
    EXPECT_EQ(commonCount, common->GetCount());
    // Given back once the stage is in: the same click now chooses.
    for (HWND w : g_watch.windows)
        EXPECT_TRUE(IsWindowEnabled(w));
    // (The next entry: a second click on the same spot would be a double
    // click.)
    PumpMessages();
    EXPECT_EQ(chosen, EditState.m_Tools.m_nSelPalette);   // the click during the load was dropped, not kept
    // The load's end activates the stage editor window, which may now lie
    // over the spot: the palette is brought up first, as the author's eye
    // would find it.
    SetForegroundWindow(common->m_hWnd);
    PumpMessages();
    SendClick({g_watch.click.x + 32, g_watch.click.y});
    EXPECT_TRUE(WaitUntil([&] {
        PumpMessages();
        return EditState.m_Tools.m_nSelPalette == 4;
    }));
}

// "データの移動" from the palette's menu: the destination is off for a
// delete, Cancel changes nothing, OK moves the range and the grid shows it.
TEST_F(PaletteWindowTest, TheDataMoveDialogMovesARange)
{
    Create();
    cPaletteWindow* common = Pal(0, 0);
    EXPECT_FALSE(GetMenuState(common->m_hMenu, kCmdDataMove, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED));
    const std::vector<std::string> before = Names(CommonPalette.m_Blocks);
    bool destOnForDelete = true;
    auto fill = [](HWND dlg, const wchar_t* from, const wchar_t* to, const wchar_t* dest, int mode) {
        SetDlgItemTextW(dlg, IDC_DATA_MOVE_FROM, from);
        SetDlgItemTextW(dlg, IDC_DATA_MOVE_TO, to);
        SetDlgItemTextW(dlg, IDC_DATA_MOVE_DEST, dest);
        HWND combo = GetDlgItem(dlg, IDC_DATA_MOVE_MODE);
        SendMessageW(combo, CB_SETCURSEL, mode, 0);
        SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(IDC_DATA_MOVE_MODE, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
    };
    EXPECT_TRUE(AnswerDialogs({{L"データの移動",
                                [&](HWND dlg) {
                                    fill(dlg, L"1", L"2", L"1", kDataDelete);
                                    destOnForDelete = IsWindowEnabled(GetDlgItem(dlg, IDC_DATA_MOVE_DEST));
                                    PostMessageW(dlg, WM_COMMAND, MAKEWPARAM(IDC_CANCEL, BN_CLICKED), 0);
                                }}},
                              [&] { Command(common, kCmdDataMove); }));
    EXPECT_FALSE(destOnForDelete);
    EXPECT_EQ(before, Names(CommonPalette.m_Blocks));
    EXPECT_FALSE(EditState.m_bPaletteModified);

    EXPECT_TRUE(AnswerDialogs({{L"データの移動",
                                [&](HWND dlg) {
                                    fill(dlg, L"3", L"4", L"1", kDataMove);
                                    PostMessageW(dlg, WM_COMMAND, MAKEWPARAM(IDC_OK, BN_CLICKED), 0);
                                }}},
                              [&] { Command(common, kCmdDataMove); }));
    std::vector<std::string> names = Names(CommonPalette.m_Blocks);
    ASSERT_GE(names.size(), 5u);
    names.resize(5);
    EXPECT_EQ((std::vector<std::string>{"", "C3", "C4", "C1", "C2"}), names);
    EXPECT_TRUE(EditState.m_bPaletteModified);
    EXPECT_TRUE(IsWindowEnabled(m_editor->m_hWnd));   // the windows come back
    // before the dialog goes, so the palette is the active window again.
    EXPECT_EQ(common->m_hWnd, GetActiveWindow());
}

// The chara group window shows with the chara layer by its flag, ticks the
// groups of the placed charas (a click does not tick a box), and keeps its
// place over a new window.
TEST_F(PaletteWindowTest, TheGroupWindowTicksThePlacedGroups)
{
    cEdChara& c = Stage.m_CharaGrid.At(CellIndex(Stage, 2, 2));
    c.m_sGraphic = 1;
    c.m_bGroupOn = 1;
    c.m_sGroup = 41;
    Create();
    cCharaGroupInfoWindow* group = m_editor->GroupWindow();
    ASSERT_NE(nullptr, group);
    ASSERT_NE(nullptr, group->m_hWnd);
    EXPECT_EQ("キャラのグループ情報", WideToSjis(WindowText(group->m_hWnd).c_str()));
    EXPECT_FALSE(IsWindowVisible(group->m_hWnd));
    Command(m_editor, kCmdLayerCharas);
    EXPECT_TRUE(IsWindowVisible(group->m_hWnd));
    const auto ticked = [&](int g) {
        return IsDlgButtonChecked(group->m_hWnd, cCharaGroupInfoWindow::GroupCtrl(g)) == BST_CHECKED;
    };
    EXPECT_TRUE(ticked(41));
    EXPECT_FALSE(ticked(40));
    EXPECT_EQ(L"41", WindowText(GetDlgItem(group->m_hWnd, IDC_CHARA_GROUP_41)));
    SendMessageW(GetDlgItem(group->m_hWnd, IDC_CHARA_GROUP_3), BM_CLICK, 0, 0);
    PumpMessages();
    EXPECT_FALSE(ticked(3));
    // Undoing a clear of the charas brings the tick back.
    SysSetMessageBoxHook([](const char*, const char*, UINT) { return IDYES; });
    Command(m_editor, kCmdClearCharas);
    EXPECT_FALSE(ticked(41));
    Command(m_editor, kCmdUndo);
    EXPECT_TRUE(ticked(41));
    // A place the author drags it to is kept over a new window.
    ASSERT_TRUE(cCaptionDrag::Drag(group->m_hWnd, {300, 200}));
    // The view menu's entry hides it.
    Command(m_editor, kCmdShowGroupWindow);
    EXPECT_FALSE(IsWindowVisible(group->m_hWnd));
    RECT before;
    GetWindowRect(group->m_hWnd, &before);
    m_editor->CreatePaletteWindows();
    PumpMessages();
    RECT after;
    GetWindowRect(m_editor->GroupWindow()->m_hWnd, &after);
    EXPECT_EQ(before.left, after.left);
    EXPECT_EQ(before.top, after.top);
}

// The group window's default place against where the stage editor stands:
// never over its caption or menu bar (without a window manager nothing could
// move it off them), on the work area, over the same columns; right above
// it where the work area has room, else right below it where it has room
// there.
void ExpectBesideTheEditor(HWND editor, HWND group)
{
    RECT work = {};
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
    RECT g = {}, owner = {};
    GetWindowRect(group, &g);
    GetWindowRect(editor, &owner);
    POINT client = {0, 0};
    ClientToScreen(editor, &client);
    // The caption and the menu bar: the owner's frame above its client area.
    const RECT bars = {owner.left, owner.top, owner.right, client.y};
    RECT over = {};
    EXPECT_FALSE(IntersectRect(&over, &g, &bars))
        << "over the caption or menu bar: " << g.left << "," << g.top << " " << g.right << "," << g.bottom;
    RECT onWork = {};
    EXPECT_TRUE(IntersectRect(&onWork, &g, &work) && EqualRect(&onWork, &g)) << "off the work area";
    EXPECT_LT(g.left, owner.right);
    EXPECT_GT(g.right, owner.left);
    if (owner.top - (g.bottom - g.top) >= work.top) {
        EXPECT_EQ(owner.top, g.bottom) << "not right above the stage editor";
    } else if (owner.bottom + (g.bottom - g.top) <= work.bottom) {
        EXPECT_EQ(owner.bottom, g.top) << "not right below the stage editor";
    }
}

// Without a place of its own the group window opens next to the stage
// editor, wherever that stands. Room above the stage editor puts it there.
// (A place of its own is kept: TheGroupWindowTicksThePlacedGroups.)
TEST_F(PaletteWindowTest, TheGroupWindowLeavesTheEditorsCaptionAndMenuFree)
{
    Create();
    RECT work = {};
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
    RECT editor = {};
    GetWindowRect(m_editor->m_hWnd, &editor);
    const int editorW = editor.right - editor.left, editorH = editor.bottom - editor.top;
    const POINT places[] = {
        {editor.left, editor.top},                             // where it opened
        {work.left, work.top},
        {work.right - editorW, work.bottom - editorH},
        {work.left + 40, work.bottom - editorH},                // room above it
    };
    for (const POINT& at : places) {
        SCOPED_TRACE(testing::Message() << "stage editor at " << at.x << "," << at.y);
        // The editor made again where the settings place it (its windows
        // store their places as they go).
        delete m_editor;
        m_editor = nullptr;
        StageEditor = nullptr;
        cEdWindowPos& placed = EditConfig.m_Windows.At(EDWND_STAGE_EDITOR);
        placed.m_bSaved = 1;
        placed.m_nX = at.x;
        placed.m_nY = at.y;
        EditConfig.m_Windows.At(EDWND_CHARA_GROUP).m_bSaved = 0;
        Create();
        Command(m_editor, kCmdLayerCharas);
        cCharaGroupInfoWindow* group = m_editor->GroupWindow();
        ASSERT_NE(nullptr, group);
        ASSERT_TRUE(IsWindowVisible(group->m_hWnd));
        ExpectBesideTheEditor(m_editor->m_hWnd, group->m_hWnd);
        if (at.x == editor.left && at.y == editor.top) {
            PaletteWindowsFixture::Shoot(group->m_hWnd, "chara-group-window");
        }
    }
}

// The default place is taken each time the group window shows, against
// where the stage editor stands then, and never stored as the author's: the
// editor moved after its windows were made; hidden, the editor moved and
// shown again; over a second start (the settings written at the end and read
// again, the editor moved before the end); a drag taken back with Escape.
// A place the author drags it to is stored and kept over a second start,
// wherever the editor stands.
TEST_F(PaletteWindowTest, TheGroupWindowTakesItsDefaultPlaceWhenItShowsUntilTheAuthorMovesIt)
{
    Create();
    RECT work = {}, editor = {};
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
    GetWindowRect(m_editor->m_hWnd, &editor);
    const int editorW = editor.right - editor.left, editorH = editor.bottom - editor.top;
    // Places with room above the editor, and one without.
    const POINT lowLeft = {work.left + 40, work.bottom - editorH}, lowRight = {work.right - editorW, lowLeft.y},
                top = {work.left, work.top};
    const auto moveEditor = [this](POINT at) {
        SetWindowPos(m_editor->m_hWnd, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        PumpMessages();
    };
    const auto showGroup = [this] {
        Command(m_editor, kCmdLayerCharas);
        HWND group = m_editor->GroupWindow() ? m_editor->GroupWindow()->m_hWnd : nullptr;
        EXPECT_TRUE(group && IsWindowVisible(group));
        return group;
    };
    const auto hideGroup = [this] { Command(m_editor, kCmdLayerBlocks); };
    // The editor ends (its windows store their places, the settings are
    // written as at the program's end) and starts again on the settings read
    // back.
    const auto restart = [this] {
        delete m_editor;
        m_editor = nullptr;
        StageEditor = nullptr;
        ASSERT_TRUE(SaveEditConfigFile(EditConfig, "e_data\\EditConfig.dat"));
        EditConfig = cEditConfig();
        ASSERT_TRUE(LoadEditConfigFile(EditConfig, "e_data\\EditConfig.dat"));
        Create();
    };
    const auto topLeft = [](HWND w) {
        RECT r = {};
        GetWindowRect(w, &r);
        return std::make_pair(r.left, r.top);
    };

    moveEditor(lowRight);
    HWND group = showGroup();
    {
        SCOPED_TRACE("the editor moved after its windows were made");
        ExpectBesideTheEditor(m_editor->m_hWnd, group);
    }
    hideGroup();
    moveEditor(top);
    group = showGroup();
    {
        SCOPED_TRACE("the editor moved while it was hidden");
        ExpectBesideTheEditor(m_editor->m_hWnd, group);
    }
    moveEditor(lowLeft);
    restart();
    EXPECT_EQ(0, EditConfig.m_Windows.At(EDWND_CHARA_GROUP).m_bSaved);
    EXPECT_EQ(std::make_pair(lowLeft.x, lowLeft.y), topLeft(m_editor->m_hWnd));
    group = showGroup();
    {
        SCOPED_TRACE("a second start");
        ExpectBesideTheEditor(m_editor->m_hWnd, group);
    }
    PaletteWindowsFixture::Shoot(group, "chara-group-window-second-start");

    // A drag taken back chooses nothing, although the window stood at the
    // new place while the move loop ran.
    const POINT chosen = {work.left + 300, work.top + 60};
    ASSERT_TRUE(cCaptionDrag::Drag(group, chosen, true));
    hideGroup();
    moveEditor(top);
    group = showGroup();
    {
        SCOPED_TRACE("a drag taken back");
        ExpectBesideTheEditor(m_editor->m_hWnd, group);
    }
    // The message that reads a move loop's outcome, posted by another
    // program while no loop has ended, chooses nothing.
    PostMessageW(group, WM_APP + 1, 0, 0);
    PumpMessages();
    hideGroup();
    moveEditor(lowRight);
    group = showGroup();
    {
        SCOPED_TRACE("the loop's message posted by another program");
        ExpectBesideTheEditor(m_editor->m_hWnd, group);
    }

    // The author drags it: its place stays over a showing, wherever the
    // editor stands, and over a second start.
    ASSERT_TRUE(cCaptionDrag::Drag(group, chosen));
    hideGroup();
    moveEditor(lowRight);
    group = showGroup();
    EXPECT_EQ(std::make_pair(chosen.x, chosen.y), topLeft(group));
    restart();
    const cEdWindowPos& pos = EditConfig.m_Windows.At(EDWND_CHARA_GROUP);
    EXPECT_EQ(1, pos.m_bSaved);
    EXPECT_EQ(chosen.x, pos.m_nX);
    EXPECT_EQ(chosen.y, pos.m_nY);
    moveEditor(lowLeft);
    group = showGroup();
    EXPECT_EQ(std::make_pair(chosen.x, chosen.y), topLeft(group));
}

// A normal pen's stroke whose button is let go outside the editor (no
// WM_LBUTTONUP comes) still has its groups counted: the next move without
// the button ends it.
TEST_F(PaletteWindowTest, AStrokeLetGoOutsideCountsItsGroups)
{
    cEdChara& old = Stage.m_CharaGrid.At(CellIndex(Stage, 3, 2));
    old.m_sGraphic = 1;
    old.m_bGroupOn = 1;
    old.m_sGroup = 41;
    Create();
    Command(m_editor, kCmdLayerCharas);
    cCharaGroupInfoWindow* group = m_editor->GroupWindow();
    ASSERT_NE(nullptr, group);
    const auto ticked = [&](int g) {
        return IsDlgButtonChecked(group->m_hWnd, cCharaGroupInfoWindow::GroupCtrl(g)) == BST_CHECKED;
    };
    ASSERT_TRUE(ticked(41));
    EditState.SetPen(0);
    cEdChara brush;
    brush.m_sGraphic = 2;
    brush.m_bGroupOn = 1;
    brush.m_sGroup = 7;
    EditState.m_BrushCharas.clear();
    EditState.m_BrushCharas.push_back(brush);
    Mouse(WM_LBUTTONDOWN, 1, 2, MK_LBUTTON);
    EXPECT_TRUE(ticked(7));
    // The stroke paints over the only chara of group 41.
    Mouse(WM_MOUSEMOVE, 4, 2, MK_LBUTTON);
    ASSERT_EQ(7, Stage.m_CharaGrid.At(CellIndex(Stage, 3, 2)).m_sGroup);
    Mouse(WM_MOUSEMOVE, 5, 5, 0);
    EXPECT_FALSE(ticked(41));
    EXPECT_TRUE(ticked(7));
}

}  // namespace palette_window_test
