// Ids of the bitmap converter dialog, read by its resource script
// (EditorConverter.rc) and its code.
#pragma once
#include "editor/framework/DialogIds.h"

#define IDD_BITMAP_CONVERT 188

#define IDC_CONVERT_RUN 1007             // "変換！！"
#define IDC_CONVERT_ADD 1008             // "リストへ追加"
#define IDC_CONVERT_CLEAR 1009           // "リストのクリア"
#define IDC_CONVERT_LIST 1328            // the files to convert
#define IDC_CONVERT_TRANS_INDEX 1329     // "透過色の色番号"
#define IDC_CONVERT_TRANS_INDEX_SPIN 1330
#define IDC_CONVERT_OVERWRITE 1331       // "入力と同じ（※上書きする）"
#define IDC_CONVERT_FOLDER 1332          // the output folder
#define IDC_CONVERT_BROWSE 1333          // "参照"
#define IDC_CONVERT_USE_TRANS 1334       // "透過色を使用している"
#define IDC_CONVERT_REPLACE_LINE 1338    // "線色を置換する"
#define IDC_CONVERT_LINE_FROM 1339       // "入力"
#define IDC_CONVERT_LINE_FROM_SPIN 1340
#define IDC_CONVERT_LINE_TO 1341         // "出力 (10～15を推奨)"
#define IDC_CONVERT_LINE_TO_SPIN 1342
