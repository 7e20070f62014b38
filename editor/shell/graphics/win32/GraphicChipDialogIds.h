// Ids of the graphic chip picker, read by its resource script
// (EditorPalette.rc) and its code.
#pragma once

#define IDD_GRAPHIC_CHIP 276         // "グラフィック"
#define IDC_GRAPHIC_CHIP_VIEW 1006   // the picture the chips are drawn into
