// The layouts and palette arithmetic of the screen effects: frames, number
// strips, waves, splits, turns, bursts and circles as lists of blits, palette
// blending and cycling, and the fade angles step by step.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "common/render/ScreenEffect.h"

namespace {

TEST(ScreenEffect, FrameBarsLieInsideTheRectangle)
{
    cEffectRect bars[4];
    FrameBars(10, 10, 20, 20, 2, bars);
    // Rows 10-11 and 28-29, columns 10-11 and 28-29 of the square.
    EXPECT_EQ(10, bars[0].m_nY);
    EXPECT_EQ(2, bars[0].m_nHeight);
    EXPECT_EQ(20, bars[0].m_nWidth);
    EXPECT_EQ(28, bars[1].m_nY);
    EXPECT_EQ(10, bars[2].m_nX);
    EXPECT_EQ(2, bars[2].m_nWidth);
    EXPECT_EQ(20, bars[2].m_nHeight);
    EXPECT_EQ(28, bars[3].m_nX);
}

TEST(ScreenEffect, NumberDigitsAlignedInTheirField)
{
    struct Case {
        int value, minDigits, centre;
        std::vector<int> xs, srcXs;
    };
    const Case cases[] = {
        {7, 3, 0, {116}, {1056}},
        {7, 3, 1, {108}, {1056}},
        {0, 1, 0, {100}, {1000}},
        {1234, 2, 0, {100, 108, 116, 124}, {1008, 1016, 1024, 1032}},
        {90, 5, 1, {112, 120}, {1072, 1000}},
    };
    for (const Case& c : cases) {
        const std::vector<cEffectBlit> b = NumberLayout(100, 50, 8, 12, 1000, 20, c.value, c.minDigits, c.centre);
        ASSERT_EQ(c.xs.size(), b.size()) << c.value;
        for (size_t i = 0; i < b.size(); ++i) {
            EXPECT_EQ(c.xs[i], b[i].m_nX) << c.value;
            EXPECT_EQ(c.srcXs[i], b[i].m_nSrcX) << c.value;
            EXPECT_EQ(50, b[i].m_nY);
            EXPECT_EQ(20, b[i].m_nSrcY);
            EXPECT_EQ(8, b[i].m_nWidth);
        }
    }
    EXPECT_TRUE(NumberLayout(0, 0, 8, 8, 0, 0, -5, 3, 0).empty());
    EXPECT_EQ(10u, NumberLayout(0, 0, 8, 8, 0, 0, INT_MAX, 0, 0).size());
}

TEST(ScreenEffect, WaveOffsetsFollowTheSine)
{
    // One wave over 360 columns, phase 0: column i moves by
    // trunc(amplitude x sin(i + 1 degrees)).
    const std::vector<cEffectBlit> b = WaveLayout(10, 20, 360, 50, 1, 8.0, 0, 1, 0, 0, 1, 640, 480);
    ASSERT_EQ(360u, b.size());
    for (int i = 0; i < 360; ++i) {
        EXPECT_EQ(10 + i, b[i].m_nX);
        EXPECT_EQ(20 + static_cast<int>(8.0 * std::sin((i + 1) * 0.017453292519943295)), b[i].m_nY) << i;
        EXPECT_EQ(i, b[i].m_nSrcX);
        EXPECT_EQ(1, b[i].m_nWidth);
        EXPECT_EQ(50, b[i].m_nHeight);
    }
    EXPECT_EQ(28, b[89].m_nY);  // the crest: sin 90 = 1
    // Strips of 7 rows over 50: the last one is what is left.
    const std::vector<cEffectBlit> r = WaveLayout(0, 0, 30, 50, 2, 3.0, 45, 7, 5, 6, 0, 640, 480);
    ASSERT_EQ(8u, r.size());
    EXPECT_EQ(1, r[7].m_nHeight);
    EXPECT_EQ(49, r[7].m_nY);
    EXPECT_EQ(6 + 49, r[7].m_nSrcY);
    EXPECT_EQ(30, r[0].m_nWidth);
    // No strip size, nothing at all.
    EXPECT_TRUE(WaveLayout(0, 0, 30, 50, 2, 3.0, 0, 0, 0, 0, 1, 640, 480).empty());
    // Strips beyond the destination are left out, the visible ones keep
    // their offsets.
    const std::vector<cEffectBlit> c = WaveLayout(-100, 20, 360, 50, 1, 8.0, 0, 1, 0, 0, 1, 200, 480);
    ASSERT_EQ(200u, c.size());
    EXPECT_EQ(b[100].m_nY, c[0].m_nY);
    EXPECT_EQ(100, c[0].m_nSrcX);
}

TEST(ScreenEffect, SplitStripsAlternate)
{
    // Width 100, strips of 30: strip 1 up, then strips 0 and 2 down; the last
    // 10 columns are not drawn.
    const std::vector<cEffectBlit> b = SplitLayout(10, 50, 100, 40, 30, 5, 200, 300, 1, 640, 480);
    ASSERT_EQ(3u, b.size());
    EXPECT_EQ(40, b[0].m_nX);
    EXPECT_EQ(45, b[0].m_nY);
    EXPECT_EQ(230, b[0].m_nSrcX);
    EXPECT_EQ(10, b[1].m_nX);
    EXPECT_EQ(55, b[1].m_nY);
    EXPECT_EQ(70, b[2].m_nX);
    EXPECT_EQ(260, b[2].m_nSrcX);
    for (const cEffectBlit& s : b) {
        EXPECT_EQ(30, s.m_nWidth);
        EXPECT_EQ(40, s.m_nHeight);
        EXPECT_EQ(300, s.m_nSrcY);
    }
    // Rows: odd rows left, even rows right; one strip: no odd one.
    const std::vector<cEffectBlit> r = SplitLayout(10, 50, 100, 40, 20, 3, 0, 0, 0, 640, 480);
    ASSERT_EQ(2u, r.size());
    EXPECT_EQ(7, r[0].m_nX);
    EXPECT_EQ(70, r[0].m_nY);
    EXPECT_EQ(13, r[1].m_nX);
    EXPECT_EQ(1u, SplitLayout(0, 0, 10, 10, 10, 3, 0, 0, 1, 640, 480).size());
    EXPECT_TRUE(SplitLayout(0, 0, 10, 10, -4, 3, 0, 0, 1, 640, 480).empty());
    // A strip of one column over the widest width: only the visible ones.
    EXPECT_EQ(640u, SplitLayout(0, 0, INT_MAX, 10, 1, 0, 0, 0, 1, 640, 480).size());
}

TEST(ScreenEffect, TurnNarrowsTheFirstAndWidensTheSecond)
{
    struct Case {
        int step, width, source;
    };
    const Case cases[] = {{0, 64, 0}, {1, 62, 0}, {31, 2, 0}, {32, 2, 1}, {63, 64, 1}, {64, 64, 1},
                          {95, 2, 1}, {96, 2, 0}, {127, 64, 0}, {128, 64, 0}};
    for (const Case& c : cases) {
        cTurnBlit t;
        ASSERT_TRUE(TurnLayout(100, 10, 64, 32, c.step, 0, &t));
        EXPECT_EQ(c.width, t.m_nWidth) << c.step;
        EXPECT_EQ(100 + (64 - c.width) / 2, t.m_nX) << c.step;
        EXPECT_EQ(c.source, t.m_nSource) << c.step;
        EXPECT_EQ(32, t.m_nHeight);
        cTurnBlit v;
        ASSERT_TRUE(TurnLayout(10, 100, 32, 64, c.step, 1, &v));
        EXPECT_EQ(c.width, v.m_nHeight) << c.step;
        EXPECT_EQ(c.source, v.m_nSource) << c.step;
    }
    cTurnBlit t;
    EXPECT_FALSE(TurnLayout(0, 0, 64, 32, 5, 2, &t));
    EXPECT_FALSE(TurnLayout(0, 0, 1, 32, 5, 0, &t));
}

TEST(ScreenEffect, BurstMovesTheQuartersApart)
{
    const std::vector<cEffectBlit> b = BurstLayout(100, 50, 41, 21, 7, 9, 3);
    ASSERT_EQ(4u, b.size());
    const int want[4][4] = {{97, 47, 7, 9}, {123, 47, 27, 9}, {97, 63, 7, 19}, {123, 63, 27, 19}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(want[k][0], b[k].m_nX) << k;
        EXPECT_EQ(want[k][1], b[k].m_nY) << k;
        EXPECT_EQ(want[k][2], b[k].m_nSrcX) << k;
        EXPECT_EQ(want[k][3], b[k].m_nSrcY) << k;
        EXPECT_EQ(20, b[k].m_nWidth);
        EXPECT_EQ(10, b[k].m_nHeight);
    }
}

TEST(ScreenEffect, CircleStrips)
{
    // Radius 1, one row a strip: two strips of width 0.
    std::vector<cEffectBlit> b = CircleLayout(320, 240, 320, 240, 1, 1, 320, 240, 640, 480, 640, 480);
    ASSERT_EQ(2u, b.size());
    EXPECT_EQ(0, b[0].m_nWidth);
    EXPECT_EQ(0, b[1].m_nWidth);
    // A step beyond the diameter: no strip.
    EXPECT_TRUE(CircleLayout(320, 240, 320, 240, 3, 7, 320, 240, 640, 480, 640, 480).empty());
    EXPECT_TRUE(CircleLayout(320, 240, 320, 240, 0, 1, 320, 240, 640, 480, 640, 480).empty());
    // Radius 5: rows 4 down to -5, half widths from sqrt(25 - i^2), the
    // widest lowered to 4.
    b = CircleLayout(100, 100, 320, 240, 5, 1, 50, 60, 640, 480, 640, 480);
    ASSERT_EQ(10u, b.size());
    const int half[] = {3, 4, 4, 4, 4, 4, 4, 4, 3, 0};
    for (int k = 0; k < 10; ++k) {
        const int i = 4 - k;
        EXPECT_EQ(100 + i, b[k].m_nY) << i;
        EXPECT_EQ(60 + i, b[k].m_nSrcY) << i;
        EXPECT_EQ(100 - half[k], b[k].m_nX) << i;
        EXPECT_EQ(50 - half[k], b[k].m_nSrcX) << i;
        EXPECT_EQ(2 * half[k], b[k].m_nWidth) << i;
        EXPECT_EQ(1, b[k].m_nHeight);
    }
    // The ranges cut the strips: columns from 48, rows above -2.
    b = CircleLayout(100, 100, 2, 2, 5, 1, 50, 60, 640, 480, 640, 480);
    ASSERT_EQ(4u, b.size());
    EXPECT_EQ(48, b[0].m_nSrcX);
    EXPECT_EQ(98, b[0].m_nX);
    EXPECT_EQ(4, b[0].m_nWidth);
    // Strips of 4 rows: moved so that the last one ends at the range.
    b = CircleLayout(100, 100, 320, 3, 10, 4, 50, 60, 640, 480, 640, 480);
    ASSERT_FALSE(b.empty());
    EXPECT_EQ(100 - 1, b[0].m_nY);  // the first strip below the range ends at it
    EXPECT_EQ(100 - 3, b.back().m_nY);
    // A huge radius costs no more than the surfaces.
    b = CircleLayout(320, 240, INT_MAX, INT_MAX, INT_MAX, 1, 320, 240, 640, 480, 640, 480);
    EXPECT_EQ(480u, b.size());
}

TEST(ScreenEffect, PaletteBlendAndCycle)
{
    cPalEntry src[256], dst[256];
    for (int i = 0; i < 256; ++i)
        src[i] = cPalEntry{static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), 100, 7};
    BlendPalette(dst, 10, 12, 128, 50, 51, 0, src);
    EXPECT_EQ((50 + 10) / 2, dst[10].m_cbRed);  // the mean, rounded down
    EXPECT_EQ((51 + 245) / 2, dst[10].m_cbGreen);
    EXPECT_EQ(50, dst[10].m_cbBlue);
    EXPECT_EQ(1, dst[10].m_cbFlags);  // PC_RESERVED
    BlendPalette(dst, 0, 255, 256, 9, 9, 9, src);
    EXPECT_EQ(77, dst[77].m_cbRed);
    BlendPalette(dst, 0, 255, 0, 9, 8, 7, src);
    EXPECT_EQ(8, dst[200].m_cbGreen);
    BlendPalette(dst, -50, 400, 0, 1, 1, 1, src);  // outside 0 to 255: left alone
    // Entries 10 to 13 hold a, b, c, d: count 1 up gives d, a, b, c; down b, c, d, a.
    CyclePalette(dst, 10, 13, 1, 0, src);
    EXPECT_EQ(13, dst[10].m_cbRed);
    EXPECT_EQ(10, dst[11].m_cbRed);
    EXPECT_EQ(12, dst[13].m_cbRed);
    EXPECT_EQ(9, dst[9].m_cbRed);
    CyclePalette(dst, 10, 13, 1, 1, src);
    EXPECT_EQ(11, dst[10].m_cbRed);
    EXPECT_EQ(10, dst[13].m_cbRed);
    CyclePalette(dst, 10, 13, 1, 2, src);  // another direction only copies
    EXPECT_EQ(10, dst[10].m_cbRed);
    CyclePalette(dst, 10, 13, -1, 0, src);  // counts wrap
    EXPECT_EQ(11, dst[10].m_cbRed);
    CyclePalette(src, 0, 255, 3, 0, src);  // in place
    EXPECT_EQ(253, src[0].m_cbRed);
}

