// What the tests of the palette windows and the data sheets share: the
// stage editor window with its six palette windows over a 20 x 15 stage of
// the project defaults, the globals they work on kept and restored, the
// toolbar pictures and a block sheet whose cells differ in colour, and the
// window manager's loop and sheet buttons over the fixture's manager (the
// acts on a page's controls: SheetTestSupport.h).
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <utility>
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
#include "editor/objects/sheets/SheetRules.h"
#include "editor/objects/sheets/win32/DataSheet.h"
#include "editor/objects/sheets/win32/CharaDataPage4.h"
#include "editor/objects/sheets/win32/ItemDataSheet.h"
#include "editor/objects/sheets/win32/OpenDataSheet.h"
#include "editor/objects/palettes/win32/PaletteWindow.h"
#include "editor/shell/graphics/win32/EditGraphics.h"
#include "editor/shell/win32/EditorApp.h"
#include "editor/shell/win32/StageEditWindow.h"
#include "tests/common/render/BmpFixture.h"
#include "tests/common/window/win32/DialogDriver.h"
#include "tests/common/window/win32/WindowTestSupport.h"
#include "tests/editor/data/EdTestSupport.h"
#include "tests/editor/framework/win32/SheetTestSupport.h"
#include "tests/editor/objects/PaletteTestSupport.h"

#include <commctrl.h>

