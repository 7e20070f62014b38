// Ids the movement command dialogs share (kinds 2 to 7): the setting type
// with speed and distance, the inertia and animation groups, and the target
// offset, angle and switch boxes that several kinds bind. Each kind's own id
// list includes this one. Read by EditorCommandsMove.rc and the dialogs' code.
#pragma once
#include "editor/flows/win32/CommandDialogIds.h"

#define IDC_CMD_ANIME 1263                // "アニメ": none or an Anime record

// Speed and distance (kinds 2, 3, 5, 6, 7; kind 4 its speed only).
#define IDC_MOVE_SPEC_MODE 1126           // "設定タイプ"
#define IDC_MOVE_SPEED 1118               // "速度"
#define IDC_MOVE_SPEED_SPIN 1119
#define IDC_MOVE_SPEED_CLONE 1120         // "＋分身値×"
#define IDC_MOVE_SPEED_CLONE_SPIN 1121
#define IDC_MOVE_DISTANCE 1122            // "距離"
#define IDC_MOVE_DISTANCE_SPIN 1123
#define IDC_MOVE_DISTANCE_CLONE 11240     // "＋分身値×"
#define IDC_MOVE_DISTANCE_CLONE_SPIN 11270
#define IDC_MOVE_UNIT 1131                // "(hbl)で指定" / "(dot)で指定"
#define IDC_MOVE_RATIO 1440               // "距離(dot)÷速度　＝　..."
#define IDC_MOVE_RATIO_NOTE 1441          // "※距離(dot)÷速度を0.10以上..."

// Inertia and animation.
#define IDC_MOVE_INERTIA 1143             // "慣性"
#define IDC_MOVE_MAX_SPEED 1139           // "最大速度"
#define IDC_MOVE_MAX_SPEED_SPIN 1140
#define IDC_MOVE_TURN_FACTOR 1141         // "方向転換時の速度修正", 0.0..9.9
#define IDC_MOVE_TURN_FACTOR_SPIN 1142
#define IDC_MOVE_NO_ANIME 1400            // "移動アニメにしない"

// Target offsets, angle and switches (kinds 2, 4, 5, 6, 7).
#define IDC_MOVE_DIRECTION 1128           // "方向"
#define IDC_MOVE_TARGET_X 1135            // target (offset) X in blocks
#define IDC_MOVE_TARGET_X_SPIN 1136
#define IDC_MOVE_TARGET_X_DOT 1137        // "＋(dot)"
#define IDC_MOVE_TARGET_X_DOT_SPIN 1138
#define IDC_MOVE_TARGET_Y 1388
#define IDC_MOVE_TARGET_Y_SPIN 1389
#define IDC_MOVE_TARGET_Y_DOT 1390
#define IDC_MOVE_TARGET_Y_DOT_SPIN 1391
#define IDC_MOVE_MIRROR_X 1144            // "右向き配置なら反転"
#define IDC_MOVE_MIRROR_Y 1145
#define IDC_MOVE_NO_HORIZONTAL 1146       // "横方向の移動を無効化" (kinds 4, 5, 6)
#define IDC_MOVE_SMOOTH 1147              // "ブレを防止（※実行速度は低下）"
#define IDC_MOVE_NO_VERTICAL 1148         // "縦方向の移動を無効化"
#define IDC_MOVE_ANGLE 1130               // "角度"
#define IDC_MOVE_ANGLE_SPIN 1132
#define IDC_MOVE_ANGLE_CLONE 1133         // "＋分身値×"
#define IDC_MOVE_ANGLE_CLONE_SPIN 1134
#define IDC_MOVE_MIRROR_ROTATION 1150     // "右向き配置なら逆回転"
#define IDC_MOVE_KEEP_FACING 1399         // "キャラの向きを変えない"
