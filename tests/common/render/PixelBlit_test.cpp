/*
 * Checks clipping, copying, mirroring, scaling, colour keys and fills on pixel buffers in memory.
 * The rectangle functions are tested first by tables of input and expected output, as they change
 * their arguments through pointers. The blit tests then fill a source with pixels that encode
 * their own position, copy it, and compare single destination pixels with the source pixel that
 * should have landed there. Destinations start with a different value, so a pixel that was skipped
 * can be told from one that was drawn.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "common/log/Log.h"
#include "common/render/PixelBlit.h"
#include "tests/support/TestSupport.h"

namespace {

// A surface in memory, filled with one value.
struct Surface {
    // The buffer description points into this vector. Moving a Surface keeps the storage and the
    // pointer valid, but a copy would still describe the memory of the original.
    std::vector<uint8_t> bytes;
    cPixelBuffer buf;
    // The bpp argument counts bytes, not bits. The padding makes the pitch differ from width x
    // bytes, so code that steps rows by width alone reads or writes the wrong pixels.
    Surface(int w, int h, int bpp, uint32_t fill = 0, int padding = 3)
    {
        int pitch = w * bpp + padding;
        bytes.assign(static_cast<size_t>(pitch) * h, 0);
        buf = {bytes.data(), pitch, w, h, bpp};
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                PutPixel(buf, x, y, fill);
    }
    uint32_t At(int x, int y) const { return GetPixel(buf, x, y); }
    // The row as a list of pixel values.
    std::vector<uint32_t> Row(int y) const
    {
        std::vector<uint32_t> r;
        for (int x = 0; x < buf.m_nWidth; ++x)
            r.push_back(At(x, y));
        return r;
    }
};

// A source whose pixel (x, y) is marker(x, y) with an opaque alpha.
Surface Marked(int w, int h, int bpp)
{
    // At 16 bits the marker is y x 32 + x under the alpha bit, so it is unique only for widths up
    // to 32. The 40-wide source below therefore uses 4 bytes, where x has 8 bits.
    Surface s(w, h, bpp);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            PutPixel(s.buf, x, y, bpp == 2 ? 0x8000u | (y * 32 + x) : 0xFF000000u | (y << 8) | x);
    return s;
}

// One clipping case, in the argument order of ClipBltRect. The expected rectangle has defaults so
// that a rejected case can end after its result.
struct ClipCase {
    const char* what;
    int d3d;
    int x, y, w, h, sx, sy, sw, sh;  // in
    int result;
    int ex = 0, ey = 0, ew = 0, eh = 0, esx = 0, esy = 0, esw = 0, esh = 0;  // out (when result is 1)
};

void RunClip(const ClipCase& c, int dstW, int dstH, int srcW, int srcH)
{
    // ClipBltRect writes its results over its inputs, so it works on copies and the case stays
    // usable for the messages.
    int x = c.x, y = c.y, w = c.w, h = c.h, sx = c.sx, sy = c.sy, sw = c.sw, sh = c.sh;
    int r = ClipBltRect(c.d3d, dstW, dstH, srcW, srcH, &x, &y, &w, &h, &sx, &sy, &sw, &sh);
    EXPECT_EQ(c.result, r) << c.what;
    // After a rejection the rectangles are not compared, so nothing here fixes what they hold
    // then.
    if (r == 1 && c.result == 1) {
        EXPECT_EQ(c.ex, x) << c.what;
        EXPECT_EQ(c.ey, y) << c.what;
        EXPECT_EQ(c.ew, w) << c.what;
        EXPECT_EQ(c.eh, h) << c.what;
        EXPECT_EQ(c.esx, sx) << c.what;
        EXPECT_EQ(c.esy, sy) << c.what;
        EXPECT_EQ(c.esw, sw) << c.what;
        EXPECT_EQ(c.esh, sh) << c.what;
    }
}

// At equal size both rectangles lose the same amount. Cutting 10 columns at x -10 moves the source
// to 10 and leaves a width of 40. A negative source x is different: it shortens the width from 20
// to 15 but leaves the destination at x 100.
TEST(ClipBlt, SameSize)
{
    // Destination 640 x 480, source surface 800 x 600. Same rule in both modes.
    const ClipCase cases[] = {
        {"x -10 width 50", 0, -10, 0, 50, 20, 0, 0, 50, 20, 1, 0, 0, 40, 20, 10, 0, 40, 20},
        {"y -5 height 20 from sy 3", 1, 5, -5, 10, 20, 0, 3, 10, 20, 1, 5, 0, 10, 15, 0, 8, 10, 15},
        {"right edge limited", 0, 620, 0, 50, 10, 0, 0, 50, 10, 1, 620, 0, 20, 10, 0, 0, 20, 10},
        {"bottom edge limited", 1, 0, 470, 10, 50, 0, 0, 10, 50, 1, 0, 470, 10, 10, 0, 0, 10, 10},
        {"over both edges", 0, -10, -10, 700, 500, 0, 0, 700, 500, 1, 0, 0, 640, 480, 10, 10, 640, 480},
        {"source past its surface", 1, 0, 0, 50, 50, 780, 590, 50, 50, 1, 0, 0, 20, 10, 780, 590, 20, 10},
        {"negative source x keeps x", 0, 100, 0, 20, 10, -5, 0, 20, 10, 1, 100, 0, 15, 10, 0, 0, 15, 10},
        {"off the right", 0, 700, 0, 20, 10, 0, 0, 20, 10, 0},
        {"off the left", 1, -30, 0, 20, 10, 0, 0, 20, 10, 0},
        {"source off its surface", 0, 0, 0, 20, 10, 900, 0, 20, 10, 0},
        {"width 0", 0, 0, 0, 0, 10, 0, 0, 0, 10, 0},
        {"negative height", 1, 0, 0, 10, -10, 0, 0, 10, -10, 0},
    };
    for (const ClipCase& c : cases)
        RunClip(c, 640, 480, 800, 600);
}

// For Direct3D the cut source scales the destination size: 48 of 64 columns remain, so 128 becomes
// 96 while x stays 10. Mirrored, sx is the right edge: 120 with -32 covers 88 to 119, of which 12
// columns lie inside 100. For DirectDraw, 20 destination pixels at twice the size cost 10 source
// columns.
TEST(ClipBlt, StretchedAndMirrored)
{
    // Destination 640 x 480, source surface 100 x 50.
    const ClipCase cases[] = {
        {"source width 0", 1, 0, 0, 64, 64, 0, 0, 0, 32, 0},
        {"source height 0", 0, 0, 0, 64, 64, 0, 0, 32, 0, 0},
        // Direct3D keeps the destination position and scales its size.
        {"D3D source from -16", 1, 10, 0, 128, 40, -16, 0, 64, 20, 1, 10, 0, 96, 40, 0, 0, 48, 20},
        {"D3D source past the right", 1, 0, 0, 80, 20, 80, 0, 40, 10, 1, 0, 0, 40, 20, 80, 0, 20, 10},
        {"D3D mirrored inside", 1, 0, 0, 32, 10, 64, 0, -32, 10, 1, 0, 0, 32, 10, 64, 0, -32, 10},
        {"D3D mirrored past the right", 1, 0, 0, 32, 32, 120, 0, -32, 32, 1, 0, 0, 12, 32, 100, 0, -12, 32},
        {"D3D mirrored rows", 1, 0, 0, 10, 20, 0, 40, 10, -20, 1, 0, 0, 10, 20, 0, 40, 10, -20},
        {"D3D destination not clipped", 1, -50, 600, 64, 64, 0, 0, 32, 32, 1, -50, 600, 64, 64, 0, 0, 32, 32},
        {"D3D source off its surface", 1, 0, 0, 64, 20, 200, 0, 32, 10, 0},
        // DirectDraw clips the destination and moves the source with it.
        {"DD x -20 at twice", 0, -20, 0, 128, 40, 0, 0, 64, 20, 1, 0, 0, 108, 40, 10, 0, 54, 20},
        {"DD past the right", 0, 600, 0, 128, 40, 0, 0, 64, 20, 1, 600, 0, 40, 40, 0, 0, 20, 20},
        {"DD y -10 at twice", 0, 0, -10, 40, 40, 0, 0, 20, 20, 1, 0, 0, 40, 30, 0, 5, 20, 15},
        {"DD past the bottom", 0, 0, 460, 40, 40, 0, 0, 20, 20, 1, 0, 460, 40, 20, 0, 0, 20, 10},
        {"DD source past its surface", 0, 0, 0, 80, 20, 80, 0, 40, 10, 1, 0, 0, 40, 20, 80, 0, 20, 10},
        {"DD wholly left", 0, -200, 0, 128, 40, 0, 0, 64, 20, 0},
        {"DD wholly right", 0, 640, 0, 128, 40, 0, 0, 64, 20, 0},
    };
    for (const ClipCase& c : cases)
        RunClip(c, 640, 480, 100, 50);
}

TEST(AdjustMirror, CellRule)
{
    struct Case {
        int cw, ch, sx, sy, sw, sh, esx, esy, esw, esh;
    } cases[] = {
        {32, 0, 40, 0, 8, 16, 56, 0, -8, 16},    // narrower: 40 + 32 - 2 x 8
        {32, 0, 64, 0, 32, 16, 96, 0, -32, 16},  // one cell: moves one cell on
        {32, 0, 0, 0, 64, 16, 0, 0, 64, 16},     // wider: unchanged
        {0, 16, 5, 20, 10, 4, 5, 20 + 16 - 8, 10, -4},
        {0, 0, 5, 6, 7, 8, 5, 6, 7, 8},
        {8, 8, 8, 8, 8, 8, 16, 16, -8, -8},
    };
    for (const Case& c : cases) {
        int sx = c.sx, sy = c.sy, sw = c.sw, sh = c.sh;
        // The 8 subtracted twice in the first case is the offset of 40 inside its cell (40 - 32),
        // not the width that happens to equal it. The result 56 is the exclusive right edge, so
        // width -8 reads columns 55 down to 48, the mirror image of 40 to 47 in the cell 32 to 63.
        // A cell size of 0 leaves that axis alone.
        AdjustMirrorRect(c.cw, c.ch, &sx, &sy, &sw, &sh);
        EXPECT_EQ(c.esx, sx);
        EXPECT_EQ(c.esy, sy);
        EXPECT_EQ(c.esw, sw);
        EXPECT_EQ(c.esh, sh);
    }
}

TEST(PixelRoute, SameSizeCopyOpaqueAndKeyed)
{
    for (int bpp : {2, 4}) {
        Surface src = Marked(4, 3, bpp);
        const uint32_t clear = bpp == 2 ? 0 : 0x00000000u;
        PutPixel(src.buf, 1, 1, clear);  // a transparent pixel
        Surface dst(8, 8, bpp, 0x1234);
        // Source (1, 0) maps to destination (2, 3), so the transparent source pixel (1, 1) belongs
        // at (2, 4).
        PixelBltStretch(dst.buf, 2, 3, 3, 2, src.buf, 1, 0, 3, 2, kBltOpaque);
        EXPECT_EQ(src.At(1, 0), dst.At(2, 3));
        EXPECT_EQ(src.At(3, 1), dst.At(4, 4));
        EXPECT_EQ(clear, dst.At(2, 4));  // opaque copies the transparent pixel too
        // Column 5 and row 5 are the first ones beyond the 3 x 2 rectangle at (2, 3), so they must
        // keep the background.
        EXPECT_EQ(0x1234u, dst.At(5, 3));
        EXPECT_EQ(0x1234u, dst.At(2, 5));

        Surface keyed(8, 8, bpp, 0x1234);
        PixelBltStretch(keyed.buf, 2, 3, 3, 2, src.buf, 1, 0, 3, 2, kBltTransparent);
        EXPECT_EQ(0x1234u, keyed.At(2, 4)) << bpp;
        EXPECT_EQ(src.At(2, 1), keyed.At(3, 4));
        // Flags other than 1 count as opaque.
        PixelBltStretch(keyed.buf, 2, 3, 3, 2, src.buf, 1, 0, 3, 2, 2);
        EXPECT_EQ(clear, keyed.At(2, 4));
    }
}

TEST(PixelRoute, TransparencyTestPerDepth)
{
    struct Case {
        int bpp;
        uint32_t pixel;
        bool drawn;
    } cases[] = {
        {2, 0x0000, false}, {2, 0x5FFF, false},  // alpha bit and bit 13 clear
        {2, 0x7FFF, true},                      // alpha bit clear, bit 13 set
        {2, 0x4000, false}, {2, 0x8000, true},  {2, 0x2000, true},  // bit 13 counts
        {4, 0x00FFFFFF, false}, {4, 0x01000000, true}, {4, 0xFF000000, true},
    };
    for (const Case& c : cases) {
        // At 16 bits a pixel is drawn when bit 15 or bit 13 is set: 0x5FFF has every other bit and
        // is still skipped. At 32 bits any nonzero alpha is enough, as 0x01000000 shows.
        Surface src(1, 1, c.bpp, c.pixel);
        Surface dst(1, 1, c.bpp, 0x1111);
        PixelBltStretch(dst.buf, 0, 0, 1, 1, src.buf, 0, 0, 1, 1, kBltTransparent);
        EXPECT_EQ(c.drawn ? c.pixel : 0x1111u, dst.At(0, 0)) << std::hex << c.pixel;
    }
}

TEST(PixelRoute, MirroredByNegativeSourceSize)
{
    Surface src = Marked(40, 40, 4);
    // Source width -32, width 32: columns sx - 1 down to sx - 32.
    Surface dst(32, 1, 4);
    // The start column 36 is itself not read: the first pixel comes from column 35 and the last
    // from column 4.
    PixelBltStretch(dst.buf, 0, 0, 32, 1, src.buf, 36, 5, -32, 1, kBltOpaque);
    for (int k = 0; k < 32; ++k)
        EXPECT_EQ(src.At(35 - k, 5), dst.At(k, 0)) << k;
    // Source height -32: rows sy - 1 down to sy - 32.
    Surface col(1, 32, 4);
    PixelBltStretch(col.buf, 0, 0, 1, 32, src.buf, 7, 33, 1, -32, kBltOpaque);
    for (int j = 0; j < 32; ++j)
        EXPECT_EQ(src.At(7, 32 - j), col.At(0, j)) << j;
    // Both, at twice the size.
    Surface big(4, 4, 4);
    // The source start (2, 2) with size -2 x -2 reads (1, 1) first and (0, 0) last, and each
    // source pixel fills a 2 x 2 block. Destination (2, 0) is therefore column 0 of row 1.
    PixelBltStretch(big.buf, 0, 0, 4, 4, src.buf, 2, 2, -2, -2, kBltOpaque);
    EXPECT_EQ(src.At(1, 1), big.At(0, 0));
    EXPECT_EQ(src.At(1, 1), big.At(1, 1));
    EXPECT_EQ(src.At(0, 1), big.At(2, 0));
    EXPECT_EQ(src.At(0, 0), big.At(3, 3));
}

TEST(PixelRoute, MirrorCellThroughAdjustMirror)
{
    // A source shown mirrored by cells of 4: drawing its columns 1 and 2
    // draws the base's columns 2 and 1.
    Surface base = Marked(8, 1, 4);
    int sx = 1, sy = 0, sw = 2, sh = 1;
    // Column 1 has offset 1 in its cell, so the start becomes 1 + 4 - 2 x 1 = 3 and width -2 reads
    // columns 2 and 1.
    AdjustMirrorRect(4, 0, &sx, &sy, &sw, &sh);
    Surface dst(2, 1, 4);
    PixelBltStretch(dst.buf, 0, 0, 2, 1, base.buf, sx, sy, sw, sh, kBltOpaque);
    EXPECT_EQ(base.At(2, 0), dst.At(0, 0));
    EXPECT_EQ(base.At(1, 0), dst.At(1, 0));
    // A whole cell: columns 7 down to 4.
    sx = 4, sw = 4;
    // The width is set again first because the earlier call left it negative. Column 4 has offset
    // 0 in its cell, so the start is 4 + 4 = 8 and the columns read are 7 to 4.
    AdjustMirrorRect(4, 0, &sx, &sy, &sw, &sh);
    Surface cell(4, 1, 4);
    PixelBltStretch(cell.buf, 0, 0, 4, 1, base.buf, sx, sy, sw, sh, kBltOpaque);
    EXPECT_EQ((std::vector<uint32_t>{base.At(7, 0), base.At(6, 0), base.At(5, 0), base.At(4, 0)}), cell.Row(0));
}

TEST(PixelRoute, StretchedAndShrunk)
{
    Surface src = Marked(4, 2, 2);
    Surface dst(8, 4, 2, 0x1111);
    PixelBltStretch(dst.buf, 0, 0, 8, 4, src.buf, 0, 0, 4, 2, kBltOpaque);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(src.At(x / 2, y / 2), dst.At(x, y)) << x << "," << y;
    Surface small(2, 1, 2, 0x1111);
    PixelBltStretch(small.buf, 0, 0, 2, 1, src.buf, 0, 0, 4, 2, kBltOpaque);
    EXPECT_EQ(src.At(0, 0), small.At(0, 0));
    // Shrinking picks single pixels and does not average: destination column 1 takes source column
    // 1 x 4 / 2 = 2, and columns 1 and 3 are dropped.
    EXPECT_EQ(src.At(2, 0), small.At(1, 0));
    // Three source columns over seven: trunc(k x 3 / 7) in single precision.
    Surface odd(7, 1, 2, 0x1111);
    PixelBltStretch(odd.buf, 0, 0, 7, 1, src.buf, 1, 1, 3, 1, kBltOpaque);
    // For k = 3, 9 / 7 truncates to 1, and for k = 5, 15 / 7 truncates to 2. These are offsets
    // from source column 1, so k = 5 reads column 3.
    const int cols[7] = {0, 0, 0, 1, 1, 2, 2};
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(src.At(1 + cols[k], 1), odd.At(k, 0)) << k;
}

TEST(PixelRoute, EveryPixelTestedAgainstBothSurfaces)
{
    Surface src = Marked(4, 4, 4);
    Surface dst(4, 4, 4, 0x11);
    // Hangs over the destination's top-left and the source's right edge.
    PixelBltStretch(dst.buf, -1, -1, 4, 4, src.buf, 2, 0, 4, 4, kBltOpaque);
    // Destination (0, 0) is step (1, 1) of the rectangle that starts at (-1, -1), so it takes
    // source (2 + 1, 0 + 1).
    EXPECT_EQ(src.At(3, 1), dst.At(0, 0));
    EXPECT_EQ(0x11u, dst.At(1, 0));  // source column 4 does not exist
    EXPECT_EQ(0x11u, dst.At(3, 3));  // beyond the rectangle
    // Wholly outside: nothing, no fault.
    PixelBltStretch(dst.buf, 100000, -100000, 50, 50, src.buf, 0, 0, 50, 50, kBltOpaque);
    PixelBltStretch(dst.buf, 0, 0, 4, 4, src.buf, -100, -100, 4, 4, kBltOpaque);
    // A source position at the end of the range plus the step lies past it.
    PixelBltStretch(dst.buf, 0, 0, 4, 4, src.buf, INT_MAX - 1, INT_MAX - 1, 4, 4, kBltOpaque);
    PixelBltStretch(dst.buf, 0, 0, 4, 4, src.buf, INT_MAX - 1, 0, INT_MAX, 4, kBltOpaque);
    PixelBltColorKey(dst.buf, 0, 0, 4, 4, src.buf, INT_MAX - 1, INT_MAX - 1, 4, 4, kBltOpaque, 0);
    // This pixel has kept its background through all the calls above, including those whose source
    // coordinates would overflow an int after a few steps.
    EXPECT_EQ(0x11u, dst.At(3, 3));
    // Depths other than 16 and 32 bits copy nothing.
    for (int bpp : {1, 3}) {
        Surface s(2, 2, bpp, 5), d(2, 2, bpp, 9);
        // PixelBltStretch ignores 1-byte and 3-byte pixels, unlike PixelBltColorKey, which the
        // test below runs at all four depths.
        PixelBltStretch(d.buf, 0, 0, 2, 2, s.buf, 0, 0, 2, 2, kBltOpaque);
        EXPECT_EQ(9u, d.At(0, 0));
    }
}

TEST(PixelRoute, FullScreen16BitBackBufferConverts)
{
    const cPixelFormat a1 = PixelFormatA1R5G5B5(), r565 = PixelFormatR5G6B5();
    Surface src(2, 1, 2);
    PutPixel(src.buf, 0, 0, 0xFC1F);  // alpha, red 31, green 0, blue 31
    PutPixel(src.buf, 1, 0, 0x83E0);  // alpha, green 31
    Surface dst(2, 1, 2, 0x1111);
    // The flag true turns on conversion from the first format to the second. Both pixels have
    // their alpha bit set, so the transparent mode draws them.
    PixelBltStretch(dst.buf, 0, 0, 2, 1, src.buf, 0, 0, 2, 1, kBltTransparent, true, a1, r565);
    EXPECT_EQ(0xF81Fu, dst.At(0, 0));
    // Five-bit green 31 becomes six-bit 62 by a shift, and 62 << 5 is 0x07C0. The lowest green bit
    // stays 0, so full green does not become 63.
    EXPECT_EQ(0x07C0u, dst.At(1, 0));
    Surface plain(2, 1, 2, 0x1111);
    PixelBltStretch(plain.buf, 0, 0, 2, 1, src.buf, 0, 0, 2, 1, kBltTransparent, false, a1, r565);
    // Without the flag the formats have no effect and the 16-bit value is copied as it is.
    EXPECT_EQ(0xFC1Fu, plain.At(0, 0));
}

TEST(ColorKeyBlit, KeyedSameSizeAndStretchedInEveryDepth)
{
    for (int bpp : {1, 2, 3, 4}) {
        // The key is cut to what a pixel can hold, for example 0x00FF at 2 bytes. Four bytes need
        // their own branch, because shifting a 32-bit value by 32 is undefined.
        const uint32_t key = bpp == 1 ? 5 : 0xFF00FF & ((bpp == 4 ? 0xFFFFFFFFu : (1u << (8 * bpp)) - 1));
        Surface src(2, 2, bpp, 7);
        PutPixel(src.buf, 1, 0, key);
        Surface dst(4, 4, bpp, 1);
        // Copying to (1, 1) puts the key pixel, source (1, 0), at destination (2, 1).
        PixelBltColorKey(dst.buf, 1, 1, 2, 2, src.buf, 0, 0, 2, 2, kBltTransparent, key);
        EXPECT_EQ(7u, dst.At(1, 1)) << bpp;
        EXPECT_EQ(1u, dst.At(2, 1)) << bpp;  // the key is not drawn
        EXPECT_EQ(7u, dst.At(2, 2)) << bpp;
        PixelBltColorKey(dst.buf, 1, 1, 2, 2, src.buf, 0, 0, 2, 2, kBltOpaque, key);
        EXPECT_EQ(key, dst.At(2, 1)) << bpp;
        Surface big(4, 4, bpp, 1);
        PixelBltColorKey(big.buf, 0, 0, 4, 4, src.buf, 0, 0, 2, 2, kBltTransparent, key);
        // At twice the size the key pixel covers columns 2 and 3 of rows 0 and 1, and that whole
        // block must keep the background.
        EXPECT_EQ(1u, big.At(3, 1)) << bpp;
        EXPECT_EQ(1u, big.At(2, 0)) << bpp;
        EXPECT_EQ(7u, big.At(1, 1)) << bpp;
        EXPECT_EQ(7u, big.At(3, 3)) << bpp;
    }
}

TEST(Fill, ClipsAtEveryEdge)
{
    struct Case {
        int x, y, w, h;
        bool any;
        int ex = 0, ey = 0, ew = 0, eh = 0;
    } cases[] = {
        {-10, 0, 30, 5, true, 0, 0, 20, 5},  // columns 0 to 19
        {630, 470, 30, 30, true, 630, 470, 10, 10},
        {-10, -10, 1000, 1000, true, 0, 0, 640, 480},
        {700, 0, 10, 10, false},
        {0, 0, -5, 10, false},
        {-20, 0, 10, 10, false},
        {2147483000, 0, 2000, 10, false},
    };
    for (const Case& c : cases) {
        int x = c.x, y = c.y, w = c.w, h = c.h;
        // In the last case x + width exceeds the largest int. The rectangle must be rejected as
        // off the right edge, not wrapped round to a negative one.
        EXPECT_EQ(c.any, ClipFillRect(640, 480, &x, &y, &w, &h)) << c.x << "," << c.y;
        if (c.any) {
            EXPECT_EQ(c.ex, x);
            EXPECT_EQ(c.ey, y);
            EXPECT_EQ(c.ew, w);
            EXPECT_EQ(c.eh, h);
        }
    }
    for (int bpp : {1, 2, 3, 4}) {
        Surface s(4, 3, bpp, 0);
        // Columns -2 to 1 leave 0 and 1, and rows 1 to 10 leave 1 and 2. The colour is cut to the
        // pixel size, giving 0x01 at 1 byte and 0xCDEF01 at 3.
        FillRectPixels(s.buf, -2, 1, 4, 10, 0xABCDEF01);
        uint32_t v = bpp == 4 ? 0xABCDEF01u : 0xABCDEF01u & ((1u << (8 * bpp)) - 1);
        EXPECT_EQ((std::vector<uint32_t>{0, 0, 0, 0}), s.Row(0)) << bpp;
        EXPECT_EQ((std::vector<uint32_t>{v, v, 0, 0}), s.Row(1)) << bpp;
        EXPECT_EQ((std::vector<uint32_t>{v, v, 0, 0}), s.Row(2)) << bpp;
        // The padding after each row is never written.
        EXPECT_EQ(0, s.bytes[static_cast<size_t>(s.buf.m_nPitch) - 1]);
    }
}

// Direct3D answers with opaque ARGB even at 16 bits, except that entry 0 gives 0. DirectDraw
// returns the number itself at 8 bits, packs the entry's own channel values at 16, and gives plain
// RGB at 24 and 32, where entry 0 is an ordinary colour. Numbers above 255 give 0.
TEST(Fill, PaletteNumberColours)
{
    cPalEntry pal[256] = {};
    pal[0] = {9, 9, 9, 0};
    pal[3] = {0x12, 0x34, 0x56, 0};
    pal[4] = {31, 63, 31, 0};
    const cPixelFormat r565 = PixelFormatR5G6B5(), x8 = PixelFormatA8R8G8B8();
    struct Case {
        int d3d, bpp;
        cPixelFormat f;
        uint32_t n, expect;
    } cases[] = {
        {1, 32, x8, 0, 0x00000000},  // entry 0: the transparent fill colour
        {1, 32, x8, 3, 0xFF123456},
        {1, 16, r565, 3, 0xFF123456},
        {0, 8, x8, 3, 3},
        {0, 16, r565, 4, 0xFFFF},
        {0, 32, x8, 3, 0x123456},
        {0, 24, x8, 0, 0x090909},
        {1, 32, x8, 256, 0},
        {0, 8, x8, 300, 0},
    };
    tw_test::TempDir dir;
    // Logging must be on before the loop, because the last case is expected to leave a message as
    // well as return 0.
    SetErrorLog(1, "EC.txt");
    for (const Case& c : cases)
        EXPECT_EQ(c.expect, PalNumToColor(c.d3d, c.bpp, pal, c.f, 0, c.n)) << c.d3d << " " << c.bpp << " " << c.n;
    SetErrorLog(0, "");
    // The logged text says PalNumToRGB although the function called is PalNumToColor, so renaming
    // it in the message breaks this test.
    EXPECT_NE(std::string::npos, tw_test::ReadFileText("EC.txt").find("PalNumToRGB(DWORD dwPalNum) Err dwPalNum = 300"));
}

} // namespace
