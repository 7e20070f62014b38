// What the game shell asks of the renderer around its frames beyond drawing:
// the DirectDraw frame end (the back buffer copied or flipped to the primary
// surface), the primary surface's loss, the monitor refresh rate, palette
// entries of the 8-bit screen, and the text shown when a texture cannot be
// made. Direct3D presents through DDPresent instead. Implementation:
// common/render/win32 (DirectDraw) and common/render/headless (recorded).
#pragma once
#include <cstdint>

#include "common/render/DDSurface.h"
#include "common/render/PixelFormat.h"

// A rectangle in screen coordinates (the client area of the main window).
struct cScreenRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// DirectDraw: true when the primary surface reports it was lost (the program
// left the full screen); false in Direct3D mode or before the renderer runs.
bool DDIsPrimaryLost();
// DirectDraw frame end on the drawing thread. Windowed: the whole back buffer
// blitted into lpClient (waiting for the blitter), after waiting for the
// vertical blank when bWaitVBlank is set. Full screen: flipped with wait when
// bFlip is set, else the back buffer (640 x 480) blitted to the primary.
// Nothing in Direct3D mode or before the renderer runs.
void DDPresentPrimary(int bFlip, int bWaitVBlank, const cScreenRect* lpClient);
// DirectDraw: a lost surface of the descriptor gets its memory back: 0 when
// there is nothing to do (no DirectDraw surface, or not lost), 1 when it was
// restored (its content is gone), -1 when the restore failed.
int DDRestoreIfLost(DDSURFACEDATA* lpSD);
// The monitor refresh rate (Hz) DirectDraw reports; 0 when it cannot tell.
int DDGetMonitorFrequency();
// DirectDraw at 8 bits: entries nFirst .. nFirst + nCount - 1 of the hardware
// palette set from lpEntries[nFirst ..]. Nothing otherwise.
void DDSetPaletteEntries(int nFirst, int nCount, const cPalEntry* lpEntries);
// DirectDraw with a palette: the palette set on the primary surface again
// (the window got the palette back).
void DDSelectPalette();
// Direct3D: the text of the box shown when a texture cannot be made.
void DDSetTextureFailureText(const char* lpText);
