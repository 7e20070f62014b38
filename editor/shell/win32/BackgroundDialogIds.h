// Ids of the background layer dialog (dialog 136 "背景"), read by its
// resource script (EditorStageSettings.rc) and its code.
#pragma once
#include "editor/framework/DialogIds.h"

#define IDD_BACKGROUND 136

#define IDC_BG_VISIBLE 1182       // "最初から表示"
#define IDC_BG_IMAGE_LABEL 1040   // "画像"
#define IDC_BG_IMAGE 1253
#define IDC_BG_BROWSE 1254        // "参照"
#define IDC_BG_USE_COLOR 1250     // "色で指定"
#define IDC_BG_COLOR 1251         // "色番号"
#define IDC_BG_COLOR_SPIN 1252
#define IDC_BG_SWATCH 1255        // the colour, 32 x 32
#define IDC_BG_FRONT 1181         // "キャラより手前に表示"
#define IDC_BG_SPEED_X 1256       // "横スクロールの速度"
#define IDC_BG_SPEED_X_SPIN 1257
#define IDC_BG_AUTO_X 1258
#define IDC_BG_SPEED_Y 1259       // "縦スクロールの速度"
#define IDC_BG_SPEED_Y_SPIN 1260
#define IDC_BG_AUTO_Y 1261
