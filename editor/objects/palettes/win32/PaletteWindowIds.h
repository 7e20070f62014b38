// The palette windows' dialog (103), menus (168, the popup 179) and
// commands (toolbar, menus): the windows' code and the scripts share these
// names. Their grid view is the chip picker's control (IDC_GRAPHIC_CHIP_VIEW).
#pragma once

#define IDD_PALETTE 103
#define IDR_PALETTE_MENU 168
#define IDR_PALETTE_POPUP 179

#define IDM_PAL_PEN_NORMAL          40044
#define IDM_PAL_PEN_LINE            40045
#define IDM_PAL_PEN_RECT            40046
#define IDM_PAL_PEN_FILL            40047
#define IDM_PAL_PEN_PARAM           40087
#define IDM_PAL_ENTRY_COUNT         40088
#define IDM_PAL_DATA_MOVE           40089
#define IDM_PAL_RIGHT_CLICK_SHEET   40139
#define IDM_PAL_RIGHT_CLICK_MENU    40140
#define IDM_PAL_ENTRY_EDIT          40141
#define IDM_PAL_ENTRY_CUT           40142
#define IDM_PAL_ENTRY_COPY          40143
#define IDM_PAL_ENTRY_PASTE         40144
#define IDM_PAL_ENTRY_DELETE        40145
#define IDM_PAL_ENTRY_INSERT_NEW    40146
#define IDM_PAL_ENTRY_INSERT_COPIED 40147
#define IDM_PAL_ENTRY_APPEND_COPIED 40151
#define IDM_PAL_ENTRY_APPEND_NEW    40152
