/*
 * Brings the game from an empty process to its first frame and takes it down again. InitGame loads
 * the data, settles the System.ini values, decides the display mode, starts the renderer, then
 * loads pictures, fonts, options, sound and the remaining records; each stage uses what the
 * earlier ones left in the globals. A failure the game cannot run without returns false, while a
 * missing sound device or a damaged option file is only logged. A stage named by the command line
 * or FreeStage is loaded last and replaces the title as first scene. UnInitGame releases it all.
 */
#include "game/shell/StartUp.h"

#include <cstring>
#include <vector>

#include "common/log/Log.h"
#include "common/log/SystemReport.h"
#include "common/platform/Sys.h"
#include "common/render/DDPrimary.h"
#include "common/render/DDRender.h"
#include "common/render/DDReport.h"
#include "common/sound/DSound.h"
#include "common/util/MesBox.h"
#include "common/util/Path.h"
#include "common/util/Random.h"
#include "common/util/String.h"
#include "game/data/DataPaths.h"
#include "game/data/DefaultData.h"
#include "game/data/FrameTables.h"
#include "game/data/GameGlobals.h"
#include "game/data/SoundRequest.h"
#include "game/data/StageLoader.h"
#include "game/data/records/Database.h"
#include "game/data/records/EdFlow.h"
#include "game/data/records/EdPalette.h"
#include "game/data/records/EdStage.h"
#include "game/data/records/EdSystem.h"
#include "game/data/records/EdWorldMap.h"
#include "game/data/records/StorySave.h"
#include "game/shell/Game.h"
#include "game/shell/GameFonts.h"
#include "game/shell/Input.h"
#include "game/shell/ShellState.h"
#include "game/shell/ShellTables.h"
#include "game/shell/ShellWindow.h"
#include "game/shell/SystemIni.h"

const char kMsgDatabase[] = "データベースの読み込みに失敗…";
const char kMsgNoSound[] = "DS_Init失敗！効果音なしで起動します";

