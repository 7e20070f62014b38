/*
 * Fills a texture from a bitmap, one destination pixel at a time. ImageColor reads the source
 * pixel as an opaque colour, which is tested against the key and then scaled by ARGBToPixel.
 */
#include "common/render/TextureImage.h"

namespace {

uint32_t ImageColor(const cBmpImage& image, int x, int y)
{
    const uint8_t* p = image.m_bits.data() + static_cast<size_t>(image.m_nPitch) * y;
    if (image.m_nBitCount == 8) {
        const cPalEntry& e = image.m_aPalette[p[x]];
        return 0xFF000000u | static_cast<uint32_t>(e.m_cbRed) << 16 | static_cast<uint32_t>(e.m_cbGreen) << 8 |
               e.m_cbBlue;
    }
    const int bytes = image.m_nBitCount / 8;
    p += static_cast<size_t>(x) * bytes;
    // The bytes lie in the order blue, green, red. A fourth byte is ignored, so the colour is
    // opaque whatever it holds.
    return 0xFF000000u | static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[0];
}

} // namespace

void FillTextureFromBmp(const cPixelBuffer& dst, const cPixelFormat& pf, const cBmpImage& image, uint32_t colorKey)
{
    if (!dst.m_pBits || (dst.m_nBytesPerPixel != 2 && dst.m_nBytesPerPixel != 4))
        return;
    const bool known = image.m_nBitCount == 8 || image.m_nBitCount == 24 || image.m_nBitCount == 32;
    const size_t need = static_cast<size_t>(image.m_nPitch) * static_cast<size_t>(image.m_nHeight);
    // An unknown depth or too few bytes makes the whole texture 0 instead of reading past the
    // data.
    const bool whole = known && image.m_nPitch > 0 && image.m_bits.size() >= need;
    for (int y = 0; y < dst.m_nHeight; ++y)
        for (int x = 0; x < dst.m_nWidth; ++x) {
            uint32_t texel = 0;
            if (whole && x < image.m_nWidth && y < image.m_nHeight) {
                const uint32_t c = ImageColor(image, x, y);
                // The key is compared before scaling, so colours that merge in 16 bits stay
                // distinct here. It matches only with 0xFF in its top byte.
                texel = c == colorKey ? 0 : ARGBToPixel(pf, c);
            }
            PutPixel(dst, x, y, texel);
        }
}
