// The common palette in the editor: short lists get the project's default
// entries, entry 0 and the inherit flags are reset on load, ValidateAll, the
// game reads what the editor saved, and loads and saves are safe.
#include <string>
#include <vector>

#include "common/platform/Sys.h"
#include "editor/data/EdCommonPalette.h"
#include "editor/data/EdDefaults.h"
#include "editor/data/PrjOption.h"
#include "editor/data/RecordCompare.h"
#include "game/data/records/EdStage.h"
#include "tests/editor/data/EdTestSupport.h"
#include "tests/game/data/records/PaletteTestSupport.h"

using namespace ed_test;
using tw_test::Bytes;
using tw_test::StoredEntry;

namespace {

// Fixture for tests that change the globals PrjOption and CommonPalette. SetUp copies both and
// TearDown puts the copies back, so a test may edit them without affecting the next one. The
// member stage supplies the item list that links from common blocks to stage items are checked
// against.
class EdCommonPaletteTest : public EditorDataTest {
protected:
    void SetUp() override
    {
        EditorDataTest::SetUp();
        tw_test::SetDatabaseTableSizes(10);
        // The copies are taken after the base SetUp, so they hold the state it leaves. TearDown
        // undoes this in reverse: the copies go back first, then the base cleans up.
        m_option = PrjOption;
        m_common = CommonPalette;
        // Three items make 0 to 2 the valid stage item indices, which the link tests below count
        // on.
        stage.m_Items.resize(3);
    }
    void TearDown() override
    {
        PrjOption = m_option;
        CommonPalette = m_common;
        EditorDataTest::TearDown();
    }

    cEdStage stage;

private:
    cPrjOption m_option;
    cEdPalette m_common;
};

// A palette file of stored lists.
template <class B, class C, class I>
std::vector<uint8_t> PaletteFile(std::vector<B> blocks, std::vector<C> charas, std::vector<I> items)
{
    // The bytes are put together by hand, with no normalisation, so a file can hold lists too
    // short for the editor, a changed entry 0 or set inherit flags.
    Bytes f;
    // The version word in the header must agree with the version passed to StoredEntry, since the
    // reader picks the entry layout by it.
    f.u32(666).u32(0).u32(0);
    // Each list is its count followed by its entries, in the order blocks, charas, items. An empty
    // list is just a count of 0.
    f.u32(static_cast<uint32_t>(blocks.size()));
    for (auto& e : blocks)
        f.raw(StoredEntry(e, 666));
    f.u32(static_cast<uint32_t>(charas.size()));
    for (auto& e : charas)
        f.raw(StoredEntry(e, 666));
    f.u32(static_cast<uint32_t>(items.size()));
    for (auto& e : items)
        f.raw(StoredEntry(e, 666));
    return f.b;
}

cEdBlock Block(const char* name, int16_t graphic)
{
    cEdBlock b;
    b.m_strName = name;
    b.m_sGraphic = graphic;
    return b;
}

cEdItem Item(const char* name, int16_t graphic)
{
    cEdItem i;
    i.m_strName = name;
    i.m_sGraphic = graphic;
    return i;
}

} // namespace

