// Process-wide state of the game shell: the flags start-up decides and the
// threads read, the display decisions and the System.ini values. Written on
// the window thread before the game thread starts, except where said.
#pragma once
#include <atomic>
#include <cstdint>

#include "common/record/SerialData.h"
#include "common/render/DDPrimary.h"
#include "game/data/records/OptionRecords.h"

// The editor-launch flag is g_bTestPlay (game/data/records/EdFlow.h): 1 when
// the program was started with SW_SHOW.

// Set once start-up succeeded; the window's paint copies the back buffer only then.
extern std::atomic<uint8_t> g_bStartupDone;
// Set once the first title of a run has faded in and its start-up time is in
// the report log (game thread; cleared when the logs are opened).
extern int32_t g_bTitleTimeLogged;
// The last WM_ACTIVATEAPP state: both loops run frames only while it is set.
// Written by the window thread, read by the game thread.
extern std::atomic<int32_t> g_bActive;
// 1 while a stage file given on the command line (or as FreeStage) is played.
extern int32_t g_bStageFilePlay;
// Display decisions of start-up.
extern int32_t g_nShowState;
extern int32_t g_nColorDepth;       // 8, 16 or 32
extern int32_t g_bWindowed;         // 1 windowed, 0 full screen
extern int32_t g_bPresentByCopy;    // DirectDraw full screen copies instead of flipping
// The main window's client area on the screen (kept on WM_MOVE).
extern cScreenRect g_rcClient;

constexpr int32_t kFrameRate = 60;  // frames per second; also the refresh rate below which flips are not used
constexpr int32_t kFadeSpeed = 10;  // step of every scene's fade

// The System.ini values (defaults from the System record, then the file).
enum eIniValue : int32_t {
    INI_DIRECT3D = 0,
    INI_WINDOW_MODE = 1,
    INI_BPP = 2,
    INI_VSYNC = 3,
    INI_D3D_FONT_CACHE = 4,
    INI_DD_FONT_CACHE = 5,
    INI_DD_VIDEO_STRETCH = 6,
    INI_SHOW_FPS = 7,
    INI_FREE_STAGE = 8,
    kIniValueCount = 9
};
struct cIniValues {
    int32_t m_aValue[8] = {};   // items 0 to 7
    char m_szFreeStage[260] = {};  // item 8
};
extern cIniValues IniValues;

