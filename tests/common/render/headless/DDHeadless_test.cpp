// The headless renderer: what a draw writes to the record list, images read
// as the Windows renderer reads them, the surface table's names, and the
// simulated device loss.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "common/platform/Sys.h"
#include "common/platform/headless/SysHeadless.h"
#include "common/render/DDBlt.h"
#include "common/render/DDPrimary.h"
#include "common/render/DDRender.h"
#include "common/render/Font.h"
#include "common/render/headless/DDHeadless.h"
#include "common/util/String.h"
#include "tests/common/render/BmpFixture.h"
#include "tests/support/TestSupport.h"

using namespace tw_test;

namespace {

struct HeadlessRenderTest : ::testing::Test {
    TempDir dir;
    DDSURFACEDATA table[3] = {};
    DDSURFACEINFO infos[3] = {};
    void SetUp() override
    {
        SysHeadlessClearRecords();
        SysHeadlessSetRecording(true);
        BmpSpec spec;
        spec.width = 48;
        spec.height = 16;
        spec.bitCount = 24;
        spec.pixels.assign(48 * 16, 0x123456);
        ASSERT_TRUE(WriteFileBytes("Sheet.bmp", MakeBmp(spec)));
        CopyText(infos[0].szFileName, sizeof infos[0].szFileName, "Sheet.bmp");
        CopyText(infos[1].szFileName, sizeof infos[1].szFileName, "E");
        infos[1].nWidth = 32;
        infos[1].nHeight = 8;
        CopyText(infos[2].szFileName, sizeof infos[2].szFileName, "Missing.bmp");
        infos[2].bOptional = 1;
    }
    void TearDown() override
    {
        DDRelease();
        DDHeadlessSetLost(false);
        SysHeadlessSetRecording(false);
        SysHeadlessClearRecords();
    }
};

} // namespace

TEST_F(HeadlessRenderTest, DrawsAreRecordedInOrder)
{
    ASSERT_TRUE(DDInit(1, nullptr, 640, 480, 32, 1, 1, 1, 60, 1, table, infos, 3, 0));
    const int all[3] = {0, 1, 2};
    ASSERT_TRUE(DDLoadSurfaces(table, all, 3));
    // Sizes as the files and definitions give them; the missing optional
    // picture stays empty.
    EXPECT_EQ(48, table[0].nWidth);
    EXPECT_EQ(8, table[1].nHeight);
    EXPECT_EQ(0, table[2].nWidth);
    DDFillSurface(&BackBuffer, 16);
    DDBlt(&BackBuffer, 10, 20, 16, 16, &table[0], 32, 0, 1);
    DDBltStretch(&table[1], 0, 0, 32, 8, &table[0], 0, 0, -16, 16, 0);
    DDFillRectRGB(&BackBuffer, 1, 2, 3, 4, 0xFF00FF00u);
    DDBltText(&BackBuffer, 5, 6, 8, 16, &table[0], "AB");
    // Nothing is drawn from or into a surface that does not exist.
    EXPECT_NE(0, DDBlt(&BackBuffer, 0, 0, 1, 1, &table[2], 0, 0, 0));
    cFont font;
    font.Create("ＭＳ ゴシック", 0, 16, 16, 16, 241, nullptr, 1, 240, nullptr, 0);
    font.Draw(&BackBuffer, 7, 8, "文字");
    font.DrawBoxF(&BackBuffer, 9, 10, 0, 0, "N%d", 3);
    EXPECT_EQ(1, DDPresent(60, 0, nullptr));
    const std::vector<std::string> expect = {
        "Init d3d=1 bpp=32 window=1",
        "Fill Back 0 0 640 480 c16",
        "Blt Back 10 20 16 16 T0 32 0 1",
        "Stretch T1 0 0 32 8 T0 0 0 -16 16 0",
        "FillRGB Back 1 2 3 4 #ff00ff00",
        "BitmapText Back 5 6 T0 \"AB\"",
        "Text Back 7 8 h16 \"文字\"",
        "TextBox Back 9 10 h16 \"N3\"",
        "Present",
    };
    EXPECT_EQ(expect, SysHeadlessRecords());
}

