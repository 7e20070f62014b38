// What the database window's tests share under Wine: the window opened over
// the project database and worked through its sheet buttons and the pages'
// controls as the author works them (cDbSheetDriver, the control helpers),
// and the fixture over a temporary project with the ten table files
// (DatabaseSheetTest).
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "common/platform/Sys.h"
#include "common/platform/win32/Sjis.h"
#include "common/window/win32/DlgManager.h"
#include "editor/data/EdDatabase.h"
#include "editor/database/win32/DatabaseSheet.h"
#include "editor/framework/EdClose.h"
#include "editor/framework/win32/InputDialogIds.h"
#include "editor/shell/graphics/win32/EditGraphics.h"
#include "game/data/DataPaths.h"
#include "game/data/GameGlobals.h"
#include "tests/common/render/BmpFixture.h"
#include "tests/common/window/win32/DialogDriver.h"
#include "tests/common/window/win32/WindowTestSupport.h"
#include "tests/editor/data/EdTestSupport.h"
#include "tests/editor/framework/win32/SheetTestSupport.h"

#include <commctrl.h>

namespace db_test {

using Bytes = std::vector<uint8_t>;
using tw_test::PumpMessages;
using tw_test::WindowText;

// A colour of its own for every 32 x 32 cell of a 640 x 480 sheet.
inline uint32_t CellColour(int col, int row)
{
    return static_cast<uint32_t>(0x200000 | (col + 1) << 8 | (row + 1));
}

inline void WriteCellSheet(const char* name)
{
    const int w = 640, h = 480;
    tw_test::BmpSpec s{w, h, 24, {}, std::vector<uint32_t>(static_cast<size_t>(w * h))};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            s.pixels[static_cast<size_t>(y * w + x)] = CellColour(x / 32, y / 32);
    ASSERT_TRUE(tw_test::WriteFileBytes(name, tw_test::MakeBmp(s)));
}

// With TW_DB_SHOT_DIR set (a Windows path), a screenshot of the display
// kept there under the name, to look at the windows.
inline void KeepShot(const char* name)
{
    const char* dir = std::getenv("TW_DB_SHOT_DIR");
    tw_test::cScreenShot shot;
    if (dir && tw_test::TakeScreenShot("keep.ppm", shot))
        CopyFileA("keep.ppm", (std::string(dir) + "\\" + name).c_str(), FALSE);
}

// ---- a page's controls, worked as the author does ----

using sheet_test::Checked;
using sheet_test::Choose;
using sheet_test::ClickItem;
using sheet_test::Enabled;
using sheet_test::Item;
using sheet_test::Rows;
using sheet_test::SetText;
using sheet_test::Text;

// Rows of a list selected (the first one the caret), as a click does.
inline void Select(cDialogBase* page, int id, std::vector<int> rows)
{
    HWND l = Item(page, id);
    const bool multi = (GetWindowLongW(l, GWL_STYLE) & LBS_EXTENDEDSEL) != 0;
    if (multi) {
        SendMessageW(l, LB_SETSEL, FALSE, -1);
        for (int r : rows)
            SendMessageW(l, LB_SETSEL, TRUE, r);
        SendMessageW(l, LB_SETCARETINDEX, rows.front(), 0);
        SendMessageW(l, LB_SETANCHORINDEX, rows.front(), 0);
    } else {
        SendMessageW(l, LB_SETCURSEL, rows.front(), 0);
    }
    SendMessageW(page->m_hWnd, WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE), reinterpret_cast<LPARAM>(l));
    PumpMessages();
}
// A right click on a row of one of the page's lists, its popup menu closed
// unchosen; whether the menu opened (and, with wItem, held that command:
// the list's own menu, not some other).
inline bool RightClickRow(cDialogBase* page, int id, int row, UINT wItem = 0)
{
    HWND list = Item(page, id);
    RECT r = {};
    if (SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r)) == LB_ERR)
        return false;
    POINT p = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ClientToScreen(list, &p);
    static bool opened;   // read by the timer, which takes no context
    static UINT item;
    opened = false;
    item = wItem;
    const UINT_PTR timer = SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR, DWORD) {
        HWND menu = FindWindowW(L"#32768", nullptr);
        if (menu && IsWindowVisible(menu)) {
            HMENU shown = reinterpret_cast<HMENU>(SendMessageW(menu, MN_GETHMENU, 0, 0));
            opened = !item || (shown && GetMenuState(shown, item, MF_BYCOMMAND) != static_cast<UINT>(-1));
            EndMenu();
        }
    });
    SendMessageW(page->m_hWnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(list), MAKELPARAM(p.x, p.y));
    KillTimer(nullptr, timer);
    PumpMessages();
    return opened;
}

