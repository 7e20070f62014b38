// Ids of the chara data sheet's pages (dialogs 140, 200, 143) and of its flow
// page (dialog 201, CharaDataPage4.h), read by their resource script
// (EditorSheets.rc) and their code; the frame's own ids (the inherit source
// and parent, "←" / "→", the appearance-condition list) are in
// DataSheetIds.h. The pages are separate dialogs: one number may name
// different controls on two pages.
#pragma once
#include "editor/objects/sheets/win32/DataSheetIds.h"

#define IDD_CHARA_DATA1 140
#define IDD_CHARA_DATA2 200
#define IDD_CHARA_DATA3 143
#define IDD_CHARA_FLOW 201

// ---- page 1: inheritance, name, operation, faction, ID, appearance, clones, offsets
#define IDC_CHARA1_INHERIT_NAME 1024        // "継承→", inherit flags 0 .. 8
#define IDC_CHARA1_INHERIT_OPERATION 1025
#define IDC_CHARA1_INHERIT_FACTION 1026
#define IDC_CHARA1_INHERIT_ID 1027
#define IDC_CHARA1_INHERIT_APPEARANCE 1028
#define IDC_CHARA1_INHERIT_FACING 1029
#define IDC_CHARA1_INHERIT_CLONES 1030
#define IDC_CHARA1_INHERIT_OFFSET_X 1031
#define IDC_CHARA1_INHERIT_OFFSET_Y 1032
#define IDC_CHARA1_NAME 1002                // "キャラ名"
#define IDC_CHARA1_OPERATION 1256           // "操作"
#define IDC_CHARA1_PLAYER 1257              // "プレイヤー番号" (hidden)
#define IDC_CHARA1_FACTION 1261             // "勢力"
#define IDC_CHARA1_FACTION_SPIN 1262
#define IDC_CHARA1_ID 1263                  // "キャラID"
#define IDC_CHARA1_ID_SPIN 1264
#define IDC_CHARA1_JUDGE 1255               // "判定タイプ"
#define IDC_CHARA1_ONCE 1051                // "一度条件が成立すると、以後無条件で成立"
#define IDC_CHARA1_FACING 1052              // "右向き"
#define IDC_CHARA1_CLONES 1259              // "分身数"
#define IDC_CHARA1_CLONES_SPIN 1260
#define IDC_CHARA1_OFFSET_X 1040            // "初期位置のズレX(dot)"
#define IDC_CHARA1_OFFSET_X_SPIN 1045
#define IDC_CHARA1_CLONE_X 1046             // "＋分身値×"
#define IDC_CHARA1_CLONE_X_SPIN 1047
#define IDC_CHARA1_MIRROR_X 1053            // "右向き配置なら反転"
#define IDC_CHARA1_OFFSET_Y 1048            // "初期位置のズレY(dot)"
#define IDC_CHARA1_OFFSET_Y_SPIN 1049
#define IDC_CHARA1_CLONE_Y 1050
#define IDC_CHARA1_CLONE_Y_SPIN 1054
#define IDC_CHARA1_MIRROR_Y 1055
#define IDC_CHARA1_PREVIEW 1060

