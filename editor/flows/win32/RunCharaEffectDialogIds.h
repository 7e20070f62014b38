// Ids of the chara effect command's dialog (kind 29 "キャラエフェクトの実行").
#pragma once
#include "editor/flows/win32/CommandDialogIds.h"

#define IDD_RUN_CHARA_EFFECT_COMMAND 213
#define IDC_RUNCHARAEFFECT_EFFECT 1264    // "キャラエフェクト": parameter 0
#define IDC_RUNCHARAEFFECT_MODE 1178      // "実行タイプ": parameter 1
#define IDC_RUNCHARAEFFECT_LOOP 1168      // "ループ実行": parameter 2
