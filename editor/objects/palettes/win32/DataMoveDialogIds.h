// Ids of the data move dialog, read by its resource script (EditorDataMove.rc)
// and its code.
#pragma once
#include "editor/framework/DialogIds.h"

#define IDD_DATA_MOVE 138

#define IDC_DATA_MOVE_FROM 1038        // first entry of the range
#define IDC_DATA_MOVE_FROM_SPIN 1039
#define IDC_DATA_MOVE_TO 1004          // last entry of the range
#define IDC_DATA_MOVE_TO_SPIN 1012
#define IDC_DATA_MOVE_DEST 1005        // the entry the range goes before
#define IDC_DATA_MOVE_DEST_SPIN 1013
#define IDC_DATA_MOVE_MODE 1040        // "移動", "コピー＆挿入", "削除"
