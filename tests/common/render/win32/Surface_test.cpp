// Surfaces under Wine in both renderer modes: blank and from 8-, 24- and
// 32-bit bitmap files, the memory fallback, palette and transparent colour,
// mirrored images, the surface table, refusal of lying bitmap files, the
// index image and re-creation after a device restore.
#include <array>

#include "tests/common/render/BmpKindsFixture.h"
#include "tests/common/render/win32/RenderFixture.h"

using namespace tw_test;

namespace {

// Report text holds more than the message a test looks for, so a match anywhere in it counts.
bool SurfaceHas(const std::string& text, const char* what) { return text.find(what) != std::string::npos; }

// Runs every test once per mode. The parameter goes unchanged to Start, nonzero for Direct3D and 0
// for DirectDraw, and D3D() picks the expected values. SetUp writes the sheet files but does not
// call Start: the table tests must fill their definitions first and pass them to it.
class SurfaceTest : public RenderTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        // GoogleTest does not chain an overridden SetUp, so the base one has to be called by hand.
        // A fatal failure in SetUp keeps the test body from running.
        RenderTest::SetUp();
        ASSERT_TRUE(WriteFileBytes("sheet.bmp", SheetBmp()));
        ASSERT_TRUE(WriteFileBytes("sheet32.bmp", SheetBmp(32)));
        ASSERT_TRUE(WriteFileBytes("sheet8.bmp", Sheet8Bmp()));
    }
    bool D3D() const { return GetParam() != 0; }
    // Draws a descriptor opaque onto a black back buffer at (0, 0).
    void Show(DDSURFACEDATA* sd)
    {
        // Clearing first keeps an earlier picture from passing as this one. Direct3D colours carry
        // alpha in the top byte, so opaque black is 0xFF000000 there and plain 0 in DirectDraw.
        DDFillRectRGB(&BackBuffer, 0, 0, 640, 480, D3D() ? 0xFF000000u : 0u);
        DDBlt(&BackBuffer, 0, 0, sd->nWidth, sd->nHeight, sd, 0, 0, 0);
    }
};

// Refuses every pool except system memory, so a creation can succeed only through the fallback.
// NoVideoSurface does the same for DirectDraw by looking at the caps.
HRESULT OutOfVideoMemory(D3DPOOL pool, DWORD) { return pool == D3DPOOL_SYSTEMMEM ? S_OK : D3DERR_OUTOFVIDEOMEMORY; }
HRESULT NoVideoSurface(DWORD caps) { return (caps & DDSCAPS_SYSTEMMEMORY) ? S_OK : DDERR_OUTOFVIDEOMEMORY; }

} // namespace

TEST_P(SurfaceTest, BitmapFilesOfEachDepthLoad)
{
    ASSERT_TRUE(Start(GetParam(), 32));
    for (const char* file : {"sheet.bmp", "sheet32.bmp"}) {
        DDSURFACEDATA sd{};
        ASSERT_EQ(DDCreateSurfaceFromFile(&sd, file, 0, 32, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0, 0, 0, 0), 0) << file;
        EXPECT_STREQ(sd.szFileName, file);
        if (D3D()) {
            EXPECT_STREQ(sd.szSurfaceType, "OffScreenFromFile");
        }
        Show(&sd);
        ExpectRegion(&BackBuffer, 0, 0, kSheetW, kSheetH, [](int x, int y) { return SheetPixel(x, y); }, 0, file);
        DDReleaseSurface(&sd);
    }
    DDSURFACEDATA sd{};
    ASSERT_EQ(DDCreateSurfaceFromFile(&sd, "sheet8.bmp", 0, 32, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0, 0, 0, 0), 0);
    EXPECT_EQ(sd.nWidth, 32);
    EXPECT_EQ(sd.nHeight, 16);
    Show(&sd);
    // The expected colour goes from pixel to index to palette colour, so a wrong index and a
    // wrongly read colour table both show.
    ExpectRegion(&BackBuffer, 0, 0, 32, 16, [](int x, int y) { return PalColor(Sheet8Index(x, y)); }, 0, "8-bit");
    DDReleaseSurface(&sd);
}

