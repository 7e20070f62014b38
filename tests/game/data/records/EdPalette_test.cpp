// The common palette: its file, its minimum lists, entry 0, flags and links.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/records/EdPalette.h"
#include "game/data/records/EdStage.h"
#include "tests/game/data/records/PaletteTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace tw_test;

namespace {

// The tests share process-wide state: LoadPalette overwrites g_nFileVersion and one case writes
// into CommonPalette. A new test that touches such globals belongs on this fixture.
class EdPaletteTest : public ::testing::Test {
protected:
    RecordGlobalsGuard m_guard;
    TempDir m_dir;
};

// A palette file body (after the version word) from lists of stored entries.
std::vector<uint8_t> PaletteBody(const std::vector<std::vector<uint8_t>>& blocks,
                                 const std::vector<std::vector<uint8_t>>& charas,
                                 const std::vector<std::vector<uint8_t>>& items)
{
    Bytes b;
    // Two zero words stand ahead of the lists, so the block count sits at byte 8 of the body.
    // DamagedFilesAreRefused relies on that offset.
    b.u32(0).u32(0);
    // The list order is fixed: blocks, characters, items. Each list is a count word followed
    // directly by its entries, and an empty list is still written as a zero count.
    for (const auto* list : {&blocks, &charas, &items}) {
        b.u32(static_cast<uint32_t>(list->size()));
        for (const auto& e : *list)
            b.raw(e);
    }
    return b.b;
}

bool LoadPalette(cEdPalette& p, const std::vector<uint8_t>& body)
{
    // The body carries no version word, so the version has to be set by hand before Load reads
    // anything.
    g_nFileVersion = 666;
    cDataFile f = cDataFile::FromBytes(body);
    // Bytes left over count as a failure too. A load that stops early would otherwise pass
    // unnoticed.
    return p.Load(f) && f.Remaining() == 0;
}

TEST_F(EdPaletteTest, DefaultFileIs578Bytes)
{
    cEdPalette p;
    ASSERT_TRUE(p.SaveFile("CommonPalette.cplt4"));
    std::vector<uint8_t> bytes = ReadFileBytes("CommonPalette.cplt4");
    ASSERT_EQ(578u, bytes.size());
    Bytes head;
    // The file opens with the version word, then the two zero words, then a block count of 2: four
    // words, 16 bytes.
    head.u32(666).u32(0).u32(0).u32(2);
    EXPECT_EQ(Hex(head.b), Hex(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 16)));

    cEdPalette q;
    ASSERT_TRUE(q.LoadFile("CommonPalette.cplt4"));
    ASSERT_TRUE(q.SaveFile("again.cplt4"));
    EXPECT_EQ(bytes, ReadFileBytes("again.cplt4"));
}

TEST_F(EdPaletteTest, ShortListsGrowToTwoDefaultEntries)
{
    cEdBlock b;
    cEdChara c;
    // The counts are 1, 3 and 0, which become 2, 3 and 2: the short lists are filled up to two and
    // the longer one is not cut.
    std::vector<uint8_t> body = PaletteBody({StoredEntry(b, 666)}, {StoredEntry(c, 666), StoredEntry(c, 666), StoredEntry(c, 666)}, {});
    cEdPalette p;
    ASSERT_TRUE(LoadPalette(p, body));
    EXPECT_EQ(2, p.m_Blocks.Count());
    EXPECT_EQ(3, p.m_Charas.Count());
    ASSERT_EQ(2, p.m_Items.Count());
    // An appended entry has to be complete, with its default values and a full list of 13 inherit
    // flags, since later code indexes that list.
    EXPECT_EQ(6, p.m_Items.At(1).m_byZ);
    EXPECT_EQ(13, p.m_Items.At(1).m_InheritFlags.Count());
}

TEST_F(EdPaletteTest, EntryZeroIsTheEmptyEntryAndNothingInherits)
{
    cEdBlock b0;
    b0.m_sGraphic = 9;
    b0.m_byBlockType = 2;
    b0.m_strName = "ゼロ";
    b0.m_Conditions.resize(1);
    cEdChara c;
    c.m_sGraphic = 4;
    for (auto& f : c.m_InheritFlags)
        f = 1;
    cEdItem i;
    // Each entry is stored twice so that entry 1 acts as the control: graphic 9 survives there,
    // while the same bytes in entry 0 come back as 0.
    std::vector<uint8_t> body = PaletteBody({StoredEntry(b0, 666), StoredEntry(b0, 666)}, {StoredEntry(c, 666), StoredEntry(c, 666)},
                                            {StoredEntry(i, 666), StoredEntry(i, 666)});
    cEdPalette p;
    ASSERT_TRUE(LoadPalette(p, body));
    const cEdBlock& e0 = p.m_Blocks.At(0);
    EXPECT_EQ(0, e0.m_sGraphic);
    EXPECT_EQ(0, e0.m_byBlockType);  // defaults, then validated: an empty cell
    EXPECT_EQ("", std::string(e0.m_strName.c_str()));
    EXPECT_EQ(1, e0.m_Conditions.Count());  // lists stay as read
    EXPECT_EQ(9, p.m_Blocks.At(1).m_sGraphic);
    EXPECT_EQ(0, p.m_Charas.At(0).m_sGraphic);
    // Every flag was stored as 1. After the load all 37 are 0 in each character entry, entry 1
    // included, so the clearing is not limited to entry 0.
    for (const auto& e : p.m_Charas) {
        ASSERT_EQ(37, e.m_InheritFlags.Count());
        for (int g = 0; g < 37; ++g)
            EXPECT_EQ(0, e.m_InheritFlags.At(g));
    }
}

