// Ids of the second status operation command's dialog (kind 23
// "ステータスの操作2").
#pragma once
#include "editor/flows/win32/CommandDialogIds.h"

#define IDD_STATUS_OPERATION2_COMMAND 266
#define IDC_STATOP2_OWNER 11174           // parameter 0
#define IDC_STATOP2_SWITCH 1173           // "の": parameter 1
#define IDC_STATOP2_VALUE 1397            // "を": parameter 2