TEST_P(SurfaceTest, VideoMemoryFallsBackToSystemMemory)
{
    ASSERT_TRUE(Start(GetParam(), 32));
    // The faults are installed after Start, so they meet the surfaces made below and not those of
    // the start itself.
    DDDEVICEHOOKS h{};
    h.pfnTextureFault = OutOfVideoMemory;
    h.pfnSurfaceFault = NoVideoSurface;
    DDSetDeviceHooks(&h);
    DDSURFACEDATA file{}, blank{};
    ASSERT_EQ(DDCreateSurfaceFromFile(&file, "sheet.bmp", 0, 32, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0, 0, 0, 0), 0);
    ASSERT_TRUE(DDCreateSurface(&blank, 20, 10, 0, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0));
    if (D3D()) {
        // Direct3D keeps the resulting memory type in lpDT, DirectDraw in the descriptor itself,
        // where 1 stands for the fallback and 0 for video memory.
        EXPECT_EQ(file.lpDT->nMemType, DTMEMORYTYPE_SYSTEM);
        EXPECT_EQ(blank.lpDT->nMemType, DTMEMORYTYPE_SYSTEM);
        // The request was for a render target, but Direct3D 9 has no render targets in system
        // memory, so the flag must be dropped together with the pool.
        EXPECT_EQ(blank.lpDT->bRenderTarget, 0);
        // The line names the file, or 空 (empty) for a surface that has none.
        EXPECT_TRUE(SurfaceHas(Report(), "VRAM不足のためシステムメモリにテクスチャを作成します。(sheet.bmp)"));
        EXPECT_TRUE(SurfaceHas(Report(), "VRAM不足のためシステムメモリにテクスチャを作成します。(空)"));
    } else {
        EXPECT_EQ(file.nMemType, 1);
        EXPECT_EQ(blank.nMemType, 1);
    }
    // Both still draw and are drawn into.
    DDFillSurfaceRGB(&blank, D3D() ? 0xFF00FFFFu : 0x00FFFFu);
    // (19, 9) is the last pixel of the 20 x 10 surface, so the fill has to reach the far corner.
    EXPECT_EQ(ReadRGB(&blank, 19, 9), 0x00FFFFu);
    Show(&file);
    ExpectRegion(&BackBuffer, 0, 0, kSheetW, kSheetH, [](int x, int y) { return SheetPixel(x, y); }, 0, "system");

    // Later surfaces try video memory again.
    DDSetDeviceHooks(nullptr);
    DDSURFACEDATA later{};
    ASSERT_TRUE(DDCreateSurface(&later, 20, 10, 0, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0));
    if (D3D())
        EXPECT_EQ(later.lpDT->nMemType, DTMEMORYTYPE_VIDEO_RT);
    else
        EXPECT_EQ(later.nMemType, 0);
    // All three are released before file and blank are used again for the failing creations below.
    for (DDSURFACEDATA* sd : {&file, &blank, &later})
        DDReleaseSurface(sd);

    // Where system memory fails too the creation is a failure.
    h.pfnTextureFault = [](D3DPOOL, DWORD) -> HRESULT { return D3DERR_OUTOFVIDEOMEMORY; };
    // Unlike NoVideoSurface this ignores the caps, so the second attempt in system memory fails as
    // well.
    h.pfnSurfaceFault = [](DWORD) -> HRESULT { return DDERR_OUTOFMEMORY; };
    DDSetDeviceHooks(&h);
    EXPECT_FALSE(DDCreateSurface(&blank, 20, 10, 0, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0));
    int r = DDCreateSurfaceFromFile(&file, "sheet.bmp", 0, 32, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0, 0, 0, 0);
    if (D3D())
        EXPECT_LT(r, 0);  // the texture's failure: an empty descriptor that draws nothing
    else
        EXPECT_EQ(r, DDSURF_CREATESURFACE_ERR);
    DDReleaseSurface(&file);
    DDReleaseSurface(&blank);
}

TEST_P(SurfaceTest, TransparentColourFromTheTopLeftPixel)
{
    ASSERT_TRUE(Start(GetParam(), 32));
    // The key is set before the file is loaded with its colour key argument at 1. In Direct3D the
    // loaded texels then hold the result as alpha: 0 where the key matches, 255 elsewhere.
    ASSERT_EQ(SetTrans("sheet.bmp"), 1);  // top-left pixel magenta
    if (D3D()) {
        EXPECT_EQ(g_DD.trans.m_dwColorKey, 0xFFFF00FFu);
        EXPECT_EQ(g_DD.trans.m_dwFillColor, 0u);
    } else {
        // The top byte of a 32-bit DirectDraw pixel is no part of the colour and is masked off
        // before comparing.
        EXPECT_EQ(g_DD.trans.m_dwPixel & 0xFFFFFF, 0xFF00FFu);
    }
    DDSURFACEDATA sd{};
    ASSERT_EQ(DDCreateSurfaceFromFile(&sd, "sheet.bmp", 1, 32, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0, 0, 0, 0), 0);
    if (D3D()) {
        EXPECT_EQ(ReadAlpha(&sd, 0, 0), 0u);  // transparent texels
        EXPECT_EQ(ReadAlpha(&sd, 4, 0), 255u);
    }
    // The background is neither black nor magenta. Finding 0x123456 at (1, 1) afterwards means the
    // pixel was skipped, not painted with some fill colour.
    DDFillRectRGB(&BackBuffer, 0, 0, 640, 480, D3D() ? 0xFF123456u : 0x123456u);
    DDBlt(&BackBuffer, 0, 0, kSheetW, kSheetH, &sd, 0, 0, 1);
    EXPECT_EQ(ReadRGB(&BackBuffer, 1, 1), 0x123456u);
    EXPECT_EQ(ReadRGB(&BackBuffer, 5, 5), SheetPixel(5, 5));
    DDReleaseSurface(&sd);

    // An explicit colour in DirectDraw 32 bits.
    if (!D3D()) {
        // The three arguments are red, green and blue: 255, 0, 128 pack to 0xFF0080.
        DDSetTransmit(255, 0, 128);
        EXPECT_EQ(g_DD.trans.m_dwPixel, 0xFF0080u);
    }
    EXPECT_EQ(SetTrans("missing.bmp"), 0);
}

