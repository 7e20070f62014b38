// Ids of the condition kind chooser "条件": the dialog and its seven
// buttons, one per condition kind in kind order. Read by
// EditorConditions.rc and the chooser's code.
#pragma once
#include "editor/framework/DialogIds.h"

#define IDD_COND_KIND 170

#define IDC_COND_KIND_FIRST 1267
#define IDC_COND_KIND_COMMON_VAR 1267
#define IDC_COND_KIND_STAGE_VAR 1268
#define IDC_COND_KIND_CHARA_VAR 1269
#define IDC_COND_KIND_STATUS 1270
#define IDC_COND_KIND_STATUS2 1271
#define IDC_COND_KIND_STATUS3 1272
#define IDC_COND_KIND_DISTANCE 1273
