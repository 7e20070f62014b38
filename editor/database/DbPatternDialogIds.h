// Ids of the two pattern dialogs that the database pages' record lists open,
// read by their resource scripts (EditorDatabase.rc, EditorDatabaseEffects.rc)
// and the code (the list bindings too, which need no window).
#pragma once
#include "editor/framework/DialogIds.h"

#define IDD_DB_ANIME_PATTERN 221    // "アニメパターン": the patterns of one animation
#define IDD_DB_EFFECT_PATTERN 236   // "アニメ": one pattern of an effect

#define IDC_DB_PATTERN_LIST 1206    // the pattern list (also the effect page's)

// The animation pattern dialog (its resource script: EditorDatabase.rc).
#define IDC_DB_PATTERN_RUN 1201         // "コマンドを実行する"
#define IDC_DB_PATTERN_CELL 1202        // "コマ": frames added to the start frame
#define IDC_DB_PATTERN_CELL_SPIN 1203
#define IDC_DB_PATTERN_TIME 1204        // "表示時間(1/10s)"
#define IDC_DB_PATTERN_TIME_SPIN 1205
#define IDC_DB_PATTERN_INSERT 1066      // "挿入"
#define IDC_DB_PATTERN_DELETE 1067      // "削除"
#define IDC_DB_PATTERN_PREVIEW 1070     // the 32 x 32 preview of the shown pattern

// The effect pattern dialog (its resource script: EditorDatabaseEffects.rc).
#define IDC_DB_EFFECT_FRAME 1202        // "コマ"
#define IDC_DB_EFFECT_FRAME_SPIN 1203
#define IDC_DB_EFFECT_TIME 1204         // "表示時間(1/10s)"
#define IDC_DB_EFFECT_TIME_SPIN 1205
