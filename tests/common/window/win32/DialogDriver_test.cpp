// The dialog driver itself: whatever a script gets wrong, the dialogs it
// meets end and the test goes on (failing) instead of hanging. Plain
// dialogs of the test template (9001) with procedures of their own.
#include <gtest/gtest.h>

#include "tests/common/window/win32/DialogDriver.h"

using namespace tw_test;

namespace {

constexpr WORD kTemplate = 9001;
constexpr DWORD kPatience = 1500;  // ms: the driver's give-up, short here (a loaded machine shows a dialog within it)

// A dialog that ends with 1 on OK (1000) and 0 on Cancel (1001, IDCANCEL).
INT_PTR CALLBACK PlainProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_INITDIALOG)
        return TRUE;
    if (message == WM_COMMAND && (LOWORD(wParam) == 1000 || LOWORD(wParam) == 1001 || LOWORD(wParam) == IDCANCEL)) {
        EndDialog(hWnd, LOWORD(wParam) == 1000 ? 1 : 0);
        return TRUE;
    }
    return FALSE;
}

// A dialog deaf to Cancel and to the close box.
INT_PTR CALLBACK DeafProc(HWND, UINT message, WPARAM, LPARAM)
{
    return message == WM_INITDIALOG || message == WM_CLOSE || message == WM_COMMAND;
}

INT_PTR RunDialog(DLGPROC proc)
{
    return DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kTemplate), nullptr, proc, 0);
}

const wchar_t kCaption[] = L"ウインドウ枠のテスト";

} // namespace

TEST(DialogDriver, AnsweredDialogsEndAndTheScriptIsDone)
{
    cDialogDriver driver({{kCaption, [](HWND dlg) { PostMessageW(dlg, WM_COMMAND, MAKEWPARAM(1000, BN_CLICKED), 0); }}});
    EXPECT_EQ(1, RunDialog(PlainProc));
    EXPECT_TRUE(driver.Done());
}

// Each case would hold its dialog open for ever without the give-up: a step
// that leaves its dialog open, a dialog that comes after the last step, and a
// dialog that ignores the cancel while the script waits for another one.
TEST(DialogDriver, ADialogLeftOpenOrUnexpectedEndsAndTheScriptFails)
{
    {
        cDialogDriver driver({{kCaption, [](HWND) {}}}, kPatience);
        EXPECT_EQ(0, RunDialog(PlainProc));
        EXPECT_FALSE(driver.Done()) << "a step left its dialog open";
    }
    {
        cDialogDriver driver({{kCaption, [](HWND dlg) { PostMessageW(dlg, WM_COMMAND, MAKEWPARAM(1000, 0), 0); }}},
                             kPatience);
        EXPECT_EQ(1, RunDialog(PlainProc));
        EXPECT_EQ(0, RunDialog(PlainProc));
        EXPECT_FALSE(driver.Done()) << "a dialog no step expected";
    }
    {
        cDialogDriver driver({{L"来ないダイアログ", [](HWND) {}}}, kPatience);
        EXPECT_EQ(0, RunDialog(DeafProc));
        EXPECT_FALSE(driver.Done()) << "the awaited dialog never came";
    }
}
