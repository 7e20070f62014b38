// Ids of the animation command's dialog (kind 27 "アニメの実行").
#pragma once
#include "editor/flows/win32/CommandDialogIds.h"

#define IDD_RUN_ANIME_COMMAND 227
#define IDC_RUNANIME_ANIME 1263           // "アニメ": parameter 0
