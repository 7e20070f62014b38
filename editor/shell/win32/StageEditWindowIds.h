// The stage editor window's resources (dialog 104, menu 128, accelerator
// table 105, the map view) and its commands (menu, toolbar, keys): the
// window's code and the scripts share these names.
#pragma once

// Numbers the stage editor window's dialog, menu, key table, map view control and commands as
// plain macros, a form that both a resource compiler and C++ can read. StageEditWindow.h wraps
// them as WORD constants and as enumerators of eStageCommand, so a command added here needs an
// enumerator there too. Command numbers must stay distinct and within 16 bits, because WM_COMMAND
// carries the id in the low word of wParam.
#define IDD_STAGE_EDIT 104
#define IDR_STAGE_EDIT_MENU 128
#define IDR_STAGE_EDIT_ACCEL 105
#define IDC_STAGE_MAP_VIEW 1006

// Keys have ids apart from the menu's: undo is 40011 here and 40052 below, so a change to one
// command must cover both.
#define IDM_STAGE_NEW_STAGE_KEY          40003
#define IDM_STAGE_OPEN_STAGE_KEY         40004
#define IDM_STAGE_SAVE_KEY               40005
#define IDM_STAGE_TEST_PLAY_KEY          40006
#define IDM_STAGE_REDO_KEY               40010
#define IDM_STAGE_UNDO_KEY               40011
#define IDM_STAGE_STAGE_SETTINGS         40013
#define IDM_STAGE_BLOCK_PALETTE_BUTTON   40048
#define IDM_STAGE_CHARA_PALETTE_BUTTON   40049
#define IDM_STAGE_ITEM_PALETTE_BUTTON    40050
#define IDM_STAGE_UNDO                   40052
#define IDM_STAGE_REDO                   40053
// These run in the order of the layer numbers: 40054 + 1 = 40055 is charas, layer 1.
#define IDM_STAGE_LAYER_BLOCKS           40054
#define IDM_STAGE_LAYER_CHARAS           40055
#define IDM_STAGE_LAYER_ITEMS            40056
#define IDM_STAGE_CLEAR_BLOCKS           40057
#define IDM_STAGE_CLEAR_CHARAS           40058
#define IDM_STAGE_CLEAR_ITEMS            40059
#define IDM_STAGE_TEST_PLAY              40060
#define IDM_STAGE_BITMAP_CONVERTER       40061
#define IDM_STAGE_PROJECT_OPTIONS        40062
#define IDM_STAGE_DATABASE               40063
#define IDM_STAGE_WORLD_MAP              40064
#define IDM_STAGE_OPEN_STAGE             40074
#define IDM_STAGE_SAVE_STAGE_AS          40076
#define IDM_STAGE_SAVE_STAGE             40077
#define IDM_STAGE_NEW_STAGE              40079
#define IDM_STAGE_TEST_PLAY_BUTTON       40081
#define IDM_STAGE_LOAD_STAGE_PALETTE     40083
#define IDM_STAGE_SAVE_STAGE_PALETTE     40084
#define IDM_STAGE_STAGE_OPTIONS          40085
#define IDM_STAGE_EDIT_OPTIONS           40086
#define IDM_STAGE_SYSTEM                 40122
#define IDM_STAGE_SAVE_COMMON_PALETTE    40129
#define IDM_STAGE_CLOSE_STAGE            40130
#define IDM_STAGE_WHOLE_TEST_PLAY        40131
#define IDM_STAGE_WHOLE_TEST_PLAY_KEY    40133
#define IDM_STAGE_WHOLE_TEST_PLAY_BUTTON 40134
#define IDM_STAGE_SHOW_COMMON_PALETTES   40148
#define IDM_STAGE_SHOW_STAGE_PALETTES    40149
#define IDM_STAGE_SHOW_GROUP_WINDOW      40150
// Lies outside the run 40057 to 40059 of the single-layer clears, so a range test on those misses
// it.
#define IDM_STAGE_CLEAR_ALL              40161
#define IDM_STAGE_NEXT_LAYER_KEY         40163
#define IDM_STAGE_TEST_PLAY_F5           40165
