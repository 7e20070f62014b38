// The palette services of the front end over the headless renderer: the
// palette option of the 8-bit screen and the per-frame colour animation.
#include "tests/game/shell/headless/HeadlessGameSupport.h"

#include <cstring>

#include "common/render/DDEffect.h"

using namespace tw_test;

namespace {

void WriteBlendTable(int n)
{
    char path[64];
    std::snprintf(path, sizeof path, "bmp\\hbt\\hbt%02d.dat", n);
    ASSERT_TRUE(WriteFileBytes(path, std::vector<uint8_t>(65536, static_cast<uint8_t>(n))));
}

bool SameEntry(const cPalEntry& a, const cPalEntry& b)
{
    return a.m_cbRed == b.m_cbRed && a.m_cbGreen == b.m_cbGreen && a.m_cbBlue == b.m_cbBlue;
}

class PaletteTest : public HeadlessGameTest {
protected:
    // The 8-bit full-screen DirectDraw screen with the palette option n.
    void StartAt8Bits(int option)
    {
        ASSERT_TRUE(SysCreateDirectory("bmp\\hbt"));
        WriteBlendTable(option);
        OptionData.m_nPalette = option;
        ASSERT_TRUE(SysCreateDirectory("user_data"));
        ASSERT_TRUE(OptionData.SaveFile("user_data\\Option.dat"));
        WriteIni("Direct3D=0\nWindowMode=0\nBpp=8\nExit\n");
        ASSERT_TRUE(HeadlessGameStart("", kShow)) << Report();
        ASSERT_TRUE(Has("Init d3d=0 bpp=8 window=0"));
    }
    cPalEntry m_file[256];
    void SetUp() override
    {
        HeadlessGameTest::SetUp();
        sample_game::MakePalette(m_file);
    }
};

} // namespace

TEST_F(PaletteTest, OptionZeroKeepsThePaletteImage)
{
    StartAt8Bits(0);
    for (int i = 0; i < 256; ++i)
        EXPECT_TRUE(SameEntry(m_file[i], DDSavedPalette()[i])) << i;
    EXPECT_EQ(0, DDGetBlendTable()[1234]);
    // The hardware palette got 255 entries from entry 0.
    EXPECT_TRUE(Has("Palette 0 255"));
}

TEST_F(PaletteTest, OptionsRotateOrFillTheTwelveRows)
{
    // 12: every row of entries 16 to 207 shows row 1 (entries 16 to 31).
    StartAt8Bits(12);
    EXPECT_EQ(12, DDGetBlendTable()[0]);
    for (int i = 16; i <= 207; ++i)
        EXPECT_TRUE(SameEntry(m_file[16 + (i - 16) % 16], DDSavedPalette()[i])) << i;
    EXPECT_TRUE(SameEntry(m_file[15], DDSavedPalette()[15]));
    EXPECT_TRUE(SameEntry(m_file[208], DDSavedPalette()[208]));
    HeadlessGameEnd();
    ResetGame();

    // 23: row 12 (entries 192 to 207) everywhere.
    StartAt8Bits(23);
    for (int i = 16; i <= 207; ++i)
        EXPECT_TRUE(SameEntry(m_file[192 + (i - 16) % 16], DDSavedPalette()[i])) << i;
    HeadlessGameEnd();
    ResetGame();

    // 1 to 11: the twelve rows turned by n rows; the rest of the palette kept.
    StartAt8Bits(3);
    for (int k = 0; k < 192; ++k)
        EXPECT_TRUE(SameEntry(m_file[16 + (k + 48) % 192], DDSavedPalette()[16 + k])) << 16 + k;
    EXPECT_TRUE(SameEntry(m_file[208], DDSavedPalette()[208]));
}

TEST_F(PaletteTest, AMissingBlendTableEndsStartUp)
{
    // The sample game ships the tables: this one goes missing.
    ASSERT_TRUE(SysDeleteFile("bmp\\hbt\\hbt00.dat"));
    WriteIni("Direct3D=0\nWindowMode=0\nBpp=8\nExit\n");
    EXPECT_FALSE(HeadlessGameStart("", kShow));
    ASSERT_EQ(1u, Boxes().size());
    EXPECT_EQ("エラー: bmp\\hbt\\hbt00.dat の読み込みに失敗！", Boxes()[0]);
}