TEST_P(SurfaceTest, PaletteFromAnEightBitImageAndFromPixels)
{
    ASSERT_TRUE(Start(GetParam(), 32));
    std::array<cPalEntry, 256> pal{};
    ASSERT_TRUE(DDLoadPaletteFromFile(pal.data(), "sheet8.bmp", 1));
    // An 8-bit image gives its colour table: Direct3D always, DirectDraw
    // when the image is too small for the pixel grid below (16 rows here),
    // where it would otherwise leave every colour black.
    EXPECT_EQ(pal[5].m_cbRed, 20);
    EXPECT_EQ(pal[5].m_cbGreen, 235);
    EXPECT_EQ(pal[5].m_cbBlue, 0x30);
    EXPECT_EQ(pal[5].m_cbFlags, D3D() ? 255 : 0);
    EXPECT_EQ(pal[0].m_cbRed, 255);  // the transparent magenta
    EXPECT_EQ(pal[0].m_cbGreen, 0);
    EXPECT_EQ(pal[0].m_cbBlue, 255);
    // A true-colour palette image: entry k from the pixel at row 8 + k / 16,
    // column k mod 16.
    std::vector<uint32_t> px(16 * 24, 0x010101);
    // Entry 200 lies at row 8 + 12 = 20, column 8, which is px[328], with red 200, green 1 and
    // blue 55. Entry 255 lands on px[383], the last pixel of the 16 x 24 image. The filler
    // 0x010101 equals none of the 256 colours, so a reading from the wrong rows cannot pass.
    for (int k = 0; k < 256; ++k)
        px[static_cast<size_t>((8 + k / 16) * 16 + k % 16)] = static_cast<uint32_t>(k) << 16 | 0x0100 | (255 - k);
    ASSERT_TRUE(WriteFileBytes("pal24.bmp", MakeBmp(16, 24, 24, px)));
    // Cleared so that colours left from sheet8.bmp cannot satisfy the checks below.
    pal = {};
    ASSERT_TRUE(DDLoadPaletteFromFile(pal.data(), "pal24.bmp", 1));
    // 1 and 17 lie in the first and second row of the grid, 200 further down and 255 in its last
    // corner, so a mistake in either the row or the column step shows.
    for (int k : {1, 17, 200, 255}) {
        EXPECT_EQ(pal[k].m_cbRed, k);
        EXPECT_EQ(pal[k].m_cbGreen, 1);
        EXPECT_EQ(pal[k].m_cbBlue, 255 - k);
    }
    EXPECT_FALSE(DDLoadPaletteFromFile(pal.data(), "missing.bmp", 1));
}

TEST_P(SurfaceTest, LyingBitmapHeadersAreRefused)
{
    ASSERT_TRUE(Start(GetParam(), 32));
    std::vector<uint8_t> good = SheetBmp();
    // One false header field per case, written over an otherwise good file. The colour count is
    // tried on the 8-bit sheet, the kind that has a colour table to overrun.
    struct Lie {
        const char* what;
        bool eightBit;
        size_t offset;
        uint32_t value;
    } lies[] = {
        {"pixel offset past the end", false, 10, 0x7FFFFFF0},
        {"width far beyond the bytes", false, 18, 100000},
        {"height beyond the bytes", false, 22, 5000},
        {"colour count beyond 256", true, 46, 100000},
        {"bit count 7", false, 28, 7},
    };
    for (const Lie& l : lies) {
        std::vector<uint8_t> b = l.eightBit ? Sheet8Bmp() : good;
        // Header fields are little-endian, so the low byte goes first: 100000 is 0x000186A0 and is
        // stored as A0 86 01 00.
        b[l.offset] = l.value & 0xFF;
        b[l.offset + 1] = (l.value >> 8) & 0xFF;
        // The bit count at offset 28 is a 16-bit field. Writing four bytes would also change the
        // compression field behind it, and the case would no longer test the bit count alone.
        if (l.offset != 28) {
            b[l.offset + 2] = (l.value >> 16) & 0xFF;
            b[l.offset + 3] = (l.value >> 24) & 0xFF;
        }
        ASSERT_TRUE(WriteFileBytes("bad.bmp", b));
        DDSURFACEDATA sd{};
        // The exact code matters: the refusal has to come from reading the image, not from a
        // surface creation that fails later on with DDSURF_CREATESURFACE_ERR.
        EXPECT_EQ(DDCreateSurfaceFromFile(&sd, "bad.bmp", 0, 32, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0, 0, 0, 0),
                  DDSURF_LOADIMAGE_ERR)
            << l.what;
        DDReleaseSurface(&sd);
    }
    // Here the header is left as it was and the data is cut after 100 bytes, so the reader has to
    // hold the header against the real length of the file.
    ASSERT_TRUE(WriteFileBytes("short.bmp", std::vector<uint8_t>(good.begin(), good.begin() + 100)));
    DDSURFACEDATA sd{};
    EXPECT_EQ(DDCreateSurfaceFromFile(&sd, "short.bmp", 0, 32, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0, 0, 0, 0),
              DDSURF_LOADIMAGE_ERR);
    DDReleaseSurface(&sd);
    EXPECT_TRUE(SurfaceHas(Report(), "bad.bmp"));
}

