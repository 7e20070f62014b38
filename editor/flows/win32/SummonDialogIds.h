// Ids of the summon commands' dialogs (kinds 13 "ブロック召喚", 14
// "キャラ召喚", 15 "アイテム召喚"); the formation, count, direction and
// offsets are the shot dialog's (ShotDialogIds.h).
#pragma once
#include "editor/flows/win32/ShotDialogIds.h"

#define IDD_SUMMON_BLOCK_COMMAND 258
#define IDD_SUMMON_CHARA_COMMAND 256
#define IDD_SUMMON_ITEM_COMMAND 257
#define IDC_SUMMON_PALETTE 1379           // the palette: common or stage
#define IDC_SUMMON_ENTRY 1385             // "の": its blocks, charas or items
#define IDC_SUMMON_ACTION 1129            // blocks: "召喚タイプ"
#define IDC_SUMMON_FAIL_HERO 1054         // blocks: "召喚先に、ブロックに当たる主人公がいれば失敗"
#define IDC_SUMMON_FAIL_ENEMY 1057        // blocks: "召喚先に、ブロックに当たる敵がいれば失敗"
#define IDC_SUMMON_FACTION_SOURCE 1129    // charas: "勢力"
#define IDC_SUMMON_NO_SCORE 1381          // charas: "獲得スコアを0にする"
#define IDC_SUMMON_REVERSE 1382           // charas: "向き反転（使用者の逆の向きになる）"
