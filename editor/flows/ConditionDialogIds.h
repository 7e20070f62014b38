// Ids of the condition kind chooser and the seven condition dialogs, read by
// their resource script (EditorConditions.rc) and the code.
#pragma once
#include "editor/framework/DialogIds.h"

#define IDD_COND_KIND 170        // "条件": the kind chooser
#define IDD_COND_COMMON_VAR 196  // "コモン変数条件"
#define IDD_COND_STAGE_VAR 197   // "ステージ変数条件"
#define IDD_COND_CHARA_VAR 218   // "キャラ変数条件"
#define IDD_COND_DISTANCE 219    // "距離条件"
#define IDD_COND_STATUS 269      // "ステータス条件"
#define IDD_COND_STATUS2 274     // "ステータス条件2"
#define IDD_COND_STATUS3 275     // "ステータス条件3"

// The chooser's buttons, kinds 1 to 7 in order.
#define IDC_COND_KIND_FIRST 1267
#define IDC_COND_KIND_COMMON_VAR 1267
#define IDC_COND_KIND_STAGE_VAR 1268
#define IDC_COND_KIND_CHARA_VAR 1269
#define IDC_COND_KIND_STATUS 1270
#define IDC_COND_KIND_STATUS2 1271
#define IDC_COND_KIND_STATUS3 1272
#define IDC_COND_KIND_DISTANCE 1273

// The variable conditions (196, 197, 218).
#define IDC_VARCOND_COMMON 1045       // the common variable (196)
#define IDC_VARCOND_STAGE 1049        // the stage variable (197)
#define IDC_VARCOND_CHARA 1429        // the chara variable (218)
#define IDC_VARCOND_RENAME 1050       // "_": rename the chosen variable (196, 197)
#define IDC_VARCOND_VALUE 1046        // the value compared with
#define IDC_VARCOND_VALUE_SPIN 1047
#define IDC_VARCOND_COMPARE 1048      // the comparison word

// The status condition (269).
#define IDC_STATCOND_LEFT_SOURCE 11175   // status or variable
#define IDC_STATCOND_SUBJECT 1400
#define IDC_STATCOND_ITEM 1401
#define IDC_STATCOND_LEFT_SCOPE 11176
#define IDC_STATCOND_LEFT_VAR 1402
#define IDC_STATCOND_LEFT_RENAME 1405
#define IDC_STATCOND_RIGHT_SOURCE 11177  // constant, random, status or variable
#define IDC_STATCOND_VALUE 1403
#define IDC_STATCOND_VALUE_SPIN 1404
#define IDC_STATCOND_RAND_MIN 1048
#define IDC_STATCOND_RAND_MIN_SPIN 1053
#define IDC_STATCOND_RAND_MAX 1054
#define IDC_STATCOND_RAND_MAX_SPIN 1055
#define IDC_STATCOND_RIGHT_SUBJECT 11178
#define IDC_STATCOND_RIGHT_ITEM 1176
#define IDC_STATCOND_RIGHT_SCOPE 11179
#define IDC_STATCOND_RIGHT_VAR 1051
#define IDC_STATCOND_RIGHT_RENAME 1052
#define IDC_STATCOND_PERCENT 1175        // "％で指定"
#define IDC_STATCOND_COMPARE 1407

// The status conditions 2 and 3 (274, 275).
#define IDC_STAT2COND_SUBJECT 11174
#define IDC_STAT2COND_ITEM 1173          // the flag (274), the state (275)
#define IDC_STAT2COND_VALUE 1397         // the flag's value (274)
#define IDC_STAT2COND_COMPARE 1048

// The distance condition (219).
#define IDC_DISTCOND_TARGET 1464
#define IDC_DISTCOND_AXIS 1049
#define IDC_DISTCOND_VALUE 1183
#define IDC_DISTCOND_VALUE_SPIN 1184
#define IDC_DISTCOND_INSIDE 1048
