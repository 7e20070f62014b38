// A modeless property sheet of ten framework pages under Wine: current-page
// operations, the help button removed, per-frame painting of the current
// page, Cancel reaped by the message loop through the owner's variable, and
// the pages sized in their own font's dialog units.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/platform/Sys.h"
#include "editor/framework/win32/PropSheet.h"
#include "tests/common/window/win32/WindowTestSupport.h"
#include "tests/editor/framework/win32/SheetTestSupport.h"

// A namespace of its own: the test programs compile their files in batches,
// where this file's helpers would meet the same names of the others.
namespace prop_sheet_test {

namespace {

enum : WORD { kTestPageRes = 9120 };

std::vector<std::string> g_boxes;
int g_pagesAlive = 0;

class cTestPage : public cDialogBase {
public:
    explicit cTestPage(cDlgManager* m) : cDialogBase(kTestPageRes, nullptr, kWindowKindPage, m) { ++g_pagesAlive; }
    ~cTestPage() override { --g_pagesAlive; }
    LRESULT MsgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) override
    {
        LRESULT r = WndProc(hWnd, message, wParam, lParam);
        return message == WM_INITDIALOG ? TRUE : r;
    }
    void OnPaint() override { ++m_nPaints; }
    int m_nPaints = 0;
};

class cTestSheet : public cPropSheet {
public:
    cTestSheet(cDlgManager* m, cTestSheet** lppVar, int pages = 10) : cPropSheet(1, nullptr, m)
    {
        m_lpKey = this;
        m->RegisterSheet(this, lppVar);
        for (int i = 0; i < pages; ++i)
            m_Pages.push_back(new cTestPage(m));
    }
    ~cTestSheet() override
    {
        for (cDialogBase* p : m_Pages)
            delete p;
    }
    cTestPage* Page(int i) { return static_cast<cTestPage*>(m_Pages[static_cast<size_t>(i)]); }
};

} // namespace

TEST(PropSheet, TenPagesCurrentPagePaintingAndCancelReaped)
{
    g_boxes.clear();
    SysSetMessageBoxHook([](const char* text, const char*, UINT) {
        g_boxes.push_back(text);
        return IDOK;
    });
    cDlgManager mgr;
    cTestSheet* sheet = nullptr;
    sheet = new cTestSheet(&mgr, &sheet);
    ASSERT_TRUE(sheet->Create());
    HWND hSheet = sheet->m_hWnd;
    ASSERT_NE(hSheet, nullptr);
    SetWindowTextW(hSheet, L"データベース");
    tw_test::PumpMessages();
    EXPECT_EQ(sheet->GetCurPage(), 0);
    EXPECT_EQ(GetWindowLongPtrW(hSheet, GWL_EXSTYLE) & WS_EX_CONTEXTHELP, 0);
    // Every page learnt its sheet and runs modeless.
    EXPECT_EQ(sheet->Page(0)->m_hSheet, hSheet);
    EXPECT_EQ(sheet->Page(9)->m_lpSheet, sheet);
    EXPECT_EQ(sheet->Page(9)->m_bModeless, 1);

    sheet->SetCurPage(3);
    tw_test::PumpMessages();
    EXPECT_EQ(sheet->GetCurPage(), 3);
    // Each frame paints the current page (WM_PAINT paints it too).
    int before3 = sheet->Page(3)->m_nPaints, before0 = sheet->Page(0)->m_nPaints;
    for (int frame = 0; frame < 5; ++frame)
        sheet->PaintCurPage();
    EXPECT_EQ(sheet->Page(3)->m_nPaints - before3, 5);
    EXPECT_EQ(sheet->Page(0)->m_nPaints, before0);
    // Hidden and shown again around a modal run, the sheet shows its current page only.
    mgr.ShowAll(0);
    mgr.ShowAll(1);
    EXPECT_TRUE(IsWindowVisible(sheet->Page(3)->m_hWnd));
    EXPECT_FALSE(IsWindowVisible(sheet->Page(0)->m_hWnd));

    // Cancel: the next messages destroy the window and delete the sheet
    // through the owner's variable.
    PostMessageW(hSheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    sheet_test::RunManagerLoop(mgr, [&] { return sheet == nullptr; }, 3000, 10);
    EXPECT_EQ(sheet, nullptr);
    EXPECT_FALSE(IsWindow(hSheet));
    EXPECT_EQ(g_pagesAlive, 0);
    EXPECT_TRUE(mgr.m_Sheets.empty());
    EXPECT_TRUE(g_boxes.empty());
    SysSetMessageBoxHook(nullptr);
}

// The system sizes the pages in the sheet's dialog units: the sheet takes
// the pages' font ("MS UI Gothic" 9, larger than the system's sheet font
// here), so that a page has the whole size its template asks for in its own
// font and no row at its bottom is cut off.
TEST(PropSheet, PagesGetTheSizeOfTheirTemplateInTheirOwnFont)
{
    cDlgManager mgr;
    cTestSheet* sheet = nullptr;
    sheet = new cTestSheet(&mgr, &sheet, 1);
    ASSERT_TRUE(sheet->Create());
    tw_test::PumpMessages();
    HWND page = sheet->Page(0)->m_hWnd;
    ASSERT_NE(page, nullptr);
    RECT want = {0, 0, 200, 100};   // the page template's size
    ASSERT_TRUE(MapDialogRect(page, &want));
    RECT have = {};
    GetClientRect(page, &have);
    EXPECT_GE(have.right, want.right);
    EXPECT_GE(have.bottom, want.bottom);
    // The sheet's own font is the page's.
    LOGFONTW sheetFont = {}, pageFont = {};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(sheet->m_hWnd, WM_GETFONT, 0, 0)), sizeof sheetFont, &sheetFont);
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(page, WM_GETFONT, 0, 0)), sizeof pageFont, &pageFont);
    EXPECT_EQ(std::wstring(sheetFont.lfFaceName), std::wstring(pageFont.lfFaceName));
    EXPECT_EQ(sheetFont.lfHeight, pageFont.lfHeight);
    DestroyWindow(sheet->m_hWnd);
    sheet->m_hWnd = nullptr;
    delete sheet;
    EXPECT_TRUE(mgr.m_Sheets.empty());
}

}  // namespace prop_sheet_test
