// Loading a stage by name: the newest numbered file, the end-marker check,
// the hero check, the header copy, and a failed load leaving Stage alone.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "common/log/Log.h"
#include "common/platform/Sys.h"
#include "game/data/StageLoader.h"
#include "game/data/records/EdStage.h"
#include "tests/game/data/records/PaletteTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace tw_test;

namespace {

// Texts of the boxes shown since the last clear. It lives outside the fixture because the hook is
// a plain function with no object to write to.
std::vector<std::string> g_loaderBoxes;

// Takes the place of the message box: it keeps the text alone and answers IDOK at once, so a
// refused load does not wait for a user.
int RecordLoaderBox(const char* text, const char* caption, UINT type)
{
    g_loaderBoxes.push_back(text);
    return IDOK;
}

class StageLoaderTest : public ::testing::Test {
protected:
    RecordGlobalsGuard m_guard;
    TempDir m_dir;
    CloseCounter m_closes;

    // The end-marker test also calls this by hand between its cases, so it must stay repeatable.
    // It does not reset m_closes.
    void SetUp() override
    {
        g_loaderBoxes.clear();
        SysSetMessageBoxHook(RecordLoaderBox);
        // The stage loaded before: a marked stage of its own.
        Stage.SetDefault();
        // WriteStage uses other names and a width of 20, so this name together with 33 shows that
        // a load has not touched Stage.
        Stage.m_strName = "前のステージ";
        Stage.m_nWidth = 33;
    }
    void TearDown() override
    {
        SysSetMessageBoxHook(nullptr);
        Stage.SetDefault();
        PlayStage.SetDefault();
    }
    void ExpectStageUntouched()
    {
        EXPECT_EQ("前のステージ", std::string(Stage.m_strName.c_str()));
        EXPECT_EQ(33, Stage.m_nWidth);
    }
};

// Writes a stage file as a writer of `version` would; hero: a player placed.
void WriteStage(const char* path, uint32_t version, const char* name, bool hero = true)
{
    cEdStage s;
    s.m_nWidth = 20;
    s.m_nHeight = 15;
    s.m_strName = name;
    // Two entries, which the header test counts again in the target.
    s.m_ValInfos.resize(2);
    cEdChara& c = s.m_PlacedCharas.emplace_back();
    c.m_sGraphic = 1;
    // Operation 0 is what the hero check accepts. With 1 the only placed character does not count
    // and the load is refused.
    c.m_byOperation = hero ? 0 : 1;
    cEdBlock& b = s.m_PlacedBlocks.emplace_back();
    b.m_sGraphic = 2;
    b.m_sCellX = 4;
    // SaveFile takes its version from this global, so it is swapped for the one save and then put
    // back.
    const uint32_t keep = g_nDataVersion;
    g_nDataVersion = version;
    ASSERT_TRUE(s.SaveFile(path));
    g_nDataVersion = keep;
    // Files below version 173 must end without the closing four-byte word, so it is cut off after
    // the save.
    if (version < 173) {
        std::vector<uint8_t> bytes = ReadFileBytes(path);
        bytes.resize(bytes.size() - 4);
        ASSERT_TRUE(WriteFileBytes(path, bytes));
    }
}

void BreakLastWord(const char* path)
{
    std::vector<uint8_t> bytes = ReadFileBytes(path);
    // Flipping all eight bits changes the byte whatever it held, and the file keeps its length, so
    // only the marker check can notice.
    bytes.back() ^= 0xFF;
    ASSERT_TRUE(WriteFileBytes(path, bytes));
}

std::string Formatted(const char* fmt, const char* arg)
{
    cString s;
    s.Format(fmt, arg);
    return s.c_str();
}

// The request names version 600, but with the numbered flag the number in the name is no more than
// a starting point: 666 is the highest on disk and is loaded.
TEST_F(StageLoaderTest, NumberedRequestTakesTheNewestVersion)
{
    WriteStage("S.stg4_600", 600, "古い");
    WriteStage("S.stg4_666", 666, "新しい");
    ASSERT_TRUE(LoadStageByName("S.stg4_600", 1, &PlayStage));
    EXPECT_EQ("新しい", std::string(Stage.m_strName.c_str()));
    // The path kept in Stage is that of the file chosen, not the name asked for.
    EXPECT_EQ("S.stg4_666", std::string(Stage.m_strFilePath.c_str()));
    EXPECT_EQ(1, Stage.m_bNumbered);
    EXPECT_EQ(1, Stage.m_bLoaded);
    EXPECT_TRUE(g_loaderBoxes.empty());
}

// Without a dot in the name the number follows an underscore directly, so "S" finds "S_007".
TEST_F(StageLoaderTest, NumberedRequestForANameWithoutDot)
{
    WriteStage("S_007", 666, "番号");
    ASSERT_TRUE(LoadStageByName("S", 1, nullptr));
    EXPECT_EQ("番号", std::string(Stage.m_strName.c_str()));
    EXPECT_EQ("S_007", std::string(Stage.m_strFilePath.c_str()));
}

// Finding no candidate is a quiet failure: no box and no close request, unlike a plain name whose
// file is missing, which shows a box.
TEST_F(StageLoaderTest, NoNumberedFileFailsWithoutAMessage)
{
    EXPECT_FALSE(LoadStageByName("None.stg4_666", 1, &PlayStage));
    EXPECT_TRUE(g_loaderBoxes.empty());
    EXPECT_EQ(0, m_closes.Count());
    ExpectStageUntouched();
}

TEST_F(StageLoaderTest, PlainNameIsUsedAsItIs)
{
    WriteStage("plain.dat", 666, "そのまま");
    ASSERT_TRUE(LoadStageByName("plain.dat", 0, nullptr));
    EXPECT_EQ(0, Stage.m_bNumbered);
    EXPECT_EQ("そのまま", std::string(Stage.m_strName.c_str()));
}

// Version 173 files have the end word but still load when it is wrong; the check starts to refuse
// at 174.
TEST_F(StageLoaderTest, EndMarkerIsCheckedFromVersion174)
{
    struct Case {
        uint32_t version;
        bool loads;
    } cases[] = {{172, true}, {173, true}, {174, false}, {666, false}};
    for (const auto& c : cases) {
        // A case that loads replaces the marked stage, so the marker and the box list are set up
        // afresh for the next one.
        SetUp();
        std::string path = "M.stg4_" + std::to_string(c.version);
        WriteStage(path.c_str(), c.version, "印");
        // Version 172 has no end word; breaking its last byte would damage stage data instead.
        if (c.version >= 173)
            BreakLastWord(path.c_str());
        // The counter runs on across the cases, so the increase is measured rather than the total.
        const int closes = m_closes.Count();
        EXPECT_EQ(c.loads, LoadStageByName(path.c_str(), 0, nullptr)) << c.version;
        if (c.loads) {
            EXPECT_EQ("印", std::string(Stage.m_strName.c_str()));
            EXPECT_TRUE(g_loaderBoxes.empty());
        } else {
            ExpectStageUntouched();
            ASSERT_EQ(1u, g_loaderBoxes.size());
            EXPECT_EQ(Formatted("ステージファイル %s が破損しています！", path.c_str()), g_loaderBoxes[0]);
            EXPECT_EQ(closes + 1, m_closes.Count());
        }
        // A file that is not there passes the marker check; reporting it is left to the load
        // itself.
        EXPECT_TRUE(CheckStageEndMarker("absent.stg4_666"));
    }
}

// The file is whole and its marker is right, so the refusal comes from the hero check alone. It
// shows one box and makes one close request.
TEST_F(StageLoaderTest, AStageWithoutAHeroIsRefused)
{
    WriteStage("NoHero.stg4_666", 666, "敵だけ", false);
    EXPECT_FALSE(LoadStageByName("NoHero.stg4_666", 0, &PlayStage));
    ASSERT_EQ(1u, g_loaderBoxes.size());
    EXPECT_EQ("主人公が配置されていないのでプレイできません！", g_loaderBoxes[0]);
    EXPECT_EQ(1, m_closes.Count());
    ExpectStageUntouched();
}

TEST_F(StageLoaderTest, AnUnreadableFileLeavesStageAlone)
{
    EXPECT_FALSE(LoadStageByName("missing.stg4_666", 0, nullptr));
    ASSERT_EQ(1u, g_loaderBoxes.size());
    EXPECT_EQ(Formatted("ステージファイル %s の読み込みに失敗しました！", "missing.stg4_666"), g_loaderBoxes[0]);
    ExpectStageUntouched();

    // A file damaged in the middle (its end marker intact).
    WriteStage("bad.stg4_666", 666, "壊れ");
    std::vector<uint8_t> bytes = ReadFileBytes("bad.stg4_666");
    const size_t rankingCountAt = 4 + 4 + 416 + 4 + 4 + 5;  // after the name "壊れ" (4 bytes and a NUL)
    // The count is little-endian and starts at offset 437, so offset 440 is its top byte. With
    // 0x7F there it is at least 0x7F000000, over two billion entries, far more than the file can
    // hold.
    bytes[rankingCountAt + 3] = 0x7F;
    ASSERT_TRUE(WriteFileBytes("bad.stg4_666", bytes));
    // Drops the box of the missing file, so that the count below belongs to the damaged one.
    g_loaderBoxes.clear();
    EXPECT_FALSE(LoadStageByName("bad.stg4_666", 0, nullptr));
    EXPECT_EQ(1u, g_loaderBoxes.size());
    ExpectStageUntouched();
}

TEST_F(StageLoaderTest, TargetReceivesTheHeaderOnly)
{
    WriteStage("H.stg4_666", 666, "見出し");
    // The target starts with three characters, so a count of 0 afterwards proves that the load
    // emptied the list.
    PlayStage.m_PlacedCharas.resize(3);
    ASSERT_TRUE(LoadStageByName("H.stg4_666", 0, &PlayStage));
    EXPECT_EQ("見出し", std::string(PlayStage.m_strName.c_str()));
    EXPECT_EQ(20, PlayStage.m_nWidth);
    EXPECT_EQ(2, PlayStage.m_ValInfos.Count());
    EXPECT_EQ(0, PlayStage.m_PlacedCharas.Count());
    EXPECT_EQ(0, PlayStage.m_Blocks.Count());
    // The placed objects go to Stage only, while the target gets name, size and value infos.
    EXPECT_EQ(1, Stage.m_PlacedCharas.Count());
    EXPECT_EQ(4, Stage.m_PlacedBlocks.At(0).m_sCellX);

    // Without a target only Stage changes.
    PlayStage.m_strName = "そのまま";
    ASSERT_TRUE(LoadStageByName("H.stg4_666", 0, nullptr));
    EXPECT_EQ("そのまま", std::string(PlayStage.m_strName.c_str()));
}

} // namespace