TEST_F(PaletteTest, EightBitColourAnimationFollowsTheSystemFlag)
{
    StartAt8Bits(0);
    SystemData.m_bColourAnimation = 0;
    SysHeadlessClearRecords();
    for (int i = 0; i < 12; ++i)
        CyclePalette();
    EXPECT_TRUE(Lines("Palette").empty());
    for (int i = 0; i < 256; ++i)
        ASSERT_TRUE(SameEntry(m_file[i], DDSavedPalette()[i])) << i;

    // On: every 6th call each group of four from 208 turns by one entry.
    SystemData.m_bColourAnimation = 1;
    for (int i = 0; i < 5; ++i)
        CyclePalette();
    EXPECT_TRUE(Lines("Palette").empty());
    CyclePalette();
    EXPECT_EQ(std::vector<std::string>{"Palette 208 32"}, Lines("Palette"));
    for (int group = 208; group <= 236; group += 4) {
        for (int k = 0; k < 4; ++k)
            EXPECT_TRUE(SameEntry(m_file[group + (k + 1) % 4], DDSavedPalette()[group + k])) << group + k;
    }
    EXPECT_TRUE(SameEntry(m_file[207], DDSavedPalette()[207]));
    EXPECT_TRUE(SameEntry(m_file[240], DDSavedPalette()[240]));
}

TEST_F(HeadlessGameTest, Direct3DColourAnimationRunsWithoutTheFlag)
{
    ASSERT_TRUE(HeadlessGameStart("", kShow));
    SystemData.m_bColourAnimation = 0;
    SystemData.m_nEffectSpeed = 16;
    ColourAnimation = cColourAnimation();
    CyclePalette();
    // The entries are made from the values before their step.
    EXPECT_EQ(0xFF000000u, ColourAnimation.m_aTable[1].dwDiffuse);
    EXPECT_EQ(7u, ColourAnimation.m_aTable[1].dwColorOp);
    EXPECT_EQ(10u, ColourAnimation.m_aTable[2].dwColorOp);
    EXPECT_EQ(16, ColourAnimation.m_aValue[0]);
    CyclePalette();
    EXPECT_EQ(0xFF101010u, ColourAnimation.m_aTable[1].dwDiffuse);
    EXPECT_EQ(0xFF100000u, ColourAnimation.m_aTable[3].dwDiffuse);
    EXPECT_EQ(0xFF100004u, ColourAnimation.m_aTable[7].dwDiffuse);  // (G, 0, G / 4)
    EXPECT_EQ(0xFF040010u, ColourAnimation.m_aTable[8].dwDiffuse);  // (H / 4, 0, H)
    EXPECT_EQ(0xFF100000u, ColourAnimation.m_aTable[9].dwDiffuse);  // phase 0: red
    // One cycle of I (up 0 -> 240 in 15 steps, one turning call, down to 16
    // in 14, one turning call: 31 calls) advances the phase: green.
    for (int i = 0; i < 29; ++i)
        CyclePalette();
    EXPECT_EQ(1, ColourAnimation.m_nPhase);
    CyclePalette();
    EXPECT_EQ(0u, ColourAnimation.m_aTable[9].dwDiffuse & 0xFF0000u);
    EXPECT_NE(0u, ColourAnimation.m_aTable[9].dwDiffuse & 0x00FF00u);
}

TEST(StepToward, MovesBetweenTheEndsAndTurns)
{
    struct Case {
        int32_t value, falling, step;
        int32_t outValue, outFalling;
        bool cycle;
    };
    const Case cases[] = {
        {0, 0, 16, 16, 0, false},     // rising
        {240, 0, 16, 240, 1, false},  // 256 >= 255: the step undone, now falling
        {239, 0, 16, 239, 1, false},  // 255 >= 255: never reaches the maximum
        {32, 1, 16, 16, 1, false},    // falling
        {16, 1, 16, 16, 0, true},     // 0 <= 0: undone, rising again, a cycle done
        {5, 0, 0, 5, 0, false},       // step 0 never moves
    };
    for (const Case& c : cases) {
        int32_t v = c.value, f = c.falling;
        const bool r = StepToward(v, f, c.step, 0, 255);
        EXPECT_EQ(c.outValue, v) << c.value;
        EXPECT_EQ(c.outFalling, f) << c.value;
        EXPECT_EQ(c.cycle, r) << c.value;
    }
}
