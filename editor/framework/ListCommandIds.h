// The ids of the record lists' commands, which the resource scripts include
// too: the accelerator tables and popup menus of the four id sets (1: most
// lists, the conditions among them; 2: a flow's conditions; 3: key
// conditions; 4: commands), a fixed-size table's list binding the first
// table and menu of its set and a list that inserts and deletes the second,
// and the command that each key and each menu item sends.
#pragma once

#define IDR_LIST1_KEYS 105
#define IDR_LIST1_INSERT_KEYS 108
#define IDR_LIST2_KEYS 106
#define IDR_LIST2_INSERT_KEYS 110
#define IDR_LIST3_KEYS 107
#define IDR_LIST3_INSERT_KEYS 109
#define IDR_LIST4_KEYS 111
#define IDR_LIST4_INSERT_KEYS 112

#define IDR_LIST1_MENU 112
#define IDR_LIST1_INSERT_MENU 115
#define IDR_LIST2_MENU 113
#define IDR_LIST2_INSERT_MENU 116
#define IDR_LIST3_MENU 114
#define IDR_LIST3_INSERT_MENU 117
#define IDR_LIST4_MENU 176
#define IDR_LIST4_INSERT_MENU 177

// The keys: Ctrl+X, C, V, I (append in a fixed-size table, insert in the
// others), Delete (clear, or delete).
#define IDM_LIST1_CUT_KEY 40009
#define IDM_LIST1_COPY_KEY 40001
#define IDM_LIST1_PASTE_KEY 40007
#define IDM_LIST1_APPEND_KEY 40002
#define IDM_LIST1_INSERT_KEY 40033
#define IDM_LIST1_CLEAR_KEY 40008
#define IDM_LIST1_DELETE_KEY 40032
#define IDM_LIST2_CUT_KEY 40019
#define IDM_LIST2_COPY_KEY 40012
#define IDM_LIST2_PASTE_KEY 40017
#define IDM_LIST2_APPEND_KEY 40013
#define IDM_LIST2_INSERT_KEY 40034
#define IDM_LIST2_CLEAR_KEY 40018
#define IDM_LIST2_DELETE_KEY 40035
#define IDM_LIST3_CUT_KEY 40029
#define IDM_LIST3_COPY_KEY 40022
#define IDM_LIST3_PASTE_KEY 40027
#define IDM_LIST3_APPEND_KEY 40023
#define IDM_LIST3_INSERT_KEY 40036
#define IDM_LIST3_CLEAR_KEY 40028
#define IDM_LIST3_DELETE_KEY 40037
#define IDM_LIST4_CUT_KEY 40098
#define IDM_LIST4_COPY_KEY 40091
#define IDM_LIST4_PASTE_KEY 40096
#define IDM_LIST4_APPEND_KEY 40092
#define IDM_LIST4_INSERT_KEY 40101
#define IDM_LIST4_CLEAR_KEY 40097
#define IDM_LIST4_DELETE_KEY 40102

// The keys the tables carry beside the record lists' own (table 105's are the
// stage editor window's, StageEditWindowIds.h): no window or list answers to
// these.
#define IDM_LIST1_CTRL_D 40162
#define IDM_LIST2_CTRL_N 40014
#define IDM_LIST2_CTRL_O 40015
#define IDM_LIST2_CTRL_S 40016
#define IDM_LIST2_CTRL_G 40153
#define IDM_LIST2_CTRL_T 40154
#define IDM_LIST2_CTRL_Y 40020
#define IDM_LIST2_CTRL_Z 40021
#define IDM_LIST3_CTRL_N 40024
#define IDM_LIST3_CTRL_O 40025
#define IDM_LIST3_CTRL_S 40026
#define IDM_LIST3_CTRL_G 40155
#define IDM_LIST3_CTRL_T 40156
#define IDM_LIST3_CTRL_Y 40030
#define IDM_LIST3_CTRL_Z 40031
#define IDM_LIST4_CTRL_N 40093
#define IDM_LIST4_CTRL_O 40094
#define IDM_LIST4_CTRL_S 40095
#define IDM_LIST4_CTRL_G 40158
#define IDM_LIST4_CTRL_T 40157
#define IDM_LIST4_CTRL_Y 40099
#define IDM_LIST4_CTRL_Z 40100

// The popup menus' items: "切り取り", "コピー", "貼り付け", "新規挿入",
// "データのクリア", "削除".
#define IDM_LIST1_CUT 40038
#define IDM_LIST1_COPY 40039
#define IDM_LIST1_PASTE 40040
#define IDM_LIST1_INSERT 40042
#define IDM_LIST1_CLEAR 40041
#define IDM_LIST1_DELETE 40043
#define IDM_LIST2_CUT 40103
#define IDM_LIST2_COPY 40104
#define IDM_LIST2_PASTE 40105
#define IDM_LIST2_INSERT 40106
#define IDM_LIST2_CLEAR 40113
#define IDM_LIST2_DELETE 40107
#define IDM_LIST3_CUT 40108
#define IDM_LIST3_COPY 40109
#define IDM_LIST3_PASTE 40110
#define IDM_LIST3_INSERT 40111
#define IDM_LIST3_CLEAR 40114
#define IDM_LIST3_DELETE 40112
#define IDM_LIST4_CUT 40115
#define IDM_LIST4_COPY 40116
#define IDM_LIST4_PASTE 40117
#define IDM_LIST4_INSERT 40119
#define IDM_LIST4_CLEAR 40118
#define IDM_LIST4_DELETE 40120
