// Surfaces from every kind of bitmap file under Wine, in both renderer modes:
// run-length, 1- and 4-bit, core-header, 16-bit and long-header files draw
// the pixels the checked reader decodes (the host tests hold that decode
// against ImageMagick's), bit fields of any layout decode by Windows' rule
// (checked against Wine's loader where it is a fair reference), and pixels whose index lies past the colour table
// draw in the transparent colour.
#include "common/render/BmpFile.h"
#include "tests/common/render/BmpKindsFixture.h"
#include "tests/common/render/win32/RenderFixture.h"

using namespace tw_test;

namespace {

constexpr uint32_t kBmpGrey = 0x202020;

class BmpLoadTest : public RenderTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        ASSERT_TRUE(WriteFileBytes("sheet.bmp", SheetBmp()));
        ASSERT_TRUE(Start(GetParam(), 32));
        ASSERT_EQ(SetTrans("sheet.bmp"), 1);  // magenta
    }
    void TearDown() override
    {
        DDReleaseSurface(&m_sd);
        RenderTest::TearDown();
    }
    bool D3D() const { return GetParam() != 0; }
    void Clear() { DDFillRectRGB(&BackBuffer, 0, 0, 640, 480, D3D() ? 0xFF000000u | kBmpGrey : kBmpGrey); }

    DDSURFACEDATA m_sd{};
};

// The colour of a decoded pixel as 0xRRGGBB.
uint32_t DecodedRGB(cBmpImage& img, int x, int y)
{
    uint32_t p = GetPixel(img.Pixels(), x, y);
    if (img.m_nBitCount == 8) {
        const cPalEntry& e = img.m_aPalette[p];
        return static_cast<uint32_t>(e.m_cbRed) << 16 | static_cast<uint32_t>(e.m_cbGreen) << 8 | e.m_cbBlue;
    }
    return p & 0xFFFFFF;
}

} // namespace

TEST_P(BmpLoadTest, EveryKindDrawsTheDecodedPixels)
{
    struct Case {
        const char* name;
        HandSpec spec;
    };
    const Case cases[] = {
        {"4-bit RLE", Spec(40, 4, 2, false, 0, 0, 0, 0, 16)},
        {"8-bit RLE with deltas", Spec(40, 8, 1, false, 0, 0, 0, 0, 256)},
        {"core header 4 bits", Spec(12, 4, 0, false, 0, 0, 0, 0, 16)},
        {"1 bit top-down", Spec(40, 1, 0, true, 0, 0, 0, 0, 2)},
        {"16 bits 5-5-5", Spec(40, 16, 0)},
        {"16 bits 5-6-5, 52-byte header", Spec(52, 16, 3, false, 0xF800, 0x7E0, 0x1F)},
        {"24 bits top-down, 108-byte header", Spec(108, 24, 0, true)},
        {"32 bits without alpha", Spec(40, 32, 0)},
        {"16 bits ARGB4444", Spec(124, 16, 3, false, 0xF00, 0xF0, 0xF, 0xF000)},
        {"32 bits 10-10-10", Spec(40, 32, 3, false, 0x3FF00000, 0xFFC00, 0x3FF)},
    };
    const int w = 33, h = 17;
    for (const Case& c : cases) {
        const std::vector<uint8_t> file = MakeHandFile(c.spec, w, h);
        ASSERT_TRUE(WriteFileBytes("kind.bmp", file));
        cBmpImage img;
        ASSERT_TRUE(ReadBmpMemory(file.data(), file.size(), "kind.bmp", &img)) << c.name;
        ASSERT_EQ(DDCreateSurfaceFromFile(&m_sd, "kind.bmp", 0, 32, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0, 0, 0, 0), 0)
            << c.name;
        EXPECT_EQ(m_sd.nWidth, w) << c.name;
        Clear();
        DDBlt(&BackBuffer, 20, 30, w, h, &m_sd, 0, 0, 0);
        ExpectRegion(&BackBuffer, 20, 30, w, h, [&](int x, int y) { return DecodedRGB(img, x, y); }, 0, c.name);
        DDReleaseSurface(&m_sd);
    }
}

TEST_P(BmpLoadTest, IndicesPastTheTableDrawTransparent)
{
    const int w = 16, h = 8;
    ASSERT_TRUE(WriteFileBytes("past.bmp", PastTableBmp()));
    ASSERT_EQ(DDCreateSurfaceFromFile(&m_sd, "past.bmp", 1, 32, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0, 0, 0, 0), 0);
    EXPECT_NE(Report().find("LoadBmp past.bmp ("), std::string::npos);
    Clear();
    DDBlt(&BackBuffer, 10, 10, w, h, &m_sd, 0, 0, 1);  // keyed: the grey shows there
    DDBlt(&BackBuffer, 40, 10, w, h, &m_sd, 0, 0, 0);  // opaque: the transparent colour itself
    ExpectRegion(&BackBuffer, 10, 10, w, h, [](int x, int y) { return x < 8 ? PastTableColor(PastTableIndex(x, y)) : kBmpGrey; }, 0,
                 "keyed");
    ExpectRegion(&BackBuffer, 40, 10, w, h, [](int x, int y) { return x < 8 ? PastTableColor(PastTableIndex(x, y)) : 0xFF00FFu; },
                 0, "opaque");
}

