// Ids of the picture, sound effect and music pages of the database window
// beyond the frame's (DatabaseSheetIds.h), read by their resource script
// (EditorDatabaseMedia.rc) and the code.
#pragma once
#include "editor/database/DatabaseSheetIds.h"

// The sound effect and music pages.
#define IDC_DB_PLAY 1309              // "再生"
