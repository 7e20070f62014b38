// The editor framework's message loop and window helpers under Wine: the
// accelerator tables as built into the program, the pre-translation of a
// modeless window (a list's table works only while the list has the focus),
// the reaping of closed modeless property sheets, toolbars with their
// tooltips, scroll bars moved by a delta and by the edge auto-scroll, the
// real numeric edit against its host-tested state machine, and the report of
// a missing control id.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "common/log/Log.h"
#include "common/platform/Sys.h"
#include "common/platform/win32/Sjis.h"
#include "common/util/MesBox.h"
#include "common/window/win32/DlgManager.h"
#include "common/window/win32/ToolButton.h"
#include "editor/framework/EdClose.h"
#include "editor/framework/win32/DlgItems.h"
#include "editor/framework/win32/EdBoxes.h"
#include "tests/common/window/win32/DialogDriver.h"
#include "tests/common/window/win32/WindowTestSupport.h"
#include "tests/editor/framework/win32/EdTestDialog.h"
#include "tests/support/TestSupport.h"

#include <commctrl.h>

using namespace tw_test;

namespace {

// --- accelerator tables -----------------------------------------------------

// The key x table matrix of the editor's tables 105 to 112, row by row in
// the order the tables store their entries; 0: the table lacks the key.
struct cAccelRow {
    WORD key;
    bool ctrl;
    WORD ids[8];
};
const cAccelRow kAccelRows[] = {
    {'C', true, {40001, 40012, 40022, 40001, 40022, 40012, 40091, 40091}},
    {'D', true, {40162, 0, 0, 0, 0, 0, 0, 0}},
    {'G', true, {40133, 40153, 40155, 40133, 0, 0, 40158, 0}},
    {'I', true, {40002, 40013, 40023, 40033, 40036, 40034, 40092, 40101}},
    {'N', true, {40003, 40014, 40024, 40003, 40024, 40014, 40093, 40093}},
    {'O', true, {40004, 40015, 40025, 40004, 40025, 40015, 40094, 40094}},
    {'S', true, {40005, 40016, 40026, 40005, 40026, 40016, 40095, 40095}},
    {'T', true, {40006, 40154, 40156, 40006, 0, 0, 40157, 0}},
    {'V', true, {40007, 40017, 40027, 40007, 40027, 40017, 40096, 40096}},
    {VK_DELETE, false, {40008, 40018, 40028, 40032, 40037, 40035, 40097, 40102}},
    {VK_F5, false, {40165, 0, 0, 0, 0, 0, 0, 0}},
    {VK_SPACE, false, {40163, 0, 0, 0, 0, 0, 0, 0}},
    {'X', true, {40009, 40019, 40029, 40009, 40029, 40019, 40098, 40098}},
    {'Y', true, {40010, 40020, 40030, 40010, 40030, 40020, 40099, 40099}},
    {'Z', true, {40011, 40021, 40031, 40011, 40031, 40021, 40100, 40100}},
};

std::string DumpAccel(BYTE virt, WORD key, WORD cmd)
{
    char line[64];
    std::snprintf(line, sizeof line, "virt %02X key %3u cmd %5u\n", virt, key, cmd);
    return line;
}

// --- a modeless window run through the pre-translation ----------------------

enum : WORD { kListDlg = 9104, kList = 400, kEditA = 401, kEditB = 402, kPage = 9105 };

class cListDialog : public cDialogBase {
public:
    explicit cListDialog(cDlgManager* lpManager) : cDialogBase(kListDlg, nullptr, 0, lpManager) {}

    LRESULT MsgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) override
    {
        LRESULT r = WndProc(hWnd, message, wParam, lParam);
        return message == WM_INITDIALOG ? TRUE : r;
    }
    LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam) override
    {
        cDialogBase::OnInitDialog(wParam, lParam);
        HWND list = GetDlgItem(m_hWnd, kList);
        for (const wchar_t* row : {L"一", L"二", L"三"})
            SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row));
        m_nAccelCount[0] = AddAccel(list, 105);      // the list's own table
        m_nAccelCount[1] = AddAccel(m_hWnd, 106);    // the window's
        return 0;
    }
    void OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        cDialogBase::OnCommand(wParam, lParam);
        m_Commands.push_back(LOWORD(wParam));
    }
    bool Got(WORD id) const
    {
        for (WORD c : m_Commands)
            if (c == id)
                return true;
        return false;
    }

    std::vector<WORD> m_Commands;
    int32_t m_nAccelCount[2] = {};
};

// The editor's message loop: pre-translation first.
void PumpThrough(cDlgManager& manager)
{
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
        if (manager.PreTranslate(&m))
            continue;
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
}

void CtrlKey(cDlgManager& manager, WORD vk)
{
    SendVk(VK_CONTROL, false);
    SendVk(vk, false);
    SendVk(vk, true);
    SendVk(VK_CONTROL, true);
    for (int i = 0; i < 5; ++i) {
        PumpThrough(manager);
        Sleep(10);
    }
}

// --- modeless property sheets -----------------------------------------------

int g_nSheetsDeleted = 0;