// Bit fields of any layout decode by the rule Windows documents for 5-5-5
// and 5-6-5: a channel of n bits widened to 8 by repeating its bits until 8
// are filled, a wider one cut to its high 8 bits, alpha not drawn. The expected colour is
// computed here from the pattern the file was made from. Wine's LoadImageW is
// a reference only for the bits the file pins down and only for the layouts
// it reads: it widens narrow channels by its own rounding (ARGB4444 0x9 as
// 0x9C, not 0x99), reads top-down rows of 4-4-4 back as black and refuses a
// 56-byte header, none of which Windows does; so a channel is compared with
// Wine's in its top n bits, and the layouts Wine gets wrong are not compared.
TEST(BmpBitFields, DecodeAsWindowsLoadsThem)
{
    TempDir dir;
    ASSERT_TRUE(CreateReportLog("Report.txt"));
    const struct {
        const char* name;
        HandSpec spec;
        bool wineReads;
    } cases[] = {
        {"16 bits ARGB4444", Spec(124, 16, 3, false, 0xF00, 0xF0, 0xF, 0xF000), true},
        {"16 bits 4-4-4", Spec(40, 16, 3, true, 0xF00, 0xF0, 0xF), false},
        {"16 bits 6-5-5", Spec(56, 16, 3, false, 0xFC00, 0x3E0, 0x1F), false},
        {"16 bits 1-5-5-5", Spec(56, 16, 3, false, 0x7C00, 0x3E0, 0x1F, 0x8000), false},
        {"32 bits 10-10-10", Spec(40, 32, 3, false, 0x3FF00000, 0xFFC00, 0x3FF), true},
        {"32 bits RGBA", Spec(108, 32, 3, false, 0xFF000000u, 0xFF0000, 0xFF00, 0xFF), true},
        {"32 bits 5-6-5 in the low bytes", Spec(108, 32, 3, false, 0xF800, 0x7E0, 0x1F), true},
    };
    const int w = 33, h = 17;
    auto widthOf = [](uint32_t mask) {
        int n = 0;
        for (; mask; mask &= mask - 1)
            ++n;
        return n;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> file = MakeHandFile(c.spec, w, h);
        ASSERT_TRUE(WriteFileBytes("masks.bmp", file));
        cBmpImage img;
        ASSERT_TRUE(ReadBmpMemory(file.data(), file.size(), "masks.bmp", &img));
        // Per channel (red, green, blue from the high byte down): its width
        // in the file and the bits of an 8-bit value that width pins down.
        int bits[3];
        uint32_t pinned = 0;
        for (int k = 0; k < 3; ++k) {
            bits[k] = widthOf(c.spec.masks[k]);
            pinned |= (0xFFu << (8 - std::min(bits[k], 8)) & 0xFF) << (16 - 8 * k);
        }
        auto expected = [&](int x, int y) {
            const uint32_t color = PatternColor(x, y);
            uint32_t out = 0;
            for (int k = 0; k < 3; ++k) {
                const uint32_t v = color >> (16 - 8 * k) & 0xFF;
                uint32_t wide = v;
                if (bits[k] < 8) {
                    const uint32_t top = v >> (8 - bits[k]);
                    wide = 0;
                    for (int at = 8 - bits[k]; at > -bits[k]; at -= bits[k])
                        wide |= at >= 0 ? top << at : top >> -at;
                }
                out |= (wide & 0xFF) << (16 - 8 * k);
            }
            return out;
        };
        std::vector<uint32_t> gdi;
        if (c.wineReads) {
            HBITMAP bmp = static_cast<HBITMAP>(
                LoadImageW(nullptr, L"masks.bmp", IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
            ASSERT_NE(nullptr, bmp);
            BITMAPINFO bi{};
            bi.bmiHeader.biSize = sizeof bi.bmiHeader;
            bi.bmiHeader.biWidth = w;
            bi.bmiHeader.biHeight = -h;
            bi.bmiHeader.biPlanes = 1;
            bi.bmiHeader.biBitCount = 32;
            bi.bmiHeader.biCompression = BI_RGB;
            gdi.resize(static_cast<size_t>(w) * h);
            HDC dc = GetDC(nullptr);
            const int rows = GetDIBits(dc, bmp, 0, h, gdi.data(), &bi, DIB_RGB_COLORS);
            ReleaseDC(nullptr, dc);
            DeleteObject(bmp);
            ASSERT_EQ(h, rows);
        }
        int bad = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint32_t ours = DecodedRGB(img, x, y), want = expected(x, y);
                if (ours != want && ++bad <= 3)
                    ADD_FAILURE() << "at " << x << "," << y << ": " << std::hex << ours << " expected " << want;
                if (gdi.empty())
                    continue;
                const uint32_t theirs = gdi[static_cast<size_t>(y) * w + x] & 0xFFFFFF;
                if ((ours & pinned) != (theirs & pinned) && ++bad <= 3)
                    ADD_FAILURE() << "at " << x << "," << y << ": " << std::hex << ours << " Wine " << theirs;
            }
        EXPECT_EQ(0, bad);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, BmpLoadTest, ::testing::Values(1, 0),
                         [](const ::testing::TestParamInfo<int>& i) { return i.param ? "Direct3D" : "DirectDraw"; });
