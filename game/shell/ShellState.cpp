/*
 * Defines the storage of the shell's shared flags and settings; the plain numbers start at zero.
 */
#include "game/shell/ShellState.h"

std::atomic<uint8_t> g_bStartupDone{0};
std::atomic<int32_t> g_bActive{0};
int32_t g_bTitleTimeLogged = 0;
int32_t g_bStageFilePlay = 0;
int32_t g_nShowState = 0;
int32_t g_nColorDepth = 0;
int32_t g_bWindowed = 0;
int32_t g_bPresentByCopy = 0;
cScreenRect g_rcClient;
cIniValues IniValues;

