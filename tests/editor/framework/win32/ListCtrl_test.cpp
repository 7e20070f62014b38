// The record list control in a real dialog under Wine: rows, keys through the
// keyboard hook, accelerator and popup-menu commands, the row under a right
// click by the list box's own row height, the top row kept over a refill,
// and the subclassing of the list box from Attach to its destruction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/platform/win32/Sjis.h"
#include "tests/common/window/win32/WindowTestSupport.h"
#include "tests/editor/framework/win32/ListTestPage.h"

using namespace tw_test;

namespace {

std::vector<std::wstring> Rows(HWND list)
{
    std::vector<std::wstring> rows;
    int n = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        int len = static_cast<int>(SendMessageW(list, LB_GETTEXTLEN, i, 0));
        std::wstring w(static_cast<size_t>(len) + 1, L'\0');
        SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(&w[0]));
        w.resize(static_cast<size_t>(len));
        rows.push_back(w);
    }
    return rows;
}

std::string Names(const cCheckedVector<cDbAnime>& v)
{
    std::string s;
    for (const cDbAnime& a : v)
        s += a.m_strName.Str() + ",";
    return s;
}

// A key with Ctrl held, as hardware input.
void PressCtrlKey(HWND dlg, WORD vk)
{
    SendVk(VK_CONTROL, false);
    SendVk(vk, false);
    SendVk(vk, true);
    SendVk(VK_CONTROL, true);
    PumpMessages(dlg);
}

void Focus(cListTestPage& page, int id)
{
    SetForegroundWindow(page.m_hWnd);
    SetFocus(page.Item(id));
    PumpMessages(page.m_hWnd);
}

// The screen point in the middle of a row as the list box draws it.
POINT RowCentre(HWND list, int row)
{
    RECT r = {};
    SendMessageW(list, LB_GETITEMRECT, row, reinterpret_cast<LPARAM>(&r));
    POINT p = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ClientToScreen(list, &p);
    return p;
}

void SendMouse(DWORD flags)
{
    INPUT in = {};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = flags;
    SendInput(1, &in, sizeof in);
}

// A right click at the point, then keys for the popup menu that opens.
void RightClickAndChoose(cListTestPage& page, POINT at, const std::vector<WORD>& keys)
{
    SetForegroundWindow(page.m_hWnd);
    SetCursorPos(at.x, at.y);
    PumpMessages(page.m_hWnd);
    SendMouse(MOUSEEVENTF_RIGHTDOWN);
    SendMouse(MOUSEEVENTF_RIGHTUP);
    for (WORD k : keys) {
        SendVk(k, false);
        SendVk(k, true);
    }
    PumpFor(page.m_hWnd, 300);
}

} // namespace

TEST(ListCtrl, TableRowsAreNumberedAndTheListBoxNoLongerSorts)
{
    cListTestPage page;
    std::vector<std::wstring> rows, slots;
    LONG_PTR style = 0;
    page.Run([&](cListTestPage& p) {
        rows = Rows(p.Item(kTableList));
        slots = Rows(p.Item(kSlotList));
        style = GetWindowLongPtrW(p.Item(kTableList), GWL_STYLE);
    });
    ASSERT_EQ(rows.size(), 12u);  // 11 records from record 1, then the separator
    EXPECT_EQ(rows[0], L"01 アニメ1");
    EXPECT_EQ(rows[10], L"11 アニメ11");
    EXPECT_EQ(rows[11], std::wstring(64, L'-'));
    EXPECT_EQ(style & LBS_SORT, 0);
    EXPECT_EQ(slots.size(), 4u);
}