class cTestSheet : public cModelessSheet {
public:
    explicit cTestSheet(cDlgManager* lpManager) : m_lpManager(lpManager)
    {
        m_page = {};
        m_page.dwSize = sizeof m_page;
        m_page.hInstance = GetModuleHandleW(nullptr);
        m_page.pszTemplate = MAKEINTRESOURCEW(kPage);
        m_page.pfnDlgProc = [](HWND, UINT msg, WPARAM, LPARAM) -> INT_PTR { return msg == WM_INITDIALOG; };
        PROPSHEETHEADERW h = {};
        h.dwSize = sizeof h;
        h.dwFlags = PSH_MODELESS | PSH_PROPSHEETPAGE;
        h.hInstance = GetModuleHandleW(nullptr);
        h.pszCaption = L"シート";
        h.nPages = 1;
        h.ppsp = &m_page;
        m_hWnd = reinterpret_cast<HWND>(PropertySheetW(&h));
        m_bModeless = 1;
    }
    ~cTestSheet() override
    {
        ++g_nSheetsDeleted;
        if (m_fnDeleted)
            m_fnDeleted(m_bClosedByAuthor);
        m_lpManager->UnregisterSheet(this);
        if (m_hWnd)
            DestroyWindow(m_hWnd);
    }

    cDlgManager* m_lpManager;
    PROPSHEETPAGEW m_page;
    std::function<void(bool)> m_fnDeleted;   // told whether the user closed it
};

// --- a plain window with a toolbar ------------------------------------------

LRESULT CALLBACK PlainProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) { return DefWindowProcW(w, msg, wp, lp); }

HWND MakePlainWindow()
{
    return CreateTestWindow(L"TarnwickToolbarTest", PlainProc, L"ツールバー", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10,
                            400, 200);
}

// A 24-bit strip of count images of 16 x 15 pixels.
bool WriteStrip(const char* path, int count)
{
    const int w = count * 16, h = 15, stride = (w * 3 + 3) & ~3;
    std::vector<uint8_t> f(54 + static_cast<size_t>(stride) * h, 0x80);
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            f[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    f[0] = 'B';
    f[1] = 'M';
    put32(2, static_cast<uint32_t>(f.size()));
    put32(6, 0);
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(w));
    put32(22, static_cast<uint32_t>(h));
    f[26] = 1;
    f[27] = 0;
    f[28] = 24;
    f[29] = 0;
    for (size_t i = 30; i < 54; ++i)
        f[i] = 0;
    return WriteFileBytes(path, f);
}

struct cTipOwner {
    HWND owner;
    std::vector<HWND> tips;
};
BOOL CALLBACK CollectTips(HWND h, LPARAM lp)
{
    cTipOwner* t = reinterpret_cast<cTipOwner*>(lp);
    wchar_t cls[64] = {};
    GetClassNameW(h, cls, 64);
    if (std::wstring(cls) == TOOLTIPS_CLASSW && GetWindow(h, GW_OWNER) == t->owner)
        t->tips.push_back(h);
    return TRUE;
}

// The tooltip whose tool is known by id; its text and rectangle.
bool FindTip(HWND owner, UINT_PTR id, std::wstring& text, RECT& rect)
{
    cTipOwner t{owner, {}};
    EnumThreadWindows(GetCurrentThreadId(), CollectTips, reinterpret_cast<LPARAM>(&t));
    for (HWND tip : t.tips) {
        wchar_t buf[256] = {};
        TOOLINFOW ti = {};
        ti.cbSize = sizeof ti;
        ti.lpszText = buf;
        if (SendMessageW(tip, TTM_ENUMTOOLSW, 0, reinterpret_cast<LPARAM>(&ti)) && ti.uId == id) {
            text = buf;
            rect = ti.rect;
            return true;
        }
    }
    return false;
}

int CountTips(HWND owner)
{
    cTipOwner t{owner, {}};
    EnumThreadWindows(GetCurrentThreadId(), CollectTips, reinterpret_cast<LPARAM>(&t));
    return static_cast<int>(t.tips.size());
}

TBBUTTON ButtonAt(HWND toolbar, int i)
{
    TBBUTTON b = {};
    SendMessageW(toolbar, TB_GETBUTTON, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&b));
    return b;
}

// --- message boxes -----------------------------------------------------------

std::wstring FrameText(cEdTestDialog& d, int id) { return WindowText(d.Item(id)); }

std::vector<std::string> g_Boxes;
int RecordBox(const char* text, const char* caption, UINT type)
{
    g_Boxes.push_back(std::string(caption) + "|" + text);
    return IDOK;
}

} // namespace

TEST(EdFrame, AcceleratorTablesMatchTheKeyMatrix)
{
    for (int t = 0; t < 8; ++t) {
        HACCEL h = LoadAcceleratorsW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(105 + t));
        ASSERT_NE(nullptr, h) << 105 + t;
        int n = CopyAcceleratorTableW(h, nullptr, 0);
        std::vector<ACCEL> got(static_cast<size_t>(n));
        CopyAcceleratorTableW(h, got.data(), n);
        std::string want, have;
        for (const cAccelRow& r : kAccelRows) {
            if (r.ids[t])
                want += DumpAccel(FVIRTKEY | FNOINVERT | (r.ctrl ? FCONTROL : 0), r.key, r.ids[t]);
        }
        for (const ACCEL& a : got)
            have += DumpAccel(a.fVirt & 0x7F, a.key, a.cmd);  // bit 7 marks the last entry
        EXPECT_EQ(want, have) << "table " << 105 + t;
        DestroyAcceleratorTable(h);
    }
}

