// Ids of the status condition 3 dialog "ステータス条件3" (275): facing,
// footing or being on screen.
#pragma once
#include "editor/framework/DialogIds.h"

#define IDD_COND_STATUS3 275

#define IDC_STAT3COND_SUBJECT 11174
#define IDC_STAT3COND_STATE 1173
#define IDC_STAT3COND_TRUTH 1048         // "なら", "でないなら"