TEST(ListCtrl, KeysOfTheHookRunTheOperationsOfTheFocusedList)
{
    cListTestPage page;
    std::string afterAppend, afterClear, afterCopyPaste, bound;
    int patternsBefore = 0, patternsAfterInsert = 0, patternsAfterDelete = 0;
    page.Run([&](cListTestPage& p) {
        Focus(p, kTableList);
        PressCtrlKey(p.m_hWnd, 'I');                 // mode 0: append
        afterAppend = Names(p.m_Work);
        // Select the record "アニメ2" (row 1) alone, then Delete clears it.
        SendMessageW(p.Item(kTableList), LB_SETSEL, FALSE, -1);
        SendMessageW(p.Item(kTableList), LB_SETSEL, TRUE, 1);
        SendMessageW(p.Item(kTableList), LB_SETCARETINDEX, 1, 0);
        p.m_Table.m_Ctrl.ReadSel();
        PressKey(p.m_hWnd, VK_DELETE);
        afterClear = Names(p.m_Work);
        // Ctrl+C on row 2, Ctrl+V on row 0.
        SendMessageW(p.Item(kTableList), LB_SETSEL, FALSE, -1);
        SendMessageW(p.Item(kTableList), LB_SETSEL, TRUE, 2);
        SendMessageW(p.Item(kTableList), LB_SETCARETINDEX, 2, 0);
        p.m_Table.m_Ctrl.ReadSel();
        PressCtrlKey(p.m_hWnd, 'C');
        SendMessageW(p.Item(kTableList), LB_SETSEL, FALSE, -1);
        SendMessageW(p.Item(kTableList), LB_SETSEL, TRUE, 0);
        SendMessageW(p.Item(kTableList), LB_SETCARETINDEX, 0, 0);
        p.m_Table.m_Ctrl.ReadSel();
        PressCtrlKey(p.m_hWnd, 'V');
        afterCopyPaste = Names(p.m_Work);
        bound = Names(p.m_Animes);

        // The pattern list (mode 1): Ctrl+I inserts, Delete deletes.
        patternsBefore = p.m_Edit.m_Patterns.Count();
        Focus(p, kPatternList);
        PressCtrlKey(p.m_hWnd, 'I');
        patternsAfterInsert = p.m_Edit.m_Patterns.Count();
        PressKey(p.m_hWnd, VK_DELETE);
        patternsAfterDelete = p.m_Edit.m_Patterns.Count();
    });
    EXPECT_EQ(afterAppend, "アニメ0,アニメ1,アニメ2,アニメ3,アニメ4,アニメ5,アニメ6,アニメ7,アニメ8,アニメ9,アニメ10,アニメ11,,");
    EXPECT_EQ(afterClear, "アニメ0,アニメ1,,アニメ3,アニメ4,アニメ5,アニメ6,アニメ7,アニメ8,アニメ9,アニメ10,アニメ11,,");
    EXPECT_EQ(afterCopyPaste,
              "アニメ0,アニメ3,アニメ1,,アニメ3,アニメ4,アニメ5,アニメ6,アニメ7,アニメ8,アニメ9,アニメ10,アニメ11,,");
    // The project's table is untouched until CtrlToData.
    EXPECT_EQ(bound, "アニメ0,アニメ1,アニメ2,アニメ3,アニメ4,アニメ5,アニメ6,アニメ7,アニメ8,アニメ9,アニメ10,アニメ11,");
    EXPECT_EQ(patternsBefore, 1);
    EXPECT_EQ(patternsAfterInsert, 2);
    EXPECT_EQ(patternsAfterDelete, 1);
}

// A left click on a row, optionally with Shift held.
void ClickRow(cListTestPage& page, HWND list, int row, bool shift)
{
    POINT at = RowCentre(list, row);
    SetForegroundWindow(page.m_hWnd);
    SetCursorPos(at.x, at.y);
    if (shift)
        SendVk(VK_SHIFT, false);
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    SendMouse(MOUSEEVENTF_LEFTUP);
    if (shift)
        SendVk(VK_SHIFT, true);
    PumpFor(page.m_hWnd, 100);
}

