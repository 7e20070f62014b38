// Ids of the homing move's dialog (kind 6 "誘導移動"): its imprecision
// besides the shared move ids.
#pragma once
#include "editor/flows/win32/MoveDialogIds.h"

#define IDD_HOMING_MOVE_COMMAND 214
#define IDC_HOMING_IMPRECISION 1169       // "誘導精度の悪さ"
#define IDC_HOMING_IMPRECISION_SPIN 1170
#define IDC_HOMING_IMPRECISION_CLONE 1171
#define IDC_HOMING_IMPRECISION_CLONE_SPIN 1172
