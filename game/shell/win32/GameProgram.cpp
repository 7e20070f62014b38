#include "game/shell/win32/GameProgram.h"

#include <cwchar>
#include <vector>

#include "common/log/Log.h"
#include "common/platform/Sys.h"
#include "common/platform/win32/Sjis.h"
#include "common/render/DDReport.h"
#include "common/util/MesBox.h"
#include "common/util/win32/ProgramInstance.h"
#include "game/data/records/EdFlow.h"
#include "game/shell/PauseLoops.h"
#include "game/shell/Requests.h"
#include "game/shell/ShellState.h"
#include "game/shell/StartUp.h"
#include "game/shell/win32/EditorLink.h"
#include "game/shell/win32/GameThreads.h"
#include "game/shell/win32/MainWindow.h"

namespace {

const wchar_t kClassName[] = L"Tarnwick";
const char kSecondStart[] = "既に起動しています。\n実行中のプログラムを閉じて再起動しますか？";
const char kSecondStartCaption[] = "二重起動";

// True when the program file holds string 1 "GAME", the mark of a game
// program of this kit.
bool IsGameProgram(const wchar_t* path)
{
    HMODULE m = LoadLibraryExW(path, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!m)
        return false;
    wchar_t text[16] = {};
    const int n = LoadStringW(m, 1, text, 16);
    FreeLibrary(m);
    return n == 4 && std::wcscmp(text, L"GAME") == 0;
}

// Every way out of RunGame first lets the diagnostics thread finish: ending
// while it is inside the system's libraries hangs the exit with their locks
// held (and the program's mutex with it). One that does not finish in time
// is left as a stuck game thread is: the process ends at once.
class cDiagnosticsStop {
public:
    explicit cDiagnosticsStop(const int& nExitCode) : m_nExitCode(nExitCode) {}
    cDiagnosticsStop(const cDiagnosticsStop&) = delete;
    cDiagnosticsStop& operator=(const cDiagnosticsStop&) = delete;
    ~cDiagnosticsStop()
    {
        // Longer than the renderer's own wait: a healthy read on a busy
        // machine takes several seconds and must not be called stuck.
        if (DDStopDiagnostics(20000))
            return;
        ReportLogErr("%s", "DirectX診断のスレッドが終了しないため、そのまま終了します");
        TerminateProcess(GetCurrentProcess(), static_cast<UINT>(m_nExitCode));
    }

private:
    const int& m_nExitCode;
};

} // namespace

std::string CommandLineArguments(const wchar_t* lpCommandLine)
{
    const wchar_t* p = lpCommandLine ? lpCommandLine : L"";
    if (*p == L'"') {
        ++p;
        while (*p && *p != L'"')
            ++p;
        if (*p == L'"')
            ++p;
    } else {
        while (*p && *p != L' ' && *p != L'\t')
            ++p;
    }
    while (*p == L' ' || *p == L'\t')
        ++p;
    std::string out;
    if (!WideToSjisExact(p, &out)) {
        ReportLogErr("%s", "コマンドラインに Shift-JIS で表せない文字があります");
        return std::string();
    }
    return out;
}

bool CloseRunningGame(DWORD nTimeoutMs)
{
    HWND other = FindWindowW(kClassName, nullptr);
    if (!other)
        return true;
    DWORD pid = 0;
    GetWindowThreadProcessId(other, &pid);
    if (pid == 0 || pid == GetCurrentProcessId())
        return false;
    HANDLE proc = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE, pid);
    if (!proc)
        return false;
    std::vector<wchar_t> path(32768);
    DWORD size = static_cast<DWORD>(path.size());
    bool ok = QueryFullProcessImageNameW(proc, 0, path.data(), &size) && IsGameProgram(path.data());
    // Asked to close as the player would: it saves what it keeps and ends.
    if (ok && !PostMessageW(other, WM_CLOSE, 0, 0))
        ok = false;
    if (ok)
        ok = WaitForSingleObject(proc, nTimeoutMs) == WAIT_OBJECT_0;
    CloseHandle(proc);
    return ok;
}