TEST_F(StageLoaderTest, StagesOutsideTheGameFolderAreRefused)
{
    // An absolute path, because the working folder changes before the report is read.
    const std::string report = (std::filesystem::current_path() / "Report.txt").string();
    ASSERT_TRUE(CreateReportLog(report.c_str()));
    // A stage one folder up: it exists, but its name leaves the folder.
    ASSERT_TRUE(SysCreateDirectory("game"));
    WriteStage("outside.stg4_666", 666, "外");
    std::filesystem::current_path("game");
    // The first name climbs directly, the second does so through the numbered search, and the
    // third goes down one folder and up two, which still ends one level above.
    const struct {
        const char* name;
        int32_t numbered;
    } cases[] = {{"..\\outside.stg4_666", 0}, {"..\\outside.stg4", 1}, {"data\\..\\..\\outside.stg4_666", 0}};
    for (const auto& c : cases) {
        EXPECT_FALSE(LoadStageByName(c.name, c.numbered, nullptr)) << c.name;
        ExpectStageUntouched();
    }
    // These refusals show up only in the report log, with neither a box nor a close request.
    EXPECT_TRUE(g_loaderBoxes.empty());
    EXPECT_EQ(0, m_closes.Count());
    std::filesystem::current_path("..");
    const std::string text = ReadFileText(report.c_str());
    EXPECT_NE(text.find("..\\outside.stg4_666 はゲームのフォルダの外を指すため開きません"), std::string::npos) << text;
    // Inside the folder, a detour through ".." is fine.
    EXPECT_TRUE(LoadStageByName("game\\..\\outside.stg4_666", 0, nullptr));
    EXPECT_EQ("外", std::string(Stage.m_strName.c_str()));
}

