// Ids of the dialog of kind 8 "移動の無効化": the shared time fields only.
#pragma once
#include "editor/flows/win32/CommandDialogIds.h"

#define IDD_DISABLE_MOVE_COMMAND 273
