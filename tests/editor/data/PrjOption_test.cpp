// The project options "data\\PrjOption.dat": defaults, the current layout
// saved byte for byte, the fix-ups of older files, the default records that
// never inherit, and loads and saves that never leave half a file.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "common/platform/Sys.h"
#include "editor/data/PrjOption.h"
#include "game/data/records/EdStage.h"
#include "tests/editor/data/EdTestSupport.h"
#include "tests/game/data/records/PaletteTestSupport.h"

using namespace ed_test;
using tw_test::Bytes;
using tw_test::StoredEntry;

namespace {

class PrjOptionTest : public EditorDataTest {
protected:
    void SetUp() override
    {
        EditorDataTest::SetUp();
        tw_test::SetDatabaseTableSizes(10);
        m_saved = PrjOption;
        ctx.common = common.Lists();
        ctx.stage = stage.PaletteLists();
    }
    void TearDown() override
    {
        PrjOption = m_saved;
        EditorDataTest::TearDown();
    }

    cEdPalette common;
    cEdStage stage;
    cPaletteContext ctx;

private:
    cPrjOption m_saved;
};

const int kFull[3] = {11, 37, 13};

// The default flags of a context (1 to 3) and record kind, as the options
// page shows them: all off for new stage palette entries; for placed
// elements all on but where and when the element appears.
std::vector<int8_t> DefaultFlags(int context, int kind)
{
    const std::set<int> own[3] = {{1}, {4, 5, 33, 35}, {1}};
    std::vector<int8_t> v;
    for (int g = 0; g < kFull[kind]; ++g)
        v.push_back(context == 1 || own[kind].count(g) ? 0 : 1);
    return v;
}

// What an older file stores: the three sources of each context, the
// automatic flag, the path, the policy, the default records and the flag
// lists of the given lengths (values 10, 11, 12, ...).
struct OldFile {
    uint32_t version;
    int lengths[3];
    std::vector<uint8_t> Bytes_() const
    {
        const uint32_t v = version;
        Bytes blocks;
        int n = 0;
        if (v < 130) {
            blocks.u32(0x55);  // the dropped number
            ++n;
        }
        for (int c = 0; c < 3; ++c) {
            if (v < (c == 1 ? 70u : 51u))
                continue;
            for (int k = 0; k < 3; ++k, ++n)
                blocks.i32(100 + 10 * c + k);
        }
        blocks.i32(0);  // find the game program automatically: off
        ++n;
        if (v >= 142) {
            blocks.i32(2);
            ++n;
        }
        Bytes f;
        f.u32(v).u32(n).raw(blocks.b);
        if (v < 130)
            f.u32(4).str("a").str("b").str("c").str("game\\Game.exe");
        else
            f.u32(1).str("game\\Game.exe");
        if (v >= 120) {
            cEdBlock b;
            b.m_strName = "既定";
            b.m_sGraphic = 8;
            b.m_InheritFlags.At(3) = 1;
            cEdChara c;
            c.m_sGraphic = 9;
            c.m_InheritFlags.clear();
            c.m_InheritFlags.resize(34, 1);
            cEdItem i;
            i.m_sGraphic = 10;
            f.raw(StoredEntry(b, v)).raw(StoredEntry(c, v)).raw(StoredEntry(i, v));
        }
        if (v >= 71 && v < 130)
            for (int w = 0; w < 11; ++w) {
                f.u32((v >= 72 ? 1 : 0) + 4 + (v >= 122 ? 1 : 0));
                if (v >= 72)
                    f.i32(1);
                f.i32(-30).i32(5000).i32(10).i32(10);
                if (v >= 122)
                    f.i32(0);
                f.u32(0);
            }
        for (int c = 0; c < 3; ++c) {
            if (v < (c == 1 ? 70u : 50u))
                continue;
            for (int k = 0; k < 3; ++k) {
                f.u32(static_cast<uint32_t>(lengths[k]));
                for (int i = 0; i < lengths[k]; ++i)
                    f.u8(static_cast<uint8_t>(10 + i));
            }
        }
        return f.b;
    }
};

} // namespace

