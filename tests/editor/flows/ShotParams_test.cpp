// The formation and motion parameter edits of the shot and summon dialogs:
// labels, ranges and values for a first set-up, a change of choice and the
// same entry chosen again.
#include "editor/flows/ShotParams.h"

#include <gtest/gtest.h>

#include <string>

#include "game/data/records/MoveShotVocabulary.h"

namespace {
struct cParamCase {
    const char* name;
    ShotParamDefOf defOf;
    int32_t chosen, remembered;
    int32_t shown[3];
    const char* labels[3];
    bool enabled[3];
    int32_t min[3], max[3], value[3];
};

const cParamCase kShotParamCases[] = {
    // Opening a stored "落雷" shows its values within its ranges.
    {"open 落雷", ShotFormationParam, 3, -1, {5, 3, 2},
     {"間隔(hbl)", "列の数", "列の間隔(hbl)"}, {true, true, true}, {0, 1, 0}, {40, 50, 40}, {5, 3, 2}},
    // Opening clamps into the ranges and zeroes the unused ones.
    {"open 拡散 out of range", ShotFormationParam, 2, -1, {500, 7, -3},
     {"角度", "", ""}, {true, false, false}, {0, 0, 0}, {180, 0, 0}, {180, 0, 0}},
    // "落雷" then "拡散": the defaults.
    {"落雷 to 拡散", ShotFormationParam, 2, 3, {5, 3, 2},
     {"角度", "", ""}, {true, false, false}, {0, 0, 0}, {180, 0, 0}, {30, 0, 0}},
    // The same formation chosen again keeps what the edits show.
    {"拡散 again", ShotFormationParam, 2, 2, {45, 0, 0},
     {"角度", "", ""}, {true, false, false}, {0, 0, 0}, {180, 0, 0}, {45, 0, 0}},
    {"to 包囲", ShotFormationParam, 5, 0, {9, 9, 9},
     {"距離(hbl)", "", ""}, {true, false, false}, {0, 0, 0}, {40, 0, 0}, {6, 0, 0}},
    {"to ウェーブ", ShotMotionParam, 8, 0, {0, 0, 0},
     {"波の最大(hbl)", "波の速度", "開始角度"}, {true, true, true}, {0, 0, 0}, {100, 100, 359}, {4, 4, 0}},
    {"to 主人公へ誘導", ShotMotionParam, 4, 8, {4, 4, 0},
     {"誘導開始(hbl)", "誘導終了(hbl)", ""}, {true, true, false}, {0, 0, 0}, {40, 999, 0}, {0, 999, 0}},
    // A stored motion past the table: nothing used, every value 0.
    {"stale motion", ShotMotionParam, 40, -1, {4, 4, 4},
     {"", "", ""}, {false, false, false}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
};
} // namespace

TEST(ShotParams, EachChoiceRelabelsReRangesAndGivesDefaultsOnlyOnAChange)
{
    for (const cParamCase& c : kShotParamCases) {
        SCOPED_TRACE(c.name);
        cShotParamView out[3];
        SetUpShotParams(c.defOf, c.chosen, c.remembered, c.shown, out);
        for (int p = 0; p < 3; ++p) {
            SCOPED_TRACE(p);
            EXPECT_EQ(std::string(c.labels[p]), out[p].m_lpLabel);
            EXPECT_EQ(c.enabled[p], out[p].m_bEnabled);
            EXPECT_EQ(c.min[p], out[p].m_nMin);
            EXPECT_EQ(c.max[p], out[p].m_nMax);
            EXPECT_EQ(c.value[p], out[p].m_nValue);
        }
    }
}

TEST(ShotParams, GraphicCellsRunDownColumnsOfThirty)
{
    struct cCell {
        int32_t n, x, y;
    };
    for (const cCell& c : {cCell{0, 0, 0}, cCell{1, 0, 16}, cCell{29, 0, 464}, cCell{30, 32, 0}, cCell{45, 32, 240},
                           cCell{120, 128, 0}}) {
        int32_t x = -1, y = -1;
        ShotGraphicSource(c.n, x, y);
        EXPECT_EQ(c.x, x) << c.n;
        EXPECT_EQ(c.y, y) << c.n;
    }
}

TEST(ShotParams, PaletteEntriesAreChosenByNumberAndNeverMadeUp)
{
    struct cCase {
        int64_t entry;
        int32_t count, pos;
    };
    // A list of 4 (entries 1 to 3 shown); an empty one (entry 0 alone).
    for (const cCase& c : {cCase{1, 4, 0}, cCase{3, 4, 2}, cCase{0, 4, 0}, cCase{-5, 4, 0}, cCase{4, 4, -1},
                           cCase{40000, 4, -1}, cCase{1, 1, -1}, cCase{0, 0, -1}})
        EXPECT_EQ(c.pos, EntryPos(c.entry, c.count)) << c.entry << " of " << c.count;
}
