// Feeds arbitrary bytes to the drawing surface's loader as it reads a file:
// decoding (the renderer's checked reader, 8, 24 and 32 bits only), then
// mirroring by cells, the mask and the key colour over what it accepted.
#include <cstddef>
#include <cstdint>

#include "common/window/GdiImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    cGdiImage img;
    if (DecodeGdiBmp(data, size, "fuzz.bmp", &img) != eGdiBmp::kOk)
        return 0;
    if (img.m_nWidth > 256 || img.m_nHeight > 256)
        return 0;
    const int32_t cw = static_cast<int32_t>(size % 9), ch = static_cast<int32_t>(size / 9 % 5);
    MirrorCells(img, cw, ch);
    cGdiImage mask;
    BuildMask(img, mask);
    ClearKeyColor(img);
    return 0;
}