int RunGame(HINSTANCE hInst, const char* lpCmdLine, int nShowState)
{
    // Every file is taken against the folder the game started in: the game
    // thread reads and writes while a file dialog of the window thread has
    // moved the current folder. Never let go: a stuck game thread may still
    // read it after the run.
    SysFixWorkFolder();
    // The adapter's diagnostics take seconds: read meanwhile, the renderer
    // waits for them only if it gets there first.
    DDStartDiagnostics();
    int nExitCode = 0;
    const cDiagnosticsStop diagnosticsStop(nExitCode);
    if (!OpenGameLogs()) {
        // Without a log nothing else could tell the player why.
        TellStartFolderUnusable("Report_Game.txt");
        return 0;
    }
    g_bTestPlay = nShowState == SW_SHOW ? 1 : 0;

    cNamedMutex mutex;
    if (mutex.CreateExisting("ゲーム")) {
        if (SysMessageBox(kSecondStart, kSecondStartCaption, MB_YESNO | MB_ICONQUESTION) != IDYES) {
            mutex.ReleaseAndClose();
            return 0;
        }
        // The running game closes in order and may be saving; a busy
        // machine takes seconds for that, and its exit may wait up to 20 s
        // more for the adapter diagnostics' thread.
        if (!CloseRunningGame(45000)) {
            MesBox("プログラムの終了に失敗しました。", kSecondStartCaption, MB_OK | MB_ICONERROR);
            mutex.ReleaseAndClose();
            return 0;
        }
    }

    if (!RegisterMainClass(hInst, kClassName, cMainWindow::WindowProc, 101)) {
        mutex.ReleaseAndClose();
        return 0;
    }
    MainWindow.SetLayout(640, 480, 100, 100, 640, 480, WS_POPUP | WS_BORDER | WS_DLGFRAME | WS_SYSMENU | WS_MINIMIZEBOX,
                         0, 0, 0, 0, 0);
    // The outer size as the system itself adds the frame to 640 x 480.
    RECT outer = {0, 0, 640, 480};
    AdjustWindowRectEx(&outer, MainWindow.m_dwStyle, FALSE, 0);
    HWND hWnd = CreateWindowExW(0, kClassName, L"", MainWindow.m_dwStyle, 100, 100, outer.right - outer.left,
                                outer.bottom - outer.top, nullptr, nullptr, hInst, nullptr);
    if (!hWnd) {
        ErrBox("ウインドウが生成出来ません！");
        mutex.ReleaseAndClose();
        return 0;
    }
    g_hMainWnd = hWnd;
    MainWindow.m_hWnd = hWnd;
    MainWindow.CenterOnDesktop();
    ReportStartStep("Window");

    if (g_bTestPlay)
        NotifyEditorStart();
    if (!InitGame(lpCmdLine, nShowState)) {
        UnInitGame();
        if (g_bTestPlay)
            NotifyEditorEnd(0);
        mutex.ReleaseAndClose();
        return 0;
    }

    if (!g_hMainWnd) {
        // The window was closed while start-up ran: nothing to run.
        UnInitGame();
        mutex.ReleaseAndClose();
        return 0;
    }
    g_bStartupDone = 1;
    if (!StartGameThread()) {
        ReportLogErr("%s", "thGame を開始できません");
        PostMessageW(hWnd, WM_CLOSE, 0, 0);
    }

    MSG msg = {};
    for (;;) {
        if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT)
                break;
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
            Sleep(1);
            continue;
        }
        if (!g_bActive)
            WaitMessage();
        Sleep(1);
    }

    // A WM_QUIT that did not come through the closing order (a stage load on
    // this thread passes one on) still ends the threads before anything they
    // use is released.
    SetRequestsClosing(true);
    ClosePauseLoops();
    StopThread(thPause, "thPause", 3000);
    StopThread(thRanking, "thRanking", 3000);
    StopThread(thGame, "thGame", 3000);
    if (GameThreadStuck()) {
        // A thread that would not end may still use the renderer and the
        // heap: nothing is released under it, and the process ends at once
        // (the logs are complete, each line was closed).
        ReportLogErr("%s", "スレッドが終了しないため、そのまま終了します");
        TerminateProcess(GetCurrentProcess(), static_cast<UINT>(msg.wParam));
    }
    UnInitGame();
    ErrorLog("UnInitGame後");
    mutex.ReleaseAndClose();
    ErrorLog("ReleaseMutex後");
    nExitCode = static_cast<int>(msg.wParam);
    return nExitCode;
}