TEST(EdFrame, AddAccelAppendsEveryTableAndReturnsTheCount)
{
    cWindowBase w;
    EXPECT_EQ(1, w.AddAccel(nullptr, 105));
    EXPECT_EQ(2, w.AddAccel(nullptr, 0x10000 + 108));  // only the low 16 bits name the table
    EXPECT_EQ(3, w.AddAccel(nullptr, 112));
    EXPECT_EQ(4, w.AddAccel(nullptr, 999));              // no such table: kept, without a handle
    ASSERT_EQ(4u, w.m_Accels.size());
    EXPECT_NE(nullptr, w.m_Accels[1].first);
    EXPECT_EQ(nullptr, w.m_Accels[3].first);
}

TEST(EdFrame, ListShortcutActsOnlyWhileTheListHasTheFocus)
{
    cDlgManager manager;
    cListDialog d(&manager);
    d.CreateModeless(0, 1);
    ASSERT_NE(nullptr, d.m_hWnd);
    ASSERT_EQ(1u, manager.m_Windows.size());  // registered by its initialisation
    EXPECT_EQ(1, d.m_nAccelCount[0]);
    EXPECT_EQ(2, d.m_nAccelCount[1]);
    SetForegroundWindow(d.m_hWnd);
    PumpThrough(manager);
    ASSERT_EQ(d.m_hWnd, GetActiveWindow());

    SetFocus(GetDlgItem(d.m_hWnd, kList));
    CtrlKey(manager, 'C');
    EXPECT_TRUE(d.Got(40001)) << "the list's table while it has the focus";
    EXPECT_FALSE(d.Got(40012)) << "the list's table comes first";

    SetFocus(GetDlgItem(d.m_hWnd, kEditA));
    PumpThrough(manager);
    d.m_Commands.clear();
    CtrlKey(manager, 'C');
    EXPECT_FALSE(d.Got(40001)) << "not while an edit has the focus";
    EXPECT_TRUE(d.Got(40012)) << "the window's own table works with any focus";

    // Disabled while it stays the active window (a sheet or a dialog holds
    // it, and it was activated from outside): no table of it applies, with
    // the list's or its own.
    SetFocus(GetDlgItem(d.m_hWnd, kList));
    EnableWindow(d.m_hWnd, FALSE);
    PumpThrough(manager);
    ASSERT_EQ(d.m_hWnd, GetActiveWindow());
    d.m_Commands.clear();
    CtrlKey(manager, 'C');
    EXPECT_FALSE(d.Got(40001) || d.Got(40012) || d.Got(40022));
    EnableWindow(d.m_hWnd, TRUE);

    // Another window active: no table of this one applies.
    HWND other = MakePlainWindow();
    SetForegroundWindow(other);
    SetFocus(other);
    PumpThrough(manager);
    ASSERT_EQ(other, GetActiveWindow());
    d.m_Commands.clear();
    CtrlKey(manager, 'C');
    EXPECT_FALSE(d.Got(40001) || d.Got(40012) || d.Got(40022));
    DestroyWindow(other);

    d.DestroyModeless();
    EXPECT_TRUE(manager.m_Windows.empty());
}

TEST(EdFrame, ClosedModelessSheetsAreReapedOnePerMessage)
{
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&icc);
    cDlgManager manager;
    g_nSheetsDeleted = 0;
    cTestSheet* first = new cTestSheet(&manager);
    cTestSheet* second = new cTestSheet(&manager);
    ASSERT_NE(nullptr, first->m_hWnd);
    ASSERT_NE(nullptr, second->m_hWnd);
    manager.RegisterSheet(&first);
    manager.RegisterSheet(&second);
    PumpThrough(manager);
    EXPECT_EQ(0, g_nSheetsDeleted);  // open sheets stay
    EXPECT_NE(nullptr, first);

    // OK on both: neither has a current page any more.
    SendMessageW(first->m_hWnd, PSM_PRESSBUTTON, PSBTN_OK, 0);
    SendMessageW(second->m_hWnd, PSM_PRESSBUTTON, PSBTN_OK, 0);
    PumpMessages();
    ASSERT_EQ(0, SendMessageW(first->m_hWnd, PSM_GETCURRENTPAGEHWND, 0, 0));
    HWND firstWindow = first->m_hWnd;

    // The message on which a sheet is reaped goes on to the loop (a key-up,
    // a click or a timer right after OK is not lost).
    MSG nothing = {};
    nothing.message = WM_NULL;
    EXPECT_EQ(0, manager.PreTranslate(&nothing));
    EXPECT_EQ(1, g_nSheetsDeleted);
    EXPECT_EQ(nullptr, first);                     // through the owner's variable
    EXPECT_NE(nullptr, second);
    EXPECT_FALSE(IsWindow(firstWindow));
    EXPECT_EQ(0, manager.PreTranslate(&nothing));
    EXPECT_EQ(2, g_nSheetsDeleted);
    EXPECT_EQ(nullptr, second);
    EXPECT_TRUE(manager.m_Sheets.empty());
    EXPECT_EQ(0, manager.PreTranslate(&nothing));
    EXPECT_EQ(2, g_nSheetsDeleted);

    // A sheet whose window went with its owner (the owner destroyed first)
    // is taken away as well, without counting as closed by the user.
    cTestSheet* third = new cTestSheet(&manager);
    ASSERT_NE(nullptr, third->m_hWnd);
    manager.RegisterSheet(&third);
    bool byUser = true;
    third->m_fnDeleted = [&byUser](bool b) { byUser = b; };
    DestroyWindow(third->m_hWnd);
    EXPECT_EQ(0, manager.PreTranslate(&nothing));
    EXPECT_EQ(3, g_nSheetsDeleted);
    EXPECT_EQ(nullptr, third);
    EXPECT_FALSE(byUser);
    EXPECT_TRUE(manager.m_Sheets.empty());
}

