// Ids of the off-screen avoiding move's dialog (kind 7 "画面外回避移動"):
// the shared move ids.
#pragma once
#include "editor/flows/win32/MoveDialogIds.h"

#define IDD_AVOID_OFFSCREEN_MOVE_COMMAND 262
