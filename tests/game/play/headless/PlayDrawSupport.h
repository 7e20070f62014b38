// A play world whose renderer runs headless over the sample game's pictures
// (every surface loaded), for tests that read what a drawing recorded.
#pragma once

#include "tests/game/play/PlayWorldSupport.h"

#include <functional>
#include <string>
#include <vector>

#include "common/platform/headless/SysHeadless.h"
#include "common/render/DDRender.h"
#include "tools/sample/SampleArt.h"

namespace tw_test {

class PlayDrawingTest : public PlayWorldTest {
protected:
    void SetUp() override
    {
        PlayWorldTest::SetUp();
        ASSERT_TRUE(sample_game::WriteArt());
        FillSurfaceDefinitions(SurfaceInfos);
        InitSurfaceTable();
        ASSERT_TRUE(DDInit(1, nullptr, 640, 480, 32, 1, 1, 1, 60, 1, SurfaceTable, SurfaceInfos, kSurfaceCount, 0));
        LoadAll();
    }
    void TearDown() override
    {
        m_scene.reset();
        DDRelease();
        // The play scene renames surface definitions for its stage.
        FillSurfaceDefinitions(SurfaceInfos);
        SysHeadlessSetRecording(false);
        SysHeadlessClearRecords();
        PlayWorldTest::TearDown();
    }
    static void LoadAll()
    {
        int all[kSurfaceCount];
        for (int i = 0; i < kSurfaceCount; ++i)
            all[i] = i;
        ASSERT_TRUE(DDLoadSurfaces(SurfaceTable, all, kSurfaceCount));
    }
    // What draw records, and only that.
    static std::vector<std::string> Recorded(const std::function<void()>& draw)
    {
        SysHeadlessClearRecords();
        SysHeadlessSetRecording(true);
        draw();
        SysHeadlessSetRecording(false);
        return SysHeadlessRecords();
    }
};

} // namespace tw_test
