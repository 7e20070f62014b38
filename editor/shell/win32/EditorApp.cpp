#include "editor/shell/win32/EditorApp.h"

#include <commctrl.h>

#include "common/log/Log.h"
#include "common/log/SystemReport.h"
#include "common/platform/Sys.h"
#include "common/sound/DSound.h"
#include "common/util/MesBox.h"
#include "common/util/Path.h"
#include "common/util/Timer.h"
#include "common/util/win32/ProgramInstance.h"
#include "common/window/GdiImage.h"
#include "common/window/Hook.h"
#include "common/window/win32/DialogBase.h"
#include "common/window/WindowLayout.h"
#include "editor/data/CommonVarNames.h"
#include "editor/data/EdSettings.h"
#include "editor/data/EditConfig.h"
#include "editor/data/EditState.h"
#include "editor/framework/EdClose.h"
#include "editor/framework/MciPlayer.h"
#include "editor/shell/ProjectLoad.h"
#include "editor/shell/win32/AppWindow.h"
#include "editor/shell/graphics/win32/EditGraphics.h"
#include "editor/shell/win32/StageEditorLink.h"
#include "editor/shell/graphics/win32/ToolWindow.h"
#include "game/data/DataPaths.h"
#include "game/data/DefaultData.h"
#include "game/data/GameGlobals.h"
#include "game/data/records/Database.h"
#include "game/data/records/EdStage.h"
#include "game/data/records/EdSystem.h"
#include "game/data/records/EdWorldMap.h"

cStageEditWindow* StageEditor = nullptr;
int32_t AppActive = 0;
int32_t EditorMode = 0;
int32_t FocusRestorePending = 0;
int32_t StartupComplete = 0;
cString WorkFolder;
uint8_t g_TargetPalette[256 * 4];

namespace {

const wchar_t kClassName[] = L"Tarnwick_Editor";
const char kPaletteFile[] = "bmp\\plt\\Palette.bmp";
const char kTargetPaletteFile[] = "bmp\\plt\\Palette2.bmp";
const char kPaletteMissing[] = "パレットの生成に失敗！\n%s が見つかりません！";
const char kProjectLoadFailed[] =
    "プロジェクトのロードに失敗しました！フォルダやファイルの位置や名称が変更された可能性があります！";

// The music preview's one song slot.
char g_szFreeOgg[1][kBgmOggNameSize] = {"bgm\\Free.ogg"};
char g_szFreeMidi[1][kBgmMidiNameSize] = {"bgm\\Free.mid"};
const char* const kPreviewSlots[] = {"wave\\free.wav", nullptr};

bool CreateAppWindow(HINSTANCE hInst)
{
    AppWindow.SetLayout(1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0);
    RECT outer = {0, 0, 1, 1};
    AdjustWindowRectEx(&outer, 0, FALSE, WS_EX_LEFT);
    HWND h = CreateWindowExW(WS_EX_LEFT, kClassName, L"Tarnwick", 0, 9999, 9999, outer.right - outer.left,
                             outer.bottom - outer.top, nullptr, nullptr, hInst, nullptr);
    if (!h)
        return false;
    g_hMainWnd = h;
    AppWindow.m_hWnd = h;
    ShowWindow(h, SW_SHOW);
    UpdateWindow(h);
    AppWindow.InitWindow(0, nullptr, &EditorWindows);
    AppWindow.m_hWnd = h;
    AppWindow.m_bInitialised = 1;
    return true;
}

// A file the start or the exit could not write leaves its report line, and
// no box: the session may be ending.
void ReportIfUnsaved(bool saved, ePathIndex path)
{
    if (!saved)
        ReportLogErr("%s の保存に失敗しました！", DataPath(path));
}

// The stage editor window and its palettes, with the focus.
void OpenStageEditor()
{
    AppWindow.CreateStageEditWindow();
    StageEditor = AppWindow.m_lpStageEdit;
    CreateStagePaletteWindows(StageEditor);
    if (HWND h = StageEditHandle(StageEditor))
        SetFocus(h);
}

} // namespace

bool LoadProject()
{
    if (!LoadProjectData())
        return false;
    if (!LoadPaletteTable(kPaletteFile)) {
        ErrBoxF(kPaletteMissing, kPaletteFile);
        return false;
    }
    if (!ReadBmpPalette(g_TargetPalette, kTargetPaletteFile)) {
        ErrBoxF(kPaletteMissing, kTargetPaletteFile);
        return false;
    }
    const uint8_t key[4] = {SystemData.m_byTransB, SystemData.m_byTransG, SystemData.m_byTransR, 0};
    SetDrawColor(key);
    const char* stageBack = Stage.m_Backgrounds.Count() > 0 ? Stage.m_Backgrounds.At(0).m_strImage.c_str() : "";
    if (!LoadEditGraphics(stageBack, WorldMap.m_strBgImage.c_str()))
        return false;
    if (!LoadCharaExcBitmaps(EditCharaExcSurfaces, Database.m_CharaExcBmps))
        return false;
    EditState.m_bPathSet = 0;
    EditState.m_strStagePath = "";
    return true;
}

