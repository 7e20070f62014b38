// Making a new stage: the template's newest numbered file, a stage of
// defaults without one, the four sources of the stage palette (as loaded,
// emptied, the common palette with inheritance links, a palette file), the
// failures that leave the open stage alone, and a template or palette file
// outside the working folder refused untouched.
#include <filesystem>
#include <string>
#include <vector>

#include "common/platform/Sys.h"
#include "editor/data/EdDefaults.h"
#include "editor/data/PrjOption.h"
#include "editor/data/StageDocument.h"
#include "editor/data/StageLoad.h"
#include "editor/data/StagePaletteFile.h"
#include "editor/shell/NewStage.h"
#include "tests/editor/data/EdTestSupport.h"

using namespace ed_test;

namespace {

class NewStageTest : public EditorDataTest {
protected:
    void SetUp() override
    {
        EditorDataTest::SetUp();
        tw_test::SetDatabaseTableSizes(4);
        m_stage.Swap(Stage);
        m_common.Swap(CommonPalette);
        m_option = PrjOption;
        EdSetDefault(Stage);
        Stage.m_strName = "開いているステージ";
        EdSetDefault(CommonPalette);
        for (const char* d : {"data", "data\\work", "data\\stg4", "data\\plt4"})
            ASSERT_TRUE(SysCreateDirectory(d));
    }
    void TearDown() override
    {
        PrjOption = m_option;
        CommonPalette.Swap(m_common);
        Stage.Swap(m_stage);
        EditorDataTest::TearDown();
    }
    // A stage file of w x h cells named name with n block entries.
    static void WriteStage(const char* path, const char* name, int32_t w, int32_t h, int32_t n)
    {
        cEdStage s;
        EdSetDefault(s);
        ASSERT_TRUE(SetSize(s, w, h, 0, 0));
        s.m_strName = name;
        s.m_Blocks.resize(n);
        for (int32_t i = 1; i < n; ++i)
            s.m_Blocks.At(i).m_sGraphic = static_cast<int16_t>(40 + i);
        ASSERT_TRUE(SaveStageFile(s, path));
    }
    tw_test::TempDir m_dir;
    cEdStage m_stage;
    cEdPalette m_common;
    cPrjOption m_option;
};

TEST_F(NewStageTest, TheTemplateIsItsNewestNumberedFile)
{
    WriteStage("data\\stg4\\Default.stg4_201", "201", 20, 15, 2);
    WriteStage("data\\stg4\\Default.stg4_230", "230", 20, 15, 2);
    WriteStage("data\\stg4\\Other.stg4_999", "other", 20, 15, 2);
    const struct {
        const char* chosen;
        const char* found;   // null: none
    } cases[] = {
        {"data\\stg4\\Default.stg4_201", "data\\stg4\\Default.stg4_230"},
        {"data\\stg4\\Default.stg4_***", "data\\stg4\\Default.stg4_230"},
        {"data\\stg4\\Default", nullptr},   // no extension: no numbered file
        {"data\\stg4\\Missing.stg4_***", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        cString found("unchanged");
        EXPECT_EQ(c.found != nullptr, FindTemplateFile(c.chosen, found)) << c.chosen;
        EXPECT_STREQ(c.found ? c.found : "unchanged", found.c_str()) << c.chosen;
    }
}

TEST_F(NewStageTest, ATemplateIsCopiedWithItsPaletteAndNoPath)
{
    WriteStage("data\\stg4\\T.stg4_201", "older", 20, 15, 2);
    WriteStage("data\\stg4\\T.stg4_230", "テンプレート", 25, 12, 4);
    cEdStage s;
    ASSERT_EQ(kNewStageMade, MakeNewStage(s, "data\\stg4\\T.stg4_201", kNewPaletteAsLoaded, ""));
    EXPECT_EQ("テンプレート", std::string(s.m_strName.c_str()));
    EXPECT_EQ(25, s.m_nWidth);
    EXPECT_EQ(12, s.m_nHeight);
    ASSERT_EQ(4, s.m_Blocks.Count());
    EXPECT_EQ(43, s.m_Blocks.At(3).m_sGraphic);
    EXPECT_FALSE(s.m_strFilePath.IsSet());
    // The open stage is not touched.
    EXPECT_EQ("開いているステージ", std::string(Stage.m_strName.c_str()));
}

TEST_F(NewStageTest, WithoutATemplateTheStageHasTheDefaults)
{
    cEdStage s, expected;
    ASSERT_EQ(kNewStageMade, MakeNewStage(s, "", kNewPaletteAsLoaded, ""));
    EdSetDefault(expected);
    EdNormalize(expected);
    EXPECT_EQ(20, s.m_nWidth);
    EXPECT_EQ(15, s.m_nHeight);
    EXPECT_EQ(expected.m_Blocks.Count(), s.m_Blocks.Count());
    EXPECT_EQ(expected.m_Charas.Count(), s.m_Charas.Count());
    EXPECT_EQ(expected.m_Items.Count(), s.m_Items.Count());
}

TEST_F(NewStageTest, AnEmptiedPaletteHoldsOnlyTheProjectDefaults)
{
    WriteStage("data\\stg4\\T.stg4_666", "t", 20, 15, 4);
    PrjOption.m_DefaultBlock.m_sGraphic = 7;
    cEdStage s;
    ASSERT_EQ(kNewStageMade, MakeNewStage(s, "data\\stg4\\T.stg4_666", kNewPaletteEmpty, ""));
    // One default entry, then the project's default entry the normalisation adds.
    ASSERT_EQ(2, s.m_Blocks.Count());
    EXPECT_EQ(0, s.m_Blocks.At(0).m_sGraphic);
    EXPECT_EQ(7, s.m_Blocks.At(1).m_sGraphic);
    EXPECT_EQ(2, s.m_Charas.Count());
    EXPECT_EQ(2, s.m_Items.Count());
}

TEST_F(NewStageTest, TheCommonPaletteIsCopiedWithEveryEntryInheritingFromItsOriginal)
{
    CommonPalette.m_Blocks.resize(3);
    CommonPalette.m_Blocks.At(0).m_sGraphic = 99;   // the reserved entry goes back to its defaults
    CommonPalette.m_Blocks.At(1).m_sGraphic = 11;
    CommonPalette.m_Blocks.At(2).m_sGraphic = 12;
    CommonPalette.m_Charas.resize(4);
    CommonPalette.m_Items.resize(3);
    // A new stage palette entry inherits from the common palette with every
    // group ticked but the first.
    for (int32_t kind = 0; kind < kInheritRecordKindCount; ++kind) {
        PrjOption.m_nInheritSource[0][kind] = 1;
        cCheckedVector<int8_t>& flags = PrjOption.m_DefInheritCheck[0][kind];
        flags.clear();
        flags.resize(InheritGroupCount(kind), 1);
        flags.At(0) = 0;
    }
    cEdStage s;
    ASSERT_EQ(kNewStageMade, MakeNewStage(s, "", kNewPaletteCommon, ""));
    ASSERT_EQ(3, s.m_Blocks.Count());
    EXPECT_EQ(0, s.m_Blocks.At(0).m_sGraphic);
    EXPECT_EQ(0, s.m_Blocks.At(0).m_byInheritKind);
    auto expectLinks = [](const auto& list, int32_t kind) {
        for (int32_t i = 1; i < list.Count(); ++i) {
            const auto& e = list.At(i);
            EXPECT_EQ(1, e.m_byInheritKind) << kind << " " << i;
            EXPECT_EQ(i, e.m_sParentIndex) << kind << " " << i;
            ASSERT_EQ(InheritGroupCount(kind), static_cast<int32_t>(e.m_InheritFlags.size()));
            EXPECT_EQ(0, e.m_InheritFlags.At(0));
            EXPECT_EQ(1, e.m_InheritFlags.At(1));
        }
    };
    expectLinks(s.m_Blocks, 0);
    EXPECT_EQ(4, s.m_Charas.Count());
    expectLinks(s.m_Charas, 1);
    EXPECT_EQ(3, s.m_Items.Count());
    expectLinks(s.m_Items, 2);
    // The ticked groups came from the common entry.
    EXPECT_EQ(12, s.m_Blocks.At(2).m_sGraphic);

    // A common list of its reserved entry alone: one default entry, no link.
    CommonPalette.m_Blocks.resize(1);
    cEdStage one;
    CopyCommonPalette(one, CommonPalette);
    ASSERT_EQ(1, one.m_Blocks.Count());
    EXPECT_EQ(0, one.m_Blocks.At(0).m_byInheritKind);
    EXPECT_EQ(0, one.m_Blocks.At(0).m_sGraphic);
}

TEST_F(NewStageTest, APaletteFileGivesTheStagePalette)
{
    cEdStage source;
    EdSetDefault(source);
    source.m_Items.resize(5);
    source.m_Items.At(4).m_sGraphic = 21;
    ASSERT_TRUE(SavePalette(source, "data\\plt4\\p.plt4"));
    cEdStage s;
    ASSERT_EQ(kNewStageMade, MakeNewStage(s, "", kNewPaletteFile, "data\\plt4\\p.plt4"));
    ASSERT_EQ(5, s.m_Items.Count());
    EXPECT_EQ(21, s.m_Items.At(4).m_sGraphic);
}

TEST_F(NewStageTest, WhatCannotBeMadeIsToldAndLeavesTheOpenStage)
{
    ASSERT_TRUE(tw_test::WriteFileBytes("data\\stg4\\Bad.stg4_666", {0x9A, 0x02, 0, 0, 1, 2, 3}));
    ASSERT_TRUE(tw_test::WriteFileBytes("data\\plt4\\bad.plt4", {0x9A, 0x02, 0, 0, 9, 0, 0}));
    const struct {
        const char* templ;
        int32_t mode;
        const char* palette;
        int32_t result;
        const char* box;   // null: none
    } cases[] = {
        {"data\\stg4\\Gone.stg4_***", kNewPaletteAsLoaded, "", kNewStageNoTemplate, nullptr},
        {"data\\stg4\\Bad.stg4_***", kNewPaletteAsLoaded, "", kNewStageTemplateUnread,
         "エラー|ステージファイル data\\stg4\\Bad.stg4_666 が破損しています！"},
        {"", kNewPaletteFile, "data\\plt4\\gone.plt4", kNewStageNoPaletteFile, nullptr},
        {"", kNewPaletteFile, "", kNewStageNoPaletteFile, nullptr},
        {"", kNewPaletteFile, "data\\plt4\\bad.plt4", kNewStagePaletteUnread, nullptr},
    };
    for (const auto& c : cases) {
        BoxCatcher boxes;
        cEdStage s;
        EXPECT_EQ(c.result, MakeNewStage(s, c.templ, c.mode, c.palette)) << c.templ << c.palette;
        EXPECT_EQ(c.box ? 1u : 0u, boxes.Boxes().size());
        if (c.box && !boxes.Boxes().empty()) {
            EXPECT_EQ(c.box, boxes.Boxes()[0]);
        }
        EXPECT_EQ("開いているステージ", std::string(Stage.m_strName.c_str()));
    }
}

// The template and the palette file the dialog starts with come from the
// editor's settings, which travel with the folder: outside the working
// folder they are refused before anything there is looked at, read or
// recovered (a kept copy in "data\\work\\" is not moved over them).
TEST_F(NewStageTest, ATemplateOrPaletteFileOutsideTheFolderIsRefused)
{
    ASSERT_TRUE(SysCreateDirectory("outside"));
    // Looks unfinished: a recovery would move the kept copy over it.
    const std::vector<uint8_t> text = {'n', 'o', 't', ' ', 'a', ' ', 's', 't', 'a', 'g', 'e'};
    ASSERT_TRUE(tw_test::WriteFileBytes("outside\\T.stg4_100", text));
    cEdStage source;
    EdSetDefault(source);
    source.m_Items.resize(5);
    ASSERT_TRUE(SavePalette(source, "outside\\p.plt4"));
    ASSERT_TRUE(SysCreateDirectory("game"));
    std::filesystem::current_path("game");
    for (const char* d : {"data", "data\\work", "data\\stg4", "data\\plt4"})
        ASSERT_TRUE(SysCreateDirectory(d));
    WriteStage("data\\stg4\\Kept.stg4_666", "kept", 20, 15, 2);
    const std::string backup = StageBackupPath("..\\outside\\T.stg4_100");
    ASSERT_TRUE(SysReplaceFile("data\\stg4\\Kept.stg4_666", backup.c_str()));
    const struct {
        const char* templ;
        int32_t mode;
        const char* palette;
    } cases[] = {
        {"..\\outside\\T.stg4_***", kNewPaletteAsLoaded, ""},
        {"data\\..\\..\\outside\\T.stg4_***", kNewPaletteAsLoaded, ""},
        {"", kNewPaletteFile, "..\\outside\\p.plt4"},
        {"", kNewPaletteFile, "data/../../outside/p.plt4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.templ) + c.palette);
        BoxCatcher boxes;
        cEdStage s;
        EXPECT_EQ(kNewStageOutsideFolder, MakeNewStage(s, c.templ, c.mode, c.palette));
        EXPECT_TRUE(boxes.Boxes().empty());
        EXPECT_EQ(text, tw_test::ReadFileBytes("..\\outside\\T.stg4_100"));
        EXPECT_TRUE(SysPathExists(backup.c_str()));
        EXPECT_EQ("開いているステージ", std::string(Stage.m_strName.c_str()));
    }
}

} // namespace