TEST(ScreenEffect, FadeAnglesStepByStep)
{
    auto fadeOut = [](double step, int calls) {
        std::vector<double> drawn;
        double a = kFadeOutStart;
        for (int k = 0; k < calls; ++k) {
            drawn.push_back(a);
            const bool done = FadeOutAdvance(&a, step);
            EXPECT_EQ(k == calls - 1, done) << step << " call " << k;
        }
        EXPECT_EQ(kFadeOutStart, a) << "re-armed";
        return drawn;
    };
    EXPECT_EQ((std::vector<double>{90, 80, 70, 60, 50, 40, 30, 20, 10, 0}), fadeOut(10, 10));
    EXPECT_EQ((std::vector<double>{90, 65, 40, 15, 0}), fadeOut(25, 5));
    std::vector<double> drawn;
    double b = kFadeInStart;
    for (int k = 0; k < 4; ++k) {
        drawn.push_back(b);
        EXPECT_EQ(k == 3, FadeInAdvance(&b, 30)) << k;
    }
    EXPECT_EQ((std::vector<double>{0, 30, 60, 90}), drawn);
    EXPECT_EQ(kFadeInStart, b);
    EXPECT_EQ(256, FadeWeight(90));
    EXPECT_EQ(0, FadeWeight(0));
    EXPECT_EQ(181, FadeWeight(45));
    EXPECT_EQ(0u, FadeBlackAlpha(90));
    EXPECT_EQ(255u, FadeBlackAlpha(0));
    EXPECT_EQ(255u, FadeBlackAlpha(std::nan("")));
}

} // namespace
