// Ids of the target command's dialog (kind 21 "ターゲットの設定").
#pragma once
#include "editor/flows/win32/CommandDialogIds.h"

#define IDD_SET_TARGET_COMMAND 265
#define IDC_TARGET_KIND 1390              // "対象": parameter 0
#define IDC_TARGET_RANGE 1391             // "対象範囲": parameter 3
#define IDC_TARGET_FACTION 1261           // "対象勢力": parameter 1, 0..7
#define IDC_TARGET_FACTION_SPIN 1262
#define IDC_TARGET_ALL_FACTIONS 1397      // "全勢力": parameter 2
#define IDC_TARGET_BY_ID 1395             // "対象キャラID": parameter 8
#define IDC_TARGET_ID 1263                // parameter 9, 0..99
#define IDC_TARGET_ID_SPIN 1264
#define IDC_TARGET_NOT_SELF 1392          // "自分は対象外": parameter 4
#define IDC_TARGET_NOT_SHOT_HIT 1393      // "無敵（ショットが当たる）キャラは対象外": parameter 5
#define IDC_TARGET_NOT_SHOT_PASS 1396     // "無敵（ショットがすり抜ける）キャラは対象外": parameter 6
#define IDC_TARGET_NOT_BLOCK 1394         // "ブロックキャラは対象外": parameter 7