namespace palette_test {

using namespace sheet_test;

// The author's acts on a modal dialog (the driver's steps).
inline void PickIn(HWND dlg, WORD id, int pos)
{
    HWND combo = GetDlgItem(dlg, id);
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(pos), 0);
    SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
}
inline void ClickIn(HWND dlg, WORD id) { PostMessageW(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

// The colour of the block sheet's 32 x 32 cell (col, row), and of block
// graphic g (cells numbered down the columns, 15 each).
inline uint32_t CellColour(int col, int row) { return static_cast<uint32_t>(0x40 << 16 | (col + 1) << 8 | (row + 1)); }
inline uint32_t GraphicColour(int g) { return CellColour(g / 15, g % 15); }

// A block sheet of two columns, every cell in its own colour.
inline void WriteBlockSheet(const char* name)
{
    const int w = 64, h = 480;
    tw_test::BmpSpec s{w, h, 24, {}, std::vector<uint32_t>(static_cast<size_t>(w * h))};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            s.pixels[static_cast<size_t>(y * w + x)] = CellColour(x / 32, y / 32);
    ASSERT_TRUE(tw_test::WriteFileBytes(name, tw_test::MakeBmp(s)));
}

// A toolbar strip of n grey 16 x 15 images.
inline void WriteStrip(const char* name, int n)
{
    tw_test::BmpSpec s{16 * n, 15, 24, {}, std::vector<uint32_t>(static_cast<size_t>(16 * n * 15), 0x808080)};
    ASSERT_TRUE(tw_test::WriteFileBytes(name, tw_test::MakeBmp(s)));
}

class PaletteWindowsFixture : public ed_test::EditorDataTest {
protected:
    using V = std::vector<std::string>;

    // The globals kept; the editor's folders and toolbar pictures; a 20 x 15
    // stage of the project defaults (three undo steps), the default project
    // options and editor settings; then the fixture's Prepare.
    void SetUp() override
    {
        EditorDataTest::SetUp();
        tw_test::SetDatabaseTableSizes(4);
        m_stage.Swap(Stage);
        m_common = CommonPalette;
        m_option = PrjOption;
        m_config = EditConfig;
        m_condClip = ConditionClipboard;
        m_flowClip = FlowClipboard;
        m_effectClip = ItemEffectClipboard;
        EditConfig = cEditConfig();
        PrjOption = cPrjOption();
        for (const char* d : {"data", "data\\work", "data\\stg4", "e_data", "e_bmp"})
            ASSERT_TRUE(SysCreateDirectory(d));
        WriteStrip("e_bmp\\ToolBar_Pen.bmp", 5);
        WriteStrip("e_bmp\\ToolBar_PltEdit.bmp", 2);
        EdSetDefault(Stage);
        ASSERT_TRUE(SetSize(Stage, 20, 15, 0, 0));
        Stage.m_nUndoDepth = 3;
        Prepare();
    }
    // A fixture's palettes and stage, ending in OpenStage.
    virtual void Prepare() = 0;
    void TearDown() override
    {
        delete m_editor;
        StageEditor = nullptr;
        tw_test::PumpMessages();
        // A fatal failure may have left SetUp before OpenStage.
        if (!HasFatalFailure()) {
            EXPECT_TRUE(m_caught != nullptr) << "Prepare must end in OpenStage";
        }
        if (m_caught) {
            EXPECT_EQ(m_offers, EditorOfferCloseRequests()) << "a missing control was reported";
        }
        m_caught.reset();
        EditGraphics[kSheetBlock].m_Surface.Release();
        RememberSheetPage(kDataSheetBlock, 0);
        RememberSheetPage(kDataSheetChara, 0);
        RememberSheetPage(kDataSheetItem, 0);
        FlowClipboard = m_flowClip;
        ItemEffectClipboard = m_effectClip;
        ConditionClipboard = m_condClip;
        EditState.Reset();
        EditState.ClearUndo();
        EditState.m_lpSheetBlock = nullptr;
        EditState.m_lpSheetChara = nullptr;
        EditState.m_lpSheetItem = nullptr;
        EditConfig = m_config;
        PrjOption = m_option;
        CommonPalette = m_common;
        Stage.Swap(m_stage);
        EditorDataTest::TearDown();
    }

    // The block sheet of the editor's pictures (WriteBlockSheet).
    static void LoadBlockSheet()
    {
        WriteBlockSheet("b.bmp");
        ASSERT_TRUE(EditGraphics[kSheetBlock].m_Surface.LoadBmp("b.bmp", 0, 0, 0, 0));
    }
    // The hero at (1, 1): the game's loader wants one.
    static void PlaceHero()
    {
        cEdChara& hero = Stage.m_CharaGrid.At(CellIndex(Stage, 1, 1));
        hero.m_sGraphic = 1;
        hero.m_byOperation = 0;
    }
    // The stage saved at path and open in a fresh edit state; from now on
    // the message boxes are caught and a missing control's report fails the
    // test.
    void OpenStage(const char* path)
    {
        ASSERT_TRUE(SaveStageFile(Stage, path));
        EditState.Reset();
        EditState.ClearUndo();
        EditState.m_bPathSet = 1;
        EditState.m_strStagePath = path;
        EditState.SetUndoCount(Stage);
        m_offers = EditorOfferCloseRequests();
        m_caught = std::make_unique<ed_test::BoxCatcher>();
    }

    // The stage editor window and its palette windows.
    void Create()
    {
        m_editor = new cStageEditWindow(nullptr, &m_manager);
        m_editor->CreateModeless(0, 1);
        ASSERT_NE(nullptr, m_editor->m_hWnd);
        StageEditor = m_editor;
        m_editor->CreatePaletteWindows();
        tw_test::PumpMessages();
    }
    cPaletteWindow* Pal(int side, int kind) const { return m_editor->Palette(side, kind); }
    static void Command(cWindowBase* w, WORD id)
    {
        SendMessageW(w->m_hWnd, WM_COMMAND, id, 0);
        tw_test::PumpMessages();
    }
    // A mouse message at the middle of entry i of a palette.
    static void Click(const cPaletteWindow* w, UINT message, int i)
    {
        const int x = w->m_nDrawX + i % 8 * 32 + 16, y = w->m_nDrawY + (i / 8 - w->TopRow()) * 32 + 16;
        SendMessageW(w->m_hWnd, message, message == WM_LBUTTONDOWN ? MK_LBUTTON : 0, MAKELPARAM(x, y));
        tw_test::PumpMessages();
    }
    // A mouse message at the middle of a map cell.
    void Mouse(UINT message, int cellX, int cellY, WPARAM keys)
    {
        const int x = m_editor->m_nDrawX + (cellX - m_editor->ViewCol()) * 32 + 16;
        const int y = m_editor->m_nDrawY + (cellY - m_editor->ViewRow()) * 32 + 16;
        SendMessageW(m_editor->m_hWnd, message, keys, MAKELPARAM(x, y));
        tw_test::PumpMessages();
    }
    // The sheet of kind (kDataSheetBlock ..) over stage palette entry i
    // (*lpEntry), opened as the palette's "編集" does.
    template <class T>
    cPropSheet*& OpenStageEntry(int kind, int i, T* lpEntry)
    {
        cPaletteWindow* pal = Pal(1, kind - 1);
        EditState.m_nSheetContext = kContextStagePalette;
        EditState.m_nSheetIndex = i;
        SetSheetRecord(lpEntry);
        EXPECT_TRUE(OpenDataSheet(kind, pal, &m_manager, &pal->m_lpSheet, [kind] {
            if (StageEditor)
                StageEditor->OnDataSheetClosed(kind - 1);
        }));
        tw_test::PumpMessages();
        return pal->m_lpSheet;
    }
    static void SetSheetRecord(cEdBlock* p) { EditState.m_lpSheetBlock = p; }
    static void SetSheetRecord(cEdChara* p) { EditState.m_lpSheetChara = p; }
    static void SetSheetRecord(cEdItem* p) { EditState.m_lpSheetItem = p; }
    // Page i made current (as a click on its tab) and returned.
    static cDataSheetPage* ShowPage(cPropSheet* slot, int i)
    {
        SendMessageW(slot->m_hWnd, PSM_SETCURSEL, static_cast<WPARAM>(i), 0);
        tw_test::PumpMessages();
        return SheetOf(slot)->Page(i);
    }
    // A click on a page's button that opens modal dialogs, the steps
    // answering them.
    void ClickThrough(cDialogBase* page, WORD id, std::deque<tw_test::cDialogStep> steps)
    {
        tw_test::cDialogDriver driver(std::move(steps));
        PostMessageW(page->m_hWnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(Item(page, id)));
        Loop([&] { return driver.Done(); }, 15000);
        Loop([] { return false; }, 100);
        EXPECT_TRUE(driver.Done()) << id;
    }
    // A list command (accelerator code 1, menu code 0) sent to a page.
    static void ListCommand(cDialogBase* page, WORD id, WORD code)
    {
        SendMessageW(page->m_hWnd, WM_COMMAND, MAKEWPARAM(id, code), 0);
        tw_test::PumpMessages();
    }
    // Row `row` of a list box selected alone, as the author's click does.
    static void SelectRow(cDialogBase* page, int id, int row)
    {
        HWND list = Item(page, id);
        SendMessageW(list, LB_SETSEL, FALSE, -1);
        SendMessageW(list, LB_SETSEL, TRUE, row);
        SendMessageW(list, LB_SETCARETINDEX, row, 0);
        SendMessageW(page->m_hWnd, WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
        tw_test::PumpMessages();
    }
    // A window brought to the front, painted and shot into the screenshot
    // folder as <name>.ppm once the picture shows its texts.
    void Shoot(HWND w, const std::string& name)
    {
        SetForegroundWindow(w);
        RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        RECT r = {};
        GetWindowRect(w, &r);
        tw_test::cScreenShot shot;
        EXPECT_TRUE(tw_test::ShootShowing(tw_test::ScreenshotFolder() + "\\" + name + ".ppm", r, 100, shot,
                                          [this] { Loop([] { return false; }, 50); }))
            << name << ": no picture showed the window's texts";
    }
    // The window manager's loop until done() holds (a closed sheet is reaped there).
    template <class F>
    void Loop(F done, DWORD ms = 5000)
    {
        sheet_test::RunManagerLoop(m_manager, done, ms);
    }
    static cDataSheetBase* SheetOf(cPropSheet* slot) { return static_cast<cDataSheetBase*>(slot); }
    // A sheet button; a closing one waits for the sheet to be reaped.
    void Press(cPropSheet*& slot, int button) { sheet_test::PressSheetButton(m_manager, slot, button); }
    // The stage's file bytes, for "nothing changed".
    static std::vector<uint8_t> StageBytes()
    {
        EXPECT_TRUE(SaveStageFile(Stage, "cmp.stg4_666"));
        return tw_test::ReadFileBytes("cmp.stg4_666");
    }
    const std::vector<std::string>& Boxes() const { return m_caught->Boxes(); }

    tw_test::TempDir m_dir;
    cDlgManager m_manager;
    cStageEditWindow* m_editor = nullptr;

private:
    cEdStage m_stage;
    cEdPalette m_common;
    cPrjOption m_option;
    cEditConfig m_config;
    cCheckedVector<cEdCondition> m_condClip;
    cCheckedVector<cEdFlow> m_flowClip;
    cCheckedVector<cEdCommand> m_effectClip;
    int m_offers = 0;
    std::unique_ptr<ed_test::BoxCatcher> m_caught;
};

} // namespace palette_test
