// Ids of the distance condition dialog "距離条件" (219).
#pragma once
#include "editor/framework/DialogIds.h"

#define IDD_COND_DISTANCE 219

#define IDC_DISTCOND_TARGET 1464
#define IDC_DISTCOND_AXIS 1049
#define IDC_DISTCOND_VALUE 1183
#define IDC_DISTCOND_VALUE_SPIN 1184
#define IDC_DISTCOND_INSIDE 1048