TEST_F(HeadlessRenderTest, ARequiredPictureThatCannotBeReadStopsTheLoad)
{
    infos[2].bOptional = 0;
    static std::vector<std::string> boxes;
    boxes.clear();
    SysSetMessageBoxHook([](const char* text, const char*, UINT) {
        boxes.push_back(text);
        return IDOK;
    });
    ASSERT_TRUE(DDInit(0, nullptr, 640, 480, 32, 0, 1, 1, 60, 0, table, infos, 3, 0));
    const int all[3] = {0, 1, 2};
    EXPECT_FALSE(DDLoadSurfaces(table, all, 3));
    SysSetMessageBoxHook(nullptr);
    EXPECT_EQ(std::vector<std::string>{"Missing.bmp の読み込みに失敗！"}, boxes);
}

TEST_F(HeadlessRenderTest, NothingLoadsBeforeTheRendererOrPastItsTable)
{
    const int first[1] = {0};
    EXPECT_FALSE(DDLoadSurfaces(table, first, 1));   // no definitions yet
    ASSERT_TRUE(DDInit(0, nullptr, 640, 480, 32, 0, 1, 1, 60, 0, table, infos, 3, 0));
    int count = 0;
    EXPECT_EQ(infos, DDGetSurfaceInfos(&count));
    EXPECT_EQ(3, count);
    // An optional picture that cannot be read stays empty; an index past the
    // table stops the load with a report line.
    const int all[3] = {0, 1, 2};
    EXPECT_TRUE(DDLoadSurfaces(table, all, 3));
    const int past[2] = {1, 3};
    EXPECT_FALSE(DDLoadSurfaces(table, past, 2));
    DDRelease();
    EXPECT_EQ(nullptr, DDGetSurfaceInfos(&count));
    EXPECT_EQ(0, count);
}

TEST_F(HeadlessRenderTest, DeviceLossInBothModes)
{
    // Direct3D: presents fail until the device is restored; blank surfaces
    // then carry bLost.
    ASSERT_TRUE(DDInit(1, nullptr, 640, 480, 32, 1, 1, 1, 60, 1, table, infos, 3, 0));
    const int all[2] = {0, 1};
    ASSERT_TRUE(DDLoadSurfaces(table, all, 2));
    DDHeadlessSetLost(true);
    EXPECT_EQ(0, DDPresent(60, 0, nullptr));
    EXPECT_EQ(1, DDRestoreSurface());
    EXPECT_EQ(1, DDPresent(60, 0, nullptr));
    EXPECT_EQ(1, table[1].bLost);
    EXPECT_EQ(0, table[0].bLost);
    EXPECT_FALSE(DDIsPrimaryLost());

    // DirectDraw: the primary reports the loss until DDRestore; each other
    // surface comes back once through DDRestoreIfLost.
    ASSERT_TRUE(DDInit(0, nullptr, 640, 480, 16, 0, 0, 1, 60, 0, table, infos, 3, 0));
    ASSERT_TRUE(DDLoadSurfaces(table, all, 2));
    DDSURFACEDATA own = {};
    ASSERT_TRUE(DDCreateSurface(&own, 8, 8, 1, 0, 0, nullptr, 0));
    EXPECT_EQ(0, DDRestoreIfLost(&own));
    DDHeadlessSetLost(true);
    EXPECT_TRUE(DDIsPrimaryLost());
    SysHeadlessClearRecords();
    EXPECT_TRUE(DDRestore());
    EXPECT_FALSE(DDIsPrimaryLost());
    EXPECT_EQ(1, table[1].bLost);
    EXPECT_EQ(1, DDRestoreIfLost(&own));
    EXPECT_EQ(0, DDRestoreIfLost(&own));
    DDPresentPrimary(1, 0, nullptr);
    const std::vector<std::string> expect = {"Restore", "RestoreSurface Back", "RestoreSurface T0", "RestoreSurface T1",
                                             "RestoreSurface Blank", "Primary flip=1 vblank=0"};
    EXPECT_EQ(expect, SysHeadlessRecords());
    DDReleaseSurface(&own);
}