TEST_P(SurfaceTest, OneTableLoadReadsEachPictureOnce)
{
    // Entries naming the same picture get the same image from one reading; a
    // picture whose reading writes a report line writes it for each entry.
    ASSERT_TRUE(WriteFileBytes("past.bmp", PastTableBmp()));
    std::array<DDSURFACEDATA, 4> table{};
    std::array<DDSURFACEINFO, 4> infos{};
    const char* const files[] = {"sheet.bmp", "past.bmp", "sheet.bmp", "past.bmp"};
    for (int i = 0; i < 4; ++i) {
        CopyText(infos[i].szFileName, sizeof infos[i].szFileName, files[i]);
        infos[i].bColorKey = 1;
    }
    // Start is given both the table and its definitions. DDLoadSurfaces later gets just the table
    // and a list of indices, so infos has to be filled before this call.
    ASSERT_TRUE(Start(GetParam(), 32, 1, 0, table.data(), infos.data(), 4));
    auto pastLines = [] {
        const std::string report = Report();
        size_t n = 0;
        // Counts the matches over the whole report so far, so the results below are running
        // totals. Searching on from at + 1 steps past the match just found.
        for (size_t at = report.find("LoadBmp past.bmp ("); at != std::string::npos;
             at = report.find("LoadBmp past.bmp (", at + 1))
            ++n;
        return n;
    };
    const int one[] = {1};
    ASSERT_TRUE(DDLoadSurfaces(table.data(), one, 1));
    // Measured from a load of one entry, so the test does not depend on how many lines a single
    // reading writes.
    const size_t perEntry = pastLines();
    ASSERT_GT(perEntry, 0u);
    const int all[] = {0, 1, 2, 3};
    ASSERT_TRUE(DDLoadSurfaces(table.data(), all, 4));
    // Both entries named sheet.bmp must hold the full picture, whichever of them caused the
    // reading.
    for (int i : {0, 2}) {
        SCOPED_TRACE(i);
        DDFillRectRGB(&BackBuffer, 0, 0, 640, 480, D3D() ? 0xFF000000u : 0u);
        DDBlt(&BackBuffer, 0, 0, kSheetW, kSheetH, &table[i], 0, 0, 0);
        ExpectRegion(&BackBuffer, 0, 0, kSheetW, kSheetH, [](int x, int y) { return SheetPixel(x, y); }, 0, "sheet");
    }
    // One share comes from the single load above and two from entries 1 and 3 of the full load.
    // With one line per reading the total is 3.
    EXPECT_EQ(pastLines(), 3 * perEntry);

    // The next load reads the files again: a picture changed in between shows.
    ASSERT_TRUE(WriteFileBytes("sheet.bmp", PastTableBmp()));
    const int first[] = {0};
    EXPECT_TRUE(DDLoadSurfaces(table.data(), first, 1));
    EXPECT_NE(table[0].nWidth, kSheetW);
    DDRelease();  // the table goes before the fixture's release
}

TEST_P(SurfaceTest, ANestedMemoSpansLoadsAndEndsWithIt)
{
    std::array<DDSURFACEDATA, 1> table{};
    std::array<DDSURFACEINFO, 1> infos{};
    CopyText(infos[0].szFileName, sizeof infos[0].szFileName, "sheet.bmp");
    infos[0].bColorKey = 1;
    ASSERT_TRUE(Start(GetParam(), 32, 1, 0, table.data(), infos.data(), 1));
    const int first[] = {0};
    {
        // The memo lives until the closing brace and spans both loads. The braces are part of the
        // test: the load after them has to run without it.
        const cBitmapReadMemo outer;
        ASSERT_TRUE(DDLoadSurfaces(table.data(), first, 1));
        // Five bytes cannot hold a bitmap header, so a real reading of this file must fail. The
        // load that still succeeds with the old width was served from the memo.
        ASSERT_TRUE(WriteFileBytes("sheet.bmp", std::vector<uint8_t>{'B', 'M', 1, 2, 3}));
        EXPECT_TRUE(DDLoadSurfaces(table.data(), first, 1));
        EXPECT_EQ(table[0].nWidth, kSheetW);
    }
    // With the memo gone the broken file is read, and as the entry is not optional the whole load
    // fails.
    EXPECT_FALSE(DDLoadSurfaces(table.data(), first, 1));
    // The table is a local of this test, so it has to be released here, before it goes out of
    // scope and the fixture cleans up.
    DDRelease();
}

