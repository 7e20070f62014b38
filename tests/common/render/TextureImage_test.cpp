// Texels of a texture made from a bitmap: the image at the top left in the
// texture's format, the colour key and the part beyond the image transparent.
#include <gtest/gtest.h>

#include "common/render/TextureImage.h"
#include "tests/common/render/BmpFixture.h"

using namespace tw_test;

namespace {

cBmpImage Read(const BmpSpec& spec)
{
    std::vector<uint8_t> bytes = MakeBmp(spec);
    cBmpImage img;
    EXPECT_TRUE(ReadBmpMemory(bytes.data(), bytes.size(), "t.bmp", &img));
    return img;
}

// A texture of w x h pixels of `bytes` each, filled with a marker first.
struct Texture {
    std::vector<uint8_t> mem;
    cPixelBuffer buf;
    Texture(int w, int h, int bytes) : mem(static_cast<size_t>(w * h * bytes), 0xCD)
    {
        buf = cPixelBuffer{mem.data(), w * bytes, w, h, bytes};
    }
    uint32_t At(int x, int y) const { return GetPixel(buf, x, y); }
};

} // namespace

TEST(TextureImage, TrueColourImagesAtThirtyTwoBits)
{
    const uint32_t key = 0xFFFF00FF;
    for (uint16_t bits : {24, 32}) {
        BmpSpec s;
        s.width = 3;
        s.height = 2;
        s.bitCount = bits;
        s.pixels = {0x123456, 0xFF00FF, 0x00FF01, 0xABCDEF, 0x000000, 0xFFFFFF};
        cBmpImage img = Read(s);
        Texture t(4, 4, 4);  // a rounded-up texture
        FillTextureFromBmp(t.buf, PixelFormatA8R8G8B8(), img, key);
        EXPECT_EQ(t.At(0, 0), 0xFF123456u) << bits;
        EXPECT_EQ(t.At(1, 0), 0u) << bits;  // the colour key: transparent black
        EXPECT_EQ(t.At(2, 0), 0xFF00FF01u) << bits;
        EXPECT_EQ(t.At(0, 1), 0xFFABCDEFu) << bits;
        EXPECT_EQ(t.At(1, 1), 0xFF000000u) << bits;  // black is opaque
        EXPECT_EQ(t.At(2, 1), 0xFFFFFFFFu) << bits;
        for (int y = 0; y < 4; ++y)  // beyond the image
            EXPECT_EQ(t.At(3, y), 0u);
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(t.At(x, 2), 0u);
    }
}

TEST(TextureImage, EightBitImagesThroughTheirColourTable)
{
    BmpSpec s;
    s.width = 2;
    s.height = 1;
    s.bitCount = 8;
    s.palette = {0xFF00FF, 0x204080};
    s.pixels = {0, 1};
    cBmpImage img = Read(s);
    Texture t(2, 1, 4);
    FillTextureFromBmp(t.buf, PixelFormatA8R8G8B8(), img, 0xFFFF00FF);
    EXPECT_EQ(t.At(0, 0), 0u);
    EXPECT_EQ(t.At(1, 0), 0xFF204080u);
}

TEST(TextureImage, SixteenBitTexelsScaleEachChannel)
{
    BmpSpec s;
    s.width = 4;
    s.height = 1;
    s.pixels = {0xFFFFFF, 0x0810F8, 0x000000, 0x00FF00};
    cBmpImage img = Read(s);
    Texture t(4, 1, 2);
    // The key is compared with the file's colour, before scaling.
    FillTextureFromBmp(t.buf, PixelFormatA1R5G5B5(), img, 0xFF00FF00);
    EXPECT_EQ(t.At(0, 0), 0xFFFFu);
    EXPECT_EQ(t.At(1, 0), 0x8000u | 0u << 10 | 1u << 5 | 30u);  // c x 31 / 255, alpha bit set
    EXPECT_EQ(t.At(2, 0), 0x8000u);
    EXPECT_EQ(t.At(3, 0), 0u);
}
