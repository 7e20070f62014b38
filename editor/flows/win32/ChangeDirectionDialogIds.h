// Ids of the direction command's dialog (kind 9 "向き変更").
#pragma once
#include "editor/flows/win32/CommandDialogIds.h"

#define IDD_CHANGE_DIRECTION_COMMAND 263
#define IDC_DIRECTION_FACING 1127         // "向き": parameter 0
#define IDC_DIRECTION_ANIME 1263          // "アニメ"
#define IDC_DIRECTION_SOUND 1131          // "効果音"
