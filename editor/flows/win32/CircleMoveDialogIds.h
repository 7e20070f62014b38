// Ids of the circle move's dialog (kind 4 "円移動"): rotation, angles and
// radius besides the shared move ids.
#pragma once
#include "editor/flows/win32/MoveDialogIds.h"

#define IDD_CIRCLE_MOVE_COMMAND 260
#define IDC_CIRCLE_ROTATION 1264          // "回転方向"
#define IDC_CIRCLE_START 1382             // "開始角度"
#define IDC_CIRCLE_START_SPIN 1383
#define IDC_CIRCLE_START_CLONE 1384
#define IDC_CIRCLE_START_CLONE_SPIN 1385
#define IDC_CIRCLE_END 1124               // "終了角度"
#define IDC_CIRCLE_END_SPIN 1125
#define IDC_CIRCLE_END_CLONE 11241
#define IDC_CIRCLE_END_CLONE_SPIN 11271
#define IDC_CIRCLE_RADIUS 1183            // "半径(hbl)"
#define IDC_CIRCLE_RADIUS_SPIN 1184
#define IDC_CIRCLE_RADIUS_CLONE 1386
#define IDC_CIRCLE_RADIUS_CLONE_SPIN 1387