TEST(ListCtrl, RowsChosenWithTheMouseAreCutAndPastedWithTheKeys)
{
    cListTestPage page;
    int selCount = -1, caret = -1;
    std::string edit, afterCut, clip, afterPaste, pasteEdit;
    page.Run([&](cListTestPage& p) {
        HWND list = p.Item(kTableList);
        ClickRow(p, list, 2, false);
        ClickRow(p, list, 4, true);          // rows 2 to 4: records 3 to 5
        selCount = p.m_Table.m_Ctrl.GetSelCount();
        caret = p.m_Table.m_Ctrl.m_nCurRow;
        edit = p.m_Edit.m_strName.Str();
        PressCtrlKey(p.m_hWnd, 'X');
        afterCut = Names(p.m_Work);
        for (const cDbAnime& a : p.m_Table.m_Ctrl.m_Clip)
            clip += a.m_strName.Str() + ",";
        ClickRow(p, list, 0, false);
        PressCtrlKey(p.m_hWnd, 'V');
        afterPaste = Names(p.m_Work);
        pasteEdit = p.m_Edit.m_strName.Str();
    });
    EXPECT_EQ(selCount, 3);
    EXPECT_EQ(caret, 4);
    EXPECT_EQ(edit, "アニメ5");
    EXPECT_EQ(afterCut, "アニメ0,アニメ1,アニメ2,アニメ6,アニメ7,アニメ8,アニメ9,アニメ10,アニメ11,");
    EXPECT_EQ(clip, "アニメ3,アニメ4,アニメ5,");
    EXPECT_EQ(afterPaste,
              "アニメ0,アニメ3,アニメ4,アニメ5,アニメ1,アニメ2,アニメ6,アニメ7,アニメ8,アニメ9,アニメ10,アニメ11,");
    EXPECT_EQ(pasteEdit, "アニメ3");
}

TEST(ListCtrl, KeysDoNothingWhileTheListHasNoFocusAndTheSlotListOffersNoOperation)
{
    cListTestPage page;
    std::string before, after;
    page.Run([&](cListTestPage& p) {
        before = Names(p.m_Work) + "|" + Names(p.m_Slots);
        Focus(p, 1000);                     // the OK button
        PressCtrlKey(p.m_hWnd, 'I');
        PressKey(p.m_hWnd, VK_DELETE);
        Focus(p, kSlotList);
        PressCtrlKey(p.m_hWnd, 'I');
        PressKey(p.m_hWnd, VK_DELETE);
        after = Names(p.m_Work) + "|" + Names(p.m_Slots);
    });
    EXPECT_EQ(after, before);
}

