// Ids of the wait command's dialog (kind 1): only the shared time fields.
#pragma once
#include "editor/flows/win32/CommandDialogIds.h"

#define IDD_WAIT_COMMAND 207
