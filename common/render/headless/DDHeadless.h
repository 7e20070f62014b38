// The headless renderer of the host build: the renderer's functions over
// descriptors that hold no pixels, every draw written as one line to the
// headless record list (common/platform/headless/SysHeadless.h) while
// recording is on. Images are read (BMP files checked, sizes and palettes
// taken) as the Windows renderer reads them, so loading succeeds and fails as
// it does. Lines (surface names: "Back" the back buffer, "T<n>" entry n of
// the surface table given to DDInit, else the file name, "Blank" for a blank
// surface; palette colours "c<n>"):
//   Init d3d=<0|1> bpp=<n> window=<0|1>       Release
//   Fill <dst> <x> <y> <w> <h> c<n>           FillRGB <dst> <x> <y> <w> <h> #<argb>
//   Blt <dst> <x> <y> <w> <h> <src> <sx> <sy> <flags>
//   Stretch <dst> <x> <y> <w> <h> <src> <sx> <sy> <sw> <sh> <flags>
//   BitmapText <dst> <x> <y> <font> "<text>"
//   Text, TextBox, TextFrame <dst> <x> <y> h<height> "<text>"  (fonts)
//   Present                                    (Direct3D frame end)
//   VirtualBack <0|1>                          (Direct3D: drawing redirected or back)
//   Primary flip=<0|1> vblank=<0|1>            (DirectDraw frame end)
//   Palette <first> <count>                    (DirectDraw palette set)
//   Restore                                    RestoreDevice
//   RestoreSurface <name>                      (a lost DirectDraw surface back)
//   the effects and fades write lines of their own (their headless file)
#pragma once

// Simulates a lost device: Direct3D presents fail (0) and DirectDraw's
// primary reports lost until the matching restore runs.
void DDHeadlessSetLost(bool lost);
// Both fades back at their start (DDInit does it).
void DDHeadlessResetFades();
// The name a record line gives the descriptor.
const char* DDHeadlessName(const struct DDSURFACEDATA* lpSD);
