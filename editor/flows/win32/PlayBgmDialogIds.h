// Ids of the music command's dialog (kind 35 "BGMの再生").
#pragma once
#include "editor/flows/win32/CommandDialogIds.h"

#define IDD_PLAY_BGM_COMMAND 229
#define IDC_PLAYBGM_BGM 11222             // "BGM": parameter 0, 0 stops the music
#define IDC_PLAYBGM_LOOP 1168             // "ループ再生": parameter 1
#define IDC_PLAYBGM_PLAY 1309             // "再生"