TEST_F(PrjOptionTest, Defaults)
{
    const cPrjOption& o = PrjOption;
    const cPrjOption d;
    for (const cPrjOption* p : {&o, &d}) {
        EXPECT_EQ(1, p->m_bAutoFindGame);
        EXPECT_STREQ("", p->m_strGamePath.c_str());
        EXPECT_EQ(0, p->m_nOldStagePolicy);
        EXPECT_EQ(1, p->m_DefaultBlock.m_sGraphic);
        EXPECT_EQ(1, p->m_DefaultChara.m_sGraphic);
        EXPECT_EQ(1, p->m_DefaultItem.m_sGraphic);
        EXPECT_EQ(1, p->m_DefaultBlock.m_byBlockType);  // otherwise the block's own defaults
        EXPECT_EQ(10, p->m_DefaultChara.m_nHp);
        for (int c = 1; c <= 3; ++c)
            for (int k = 0; k < 3; ++k) {
                EXPECT_EQ(c - 1, p->DefInheritSource(c, k)) << c << k;
                EXPECT_EQ(DefaultFlags(c, k), p->DefInheritCheck(c, k).Raw()) << c << k;
            }
    }
    EXPECT_EQ(0, d.DefInheritSource(0, 0));
    EXPECT_EQ(0, d.DefInheritSource(4, 1));
    EXPECT_TRUE(d.DefInheritCheck(1, 3).empty());
    const std::vector<std::string> policies = {"旧バージョンのステージファイルを「old_ver」フォルダへ移動(推奨)",
                                               "旧バージョンのステージファイルをそのまま残す",
                                               "旧バージョンのステージファイルを削除"};
    for (size_t i = 0; i < policies.size(); ++i)
        EXPECT_EQ(policies[i], OldStageFilePolicyNames[i]);
    EXPECT_STREQ("", OldStageFilePolicyNames[3]);
}

TEST_F(PrjOptionTest, CurrentLayoutSavedByteForByte)
{
    cPrjOption o;
    for (int c = 0; c < 3; ++c)
        for (int k = 0; k < 3; ++k)
            o.m_nInheritSource[c][k] = 3 * c + k;
    o.m_bAutoFindGame = 0;
    o.m_strGamePath = "ゲーム\\Game.exe";
    o.m_nOldStagePolicy = 2;
    o.m_DefaultChara.m_strName = "主人公";
    o.m_DefaultChara.m_Flows.emplace_back().m_Commands.emplace_back();
    o.m_DefaultItem.m_Commands.emplace_back().m_byKind = 0;
    o.m_DefInheritCheck[1][1].At(36) = 0;

    tw_test::TempDir dir;
    ASSERT_TRUE(SavePrjOptionFile(o, "p.dat", ctx));
    const std::vector<uint8_t> file = tw_test::ReadFileBytes("p.dat");

    // The head: the version, eleven one-number blocks in source order, the
    // automatic flag and the policy, then the path.
    Bytes head;
    head.u32(666).u32(11);
    for (int i = 0; i < 9; ++i)
        head.i32(i);
    head.i32(0).i32(2).u32(1).str("ゲーム\\Game.exe");
    ASSERT_GT(file.size(), head.b.size());
    EXPECT_EQ(head.b, std::vector<uint8_t>(file.begin(), file.begin() + static_cast<long>(head.b.size())));
    // The tail: the nine flag lists.
    Bytes tail;
    for (int c = 1; c <= 3; ++c)
        for (int k = 0; k < 3; ++k) {
            std::vector<int8_t> f = o.DefInheritCheck(c, k).Raw();
            tail.u32(static_cast<uint32_t>(f.size()));
            for (int8_t x : f)
                tail.u8(static_cast<uint8_t>(x));
        }
    EXPECT_EQ(tail.b, std::vector<uint8_t>(file.end() - static_cast<long>(tail.b.size()), file.end()));

    cPrjOption back;
    ASSERT_TRUE(LoadPrjOptionFile(back, "p.dat", ctx));
    EXPECT_EQ(2, back.m_nOldStagePolicy);
    EXPECT_STREQ("ゲーム\\Game.exe", back.m_strGamePath.c_str());
    EXPECT_STREQ("主人公", back.m_DefaultChara.m_strName.c_str());
    EXPECT_EQ(1u, back.m_DefaultChara.m_Flows.size());
    EXPECT_EQ(0, back.DefInheritCheck(2, 1).At(36));
    ASSERT_TRUE(SavePrjOptionFile(back, "again.dat", ctx));
    EXPECT_EQ(file, tw_test::ReadFileBytes("again.dat"));
}