TEST_P(SurfaceTest, SurfaceTableLoadsFromItsDefinitions)
{
    ASSERT_TRUE(WriteFileBytes("bad.bmp", std::vector<uint8_t>{'B', 'M', 1, 2, 3}));
    std::array<DDSURFACEDATA, 6> table{};
    std::array<DDSURFACEINFO, 6> infos{};
    auto def = [&](int i, const char* file, int optional) {
        CopyText(infos[i].szFileName, sizeof infos[i].szFileName, file);
        infos[i].bColorKey = 1;
        infos[i].bOptional = optional;
    };
    def(0, "sheet.bmp", 0);
    def(1, "missing.bmp", 1);  // optional: skipped
    // This entry gets a blank surface of the size given in its definition, 40 x 20, instead of a
    // picture from a file.
    def(2, "E", 0);
    infos[2].nWidth = 40;
    infos[2].nHeight = 20;
    def(3, "sheet.bmp", 0);  // shows entry 0 mirrored by cells of 16
    infos[3].bMirrorBase = 1;
    infos[3].nMirrorW = 16;
    // The base is set in the table, not in the definition. The array never moves, so the pointer
    // stays good for the whole test.
    table[3].lpMirrorBase = &table[0];
    def(4, "missing.bmp", 0);  // required
    def(5, "bad.bmp", 0);      // required, refused
    ASSERT_TRUE(Start(GetParam(), 32, 1, 0, table.data(), infos.data(), 6));

    const int first[] = {0, 1, 2, 3};
    ASSERT_TRUE(DDLoadSurfaces(table.data(), first, 4));
    EXPECT_EQ(table[0].nWidth, kSheetW);
    if (D3D())
        EXPECT_TRUE(!table[1].lpDT || !table[1].lpDT->lpTexture);
    else
        EXPECT_EQ(DDSurfaceOf(&table[1]), nullptr);
    EXPECT_EQ(table[2].nWidth, 40);
    EXPECT_EQ(table[2].nHeight, 20);
    if (D3D()) {
        EXPECT_STREQ(table[2].szFileName, "E");
        EXPECT_EQ(table[3].lpDT->lpTexture, nullptr);  // no texture of its own
    }
    DDFillRectRGB(&BackBuffer, 0, 0, 640, 480, D3D() ? 0xFF000000u : 0u);
    // Draws the second cell, source columns 16 to 31. Flipped within the cell, screen column 0
    // shows sheet column 31 and column 15 shows 16, hence 31 - x.
    DDBlt(&BackBuffer, 0, 0, 16, kSheetH, &table[3], 16, 0, 1);
    ExpectRegion(&BackBuffer, 0, 0, 16, kSheetH, [](int x, int y) { return SheetPixel(31 - x, y); }, 0, "mirror");
    // The missing optional entry must not bring up a message box. Nothing clears g_boxes during
    // the test, so the sizes checked further down are running totals.
    EXPECT_TRUE(g_boxes.empty());

    // One entry per call, so each failure can be told from the others by its result and its box.
    const int required[] = {4};
    EXPECT_FALSE(DDLoadSurfaces(table.data(), required, 1));
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(g_boxes[0], "エラー: missing.bmp の読み込みに失敗！");
    const int refused[] = {5};
    EXPECT_FALSE(DDLoadSurfaces(table.data(), refused, 1));
    EXPECT_EQ(g_boxes.size(), 2u);
    // The table has entries 0 to 5, so 6 is the first index outside it.
    const int outside[] = {6};
    EXPECT_FALSE(DDLoadSurfaces(table.data(), outside, 1));

    if (D3D()) {
        // A texture the device refuses leaves a required entry empty: a failure.
        DDDEVICEHOOKS h{};
        // E_FAIL is not the out-of-memory code, and the other pools would still accept the
        // texture. The load must fail all the same: the fallback to system memory is not meant for
        // other errors.
        h.pfnTextureFault = [](D3DPOOL pool, DWORD) -> HRESULT { return pool == D3DPOOL_MANAGED ? E_FAIL : S_OK; };
        DDSetDeviceHooks(&h);
        EXPECT_FALSE(DDLoadSurfaces(table.data(), first, 1));
        EXPECT_EQ(g_boxes.size(), 3u);
        EXPECT_TRUE(SurfaceHas(Report(), "テクスチャの作成に失敗。(sheet.bmp)"));
        DDSetDeviceHooks(nullptr);
    }

    // Loading again replaces what an entry held.
    ASSERT_TRUE(DDLoadSurfaces(table.data(), first, 1));
    // Called while the table is still in scope, so the entries can be checked for cleared pointers
    // afterwards.
    DDRelease();  // releases the table
    EXPECT_EQ(table[0].lpDT, nullptr);
    EXPECT_EQ(table[0].lpDD, nullptr);
}