TEST_F(EdPaletteTest, EntriesInheritFromTheirOwnPaletteAsItIsRead)
{
    // Entry 1 names entry 2 (later: still at its defaults when entry 1 ends
    // its load); entry 3 names entry 2 (earlier: as loaded).
    cEdBlock named;
    named.m_strName = "二";
    cEdBlock early, later;
    early.m_byInheritKind = 1;
    early.m_sParentIndex = 2;
    // Flag 0 covers the name. Entry 1 was stored as "一", so reading back an empty name proves that
    // it did inherit, from an entry 2 still at its defaults, and did not simply keep its own.
    early.m_InheritFlags.At(0) = 1;
    early.m_strName = "一";
    later = early;
    later.m_strName = "三";
    std::vector<uint8_t> body = PaletteBody({StoredEntry(named, 666), StoredEntry(early, 666), StoredEntry(named, 666), StoredEntry(later, 666)},
                                            {}, {});
    // The global palette must not be the one consulted.
    CommonPalette.m_Blocks.At(1).m_strName = "グローバル";
    cEdPalette p;
    ASSERT_TRUE(LoadPalette(p, body));
    CommonPalette.m_Blocks.At(1).m_strName = "";
    EXPECT_EQ("", std::string(p.m_Blocks.At(1).m_strName.c_str()));
    EXPECT_EQ("二", std::string(p.m_Blocks.At(3).m_strName.c_str()));
}

TEST_F(EdPaletteTest, StageItemReferencesAreTestedAgainstTheCurrentStage)
{
    // At start-up the global stage holds only its empty item.
    cEdBlock b;
    b.m_sGraphic = 1;
    b.m_byItemPalette = 2;
    b.m_sItemIndex = 1;
    cEdBlock c = b;
    c.m_sItemIndex = 0;
    // The first copy of b only fills entry 0, which is reset on load. Entry 1 then tests index 1,
    // which a one-item stage lacks, so palette and index both drop to 0. Entry 2 tests index 0,
    // which exists and stays.
    std::vector<uint8_t> body = PaletteBody({StoredEntry(b, 666), StoredEntry(b, 666), StoredEntry(c, 666)}, {}, {});
    cEdPalette p;
    ASSERT_TRUE(LoadPalette(p, body));
    EXPECT_EQ(0, p.m_Blocks.At(1).m_byItemPalette);
    EXPECT_EQ(0, p.m_Blocks.At(1).m_sItemIndex);
    EXPECT_EQ(2, p.m_Blocks.At(2).m_byItemPalette);

    // A stage of the caller's with three items keeps index 1.
    cEdStage stage;
    stage.m_Items.resize(3);
    cPaletteContext ctx = CurrentPalettes();
    // Only the stage lists are replaced; the other palettes stay the current ones. Both stage and
    // scope must live until the second load is done, because the references are checked during
    // Load.
    ctx.stage = stage.PaletteLists();
    cPaletteScope scope(ctx);
    cEdPalette q;
    ASSERT_TRUE(LoadPalette(q, body));
    EXPECT_EQ(2, q.m_Blocks.At(1).m_byItemPalette);
    EXPECT_EQ(1, q.m_Blocks.At(1).m_sItemIndex);
}

TEST_F(EdPaletteTest, DamagedFilesAreRefused)
{
    cEdPalette p;
    // A flow holding a command puts nested lists into the file, so some cuts fall inside them.
    p.m_Charas.At(1).m_Flows.resize(1);
    p.m_Charas.At(1).m_Flows.At(0).m_Commands.resize(1);
    cDataFile w = cDataFile::ToMemory();
    ASSERT_TRUE(p.Save(w));
    const std::vector<uint8_t> good = w.Bytes();
    // The cut stays below the full size, so every prefix tried lacks at least one byte and has to
    // fail.
    for (size_t cut = 0; cut < good.size(); cut += 3) {
        cEdPalette q;
        EXPECT_FALSE(LoadPalette(q, std::vector<uint8_t>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut)))) << cut;
    }
    // An entry count that the rest of the file cannot hold.
    std::vector<uint8_t> bad = good;
    // This is the top byte of the little-endian block count: 2 becomes 0x40000002, over a billion
    // entries.
    bad[8 + 3] = 0x40;
    cEdPalette q;
    EXPECT_FALSE(LoadPalette(q, bad));
    EXPECT_FALSE(q.LoadFile("missing.cplt4"));
}

TEST_F(EdPaletteTest, SwapExchangesTheLists)
{
    cEdPalette a, b;
    a.m_Blocks.resize(5);
    a.Swap(b);
    // A new palette holds two blocks, so the counts 5 and 2 must change places.
    EXPECT_EQ(2, a.m_Blocks.Count());
    EXPECT_EQ(5, b.m_Blocks.Count());
}

} // namespace