// The fix-ups of older files as one table. Each stored flag list holds the
// values 10, 11, ...; groups that later versions inserted end at the given
// positions with 0 (context 1) or 1 (contexts 2 and 3), the stored flags fill
// the other places in order, then zeros, up to the full length.
TEST_F(PrjOptionTest, OlderFiles)
{
    struct Case {
        uint32_t version;
        int lengths[3];
        std::vector<int> inserted[3];  // final positions of inserted groups: block, chara, item
        bool context2Read;
        bool sources13Read;
    } cases[] = {
        // Context 2 not stored: its sources and lists keep their defaults,
        // and its lists get the insertions like the others.
        {69, {10, 30, 12}, {{5}, {3, 15, 21, 25, 29}, {7}}, false, true},
        {50, {10, 30, 12}, {{5}, {3, 15, 21, 25, 29}, {7}}, false, false},
        {80, {10, 30, 12}, {{5}, {3, 15, 21, 25, 29}, {7}}, true, true},
        {87, {10, 36, 12}, {{5}, {3, 15, 21, 25, 29}, {7}}, true, true},
        {91, {10, 32, 13}, {{}, {3, 21, 25, 29}, {}}, true, true},
        // 36 chara flags: 0 or 1 inserted at 3, then at 27, 24 and 21, the
        // last flag dropping out at each insertion after the first.
        {100, {11, 36, 13}, {{}, {3, 21, 25, 29}, {}}, true, true},
        // Default records, then eleven window placements to skip.
        {125, {11, 33, 13}, {{}, {21, 25, 29}, {}}, true, true},
        {141, {11, 34, 13}, {{}, {21, 25, 29}, {}}, true, true},
        {167, {11, 34, 13}, {{}, {21, 25, 29}, {}}, true, true},
        {200, {11, 35, 13}, {{}, {21, 25}, {}}, true, true},
        {209, {11, 36, 13}, {{}, {21}, {}}, true, true},
        {210, {11, 37, 13}, {{}, {}, {}}, true, true},
        {666, {11, 37, 13}, {{}, {}, {}}, true, true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.version);
        const std::vector<uint8_t> file = OldFile{k.version, {k.lengths[0], k.lengths[1], k.lengths[2]}}.Bytes_();
        // Loaded into an object whose policy and context 2 values differ from
        // the defaults: only the file and the fix-ups count.
        cPrjOption o;
        o.m_nOldStagePolicy = 1;
        cPaletteScope scope(ctx);
        ASSERT_TRUE(LoadBytes(o, std::vector<uint8_t>(file.begin() + 4, file.end()), k.version));

        EXPECT_STREQ("game\\Game.exe", o.m_strGamePath.c_str());
        EXPECT_EQ(0, o.m_bAutoFindGame);
        EXPECT_EQ(k.version >= 142 ? 2 : 0, o.m_nOldStagePolicy);
        for (int c = 1; c <= 3; ++c)
            for (int kind = 0; kind < 3; ++kind) {
                SCOPED_TRACE(testing::Message() << "context " << c << " kind " << kind);
                const bool read = c == 2 ? k.context2Read : k.sources13Read;
                EXPECT_EQ(read ? 100 + 10 * (c - 1) + kind : c - 1, o.DefInheritSource(c, kind));
                // The stored flags, or the defaults where none were stored.
                std::vector<int> stream;
                if (c == 2 && !k.context2Read)
                    for (int8_t x : DefaultFlags(2, kind))
                        stream.push_back(x);
                else
                    for (int i = 0; i < k.lengths[kind]; ++i)
                        stream.push_back(10 + i);
                std::vector<int8_t> want;
                size_t next = 0;
                const std::set<int> at(k.inserted[kind].begin(), k.inserted[kind].end());
                for (int g = 0; g < kFull[kind]; ++g) {
                    if (at.count(g))
                        want.push_back(c == 1 ? 0 : 1);
                    else
                        want.push_back(static_cast<int8_t>(next < stream.size() ? stream[next++] : 0));
                }
                EXPECT_EQ(want, o.DefInheritCheck(c, kind).Raw());
            }
        if (k.version >= 120) {
            EXPECT_STREQ("既定", o.m_DefaultBlock.m_strName.c_str());
            EXPECT_EQ(8, o.m_DefaultBlock.m_sGraphic);
            EXPECT_EQ(9, o.m_DefaultChara.m_sGraphic);
            EXPECT_EQ(10, o.m_DefaultItem.m_sGraphic);
        }
        // The default records never inherit, whatever the file held.
        EXPECT_EQ(std::vector<int8_t>(11, 0), o.m_DefaultBlock.m_InheritFlags.Values());
        // (34 stored flags: files before 210 insert groups up to 37.)
        EXPECT_EQ(std::vector<int8_t>(k.version >= 210 ? 34 : 37, 0), o.m_DefaultChara.m_InheritFlags.Values());
        EXPECT_EQ(std::vector<int8_t>(13, 0), o.m_DefaultItem.m_InheritFlags.Values());
    }
}

