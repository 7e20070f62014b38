// Ids of the code command's dialog (kind 36 "コードの実行").
#pragma once
#include "editor/flows/win32/CommandDialogIds.h"

#define IDD_EXECUTE_CODE_COMMAND 252
#define IDC_CODE_TEXT 1377                // "コード": the command's text
#define IDC_CODE_COMMON_VAR 1045          // "コモン変数": for reference and renaming
#define IDC_CODE_COMMON_RENAME 1378
#define IDC_CODE_STAGE_VAR 1049           // "ステージ変数"
#define IDC_CODE_STAGE_RENAME 1051
