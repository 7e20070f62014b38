// The texels of a Direct3D texture made from a bitmap file, without a device:
// the renderer creates the texture with Direct3D 9 itself, locks it and lets
// this fill it from the checked image (no image library is needed at run
// time).
#pragma once
#include <cstdint>

#include "common/render/BmpFile.h"
#include "common/render/PixelBlit.h"
#include "common/render/PixelFormat.h"

// Fills dst (the locked texture: 2 bytes a pixel in the A1R5G5B5 surface
// format pf, or 4 bytes in A8R8G8B8) with the image at the top left: each
// pixel as the opaque colour 0xFF000000 | red << 16 | green << 8 | blue (an
// 8-bit image through its colour table) scaled to pf (ARGBToPixel); a pixel
// whose opaque colour equals colorKey becomes transparent black (0), and so
// does the part of the texture beyond the image.
void FillTextureFromBmp(const cPixelBuffer& dst, const cPixelFormat& pf, const cBmpImage& image, uint32_t colorKey);