namespace {

const char kTextureFailure[] =
    "テクスチャの作成に失敗しました！\nビデオカードの性能が十分ではないかもしれません。\n"
    "System.iniファイルで「Direct3D=0」に変更してDirect3Dを無効にすれば改善される可能性があります。";

// Only for items 0 to 7: INI_FREE_STAGE is 8, past the end of this array, and is read through
// m_szFreeStage.
int32_t& Ini(eIniValue i) { return IniValues.m_aValue[i]; }

// Needs the depth, the windowed flag and the vertical sync decided beforehand. False only when
// DirectDraw, tried directly or as the fallback, fails too.
bool StartRenderer(int32_t nCallerShow)
{
    const int32_t vsync = Ini(INI_VSYNC) != 0 ? 1 : 0;
    int32_t d3d = Ini(INI_DIRECT3D) != 0 ? 1 : 0;
    bool ok = DDInit(d3d, g_hMainWnd, 640, 480, g_nColorDepth, vsync, g_bWindowed, 1, kFrameRate, vsync, SurfaceTable,
                     SurfaceInfos, kSurfaceCount, 0);
    if (!ok && d3d) {
        // Direct3D refused: DirectDraw at the same depth.
        DDRelease();
        d3d = 0;
        // The setting follows the renderer really in use, and the show state is chosen again
        // because full-screen DirectDraw wants a maximized window where Direct3D kept the caller's
        // state.
        Ini(INI_DIRECT3D) = 0;
        g_nShowState = g_bWindowed ? nCallerShow : kShowMaximized;
        ShellShowWindow(g_nShowState);
        ok = DDInit(0, g_hMainWnd, 640, 480, g_nColorDepth, vsync, g_bWindowed, 1, kFrameRate, vsync, SurfaceTable,
                    SurfaceInfos, kSurfaceCount, 0);
    }
    if (!ok) {
        ErrorLog("DDInit失敗");
        return false;
    }
    ErrorLog("DDInit成功");
    ReportStartStep("Device");
    // From here on a non-null lpDTCon is the test for Direct3D, also for the choice of font cache
    // and of presenting by copy.
    if (lpDTCon) {
        DDSetTextureFailureText(kTextureFailure);
        InitSurfaceTable();
    }
    ReportDisplay(1);
    ReportStartStep("Display");
    return true;
}

// Must run before the surfaces load, since the 16-bit transparent colour is applied while the
// files are read. The palette comes from the file of surface 0.
bool LoadPaletteAndTransparency()
{
    const char* paletteFile = SurfaceInfos[0].szFileName;
    if (!DDLoadPaletteFromFile(DDCurrentPalette(), paletteFile, g_bWindowed)) {
        ErrorLog("DDLoadPaletteFromFile失敗");
        return false;
    }
    std::memcpy(DDSavedPalette(), DDCurrentPalette(), 256 * sizeof(cPalEntry));
    // Palette bitmaps, and any bitmaps on a 16-bit screen, take the transparent colour by way of
    // the palette file. Full-colour bitmaps at 32 bits use the System record's RGB value directly.
    if (SystemData.m_nBitmapDepth == 0 || g_nColorDepth == 16) {
        if (!SetTrans(paletteFile)) {
            ErrorLog("DDSetTransmit失敗");
            return false;
        }
        // Full-colour bitmaps at 16 bits: the author's colour is the one that
        // turns transparent as the files load.
        if (SystemData.m_nBitmapDepth != 0)
            DDSetLoadKey16(SystemData.m_byTransR, SystemData.m_byTransG, SystemData.m_byTransB);
    } else {
        DDSetTransmit(SystemData.m_byTransR, SystemData.m_byTransG, SystemData.m_byTransB);
    }
    return true;
}

void DecidePresentByCopy()
{
    g_bPresentByCopy = 0;
    if (lpDTCon)
        return;
    // Flipping needs full screen, vertical sync and a monitor of at least 60 Hz: one reporting 59
    // gets copies, one reporting 60 or 75 gets flips.
    if (g_bWindowed || Ini(INI_VSYNC) == 0)
        g_bPresentByCopy = 1;
    else
        g_bPresentByCopy = DDGetMonitorFrequency() < kFrameRate ? 1 : 0;
}

// The stage named by FreeStage: its newest numbered file; a missing file, or
// one outside the game's folder, only writes the logs and leaves the title
// to start.
bool StartCommandLineStage()
{
    // An empty name is the normal start with the title. True means start-up goes on, even when the
    // name was rejected; the name is then cleared. Only a stage that exists but fails to load
    // gives false and ends start-up.
    char* stage = IniValues.m_szFreeStage;
    if (!stage[0])
        return true;
    cString rel(stage);
    MakeRelativePath(rel);
    // Told as given: the relative form of a path on another drive or above
    // the folder is no name the player wrote.
    if (!CheckDataPath(rel.c_str(), stage)) {
        stage[0] = '\0';
        return true;
    }
    char newest[260];
    // Without a numbered file the name stays as given and is tested for existence next.
    if (FindNewestNumberedFile(newest, stage, FileExtension(EXT_STAGE)))
        CopyText(stage, sizeof IniValues.m_szFreeStage, newest);
    if (!SysPathExists(stage)) {
        ReportLogErr("「%s」の読み込みに失敗しました！", stage);
        stage[0] = '\0';
        return true;
    }
    // Set before the load because PlayStageFile reads it to grant infinite lives.
    g_bStageFilePlay = 1;
    if (!PlayStageFile(stage, 1))
        return false;
    Game.m_nPlayMode = 2;
    Game.m_bRankingOn = 1;
    Game.m_nStartKind = 3;
    // With these ids the play scene is the first one created, and the title counts as the scene
    // before it.
    Game.m_nPrevScene = SCENE_TITLE;
    Game.m_nScene = SCENE_PLAY;
    return true;
}

} // namespace

// Needs the Database and System records. Both lists get the same length, so one index serves an
// entry and its definition.
void BuildSoundTables()
{
    const int32_t s = Database.m_Sounds.Count();
    const int32_t n = s + kDatabaseSoundBase;
    cCheckedVector<cSoundEntry> entries;
    for (int32_t i = 0; i < n; ++i)
        entries.emplace_back();
    SoundList.swap(entries);
    SoundDefinitions.clear();
    for (int32_t i = 0; i < n; ++i) {
        SOUNDDATA d{};
        const char* file = "";
        // The base index itself still belongs to the System sounds, so database record 0 is never
        // used: base + 1 is record 1, and with 3 records the last index is base + 2. A System
        // sound out of range keeps its slot with an empty name, so that later indexes do not
        // shift.
        if (i <= kDatabaseSoundBase) {
            if (SystemData.m_SoundFiles.InRange(i))
                file = SystemData.m_SoundFiles.At(i).c_str();
        } else {
            file = Database.m_Sounds.At(i - kDatabaseSoundBase).m_strPath.c_str();
        }
        CopyText(d.szFile, sizeof d.szFile, file);
        d.nBuffers = 1;
        d.nVolume = 0;
        d.nFlag = 1;  // the loader's volume applies
        SoundDefinitions.push_back(d);
    }
}