TEST(EdFrame, ToolbarButtonsImagesAndTooltips)
{
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_BAR_CLASSES};
    InitCommonControlsEx(&icc);
    HWND window = MakePlainWindow();
    ASSERT_NE(nullptr, window);
    cWindowBase w;
    w.m_hWnd = window;
    w.m_hInst = GetModuleHandleW(nullptr);
    w.m_hToolbar = CreateToolbarEx(window, WS_CHILD | WS_VISIBLE, 1, 0, nullptr, 0, nullptr, 0, 16, 15, 16, 15,
                                   sizeof(TBBUTTON));
    ASSERT_NE(nullptr, w.m_hToolbar);

    static const char kNew[] = "新規作成", kSep[] = "", kOpen[] = "開く", kPen[] = "ペン", kFill[] = "塗りつぶし",
                      kLine[] = "直線", kUndo[] = "元に戻す", kRedo[] = "やり直し", kMore[] = "追加";
    const cToolButton std[] = {
        InitToolbarButton(STD_FILENEW, 40003, TBSTATE_ENABLED, TBSTYLE_BUTTON, kNew),
        InitToolbarButton(6, 0, 0, TBSTYLE_SEP, kSep),  // a separator's image index is its width
        InitToolbarButton(STD_FILEOPEN, 40004, TBSTATE_ENABLED, TBSTYLE_BUTTON, kOpen),
    };
    w.AddToolButtons(std, 3);
    ASSERT_EQ(3, SendMessageW(w.m_hToolbar, TB_BUTTONCOUNT, 0, 0));
    int stdBase = ButtonAt(w.m_hToolbar, 0).iBitmap - STD_FILENEW;
    EXPECT_EQ(stdBase + STD_FILEOPEN, ButtonAt(w.m_hToolbar, 2).iBitmap);
    EXPECT_EQ(6, ButtonAt(w.m_hToolbar, 1).iBitmap);
    EXPECT_EQ(40004, ButtonAt(w.m_hToolbar, 2).idCommand);

    // The third button's tooltip shows its text over its rectangle.
    std::wstring text;
    RECT tipRect = {}, buttonRect = {};
    ASSERT_TRUE(FindTip(window, reinterpret_cast<UINT_PTR>(kOpen), text, tipRect));
    EXPECT_EQ(L"開く", text);
    SendMessageW(w.m_hToolbar, TB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&buttonRect));
    EXPECT_TRUE(EqualRect(&tipRect, &buttonRect));

    // Two strips: the second group's images start after the first group's.
    TempDir dir;  // the working folder meanwhile
    std::string a = "ToolBar_Pen.bmp", b = "ToolBar_PltEdit.bmp";
    ASSERT_TRUE(WriteStrip(a.c_str(), 3));
    ASSERT_TRUE(WriteStrip(b.c_str(), 2));
    const cToolButton pens[] = {
        InitToolbarButton(0, 40200, TBSTATE_ENABLED, TBSTYLE_CHECKGROUP, kPen),
        InitToolbarButton(1, 40201, TBSTATE_ENABLED, TBSTYLE_CHECKGROUP, kFill),
        InitToolbarButton(2, 40202, TBSTATE_ENABLED, TBSTYLE_CHECKGROUP, kLine),
    };
    const cToolButton edits[] = {
        InitToolbarButton(0, 40011, TBSTATE_ENABLED, TBSTYLE_BUTTON, kUndo),
        InitToolbarButton(1, 40010, TBSTATE_ENABLED, TBSTYLE_BUTTON, kRedo),
    };
    ASSERT_TRUE(CreateReportLog("Report_Test.txt"));
    w.AddToolBitmapButtons(pens, 3, a.c_str());
    w.AddToolBitmapButtons(edits, 2, b.c_str());
    ASSERT_EQ(8, SendMessageW(w.m_hToolbar, TB_BUTTONCOUNT, 0, 0));
    int penBase = ButtonAt(w.m_hToolbar, 3).iBitmap;
    EXPECT_GT(penBase, stdBase + STD_FILEOPEN);
    EXPECT_EQ(penBase + 2, ButtonAt(w.m_hToolbar, 5).iBitmap);
    EXPECT_EQ(penBase + 3, ButtonAt(w.m_hToolbar, 6).iBitmap);
    EXPECT_EQ(penBase + 4, ButtonAt(w.m_hToolbar, 7).iBitmap);
    // A strip that does not load: its buttons still come (their commands
    // and tooltips work), without pictures, and the file is told of once.
    static const char kMissA[] = "甲", kMissB[] = "乙";
    const cToolButton missing[] = {
        InitToolbarButton(0, 40300, TBSTATE_ENABLED, TBSTYLE_BUTTON, kMissA),
        InitToolbarButton(1, 40301, TBSTATE_ENABLED, TBSTYLE_BUTTON, kMissB),
    };
    w.AddToolBitmapButtons(missing, 2, "e_bmp\\missing.bmp");
    w.AddToolBitmapButtons(missing, 2, "e_bmp\\missing.bmp");
    ASSERT_EQ(12, SendMessageW(w.m_hToolbar, TB_BUTTONCOUNT, 0, 0));
    EXPECT_EQ(40300, ButtonAt(w.m_hToolbar, 8).idCommand);
    EXPECT_EQ(40301, ButtonAt(w.m_hToolbar, 11).idCommand);
    for (int i : {8, 9, 10, 11})
        EXPECT_EQ(I_IMAGENONE, ButtonAt(w.m_hToolbar, i).iBitmap) << i;
    const std::string report = ReadFileText("Report_Test.txt");
    const std::string told = "ツールバーの画像 e_bmp\\missing.bmp が読み込めません";
    EXPECT_NE(std::string::npos, report.find(told)) << report;
    EXPECT_EQ(report.find(told), report.rfind(told)) << report;

    // One tooltip window per button, separators included; the third button's
    // still shows its own text after more buttons came.
    const cToolButton more = InitToolbarButton(STD_DELETE, 40008, TBSTATE_ENABLED, TBSTYLE_BUTTON, kMore);
    w.AddToolButtons(&more, 1);
    EXPECT_EQ(13, CountTips(window));
    ASSERT_TRUE(FindTip(window, reinterpret_cast<UINT_PTR>(kOpen), text, tipRect));
    EXPECT_EQ(L"開く", text);
    ASSERT_TRUE(FindTip(window, reinterpret_cast<UINT_PTR>(kRedo), text, tipRect));
    EXPECT_EQ(L"やり直し", text);
    SendMessageW(w.m_hToolbar, TB_GETITEMRECT, 7, reinterpret_cast<LPARAM>(&buttonRect));
    EXPECT_TRUE(EqualRect(&tipRect, &buttonRect));

    // The toolbar owns the two strips it was given, not shared images: they
    // are deleted with it, so a window built anew leaves none behind.
    const std::vector<HBITMAP> strips = ToolbarStrips(w.m_hToolbar);
    ASSERT_EQ(2u, strips.size());
    for (HBITMAP b : strips)
        EXPECT_EQ(static_cast<DWORD>(OBJ_BITMAP), GetObjectType(b));
    DestroyWindow(window);
    EXPECT_EQ(0, CountTips(window));  // they go with their window
    for (HBITMAP b : strips)
        EXPECT_EQ(0u, GetObjectType(b));
    w.m_hWnd = nullptr;
}

