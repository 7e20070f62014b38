// Ids of the flow operation command's dialog (kind 16 "フローの操作").
#pragma once
#include "editor/flows/win32/CommandDialogIds.h"

#define IDD_FLOW_OPERATION_COMMAND 225
#define IDC_FLOWOP_OPERATION 1178         // "操作": parameter 0
#define IDC_FLOWOP_TARGET 11175           // "操作対象": parameter 1
#define IDC_FLOWOP_ID 1096                // "ID": parameter 2
