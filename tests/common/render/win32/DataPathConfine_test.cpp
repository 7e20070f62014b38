// Image files named outside the game's folder are refused before they are
// opened, with a report line; names that stay inside load as before.
#include "common/util/Path.h"
#include "tests/common/render/win32/RenderFixture.h"

using namespace tw_test;

namespace {
class DataPathConfineTest : public RenderTest {};
}

TEST_F(DataPathConfineTest, ImagesOutsideTheFolderAreRefused)
{
    ASSERT_TRUE(Start(1, 32));
    ASSERT_TRUE(WriteFileBytes("sheet.bmp", SheetBmp()));
    char full[kPathBufferSize] = "sheet.bmp";
    ASSERT_TRUE(MakeAbsolutePath(full));
    for (const char* name : {static_cast<const char*>(full), "..\\sheet.bmp", "x\\..\\..\\sheet.bmp", "\\\\.\\sheet.bmp"}) {
        DDSURFACEDATA sd{};
        EXPECT_EQ(DDSURF_LOADIMAGE_ERR,
                  DDCreateSurfaceFromFile(&sd, name, 0, 32, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0, 0, 0, 0))
            << name;
        EXPECT_NE(Report().find(std::string(name) + " はゲームのフォルダの外を指すため開きません"), std::string::npos)
            << name;
        DDReleaseSurface(&sd);
    }
    DDSURFACEDATA sd{};
    EXPECT_EQ(0, DDCreateSurfaceFromFile(&sd, "x\\..\\sheet.bmp", 0, 32, 0, DTMEMORYTYPE_VIDEO_RT, nullptr, 0, 0, 0, 0));
    EXPECT_EQ(kSheetW, sd.nWidth);
    DDReleaseSurface(&sd);
}
