// The shell seam on Windows: the main window and the dialogs of start-up and
// of the requests.
#include "WinTypes.h"

#include <commctrl.h>
#include <shellapi.h>

#include <string>

#include "common/platform/Sys.h"
#include "common/platform/win32/Sjis.h"
#include "common/util/Path.h"
#include "common/util/String.h"
#include "common/window/Hook.h"
#include "common/window/win32/FileDialog.h"
#include "game/data/ReplayFile.h"
#include "game/shell/ShellWindow.h"
#include "game/shell/win32/GameDialogs.h"
#include "game/shell/win32/MainWindow.h"

namespace {
// ShellPrepareWindow fills both handles and ShellReleaseWindow destroys them. Null means that no
// icon of that size was obtained.
HICON g_hIconLarge = nullptr;
HICON g_hIconSmall = nullptr;
}

int32_t ShellDesktopDepth()
{
    // With a null window GetDC gives the DC of the whole screen, so the depth can also be asked
    // while there is no main window.
    HDC dc = GetDC(g_hMainWnd);
    if (!dc)
        return 0;
    // Colour depth is bits per plane times planes: 32 bits on 1 plane give 32.
    const int32_t bpp = GetDeviceCaps(dc, BITSPIXEL) * GetDeviceCaps(dc, PLANES);
    ReleaseDC(g_hMainWnd, dc);
    return bpp;
}

void ShellShowWindow(int32_t nShowState)
{
    if (g_hMainWnd)
        ShowWindow(g_hMainWnd, nShowState);
}

void ShellPrepareWindow(const char* lpTitle)
{
    InitCommonControls();
    MainWindow.Init();
    MainWindow.m_hWnd = g_hMainWnd;
    SetWindowTextW(g_hMainWnd, SjisToWide(lpTitle ? lpTitle : "").c_str());
    // The program file's first icon, when it has one.
    wchar_t path[MAX_PATH] = {};
    const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    // A length of MAX_PATH means the path was cut, so no icon is looked up with it. Each handle is
    // tested on its own below, because either size may be missing.
    if (n > 0 && n < MAX_PATH && ExtractIconExW(path, 0, &g_hIconLarge, &g_hIconSmall, 1) > 0) {
        if (g_hIconLarge)
            SendMessageW(g_hMainWnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(g_hIconLarge));
        if (g_hIconSmall)
            SendMessageW(g_hMainWnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(g_hIconSmall));
    }
}

void ShellReleaseWindow()
{
    UnhookKeyboard();
    if (g_hIconLarge)
        DestroyIcon(g_hIconLarge);
    if (g_hIconSmall)
        DestroyIcon(g_hIconSmall);
    // Cleared so that a second call does not destroy the same icons again.
    g_hIconLarge = g_hIconSmall = nullptr;
}

bool ShellRunStartDialog(cBootConfig& boot)
{
    cStartDialog dialog(boot, g_hMainWnd);
    return dialog.DoModal(0) == IDOK;
}

bool ShellChooseStageFile(char* lpPath, size_t nSize)
{
    char name[260] = {};
    static const char kFilter[] = "StageFile ( *.stg4_*;*.rpl4_* )\0*.stg4_*;*.rpl4_*\0\0";
    if (!OpenFileDialog(g_hMainWnd, name, sizeof name, "data\\stg4\\", "ステージファイルの選択", kFilter, nullptr, 0,
                        nullptr))
        return false;
    // Reached only after a choice: a cancelled dialog leaves the caller's buffer as it was.
    CopyText(lpPath, nSize, name);
    return true;
}

bool ShellChooseReplayFile(char* lpPath, size_t nSize, const char* lpDefault, bool bSave)
{
    // Filters hold NULs: label, NUL, pattern, NUL, NUL.
    auto filter = [](const char* ext) {
        // For "rpl4_*" this builds the label "ReplayFile ( *.rpl4_* )" and the pattern "*.rpl4_*".
        // The NULs are pushed singly, since appending a literal would stop at its first NUL.
        std::string f = std::string("ReplayFile ( *.") + ext + " )";
        f.push_back('\0');
        f += std::string("*.") + ext;
        f.push_back('\0');
        f.push_back('\0');
        return f;
    };
    char name[260] = {};
    bool chosen;
    if (bSave) {
        CopyText(name, sizeof name, lpDefault ? lpDefault : "");
        StripDirectory(name);
        // The filter's string is a temporary that lives until the end of the full expression, so
        // its text stays valid while the dialog runs. A pointer kept beyond it would dangle.
        chosen = SaveFileDialog(g_hMainWnd, name, "user_data\\rpl4\\", "保存先のファイル選択",
                                filter(ReplayExtension()).c_str(), ReplayExtension(), 1);
    } else {
        chosen = OpenFileDialog(g_hMainWnd, name, sizeof name, "user_data\\rpl4", "リプレイファイルの選択",
                                filter("rpl4_*").c_str(), "rpl4_*", 0, nullptr);
    }
    if (!chosen)
        return false;
    MakeRelativePath(name);
    CopyText(lpPath, nSize, name);
    return true;
}

void ShellRunNameDialog()
{
    cNameDialog dialog(NameDialogTarget(), g_hMainWnd);
    // The result is dropped, so the caller cannot tell from this call how the dialog ended.
    dialog.DoModal(0);
}