// ---- page 2: display and state (inherit flags 9 .. 22)
#define IDC_CHARA2_INHERIT_GRAPHIC 1024
#define IDC_CHARA2_INHERIT_ANIME 1025
#define IDC_CHARA2_INHERIT_Z 1026
#define IDC_CHARA2_INHERIT_TRANSPARENT 1027
#define IDC_CHARA2_INHERIT_INIT_EFFECT 1028
#define IDC_CHARA2_INHERIT_DEATH_EFFECT 1029
#define IDC_CHARA2_INHERIT_MARK 1030
#define IDC_CHARA2_INHERIT_FIXED 1031
#define IDC_CHARA2_INHERIT_FLYING 1032
#define IDC_CHARA2_INHERIT_INVINCIBLE 1033
#define IDC_CHARA2_INHERIT_BLOCK 1034
#define IDC_CHARA2_INHERIT_GIANT 1035
#define IDC_CHARA2_INHERIT_SCROLL 11036
#define IDC_CHARA2_INHERIT_SIGHT 1041
#define IDC_CHARA2_GRAPHIC_KIND 1254        // "グラフィック"
#define IDC_CHARA2_GRAPHIC 1036
#define IDC_CHARA2_GRAPHIC_SPIN 1037
#define IDC_CHARA2_GRAPHIC_LIST 1446        // "一覧"
#define IDC_CHARA2_SHIFT 1038               // "ズレ"
#define IDC_CHARA2_SHIFT_SPIN 1039
#define IDC_CHARA2_ANIME 1263               // "アニメセット"
#define IDC_CHARA2_Z 1256                   // "Z座標"
#define IDC_CHARA2_Z_SPIN 1257
#define IDC_CHARA2_TRANSPARENT 1258         // "透明"
#define IDC_CHARA2_INIT_EFFECT 1270         // "初期のキャラエフェクト"
#define IDC_CHARA2_INIT_MODE 1452           // "実行タイプ"
#define IDC_CHARA2_INIT_LOOP 1186           // "ループ実行"
#define IDC_CHARA2_DEATH_EFFECT 1264        // "死亡時のキャラエフェクト"
#define IDC_CHARA2_DEATH_MODE 1179          // "実行タイプ"
#define IDC_CHARA2_MARK_DISPLAY 1260        // "マーク"
#define IDC_CHARA2_MARK 11040
#define IDC_CHARA2_MARK_SPIN 1047
#define IDC_CHARA2_MARK_LIST 1445           // "一覧"
#define IDC_CHARA2_FIXED 1059               // "向き固定..."
#define IDC_CHARA2_FLYING 1265              // "飛行"
#define IDC_CHARA2_INVINCIBLE 1261          // "無敵"
#define IDC_CHARA2_INVINCIBLE_EFFECT 1271   // "無敵エフェクト"
#define IDC_CHARA2_BLOCK 1262               // "ブロック"
#define IDC_CHARA2_GIANT 1266               // "巨大化"
#define IDC_CHARA2_SCROLL 1061              // "オートスクロールとシンクロ..."
#define IDC_CHARA2_SIGHT 1267               // "視界"
#define IDC_CHARA2_SIGHT_RANGE 1268         // "範囲(hbl)"
#define IDC_CHARA2_SIGHT_RANGE_SPIN 1269
#define IDC_CHARA2_PREVIEW 1070             // beside the graphic
#define IDC_CHARA2_PREVIEW_TOP 1060

// ---- page 3: abilities, action conditions, rewards (inherit flags 23 .. 35)
#define IDC_CHARA3_INHERIT_HP 1024
#define IDC_CHARA3_INHERIT_SP 1025
#define IDC_CHARA3_INHERIT_HIT_AREA 1026
#define IDC_CHARA3_INHERIT_POWER 1027
#define IDC_CHARA3_INHERIT_IMPACT 1028
#define IDC_CHARA3_INHERIT_BODY_EFFECT 1029
#define IDC_CHARA3_INHERIT_DEFENCE 1030
#define IDC_CHARA3_INHERIT_RESIST 1031
#define IDC_CHARA3_INHERIT_STOPPING 1032
#define IDC_CHARA3_INHERIT_ACTION 1033
#define IDC_CHARA3_INHERIT_GROUP 1034
#define IDC_CHARA3_INHERIT_SCORE 1035
#define IDC_CHARA3_INHERIT_ITEM 11036
#define IDC_CHARA3_HP 1061                  // "HP"
#define IDC_CHARA3_HP_SPIN 1062
#define IDC_CHARA3_SP 1063                  // "SP"
#define IDC_CHARA3_SP_SPIN 1064
#define IDC_CHARA3_HIT_AREA 1231            // "体当たりの当たり判定範囲"
#define IDC_CHARA3_POWER 1065               // "体当たりの威力"
#define IDC_CHARA3_POWER_SPIN 1066
#define IDC_CHARA3_IMPACT 1067              // "体当たりの衝撃(hbl)"
#define IDC_CHARA3_IMPACT_SPIN 1068
#define IDC_CHARA3_BODY_EFFECT 1230         // "体当たりのエフェクト"
#define IDC_CHARA3_DEFENCE 1081             // "防御力"
#define IDC_CHARA3_DEFENCE_SPIN 1082
#define IDC_CHARA3_RESIST 1069              // "衝撃耐性"
#define IDC_CHARA3_RESIST_SPIN 1070
#define IDC_CHARA3_STOPPING 1259            // "慣性移動時の止まりやすさ"
#define IDC_CHARA3_STOPPING_SPIN 1260
#define IDC_CHARA3_AREA 1257                // "範囲" (group "行動条件")
#define IDC_CHARA3_AREA_JUDGE 1078          // "判定タイプ"
#define IDC_CHARA3_HAS_GROUP 1180           // "グループあり"
#define IDC_CHARA3_GROUP 1079               // "グループ番号"
#define IDC_CHARA3_GROUP_SPIN 1080
#define IDC_CHARA3_SCORE 1071               // "スコア"
#define IDC_CHARA3_SCORE_SPIN 1072
#define IDC_CHARA3_HOLDS_ITEM 1077          // "キャラと同位置のアイテムを所持"
#define IDC_CHARA3_EX 1073                  // "EX" (hidden, not bound)
#define IDC_CHARA3_MONEY 1075               // "お金" (hidden, not bound)
#define IDC_CHARA3_PREVIEW 1060