namespace {
// A dialog with its own two scroll bars (no template items: it makes them).
class cScrollDialog : public cEdTestDialog {
public:
    cScrollDialog() { m_nScrollFlags = kHorzBar | kVertBar; }
};
} // namespace

TEST(EdFrame, ScrollBarsMoveByDeltaAndAutoScrollAtTheEdges)
{
    cScrollDialog d;
    int32_t fromTwo = -1, past = -1, pageEnd = -1;
    int32_t outX = -7, outY = -7;
    int nearMoves = 0;
    int32_t bothX = -7, bothY = -7;
    WORD ids[2] = {};
    d.Run([&](cEdTestDialog& dlg) {
        cScrollCtrl& bar = dlg.m_Scrolls.At(0).m_Ctrl;  // 0 to 50, page 5
        bar.SetRange(0, 50);
        SendMessageW(bar.m_hWnd, SBM_SETPOS, 2, TRUE);
        fromTwo = bar.SetPos(-3);
        past = bar.SetPos(1000);
        bar.SetPage(10);
        pageEnd = bar.SetPos(1);   // the last position shows the last page whole
        EXPECT_EQ(10, bar.m_nPage);

        ids[0] = static_cast<WORD>(GetDlgCtrlID(dlg.m_HScroll.m_Ctrl.m_hWnd));
        ids[1] = static_cast<WORD>(GetDlgCtrlID(dlg.m_VScroll.m_Ctrl.m_hWnd));
        cScrollCtrl& h = dlg.m_HScroll.m_Ctrl;
        cScrollCtrl& v = dlg.m_VScroll.m_Ctrl;
        h.SetRange(0, 100);
        v.SetRange(0, 100);
        SendMessageW(h.m_hWnd, SBM_SETPOS, 50, TRUE);
        SendMessageW(v.m_hWnd, SBM_SETPOS, 50, TRUE);
        dlg.m_nDrawW = 200;
        dlg.m_nDrawH = 100;
        // The cursor as the latest mouse update saw it (set before every call:
        // a message to the dialog updates it from the real cursor).
        auto at = [&](int32_t x, int32_t y, int32_t* lpX, int32_t* lpY) {
            dlg.m_Mouse.m_nX = x;
            dlg.m_Mouse.m_nY = y;
            dlg.SetupScrollBars(lpX, lpY);
        };
        at(-40, 40, &outX, &outY);       // far: moves now, resets the left counter
        EXPECT_EQ(49, outX);
        EXPECT_EQ(-7, outY);             // the vertical bar did not move
        for (int i = 0; i < 8; ++i) {    // near: every eighth call
            int32_t x = -1, y = -1;
            at(-10, 40, &x, &y);
            nearMoves += x >= 0;
            if (i < 7)
                EXPECT_EQ(-1, x) << i;
        }
        at(250, 150, &bothX, &bothY);    // far right and far below: both in one call
    });
    EXPECT_EQ(0, fromTwo);
    EXPECT_EQ(46, past);    // 50 - page 5 + 1
    EXPECT_EQ(41, pageEnd);
    EXPECT_EQ(1008, ids[0]);
    EXPECT_EQ(1009, ids[1]);
    EXPECT_EQ(1, nearMoves);
    EXPECT_EQ(49, bothX);   // 49 after the near step back to 48, then one right
    EXPECT_EQ(51, bothY);
}

