// Ids of the status condition 2 dialog "ステータス条件2" (274): a state flag
// against one of its values.
#pragma once
#include "editor/framework/DialogIds.h"

#define IDD_COND_STATUS2 274

#define IDC_STAT2COND_SUBJECT 11174
#define IDC_STAT2COND_FLAG 1173
#define IDC_STAT2COND_VALUE 1397         // the flag's value
#define IDC_STAT2COND_COMPARE 1048
