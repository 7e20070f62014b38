// Ids of the edit options and stage options dialogs, read by their resource
// script (EditorOptions.rc) and their code.
#pragma once
#include "editor/framework/DialogIds.h"

#define IDD_EDIT_OPTION 194
#define IDD_STAGE_OPTION 195

#define IDC_STAGE_OPTION_UNDO 1036        // "元に戻せる回数"
#define IDC_STAGE_OPTION_UNDO_SPIN 1037
#define IDC_STAGE_OPTION_WHEEL 1288       // the wheel's scroll direction
#define IDC_STAGE_OPTION_WHEEL_LABEL 906
