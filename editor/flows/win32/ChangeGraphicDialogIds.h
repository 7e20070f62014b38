// Ids of the graphic change command's dialog (kind 25 "グラフィックの変更").
#pragma once
#include "editor/flows/win32/CommandDialogIds.h"

#define IDD_CHANGE_GRAPHIC_COMMAND 232
#define IDC_CHGGRAPHIC_KIND 1254          // "グラフィック": parameter 0
#define IDC_CHGGRAPHIC_NUMBER 1036        // parameter 1
#define IDC_CHGGRAPHIC_NUMBER_SPIN 1037
#define IDC_CHGGRAPHIC_LIST 1446          // "一覧": the chip picker
#define IDC_CHGGRAPHIC_OFFSET 1038        // "ズレ": parameter 2
#define IDC_CHGGRAPHIC_OFFSET_SPIN 1039
#define IDC_CHGGRAPHIC_PREVIEW 1070       // the graphic, 32 x 32
