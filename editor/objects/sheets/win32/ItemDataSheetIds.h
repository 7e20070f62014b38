// Ids of the item data sheet's two pages (dialogs 202 and 203), read by
// their resource script (EditorItemSheet.rc) and their code; the frame's own
// ids (the inherit source and parent, "←" / "→", the condition list) are in
// DataSheetIds.h.
#pragma once
#include "editor/objects/sheets/win32/DataSheetIds.h"

#define IDD_ITEM_DATA1 202
#define IDD_ITEM_DATA2 203

// Page 1: the "継承→" boxes of inherit flags 0 to 7.
#define IDC_ITEM1_INHERIT_NAME 1024
#define IDC_ITEM1_INHERIT_APPEARANCE 1025
#define IDC_ITEM1_INHERIT_OFFSET_X 1026
#define IDC_ITEM1_INHERIT_OFFSET_Y 1027
#define IDC_ITEM1_INHERIT_GRAPHIC 1028
#define IDC_ITEM1_INHERIT_Z 1029
#define IDC_ITEM1_INHERIT_TRANSPARENT 1030
#define IDC_ITEM1_INHERIT_MARK 1031
#define IDC_ITEM1_UNUSED_BOX 1032       // hidden, never bound

#define IDC_ITEM1_NAME 1002             // "アイテム名"
#define IDC_ITEM1_JUDGE 1255            // "判定タイプ"
#define IDC_ITEM1_ONCE 1051             // "一度条件が成立すると、以後無条件で成立"
#define IDC_ITEM1_OFFSET_X 1040         // "初期位置のズレX(dot)"
#define IDC_ITEM1_OFFSET_X_SPIN 1045
#define IDC_ITEM1_OFFSET_Y 1048         // "初期位置のズレY(dot)"
#define IDC_ITEM1_OFFSET_Y_SPIN 1049
#define IDC_ITEM1_GRAPHIC_KIND 1254     // "グラフィック"
#define IDC_ITEM1_GRAPHIC 1036          // its number
#define IDC_ITEM1_GRAPHIC_SPIN 1037
#define IDC_ITEM1_GRAPHIC_LIST 1446     // "一覧": the chip picker
#define IDC_ITEM1_PREVIEW 1070          // the item beside its graphic
#define IDC_ITEM1_FRAME 1038            // "コマ"
#define IDC_ITEM1_FRAME_SPIN 1039
#define IDC_ITEM1_TRANSPARENT 1258      // "透明"
#define IDC_ITEM1_MARK_DISPLAY 1260     // "マーク"
#define IDC_ITEM1_MARK 11040            // the mark's number
#define IDC_ITEM1_MARK_SPIN 1047
#define IDC_ITEM1_MARK_LIST 1445        // "一覧": the mark chips
#define IDC_ITEM1_Z 1256                // "Z座標"
#define IDC_ITEM1_Z_SPIN 1257

// Page 2: the "継承→" boxes of inherit flags 8 to 12 (1028: "継承↓").
#define IDC_ITEM2_INHERIT_GIANT 1024
#define IDC_ITEM2_INHERIT_TAKE 1025
#define IDC_ITEM2_INHERIT_OVER_HEAD 1026
#define IDC_ITEM2_INHERIT_SOUND 1027
#define IDC_ITEM2_INHERIT_EFFECTS 1028

#define IDC_ITEM_PREVIEW_TOP 1060       // the item, top right (both pages)

#define IDC_ITEM2_GIANT 1266            // "巨大化"
#define IDC_ITEM2_TAKE 1265             // "取得タイプ"
#define IDC_ITEM2_OVER_HEAD 1177        // "取得時、キャラの頭上にアイテムを表示"
#define IDC_ITEM2_SOUND 1131            // "効果音"
#define IDC_ITEM2_EFFECTS 1095          // "効果": the item's effects
#define IDC_ITEM2_EFFECT_INSERT 1068    // "挿入"
#define IDC_ITEM2_EFFECT_EDIT 1070      // "編集"
#define IDC_ITEM2_EFFECT_DELETE 1069    // "削除"
// The effect list's popup "新規挿入" and its paste commands (key, popup).
#define IDC_ITEM2_EFFECT_INSERT_MENU 40042
#define IDC_ITEM2_EFFECT_PASTE_KEY 40007
#define IDC_ITEM2_EFFECT_PASTE_MENU 40040
