// Ids of the charge move's dialog (kind 5 "突撃移動"): the shared move ids.
#pragma once
#include "editor/flows/win32/MoveDialogIds.h"

#define IDD_CHARGE_MOVE_COMMAND 261
