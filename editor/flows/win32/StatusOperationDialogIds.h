// Ids of the status operation command's dialog (kind 22 "ステータスの操作").
#pragma once
#include "editor/flows/win32/CommandDialogIds.h"

#define IDD_STATUS_OPERATION_COMMAND 215
#define IDC_STATOP_LEFT_SOURCE 11175      // status or variable: parameter 0
#define IDC_STATOP_LEFT_OWNER 1400        // "の": parameter 3
#define IDC_STATOP_LEFT_STATUS 1401       // "を": parameter 4
#define IDC_STATOP_LEFT_SCOPE 11176       // "の": parameter 1
#define IDC_STATOP_LEFT_VAR 1402          // "を": parameter 2
#define IDC_STATOP_LEFT_RENAME 1405       // "_"
#define IDC_STATOP_BAR 1398               // "キャラの頭上にバーを表示": parameter 16
#define IDC_STATOP_NOT_INVINCIBLE 1399    // "対象キャラ（左辺）が無敵なら無効": parameter 17
#define IDC_STATOP_OPERATOR 1174          // parameter 5
#define IDC_STATOP_RIGHT_KIND 11177       // parameter 6
#define IDC_STATOP_CONSTANT 1403          // parameter 7
#define IDC_STATOP_CONSTANT_SPIN 1404
#define IDC_STATOP_RAND_MIN 1048          // parameter 8
#define IDC_STATOP_RAND_MIN_SPIN 1053
#define IDC_STATOP_RAND_MAX 1054          // "～": parameter 9
#define IDC_STATOP_RAND_MAX_SPIN 1055
#define IDC_STATOP_RIGHT_OWNER 11178      // "の": parameter 12
#define IDC_STATOP_RIGHT_STATUS 1176      // parameter 13
#define IDC_STATOP_RIGHT_SCOPE 11179      // "の": parameter 10
#define IDC_STATOP_RIGHT_VAR 1051         // parameter 11
#define IDC_STATOP_RIGHT_RENAME 1052      // "_"
#define IDC_STATOP_PERCENT 1175           // "％で指定": parameter 14
#define IDC_STATOP_CALC_MODE 11180        // parameter 15
