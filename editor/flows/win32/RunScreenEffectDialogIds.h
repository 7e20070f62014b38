// Ids of the screen effect command's dialog (kind 30 "画面エフェクトの実行").
#pragma once
#include "editor/flows/win32/CommandDialogIds.h"

#define IDD_RUN_SCREEN_EFFECT_COMMAND 231
#define IDC_RUNSCREENEFFECT_EFFECT 1235   // "画面エフェクト": parameter 0
#define IDC_RUNSCREENEFFECT_MODE 1178     // "実行タイプ": parameter 1
#define IDC_RUNSCREENEFFECT_LOOP 1168     // "ループ実行": parameter 2