TEST_F(EdCommonPaletteTest, ShortListsTakeTheProjectsDefaultEntryAtIndexOne)
{
    PrjOption.m_DefaultBlock.m_strName = "いつもの";
    PrjOption.m_DefaultBlock.m_byBlockType = 2;
    PrjOption.m_DefaultChara.m_strName = "主人公";
    // The flow and its command let the test see that nested content comes along when the default
    // chara is copied into the palette.
    PrjOption.m_DefaultChara.m_Flows.emplace_back().m_Commands.emplace_back();
    PrjOption.m_DefaultItem.m_strName = "コイン";

    // Blocks: only entry 0; charas: none; items: three.
    tw_test::TempDir dir;
    // The template arguments are spelled out because braced lists, one of them empty, give the
    // compiler nothing to deduce the entry types from.
    ASSERT_TRUE(tw_test::WriteFileBytes(
        "p.cplt4", PaletteFile<cEdBlock, cEdChara, cEdItem>({Block("", 0)}, {},
                                                            {Item("", 0), Item("a", 4), Item("b", 5)})));
    cEdPalette p;
    ASSERT_TRUE(LoadCommonPaletteFile(p, "p.cplt4", stage.PaletteLists()));
    // One stored block becomes two and no stored charas become two, while three items stay three:
    // a list is filled up to two entries, and a longer one gets nothing added.
    ASSERT_EQ(2u, p.m_Blocks.size());
    EXPECT_TRUE(p.m_Blocks.At(0) == cEdBlock());
    EXPECT_EQ(0, p.m_Blocks.At(0).m_sGraphic);
    EXPECT_STREQ("いつもの", p.m_Blocks.At(1).m_strName.c_str());
    EXPECT_EQ(2, p.m_Blocks.At(1).m_byBlockType);
    // The entry added for the editor has graphic 1, whereas the game's fill at the end of this
    // test gives 0.
    EXPECT_EQ(1, p.m_Blocks.At(1).m_sGraphic);
    ASSERT_EQ(2u, p.m_Charas.size());
    EXPECT_STREQ("", p.m_Charas.At(0).m_strName.c_str());
    EXPECT_STREQ("主人公", p.m_Charas.At(1).m_strName.c_str());
    EXPECT_EQ(1u, p.m_Charas.At(1).m_Flows.size());
    ASSERT_EQ(3u, p.m_Items.size());
    EXPECT_STREQ("b", p.m_Items.At(2).m_strName.c_str());

    // A new palette: one entry per list, the normalisation adds index 1.
    cEdPalette fresh;
    // EdSetDefault leaves each list with entry 0 alone, so index 1 must not be read until Validate
    // has added it.
    EdSetDefault(fresh);
    EXPECT_EQ(1u, fresh.m_Blocks.size());
    EXPECT_EQ(1u, fresh.m_Charas.size());
    EXPECT_EQ(1u, fresh.m_Items.size());
    fresh.Validate();
    EXPECT_STREQ("いつもの", fresh.m_Blocks.At(1).m_strName.c_str());
    EXPECT_STREQ("コイン", fresh.m_Items.At(1).m_strName.c_str());

    // The game fills with default entries only.
    GameSettings();
    // PrjOption still holds the named defaults here, so an empty name at index 1 shows that
    // Validate does not take them under the game's settings. The switch comes last because the
    // checks above need the editor's settings.
    cEdPalette game;
    EdSetDefault(game);
    game.Validate();
    EXPECT_STREQ("", game.m_Blocks.At(1).m_strName.c_str());
    EXPECT_EQ(0, game.m_Blocks.At(1).m_sGraphic);
}

TEST_F(EdCommonPaletteTest, LoadResetsEntryZeroAndEveryInheritFlag)
{
    // Entry 0 is stored with a name and a graphic, so finding both gone after the load shows that
    // the file's entry was replaced.
    cEdBlock zero = Block("changed", 5);
    cEdBlock inheriting = Block("x", 3);
    inheriting.m_byInheritKind = 1;
    // Index 2 lies inside the list of four blocks, so this link survives. The 9 given to
    // outOfRange does not, and its kind comes back as 0.
    inheriting.m_sParentIndex = 2;
    // Every flag is set, 11 for a block and 37 for a chara, so one that the load missed would show
    // as a 1.
    inheriting.m_InheritFlags = cCheckedVector<int8_t>(11, 1);
    cEdBlock outOfRange = Block("y", 3);
    outOfRange.m_byInheritKind = 1;
    outOfRange.m_sParentIndex = 9;
    cEdChara chara;
    chara.m_sGraphic = 2;
    chara.m_InheritFlags = cCheckedVector<int8_t>(37, 1);
    tw_test::TempDir dir;
    ASSERT_TRUE(tw_test::WriteFileBytes(
        "p.cplt4", PaletteFile<cEdBlock, cEdChara, cEdItem>({zero, inheriting, Block("parent", 7), outOfRange},
                                                            {cEdChara(), chara}, {cEdItem(), Item("i", 1)})));
    cEdPalette p;
    ASSERT_TRUE(LoadCommonPaletteFile(p, "p.cplt4", stage.PaletteLists()));
    ASSERT_EQ(4u, p.m_Blocks.size());  // nothing added to a list of 4
    EXPECT_STREQ("", p.m_Blocks.At(0).m_strName.c_str());
    EXPECT_EQ(0, p.m_Blocks.At(0).m_sGraphic);
    for (const auto& b : p.m_Blocks)
        EXPECT_EQ(std::vector<int8_t>(11, 0), b.m_InheritFlags.Values());
    for (const auto& c : p.m_Charas)
        EXPECT_EQ(std::vector<int8_t>(37, 0), c.m_InheritFlags.Values());
    // Kind and index survive while in range.
    EXPECT_EQ(1, p.m_Blocks.At(1).m_byInheritKind);
    EXPECT_EQ(2, p.m_Blocks.At(1).m_sParentIndex);
    EXPECT_EQ(0, p.m_Blocks.At(3).m_byInheritKind);
}

