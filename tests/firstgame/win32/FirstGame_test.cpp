// A game made with the editor alone and played by the game: the editor runs
// in this process as editor.exe runs it (its start-up, message loop and
// exit), on a folder that holds only the template of a new project, and a
// script of steps on a thread timer works its windows and dialogs as an
// author would, with real window messages: the database window, a stage of 40
// cells with a block, coins, a goal, a patrolling enemy and a hero of its own
// (data sheets, flow page, key condition, command and effect choosers and
// their dialogs), painted with the pens, saved; the world map's one world
// starting it; the system settings. The test writes no data file. The whole
// game's test play names what the game is started with; the game then plays a
// copy of the folder in this process with scripted keys from the title
// through the stage's clear back to the world map, the world cleared; the
// hero walks, jumps and fires by the flows made. Last, game.exe alone is
// started in the copy and shows its window under the author's title. With
// TW_TRACE set each step
// is printed; with TW_SHOTS_DIR the README's pictures are made.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "common/platform/Sys.h"
#include "common/platform/win32/Sjis.h"
#include "editor/data/EditState.h"
#include "editor/data/StageDocument.h"
#include "editor/shell/win32/AppWindow.h"
#include "editor/shell/win32/EditorApp.h"
#include "editor/shell/win32/GameFinder.h"
#include "editor/shell/win32/StageEditWindow.h"
#include "editor/shell/settings/win32/StageSettingsSheetIds.h"
#include "editor/framework/win32/PropSheet.h"
#include "editor/objects/palettes/win32/PaletteWindow.h"
#include "editor/database/DatabaseSheetIds.h"
#include "editor/database/win32/DatabaseSheet.h"
#include "editor/objects/sheets/win32/BlockDataSheetIds.h"
#include "editor/objects/sheets/win32/CharaDataSheetIds.h"
#include "editor/flows/CommandKinds.h"
#include "editor/flows/win32/CommandChooserIds.h"
#include "editor/flows/win32/CommandDialogIds.h"
#include "editor/flows/win32/JumpDialogIds.h"
#include "editor/flows/win32/KeyCondDialogIds.h"
#include "editor/flows/win32/MoveDialogIds.h"
#include "editor/flows/win32/ShotDialogIds.h"
#include "editor/objects/sheets/win32/ItemDataSheetIds.h"
#include "editor/objects/sheets/win32/DataSheet.h"
#include "editor/framework/win32/InputDialogIds.h"
#include "editor/shell/settings/SystemSettingsIds.h"
#include "editor/shell/settings/win32/SettingsSheet.h"
#include "editor/objects/worldmap/win32/WorldMapIds.h"
#include "editor/objects/worldmap/win32/WorldMapWindow.h"
#include "game/data/records/EdWorldMap.h"
#include "game/shell/Game.h"
#include "game/play/GameShot.h"
#include "game/play/PlayScene.h"
#include "game/data/DataPaths.h"
#include "game/data/records/Database.h"
#include "game/data/records/EdPalette.h"
#include "game/data/records/EdStage.h"
#include "tests/game/shell/win32/GameProcess.h"
#include "tests/game/shell/win32/InProcessGame.h"

#include <commctrl.h>

using namespace tw_test;

namespace {

// ---- the author's script ----

// One step: when ready() holds, act() runs (once); a step that is not ready
// within the patience gives the script up.
struct cStep {
    std::string name;
    std::function<bool()> ready;
    std::function<void()> act;
};

struct cScript {
    std::deque<cStep> steps;
    std::string failed;          // the step that gave up
    std::string current;         // the step whose act runs
    DWORD waitStart = 0;
    UINT_PTR timer = 0;
    bool running = false;
};
cScript g_script;

// Generous for a loaded machine: it costs nothing while the steps go on.
constexpr DWORD kPatienceMs = 60000;

std::string OpenDialogs();
void Trace(const char* what);
bool EditorReady();

BOOL CALLBACK CancelDialog(HWND w, LPARAM lp)
{
    wchar_t cls[32] = {};
    GetClassNameW(w, cls, 32);
    if (wcscmp(cls, L"#32770") != 0 || !IsWindowVisible(w))
        return TRUE;
    PostMessageW(w, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    if (lp)
        EndDialog(w, IDCANCEL);
    return TRUE;
}

// The thread timer fires in the editor's loop and in every modal loop.
void CALLBACK RunScript(HWND, UINT, UINT_PTR, DWORD)
{
    cScript& s = g_script;
    if (!s.failed.empty()) {
        // Given up: whatever is open is cancelled (ended when it stays),
        // then the editor's loop is ended without its questions.
        const bool deaf = GetTickCount() - s.waitStart > 1000;
        EnumThreadWindows(GetCurrentThreadId(), CancelDialog, deaf ? 1 : 0);
        PostQuitMessage(3);
        return;
    }
    if (s.running) {
        // An act's own loop: the next step waits for the act, but an act
        // stuck in a modal loop gives the script up like a step never ready.
        if (GetTickCount() - s.waitStart > kPatienceMs) {
            s.failed = s.current + " (its act)" + OpenDialogs();
            s.waitStart = GetTickCount();
        }
        return;
    }
    if (s.steps.empty()) {
        if (GetTickCount() - s.waitStart > kPatienceMs) {
            s.failed = "(the end)" + OpenDialogs();
            s.waitStart = GetTickCount();
        }
        return;
    }
    cStep& step = s.steps.front();
    // Every step works the stage editor: none is ready before it is.
    if (!EditorReady() || !step.ready()) {
        if (GetTickCount() - s.waitStart > kPatienceMs) {
            s.failed = step.name + OpenDialogs();
            s.waitStart = GetTickCount();
        }
        return;
    }
    const cStep taken = std::move(step);
    s.steps.pop_front();
    s.waitStart = GetTickCount();
    Trace(taken.name.c_str());
    s.current = taken.name;
    s.running = true;
    if (taken.act)
        taken.act();
    s.running = false;
    // A slow act (a picture taken) leaves the next step its whole patience.
    if (s.failed.empty())
        s.waitStart = GetTickCount();
}

void Trace(const char* what)
{
    if (getenv("TW_TRACE")) {
        std::printf("%lu ms: %s\n", static_cast<unsigned long>(GetTickCount() % 1000000), what);
        std::fflush(stdout);
    }
}

// ---- finding and working windows ----

struct cFind {
    std::wstring title;
    HWND found;
};

BOOL CALLBACK FindShownDialog(HWND w, LPARAM lp)
{
    auto* f = reinterpret_cast<cFind*>(lp);
    wchar_t cls[32] = {}, title[256] = {};
    GetClassNameW(w, cls, 32);
    GetWindowTextW(w, title, 256);
    if (wcscmp(cls, L"#32770") == 0 && IsWindowVisible(w) && IsWindowEnabled(w) && f->title == title) {
        f->found = w;
        return FALSE;
    }
    return TRUE;
}

// A shown, enabled dialog of this thread with the caption; null when none.
HWND Dialog(const char* title)
{
    cFind f = {SjisToWide(title), nullptr};
    EnumThreadWindows(GetCurrentThreadId(), FindShownDialog, reinterpret_cast<LPARAM>(&f));
    return f.found;
}

BOOL CALLBACK ListShownDialog(HWND w, LPARAM lp)
{
    wchar_t cls[32] = {}, title[256] = {};
    GetClassNameW(w, cls, 32);
    GetWindowTextW(w, title, 256);
    if (wcscmp(cls, L"#32770") == 0 && IsWindowVisible(w))
        *reinterpret_cast<std::string*>(lp) += std::string(" [") + WideToSjis(title) + "]";
    return TRUE;
}

// The captions of the dialogs shown when a step gave up.
std::string OpenDialogs()
{
    std::string s;
    EnumThreadWindows(GetCurrentThreadId(), ListShownDialog, reinterpret_cast<LPARAM>(&s));
    return s;
}

void SetText(HWND dlg, int id, const char* text) { SetDlgItemTextW(dlg, id, SjisToWide(text).c_str()); }

void PostClick(HWND dlg, int id)
{
    PostMessageW(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dlg, id)));
}