TEST(EdFrame, RealNumericEditFollowsTheStateMachine)
{
    const char* const typed[] = {"007", "12a", "1.5", "-", "-0", "300", "", "abc", "3.14159", "99999", "-5", "45"};
    cEdTestDialog d;
    std::vector<std::string> failures;
    d.Run([&](cEdTestDialog& dlg) {
        // Each real box and a state machine with the same range and step.
        auto check = [&](auto& ctrl, auto core, HWND box, bool spin) {
            for (const char* t : typed) {
                std::string out, now = t;
                std::string want = core.Typed(now, out) ? out : now;
                SetFocus(box);
                SendMessageW(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(SjisToWide(t).c_str()));
                PumpMessages(dlg.m_hWnd);
                std::string got = WideToSjis(WindowText(box).c_str());
                if (got != want)
                    failures.push_back(std::string("typed ") + t + ": " + got + " != " + want);
                if (spin) {
                    want = core.Stepped(want, 1);
                    SendMessageW(ctrl.m_Spin.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 2));
                    SendMessageW(ctrl.m_Spin.m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(3, 2));
                    PumpMessages(dlg.m_hWnd);
                    got = WideToSjis(WindowText(box).c_str());
                    if (got != want)
                        failures.push_back(std::string("up after ") + t + ": " + got + " != " + want);
                }
                want = core.Left(want);
                SetFocus(dlg.Item(kEditName));
                PumpMessages(dlg.m_hWnd);
                got = WideToSjis(WindowText(box).c_str());
                if (got != want)
                    failures.push_back(std::string("left after ") + t + ": " + got + " != " + want);
            }
        };
        cEditValCore<int32_t> ic;
        ic.Setup(0, 80, 5);
        check(dlg.m_IntEdits.At(0).m_Ctrl, ic, dlg.Item(kEditCount), true);
        cEditValCore<int16_t> sc;
        sc.Setup(3, 100, 1);
        check(dlg.m_ShortEdits.At(0).m_Ctrl, sc, dlg.Item(kEditLevel), false);
        cEditValCore<int8_t> cc;
        cc.Setup(0, 100, 1);
        check(dlg.m_CharEdits.At(0).m_Ctrl, cc, dlg.Item(kEditRate), false);
        cEditValCore<double> dc;
        dc.Setup(0.0, 10.0, 0.05);
        check(dlg.m_DoubleEdits.At(0).m_Ctrl, dc, dlg.Item(kEditSpeed), false);
    });
    for (const std::string& f : failures)
        ADD_FAILURE() << f;
}

TEST(EdFrame, ControlOperationsHitTestEdgesAndTexts)
{
    cEdTestDialog d;
    bool corners = false, outside = true, styles = false, disabled = false;
    std::wstring set, formatted;
    cString read, longRead;
    d.Run([&](cEdTestDialog& dlg) {
        cCtrlBase& label = dlg.m_Labels.At(0).m_Ctrl;
        RECT r;
        GetWindowRect(label.m_hWnd, &r);
        corners = label.HitTest(POINT{r.left, r.top}) && label.HitTest(POINT{r.right, r.bottom});
        outside = label.HitTest(POINT{r.right + 1, r.top}) || label.HitTest(POINT{r.left, r.top - 1});
        styles = label.HasStyle(WS_CHILD | WS_VISIBLE) && !label.HasStyle(WS_CHILD | WS_DISABLED);
        label.Enable(0);
        disabled = !label.IsEnabled();
        label.SetText("ラベル");
        set = WindowText(label.m_hWnd);
        SetCtrlTextF(&label, "%s %d", "残り", 12);
        formatted = WindowText(label.m_hWnd);
        label.GetTextStr(read);
        std::string many(3000, 'a');
        label.SetTextA((many + many).c_str());     // cut at the 5120-byte buffer
        label.GetTextStr(longRead);                 // at most 1023 bytes back
    });
    EXPECT_TRUE(corners);
    EXPECT_FALSE(outside);
    EXPECT_TRUE(styles);
    EXPECT_TRUE(disabled);
    EXPECT_EQ(L"ラベル", set);
    EXPECT_EQ(L"残り 12", formatted);
    EXPECT_EQ(std::string("残り 12"), read.Str());
    EXPECT_EQ(1023, longRead.GetLength());
}

