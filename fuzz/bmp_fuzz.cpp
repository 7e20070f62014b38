// Feeds arbitrary bytes to the bitmap reader (every kind: palette, run-length,
// 16-bit, core and long headers), and what it accepts to what the loaders run
// on a read image: the pixel copies, the texture fill, and the transparent
// keying of indices past the colour table.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/render/BitmapCopy.h"
#include "common/render/BmpFile.h"
#include "common/render/TextureImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    cBmpImage img;
    if (!ReadBmpMemory(data, size, "fuzz.bmp", &img))
        return 0;
    if (img.m_nWidth > 256 || img.m_nHeight > 256)
        return 0;
    const int cell = static_cast<int>(size % 7);
    if (img.m_nBitCount == 8) {
        cBmpImage keyed = img;
        keyed.SetMissingColors(cPalEntry{255, 0, 255, 0});
        keyed.ReplaceMissingIndices(static_cast<uint8_t>(size));
        std::vector<uint8_t> surface(static_cast<size_t>(img.m_nWidth) * img.m_nHeight);
        cPixelBuffer dst{surface.data(), img.m_nWidth, img.m_nWidth, img.m_nHeight, 1};
        CopyBitmap8(dst, keyed.Pixels(), "fuzz.bmp", cell, cell / 2);
    } else {
        std::vector<uint8_t> surface(static_cast<size_t>(img.m_nWidth) * img.m_nHeight * 2);
        cPixelBuffer dst{surface.data(), img.m_nWidth * 2, img.m_nWidth, img.m_nHeight, 2};
        const uint8_t key[3] = {255, 0, 255};
        CopyBitmapTo16(dst, img.Pixels(), PixelFormatR5G6B5(), key, 0xF81F, cell, cell / 2);
        BuildIndexImage(img.Pixels(), img.m_aPalette, PixelFormatR5G6B5());
    }
    std::vector<uint8_t> texture(static_cast<size_t>(img.m_nWidth) * img.m_nHeight * 4);
    FillTextureFromBmp(cPixelBuffer{texture.data(), img.m_nWidth * 4, img.m_nWidth, img.m_nHeight, 4},
                       PixelFormatA8R8G8B8(), img, 0xFFFF00FFu);
    return 0;
}