// A command of the stage editor window's menu or toolbar, posted: a command
// that opens a modal dialog returns only when it closes.
void PostCommand(WORD id) { PostMessageW(StageEditor->m_hWnd, WM_COMMAND, id, 0); }

// A name typed into a file dialog's name box, then its OK button.
void TypeFileName(HWND files, const char* name)
{
    const std::wstring w = SjisToWide(name);
    for (int id : {0x47c, 0x480})   // the name combo (cmb13) or edit (edt1)
        if (HWND ctrl = GetDlgItem(files, id))
            SendMessageW(ctrl, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(w.c_str()));
    PostMessageW(files, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

// A click on entry i of a palette window (the left button chooses the pen,
// the right one opens the entry's data sheet).
void ClickPalette(const cPaletteWindow* w, int i, UINT down = WM_LBUTTONDOWN)
{
    const int x = w->m_nDrawX + i % 8 * 32 + 16, y = w->m_nDrawY + (i / 8 - w->TopRow()) * 32 + 16;
    SendMessageW(w->m_hWnd, down, down == WM_LBUTTONDOWN ? MK_LBUTTON : MK_RBUTTON, MAKELPARAM(x, y));
    SendMessageW(w->m_hWnd, down + 1, 0, MAKELPARAM(x, y));
}

// The id of a shown button of a dialog by its text; 0 when none.
int ButtonSaying(HWND dlg, const char* text)
{
    const std::wstring want = SjisToWide(text);
    for (HWND c = GetWindow(dlg, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        wchar_t t[64] = {};
        GetWindowTextW(c, t, 64);
        if (IsWindowVisible(c) && want == t)
            return GetDlgCtrlID(c);
    }
    return 0;
}

// A row of a list box chosen as a click chooses it.
void SelectRow(HWND page, int id, int row)
{
    HWND list = GetDlgItem(page, id);
    SendMessageW(list, LB_SETSEL, FALSE, -1);
    SendMessageW(list, LB_SETSEL, TRUE, row);
    SendMessageW(list, LB_SETCARETINDEX, row, 0);
    SendMessageW(page, WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
}

// The stage's own palette of blocks (0), charas (1) or items (2).
cPaletteWindow* StagePalette(int kind = 0) { return StageEditor->Palette(1, kind); }

// A combo's choice made as the author picks it.
void Pick(HWND dlg, int id, int pos)
{
    HWND combo = GetDlgItem(dlg, id);
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(pos), 0);
    SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
}

// A check box clicked until it shows the state wanted.
void Tick(HWND dlg, int id, bool on)
{
    if ((IsDlgButtonChecked(dlg, id) == BST_CHECKED) != on)
        SendDlgItemMessageW(dlg, id, BM_CLICK, 0, 0);
}

// The OK button of the editor's own dialogs.
constexpr int kEditorOk = 1000;

// The stage palette's entry that becomes the hero (set when it is made).
int g_nHero = 0;

cDataSheetBase* HeroSheet() { return static_cast<cDataSheetBase*>(StagePalette(1)->m_lpSheet); }

// No dialog of the flow page's is open.
bool FlowDialogsClosed()
{
    for (const char* c : {"キー条件", "コマンド", "直線移動", "ジャンプ", "ショット"})
        if (Dialog(c))
            return false;
    return true;
}

// One flow of the hero made on the flow page: the first replaces the
// default chara's patrol, the others are inserted at the list's end; a key
// condition (the key pressed, any time long) and one command made through
// the command chooser and its dialog.
void AddHeroFlow(std::deque<cStep>& steps, const std::string& name, bool first, int key, bool repeat, int chooser,
                 const char* caption, std::function<void(HWND)> fill)
{
    steps.push_back({name, FlowDialogsClosed, [first] {
                         HWND page = HeroSheet()->Page(3)->m_hWnd;
                         HWND list = GetDlgItem(page, IDC_FLOW_LIST);
                         auto rows = [list] { return static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0)); };
                         if (first) {
                             // The default chara's other flows go (the last row is the separator).
                             for (int n = rows(); n > 2 && rows() == n; --n) {
                                 SelectRow(page, IDC_FLOW_LIST, 1);
                                 SendMessageW(page, WM_COMMAND, MAKEWPARAM(IDC_FLOW_DELETE, BN_CLICKED),
                                              reinterpret_cast<LPARAM>(GetDlgItem(page, IDC_FLOW_DELETE)));
                             }
                             SelectRow(page, IDC_FLOW_LIST, 0);
                             SelectRow(page, IDC_FLOW_COMMANDS, 0);
                             SendMessageW(page, WM_COMMAND, MAKEWPARAM(IDC_FLOW_CMD_DELETE, BN_CLICKED),
                                          reinterpret_cast<LPARAM>(GetDlgItem(page, IDC_FLOW_CMD_DELETE)));
                         } else {
                             // The separator row: a new flow goes in at the end.
                             SelectRow(page, IDC_FLOW_LIST, rows() - 1);
                             SendMessageW(page, WM_COMMAND, MAKEWPARAM(IDC_FLOW_INSERT, BN_CLICKED),
                                          reinterpret_cast<LPARAM>(GetDlgItem(page, IDC_FLOW_INSERT)));
                         }
                         PostClick(page, IDC_FLOW_KEY_INSERT);
                     }});
    steps.push_back({name + " key", [] { return Dialog("キー条件") != nullptr; },
                     [key] {
                         HWND dlg = Dialog("キー条件");
                         Pick(dlg, key, 1);
                         Tick(dlg, IDC_KEYCOND_ANY_TIME, true);
                         PostClick(dlg, kEditorOk);
                     }});
    steps.push_back({name + " command", FlowDialogsClosed, [repeat] {
                         HWND page = HeroSheet()->Page(3)->m_hWnd;
                         Tick(page, IDC_FLOW_REPEAT, repeat);
                         SelectRow(page, IDC_FLOW_COMMANDS, 0);
                         PostClick(page, IDC_FLOW_CMD_INSERT);
                     }});
    steps.push_back({name + " chooser", [] { return Dialog("コマンド") != nullptr; },
                     [chooser] { PostClick(Dialog("コマンド"), chooser); }});
    steps.push_back({name + " dialog", [caption] { return Dialog(caption) != nullptr; },
                     [caption, fill] {
                         HWND dlg = Dialog(caption);
                         fill(dlg);
                         PostClick(dlg, kEditorOk);
                     }});
}

// The stage view scrolled so that the cell shows; its client point.
POINT CellPoint(int cellX, int cellY)
{
    cStageEditWindow* e = StageEditor;
    return {e->m_nDrawX + (cellX - e->ViewCol()) * 32 + 16, e->m_nDrawY + (cellY - e->ViewRow()) * 32 + 16};
}

// The view's horizontal scroll bar moved as a drag of its box leaves it.
void ScrollToColumn(int col)
{
    HWND bar = GetDlgItem(StageEditor->m_hWnd, 1008);
    SetScrollPos(bar, SB_CTL, col, TRUE);
    SendMessageW(StageEditor->m_hWnd, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, col), reinterpret_cast<LPARAM>(bar));
}

