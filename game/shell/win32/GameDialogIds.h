// Ids of the game's dialogs and their controls (resources/GameDialogs.rc).
#pragma once

#define IDD_GAME_NAME 102
#define IDD_GAME_START 103

#define IDC_GAME_PICTURE 1075  // the picture in the dialog's top-left corner

// The pictures the two dialogs show (resources/*.bmp, drawn by the sample's
// generator, tools/sample/DialogArt.h), numbered after their dialogs.
#define IDB_NAME_PICTURE 102
#define IDB_START_PICTURE 103

// The name dialog.
#define IDC_NAME_OK 1000
#define IDC_NAME_EDIT 1003

// The start dialog.
#define IDC_START_OK 1000
#define IDC_START_QUIT 1001
#define IDC_START_D3D 1002
#define IDC_START_DD 1003
#define IDC_START_DONT_SHOW 1004