// "データ数" answered with n.
inline bool Count(cDialogBase* page, int n)
{
    const std::wstring value = std::to_wstring(n);
    return tw_test::AnswerDialogs({{L"データ数",
                                    [value](HWND d) {
                                        SetDlgItemTextW(d, IDC_INPUT_EDIT, value.c_str());
                                        PostMessageW(d, WM_COMMAND, MAKEWPARAM(IDC_OK, BN_CLICKED), 0);
                                    }}},
                                  [&] { ClickItem(page, IDC_DB_COUNT); });
}

// ---- the window itself ----

class cDbSheetDriver {
public:
    virtual ~cDbSheetDriver() { delete m_slot; }

    void Open()
    {
        ASSERT_TRUE(OpenDatabaseSheet(nullptr, &m_manager, &m_slot, [this] { ++m_closed; }));
        PumpMessages();
    }
    cDatabaseSheet* Sheet() const { return static_cast<cDatabaseSheet*>(m_slot); }
    template <class P>
    P* Page(int index)
    {
        Sheet()->SetCurPage(index);
        PumpMessages();
        return static_cast<P*>(Sheet()->Page(index));
    }
    // The window manager's loop until done() holds (a closed sheet is reaped there).
    template <class F>
    void Loop(F done, DWORD ms = 5000)
    {
        sheet_test::RunManagerLoop(m_manager, done, ms);
    }
    // A sheet button; a closing one waits for the sheet to be reaped.
    void Press(int button) { sheet_test::PressSheetButton(m_manager, m_slot, button); }

    // What the closing checks compare with, taken before the window opens.
    void NoteEditorState() { m_offers = EditorOfferCloseRequests(); }
    // The window deleted as the editor deletes it when it goes: the editor
    // was never offered to close and no database window is left; the page
    // graphics are let go.
    void CloseAndCheck()
    {
        delete m_slot;
        m_slot = nullptr;
        PumpMessages();
        EXPECT_EQ(m_offers, EditorOfferCloseRequests()) << "the editor was offered to close";
        EXPECT_EQ(nullptr, cDatabaseSheet::Open());
        for (auto& sheet : EditGraphics)
            sheet.m_Surface.Release();
        EditCharaExcSurfaces.clear();
    }

    cDlgManager m_manager;
    cPropSheet* m_slot = nullptr;
    int m_closed = 0;
    int m_offers = 0;
};

class DatabaseSheetTest : public ed_test::EditorDataTest, public cDbSheetDriver {
protected:
    void SetUp() override
    {
        EditorDataTest::SetUp();
        m_dir = std::make_unique<tw_test::TempDir>();
        for (const char* d : {"data", "data\\database", "bmp", "bmp\\chara_sp"})
            ASSERT_TRUE(SysCreateDirectory(d));
        Database.SetDefault();
        Database.m_AnimeSets.At(0).m_strName = "基本";
        Database.m_SwordTypes.At(0).m_strName = "剣";
        Database.m_Bgms.At(1).m_strName = "曲";
        ASSERT_TRUE(SaveAll(Database));
        for (int i = 0; i < DB_TABLE_COUNT; ++i)
            m_files[i] = tw_test::ReadFileBytes(DatabasePath(i));
        NoteEditorState();
        m_boxes = std::make_unique<ed_test::BoxCatcher>();
    }
    void TearDown() override
    {
        CloseAndCheck();
        m_boxes.reset();
        m_dir.reset();
        EditorDataTest::TearDown();
    }

    bool FilesUnchanged() const
    {
        for (int i = 0; i < DB_TABLE_COUNT; ++i)
            if (tw_test::ReadFileBytes(DatabasePath(i)) != m_files[i])
                return false;
        return true;
    }

    std::unique_ptr<tw_test::TempDir> m_dir;
    Bytes m_files[DB_TABLE_COUNT];
    std::unique_ptr<ed_test::BoxCatcher> m_boxes;
};

} // namespace db_test
