// The common dialogs over the 8-bit DirectDraw screen: while such a dialog
// shows, palette entry 0 is black, so that its texts stay readable; afterwards
// the entry comes back from the saved palette.
#pragma once

// True while the renderer runs DirectDraw at 8 bits per pixel.
bool DDIsPaletteScreen();
// bDialog 1: entry 0 of the screen palette black; 0: entry 0 from the saved
// palette. Nothing outside 8-bit DirectDraw.
void DDSetDialogPalette(int bDialog);