TEST(EdFrame, MissingControlIdIsReportedAndTheEditorAsksBeforeClosing)
{
    tw_test::TempDir dir;
    ASSERT_TRUE(CreateReportLog("Report_Test.txt"));
    int closes = 0, destroys = 0;
    static int* s_closes;
    static int* s_destroys;
    s_closes = &closes;
    s_destroys = &destroys;
    WNDPROC proc = [](HWND w, UINT msg, WPARAM wp, LPARAM lp) -> LRESULT {
        if (msg == WM_CLOSE) {
            ++*s_closes;  // the editor's close handling asks here; the test answers No
            return 0;
        }
        if (msg == WM_DESTROY)
            ++*s_destroys;
        return DefWindowProcW(w, msg, wp, lp);
    };
    HWND top = CreateTestWindow(L"TarnwickMissingCtrlTest", proc, L"Tarnwick", WS_OVERLAPPED, 0, 0, 50, 50);
    HWND savedMain = g_hMainWnd;
    g_hMainWnd = top;
    g_Boxes.clear();
    SetFullScreenBox(RecordBox);
    int offersBefore = EditorOfferCloseRequests();

    cCheckedVector<cCheckItem<int8_t>> checks(1);
    checks.At(0).m_Param.Set(340, nullptr);
    EXPECT_EQ(nullptr, FindCtrl(checks, 341));
    EnableCtrl(checks, 342, 0);  // nothing more happens to a missing control
    PumpMessages();

    SetFullScreenBox(nullptr);
    g_hMainWnd = savedMain;
    ASSERT_EQ(2u, g_Boxes.size());
    EXPECT_EQ("エラー|コントロールID 【341】 が見つかりません！", g_Boxes[0]);
    // Each box has its one line in the report.
    EXPECT_EQ("コントロールID 【341】 が見つかりません！\r\nコントロールID 【342】 が見つかりません！\r\n",
              ReadFileText("Report_Test.txt"));
    EXPECT_EQ(offersBefore + 2, EditorOfferCloseRequests());
    EXPECT_EQ(2, closes);       // through the ordinary close, which asks
    EXPECT_EQ(0, destroys);     // never destroyed behind the author's back
    EXPECT_TRUE(IsWindow(top));
    DestroyWindow(top);
}

TEST(EdFrame, ComboValuesThroughMinimumAndConversionTable)
{
    cEdTestDialog d;
    d.m_Conv = cCheckedVector<int16_t>{10, 20, 30};
    d.m_sConv = 20;
    int convSel = -2, missingSel = -2, kindSel = -2, shownSel = -2, keptSel = -2;
    int16_t stored = 0, raised = 0;
    d.Run([&](cEdTestDialog& dlg) {
        auto& conv = dlg.m_ShortCombos.At(1).m_Ctrl;
        convSel = static_cast<int>(SendMessageW(dlg.Item(kComboConv), CB_GETCURSEL, 0, 0));
        SendMessageW(dlg.Item(kComboConv), CB_SETCURSEL, 2, 0);
        conv.CtrlToData();
        stored = dlg.m_sConv;
        conv.SetCurData(25);
        missingSel = static_cast<int>(SendMessageW(dlg.Item(kComboConv), CB_GETCURSEL, 0, 0));

        auto& kind = dlg.m_ShortCombos.At(0).m_Ctrl;  // {"なし", "左", "右"} from 1
        dlg.m_sKind = 2;
        kind.SetMin(5);
        raised = dlg.m_sKind;
        kindSel = static_cast<int>(SendMessageW(dlg.Item(kComboKind), CB_GETCURSEL, 0, 0));
        dlg.ShowData();  // the raised value is shown with the next display
        shownSel = static_cast<int>(SendMessageW(dlg.Item(kComboKind), CB_GETCURSEL, 0, 0));

        auto& pick = dlg.m_IntCombos.At(0).m_Ctrl;
        SendMessageW(dlg.Item(kComboPick), CB_SETCURSEL, 1, 0);
        pick.Refill();
        keptSel = static_cast<int>(SendMessageW(dlg.Item(kComboPick), CB_GETCURSEL, 0, 0));
    });
    EXPECT_EQ(1, convSel);     // 20: the second entry
    EXPECT_EQ(30, stored);     // the table's value, not the position
    EXPECT_EQ(-1, missingSel); // a value the table lacks selects nothing
    EXPECT_EQ(5, raised);
    EXPECT_EQ(1, kindSel);     // refilled: the position stays, inside the entries
    EXPECT_EQ(0, shownSel);    // 5 is the first entry now
    EXPECT_EQ(1, keptSel);     // a refill keeps a selection in range
}

