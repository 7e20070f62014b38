// Ids of the command tests' own template: a flow's command list with the
// buttons of the flow page.
#pragma once
#include "editor/framework/DialogIds.h"

#define IDD_CMD_TEST_FLOW 9560
#define IDC_CMD_TEST_LIST 1095     // the command list's id on the flow page
#define IDC_CMD_TEST_INSERT 1068   // "挿入"
#define IDC_CMD_TEST_DELETE 1069   // "削除"
#define IDC_CMD_TEST_EDIT 1070     // "編集"
