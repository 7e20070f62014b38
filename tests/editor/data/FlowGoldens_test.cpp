// The flow records' cases of their specification, read under the editor's
// settings from records written as older versions wrote them.
#include <functional>

#include "editor/data/RecordCompare.h"
#include "game/data/records/PaletteLengths.h"
#include "tests/editor/data/EdTestSupport.h"

using namespace ed_test;

namespace {

class FlowGoldens : public EditorDataTest {
protected:
    void SetUp() override
    {
        EditorDataTest::SetUp();
        tw_test::SetDatabaseTableSizes(10);
    }
    // record as a program of `version` wrote it, read back by the editor.
    template <class T>
    T ReadAsWritten(T record, uint32_t version)
    {
        g_nDataVersion = version;
        auto bytes = RecordBytes(record);
        g_nDataVersion = kDataVersion;
        T read;
        EXPECT_TRUE(LoadBytes(read, bytes, version));
        return read;
    }
};

cEdCommand Command(int8_t kind, std::vector<int32_t> params)
{
    cEdCommand c;
    c.m_byKind = kind;
    for (int32_t p : params)
        c.m_Params.push_back(p);
    return c;
}

} // namespace

TEST_F(FlowGoldens, OlderFlowsAndConditions)
{
    cEdFlow f;
    f.m_byTrigger = 12;
    EXPECT_EQ(15, ReadAsWritten(f, 130).m_byTrigger);  // 12 -> 13 (up to 131), then + 2 (below 164)
    f.m_byTrigger = 1;
    f.m_byGroup = 5;
    EXPECT_EQ(0, ReadAsWritten(f, 162).m_byGroup);
    f.m_byTrigger = 0;
    EXPECT_EQ(5, ReadAsWritten(f, 162).m_byGroup);

    cEdCondition distance;
    distance.m_byKind = 7;
    distance.m_byOwner = 1;
    EXPECT_EQ(0, ReadAsWritten(distance, 656).m_byOwner);
    EXPECT_EQ(1, ReadAsWritten(distance, 657).m_byOwner);

    cEdCondition old;
    old.m_byKind = 4;
    old.m_nValue = 30;
    old.m_byOwner = 1;
    old.m_byItem = 3;
    old.m_nRandomMax = 9;
    old.m_byValueSource = 2;
    old.m_bPercent = 1;
    cEdCondition read = ReadAsWritten(old, 100);
    cEdCondition expect;
    expect.m_byKind = 4;
    expect.m_nValue = 30;
    expect.m_bPercent = 1;
    EXPECT_TRUE(read == expect);
}

TEST_F(FlowGoldens, CommandsOfOlderFilesAndTheirValidation)
{
    // "メッセージ" of version 540 with 14 parameters, P[0] = 7.
    std::vector<int32_t> p(14, 0);
    p[0] = 7;
    g_nDataVersion = 540;
    cDataFile out = cDataFile::ToMemory();
    // Save validates, which gives the current 17 parameters: the record is
    // written that way and its parameter list replaced by the 14 of 540.
    cEdCommand head;
    head.m_byKind = 19;
    head.m_Params.resize(17);
    ASSERT_TRUE(head.Save(out));
    g_nDataVersion = kDataVersion;
    std::vector<uint8_t> bytes = out.Bytes();
    bytes.resize(bytes.size() - 4 - 17 * 4);
    Bytes params;
    params.u32(14);
    for (int32_t v : p)
        params.i32(v);
    bytes.insert(bytes.end(), params.b.begin(), params.b.end());
    cEdCommand read;
    ASSERT_TRUE(LoadBytes(read, bytes, 540));
    ASSERT_EQ(17, read.m_Params.Count());
    EXPECT_EQ(7, read.m_Params.At(0));
    EXPECT_EQ(1, read.m_Params.At(10));
    EXPECT_EQ(1, read.m_Params.At(14));
    EXPECT_EQ(1, read.m_Params.At(16));

    // References beyond their tables: "アニメの実行" to 1, "基本アニメセットの変更" to 0.
    cEdCommand anime = Command(27, {10});
    anime.Validate();
    EXPECT_EQ(1, anime.m_Params.At(0));
    cEdCommand animeSet = Command(26, {10});
    animeSet.Validate();
    EXPECT_EQ(0, animeSet.m_Params.At(0));

    // "ソード" takes its sword type's time, at most 9999.
    Database.m_SwordTypes.At(2).m_Positions.resize(3);
    for (auto& pos : Database.m_SwordTypes.At(2).m_Positions)
        pos.m_nTime = 4000;
    cEdCommand sword = Command(12, {});
    sword.CreateEdShot();
    sword.m_pShot->m_byMotion = 2;
    sword.Validate();
    EXPECT_EQ(9999, sword.m_sTime);
    EXPECT_EQ(9999, Database.GetSwordTime(2));
    EXPECT_EQ(0, Database.GetSwordTime(10));

    // Palette references: a summon beyond the stage's charas gets index 1 on
    // the stage palette; a shot's item beyond the common items is cleared.
    cPaletteLengths pal;
    pal.m_nCommonItems = 3;
    pal.m_nStageCharas = 4;
    cEdCommand summon = Command(14, {});
    summon.CreateEdShot();
    summon.m_pShot->m_bySummonPalette = 1;
    summon.m_pShot->m_sSummonIndex = 4;
    summon.ValidateLinks(pal);
    EXPECT_EQ(1, summon.m_pShot->m_bySummonPalette);
    EXPECT_EQ(1, summon.m_pShot->m_sSummonIndex);
    cEdCommand shot = Command(11, {});
    shot.CreateEdShot();
    shot.m_pShot->m_byItemSource = 1;
    shot.m_pShot->m_sItem = 3;
    shot.ValidateLinks(pal);
    EXPECT_EQ(0, shot.m_pShot->m_byItemSource);
    EXPECT_EQ(0, shot.m_pShot->m_sItem);

    // Without its move record a command writes the presence word 0 and reads
    // back without one.
    cEdCommand rush = Command(5, {});
    cEdCommand back = ReadAsWritten(rush, 513);
    EXPECT_FALSE(back.m_pMove);
    EXPECT_TRUE(back == rush);
}