TEST_F(PrjOptionTest, DefaultRecordsNeverInherit)
{
    // A current file whose default chara was stored with every flag on and
    // a parent in the common palette handed in.
    common.m_Charas.resize(3);
    common.m_Charas.At(2).m_strName = "親";
    cPrjOption o;
    o.m_DefaultChara.m_byInheritKind = 1;
    o.m_DefaultChara.m_sParentIndex = 2;
    tw_test::TempDir dir;
    ASSERT_TRUE(SavePrjOptionFile(o, "p.dat", ctx));
    std::vector<uint8_t> file = tw_test::ReadFileBytes("p.dat");
    // Set the stored flags to 1 (they follow the chara's cell and item words).
    cPaletteScope scope(ctx);
    cEdChara stored = o.m_DefaultChara;
    stored.m_InheritFlags = cCheckedVector<int8_t>(37, 1);
    const std::vector<uint8_t> zeros = RecordBytes(o.m_DefaultChara);
    const std::vector<uint8_t> ones = StoredEntry(stored, 666);
    auto at = std::search(file.begin(), file.end(), zeros.begin(), zeros.end());
    ASSERT_NE(file.end(), at);
    std::copy(ones.begin(), ones.end(), at);
    ASSERT_TRUE(tw_test::WriteFileBytes("p.dat", file));

    cPrjOption back;
    ASSERT_TRUE(LoadPrjOptionFile(back, "p.dat", ctx));
    EXPECT_EQ(std::vector<int8_t>(37, 0), back.m_DefaultChara.m_InheritFlags.Values());
    EXPECT_EQ(1, back.m_DefaultChara.m_byInheritKind);
    EXPECT_EQ(2, back.m_DefaultChara.m_sParentIndex);
}

TEST_F(PrjOptionTest, DamagedFilesAndFailedSavesChangeNothing)
{
    tw_test::TempDir dir;
    ASSERT_TRUE(SysCreateDirectory("data"));
    PrjOption.m_strGamePath = "first.exe";
    ASSERT_TRUE(SavePrjOption(ctx));
    const std::vector<uint8_t> good = tw_test::ReadFileBytes("data/PrjOption.dat");
    ASSERT_FALSE(good.empty());

    cPrjOption o;
    o.m_strGamePath = "kept";
    for (size_t cut : {size_t(3), size_t(20), good.size() / 2, good.size() - 1}) {
        ASSERT_TRUE(tw_test::WriteFileBytes("cut.dat", std::vector<uint8_t>(good.begin(), good.begin() + cut)));
        EXPECT_FALSE(LoadPrjOptionFile(o, "cut.dat", ctx)) << cut;
        EXPECT_STREQ("kept", o.m_strGamePath.c_str());
    }
    // A flag list longer than the rest of the file.
    std::vector<uint8_t> lying = good;
    lying[lying.size() - 13 - 4] = 0xFF;
    ASSERT_TRUE(tw_test::WriteFileBytes("lying.dat", lying));
    EXPECT_FALSE(LoadPrjOptionFile(o, "lying.dat", ctx));

    // The project load reports a missing file and stops.
    BoxCatcher boxes;
    ASSERT_TRUE(SysDeleteFile("data/PrjOption.dat"));
    PrjOption.m_strGamePath = "in memory";
    EXPECT_FALSE(LoadPrjOption(ctx));
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_NE(std::string::npos, boxes.Boxes()[0].find("data\\PrjOption.dat の読み込みに失敗しました！"));
    EXPECT_STREQ("in memory", PrjOption.m_strGamePath.c_str());

    // A save that cannot make its new file leaves the old file whole.
    ASSERT_TRUE(tw_test::WriteFileBytes("data/PrjOption.dat", good));
    ASSERT_TRUE(SysCreateDirectory("data/PrjOption.dat.new"));
    EXPECT_FALSE(SavePrjOption(ctx));
    EXPECT_EQ(good, tw_test::ReadFileBytes("data/PrjOption.dat"));
    ASSERT_TRUE(LoadPrjOption(ctx));
    EXPECT_STREQ("first.exe", PrjOption.m_strGamePath.c_str());
}
