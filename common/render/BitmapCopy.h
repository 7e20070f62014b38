// Copying a bitmap's pixels into a surface (the DirectDraw load path) and the
// palette-index copy of an image, over memory. The caller locks the surface
// and reads the bitmap (cBmpImage).
#pragma once
#include <cstdint>
#include <vector>

#include "common/render/PixelBlit.h"
#include "common/render/PixelFormat.h"

// The mirrored position of index i with cell size c: c x (i div c) +
// (c - 1 - i mod c); c of 0 or less leaves i unchanged.
int MirrorIndex(int i, int cell);

// Copies src into dst pixel by pixel at the mirrored positions (columns by
// cellWidth, rows by cellHeight, 0 = unchanged): where a mirrored column
// falls outside the image the rest of that row is skipped, where a mirrored
// row does the copy ends, so partial cells at the right and bottom edges are
// not copied. Both buffers of equal bytes per pixel; copies within the
// smaller of the two sizes.
void CopyPixelsMirrored(const cPixelBuffer& dst, const cPixelBuffer& src, int cellWidth, int cellHeight);

// The 8-bit load: palette indices of an 8-bit bitmap copied mirrored. When the
// sizes differ (or either is not 1 byte a pixel) writes "CopyBitmap Err %s
// Surface(%d,%d) Bmp(%d,%d)" to the error log, copies nothing and returns false.
bool CopyBitmap8(const cPixelBuffer& dst, const cPixelBuffer& src, const char* fileName, int cellWidth,
                 int cellHeight);

// The 16-bit load of a 24- or 32-bit bitmap (bytes blue, green, red): a
// colour equal to loadKey (blue, green, red) gives transparentPixel; any
// other gives RGB255ToPixel, moved one step when that equals transparentPixel
// (minus 1 when its blue channel is at its maximum, else plus 1) so that no
// opaque pixel turns transparent. Written at the mirrored positions. False
// (nothing copied) unless dst is 2 bytes and src 3 or 4 bytes a pixel.
bool CopyBitmapTo16(const cPixelBuffer& dst, const cPixelBuffer& src, const cPixelFormat& surface,
                    const uint8_t loadKey[3], uint32_t transparentPixel, int cellWidth, int cellHeight);

// DDBuildIndexImage over a locked 16-, 24- or 32-bit surface: height x (pitch
// in pixels) bytes, row after row, each the number of the first palette
// entry equal to the pixel (16 bits: by RGBToPixel; 24 and 32 bits: red,
// green, blue = bytes 2, 1, 0). A pixel no entry matches gets 0. Other depths
// give an empty image.
std::vector<uint8_t> BuildIndexImage(const cPixelBuffer& src, const cPalEntry* palette,
                                     const cPixelFormat& surface);
