// Ids of the sound command's dialog (kind 34 "効果音の再生").
#pragma once
#include "editor/flows/win32/CommandDialogIds.h"

#define IDD_PLAY_SOUND_COMMAND 228
#define IDC_PLAYSOUND_SOUND 1131          // "効果音": parameter 0
#define IDC_PLAYSOUND_ON_SCREEN 1435      // "キャラが画面外なら再生しない"
