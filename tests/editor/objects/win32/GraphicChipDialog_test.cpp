// The graphic chip picker run modally and driven by window messages from
// inside its own loop: the source a graphic kind chooses as it shows on the
// screen, the frame following the mouse, a click storing the cell number
// (also at the edge of a small source), the close box leaving the value, no
// window for a chara special bitmap, and the place at the chooser button.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/window/GdiImage.h"
#include "editor/shell/graphics/win32/GraphicChipDialog.h"
#include "editor/shell/graphics/EditGraphicsTable.h"
#include "editor/shell/graphics/win32/EditGraphics.h"
#include "tests/common/render/BmpFixture.h"
#include "tests/common/window/win32/DialogDriver.h"
#include "tests/common/window/win32/WindowTestSupport.h"

using namespace tw_test;

// A namespace of its own: the test programs compile their files in batches,
// where this file's helpers would meet the same names of the others.
namespace graphic_chip_picker_test {

namespace {

// Cell (col, row) of source s in its own colour.
uint32_t CellColour(int s, int col, int row) { return static_cast<uint32_t>((0x40 + s) << 16 | (col + 1) << 8 | (row + 1)); }

// A source of w x h pixels of coloured 32 x 32 cells.
void LoadSource(int s, int w, int h)
{
    BmpSpec spec{w, h, 24, {}, std::vector<uint32_t>(static_cast<size_t>(w * h))};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            spec.pixels[static_cast<size_t>(y * w + x)] = CellColour(s, x / 32, y / 32);
    const std::string name = "src" + std::to_string(s) + ".bmp";
    ASSERT_TRUE(WriteFileBytes(name.c_str(), MakeBmp(spec)));
    ASSERT_TRUE(EditGraphics[kSheetPickBlock + s].m_Surface.LoadBmp(name.c_str(), 0, 0, 0, 0));
}

// The picker's caption, by which the script waits for it.
const wchar_t kPicker[] = L"グラフィック";

void Post(HWND h, UINT message, int x, int y) { PostMessageW(h, message, 0, MAKELPARAM(x, y)); }

class ChipPickerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GdiPalette()[0] = GdiPalette()[1] = GdiPalette()[2] = 0;
        LoadSource(0, 256, 480);
        LoadSource(1, 256, 480);
        LoadSource(2, 256, 480);
        LoadSource(3, 256, 480);
        LoadSource(4, 64, 96);    // smaller than the picker
        m_owner = CreateTestWindow(L"PickerOwner", DefWindowProcW, L"owner", WS_POPUP | WS_VISIBLE, 10, 10, 100, 100);
        m_button = CreateWindowExW(0, L"BUTTON", L"一覧", WS_CHILD | WS_VISIBLE, 30, 40, 40, 20, m_owner, nullptr,
                                   GetModuleHandleW(nullptr), nullptr);
        m_ownerDlg.m_hWnd = m_owner;
        m_buttonCtrl.m_hWnd = m_button;
    }
    void TearDown() override
    {
        for (int s = 0; s < 5; ++s)
            EditGraphics[kSheetPickBlock + s].m_Surface.Release();
        DestroyWindow(m_owner);
        PumpMessages();
    }
    // Runs the picker of a kind while the script drives it.
    int32_t Run(int kind, int16_t* value, const std::function<void(HWND)>& script)
    {
        cDialogDriver driver({{kPicker, script}});
        return PickGraphicChip(value, kind, &m_ownerDlg, &m_buttonCtrl);
    }
    // The same through the direct entry, with the source.
    int32_t RunSource(int source, int16_t* value, const std::function<void(HWND)>& script)
    {
        cDialogDriver driver({{kPicker, script}});
        return GraphicChipPicker(value, source, &m_ownerDlg, &m_buttonCtrl);
    }

    TempDir m_dir;
    HWND m_owner = nullptr;
    HWND m_button = nullptr;
    cDialogBase m_ownerDlg;
    cCtrlBase m_buttonCtrl;
};

TEST_F(ChipPickerTest, EachKindShowsItsSourceAndAClickStoresTheCell)
{
    const struct {
        int kind, source;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {7, 0}, {-1, 0}};
    for (const auto& c : cases) {
        int16_t value = -5;
        cScreenShot shot;
        POINT origin = {0, 0};   // the view's top-left on the screen
        const int32_t r = Run(c.kind, &value, [&](HWND dlg) {
            ClientToScreen(dlg, &origin);
            Post(dlg, WM_MOUSEMOVE, 2 * 32 + 5, 3 * 32 + 5);   // over cell 33
            PumpFor(nullptr, 150);
            EXPECT_TRUE(TakeScreenShot("shot.ppm", shot));
            Post(dlg, WM_LBUTTONDOWN, 5 * 32 + 31, 14 * 32 + 1);
        });
        EXPECT_EQ(1, r) << c.kind;
        EXPECT_EQ(5 * 15 + 14, value) << c.kind;
        ASSERT_GT(shot.width, 0);
        auto at = [&](int x, int y) { return shot.Rgb(origin.x + x, origin.y + y); };
        EXPECT_EQ(CellColour(c.source, 0, 0), at(16, 16)) << c.kind;
        EXPECT_EQ(CellColour(c.source, 7, 14), at(7 * 32 + 16, 14 * 32 + 16)) << c.kind;
        // Cell 33 (column 2, row 3) framed in white, its middle its own.
        EXPECT_EQ(0xFFFFFFu, at(2 * 32 + 1, 3 * 32 + 16)) << c.kind;
        EXPECT_EQ(CellColour(c.source, 2, 3), at(2 * 32 + 16, 3 * 32 + 16)) << c.kind;
    }
}

TEST_F(ChipPickerTest, TheMarksAndTheEdgeOfASmallSource)
{
    // Marks through the direct entry: a 64 x 96 source, the rest colour 0;
    // a click beyond it still gives the cell under the mouse.
    int16_t value = 0;
    EXPECT_EQ(1, RunSource(kChipMarks, &value, [](HWND dlg) { Post(dlg, WM_LBUTTONDOWN, 255, 479); }));
    EXPECT_EQ(119, value);
    EXPECT_EQ(1, RunSource(kChipMarks, &value, [](HWND dlg) { Post(dlg, WM_LBUTTONDOWN, 40, 70); }));
    EXPECT_EQ(15 + 2, value);
}

TEST_F(ChipPickerTest, ClosingLeavesTheValueAndASpecialBitmapOpensNothing)
{
    int16_t value = 12;
    RECT place = {}, button = {};
    GetWindowRect(m_button, &button);
    EXPECT_EQ(0, Run(0, &value, [&](HWND dlg) {
        GetWindowRect(dlg, &place);
        Post(dlg, WM_MOUSEMOVE, 100, 100);
        PostMessageW(dlg, WM_CLOSE, 0, 0);
    }));
    EXPECT_EQ(12, value);
    // Placed at the chooser button.
    EXPECT_EQ(button.left, place.left);
    EXPECT_EQ(button.top, place.top);
    EXPECT_EQ(nullptr, CurrentChipPicker());

    EXPECT_EQ(0, PickGraphicChip(&value, 4, &m_ownerDlg, &m_buttonCtrl));
    EXPECT_EQ(12, value);
}

} // namespace

}  // namespace graphic_chip_picker_test