// The error log is set first; false when the report's path cannot be made absolute or its file
// cannot be created.
bool OpenGameLogs()
{
    SetErrorLog(0, "EC_Game.txt");
    char report[260] = "Report_Game.txt";
    if (!MakeAbsolutePath(report) || !CreateReportLog(report))
        return false;
    ReportLog("App : ver %s", "666");
    g_bTitleTimeLogged = 0;
    ReportSystem();
    ReportStartStep("System");
    return true;
}

// A false return can come at any step and leaves the earlier ones in place; nothing is undone
// here.
bool InitGame(const char* lpCmdLine, int32_t nShowState)
{
    RandSeed(SysTimeMs());
    g_nDataVersion = kDataVersion;
    g_bStripCR = true;

    if (!CreateDefaultData(g_hMainWnd)) {
        ReportLogErrBox("%s", kMsgDataFolder);
        return false;
    }
    for (const char* folder : WorkingFolders)
        SysCreateDirectory(folder);

    if (!Database.LoadAll()) {
        ReportLogErrBox("%s", kMsgDatabase);
        return false;
    }
    BuildDatabaseRunTimeTables();

    {
        // Read into a local record first, so a failed load leaves SystemData untouched.
        cEdSystem system;
        if (!system.LoadFile(DataPath(PATH_SYSTEM))) {
            ReportLogErrBox("%s の読み込みに失敗…", DataPath(PATH_SYSTEM));
            return false;
        }
        SystemData = system;
    }

    SetIniDefaults(IniValues, SystemData.m_IniItems);
    // A failed read may have changed some values already, so the defaults are written again and
    // start-up continues with them.
    if (!ReadSystemIni("System.ini", IniValues, SystemData.m_IniItems)) {
        ReportLogErrBox("System.ini の読み込みに失敗しました！");
        SetIniDefaults(IniValues, SystemData.m_IniItems);
    }

    // 2 or more leaves the renderer to the player: the dialog asks unless it was told not to show
    // again, and the answer brings the value down to 0 or 1 for the display decision.
    if (Ini(INI_DIRECT3D) >= 2) {
        LoadRecordKeeping(BootConfig, DataPath(PATH_BOOT));
        if (!BootConfig.m_bDontShow && !ShellRunStartDialog(BootConfig))
            return false;
        Ini(INI_DIRECT3D) = BootConfig.m_nRenderer == 1 ? 1 : 0;
    }
    ReportStartStep("Data");

    // A command line takes the place of System.ini's FreeStage. One of 260 bytes or more is only
    // logged, and the FreeStage value stays in force.
    if (lpCmdLine && lpCmdLine[0]) {
        // The whole command line names the stage; one too long for a path is
        // no file of this folder.
        if (std::strlen(lpCmdLine) >= sizeof IniValues.m_szFreeStage)
            ReportLogErr("「%.259s」の読み込みに失敗しました！", lpCmdLine);
        else
            CopyText(IniValues.m_szFreeStage, sizeof IniValues.m_szFreeStage, lpCmdLine);
    }

    Game.m_nFrameRate = kFrameRate;
    Game.m_nFadeSpeed = kFadeSpeed;
    for (cInputState& in : InputStates)
        in.SetRepeat(18, 6);

    cDisplayRequest req;
    req.bDirect3D = Ini(INI_DIRECT3D) != 0 ? 1 : 0;
    req.nWindowMode = Ini(INI_WINDOW_MODE);
    req.nBpp = Ini(INI_BPP);
    req.nVSync = Ini(INI_VSYNC);
    req.nColorFormat = SystemData.m_nBitmapDepth;
    req.nDesktopDepth = ShellDesktopDepth();
    req.nCallerShow = nShowState;
    req.bOs6OrLater = IsOSVersionAtLeast(6, 0) ? 1 : 0;
    const cDisplayMode mode = DecideDisplayMode(req);
    if (!mode.bValid) {
        ErrBoxF("%s", mode.lpMessage);
        return false;
    }
    g_bWindowed = mode.bWindowed;
    // An automatic 2 has become 0 or 1 here; StartRenderer would take 2 as on.
    Ini(INI_VSYNC) = mode.nVSync;
    g_nColorDepth = mode.nDepth;
    g_nShowState = mode.nShowState;
    ShellShowWindow(g_nShowState);
    ShellPrepareWindow(SystemData.m_strTitle.c_str());
    if (g_nColorDepth == 8)
        Ini(INI_DD_VIDEO_STRETCH) = 0;

    if (!StartRenderer(nShowState))
        return false;
    if (!LoadPaletteAndTransparency())
        return false;
    DecidePresentByCopy();
    {
        // An entry without a file name (a background layer the last stage
        // had no picture for) reads nothing until a scene names its file.
        std::vector<int> all;
        for (int i = 0; i < kSurfaceCount; ++i)
            if (SurfaceInfos[i].szFileName[0] != '\0')
                all.push_back(i);
        if (!DDLoadSurfaces(SurfaceTable, all.data(), static_cast<int>(all.size())))
            return false;
    }
    ReportStartStep("Surfaces");
    if (!CreateGameFonts(lpDTCon != nullptr ? Ini(INI_D3D_FONT_CACHE) : Ini(INI_DD_FONT_CACHE)))
        return false;
    ReportStartStep("Fonts");

    InitInput(InputStates, DataPath(PATH_KEY_CONFIG));
    // A missing option file is normal and passes silently; only one that exists and cannot be read
    // is logged. The palette, music and volume steps below read this record, so it comes before
    // them.
    if (!LoadRecordKeeping(OptionData, DataPath(PATH_OPTION)) && SysPathExists(DataPath(PATH_OPTION)))
        ReportLogErr("%s が壊れています。標準の設定を使います。", DataPath(PATH_OPTION));
    if (g_nColorDepth == 8 && !LoadPaletteFile(OptionData.m_nPalette))
        return false;
    if (OptionData.m_bMusic) {
        // The manager is handed the writable arrays, so they are filled before its Init. With
        // music switched off it is not initialised at all.
        ResetMusicNames();
        BgmManager.Init(1, MusicOggNames, MusicMidiNames, kMusicSongCount);
    }
    ReportStartStep("Music");
    BuildSoundTables();
    if (!DS_Init(g_hMainWnd, 22050, 8, 1)) {
        // A machine without a sound device plays without sound effects
        // (every DS_ operation then does nothing): told once, not an end.
        ReportLogErr("%s", kMsgNoSound);
    }
    DS_LoadSounds(&SoundList, &SoundDefinitions, SoundVolumeOfLevel(OptionData.m_nSeVolume));
    ReportStartStep("Sound");

    if (!LoadRecordKeeping(WorldMap, DataPath(PATH_WORLD_MAP))) {
        ReportLogErrBox("%s のロードに失敗！", DataPath(PATH_WORLD_MAP));
        return false;
    }
    if (!LoadRecordKeeping(CommonPalette, DataPath(PATH_COMMON_PALETTE))) {
        ReportLogErrBox("%s のロードに失敗！", DataPath(PATH_COMMON_PALETTE));
        return false;
    }
    // Last, since it loads the stage and points the game at the play scene, after the data, sounds
    // and world map are in.
    if (!StartCommandLineStage())
        return false;
    ReportStartStep("Ready");
    return true;
}

