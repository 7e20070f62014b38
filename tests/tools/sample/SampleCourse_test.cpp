// The course check the sample's stages are held to (SampleCourse.h), on
// small courses of ground at row 13 with the sample's hero at column 1 and
// its goal at column 14: what it lets through and what it stops.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/data/records/EdPalette.h"
#include "game/data/records/EdStage.h"
#include "tests/game/data/records/PaletteTestSupport.h"
#include "tests/support/TestSupport.h"
#include "tests/tools/sample/SampleCourse.h"
#include "tools/sample/SampleGame.h"

using namespace tw_test;

namespace {

// One cell laid over the ground that Course builds; type takes the values cCourse::At gives back:
// 1 solid, 2 deadly.
struct cCell {
    int x, y, type;  // type 0 clears the cell
};

cEdStage Course(const std::vector<cCell>& cells)
{
    cEdStage s;
    s.SetDefault();
    s.m_nWidth = 16;
    s.m_nHeight = 15;
    // Keyed by cell, so an entry of the list replaces the ground there instead of adding a second
    // block, and the last of two entries for one cell wins.
    std::map<std::pair<int, int>, int> types;
    for (int x = 0; x < 16; ++x)
        for (int y = 13; y < 15; ++y)
            types[{x, y}] = 1;
    for (const cCell& c : cells)
        types[{c.x, c.y}] = c.type;
    // A cleared cell is left out: cCourse reads a cell without a block as open.
    for (const auto& t : types)
        if (t.second != 0) {
            cEdBlock b;
            b.m_sCellX = static_cast<int16_t>(t.first.first);
            b.m_sCellY = static_cast<int16_t>(t.first.second);
            b.m_byBlockType = static_cast<int8_t>(t.second);
            s.m_PlacedBlocks.push_back(b);
        }
    return s;
}

} // namespace

TEST(SampleCourseTest, LetsThroughWhatTheFullJumpClearsWithHalfACell)
{
    RecordGlobalsGuard guard;
    TempDir dir;
    const cEdPalette saved = CommonPalette;
    ASSERT_TRUE(sample_game::WriteSampleData("テスト"));
    ASSERT_TRUE(CommonPalette.LoadFile("data\\CommonPalette.cplt4"));
    const cEdChara* hero = nullptr;
    // The first match is kept. The pointer goes into CommonPalette, so the palette must not be put
    // back before the last case has run.
    for (const cEdChara& c : CommonPalette.m_Charas)
        if (c.m_byOperation == 0 && c.m_sGraphic != 0 && !hero)
            hero = &c;
    ASSERT_NE(nullptr, hero);
    const struct {
        const char* what;
        std::vector<cCell> cells;
        // The pit of two, columns 6 and 7, is jumped from column 5 to 8: (8 - 5 - 1) * 32 = 64
        // pixels, so the carry must be at least 80 with the margin; three cells ask 112. The spike
        // cannot be jumped from column 7, where the feet would have to be above it at once; from
        // column 6 its right edge is 64 pixels on, two spikes' 96.
        bool crossed;
    } cases[] = {
        {"flat ground", {}, true},
        {"a pit of two cells", {{6, 13, 0}, {6, 14, 0}, {7, 13, 0}, {7, 14, 0}}, true},
        {"a pit of three cells", {{6, 13, 0}, {6, 14, 0}, {7, 13, 0}, {7, 14, 0}, {8, 13, 0}, {8, 14, 0}}, false},
        {"a step of a block", {{8, 12, 1}}, true},
        {"a wall of two blocks", {{8, 11, 1}, {8, 12, 1}}, false},
        {"two blocks climbed as stairs", {{7, 12, 1}, {8, 11, 1}, {8, 12, 1}}, true},
        {"a spike", {{8, 12, 2}}, true},
        {"two spikes side by side", {{8, 12, 2}, {9, 12, 2}}, false},
        {"a pit of two cells under a low ceiling",
         {{6, 13, 0}, {6, 14, 0}, {7, 13, 0}, {7, 14, 0}, {4, 10, 1}, {5, 10, 1}, {6, 10, 1}, {7, 10, 1}, {8, 10, 1},
          {9, 10, 1}},
         false},
        {"lava of four cells under a bridge a block up",
         {{6, 13, 0}, {7, 13, 0}, {8, 13, 0}, {9, 13, 0}, {6, 14, 2}, {7, 14, 2}, {8, 14, 2}, {9, 14, 2}, {6, 12, 1},
          {7, 12, 1}, {8, 12, 1}, {9, 12, 1}},
         true},
    };
    for (const auto& c : cases) {
        const cEdStage stage = Course(c.cells);
        cHeroJump jump;
        // Worked out for each stage, since the jump depends on its gravity.
        ASSERT_TRUE(jump.Compute(*hero, stage));
        std::string why;
        // Row 12 is the open cell above the ground; Reaches looks for the top one row below. A
        // course crossed against expectation leaves why empty.
        EXPECT_EQ(c.crossed, cCourse(stage, jump).Reaches(1, 12, 14, 12, why)) << c.what << ": " << why;
    }
    CommonPalette = saved;
}
