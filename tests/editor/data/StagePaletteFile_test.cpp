// Stage palette files: the layout (version, three lists, no end marker),
// reading files of older versions, inheritance re-applied to the placed
// objects after a load, and damaged files refused with the stage unchanged.
#include <string>
#include <vector>

#include "editor/data/EdDefaults.h"
#include "editor/data/StageDocument.h"
#include "editor/data/StagePaletteFile.h"
#include "tests/editor/data/EdTestSupport.h"

using namespace ed_test;
using tw_test::Hex;

namespace {

class StagePaletteFileTest : public EditorDataTest {
protected:
    void SetUp() override
    {
        EditorDataTest::SetUp();
        tw_test::SetDatabaseTableSizes(10);
    }
    tw_test::TempDir m_dir;
};

cEdStage NewPaletteStage()
{
    cEdStage s;
    EdSetDefault(s);
    return s;
}

// A stage palette of n blocks, charas and items, each named after its place.
void FillPalette(cEdStage& s, int32_t n)
{
    ResetBlockList(s.m_Blocks, n);
    ResetCharaList(s.m_Charas, n);
    ResetItemList(s.m_Items, n);
    for (int32_t i = 1; i < n; ++i) {
        s.m_Blocks.At(i).m_sGraphic = static_cast<int16_t>(i);
        s.m_Blocks.At(i).m_strName.Format("ブロック%d", i);
        s.m_Charas.At(i).m_sGraphic = static_cast<int16_t>(i);
        s.m_Charas.At(i).m_strName.Format("キャラ%d", i);
        s.m_Items.At(i).m_sGraphic = static_cast<int16_t>(i);
        s.m_Items.At(i).m_strName.Format("アイテム%d", i);
    }
}

uint32_t U32Of(const std::vector<uint8_t>& b)
{
    return b.size() < 4 ? 0 : b[0] | b[1] << 8 | b[2] << 16 | static_cast<uint32_t>(b[3]) << 24;
}

template <class T>
std::string ListHex(cCheckedVector<T>& list)
{
    std::string out;
    for (auto& e : list)
        out += Hex(RecordBytes(e)) + "|";
    return out;
}

TEST_F(StagePaletteFileTest, EmptyPaletteLayout)
{
    cEdStage s = NewPaletteStage();
    ASSERT_TRUE(SavePalette(s, "p.plt4"));
    const std::vector<uint8_t> file = tw_test::ReadFileBytes("p.plt4");
    tw_test::Bytes expected;
    expected.u32(kDataVersion)
        .u32(1)
        .raw(RecordBytes(s.m_Blocks.At(0)))
        .u32(1)
        .raw(RecordBytes(s.m_Charas.At(0)))
        .u32(1)
        .raw(RecordBytes(s.m_Items.At(0)));
    EXPECT_EQ(Hex(expected.b), Hex(file));
}

TEST_F(StagePaletteFileTest, PaletteTravelsToAnotherStage)
{
    cEdStage from = NewPaletteStage();
    FillPalette(from, 4);
    from.m_Charas.At(3).m_byInheritKind = 2;  // inherits from entry 1 of its own palette
    from.m_Charas.At(3).m_sParentIndex = 1;
    from.m_Charas.At(3).m_InheritFlags.At(0) = 1;
    // Written as held (not re-inherited); read, it inherits from the entry
    // already read.
    ASSERT_TRUE(SavePalette(from, "p.plt4"));
    from.m_Charas.At(3).ApplyInherit(from.Palettes());

    cEdStage to = NewPaletteStage();
    to.m_BlockGrid.At(CellIndex(to, 2, 3)).m_sGraphic = 9;
    ASSERT_TRUE(LoadPalette(to, "p.plt4"));
    EXPECT_EQ(ListHex(from.m_Blocks), ListHex(to.m_Blocks));
    EXPECT_EQ(ListHex(from.m_Charas), ListHex(to.m_Charas));
    EXPECT_EQ(ListHex(from.m_Items), ListHex(to.m_Items));
    EXPECT_STREQ("キャラ1", to.m_Charas.At(3).m_strName.c_str());
    EXPECT_EQ(9, to.m_BlockGrid.At(CellIndex(to, 2, 3)).m_sGraphic);
}

TEST_F(StagePaletteFileTest, PlacedObjectsTakeTheLoadedEntries)
{
    cEdStage from = NewPaletteStage();
    FillPalette(from, 2);
    from.m_Blocks.At(1).m_strName = "新しい名前";
    ASSERT_TRUE(SavePalette(from, "short.plt4"));

    cEdStage s = NewPaletteStage();
    FillPalette(s, 5);
    // A block inheriting its name from stage entry 1; a chara from entry 4,
    // which the loaded palette no longer has; a block from the common palette
    // stays as it is.
    cEdBlock& b = s.m_BlockGrid.At(CellIndex(s, 1, 1));
    b.m_sGraphic = 3;
    b.m_byInheritKind = 2;
    b.m_sParentIndex = 1;
    b.m_InheritFlags.At(0) = 1;
    cEdChara& c = s.m_CharaGrid.At(CellIndex(s, 2, 2));
    c.m_sGraphic = 3;
    c.m_byInheritKind = 2;
    c.m_sParentIndex = 4;
    cEdBlock& k = s.m_BlockGrid.At(CellIndex(s, 3, 3));
    k.m_sGraphic = 3;
    k.m_byInheritKind = 1;
    k.m_sParentIndex = 7;
    ASSERT_TRUE(LoadPalette(s, "short.plt4"));
    EXPECT_STREQ("新しい名前", b.m_strName.c_str());
    EXPECT_EQ(0, c.m_byInheritKind);
    EXPECT_EQ(4, c.m_sParentIndex);
    EXPECT_EQ(1, k.m_byInheritKind);
    EXPECT_EQ(2, s.m_Charas.Count());
}

TEST_F(StagePaletteFileTest, OlderVersionsReadWithTheirFieldLists)
{
    cEdStage from = NewPaletteStage();
    FillPalette(from, 3);
    from.m_Charas.At(2).m_byInvincibleEffect = 4;  // a field of version 285
    for (uint32_t version : {150u, 284u, 285u}) {
        SCOPED_TRACE(version);
        g_nDataVersion = version;
        ASSERT_TRUE(SavePalette(from, "old.plt4"));
        g_nDataVersion = kDataVersion;
        EXPECT_EQ(version, U32Of(tw_test::ReadFileBytes("old.plt4")));
        cEdStage to = NewPaletteStage();
        ASSERT_TRUE(LoadPalette(to, "old.plt4"));
        ASSERT_EQ(3, to.m_Charas.Count());
        EXPECT_STREQ("キャラ2", to.m_Charas.At(2).m_strName.c_str());
        EXPECT_EQ(version >= 285 ? 4 : 1, to.m_Charas.At(2).m_byInvincibleEffect);  // older files: 1
    }
}

TEST_F(StagePaletteFileTest, DamagedFilesLeaveThePaletteAlone)
{
    cEdStage from = NewPaletteStage();
    FillPalette(from, 3);
    ASSERT_TRUE(SavePalette(from, "good.plt4"));
    const std::vector<uint8_t> good = tw_test::ReadFileBytes("good.plt4");

    std::vector<std::vector<uint8_t>> bad;
    bad.push_back({});                                              // nothing
    bad.push_back(std::vector<uint8_t>(good.begin(), good.begin() + 15));  // short of three counts
    bad.push_back(std::vector<uint8_t>(good.begin(), good.end() - 1));     // last entry cut
    bad.push_back(tw_test::Bytes().u32(kDataVersion).u32(0x10000000).u32(0).u32(0).b);  // count past the bytes
    bad.push_back(tw_test::Bytes().u32(kDataVersion).u32(0).u32(0).u32(5).b);
    for (size_t i = 0; i < bad.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(tw_test::WriteFileBytes("bad.plt4", bad[i]));
        cEdStage s = NewPaletteStage();
        FillPalette(s, 2);
        const std::string before = ListHex(s.m_Blocks) + ListHex(s.m_Charas) + ListHex(s.m_Items);
        EXPECT_FALSE(LoadPalette(s, "bad.plt4"));
        EXPECT_EQ(before, ListHex(s.m_Blocks) + ListHex(s.m_Charas) + ListHex(s.m_Items));
    }
    // Three empty lists are a palette (the next normalisation fills them).
    ASSERT_TRUE(tw_test::WriteFileBytes("empty.plt4", tw_test::Bytes().u32(kDataVersion).u32(0).u32(0).u32(0).b));
    cEdStage s = NewPaletteStage();
    EXPECT_TRUE(LoadPalette(s, "empty.plt4"));
    EXPECT_EQ(0, s.m_Blocks.Count());
    EdNormalize(s);
    EXPECT_EQ(2, s.m_Blocks.Count());
    EXPECT_FALSE(LoadPalette(s, "missing.plt4"));
}

} // namespace
