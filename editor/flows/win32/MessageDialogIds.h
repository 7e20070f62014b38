// Ids of the message command's dialog (kind 19 "メッセージ").
#pragma once
#include "editor/flows/win32/CommandDialogIds.h"

#define IDD_MESSAGE_COMMAND 239
#define IDC_MSG_TEXT 1002                 // the message: the command's text
#define IDC_MSG_SHOW_VARS 1235            // "#C1～255. ...": parameter 9
#define IDC_MSG_AUTO_UPDATE 1236          // "自動で更新（変数の変化に対応）": parameter 11
#define IDC_MSG_INTERVAL 1115             // "更新間隔（1/60s）": parameter 16, 1..9999
#define IDC_MSG_INTERVAL_SPIN 1116
#define IDC_MSG_COMMON_VAR 1046           // "コモン変数": for reference and renaming only
#define IDC_MSG_COMMON_RENAME 1378
#define IDC_MSG_STAGE_VAR 1050            // "ステージ変数": likewise
#define IDC_MSG_STAGE_RENAME 1051
#define IDC_MSG_WINDOW 1238               // "ウインドウの表示": parameter 14
#define IDC_MSG_ERASE 1237                // "メッセージの消去...": parameter 15
#define IDC_MSG_ID_ON 1457                // "メッセージID": parameter 12
#define IDC_MSG_ID 1458                   // parameter 13, 0..999
#define IDC_MSG_ID_SPIN 1459
#define IDC_MSG_POSITION 1232             // "表示位置": parameter 0
#define IDC_MSG_X 1206                    // "座標X(bl)": parameter 1, 0..20
#define IDC_MSG_X_SPIN 1207
#define IDC_MSG_OFFSET_X 1040             // "表示位置のズレX(dot)": parameter 3, -999..999
#define IDC_MSG_OFFSET_X_SPIN 1045
#define IDC_MSG_Y 1210                    // "座標Y(bl)": parameter 2, 0..15
#define IDC_MSG_Y_SPIN 1211
#define IDC_MSG_OFFSET_Y 1048             // "表示位置のズレY(dot)": parameter 4, -999..999
#define IDC_MSG_OFFSET_Y_SPIN 1049
#define IDC_MSG_KEEP_INSIDE 1234          // "画面からはみ出ないように自動調整": parameter 5
#define IDC_MSG_FOLLOW_SCREEN 1456        // "画面に追従する...": parameter 10
#define IDC_MSG_DURATION 1233             // "表示時間": parameter 6
#define IDC_MSG_TIME 1113                 // "時間(1/10s)": parameter 7, 1..9999
#define IDC_MSG_TIME_SPIN 1114
#define IDC_MSG_PAUSE 1231                // "一時停止": parameter 8