TEST_P(SurfaceTest, SurfacesAddedToArraysAndLists)
{
    ASSERT_TRUE(Start(GetParam(), 32));
    cCheckedVector<DDSURFACEDATA> surfaces;
    cCheckedVector<DDSURFACEINFO> infos;
    // The widths run from 10 to 14, so infos.At(4) tells whether the definitions were stored in
    // step with the surfaces.
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(DDAddSurface(surfaces, infos, 10 + i, 10, 0, 0, DTMEMORYTYPE_VIDEO_RT, nullptr));
    EXPECT_EQ(surfaces.Count(), 5);
    EXPECT_EQ(infos.At(4).nWidth, 14);
    // g_DD.textures holds the addresses of descriptors. When the array grows its elements move,
    // and an address that was not updated would point into freed memory.
    if (D3D()) {
        // The texture list follows the array as it grows.
        for (DDSURFACEDATA& sd : surfaces)
            EXPECT_NE(std::find(g_DD.textures.begin(), g_DD.textures.end(), &sd), g_DD.textures.end());
    }
    // The first surface has been through every growth of the array, and filling it shows that it
    // still owns a working image. (9, 9) is its last pixel.
    DDFillSurfaceRGB(&surfaces.At(0), D3D() ? 0xFFFF0000u : 0xFF0000u);
    EXPECT_EQ(ReadRGB(&surfaces.At(0), 9, 9), 0xFF0000u);
    // Releases the images but leaves the elements in place, so the count stays 5.
    DDReleaseSurfaceVector(surfaces);
    EXPECT_EQ(surfaces.Count(), 5);

    std::list<DDSURFACEDATA> list;
    std::list<DDSURFACEINFO> listInfos;
    ASSERT_TRUE(DDAddSurfaceToList(list, listInfos, 8, 8, 0, 0, DTMEMORYTYPE_VIDEO_RT, nullptr));
    ASSERT_TRUE(DDAddSurfaceToList(list, listInfos, 9, 9, 0, 0, DTMEMORYTYPE_VIDEO_RT, nullptr));
    // Elements of a std::list do not move, so this address stays valid until the element itself is
    // removed.
    DDSURFACEDATA* second = &list.back();
    DDSURFACEDATA stranger{};
    // A descriptor that is not in the list is refused and nothing is removed.
    EXPECT_FALSE(DDRemoveSurface(list, listInfos, &stranger));
    EXPECT_TRUE(DDRemoveSurface(list, listInfos, second));
    EXPECT_EQ(list.size(), 1u);
    EXPECT_EQ(listInfos.size(), 1u);
    // The width of 8 belongs to the first surface, so the definition removed was the one paired
    // with the second.
    EXPECT_EQ(listInfos.front().nWidth, 8);
    DDReleaseSurfaceList(list);
}

TEST_P(SurfaceTest, IndexImageAndBitmapSizeQuery)
{
    ASSERT_TRUE(Start(GetParam(), 32));
    cPalEntry* pal = DDCurrentPalette();
    // With all other entries black, the two colours set next have one matching entry each. The
    // palette must be ready before the load, which looks up every pixel in it.
    for (int i = 0; i < 256; ++i)
        pal[i] = cPalEntry{0, 0, 0, 0};
    pal[3] = cPalEntry{0xFF, 0x00, 0xFF, 0};
    // The colour expected at sheet pixel (8, 2): red 8 * 4 = 32, green 2 * 8 = 16, blue 0x80.
    pal[7] = cPalEntry{static_cast<uint8_t>(8 * 4), static_cast<uint8_t>(2 * 8), 0x80, 0};
    DDSURFACEDATA sd{};
    ASSERT_EQ(DDCreateSurfaceFromFile(&sd, "sheet.bmp", 0, 32, 1, DTMEMORYTYPE_SYSTEM, nullptr, 1, 0, 0, 0), 0);
    // A reference into the surface, not a copy, so it must not be used after the release below.
    const std::vector<uint8_t>& index = D3D() ? sd.lpDT->indexImage : sd.lpDD->indexImage;
    cSurfaceLock lock;
    ASSERT_TRUE(lock.Lock(&sd));
    // Rows of the index image are as far apart as the locked surface's pitch, not its width. With
    // a pitch of 256, pixel (8, 2) would be at 2 * 256 + 8 = 520.
    const int pitch = lock.m_nPitch;
    lock.Unlock();
    ASSERT_GE(index.size(), static_cast<size_t>(pitch * kSheetH));
    EXPECT_EQ(index[0], 3);                  // magenta
    EXPECT_EQ(index[static_cast<size_t>(2 * pitch + 8)], 7);  // (8, 2)
    DDReleaseSurface(&sd);

    // -1 is a value the query does not give, so it shows that Direct3D answers TRUE without
    // touching the result.
    int larger = -1;
    if (D3D()) {
        EXPECT_TRUE(DDIsBitmapLarger(&larger, "sheet.bmp", 10, 10));
        EXPECT_EQ(larger, -1);
    } else {
        // The size of the sheet itself does not count as larger, while one row less in the limit
        // does. A missing file returns FALSE and sets the result back from 1 to 0.
        EXPECT_TRUE(DDIsBitmapLarger(&larger, "sheet.bmp", 64, 32));
        EXPECT_EQ(larger, 0);
        EXPECT_TRUE(DDIsBitmapLarger(&larger, "sheet.bmp", 64, 31));
        EXPECT_EQ(larger, 1);
        EXPECT_FALSE(DDIsBitmapLarger(&larger, "missing.bmp", 64, 31));
        EXPECT_EQ(larger, 0);
    }
}

