// Ids of the new stage dialog, read by its resource script (EditorStage.rc)
// and its code.
#pragma once
#include "editor/framework/DialogIds.h"

#define IDD_NEW_STAGE 247

#define IDC_NEW_STAGE_TEMPLATE 1247          // template stage path
#define IDC_NEW_STAGE_TEMPLATE_BROWSE 1248   // its "参照"
#define IDC_NEW_STAGE_PALETTE 1310           // where the stage palette comes from
#define IDC_NEW_STAGE_PALETTE_FILE 1311      // stage palette file path
#define IDC_NEW_STAGE_PALETTE_BROWSE 1312    // its "参照"
