// Ids of the picture command's dialog (kind 31 "ピクチャーの表示").
#pragma once
#include "editor/flows/win32/CommandDialogIds.h"

#define IDD_SHOW_PICTURE_COMMAND 233
#define IDC_PICTURE_PICTURE 1234          // parameter 0, 0 erases
#define IDC_PICTURE_PLACE 1232            // "表示位置": parameter 1
#define IDC_PICTURE_X 1206                // "座標X(bl)": parameter 2
#define IDC_PICTURE_X_SPIN 1207
#define IDC_PICTURE_Y 1210                // "座標Y(bl)": parameter 3
#define IDC_PICTURE_Y_SPIN 1211
#define IDC_PICTURE_DX 1040               // "表示位置のズレX(dot)": parameter 4
#define IDC_PICTURE_DX_SPIN 1045
#define IDC_PICTURE_DY 1048               // "表示位置のズレY(dot)": parameter 5
#define IDC_PICTURE_DY_SPIN 1049
#define IDC_PICTURE_FRONT 1181            // "キャラより手前に表示": parameter 6
#define IDC_PICTURE_SCALE 1208            // "表示倍率(%)": parameter 7
#define IDC_PICTURE_SCALE_SPIN 1209
#define IDC_PICTURE_DURATION 1233         // "表示時間": parameter 8
#define IDC_PICTURE_TIME 1113             // "時間(1/10s)": parameter 9
#define IDC_PICTURE_TIME_SPIN 1114
#define IDC_PICTURE_PAUSE 1231            // "一時停止": parameter 10
#define IDC_PICTURE_FOLLOW_SCREEN 1456    // "画面に追従する...": parameter 11
#define IDC_PICTURE_ID_ON 1460            // "ピクチャーID": parameter 12
#define IDC_PICTURE_ID 1461               // parameter 13
#define IDC_PICTURE_ID_SPIN 1462