TEST_P(SurfaceTest, MirroredLoadFlipsFullCellsOnly)
{
    // 100 columns in cells of 32: cells 0 to 2 are flipped; the last 4
    // columns form no full cell.
    std::vector<uint32_t> px;
    // Red grows with the column and green with the row, up to 198 and 112, so no two pixels are
    // alike and a wrong source column cannot pass.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 100; ++x)
            px.push_back(static_cast<uint32_t>(x * 2) << 16 | static_cast<uint32_t>(y * 16) << 8 | 0x11);
    ASSERT_TRUE(WriteFileBytes("wide.bmp", MakeBmp(100, 8, 24, px)));
    ASSERT_TRUE(Start(GetParam(), 32));
    DDSURFACEDATA sd{};
    // A mirror width of 32 without a base surface flips the loaded pixels themselves, instead of
    // flipping while drawing.
    ASSERT_EQ(DDCreateSurfaceFromFile(&sd, "wide.bmp", 0, 32, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0, 32, 0, 0), 0);
    for (int x : {0, 31, 32, 70, 95}) {
        // The mirrored column within the same cell: 70 is in cell 2 at offset 6, so it comes from
        // 64 + 31 - 6 = 89. Columns 0, 31, 32 and 95 test the cell edges.
        int src = 32 * (x / 32) + 31 - x % 32;
        EXPECT_EQ(ReadRGB(&sd, x, 3), px[static_cast<size_t>(3 * 100 + src)]) << x;
    }
    // The partial cell: DirectDraw leaves the creation's fill (palette entry
    // 0), Direct3D keeps the image as loaded.
    EXPECT_EQ(ReadRGB(&sd, 97, 3), D3D() ? px[3 * 100 + 97] : 0u);
    DDReleaseSurface(&sd);
}

TEST_F(RenderTest, FileSurfacesComeBackAfterADeviceRestore)
{
    ASSERT_TRUE(WriteFileBytes("sheet.bmp", SheetBmp()));
    DDDEVICEHOOKS h{};
    // The device claims to be lost and ready for a reset, which lets the restore run without a
    // real loss.
    h.pfnTestCooperativeLevel = [](IDirect3DDevice9*) -> HRESULT { return D3DERR_DEVICENOTRESET; };
    DDSetDeviceHooks(&h);
    ASSERT_TRUE(Start(1, 32));
    DDSURFACEDATA file{}, mirror{}, sys{};
    ASSERT_EQ(DDCreateSurfaceFromFile(&file, "sheet.bmp", 0, 32, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0, 0, 0, 0), 0);
    // Shows the sheet through file, flipped in cells of 16, so after the restore it depends on its
    // base having been reloaded.
    ASSERT_EQ(DDCreateSurfaceFromFile(&mirror, "sheet.bmp", 0, 32, 0, DTMEMORYTYPE_VIDEO_RT, &file, 0, 16, 0, 0), 0);
    ASSERT_EQ(DDCreateSurfaceFromFile(&sys, "sheet.bmp", 0, 32, 1, DTMEMORYTYPE_SYSTEM, nullptr, 0, 0, 0, 0), 0);
    IDirect3DTexture9* kept = sys.lpDT->lpTexture;
    // SendMessageW returns after the window has handled the message, so the restore is finished
    // when the next line checks it.
    SendMessageW(Wnd(), WM_USER + 100, 0, 0);
    EXPECT_EQ(g_nLastRestore, 1);
    EXPECT_EQ(file.bLost, 0);  // reloaded from its file: nothing to redraw
    EXPECT_EQ(sys.lpDT->lpTexture, kept);  // system memory survives a reset
    DDFillRectRGB(&BackBuffer, 0, 0, 640, 480, 0xFF000000);
    DDBlt(&BackBuffer, 0, 0, kSheetW, kSheetH, &file, 0, 0, 0);
    // The three pictures are drawn side by side, with one cell of the mirror in the middle. Its
    // column x shows sheet column 15 - x.
    DDBlt(&BackBuffer, 100, 0, 16, kSheetH, &mirror, 0, 0, 0);
    DDBlt(&BackBuffer, 200, 0, kSheetW, kSheetH, &sys, 0, 0, 0);
    ExpectRegion(&BackBuffer, 0, 0, kSheetW, kSheetH, [](int x, int y) { return SheetPixel(x, y); }, 0, "file");
    ExpectRegion(&BackBuffer, 100, 0, 16, kSheetH, [](int x, int y) { return SheetPixel(15 - x, y); }, 0, "mirror");
    ExpectRegion(&BackBuffer, 200, 0, kSheetW, kSheetH, [](int x, int y) { return SheetPixel(x, y); }, 0, "system");

    // Releasing the mirrored descriptor leaves its base working.
    DDReleaseSurface(&mirror);
    DDBlt(&BackBuffer, 0, 100, kSheetW, kSheetH, &file, 0, 0, 0);
    // The picture was drawn at y = 100, so screen pixel (20, 110) is sheet pixel (20, 10).
    EXPECT_EQ(ReadRGB(&BackBuffer, 20, 110), SheetPixel(20, 10));
    DDReleaseSurface(&file);
    DDReleaseSurface(&sys);
    EXPECT_TRUE(g_DD.textures.size() == 2u);  // VirBackBuffer and WorkSD remain
}