bool InitApp(HINSTANCE hInst)
{
    ApplyEditorRecordSettings();
    std::string folder;
    if (SysGetWorkFolder(folder))
        WorkFolder = folder.c_str();

    // A No is the author's choice and ends the start without a word; a copy
    // that failed or was refused is told, as the game tells it.
    bool declined = false;
    if (!CreateDefaultData(nullptr, &declined)) {
        if (!declined)
            ReportLogErrBox("%s", kMsgDataFolder);
        return false;
    }
    CreateEditorFolders();

    BgmManager.Init(1, g_szFreeOgg, g_szFreeMidi, 1);
    MciPlayerInit(&EditorPreviewPlayer());
    if (!MciPlayerOpen(&EditorPreviewPlayer(), "waveaudio", kPreviewSlots))
        return false;

    // A first start has no settings yet; a file that does not read is told
    // of, and the defaults serve until the exit writes a whole new one.
    if (!LoadEditConfig() && SysPathExists(DataPath(PATH_EDIT_CONFIG)))
        ReportLogErr("%s を読み込めません。既定の設定で起動します", DataPath(PATH_EDIT_CONFIG));
    // The bars as the stage editor window measured them at the last run,
    // before any window works out its frame.
    SetBarHeights(EditConfig.m_nBarHeight1, EditConfig.m_nBarHeight2);

    if (!LoadProject()) {
        ErrBoxF("%s", kProjectLoadFailed);
        // The next start must not try the same stage again.
        EditConfig.m_strLastStage = "";
        ReportIfUnsaved(SaveEditConfig(), PATH_EDIT_CONFIG);
        return false;
    }
    ReopenLastStage(EditConfig.m_strLastStage.c_str());

    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_WIN95_CLASSES | ICC_BAR_CLASSES | ICC_UPDOWN_CLASS};
    InitCommonControlsEx(&icc);

    if (!CreateAppWindow(hInst)) {
        OutOfMemory();
        return false;
    }
    OpenStageEditor();
    StartupComplete = 1;
    return true;
}

bool IdleTick()
{
    if (!StageEditor) {
        // Nothing to step: wait rather than spin.
        WaitMessage();
        return true;
    }
    if (IdlePreviewFrames) {
        while (!IsFrameTime(60))
            Sleep(1);
    } else {
        WaitMessage();
    }
    // The game running full screen at 640 x 480: the editor stands still.
    RECT desk = {};
    if (AppActive && GetClientRect(GetDesktopWindow(), &desk) && desk.right - desk.left == 640 &&
        desk.bottom - desk.top == 480) {
        AppActive = 0;
        return true;
    }
    if (FocusRestorePending) {
        FocusRestorePending = 0;
        if (HWND h = StageEditHandle(StageEditor))
            SetFocus(h);
    }
    for (size_t i = 0; i < EditorWindows.m_Windows.size(); ++i)
        EditorWindows.m_Windows[i]->OnIdle();
    return true;
}

void ReleaseApp()
{
    DS_Release();
    MciPlayerRelease(&EditorPreviewPlayer());
    BgmManager.Release();
    UnhookKeyboard();
    ReleaseEditGraphics();
}

void SaveAtExit()
{
    static bool saved = false;
    if (saved)
        return;
    saved = true;
    if (StartupComplete) {
        EditConfig.m_strLastStage = EditState.m_strStagePath;
        ReportIfUnsaved(SaveEditConfig(), PATH_EDIT_CONFIG);
    }
    ReportIfUnsaved(SaveCommonVarNames(), PATH_GVAL_INFO);
}

void ExitApp()
{
    SaveAtExit();
    // The windows' objects go while the loop is over and the window manager
    // is there for them to leave.
    AppWindow.DeleteWindows();
    ReleaseApp();
}

int RunEditor(HINSTANCE hInst)
{
    cSysTimerPeriod period;
    // Every file is taken against the folder the editor started in, also
    // while a file dialog has moved the current folder elsewhere.
    const cSysWorkFolder workFolder;
    TimerStart();
    SetScrollBarIDs(1008, 1009);

    SetErrorLog(0, "EC_Editor.txt");
    char report[260] = "Report_Editor.txt";
    if (!MakeAbsolutePath(report) || !CreateReportLog(report)) {
        // Without a log nothing else could tell the author why.
        TellStartFolderUnusable("Report_Editor.txt");
        return 0;
    }
    ReportLog("App : ver %s", "666");
    ReportSystem();

    cNamedMutex mutex;
    if (mutex.CreateExisting("エディター")) {
        SysMessageBox("既に起動しています", "二重起動", MB_OK);
        mutex.ReleaseAndClose();
        return 0;
    }
    InstallEditorCloseHandler();
    if (!RegisterMainClass(hInst, kClassName, cAppWindow::WindowProc, 103) || !InitApp(hInst)) {
        // What the start opened before it stopped (the previews, the music,
        // the graphic sheets) is closed in the exit's order; nothing is saved.
        ReleaseApp();
        mutex.ReleaseAndClose();
        return 0;
    }

    MSG msg = {};
    for (;;) {
        if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT)
                break;
            if (EditorWindows.PreTranslate(&msg))
                continue;
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
            continue;
        }
        if (!AppActive)
            WaitMessage();
        else
            IdleTick();
    }
    ExitApp();
    mutex.ReleaseAndClose();
    return static_cast<int>(msg.wParam);
}
