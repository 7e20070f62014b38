// Ids of the key condition dialog, read by its resource script
// (EditorConditions.rc) and the code.
#pragma once
#include "editor/framework/DialogIds.h"

#define IDD_KEY_COND 204   // "キー条件"

// The state combo of each key, in key order of the record (0 .. 18).
#define IDC_KEYCOND_NEUTRAL 1089         // "方向キーニュートラル"
#define IDC_KEYCOND_LEFT 1091
#define IDC_KEYCOND_RIGHT 1092
#define IDC_KEYCOND_UP 1093
#define IDC_KEYCOND_DOWN 1094
#define IDC_KEYCOND_LEFT_UP 1095
#define IDC_KEYCOND_LEFT_DOWN 1096
#define IDC_KEYCOND_RIGHT_UP 1097
#define IDC_KEYCOND_RIGHT_DOWN 1098
#define IDC_KEYCOND_ANY_DIRECTION 1107   // "方向キーのいずれか"
#define IDC_KEYCOND_ACTION_NEUTRAL 1090  // "アクションキーニュートラル"
#define IDC_KEYCOND_Z 1099
#define IDC_KEYCOND_X 1100
#define IDC_KEYCOND_C 1101
#define IDC_KEYCOND_V 1102
#define IDC_KEYCOND_A 1103
#define IDC_KEYCOND_S 1104
#define IDC_KEYCOND_D 1105
#define IDC_KEYCOND_F 1106

#define IDC_KEYCOND_FRONT_BACK 1108      // "→" / "←" read as front / back
#define IDC_KEYCOND_TIME_MIN 1038
#define IDC_KEYCOND_TIME_MIN_SPIN 1039
#define IDC_KEYCOND_TIME_MAX 1109
#define IDC_KEYCOND_TIME_MAX_SPIN 1110
#define IDC_KEYCOND_ANY_TIME 1111        // "1～∞"
#define IDC_KEYCOND_MATCH 1112           // "判定タイプ"