TEST_F(RenderTest, MirrorInAGrowingArrayFollowsItsBase)
{
    ASSERT_TRUE(Start(1, 32));
    cCheckedVector<DDSURFACEDATA> surfaces;
    cCheckedVector<DDSURFACEINFO> infos;
    // The base: left half red, right half green.
    ASSERT_TRUE(DDAddSurface(surfaces, infos, 32, 16, 0, 0, DTMEMORYTYPE_VIDEO_RT, nullptr));
    DDFillRectRGB(&surfaces.At(0), 0, 0, 16, 16, 0xFFFF0000);
    DDFillRectRGB(&surfaces.At(0), 16, 0, 16, 16, 0xFF00FF00);
    // The mirror's base lives in the same array, which grows while it is added
    // and again afterwards.
    ASSERT_TRUE(DDAddSurface(surfaces, infos, 32, 16, 0, 0, DTMEMORYTYPE_VIDEO_RT, &surfaces.At(0)));
    // Eight more additions make the array grow again after the mirror was stored, so the pointer
    // to its base must be moved along more than once.
    for (int i = 0; i < 8; ++i)
        ASSERT_TRUE(DDAddSurface(surfaces, infos, 8, 8, 0, 0, DTMEMORYTYPE_VIDEO_RT, nullptr));
    EXPECT_EQ(surfaces.At(1).lpMirrorBase, &surfaces.At(0));
    // DDAddSurface takes no cell width, so it is set here. With one cell of 32, screen column 4
    // shows base column 27, which is green, and column 28 shows column 3, which is red.
    surfaces.At(1).nMirrorW = 32;
    DDFillRectRGB(&BackBuffer, 0, 0, 640, 480, 0xFF000000);
    DDBlt(&BackBuffer, 0, 0, 32, 16, &surfaces.At(1), 0, 0, 0);
    EXPECT_EQ(ReadRGB(&BackBuffer, 4, 8), 0x00FF00u);  // flipped: green first
    EXPECT_EQ(ReadRGB(&BackBuffer, 28, 8), 0xFF0000u);
    DDReleaseSurfaceVector(surfaces);
}

TEST_F(RenderTest, IndexImageSurvivesADeviceRestore)
{
    ASSERT_TRUE(WriteFileBytes("sheet.bmp", SheetBmp()));
    DDDEVICEHOOKS h{};
    h.pfnTestCooperativeLevel = [](IDirect3DDevice9*) -> HRESULT { return D3DERR_DEVICENOTRESET; };
    DDSetDeviceHooks(&h);
    ASSERT_TRUE(Start(1, 32));
    cPalEntry* pal = DDCurrentPalette();
    for (int i = 0; i < 256; ++i)
        pal[i] = cPalEntry{0, 0, 0, 0};
    pal[3] = cPalEntry{0xFF, 0x00, 0xFF, 0};
    DDSURFACEDATA sd{};
    ASSERT_EQ(DDCreateSurfaceFromFile(&sd, "sheet.bmp", 0, 32, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 1, 0, 0, 0), 0);
    // A copy, so the image rebuilt by the restore is compared with the old values and not with
    // itself. The check for empty keeps two empty images from passing as equal.
    const std::vector<uint8_t> before = sd.lpDT->indexImage;
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(before[0], 3);  // magenta
    SendMessageW(Wnd(), WM_USER + 100, 0, 0);
    EXPECT_EQ(g_nLastRestore, 1);
    EXPECT_EQ(sd.lpDT->indexImage, before);
    DDReleaseSurface(&sd);
}

// GoogleTest needs a distinct name for each parameter. Any nonzero value is named Direct3D here,
// so a further mode needs a name of its own.
INSTANTIATE_TEST_SUITE_P(Modes, SurfaceTest, ::testing::Values(1, 0),
                         [](const ::testing::TestParamInfo<int>& i) { return i.param ? "Direct3D" : "DirectDraw"; });
