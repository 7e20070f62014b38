// Ids of the shot command's dialog (kind 11 "ショット"); the sword and summon
// dialogs use the shared ones (graphics layer, faction, formation, offsets,
// power, item, animation and sound) under the same names.
#pragma once
#include "editor/flows/win32/CommandDialogIds.h"

#define IDD_SHOT_COMMAND 209
#define IDC_SHOT_GRAPHIC 1036             // "グラフィック" 1..120
#define IDC_SHOT_GRAPHIC_SPIN 1037
#define IDC_SHOT_GRAPHIC_LIST 1446        // "一覧": the chip picker
#define IDC_SHOT_PREVIEW 1070             // the graphic's picture
#define IDC_SHOT_TRANSPARENT 1147         // "透明"
#define IDC_SHOT_Z 1256                   // "Z座標" 0..7
#define IDC_SHOT_Z_SPIN 1257
#define IDC_SHOT_FORMATION 12641          // "フォーメーション"
#define IDC_SHOT_FORMATION_P1 1041        // its three parameters
#define IDC_SHOT_FORMATION_P2 1042
#define IDC_SHOT_FORMATION_P3 1043
#define IDC_SHOT_FORMATION_P1_SPIN 1051
#define IDC_SHOT_FORMATION_P2_SPIN 1052
#define IDC_SHOT_FORMATION_P3_SPIN 1056
#define IDC_SHOT_FORMATION_L1 1151        // their labels
#define IDC_SHOT_FORMATION_L2 1152
#define IDC_SHOT_FORMATION_L3 1153
#define IDC_SHOT_COUNT 1069               // "発射数" ("数" in the summons) 1..127
#define IDC_SHOT_COUNT_SPIN 1071
#define IDC_SHOT_CLONES 1259              // "分身数" 0..20
#define IDC_SHOT_CLONES_SPIN 1260
#define IDC_SHOT_DIRECTION 1128           // "方向"
#define IDC_SHOT_AIM_TARGET 1063          // "ターゲットを狙って角度を設定"
#define IDC_SHOT_ANGLE 1130               // "角度のズレ" -7200..7200
#define IDC_SHOT_ANGLE_SPIN 1132
#define IDC_SHOT_ANGLE_CLONE 1133
#define IDC_SHOT_ANGLE_CLONE_SPIN 1134
#define IDC_SHOT_MIRROR_ROTATION 1158     // "使用者が右向きなら逆回転"
#define IDC_SHOT_SPREAD 11135             // "分散角度" 0..180
#define IDC_SHOT_SPREAD_SPIN 11136
#define IDC_SHOT_OFFSET_BY_ANGLE 1062     // "角度に応じて発射位置を変更"
#define IDC_SHOT_OFFSET_X 1040            // "発射位置のズレX(dot)" -640..640
#define IDC_SHOT_OFFSET_X_SPIN 1045
#define IDC_SHOT_OFFSET_X_CLONE 1046
#define IDC_SHOT_OFFSET_X_CLONE_SPIN 1047
#define IDC_SHOT_MIRROR_X 1053            // "右向きなら反転"
#define IDC_SHOT_OFFSET_Y 1048            // "発射位置のズレY(dot)"
#define IDC_SHOT_OFFSET_Y_SPIN 1049
#define IDC_SHOT_OFFSET_Y_CLONE 1050
#define IDC_SHOT_OFFSET_Y_CLONE_SPIN 1054
#define IDC_SHOT_MIRROR_Y 1055            // "右向きなら反転"
#define IDC_SHOT_ANIME 1263               // "アニメ"
#define IDC_SHOT_SOUND 1131               // "効果音"
#define IDC_SHOT_OFFSCREEN 1435           // "使用者が画面外なら再生しない"
#define IDC_SHOT_FACTION 1261             // "勢力" 0..7
#define IDC_SHOT_FACTION_SPIN 1262
#define IDC_SHOT_USER_FACTION 1148        // "使用者と同じ"
#define IDC_SHOT_GIANT 1266               // "巨大化"
#define IDC_SHOT_MOTION 1265              // "移動タイプ"
#define IDC_SHOT_MOTION_P1 1044           // its three parameters
#define IDC_SHOT_MOTION_P2 1058
#define IDC_SHOT_MOTION_P3 1060
#define IDC_SHOT_MOTION_P1_SPIN 1057
#define IDC_SHOT_MOTION_P2_SPIN 1059
#define IDC_SHOT_MOTION_P3_SPIN 1061
#define IDC_SHOT_MOTION_L1 1154           // their labels
#define IDC_SHOT_MOTION_L2 1155
#define IDC_SHOT_MOTION_L3 1156
#define IDC_SHOT_SCROLL_SYNC 1064         // "オートスクロールとシンクロ..."
#define IDC_SHOT_SPEED 1118               // "速度" -200..200
#define IDC_SHOT_SPEED_SPIN 1119
#define IDC_SHOT_SPEED_CLONE 1120
#define IDC_SHOT_SPEED_CLONE_SPIN 1121
#define IDC_SHOT_ACCEL_ON 1177            // "加速度"
#define IDC_SHOT_ACCEL 1126
#define IDC_SHOT_ACCEL_SPIN 1127
#define IDC_SHOT_ACCEL_CLONE 1129
#define IDC_SHOT_ACCEL_CLONE_SPIN 1135
#define IDC_SHOT_RANGE_ON 1176            // "飛距離(hbl)"
#define IDC_SHOT_RANGE 1122               // 0..64
#define IDC_SHOT_RANGE_SPIN 1123
#define IDC_SHOT_RANGE_CLONE 11240        // -40..40
#define IDC_SHOT_RANGE_CLONE_SPIN 11270
#define IDC_SHOT_STAY_AT_END 1157         // "最後に消滅しない"
#define IDC_SHOT_LIFETIME_ON 1393         // "存在時間(1/10s)"
#define IDC_SHOT_LIFETIME 1394
#define IDC_SHOT_LIFETIME_SPIN 1395
#define IDC_SHOT_LIFETIME_CLONE 11241     // -99..99
#define IDC_SHOT_LIFETIME_CLONE_SPIN 11271
#define IDC_SHOT_VANISH_ON_SHOT 1146      // "ショットに当たると消滅"
#define IDC_SHOT_VANISH_VALUE 1124        // "消滅値" 1..9
#define IDC_SHOT_VANISH_VALUE_SPIN 1125
#define IDC_SHOT_PASS_BLOCKS 1149         // "ブロックを貫通"
#define IDC_SHOT_PASS_CHARAS 1150         // "キャラを貫通"
#define IDC_SHOT_PASS_BLOCK_CHARAS 1159   // "ブロックキャラを貫通"
#define IDC_SHOT_POWER 1065               // "威力" -999999..999999
#define IDC_SHOT_POWER_SPIN 1066
#define IDC_SHOT_IMPACT 1067              // "衝撃(hbl)" -20..20
#define IDC_SHOT_IMPACT_SPIN 1068
#define IDC_SHOT_EFFECT 1230              // "エフェクト"
#define IDC_SHOT_ITEM_PALETTE 1270        // "取得アイテム"
#define IDC_SHOT_ITEM 12640               // "の": the palette's items
