// Ids of the block data sheet's page (dialog 137), read by its resource
// script (EditorSheets.rc) and its code; the frame's own ids (the inherit
// source and parent, "←" / "→", the condition list) are in DataSheetIds.h.
#pragma once
#include "editor/objects/sheets/win32/DataSheetIds.h"

#define IDD_BLOCK_DATA 137

// The "継承→" boxes, one per property group (inherit flags 0 to 10).
#define IDC_BLOCK_INHERIT_NAME 1024
#define IDC_BLOCK_INHERIT_APPEARANCE 1025
#define IDC_BLOCK_INHERIT_GRAPHIC 1026
#define IDC_BLOCK_INHERIT_FRONT 1027
#define IDC_BLOCK_INHERIT_TRANSPARENT 1028
#define IDC_BLOCK_INHERIT_MARK 1029
#define IDC_BLOCK_INHERIT_TYPE 1030
#define IDC_BLOCK_INHERIT_FACTION 1031
#define IDC_BLOCK_INHERIT_ACTION 1032
#define IDC_BLOCK_INHERIT_ITEM 1033
#define IDC_BLOCK_INHERIT_SUMMON 1034

#define IDC_BLOCK_NAME 1002             // "ブロック名"
#define IDC_BLOCK_JUDGE 1255            // "判定タイプ"
#define IDC_BLOCK_ONCE 1051             // "一度条件が成立すると、以後無条件で成立"
#define IDC_BLOCK_GRAPHIC_KIND 1254     // "グラフィック"
#define IDC_BLOCK_GRAPHIC 1036          // its number
#define IDC_BLOCK_GRAPHIC_SPIN 1037
#define IDC_BLOCK_GRAPHIC_LIST 1446     // "一覧": the chip picker
#define IDC_BLOCK_PREVIEW 1070          // the block beside its graphic
#define IDC_BLOCK_FRAME 1038            // "コマ"
#define IDC_BLOCK_FRAME_SPIN 1039
#define IDC_BLOCK_FRONT 1181            // "キャラより手前に表示"
#define IDC_BLOCK_TRANSPARENT 1258      // "透明"
#define IDC_BLOCK_MARK_DISPLAY 1260     // "マーク"
#define IDC_BLOCK_MARK 11040            // the mark's number
#define IDC_BLOCK_MARK_SPIN 1047
#define IDC_BLOCK_MARK_LIST 1445        // "一覧": the mark chips
#define IDC_BLOCK_TYPE 1259             // "ブロックタイプ"
#define IDC_BLOCK_FACTION 1262          // "無効勢力"
#define IDC_BLOCK_ACTION 1263           // "アクション"
#define IDC_BLOCK_ACTION_X 1130         // "X = "
#define IDC_BLOCK_ACTION_X_SPIN 1087
#define IDC_BLOCK_ITEM_PALETTE 1270     // "取得アイテム"
#define IDC_BLOCK_ITEM 12640            // the item of that palette
#define IDC_BLOCK_SUMMON_LOCK 1182      // "ブロック召喚を無効化..."
#define IDC_BLOCK_PREVIEW_TOP 1060      // the block, top right
