// Ids of the background command's dialog (kind 33 "背景の変更").
#pragma once
#include "editor/flows/win32/CommandDialogIds.h"

#define IDD_CHANGE_BACKGROUND_COMMAND 240
#define IDC_BACKGROUND_NUMBER 1259        // "背景番号": parameter 0
#define IDC_BACKGROUND_NUMBER_SPIN 1260
#define IDC_BACKGROUND_OPERATION 1261     // parameter 1