// ---- page 4, the flows (also run alone for an item's flow change)
#define IDC_FLOW_INHERIT 1024               // "継承" (inherit flag 36)
#define IDC_FLOW_LIST 1082                  // group "行動": the flows
#define IDC_FLOW_INSERT 1066                // "挿入"
#define IDC_FLOW_DELETE 1067                // "削除"
#define IDC_FLOW_ID 1096                    // "ID"
#define IDC_FLOW_TRIGGER 1089               // "タイミング"
#define IDC_FLOW_GROUP 1097                 // "グループ"
#define IDC_FLOW_TEST_ONLY 1416             // "テストプレイ専用"
#define IDC_FLOW_CONDS 1086                 // "基本条件"
#define IDC_FLOW_COND_INSERT 1083
#define IDC_FLOW_COND_EDIT 1084
#define IDC_FLOW_COND_DELETE 1085
#define IDC_FLOW_JUDGE 1087                 // "判定タイプ"
#define IDC_FLOW_ONCE 1088                  // "一度成立すると、以後無条件で成立"
#define IDC_FLOW_KEYS 1094                  // "キー条件"
#define IDC_FLOW_KEY_INSERT 1091
#define IDC_FLOW_KEY_EDIT 1092
#define IDC_FLOW_KEY_DELETE 1093
#define IDC_FLOW_EASE 1081                  // "条件が複数時の入力のしやすさ"
#define IDC_FLOW_EASE_SPIN 1090
#define IDC_FLOW_REPEAT 1433                // "押しっ放しによる連続実行を許可..."
#define IDC_FLOW_COMMANDS 1095              // "コマンド"
#define IDC_FLOW_CMD_INSERT 1068
#define IDC_FLOW_CMD_EDIT 1070
#define IDC_FLOW_CMD_DELETE 1069
#define IDC_FLOW_NOTE 1417                  // "注釈（仮）"
#define IDC_FLOW_PREVIEW 1060
#define IDC_FLOW_OK 1000                    // item mode only
#define IDC_FLOW_CANCEL 1001

// The lists' commands the page takes itself (the lists take cut, copy,
// paste and delete): the flows' insert by Ctrl+I and by "新規挿入", the
// sub-lists' insert by Ctrl+I and by their popups' "新規挿入", and the
// pastes after which links are checked.
#define IDC_FLOW_INSERT_KEY 40033
#define IDC_FLOW_INSERT_MENU 40042
#define IDC_FLOW_PASTE_KEY 40007
#define IDC_FLOW_PASTE_MENU 40040
#define IDC_FLOW_COND_INSERT_KEY 40034
#define IDC_FLOW_COND_INSERT_MENU 40106
#define IDC_FLOW_KEY_INSERT_KEY 40036
#define IDC_FLOW_KEY_INSERT_MENU 40111
#define IDC_FLOW_CMD_INSERT_KEY 40101
#define IDC_FLOW_CMD_INSERT_MENU 40119
#define IDC_FLOW_CMD_PASTE_KEY 40096
#define IDC_FLOW_CMD_PASTE_MENU 40117