TEST_F(EdCommonPaletteTest, ValidateAllWithAndWithoutLinks)
{
    cEdPalette p;
    p.m_Items.resize(3);
    p.m_Blocks.resize(5);
    // The references are taken after the resize, because growing the list later could move the
    // blocks and leave them dangling.
    cEdBlock& common = p.m_Blocks.At(2);  // gives common item 3 of 3
    common.m_sGraphic = 1;
    common.m_byItemPalette = 1;
    // With three items the last valid index is 2, so 3 is one past the end. Item palette 1 means
    // the common palette's own items, 2 the stage's.
    common.m_sItemIndex = 3;
    cEdBlock& fromStage = p.m_Blocks.At(3);  // gives stage item 2 of 3
    fromStage.m_sGraphic = 1;
    fromStage.m_byItemPalette = 2;
    fromStage.m_sItemIndex = 2;
    cEdBlock& empty = p.m_Blocks.At(4);
    empty.m_byBlockType = 2;

    ValidateAll(p, false, stage.PaletteLists());
    EXPECT_EQ(3, p.m_Blocks.At(2).m_sItemIndex);  // links untouched
    EXPECT_EQ(0, p.m_Blocks.At(4).m_byBlockType);  // Validate ran
    // With links on, index 3 fails against the three items of p, and palette and index both go to
    // 0. Index 2 of the other block passes against the stage's three.
    ValidateAll(p, true, stage.PaletteLists());
    EXPECT_EQ(0, p.m_Blocks.At(2).m_byItemPalette);
    EXPECT_EQ(0, p.m_Blocks.At(2).m_sItemIndex);
    EXPECT_EQ(2, p.m_Blocks.At(3).m_byItemPalette);  // the stage handed in has 3 items
    EXPECT_EQ(2, p.m_Blocks.At(3).m_sItemIndex);
    EXPECT_EQ(5u, p.m_Blocks.size());

    // Saved (normalised with links) against a stage of one item.
    cEdStage small;
    small.m_Items.resize(1);
    tw_test::TempDir dir;
    // The save normalises the palette it is handed, not a private copy, so the link that no longer
    // fits (index 2, one item) is cleared in p as well.
    ASSERT_TRUE(SaveCommonPaletteFile(p, "p.cplt4", small.PaletteLists()));
    EXPECT_EQ(0, p.m_Blocks.At(3).m_byItemPalette);
    EXPECT_EQ(0, p.m_Blocks.At(3).m_sItemIndex);
}

