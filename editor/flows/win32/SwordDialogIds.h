// Ids of the sword command's dialog (kind 12 "ソード"); its other controls
// are the shot dialog's (ShotDialogIds.h).
#pragma once
#include "editor/flows/win32/ShotDialogIds.h"

#define IDD_SWORD_COMMAND 224
#define IDC_SWORD_TYPE 1221               // "ソードタイプ"
