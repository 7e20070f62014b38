// Ids of the effect command's dialog (kind 28 "エフェクトの実行").
#pragma once
#include "editor/flows/win32/CommandDialogIds.h"

#define IDD_RUN_EFFECT_COMMAND 234
#define IDC_RUNEFFECT_EFFECT 1230         // "エフェクト": parameter 0
#define IDC_RUNEFFECT_PLACE 1232          // "表示位置": parameter 1
#define IDC_RUNEFFECT_X 1206              // "座標X(bl)": parameter 2
#define IDC_RUNEFFECT_X_SPIN 1207
#define IDC_RUNEFFECT_Y 1210              // "座標Y(bl)": parameter 3
#define IDC_RUNEFFECT_Y_SPIN 1211
#define IDC_RUNEFFECT_DX 1040             // "表示位置のズレX(dot)": parameter 4
#define IDC_RUNEFFECT_DX_SPIN 1045
#define IDC_RUNEFFECT_DY 1048             // "表示位置のズレY(dot)": parameter 5
#define IDC_RUNEFFECT_DY_SPIN 1049
#define IDC_RUNEFFECT_SCALE 1208          // "表示倍率(%)": parameter 6
#define IDC_RUNEFFECT_SCALE_SPIN 1209
#define IDC_RUNEFFECT_PAUSE 1231          // "一時停止": parameter 7