TEST_F(EdCommonPaletteTest, TheGameReadsWhatTheEditorSaved)
{
    cEdPalette p;
    // A new palette already has entries 0 and 1, so the pushed block and item land at index 2.
    p.m_Blocks.push_back(Block("壁", 3));
    p.m_Blocks.At(2).m_Conditions.emplace_back().m_byCompare = 1;
    cEdChara hero;
    hero.m_sGraphic = 1;
    hero.m_byOperation = 0;
    hero.m_strName = "主人公";
    cEdFlow& f = hero.m_Flows.emplace_back();
    f.m_byTrigger = 1;
    cEdCommand& shot = f.m_Commands.emplace_back();
    shot.m_byKind = 11;
    // CreateEdShot has to run before m_pShot is used. The shot hangs off the command by a pointer,
    // so this covers nested data that a flat copy of the command's fields would miss.
    shot.CreateEdShot();
    shot.m_pShot->m_sFormationParam[1] = 6;
    p.m_Charas.push_back(hero);
    cEdItem coin = Item("コイン", 2);
    coin.m_Commands.emplace_back().m_byKind = 2;
    p.m_Items.push_back(coin);
    p.m_Blocks.At(2).m_byItemPalette = 1;
    // Index 2 is the coin just pushed, the last of three items, so the link check during the save
    // keeps it.
    p.m_Blocks.At(2).m_sItemIndex = 2;

    tw_test::TempDir dir;
    ASSERT_TRUE(SaveCommonPaletteFile(p, "p.cplt4", stage.PaletteLists()));
    const std::vector<uint8_t> saved = tw_test::ReadFileBytes("p.cplt4");

    GameSettings();
    cEdPalette game;
    ASSERT_TRUE(game.LoadFile("p.cplt4"));
    ASSERT_EQ(p.m_Blocks.size(), game.m_Blocks.size());
    ASSERT_EQ(p.m_Charas.size(), game.m_Charas.size());
    ASSERT_EQ(p.m_Items.size(), game.m_Items.size());
    // The save has already normalised p, so p holds what went into the file and can be compared
    // entry by entry.
    for (size_t i = 0; i < p.m_Blocks.size(); ++i)
        EXPECT_TRUE(p.m_Blocks.Raw()[i] == game.m_Blocks.Raw()[i]) << i;
    for (size_t i = 0; i < p.m_Charas.size(); ++i)
        EXPECT_TRUE(p.m_Charas.Raw()[i] == game.m_Charas.Raw()[i]) << i;
    for (size_t i = 0; i < p.m_Items.size(); ++i)
        EXPECT_TRUE(p.m_Items.Raw()[i] == game.m_Items.Raw()[i]) << i;
    EXPECT_EQ(2, game.m_Blocks.At(2).m_sItemIndex);
    // The same object: it writes the same bytes.
    ASSERT_TRUE(game.SaveFile("g.cplt4"));
    EXPECT_EQ(saved, tw_test::ReadFileBytes("g.cplt4"));
}

TEST_F(EdCommonPaletteTest, LoadsAndSavesNeverLeaveHalfAPaletteOrHalfAFile)
{
    tw_test::TempDir dir;
    ASSERT_TRUE(SysCreateDirectory("data"));
    CommonPalette.m_Blocks.push_back(Block("first", 2));
    ASSERT_TRUE(SaveCommonPalette(stage.PaletteLists()));
    const std::vector<uint8_t> good = tw_test::ReadFileBytes("data/CommonPalette.cplt4");
    ASSERT_FALSE(good.empty());

    cEdPalette p;
    p.m_Blocks.push_back(Block("kept", 2));
    // The cuts run from inside the leading words, through the middle, to a file that lacks just
    // its last byte. After each one p must still have its three blocks, so a load may not fill p
    // as it reads.
    for (size_t cut : {size_t(8), size_t(20), good.size() / 2, good.size() - 1}) {
        ASSERT_TRUE(tw_test::WriteFileBytes("cut.cplt4", std::vector<uint8_t>(good.begin(), good.begin() + cut)));
        EXPECT_FALSE(LoadCommonPaletteFile(p, "cut.cplt4", stage.PaletteLists())) << cut;
        ASSERT_EQ(3u, p.m_Blocks.size());
        EXPECT_STREQ("kept", p.m_Blocks.At(2).m_strName.c_str());
    }

    // A folder with the name of the temporary file keeps that file from being created, so the save
    // fails before the old palette is touched.
    ASSERT_TRUE(SysCreateDirectory("data/CommonPalette.cplt4.new"));
    // Memory now says "second" and the file "first", so the load below shows which of the two
    // survived.
    CommonPalette.m_Blocks.At(2).m_strName = "second";
    EXPECT_FALSE(SaveCommonPalette(stage.PaletteLists()));
    EXPECT_EQ(good, tw_test::ReadFileBytes("data/CommonPalette.cplt4"));
    ASSERT_TRUE(LoadCommonPalette(stage.PaletteLists()));
    EXPECT_STREQ("first", CommonPalette.m_Blocks.At(2).m_strName.c_str());

    // The catcher starts after the successful load, so the one box it holds belongs to the load of
    // the deleted file.
    BoxCatcher boxes;
    ASSERT_TRUE(SysDeleteFile("data/CommonPalette.cplt4"));
    EXPECT_FALSE(LoadCommonPalette(stage.PaletteLists()));
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_NE(std::string::npos, boxes.Boxes()[0].find("data\\CommonPalette.cplt4 の読み込みに失敗しました！"));
    EXPECT_STREQ("first", CommonPalette.m_Blocks.At(2).m_strName.c_str());
}