TEST(ListCtrl, RightClickSelectsTheRowUnderTheCursorAndItsMenuRunsTheOperation)
{
    cListTestPage page;
    int itemHeight = 0, popups = 0, curRow = -1;
    std::string afterClear, afterPatternDelete;
    std::wstring menuText;
    page.Run([&](cListTestPage& p) {
        HWND list = p.Item(kTableList);
        itemHeight = static_cast<int>(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
        wchar_t text[64] = {};
        GetMenuStringW(p.m_Table.m_Ctrl.m_hMenu, 4, text, 64, MF_BYPOSITION);
        menuText = text;
        // Scrolled by two rows; the click on the fourth visible row is row 5.
        SendMessageW(list, LB_SETTOPINDEX, 2, 0);
        PumpMessages(p.m_hWnd);
        POINT at = RowCentre(list, 5);
        // Escape closes the menu without a command.
        RightClickAndChoose(p, at, {VK_ESCAPE});
        curRow = p.m_Table.m_Ctrl.m_nCurRow;
        // "データのクリア" is the fourth command of menu 112.
        RightClickAndChoose(p, at, {VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN});
        afterClear = Names(p.m_Work);
        // Pattern list: "削除" of menu 115 on its only pattern is refused at the minimum.
        RightClickAndChoose(p, RowCentre(p.Item(kPatternList), 0),
                            {VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN});
        afterPatternDelete = std::to_string(p.m_Edit.m_Patterns.Count());
        popups = p.m_nPopups;
    });
    EXPECT_EQ(menuText, L"データのクリア");
    EXPECT_GT(itemHeight, 12);   // the page's font: rows taller than the editor's 12 pixels
    EXPECT_EQ(curRow, 5);
    EXPECT_EQ(afterClear, "アニメ0,アニメ1,アニメ2,アニメ3,アニメ4,アニメ5,,アニメ7,アニメ8,アニメ9,アニメ10,アニメ11,");
    EXPECT_EQ(afterPatternDelete, "1");
    EXPECT_EQ(popups, 3);
}

TEST(ListCtrl, TheTopRowScrolledToStaysOverARefill)
{
    cListTestPage page;
    int topAfterScroll = -1, topAfterAppend = -1, remembered = -1, rememberedAfterMessage = -1, topAfterClear = -1;
    page.Run([&](cListTestPage& p) {
        HWND list = p.Item(kTableList);
        // Three clicks on the down arrow of the list's own scroll bar.
        RECT wr;
        GetWindowRect(list, &wr);
        POINT arrow = {wr.right - 2 - GetSystemMetrics(SM_CXVSCROLL) / 2,
                       wr.bottom - 2 - GetSystemMetrics(SM_CYVSCROLL) / 2};
        SetForegroundWindow(p.m_hWnd);
        for (int i = 0; i < 3; ++i) {
            SetCursorPos(arrow.x, arrow.y);
            SendMouse(MOUSEEVENTF_LEFTDOWN);
            SendMouse(MOUSEEVENTF_LEFTUP);
            PumpFor(p.m_hWnd, 100);
        }
        topAfterScroll = static_cast<int>(SendMessageW(list, LB_GETTOPINDEX, 0, 0));
        remembered = p.m_Table.m_Ctrl.m_nTopRow;
        Focus(p, kTableList);
        PressCtrlKey(p.m_hWnd, 'I');
        topAfterAppend = static_cast<int>(SendMessageW(list, LB_GETTOPINDEX, 0, 0));
        // Scrolled by a message, not by the scroll bar: the remembered row
        // stays, and the next refill goes back to it.
        SendMessageW(list, LB_SETTOPINDEX, 0, 0);
        rememberedAfterMessage = p.m_Table.m_Ctrl.m_nTopRow;
        PressKey(p.m_hWnd, VK_DELETE);
        topAfterClear = static_cast<int>(SendMessageW(list, LB_GETTOPINDEX, 0, 0));
    });
    EXPECT_EQ(topAfterScroll, 3);
    EXPECT_EQ(remembered, 3);
    EXPECT_EQ(topAfterAppend, 3);
    EXPECT_EQ(rememberedAfterMessage, 3);
    EXPECT_EQ(topAfterClear, 3);
}

namespace {
WNDPROC g_listClassProc = nullptr;
struct DestroySeen {
    bool seen = false;
    LONG_PTR proc = 0;
    HANDLE prop = nullptr;
} g_destroy;

// Stands between the list box class and the control's procedure.
LRESULT CALLBACK Observer(HWND w, UINT m, WPARAM wp, LPARAM lp)
{
    if (m == WM_DESTROY) {
        g_destroy.seen = true;
        g_destroy.proc = GetWindowLongPtrW(w, GWLP_WNDPROC);
        g_destroy.prop = GetPropW(w, L"CTRL_LIST_CLASS");
    }
    return CallWindowProcW(g_listClassProc, w, m, wp, lp);
}

// A list box (id 1160, with the extra style) in a parent window of its own,
// with the observer between its class and any later procedure.
HWND MakeObservedListBox(HWND& parent, DWORD dwStyle)
{
    parent = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr, GetModuleHandleW(nullptr),
                             nullptr);
    HWND list = CreateWindowExW(0, L"LISTBOX", L"", WS_CHILD | LBS_NOTIFY | dwStyle, 0, 0, 100, 100, parent,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(1160)), GetModuleHandleW(nullptr), nullptr);
    if (list)
        g_listClassProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Observer)));
    return list;
}
} // namespace

