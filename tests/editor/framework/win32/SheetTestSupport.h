// What the tests of the editor's property sheets and their pages share: the
// window manager's loop a modeless sheet lives in, the sheet's buttons, and
// the author's acts on a page's controls through real window messages with
// what the controls show (texts in Shift-JIS).
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/platform/win32/Sjis.h"
#include "common/window/win32/DialogBase.h"
#include "common/window/win32/DlgManager.h"
#include "editor/framework/win32/PropSheet.h"
#include "tests/common/window/win32/WindowTestSupport.h"

#include <commctrl.h>

namespace sheet_test {

// The window manager's loop until done() holds or ms have passed (a closed
// sheet is reaped there), resting sleepMs between passes.
template <class F>
void RunManagerLoop(cDlgManager& manager, F done, DWORD ms = 5000, DWORD sleepMs = 5)
{
    const DWORD start = GetTickCount();
    while (!done() && GetTickCount() - start < ms) {
        PostThreadMessageW(GetCurrentThreadId(), WM_NULL, 0, 0);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (!manager.PreTranslate(&msg)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
        }
        Sleep(sleepMs);
    }
}

// A sheet button (PSBTN_OK, PSBTN_CANCEL, PSBTN_APPLYNOW) of the sheet in
// *slot; a closing button waits for the sheet to be reaped through the slot.
inline void PressSheetButton(cDlgManager& manager, cPropSheet*& slot, int button)
{
    ASSERT_NE(nullptr, slot);
    PostMessageW(slot->m_hWnd, PSM_PRESSBUTTON, static_cast<WPARAM>(button), 0);
    if (button == PSBTN_APPLYNOW)
        RunManagerLoop(manager, [] { return false; }, 100);
    else
        RunManagerLoop(manager, [&] { return slot == nullptr; });
    ASSERT_EQ(button == PSBTN_APPLYNOW, slot != nullptr);
}

inline HWND Item(cDialogBase* page, int id) { return GetDlgItem(page->m_hWnd, id); }
inline std::string Text(cDialogBase* page, int id) { return WideToSjis(tw_test::WindowText(Item(page, id)).c_str()); }
inline void SetText(cDialogBase* page, int id, const char* text)
{
    SetWindowTextW(Item(page, id), SjisToWide(text).c_str());
    tw_test::PumpMessages();
}
// Combo row pos chosen, as the author's pick does.
inline void Choose(cDialogBase* page, int id, int pos)
{
    HWND c = Item(page, id);
    SendMessageW(c, CB_SETCURSEL, static_cast<WPARAM>(pos), 0);
    SendMessageW(page->m_hWnd, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(c));
    tw_test::PumpMessages();
}
inline void ClickItem(cDialogBase* page, int id)
{
    SendMessageW(Item(page, id), BM_CLICK, 0, 0);
    tw_test::PumpMessages();
}
inline int Selected(cDialogBase* page, int id)
{
    return static_cast<int>(SendMessageW(Item(page, id), CB_GETCURSEL, 0, 0));
}
// The texts of a combo's rows or a list box's (its count and text messages).
inline std::vector<std::string> ItemStrings(cDialogBase* page, int id, UINT countMessage, UINT textMessage)
{
    std::vector<std::string> v;
    HWND c = Item(page, id);
    const int n = static_cast<int>(SendMessageW(c, countMessage, 0, 0));
    for (int i = 0; i < n; ++i) {
        wchar_t buf[256] = {};
        SendMessageW(c, textMessage, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
        v.push_back(WideToSjis(buf));
    }
    return v;
}
inline std::vector<std::string> Choices(cDialogBase* page, int id)
{
    return ItemStrings(page, id, CB_GETCOUNT, CB_GETLBTEXT);
}
inline std::vector<std::string> Rows(cDialogBase* page, int id) { return ItemStrings(page, id, LB_GETCOUNT, LB_GETTEXT); }
inline bool Enabled(cDialogBase* page, int id) { return IsWindowEnabled(Item(page, id)) != 0; }
inline bool Shown(cDialogBase* page, int id) { return IsWindowVisible(Item(page, id)) != 0; }
inline bool Checked(cDialogBase* page, int id) { return IsDlgButtonChecked(page->m_hWnd, id) == BST_CHECKED; }

} // namespace sheet_test
