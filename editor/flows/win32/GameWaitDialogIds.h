// Ids of the game wait command's dialog (kind 18 "ゲームウエイト").
#pragma once
#include "editor/flows/win32/CommandDialogIds.h"

#define IDD_GAME_WAIT_COMMAND 244
#define IDC_GAME_WAIT_TIME 1113           // "実行時間(1/10s)": parameter 0, 0..999
#define IDC_GAME_WAIT_TIME_SPIN 1114
