// Ids of the stage clear command's dialog (kind 17 "ステージクリア").
#pragma once
#include "editor/flows/win32/CommandDialogIds.h"

#define IDD_STAGE_CLEAR_COMMAND 245
#define IDC_STAGECLEAR_MODE 1313          // "ステージの移行": parameter 0
#define IDC_STAGECLEAR_NUMBER 1314        // "番号": parameter 1, 1..99
#define IDC_STAGECLEAR_NUMBER_SPIN 1315
#define IDC_STAGECLEAR_WARP 1437          // "ワールドマップ上のワープ": parameter 2
#define IDC_STAGECLEAR_X 1316             // "X": parameter 3, 0..999
#define IDC_STAGECLEAR_X_SPIN 1317
#define IDC_STAGECLEAR_Y 1318             // "Y": parameter 4, 0..999
#define IDC_STAGECLEAR_Y_SPIN 1319
