// Ids of the animation set change command's dialog (kind 26 "基本アニメセットの変更").
#pragma once
#include "editor/flows/win32/CommandDialogIds.h"

#define IDD_CHANGE_ANIME_SET_COMMAND 230
#define IDC_CHGANIMESET_SET 1223          // "アニメセット": parameter 0