TEST(ListCtrl, SubclassedOnceAndGivenBackBeforeTheListBoxSeesItsDestruction)
{
    cListTestPage page;
    LONG_PTR attachedProc = 0, afterSecondAttach = 0;
    HANDLE prop = nullptr, propAfterSecond = nullptr;
    page.Run([&](cListTestPage& p) {
        HWND list = p.Item(kTableList);
        attachedProc = GetWindowLongPtrW(list, GWLP_WNDPROC);
        prop = GetPropW(list, L"CTRL_LIST_CLASS");
        p.AttachList(p.m_Table);     // a second attach changes nothing
        afterSecondAttach = GetWindowLongPtrW(list, GWLP_WNDPROC);
        propAfterSecond = GetPropW(list, L"CTRL_LIST_CLASS");
    });
    EXPECT_EQ(attachedProc, reinterpret_cast<LONG_PTR>(&cListCtrlBase::WndProc));
    EXPECT_NE(reinterpret_cast<LONG_PTR>(page.m_lpListProcBefore), attachedProc);
    EXPECT_EQ(prop, static_cast<HANDLE>(static_cast<cListCtrlBase*>(&page.m_Table.m_Ctrl)));
    EXPECT_EQ(afterSecondAttach, attachedProc);
    EXPECT_EQ(propAfterSecond, prop);

    // A list box of its own: the observer's procedure, then the control's.
    HWND parent = nullptr;
    HWND list = MakeObservedListBox(parent, LBS_SORT);
    ASSERT_TRUE(list);
    cDialogBase owner;
    owner.m_hWnd = parent;
    cCheckedVector<cDbAnime> work(3);
    {
        cListItem<cDbAnime> item;
        item.m_Param.Set(1160, nullptr, &work, nullptr, 0, AnimeRow, 0, 0, 9, 0, 0, 0);
        item.m_Ctrl.Attach(&owner, item.m_Param);
        EXPECT_EQ(GetWindowLongPtrW(list, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&cListCtrlBase::WndProc));
        EXPECT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), 3);
    }
    // The control went first: the window has the observer back and no property.
    EXPECT_EQ(GetWindowLongPtrW(list, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&Observer));
    EXPECT_EQ(GetPropW(list, L"CTRL_LIST_CLASS"), nullptr);
    EXPECT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), 3);

    // Attached again, then the window goes first.
    cListItem<cDbAnime> item;
    item.m_Param.Set(1160, nullptr, &work, nullptr, 0, AnimeRow, 0, 0, 9, 0, 0, 0);
    item.m_Ctrl.Attach(&owner, item.m_Param);
    DestroyWindow(parent);
    EXPECT_TRUE(g_destroy.seen);
    EXPECT_EQ(g_destroy.proc, reinterpret_cast<LONG_PTR>(&Observer));
    EXPECT_EQ(g_destroy.prop, nullptr);
    owner.m_hWnd = nullptr;
}

TEST(ListCtrl, ASecondControlOnTheSameListBoxTakesItOver)
{
    // Two controls attached to one list box: messages reach the list box once
    // (the second's procedure once called itself for ever), and when the
    // controls go the window has its earlier procedure back.
    HWND parent = nullptr;
    HWND list = MakeObservedListBox(parent, 0);
    ASSERT_TRUE(list);
    cDialogBase owner;
    owner.m_hWnd = parent;
    cCheckedVector<cDbAnime> work(3), other(5);
    {
        cListItem<cDbAnime> first, second;
        first.m_Param.Set(1160, nullptr, &work, nullptr, 0, AnimeRow, 0, 0, 9, 0, 0, 0);
        first.m_Ctrl.Attach(&owner, first.m_Param);
        second.m_Param.Set(1160, nullptr, &other, nullptr, 0, AnimeRow, 0, 0, 9, 0, 0, 0);
        second.m_Ctrl.Attach(&owner, second.m_Param);
        EXPECT_EQ(GetPropW(list, L"CTRL_LIST_CLASS"), static_cast<HANDLE>(static_cast<cListCtrlBase*>(&second.m_Ctrl)));
        EXPECT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), 5);
        SendMessageW(list, WM_VSCROLL, SB_LINEDOWN, 0);
    }
    EXPECT_EQ(GetWindowLongPtrW(list, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&Observer));
    EXPECT_EQ(GetPropW(list, L"CTRL_LIST_CLASS"), nullptr);
    EXPECT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), 5);
    DestroyWindow(parent);
    owner.m_hWnd = nullptr;
}
