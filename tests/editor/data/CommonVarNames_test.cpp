// The names of the common variables and their file "data\\GValInfo.dat".
#include <string>

#include "editor/data/CommonVarNames.h"
#include "game/data/DataPaths.h"
#include "tests/editor/data/EdTestSupport.h"

using namespace ed_test;

namespace {

class CommonVarNamesTest : public EditorDataTest {
protected:
    void SetUp() override
    {
        EditorDataTest::SetUp();
        m_saved = CommonVarNames;
        ASSERT_TRUE(SysCreateDirectory("data"));
    }
    void TearDown() override
    {
        CommonVarNames = m_saved;
        EditorDataTest::TearDown();
    }
    tw_test::TempDir m_dir;
    cCheckedVector<cEdValInfo> m_saved;
};

cCheckedVector<cEdValInfo> Names(std::initializer_list<const char*> names)
{
    cCheckedVector<cEdValInfo> v;
    for (const char* n : names) {
        cEdValInfo e;
        e.m_strName = n;
        v.push_back(e);
    }
    return v;
}

} // namespace

TEST_F(CommonVarNamesTest, TheFileHoldsOneStringPerName)
{
    auto names = Names({"", "体力", "二行\r\n目"});
    ASSERT_TRUE(SaveValInfo(names, "data\\GValInfo.dat"));
    // Version, count, then per name: no blocks, one string (an empty name is
    // the length word 1 alone); carriage returns are kept.
    Bytes expect;
    expect.u32(666).u32(3);
    expect.u32(0).u32(1).u32(1);
    expect.u32(0).u32(1).str("体力");
    expect.u32(0).u32(1).str("二行\r\n目");
    EXPECT_EQ(tw_test::Hex(expect.b), tw_test::Hex(tw_test::ReadFileBytes("data\\GValInfo.dat")));

    cCheckedVector<cEdValInfo> back = Names({"old"});
    ASSERT_TRUE(LoadValInfoFile(back, "data\\GValInfo.dat"));
    ASSERT_EQ(3, back.Count());
    EXPECT_EQ(cString(""), back.At(0).m_strName);
    EXPECT_EQ(cString("体力"), back.At(1).m_strName);
    EXPECT_EQ(cString("二行\r\n目"), back.At(2).m_strName);

    // No names: an empty list, which choosers show as no variables.
    ASSERT_TRUE(tw_test::WriteFileBytes("data\\GValInfo.dat", Bytes().u32(666).u32(0).b));
    ASSERT_TRUE(LoadValInfoFile(back, "data\\GValInfo.dat"));
    EXPECT_EQ(0, back.Count());
}

TEST_F(CommonVarNamesTest, AMissingOrDamagedFileStopsTheProjectLoadAndKeepsTheNames)
{
    CommonVarNames = Names({"a", "b"});
    const std::vector<std::vector<uint8_t>> damaged = {
        {},                                                     // missing
        Bytes().u32(666).u32(2).u32(0).u32(1).str("x").b,       // one name short
        Bytes().u32(666).u32(1).u32(0).u32(2).u32(1).u32(1).b,  // two strings in a name
        Bytes().u32(666).u32(1).u32(0).u32(1).u32(0).b,         // length word 0
        Bytes().u32(666).u32(1).u32(0).u32(1).u32(50).u8(65).b, // length past the end
    };
    for (const auto& bytes : damaged) {
        SysDeleteFile("data\\GValInfo.dat");
        if (!bytes.empty()) {
            ASSERT_TRUE(tw_test::WriteFileBytes("data\\GValInfo.dat", bytes));
        }
        BoxCatcher boxes;
        EXPECT_FALSE(LoadCommonVarNames());
        ASSERT_EQ(1u, boxes.Boxes().size());
        EXPECT_EQ(0u, boxes.Boxes()[0].find("エラー|data\\GValInfo.dat の読み込みに失敗しました！\n"));
        ASSERT_EQ(2, CommonVarNames.Count());
        EXPECT_EQ(cString("b"), CommonVarNames.At(1).m_strName);
    }
}

TEST_F(CommonVarNamesTest, ARenameIsWrittenAtOnce)
{
    CommonVarNames = Names({"", "v1", "v2", "v3", "v4", "v5", "v6"});
    ASSERT_TRUE(SaveCommonVarNames());
    ASSERT_TRUE(LoadCommonVarNames());
    CommonVarNames.At(5).m_strName = "スコア倍率";
    ASSERT_TRUE(SaveCommonVarNames());
    cCheckedVector<cEdValInfo> back;
    ASSERT_TRUE(LoadValInfoFile(back, DataPath(PATH_GVAL_INFO)));
    ASSERT_EQ(7, back.Count());
    EXPECT_EQ(cString("スコア倍率"), back.At(5).m_strName);
    EXPECT_EQ(cString("v6"), back.At(6).m_strName);

    // A save that cannot be made leaves the file and the names as they were.
    ASSERT_TRUE(SysCreateDirectory("data\\GValInfo.dat.new"));
    CommonVarNames.At(5).m_strName = "x";
    EXPECT_FALSE(SaveCommonVarNames());
    ASSERT_TRUE(LoadValInfoFile(back, DataPath(PATH_GVAL_INFO)));
    EXPECT_EQ(cString("スコア倍率"), back.At(5).m_strName);
    EXPECT_EQ(cString("x"), CommonVarNames.At(5).m_strName);
}
