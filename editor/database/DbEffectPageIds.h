// Ids of the effect page "エフェクト" and of the chara and screen effect pages
// "キャラエフェクト" and "画面エフェクト" (the pages and their record lists:
// DatabaseSheetIds.h), read by their resource script (EditorDatabaseEffects.rc)
// and the code.
#pragma once
#include "editor/database/DatabaseSheetIds.h"
#include "editor/database/DbPatternDialogIds.h"

// The effect page (its pattern list: IDC_DB_PATTERN_LIST).
#define IDC_DB_EFFECT_WIDTH 11210          // "横幅"
#define IDC_DB_EFFECT_WIDTH_SPIN 11212
#define IDC_DB_EFFECT_WIDTH_LABEL 902
#define IDC_DB_EFFECT_HEIGHT 11211         // "縦幅"
#define IDC_DB_EFFECT_HEIGHT_SPIN 11166
#define IDC_DB_EFFECT_HEIGHT_LABEL 903
#define IDC_DB_EFFECT_GIANT 1225           // "巨大化を許可"
#define IDC_DB_EFFECT_PATTERN_INSERT 1227  // "挿入"
#define IDC_DB_EFFECT_PATTERN_EDIT 1228    // "編集"
#define IDC_DB_EFFECT_PATTERN_DELETE 1229  // "削除"

// The chara and screen effect pages.
#define IDC_DB_KIND 1040                   // "効果"
#define IDC_DB_KIND_NOTE 1455              // "補足": the kind's note
#define IDC_DB_PARAM1 1160
#define IDC_DB_PARAM1_SPIN 1163
#define IDC_DB_PARAM1_LABEL 1165
#define IDC_DB_PARAM2 1161
#define IDC_DB_PARAM2_SPIN 1164
#define IDC_DB_PARAM2_LABEL 1166
#define IDC_DB_PARAM3 1162
#define IDC_DB_PARAM3_SPIN 1057
#define IDC_DB_PARAM3_LABEL 1167
#define IDC_DB_PARAM4 1169
#define IDC_DB_PARAM4_SPIN 1058
#define IDC_DB_PARAM4_LABEL 1168
#define IDC_DB_PARAM5 1171
#define IDC_DB_PARAM5_SPIN 1059
#define IDC_DB_PARAM5_LABEL 1170
#define IDC_DB_SWATCH 1185                 // the colour of the colour-change kind (chara effects)
