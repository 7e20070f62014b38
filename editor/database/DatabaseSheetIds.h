// Ids of the database window's pages and of the sword position dialog, read
// by their resource script (EditorDatabaseSheet.rc) and the code.
#pragma once
#include "editor/framework/DialogIds.h"

// The ten pages, in tab order.
#define IDD_DB_ANIMESET_PAGE 212      // "基本アニメセット"
#define IDD_DB_ANIME_PAGE 226         // "アニメ"
#define IDD_DB_CHARAEXCBMP_PAGE 141   // "キャラの専用bmp"
#define IDD_DB_SWORDTYPE_PAGE 222     // "ソードタイプ"
#define IDD_DB_EFFECT_PAGE 211        // "エフェクト"
#define IDD_DB_CHARAEFFECT_PAGE 210   // "キャラエフェクト"
#define IDD_DB_SCREFFECT_PAGE 235     // "画面エフェクト"
#define IDD_DB_PICTURE_PAGE 237       // "ピクチャー"
#define IDD_DB_SOUND_PAGE 199         // "効果音"
#define IDD_DB_BGM_PAGE 220           // "BGM"
#define IDD_DB_SWORD_POS 223          // "ソードの位置"

// The record lists of the pages.
#define IDC_DB_ANIMESET_LIST 1159
#define IDC_DB_ANIME_LIST 1160        // also the slot list of "基本アニメセット"
#define IDC_DB_CHARAEXCBMP_LIST 1054
#define IDC_DB_SWORDTYPE_LIST 1207
#define IDC_DB_EFFECT_LIST 1158
#define IDC_DB_CHARAEFFECT_LIST 1157
#define IDC_DB_SCREFFECT_LIST 1224
#define IDC_DB_PICTURE_LIST 1232
#define IDC_DB_SOUND_LIST 1057
#define IDC_DB_BGM_LIST 1198

// What every page has.
#define IDC_DB_NAME 1002              // "名称"
#define IDC_DB_CORNER 1006            // the small bitmap in the corner, hidden
#define IDC_DB_NEW 1066               // "新規"
#define IDC_DB_CLEAR 1056             // "クリア"
#define IDC_DB_COUNT 11071            // "データ数"
// Pages with a file.
#define IDC_DB_PATH 1003              // "パス"
#define IDC_DB_BROWSE 1055            // "参照"
#define IDC_DB_SAME_NAME 14390        // "ファイル名と同じ"

// The animation pages.
#define IDC_DB_FLY_SHIFT 1201         // "飛行時のコマのズレ"
#define IDC_DB_FLY_SHIFT_SPIN 1202
#define IDC_DB_INVINCIBLE_SHIFT 1199  // "無敵時のコマのズレ"
#define IDC_DB_INVINCIBLE_SHIFT_SPIN 1200
#define IDC_DB_BLOCK_SHIFT 1263       // "ブロック時のコマのズレ"
#define IDC_DB_BLOCK_SHIFT_SPIN 1264
#define IDC_DB_SLOT_EDIT 1067         // "編集" of the slot list
#define IDC_DB_PATTERN_EDIT 1226      // "パターンの編集"
#define IDC_DB_SAMPLE_KIND 1254       // "サンプル"
#define IDC_DB_SAMPLE_NO 1036         // "の"
#define IDC_DB_SAMPLE_NO_SPIN 1037
#define IDC_DB_SAMPLE_PICK 1446       // "一覧"
#define IDC_DB_SAMPLE_CELL 1038       // "コマ（開始位置）"
#define IDC_DB_SAMPLE_CELL_SPIN 1039
#define IDC_DB_PREVIEW 1070

// The special bitmap page.
#define IDC_DB_GIANT 14391            // "巨大キャラ"
#define IDC_DB_GIANT_SIZE 1266

// The sword type page.
#define IDC_DB_SWORD_LEFT 1208        // "ビットマップ（左向き用）"
#define IDC_DB_SWORD_LEFT_BROWSE 1209
#define IDC_DB_SWORD_RIGHT 1210       // "ビットマップ（右向き用）"
#define IDC_DB_SWORD_RIGHT_BROWSE 1211
#define IDC_DB_SWORD_POS_LIST 1215    // "ソードの位置"
#define IDC_DB_SWORD_POS_INSERT 1214  // "挿入"
#define IDC_DB_SWORD_POS_EDIT 1212    // "編集"
#define IDC_DB_SWORD_POS_DELETE 1213  // "削除"

// The sword position dialog.
#define IDC_DB_POS_DIRECTION 1128     // "方向"
#define IDC_DB_POS_X 1040             // "位置のズレX(dot)"
#define IDC_DB_POS_X_SPIN 1045
#define IDC_DB_POS_FLIP_X 1053        // "右向きなら反転"
#define IDC_DB_POS_Y 1048             // "位置のズレY(dot)"
#define IDC_DB_POS_Y_SPIN 1049
#define IDC_DB_POS_FLIP_Y 1055        // "右向きなら反転"
#define IDC_DB_POS_WIDTH 11210        // "横幅"
#define IDC_DB_POS_WIDTH_SPIN 11212
#define IDC_DB_POS_HEIGHT 11211       // "縦幅"
#define IDC_DB_POS_HEIGHT_SPIN 11166
#define IDC_DB_POS_SRC_X 1216         // "X"
#define IDC_DB_POS_SRC_X_SPIN 1217
#define IDC_DB_POS_SRC_Y 1218         // "Y"
#define IDC_DB_POS_SRC_Y_SPIN 1219
#define IDC_DB_POS_TIME 1113          // "表示時間(1/10s)"
#define IDC_DB_POS_TIME_SPIN 1114