// A count in the file above what a record's class declares is damage like any
// other: the stage is refused with the reason in the report log and the
// failure box, Stage keeps what it held, and nothing asks the game to close.
TEST_F(StageLoaderTest, ACountAboveTheDeclaredRefusesTheStageAndTheGameGoesOn)
{
    const std::string report = (std::filesystem::current_path() / "Report.txt").string();
    ASSERT_TRUE(CreateReportLog(report.c_str()));
    // The placed hero, named so that its record can be found in the file.
    WriteStage("over.stg4_666", 666, "超過");
    // The stage is loaded and saved again just to give the hero a name that can be searched for in
    // the raw bytes.
    cEdStage marked;
    ASSERT_TRUE(marked.LoadFile("over.stg4_666"));
    marked.m_PlacedCharas.At(0).m_strName = "MARKNAME";
    ASSERT_TRUE(marked.SaveFile("over.stg4_666"));
    const std::vector<uint8_t> good = ReadFileBytes("over.stg4_666");
    const size_t nameAt = std::string(good.begin(), good.end()).find("MARKNAME");
    ASSERT_NE(std::string::npos, nameAt);
    // Before the name: its length and the string count; before those, the
    // hero's 82 bytes of blocks and their count.
    const size_t stringCountAt = nameAt - 8;
    const size_t blockCountAt = stringCountAt - 82 - 4;
    const struct {
        size_t at;
        uint32_t count;
        const char* reason;
    } cases[] = {
        {stringCountAt, 2, "cEdChara の文字列数 2 が宣言の 1 を超えるので読み込みません"},
        {blockCountAt, 54, "cEdChara のブロック数 54 が宣言の 53 を超えるので読み込みません"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        // Each case starts from the good bytes, so just one count is wrong at a time.
        std::vector<uint8_t> bytes = good;
        uint32_t declared = 0;
        std::memcpy(&declared, &bytes[c.at], 4);
        // Confirms that the offset really hits the count: the good file must hold 1 string and 53
        // blocks, one less than the value written next.
        ASSERT_EQ(c.count - 1, declared);
        std::memcpy(&bytes[c.at], &c.count, 4);
        ASSERT_TRUE(WriteFileBytes("over.stg4_666", bytes));
        g_loaderBoxes.clear();
        EXPECT_FALSE(LoadStageByName("over.stg4_666", 0, nullptr));
        ExpectStageUntouched();
        ASSERT_EQ(1u, g_loaderBoxes.size());
        EXPECT_EQ(Formatted("ステージファイル %s の読み込みに失敗しました！", "over.stg4_666"), g_loaderBoxes[0]);
        EXPECT_EQ(0, m_closes.Count());
        EXPECT_NE(std::string::npos, ReadFileText(report.c_str()).find(c.reason));
    }
}
