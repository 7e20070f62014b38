// Ids of the screen colour command's dialog (kind 32 "画面の色を変更").
#pragma once
#include "editor/flows/win32/CommandDialogIds.h"

#define IDD_CHANGE_SCREEN_COLOR_COMMAND 238
#define IDC_SCRCOLOR_RESET 1241           // "元の色に戻す": parameter 4
#define IDC_SCRCOLOR_R_VALUE 1242
#define IDC_SCRCOLOR_G_VALUE 1243
#define IDC_SCRCOLOR_B_VALUE 1244
#define IDC_SCRCOLOR_R 1245               // "R": parameter 0
#define IDC_SCRCOLOR_G 1246               // "G": parameter 1
#define IDC_SCRCOLOR_B 1247               // "B": parameter 2
#define IDC_SCRCOLOR_FLASH 1248           // "瞬間表示": parameter 6
#define IDC_SCRCOLOR_SAMPLE 1249          // the colour, 32 x 32
#define IDC_SCRCOLOR_PERCENT_VALUE 1250
#define IDC_SCRCOLOR_PERCENT 1251         // "%": parameter 3
#define IDC_SCRCOLOR_TIME 1113            // "変更に要する時間(1/10s)": parameter 5
#define IDC_SCRCOLOR_TIME_SPIN 1114
#define IDC_SCRCOLOR_FLASHES 1208         // "瞬間表示回数": parameter 7
#define IDC_SCRCOLOR_FLASHES_SPIN 1209