void UnInitGame()
{
    // The font caches are reported while the renderer and the fonts still exist.
    if (DDIsReady())
        ReportFontCaches();
    DS_Release();
    BgmManager.Release();
    // Scenes go before the renderer because their destructors release surfaces, as the stage
    // select's does.
    Game.DeleteScenes();
    ReleaseGameFonts();
    DDRelease();
    ShellReleaseWindow();
}

// Loads a stage and prepares the play data for a fresh run of it; it does not change the scene,
// which is left to the caller. A path may have 259 bytes at most, as the copy holds 260 with its
// end mark.
bool PlayStageFile(const char* lpPath, int32_t bNewest)
{
    if (!lpPath || std::strlen(lpPath) >= 260) {
        ReportLogErr("「%.259s」の読み込みに失敗しました！", lpPath ? lpPath : "");
        return false;
    }
    char path[260];
    CopyText(path, sizeof path, lpPath);
    bool quit = false;
    if (!LoadStageByName(path, bNewest, &PlayStage, &quit))
        return false;
    // A new run of the stage file, prepared once the stage is in: a failed
    // load leaves the play data as it was.
    PlayData.Reset();
    PlayData.m_nWorld = 1;
    PlayData.m_nArea = 1;
    if (g_bStageFilePlay)
        PlayData.m_nStartLives = PlayData.m_nLives = kInfiniteLives;
    else
        PlayData.SetModeLives(PLAY_FREE);
    // The key is the file really found, or the given path when none resolves, made relative to the
    // working folder.
    cString key;
    if (!ResolveStagePath(path, bNewest, key))
        key = path;
    MakeRelativePath(key);
    PlayData.SetStageFile(key.c_str());
    // A stage file played on its own has no further areas, whatever its name.
    PlayData.m_bNumbered = 0;
    return true;
}