void ClickCell(int cellX, int cellY)
{
    if (cellX < StageEditor->ViewCol() || cellX >= StageEditor->ViewCol() + 10)
        ScrollToColumn(cellX > 10 ? cellX - 10 : 0);
    const POINT p = CellPoint(cellX, cellY);
    SendMessageW(StageEditor->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
    SendMessageW(StageEditor->m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
}

cWorldMapWindow* WorldMapWindow() { return StageEditor ? StageEditor->WorldMapWindow() : nullptr; }

// A mouse message at the middle of a cell of the world map.
void WorldMapMouse(UINT message, int x, int y)
{
    cWorldMapWindow* w = WorldMapWindow();
    const int px = w->m_nDrawX + (x - w->ViewCol()) * 32 + 16;
    const int py = w->m_nDrawY + (y - w->ViewRow()) * 32 + 16;
    SendMessageW(w->m_hWnd, message, 0, MAKELPARAM(px, py));
}

// With TW_SHOTS_DIR (a folder of the host) set, the window's picture as a
// small PNG there, for the README's walk-through.
void Shot(HWND window, const char* name)
{
    const char* dir = getenv("TW_SHOTS_DIR");
    char display[64] = {};
    RECT r = {};
    if (!dir || !window || !GetEnvironmentVariableA("DISPLAY", display, sizeof display) || !GetWindowRect(window, &r))
        return;
    // What a repaint still owes is drawn first and reaches the display.
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    GdiFlush();
    for (const DWORD start = GetTickCount(); GetTickCount() - start < 100; Sleep(5)) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                PostQuitMessage(static_cast<int>(msg.wParam));   // for the loop it belongs to
                break;
            }
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    char crop[64];
    std::snprintf(crop, sizeof crop, "%ldx%ld+%ld+%ld", r.right - r.left, r.bottom - r.top, r.left, r.top);
    // The picture is written beside the old one and replaces it only once
    // whole: a capture that fails leaves the committed picture alone.
    const std::string file = std::string(dir) + "/" + name + ".png";
    const std::string cmd = std::string("/bin/sh -c \"/usr/bin/import -display ") + display +
                            " -window root -crop " + crop + " -resize 50% -colors 32 png:'" + file +
                            ".part' && mv '" + file + ".part' '" + file + ".new'\"";
    const std::wstring done = SjisToWide(("Z:" + file + ".new").c_str());
    const std::wstring target = SjisToWide(("Z:" + file).c_str());
    DeleteFileW(done.c_str());
    std::wstring wcmd = SjisToWide(cmd.c_str());
    STARTUPINFOW si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    if (!CreateProcessW(nullptr, &wcmd[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return;
    WaitForSingleObject(pi.hProcess, 20000);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    // The host program may outlive the handle: the finished file appears
    // in one rename.
    for (int i = 0; i < 2000 && GetFileAttributesW(done.c_str()) == INVALID_FILE_ATTRIBUTES; ++i)
        Sleep(10);
    if (GetFileAttributesW(done.c_str()) != INVALID_FILE_ATTRIBUTES)
        MoveFileExW(done.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING);
}

// ---- the boxes and the game's start ----

std::vector<std::string> g_boxes;
int AnswerBox(const char* text, const char* caption, UINT)
{
    g_boxes.push_back(std::string(caption) + ": " + text);
    // The new project's data, the save questions and the exit: yes.
    return IDYES;
}

struct cLaunch {
    std::string file, params;
};
std::vector<cLaunch> g_launches;
intptr_t RecordLaunch(HWND, const char*, const char* file, const char* params, int)
{
    g_launches.push_back({file, params ? params : ""});
    return 42;
}

class FirstGameTest : public ::testing::Test {
protected:
    TempDir m_dir;
    void SetUp() override
    {
        // What a player unpacks, less the game's data: the editor offers to
        // make a new project from its template.
        ASSERT_TRUE(PrepareGameFolder());
        ASSERT_TRUE(SysRemoveTree("data"));
        ASSERT_TRUE(SysIsDirectory("default"));
        g_boxes.clear();
        g_launches.clear();
        SysSetMessageBoxHook(AnswerBox);
        SetGameLaunchHook(RecordLaunch);
    }
    void TearDown() override
    {
        SetGameLaunchHook(nullptr);
        SysSetMessageBoxHook(nullptr);
    }

    // Runs the editor with the script's steps; true when every step ran.
    bool RunEditorWith(std::deque<cStep> steps)
    {
        g_script = cScript();
        g_script.steps = std::move(steps);
        g_script.waitStart = GetTickCount();
        g_script.timer = SetTimer(nullptr, 0, 20, RunScript);
        m_nExit = RunEditor(GetModuleHandleW(nullptr));
        KillTimer(nullptr, g_script.timer);
        return g_script.steps.empty() && g_script.failed.empty();
    }
    int m_nExit = -1;
};

bool Always() { return true; }

// A stage is open in the stage editor window and its palettes exist.
bool EditorReady() { return StageEditor && StageEditor->m_hWnd && StageEditor->Palette(0, 0); }

} // namespace

TEST_F(FirstGameTest, AGameMadeThroughTheEditorsWindowsIsPlayedToTheWorldsClear)
{
    const char kStage[] = "data\\stg4\\First.stg4_666";
    std::deque<cStep> steps = {
        // A new stage from the template (one screen of ground and the hero).
        // A picture and an animation set in the database window.
        {"editor", EditorReady, [] { SendMessageW(StageEditor->m_hWnd, WM_COMMAND, kCmdDatabase, 0); }},
        {"database", [] { return Dialog("データベース") != nullptr; },
         [] {
             HWND sheet = Dialog("データベース");
             const struct {
                 int page;
                 const char* name;
                 const char* path;
             } records[] = {{kDbPagePicture, "はじめての絵", "bmp\\picture\\first.bmp"},
                            {kDbPageAnimeSet, "はじめての動き", nullptr}};
             for (const auto& r : records) {
                 SendMessageW(sheet, PSM_SETCURSEL, static_cast<WPARAM>(r.page), 0);
                 HWND page = PropSheet_GetCurrentPageHwnd(sheet);
                 SendMessageW(page, WM_COMMAND, MAKEWPARAM(IDC_DB_NEW, BN_CLICKED),
                              reinterpret_cast<LPARAM>(GetDlgItem(page, IDC_DB_NEW)));
                 SetText(page, IDC_DB_NAME, r.name);
                 if (r.path)
                     SetText(page, IDC_DB_PATH, r.path);
             }
             PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
         }},
        {"database closed", [] { return Dialog("データベース") == nullptr; }, [] { PostCommand(kCmdNewStage); }},
        {"new stage", [] { return Dialog("ステージの新規作成") != nullptr; },
         [] { PostClick(Dialog("ステージの新規作成"), kEditorOk); }},
        // Forty cells wide in the stage settings.
        {"new stage made", [] { return !Dialog("ステージの新規作成") && StageEditor->StageSettingsSheet() == nullptr; },
         [] { SendMessageW(StageEditor->m_hWnd, WM_COMMAND, kCmdStageSettings, 0); }},
        {"settings", [] { return StageEditor->StageSettingsSheet() != nullptr; },
         [] {
             cPropSheet* sheet = StageEditor->StageSettingsSheet();
             HWND page = PropSheet_GetCurrentPageHwnd(sheet->m_hWnd);
             SetText(page, IDC_SB_WIDTH, "40");
             PropSheet_PressButton(sheet->m_hWnd, PSBTN_OK);
         }},
        // A block of the stage's own: one more entry in the stage's block
        // palette ("データ数"), made in the block data sheet.
        {"settings closed", [] { return StageEditor->StageSettingsSheet() == nullptr; },
         [] { PostMessageW(StagePalette()->m_hWnd, WM_COMMAND, kCmdEntryCount, 0); }},
        {"entry count", [] { return Dialog("データ数") != nullptr; },
         [] {
             HWND dlg = Dialog("データ数");
             SetText(dlg, IDC_INPUT_EDIT, "1");
             PostClick(dlg, kEditorOk);
         }},
        {"block data sheet", [] { return !Dialog("データ数") && StagePalette()->GetCount() == 2; },
         [] { ClickPalette(StagePalette(), 1, WM_RBUTTONDOWN); }},
        {"block data sheet shown", [] { return StagePalette()->m_lpSheet != nullptr; },
         [] {
             auto* sheet = static_cast<cDataSheetBase*>(StagePalette()->m_lpSheet);
             SetText(sheet->Page(0)->m_hWnd, IDC_BLOCK_NAME, "はじめての床");
             SetText(sheet->Page(0)->m_hWnd, IDC_BLOCK_GRAPHIC, "3");
             PostMessageW(sheet->m_hWnd, PSM_PRESSBUTTON, PSBTN_OK, 0);
         }},
        // A coin and a goal of the stage's own: two more item entries (each
        // starts as the project's default item, a coin), named in the item
        // data sheet; the goal's effect made a stage clear in the effect
        // chooser and the stage clear dialog.
        {"block made", [] { return StagePalette()->m_lpSheet == nullptr; },
         [] { PostMessageW(StagePalette(2)->m_hWnd, WM_COMMAND, kCmdEntryCount, 0); }},
        {"item count", [] { return Dialog("データ数") != nullptr; },
         [] {
             HWND dlg = Dialog("データ数");
             SetText(dlg, IDC_INPUT_EDIT, "2");
             PostClick(dlg, kEditorOk);
         }},
        {"coin", [] { return !Dialog("データ数") && StagePalette(2)->GetCount() == 3; },
         [] { ClickPalette(StagePalette(2), 1, WM_RBUTTONDOWN); }},
        {"item data sheet shown", [] { return StagePalette(2)->m_lpSheet != nullptr; },
         [] {
             auto* sheet = static_cast<cDataSheetBase*>(StagePalette(2)->m_lpSheet);
             SetText(sheet->Page(0)->m_hWnd, IDC_ITEM1_NAME, "はじめてのコイン");
             PostMessageW(sheet->m_hWnd, PSM_PRESSBUTTON, PSBTN_OK, 0);
         }},
        {"coin made", [] { return StagePalette(2)->m_lpSheet == nullptr; },
         [] { ClickPalette(StagePalette(2), 2, WM_RBUTTONDOWN); }},
        {"goal sheet shown", [] { return StagePalette(2)->m_lpSheet != nullptr; },
         [] {
             auto* sheet = static_cast<cDataSheetBase*>(StagePalette(2)->m_lpSheet);
             SetText(sheet->Page(0)->m_hWnd, IDC_ITEM1_NAME, "はじめてのゴール");
             SetText(sheet->Page(0)->m_hWnd, IDC_ITEM1_GRAPHIC,
                     std::to_string(CommonPalette.m_Items.At(3).m_sGraphic).c_str());
             SendMessageW(sheet->m_hWnd, PSM_SETCURSEL, 1, 0);
             HWND page = sheet->Page(1)->m_hWnd;
             // The coin's score effect goes; a stage clear comes instead.
             SelectRow(page, IDC_ITEM2_EFFECTS, 0);
             SendMessageW(page, WM_COMMAND, MAKEWPARAM(IDC_ITEM2_EFFECT_DELETE, BN_CLICKED),
                          reinterpret_cast<LPARAM>(GetDlgItem(page, IDC_ITEM2_EFFECT_DELETE)));
             SelectRow(page, IDC_ITEM2_EFFECTS, 0);
             PostClick(page, IDC_ITEM2_EFFECT_INSERT);
         }},
        {"effect chooser", [] { return Dialog("コマンド") != nullptr; },
         [] {
             HWND chooser = Dialog("コマンド");
             PostClick(chooser, ButtonSaying(chooser, "ステージクリア"));
         }},
        {"stage clear", [] { return Dialog("ステージクリア") != nullptr; },
         [] { PostClick(Dialog("ステージクリア"), kEditorOk); }},
        {"goal made", [] { return !Dialog("ステージクリア") && !Dialog("コマンド"); },
         [] {
             auto* sheet = static_cast<cDataSheetBase*>(StagePalette(2)->m_lpSheet);
             PostMessageW(sheet->m_hWnd, PSM_PRESSBUTTON, PSBTN_OK, 0);
         }},
        // An enemy of the stage's own (a new chara entry starts as the
        // project's default chara): its walk replaced on the flow page by a
        // patrol made in the command chooser and the movement dialog.
        {"items made", [] { return StagePalette(2)->m_lpSheet == nullptr; },
         [] { ClickPalette(StagePalette(1), 1, WM_RBUTTONDOWN); }},
        {"chara data sheet shown", [] { return StagePalette(1)->m_lpSheet != nullptr; },
         [] {
             auto* sheet = static_cast<cDataSheetBase*>(StagePalette(1)->m_lpSheet);
             SetText(sheet->Page(0)->m_hWnd, IDC_CHARA1_NAME, "はじめての敵");
             SendMessageW(sheet->m_hWnd, PSM_SETCURSEL, 3, 0);
             HWND page = sheet->Page(3)->m_hWnd;
             SelectRow(page, IDC_FLOW_LIST, 0);
             SelectRow(page, IDC_FLOW_COMMANDS, 0);
             SendMessageW(page, WM_COMMAND, MAKEWPARAM(IDC_FLOW_CMD_DELETE, BN_CLICKED),
                          reinterpret_cast<LPARAM>(GetDlgItem(page, IDC_FLOW_CMD_DELETE)));
             SelectRow(page, IDC_FLOW_COMMANDS, 0);
             PostClick(page, IDC_FLOW_CMD_INSERT);
         }},
        {"command chooser", [] { return Dialog("コマンド") != nullptr; },
         [] { PostClick(Dialog("コマンド"), IDC_CHOOSE_GROUND_TURN_MOVE); }},
        {"patrol", [] { return Dialog("地上折り返し移動") != nullptr; },
         [] {
             HWND dlg = Dialog("地上折り返し移動");
             SetText(dlg, IDC_CMD_TIME, "10");
             SetText(dlg, IDC_MOVE_SPEED, "12");
             PostClick(dlg, kEditorOk);
         }},
        {"patrol made", [] { return !Dialog("地上折り返し移動") && !Dialog("コマンド"); },
         [] {
             auto* sheet = static_cast<cDataSheetBase*>(StagePalette(1)->m_lpSheet);
             PostMessageW(sheet->m_hWnd, PSM_PRESSBUTTON, PSBTN_OK, 0);
         }},
        // Ground under the new columns, painted with the new block; the
        // enemy on a ledge, the new hero in the template hero's place, coins
        // on the way and the goal at the far end.
        {"hero made", [] { return StagePalette(1)->m_lpSheet == nullptr; },
         [] {
             SendMessageW(StageEditor->m_hWnd, WM_COMMAND, kCmdLayerBlocks, 0);
             ClickPalette(StagePalette(), 1);
             for (int x = 20; x < 40; ++x)
                 ClickCell(x, 13);
             // A ledge above the way for the enemy to patrol.
             for (int x = 12; x < 18; ++x)
                 ClickCell(x, 9);
             SendMessageW(StageEditor->m_hWnd, WM_COMMAND, kCmdLayerCharas, 0);
             ClickPalette(StagePalette(1), 1);
             ClickCell(14, 8);
             ClickPalette(StagePalette(1), g_nHero);
             ClickCell(2, 12);
             SendMessageW(StageEditor->m_hWnd, WM_COMMAND, kCmdLayerItems, 0);
             ClickPalette(StagePalette(2), 1);
             for (int x = 8; x < 11; ++x)
                 ClickCell(x, 12);
             ClickPalette(StagePalette(2), 2);
             ClickCell(36, 12);
         }},
        // Saved under a name of the author's.
        {"painted", Always,
         [] {
             ScrollToColumn(6);
             Shot(StageEditor->m_hWnd, "firstgame-stage");
             PostCommand(kCmdSaveStage);
         }},
        {"save as", [] { return Dialog("保存先のファイルの選択") != nullptr; },
         [] { TypeFileName(Dialog("保存先のファイルの選択"), "First"); }},
        // The world map: one world, whose event starts the new stage.
        {"saved", [] { return !Dialog("保存先のファイルの選択") && EditState.m_bPathSet; },
         [] { SendMessageW(StageEditor->m_hWnd, WM_COMMAND, kCmdWorldMap, 0); }},
        {"world map", [] { return WorldMapWindow() != nullptr; },
         [] {
             SendMessageW(WorldMapWindow()->m_hWnd, WM_COMMAND, IDM_WORLD_EVENT_LAYER, 0);
             // The template's gate and castle go; the meadow stays.
             for (int x : {10, 15}) {
                 WorldMapMouse(WM_MOUSEMOVE, x, 7);
                 SendMessageW(WorldMapWindow()->m_hWnd, WM_COMMAND, IDM_WORLD_EVENT_DELETE, 0);
             }
             WorldMapMouse(WM_MOUSEMOVE, 6, 7);
             PostMessageW(WorldMapWindow()->m_hWnd, WM_COMMAND, IDM_WORLD_EVENT_EDIT, 0);
         }},
        {"world event", [] { return Dialog("イベント") != nullptr; },
         [] {
             HWND dlg = Dialog("イベント");
             SetText(dlg, IDC_WEV_NAME, "はじめての草原");
             SetText(dlg, IDC_WEV_WORLD_NAME, "はじめてのワールド");
             SetText(dlg, IDC_WEV_STAGE, "data\\stg4\\First.stg4_666");
             PostClick(dlg, kEditorOk);
         }},
        {"world event edited", [] { return !Dialog("イベント"); },
         [] {
             Shot(WorldMapWindow()->m_hWnd, "firstgame-worldmap");
             SendMessageW(WorldMapWindow()->m_hWnd, WM_COMMAND, IDM_WORLD_SAVE, 0);
             PostMessageW(WorldMapWindow()->m_hWnd, WM_COMMAND, IDM_WORLD_EXIT, 0);
         }},
        // The system settings: the title's texts and the lives.
        {"world map closed",
         [] { return EditorMode == 0 && (!WorldMapWindow() || !IsWindowVisible(WorldMapWindow()->m_hWnd)); },
         [] { SendMessageW(StageEditor->m_hWnd, WM_COMMAND, kCmdSystem, 0); }},
        {"system settings", [] { return StageEditor->SystemSheet() != nullptr; },
         [] {
             auto* sheet = static_cast<cSettingsSheet*>(StageEditor->SystemSheet());
             SetText(sheet->Page(0)->m_hWnd, IDC_SYS1_TITLE, "はじめてのゲーム");
             sheet->SetCurPage(1);
             SetText(sheet->Page(1)->m_hWnd, IDC_SYS2_LIVES0, "5");
             sheet->SetCurPage(3);
             SetText(sheet->Page(3)->m_hWnd, IDC_SYS4_TITLE_TEXT_0, "ぼうけんにでる");
             PostMessageW(sheet->m_hWnd, PSM_PRESSBUTTON, PSBTN_OK, 0);
         }},
        // The whole game played from its title.
        {"system settings closed", [] { return StageEditor->SystemSheet() == nullptr; },
         [] { SendMessageW(StageEditor->m_hWnd, WM_COMMAND, kCmdWholeTestPlay, 0); }},
        {"test play", [] { return !g_launches.empty(); },
         [] { PostMessageW(AppWindow.m_hWnd, WM_CLOSE, 0, 0); }},
        {"exit", [] { return Dialog("終了確認") != nullptr; }, [] { PostClick(Dialog("終了確認"), IDYES); }},
    };
    // A hero of the stage's own: one more chara entry, made the player's
    // in the chara data sheet, with a walk each way, a jump and a shot made
    // on the flow page.
    std::deque<cStep> hero = {
        {"enemy made", [] { return StagePalette(1)->m_lpSheet == nullptr; },
         [] {
             g_nHero = StagePalette(1)->GetCount();
             PostMessageW(StagePalette(1)->m_hWnd, WM_COMMAND, kCmdEntryCount, 0);
         }},
        {"chara count", [] { return Dialog("データ数") != nullptr; },
         [] {
             HWND dlg = Dialog("データ数");
             SetText(dlg, IDC_INPUT_EDIT, std::to_string(g_nHero).c_str());
             PostClick(dlg, kEditorOk);
         }},
        {"hero", [] { return !Dialog("データ数") && StagePalette(1)->GetCount() == g_nHero + 1; },
         [] { ClickPalette(StagePalette(1), g_nHero, WM_RBUTTONDOWN); }},
        {"hero sheet shown", [] { return StagePalette(1)->m_lpSheet != nullptr; },
         [] {
             // The sheet opens at the page last used (the enemy's flows):
             // its first page is chosen.
             cDataSheetBase* sheet = HeroSheet();
             SendMessageW(sheet->m_hWnd, PSM_SETCURSEL, 0, 0);
             HWND page = sheet->Page(0)->m_hWnd;
             SetText(page, IDC_CHARA1_NAME, "はじめての主人公");
             Pick(page, IDC_CHARA1_OPERATION, 0);   // "プレイヤー"
             SetText(page, IDC_CHARA1_FACTION, "0");
             Tick(page, IDC_CHARA1_FACING, true);
             SendMessageW(sheet->m_hWnd, PSM_SETCURSEL, 1, 0);
             page = sheet->Page(1)->m_hWnd;
             SetText(page, IDC_CHARA2_GRAPHIC, std::to_string(CommonPalette.m_Charas.At(1).m_sGraphic).c_str());
             Tick(page, IDC_CHARA2_FIXED, false);   // it faces the way it walks
             SendMessageW(sheet->m_hWnd, PSM_SETCURSEL, 2, 0);
             page = sheet->Page(2)->m_hWnd;
             SetText(page, IDC_CHARA3_HP, "5");
             SetText(page, IDC_CHARA3_POWER, "0");
             SendMessageW(sheet->m_hWnd, PSM_SETCURSEL, 3, 0);
         }},
    };
    // The movement dialog's direction: 2 "左", 3 "右"; the walking speed.
    auto walk = [](int direction) {
        return [direction](HWND dlg) {
            Pick(dlg, IDC_MOVE_DIRECTION, direction);
            SetText(dlg, IDC_MOVE_SPEED, "25");
        };
    };
    AddHeroFlow(hero, "walk left", true, IDC_KEYCOND_LEFT, true, IDC_CHOOSE_STRAIGHT_MOVE, "直線移動", walk(2));
    AddHeroFlow(hero, "walk right", false, IDC_KEYCOND_RIGHT, true, IDC_CHOOSE_STRAIGHT_MOVE, "直線移動", walk(3));
    AddHeroFlow(hero, "jump", false, IDC_KEYCOND_Z, false, IDC_CHOOSE_JUMP, "ジャンプ",
                [](HWND dlg) { SetText(dlg, IDC_JUMP_HIGH, "5"); });
    AddHeroFlow(hero, "shot", false, IDC_KEYCOND_X, false, IDC_CHOOSE_SHOT, "ショット",
                [](HWND dlg) { SetText(dlg, IDC_SHOT_SPEED, "60"); });
    hero.push_back({"hero flows made", FlowDialogsClosed,
                    [] { PostMessageW(HeroSheet()->m_hWnd, PSM_PRESSBUTTON, PSBTN_OK, 0); }});
    {
        auto at = steps.begin();
        while (at != steps.end() && at->name != "hero made")
            ++at;
        steps.insert(at, hero.begin(), hero.end());
    }
    ASSERT_TRUE(RunEditorWith(std::move(steps))) << "gave up at: " << g_script.failed << "\n"
                                                  << ::testing::PrintToString(g_boxes) << "\n"
                                                  << ReadFileText("Report_Editor.txt");
    EXPECT_EQ(0, m_nExit);
    Trace("editor ended");
    ASSERT_TRUE(SysIsDirectory("data"));
    ASSERT_TRUE(SysPathExists(kStage)) << ::testing::PrintToString(g_boxes);
    // The whole game, started with no stage named.
    ASSERT_EQ(1u, g_launches.size());
    EXPECT_EQ("", g_launches[0].params);
    // The game program of the project's folder (the working folder).
    EXPECT_EQ("game.exe", g_launches[0].file);
    EXPECT_TRUE(IsGameProgramFile(g_launches[0].file.c_str()));

    // The saved stage, read by the game's record loader: forty cells wide,
    // the painted ground and the goal on it.
    int coinScore = 0;   // what one coin adds to the score
    {
        cEdStage saved;
        ASSERT_TRUE(saved.LoadFile(kStage));
        ASSERT_TRUE(PlacedToGrids(saved));
        EXPECT_EQ(40, saved.m_nWidth);
        auto at = [&](int x, int y) { return (y << saved.m_nPitchExp) + x; };
        // A placed entry names its palette entry (or holds its own graphic).
        auto block = [&](int x, int y) {
            const cEdBlock& b = saved.m_BlockGrid.At(at(x, y));
            return b.m_sGraphic != 0 || b.m_byInheritKind != 0;
        };
        auto item = [&](int x, int y) {
            const cEdItem& i = saved.m_ItemGrid.At(at(x, y));
            return i.m_sGraphic != 0 || i.m_byInheritKind != 0;
        };
        for (int x = 20; x < 40; ++x)
            EXPECT_TRUE(block(x, 13)) << x;
        // The new block is the stage palette's, and the ground is made of it.
        ASSERT_EQ(2, saved.m_Blocks.Count());
        EXPECT_EQ("はじめての床", std::string(saved.m_Blocks.At(1).m_strName.c_str()));
        EXPECT_EQ(3, saved.m_Blocks.At(1).m_sGraphic);
        const cEdBlock& ground = saved.m_BlockGrid.At(at(30, 13));
        EXPECT_EQ(2, ground.m_byInheritKind);
        EXPECT_EQ(1, ground.m_sParentIndex);
        const cEdItem& coin = saved.m_Items.At(1);
        EXPECT_EQ("はじめてのコイン", std::string(coin.m_strName.c_str()));
        // Its effect, kept from the default item: a constant added to the
        // score (the status operation on the system's score).
        ASSERT_EQ(1, coin.m_Commands.Count());
        const cEdCommand& add = coin.m_Commands.At(0);
        ASSERT_GE(add.m_Params.Count(), 8);
        const struct {
            int param, value;
        } scoreAdd[] = {{0, 0}, {3, 2}, {4, 3}, {5, 1}, {6, 0}};   // status; system; score; add; a constant
        for (const auto& p : scoreAdd)
            EXPECT_EQ(p.value, add.m_Params.At(p.param)) << "param " << p.param;
        coinScore = add.m_Params.At(7);
        EXPECT_GT(coinScore, 0);
        // The enemy walks by the patrol made in the movement dialog.
        const cEdChara& enemy = saved.m_Charas.At(1);
        EXPECT_EQ("はじめての敵", std::string(enemy.m_strName.c_str()));
        ASSERT_GE(enemy.m_Flows.Count(), 1);
        ASSERT_EQ(1, enemy.m_Flows.At(0).m_Commands.Count());
        const cEdCommand& patrol = enemy.m_Flows.At(0).m_Commands.At(0);
        EXPECT_EQ(3, patrol.m_byKind);
        ASSERT_NE(nullptr, patrol.m_pMove);
        EXPECT_EQ(12, patrol.m_pMove->m_sSpeed);
        EXPECT_EQ(2, saved.m_CharaGrid.At(at(14, 8)).m_byInheritKind);
        // The hero: the player's, with the flows made on the flow page, in
        // the template hero's place; the only chara the player works.
        const cEdChara& hero = saved.m_Charas.At(g_nHero);
        EXPECT_EQ("はじめての主人公", std::string(hero.m_strName.c_str()));
        EXPECT_EQ(0, hero.m_byOperation);
        EXPECT_EQ(0, hero.m_byFaction);
        EXPECT_EQ(5, hero.m_nHp);
        ASSERT_EQ(4, hero.m_Flows.Count());
        const struct {
            int kind, key, repeat;
        } flows[] = {{kCmdKindStraightMove, 1, 1},   // the key grid's "←"
                     {kCmdKindStraightMove, 2, 1},   // "→"
                     {kCmdKindJump, 11, 0},          // "Z"
                     {kCmdKindShot, 12, 0}};         // "X"
        for (int i = 0; i < 4; ++i) {
            const cEdFlow& f = hero.m_Flows.At(i);
            ASSERT_EQ(1, f.m_KeyConds.Count()) << i;
            EXPECT_EQ(1, f.m_KeyConds.At(0).m_KeyStates.At(flows[i].key)) << i;
            EXPECT_EQ(1, f.m_KeyConds.At(0).m_bPressAnyLength) << i;
            EXPECT_EQ(flows[i].repeat, f.m_bAllowHoldRepeat) << i;
            ASSERT_EQ(1, f.m_Commands.Count()) << i;
            EXPECT_EQ(flows[i].kind, f.m_Commands.At(0).m_byKind) << i;
        }
        ASSERT_NE(nullptr, hero.m_Flows.At(0).m_Commands.At(0).m_pMove);
        EXPECT_EQ(2, hero.m_Flows.At(0).m_Commands.At(0).m_pMove->m_byDirection);   // "左"
        ASSERT_NE(nullptr, hero.m_Flows.At(1).m_Commands.At(0).m_pMove);
        EXPECT_EQ(3, hero.m_Flows.At(1).m_Commands.At(0).m_pMove->m_byDirection);   // "右"
        EXPECT_EQ(25, hero.m_Flows.At(1).m_Commands.At(0).m_pMove->m_sSpeed);
        EXPECT_EQ(5, hero.m_Flows.At(2).m_Commands.At(0).m_Params.At(2));   // its height
        ASSERT_NE(nullptr, hero.m_Flows.At(3).m_Commands.At(0).m_pShot);
        EXPECT_EQ(60, hero.m_Flows.At(3).m_Commands.At(0).m_pShot->m_sSpeed);
        EXPECT_EQ(2, saved.m_CharaGrid.At(at(2, 12)).m_byInheritKind);
        EXPECT_EQ(g_nHero, saved.m_CharaGrid.At(at(2, 12)).m_sParentIndex);
        int players = 0;
        for (const cEdChara& c : std::as_const(saved.m_CharaGrid))
            players += c.m_sGraphic != 0 && c.m_byOperation == 0 ? 1 : 0;
        EXPECT_EQ(1, players);
        for (int x = 8; x < 11; ++x)
            EXPECT_EQ(1, saved.m_ItemGrid.At(at(x, 12)).m_sParentIndex) << x;
        const cEdItem& goal = saved.m_Items.At(2);
        EXPECT_EQ("はじめてのゴール", std::string(goal.m_strName.c_str()));
        ASSERT_EQ(1, goal.m_Commands.Count());
        EXPECT_EQ(1, goal.m_Commands.At(0).m_bItemCommand);
        EXPECT_EQ(2, goal.m_Commands.At(0).m_byKind);   // the item effects' stage clear
        EXPECT_EQ(2, saved.m_ItemGrid.At(at(36, 12)).m_sParentIndex);
        EXPECT_TRUE(item(36, 12));
    }

    // The database as the game reads it: the new picture and animation set
    // at the ends of their tables.
    {
        cDatabase db;
        ASSERT_TRUE(db.LoadAll());
        const cDbFileEntry& picture = db.m_Pictures.At(db.m_Pictures.Count() - 1);
        EXPECT_EQ("はじめての絵", std::string(picture.m_strName.c_str()));
        EXPECT_EQ("bmp\\picture\\first.bmp", std::string(picture.m_strPath.c_str()));
        EXPECT_EQ("はじめての動き", std::string(db.m_AnimeSets.At(db.m_AnimeSets.Count() - 1).m_strName.c_str()));
    }

    // The saved world map: one world, its event starting the stage.
    {
        cEdWorldMap map;
        ASSERT_TRUE(map.LoadFile("data\\WorldMap.dat"));
        ASSERT_EQ(1, map.m_Events.Count());
        const cEdWorldEventPage& page = map.m_Events.At(0).m_Pages.At(0);
        EXPECT_EQ(WORLD_EVENT_WORLD, page.m_nType);
        EXPECT_EQ(1, page.m_nWorldNumber);
        EXPECT_EQ("はじめてのワールド", std::string(page.m_strWorldName.c_str()));
        EXPECT_EQ(kStage, std::string(page.m_strStartStage.c_str()));
    }

    // The game as the test play starts it, with the player's keys: from
    // the title to the world map, onto the world's event and into its
    // stage, right to the goal, and back to the world map.
    cKeyScript keys;
    auto hold = [&](int frames, std::vector<int> held) { keys.resize(keys.size() + frames, held); };
    hold(30, {});
    hold(2, {'Z'});          // "はじめから"
    hold(40, {});
    for (int i = 0; i < 3; ++i) {
        hold(2, {VK_RIGHT});
        hold(10, {});
    }
    hold(16, {});
    hold(2, {VK_UP});        // "ステージに挑む"
    hold(5, {});
    hold(2, {'Z'});
    // Right on the way, a jump (Z held a while) and a shot (X).
    hold(200, {VK_RIGHT});   // the stage's number shows first
    hold(12, {VK_RIGHT, 'Z'});
    hold(40, {VK_RIGHT});
    hold(2, {VK_RIGHT, 'X'});
    hold(446, {VK_RIGHT});   // to the goal: "CLEAR！"
    hold(60, {});
    hold(2, {'Z'});          // the world cleared: back to the map
    hold(60, {});
    // The folder made, copied elsewhere, plays alone: the editor's folder
    // loses its data while the copy plays, so nothing may point back at it.
    const std::string made = m_dir.Path();
    TempDir elsewhere;
    const std::string copy = elsewhere.Path() + "\\MyGame";
    ASSERT_TRUE(SysCopyTree(made.c_str(), copy.c_str()));
    ASSERT_TRUE(MoveFileW(SjisToWide((made + "\\data").c_str()).c_str(), SjisToWide((made + "\\gone").c_str()).c_str()));
    ASSERT_TRUE(SetCurrentDirectoryW(SjisToWide(copy.c_str()).c_str()));
    cInProcessGame game;
    ASSERT_TRUE(game.Start(g_launches[0].params.c_str())) << ReadFileText("Report_Game.txt");
    Trace("game started");
    // The settings as the author left them.
    EXPECT_EQ("はじめてのゲーム", std::string(SystemData.m_strTitle.c_str()));
    EXPECT_EQ("ぼうけんにでる", std::string(SystemData.m_TitleMenu.At(0).m_strText.c_str()));
    EXPECT_EQ(5, SystemData.m_InitialLives.At(0));
    // What the hero did, watched frame by frame while the stage plays.
    struct cWatch {
        bool seen = false, shot = false;
        double x0 = 0, xMax = 0;
        std::vector<double> jumpYs;   // while Z is held
    } watch;
    game.m_OnFrame = [&](int frame) {
        cPlayScene* play = Game.m_nScene == SCENE_PLAY ? CurrentPlayScene() : nullptr;
        if (!play || play->m_nState != 2 || !play->Player1())
            return;
        const cGamePlayerChara& p = *play->Player1();
        if (!watch.seen) {
            watch.seen = true;
            watch.x0 = watch.xMax = p.m_dX;
        }
        watch.xMax = std::max(watch.xMax, p.m_dX);
        const std::vector<int>& held = keys[static_cast<size_t>(frame)];
        if (std::find(held.begin(), held.end(), 'Z') != held.end())
            watch.jumpYs.push_back(p.m_dY);
        if (!play->Shots().All().empty())
            watch.shot = true;
    };
    game.Play(keys);
    game.m_OnFrame = nullptr;
    Trace("game played");
    Shot(g_hMainWnd, "firstgame-game");
    const cRunRecorder& rec = game.m_Recorder;
    EXPECT_EQ(std::vector<std::string>{kStage}, rec.m_Stages) << rec.m_strText;
    EXPECT_EQ(1, rec.m_nClears) << rec.m_strText;
    // The world at the clear, line by line: the player, the only chara
    // besides (the enemy) and what is left of the items.
    std::vector<std::string> players, charas, items;
    for (size_t at = 0; at < rec.m_strText.size();) {
        size_t end = rec.m_strText.find('\n', at);
        if (end == std::string::npos)
            end = rec.m_strText.size();
        const std::string line = rec.m_strText.substr(at, end - at);
        for (auto* kind : {&players, &charas, &items}) {
            const char* word = kind == &players ? "player " : kind == &charas ? "chara " : "item ";
            if (line.compare(0, strlen(word), word) == 0)
                kind->push_back(line);
        }
        at = end + 1;
    }
    // The stage's cell of a world position (the world has a border of ten
    // cells) and a chara's cell by its middle.
    auto cell = [](double pos) { return static_cast<int>(std::floor((pos + 16) / 32)) - 10; };
    // The enemy is on its ledge (the row above row 9, columns 12 to 17) at
    // the clear, alive and on the move.
    {
        ASSERT_EQ(1u, charas.size()) << rec.m_strText;
        int id = 0, dead = -1;
        double x = 0, y = 0, vx = 0;
        ASSERT_EQ(4, std::sscanf(charas[0].c_str(), "chara %d x %lf y %lf vx %lf", &id, &x, &y, &vx)) << charas[0];
        EXPECT_EQ(8, cell(y)) << charas[0];
        EXPECT_GE(cell(x), 12) << charas[0];
        EXPECT_LE(cell(x), 17) << charas[0];
        EXPECT_NE(0.0, vx) << charas[0];
        const size_t at = charas[0].find(" dead ");
        ASSERT_NE(std::string::npos, at) << charas[0];
        ASSERT_EQ(1, std::sscanf(charas[0].c_str() + at, " dead %d", &dead)) << charas[0];
        EXPECT_EQ(0, dead) << charas[0];
    }
    // The clear came at the goal (column 36), every item taken.
    {
        ASSERT_EQ(1u, players.size()) << rec.m_strText;
        int id = 0;
        double x = 0;
        ASSERT_EQ(2, std::sscanf(players[0].c_str(), "player %d x %lf", &id, &x)) << players[0];
        EXPECT_LE(std::abs(cell(x) - 36), 1) << players[0];
        EXPECT_TRUE(items.empty()) << ::testing::PrintToString(items);
    }
    EXPECT_EQ(0, rec.m_nDeaths) << rec.m_strText;
    // The hero walked by its own flows, rose while Z was held and fired.
    ASSERT_TRUE(watch.seen) << rec.m_strText;
    EXPECT_GT(watch.xMax - watch.x0, 30 * 32) << rec.m_strText;
    ASSERT_GE(watch.jumpYs.size(), 6u) << rec.m_strText;
    EXPECT_LT(watch.jumpYs.back(), watch.jumpYs.front() - 16) << rec.m_strText;
    EXPECT_TRUE(watch.shot) << rec.m_strText;
    EXPECT_NE(std::string::npos, rec.m_strText.find(" start 5 ")) << rec.m_strText;
    // The three coins were taken on the way, and nothing else scored.
    EXPECT_EQ(3 * coinScore, PlayData.m_nScore) << rec.m_strText;
    // The world map shows the world cleared.
    EXPECT_EQ(SCENE_WORLD_MAP, Game.m_nScene) << rec.m_strText;
    EXPECT_EQ(1, PlayData.m_WorldCleared.At(1)) << rec.m_strText;
    game.End();
    const std::string report = ReadFileText("Report_Game.txt");
    EXPECT_EQ(std::string::npos, report.find("err V")) << report;
    EXPECT_EQ(std::string::npos, report.find("err L")) << report;
    EXPECT_TRUE(game.m_Boxes.empty()) << game.m_Boxes.front();
    // The same copy started as a player starts it: the game program beside
    // the data, nothing else. Its window comes up under the author's title.
    const std::wstring build = BuildFolder();
    ASSERT_TRUE(CopyFileW((build + L"\\game.exe").c_str(), L"game.exe", FALSE));
    ASSERT_TRUE(CopyFileW((build + L"\\Vox.dll").c_str(), L"Vox.dll", FALSE));
    ASSERT_TRUE(SkipStartDialog());
    cGameProcess player;
    ASSERT_TRUE(player.Start());
    const HWND w = player.WaitMainWindow(60000);
    ASSERT_NE(nullptr, w) << ReadFileText("Report_Game.txt");
    // The caption comes with the data, a moment after the window.
    wchar_t title[64] = {};
    for (const DWORD start = GetTickCount(); GetTickCount() - start < 60000 && !player.Ended(); Pump(50)) {
        GetWindowTextW(w, title, 64);
        if (title[0])
            break;
    }
    EXPECT_EQ(std::wstring(L"はじめてのゲーム"), std::wstring(title));
    PostMessageW(w, WM_CLOSE, 0, 0);
    EXPECT_EQ(0, player.WaitExit(60000)) << ReadFileText("Report_Game.txt");
    EXPECT_EQ(std::string::npos, ReadFileText("Report_Game.txt").find("err V"));
}
