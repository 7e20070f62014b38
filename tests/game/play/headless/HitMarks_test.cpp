// The hero's hit-range marks as the headless renderer records them: the
// four marks largest first (hidden ones keep their place), filled or framed
// at the hit box or the range's offset, in four shades of eight frames each.
#include "tests/game/play/PlayWorldSupport.h"

#include "common/platform/headless/SysHeadless.h"
#include "common/render/DDRender.h"
#include "common/render/DDSurface.h"
#include "common/util/String.h"

using namespace tw_test;

namespace {
class HitMarksTest : public PlayWorldTest {
protected:
    DDSURFACEDATA m_table[1] = {};
    DDSURFACEINFO m_infos[1] = {};
    void SetUp() override
    {
        PlayWorldTest::SetUp();
        CopyText(m_infos[0].szFileName, sizeof m_infos[0].szFileName, "E");
        m_infos[0].nWidth = m_infos[0].nHeight = 32;
        ASSERT_TRUE(DDInit(1, nullptr, 640, 480, 32, 1, 1, 1, 60, 1, m_table, m_infos, 1, 0));
    }
    void TearDown() override
    {
        DDRelease();
        SysHeadlessSetRecording(false);
        SysHeadlessClearRecords();
        PlayWorldTest::TearDown();
    }
};

size_t CountPrefix(const std::string& prefix)
{
    size_t n = 0;
    for (const std::string& r : SysHeadlessRecords())
        n += r.compare(0, prefix.size(), prefix) == 0;
    return n;
}
}

TEST_F(HitMarksTest, MarksAreSortedByAreaAndCycleFourShades)
{
    PlainStage(30, 15, 3, 12);
    // Hit box 16 x 24 shown filled in colour 1; range against charas
    // 16 x 24 hidden; against items 40 x 40 framed in colour 2; against
    // shots 12 x 8 filled in colour 0.
    PlayStage.m_nShowHeroBlockRange = 1;
    PlayStage.m_nHeroBlockRangeColor = 1;
    PlayStage.m_nShowHeroCharaRange = 0;
    PlayStage.m_nShowHeroItemRange = 2;
    PlayStage.m_nHeroItemRangeColor = 2;
    PlayStage.m_nHeroItemW = PlayStage.m_nHeroItemH = 40;
    PlayStage.m_nShowHeroShotRange = 1;
    PlayStage.m_nHeroShotRangeColor = 0;
    ASSERT_TRUE(Play().SetStage(0, 1));
    cGamePlayerChara& p = *Players.At(0);
    ASSERT_EQ(4u, p.m_Marks.size());
    // Items 1600, then hit box and charas 384 each in their built order
    // (hit box first), then shots 96.
    const int32_t kinds[] = {2, 0, 1, 3};
    const int32_t colours[] = {216, 212, 208, 208};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(kinds[i], p.m_Marks[i].m_nKind) << i;
        EXPECT_EQ(colours[i], p.m_Marks[i].m_nColour) << i;
    }
    p.UpdatePlayerScreenRect();
    const int32_t bx = p.m_rcScreen.left + p.m_nDrawOffsetX, by = p.m_rcScreen.top + p.m_nDrawOffsetY;
    const cHitRange& items = p.m_HitItem;
    SysHeadlessSetRecording(true);
    SysHeadlessClearRecords();
    // 32 drawn frames: each shade 8 frames, then the first again.
    for (int f = 0; f < 33; ++f)
        p.DrawHitRangeMarks(0);
    char frame[96], box[96];
    std::snprintf(frame, sizeof frame, "FrameRect Back %d %d 40 40 1 c", bx + items.m_nOffsetX, by + items.m_nOffsetY);
    std::snprintf(box, sizeof box, "Fill Back %d %d 16 24 c", bx, by);
    for (int shade = 0; shade < 4; ++shade) {
        EXPECT_EQ(shade == 0 ? 9u : 8u, CountPrefix(frame + std::to_string(216 + shade))) << shade;
        EXPECT_EQ(shade == 0 ? 9u : 8u, CountPrefix(box + std::to_string(212 + shade))) << shade;
    }
    // Hidden marks are not drawn; a frozen frame draws the same shade again.
    EXPECT_EQ(33u * 3, CountPrefix("Fill Back ") + CountPrefix("FrameRect Back "));
    const int32_t phase = p.m_Marks[0].m_nPhase;
    p.DrawHitRangeMarks(1);
    EXPECT_EQ(phase, p.m_Marks[0].m_nPhase);
}