TEST(EdFrame, ReattachBindsAgainWithoutAppendingAndTheViewMovesKeepingItsSize)
{
    cEdTestDialog d;
    int32_t attached = -1, reattached = -1;
    int32_t grewByAttach = -1, grewByReattach = -1;
    bool rebound = false;
    SIZE before = {}, after = {};
    POINT moved = {};
    d.Run([&](cEdTestDialog& dlg) {
        cCheckedVector<cLabelItem> page(3);
        page.At(0).m_Param.SetID(kLabelNumber);
        page.At(1).m_Param.SetID(kLabelName);
        page.At(2).m_Param.SetID(kLabelKana1);
        int32_t n0 = dlg.m_Ctrls.Count();
        attached = dlg.AttachCtrls(page);
        grewByAttach = dlg.m_Ctrls.Count() - n0;
        page.At(2).m_Param.SetID(kLabelKana2);   // the page moves on: another item
        int32_t n1 = dlg.m_Ctrls.Count();
        reattached = dlg.ReattachCtrls(page);
        grewByReattach = dlg.m_Ctrls.Count() - n1;
        rebound = page.At(2).m_Ctrl.m_hWnd == dlg.Item(kLabelKana2);
        dlg.m_Ctrls.resize(static_cast<size_t>(n0));  // the vector dies before the dialog

        cPictureCtrl& view = dlg.m_Pictures.At(0).m_Ctrl;
        RECT r;
        GetWindowRect(view.m_hWnd, &r);
        before = SIZE{r.right - r.left, r.bottom - r.top};
        view.Move(20, 150);
        GetWindowRect(view.m_hWnd, &r);
        after = SIZE{r.right - r.left, r.bottom - r.top};
        moved = POINT{view.m_nRelX, view.m_nRelY};
    });
    EXPECT_EQ(3, attached);
    EXPECT_EQ(3, grewByAttach);
    EXPECT_EQ(3, reattached);
    EXPECT_EQ(0, grewByReattach);
    EXPECT_TRUE(rebound);
    EXPECT_EQ(before.cx, after.cx);
    EXPECT_EQ(before.cy, after.cy);
    EXPECT_EQ(20, moved.x);
    EXPECT_EQ(150, moved.y);
}

TEST(EdFrame, ModelessCreationFailureGivesTheOthersBackAndAsksTheMainWindowToClose)
{
    cDlgManager manager;
    cListDialog first(&manager);
    first.CreateModeless(kRunDisableOthers, 1);   // the others stay usable only after it
    ASSERT_NE(nullptr, first.m_hWnd);
    int closes = 0;
    static int* s_closes;
    s_closes = &closes;
    WNDPROC proc = [](HWND w, UINT msg, WPARAM wp, LPARAM lp) -> LRESULT {
        if (msg == WM_CLOSE) {
            ++*s_closes;
            return 0;
        }
        return DefWindowProcW(w, msg, wp, lp);
    };
    HWND top = CreateTestWindow(L"TarnwickNoResourcesTest", proc, L"Tarnwick", WS_OVERLAPPED, 0, 0, 50, 50);
    HWND savedMain = g_hMainWnd;
    g_hMainWnd = top;

    // Disabled or hidden for the run: usable and shown again once the
    // creation failed (the user may still refuse to end the program).
    const int32_t kFlags[] = {kRunDisableOthers, kRunHideOthers, kRunHideOthers | kRunDisableOthers};
    for (int32_t flags : kFlags) {
        closes = 0;
        cListDialog broken(&manager);
        broken.m_wResID = 9999;                        // no such template
        broken.CreateModeless(flags, 1);
        PumpMessages();
        EXPECT_EQ(nullptr, broken.m_hWnd) << flags;
        EXPECT_FALSE(GetWindowLongPtrW(first.m_hWnd, GWL_STYLE) & WS_DISABLED) << flags;  // enabled again
        EXPECT_TRUE(IsWindowVisible(first.m_hWnd)) << flags;                             // shown again
        EXPECT_EQ(1, closes) << flags;
    }
    g_hMainWnd = savedMain;
    DestroyWindow(top);

    // Creating a dialog again ends its earlier life first.
    HWND h = first.m_hWnd;
    first.CreateModeless(0, 1);
    EXPECT_NE(h, first.m_hWnd);
    EXPECT_TRUE(IsWindow(first.m_hWnd));
    EXPECT_FALSE(IsWindow(h));
    first.DestroyModeless();
}

// An error box over an editor window has its line in the report log when it
// shows, as every error box has.
TEST(EdFrame, AnErrorBoxOverAWindowHasItsReportLineWhenItShows)
{
    tw_test::TempDir dir;
    ASSERT_TRUE(CreateReportLog("Report_Test.txt"));
    std::string seen = "(no box)";
    {
        tw_test::cDialogDriver driver({{L"エラー", [&seen](HWND box) {
                                            seen = ReadFileText("Report_Test.txt");
                                            SendMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
                                        }}});
        EXPECT_EQ(IDOK, ErrorBoxOwner(nullptr, "「%s」の貼り付けはできません！", "距離条件"));
        EXPECT_TRUE(driver.Done());
    }
    EXPECT_EQ("「距離条件」の貼り付けはできません！\r\n", seen);
}

TEST(EdFrame, ExitQuestionIsAnsweredYesOrNo)
{
    for (int answer : {IDYES, IDNO}) {
        // The box is found and answered from another thread, as a user would.
        std::atomic<bool> done{false};
        std::wstring caption;
        std::thread user([&] {
            for (int i = 0; i < 500 && !done; ++i) {
                HWND box = FindWindowW(L"#32770", L"終了確認");
                if (box) {
                    wchar_t text[64] = {};
                    GetDlgItemTextW(box, 0xFFFF, text, 64);
                    caption = text;
                    PostMessageW(box, WM_COMMAND, static_cast<WPARAM>(answer), 0);
                    return;
                }
                Sleep(10);
            }
        });
        bool yes = ConfirmExit(nullptr);
        done = true;
        user.join();
        EXPECT_EQ(answer == IDYES, yes);
        EXPECT_EQ(L"終了しますか？\n", caption);
    }
}
