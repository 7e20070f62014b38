// Feeds arbitrary bytes to the bitmap reader, and what it accepts to the
// pixel copies that the loader runs on a read image.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/render/BitmapCopy.h"
#include "common/render/BmpFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    cBmpImage img;
    if (!ReadBmpMemory(data, size, "fuzz.bmp", &img))
        return 0;
    cPixelBuffer src = img.Pixels();
    if (img.m_nWidth > 256 || img.m_nHeight > 256)
        return 0;
    const int cell = static_cast<int>(size % 7);
    if (img.m_nBitCount == 8) {
        std::vector<uint8_t> surface(static_cast<size_t>(img.m_nWidth) * img.m_nHeight);
        cPixelBuffer dst{surface.data(), img.m_nWidth, img.m_nWidth, img.m_nHeight, 1};
        CopyBitmap8(dst, src, "fuzz.bmp", cell, cell / 2);
    } else {
        std::vector<uint8_t> surface(static_cast<size_t>(img.m_nWidth) * img.m_nHeight * 2);
        cPixelBuffer dst{surface.data(), img.m_nWidth * 2, img.m_nWidth, img.m_nHeight, 2};
        const uint8_t key[3] = {255, 0, 255};
        CopyBitmapTo16(dst, src, PixelFormatR5G6B5(), key, 0xF81F, cell, cell / 2);
        BuildIndexImage(src, img.m_aPalette, PixelFormatR5G6B5());
    }
    return 0;
}
