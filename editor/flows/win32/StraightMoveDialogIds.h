// Ids of the straight move's dialog (kind 2 "直線移動"): its direction
// group besides the shared move ids.
#pragma once
#include "editor/flows/win32/MoveDialogIds.h"

#define IDD_STRAIGHT_MOVE_COMMAND 208
#define IDC_STRAIGHT_TARGET_MODE 1127     // "方向で指定" / "目標座標で指定"
#define IDC_STRAIGHT_REVERSE_ON_TURN 1398
#define IDC_STRAIGHT_COORD 1129           // "目標タイプ"
#define IDC_STRAIGHT_TARGET_X_ON 1397     // "目標X(bl)"
#define IDC_STRAIGHT_TARGET_Y_ON 1149     // "目標Y(bl)"
#define IDC_STRAIGHT_UNTIL_TARGET 1146    // "目標座標に着くまで実行"
#define IDC_STRAIGHT_NO_HORIZONTAL 1396   // "横方向の移動を無効化"
