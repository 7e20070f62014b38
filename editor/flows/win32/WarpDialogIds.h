// Ids of the warp command's dialog (kind 20 "ワープ"), bound to the
// command's move record.
#pragma once
#include "editor/flows/win32/CommandDialogIds.h"

#define IDD_WARP_COMMAND 264
#define IDC_WARP_MODE 1127                // "設定タイプ": the move's target mode
#define IDC_WARP_DIRECTION 1128           // "方向"
#define IDC_WARP_DISTANCE 1122            // "距離(hbl)", 0..64
#define IDC_WARP_DISTANCE_SPIN 1123
#define IDC_WARP_DISTANCE_CLONE 11240     // "＋分身値×", -40..40
#define IDC_WARP_DISTANCE_CLONE_SPIN 11270
#define IDC_WARP_COORD 1129               // "目標タイプ"
#define IDC_WARP_X 1135                   // "目標X(bl)", -640..640
#define IDC_WARP_X_SPIN 1136
#define IDC_WARP_X_DOT 1137               // "＋(dot)", -640..640
#define IDC_WARP_X_DOT_SPIN 1138
#define IDC_WARP_MIRROR_X 1144            // "右向きなら反転"
#define IDC_WARP_Y 1388                   // "目標Y(bl)", -640..640
#define IDC_WARP_Y_SPIN 1389
#define IDC_WARP_Y_DOT 1390               // "＋(dot)", -640..640
#define IDC_WARP_Y_DOT_SPIN 1391
#define IDC_WARP_MIRROR_Y 1145            // "右向きなら反転"
