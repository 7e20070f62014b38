// Ids of the ground turn move's dialog (kind 3 "地上折り返し移動"): the
// shared move ids only.
#pragma once
#include "editor/flows/win32/MoveDialogIds.h"

#define IDD_GROUND_TURN_MOVE_COMMAND 259
