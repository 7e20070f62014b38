// Ids of the variable condition dialogs "コモン変数条件" (196),
// "ステージ変数条件" (197) and "キャラ変数条件" (218), which share their
// value and comparison controls.
#pragma once
#include "editor/framework/DialogIds.h"

#define IDD_COND_COMMON_VAR 196
#define IDD_COND_STAGE_VAR 197
#define IDD_COND_CHARA_VAR 218

#define IDC_VARCOND_COMMON 1045       // the common variable (196)
#define IDC_VARCOND_STAGE 1049        // the stage variable (197)
#define IDC_VARCOND_CHARA 1429        // the chara variable (218)
#define IDC_VARCOND_RENAME 1050       // "_": rename the chosen variable (196, 197)
#define IDC_VARCOND_VALUE 1046        // the value compared with
#define IDC_VARCOND_VALUE_SPIN 1047
#define IDC_VARCOND_COMPARE 1048      // the comparison word
