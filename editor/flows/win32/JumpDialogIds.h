// Ids of the jump command's dialog (kind 10 "ジャンプ").
#pragma once
#include "editor/flows/win32/CommandDialogIds.h"

#define IDD_JUMP_COMMAND 243
#define IDC_JUMP_TYPE 1178                // "ジャンプタイプ": parameter 0
#define IDC_JUMP_HIGH_SPEED 1309          // parameter 1: inertia speed of the high jump
#define IDC_JUMP_HIGH_SPEED_SPIN 1310
#define IDC_JUMP_HIGH 1305                // parameter 2: its height (hbl)
#define IDC_JUMP_HIGH_SPIN 1306
#define IDC_JUMP_LOW_SPEED 1311           // parameter 3: inertia speed of the low jump
#define IDC_JUMP_LOW_SPEED_SPIN 1312
#define IDC_JUMP_LOW 1307                 // parameter 4: its height (hbl)
#define IDC_JUMP_LOW_SPIN 1308
#define IDC_JUMP_ANIME 1263               // "アニメ"
#define IDC_JUMP_SOUND 1131               // "効果音"
#define IDC_JUMP_OFFSCREEN 1435           // "使用者が画面外なら再生しない"
