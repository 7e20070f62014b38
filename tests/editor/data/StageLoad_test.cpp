// Opening a stage in the editor and saving it with a kept copy: the kept
// copy's name, the recovery of an interrupted save (only inside the working
// folder), a failed open leaving the open stage alone, a save interrupted or
// failing at every step, after which the stage opens as the old one or the
// new one, and the file of an older version retired as the project options
// say.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "common/platform/Sys.h"
#include "editor/data/EdDefaults.h"
#include "editor/data/StageDocument.h"
#include "editor/data/StageLoad.h"
#include "tests/editor/data/EdTestSupport.h"

using namespace ed_test;
using tw_test::Hex;

namespace {

class StageLoadTest : public EditorDataTest {
protected:
    void SetUp() override
    {
        EditorDataTest::SetUp();
        tw_test::SetDatabaseTableSizes(10);
        m_stage.Swap(Stage);
        EdSetDefault(Stage);
        Stage.m_strName = "開いているステージ";
        ASSERT_TRUE(SysCreateDirectory("data"));
        ASSERT_TRUE(SysCreateDirectory("data\\work"));
        ASSERT_TRUE(SysCreateDirectory("data\\stg4"));
    }
    void TearDown() override
    {
        SetStageSaveStepHook(nullptr);
        Stage.Swap(m_stage);
        EditorDataTest::TearDown();
    }
    tw_test::TempDir m_dir;

private:
    cEdStage m_stage;
};

const char kPath[] = "data\\stg4\\s.stg4_666";

// A stage of several 4096-byte pieces, told apart by its name.
cEdStage MakeStage(const char* name, int16_t graphic)
{
    cEdStage s;
    EdSetDefault(s);
    SetSize(s, 40, 20, 0, 0);
    s.m_strName = name;
    for (int32_t x = 0; x < 40; ++x)
        s.m_BlockGrid.At(CellIndex(s, x, 19)).m_sGraphic = graphic;
    for (int32_t x = 0; x < 12; ++x) {
        cEdChara& c = s.m_CharaGrid.At(CellIndex(s, x * 3, 10));
        c.m_sGraphic = graphic;
        c.m_byOperation = x == 0 ? 0 : 1;
    }
    return s;
}

std::vector<uint8_t> Body(cEdStage& s)
{
    cDataFile f = cDataFile::ToMemory();
    EXPECT_TRUE(EdSaveStage(s, f));
    return f.Bytes();
}

std::vector<uint8_t> FileOf(cEdStage& s)
{
    tw_test::Bytes b;
    b.u32(kDataVersion).raw(Body(s));
    return b.b;
}

TEST_F(StageLoadTest, KeptCopyNames)
{
    const struct {
        const char* path;
        const char* backup;
    } cases[] = {
        {"data\\stg4\\a.stg4_666", "data\\work\\data%5Cstg4%5Ca.stg4_666"},
        {".\\data\\stg4\\A.stg4_666", "data\\work\\data%5Cstg4%5Ca.stg4_666"},
        {"data/stg4/a.stg4_666", "data\\work\\data%5Cstg4%5Ca.stg4_666"},
        {"data\\stg4\\sub\\a.stg4_666", "data\\work\\data%5Cstg4%5Csub%5Ca.stg4_666"},
        {"data\\stg4\\a%5C.stg4_666", "data\\work\\data%5Cstg4%5Ca%255c.stg4_666"},
        // A trail byte 0x5C is no separator ("ソ" is 0x83 0x5C).
        {"data\\\x83\x5C.stg4_666", "data\\work\\data%5C\x83\x5C.stg4_666"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.backup, StageBackupPath(c.path)) << c.path;
    // Too long for a path: a hash, still one per stage.
    const std::string longA = "data\\" + std::string(240, 'a') + "\\x.stg4_666";
    const std::string longB = "data\\" + std::string(240, 'a') + "\\y.stg4_666";
    EXPECT_LT(StageBackupPath(longA.c_str()).size(), 260u);
    EXPECT_NE(StageBackupPath(longA.c_str()), StageBackupPath(longB.c_str()));
}

TEST_F(StageLoadTest, Recovery)
{
    cEdStage s = MakeStage("新", 2);
    std::vector<uint8_t> good = FileOf(s);
    std::vector<uint8_t> cut(good.begin(), good.end() - 4);
    auto withVersion = [](std::vector<uint8_t> b, uint32_t v) {
        std::memcpy(b.data(), &v, 4);
        return b;
    };
    const std::vector<uint8_t> kept = {0x9A, 0x02, 0, 0, 1, 2, 3, 4, 0x15, 0xCD, 0x5B, 0x07};
    const struct {
        const char* what;
        std::vector<uint8_t> file;
        bool backup, ok, restored;
        const char* box;
    } cases[] = {
        {"complete", good, true, true, false, nullptr},
        {"version 173 without marker", withVersion(cut, 173), true, true, false, nullptr},
        {"version 174 without marker", withVersion(cut, 174), true, true, true, "ファイルの復旧|破損ファイル"},
        {"666 without marker", cut, true, true, true, "ファイルの復旧|破損ファイル"},
        {"empty file", {}, true, true, true, "ファイルの復旧|破損ファイル"},
        {"no kept copy", cut, false, false, false, "エラー|ステージファイル data\\stg4\\s.stg4_666 が破損しています！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SysDeleteFile(StageBackupPath(kPath).c_str());
        ASSERT_TRUE(tw_test::WriteFileBytes(kPath, c.file));
        if (c.backup) {
            ASSERT_TRUE(tw_test::WriteFileBytes(StageBackupPath(kPath).c_str(), kept));
        }
        BoxCatcher boxes;
        EXPECT_EQ(c.ok, RecoverStageFile(kPath));
        EXPECT_EQ(Hex(c.restored ? kept : c.file), Hex(tw_test::ReadFileBytes(kPath)));
        EXPECT_EQ(c.backup && !c.restored, SysPathExists(StageBackupPath(kPath).c_str()));
        if (!c.box) {
            EXPECT_TRUE(boxes.Boxes().empty());
        } else {
            ASSERT_EQ(1u, boxes.Boxes().size());
            EXPECT_EQ(0u, boxes.Boxes()[0].find(c.box)) << boxes.Boxes()[0];
        }
    }
    // Nothing at the path: nothing to do (the load reports it).
    {
        BoxCatcher boxes;
        EXPECT_TRUE(RecoverStageFile("data\\stg4\\none.stg4_666"));
        EXPECT_TRUE(boxes.Boxes().empty());
    }
    // Nothing at the path but its kept copy (a save stopped after the old
    // file was moved aside, before the new one was made): the copy is back.
    ASSERT_TRUE(SysDeleteFile(kPath));
    ASSERT_TRUE(tw_test::WriteFileBytes(StageBackupPath(kPath).c_str(), kept));
    BoxCatcher boxes;
    EXPECT_TRUE(RecoverStageFile(kPath));
    EXPECT_EQ(Hex(kept), Hex(tw_test::ReadFileBytes(kPath)));
    EXPECT_FALSE(SysPathExists(StageBackupPath(kPath).c_str()));
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ(0u, boxes.Boxes()[0].find("ファイルの復旧|破損ファイル")) << boxes.Boxes()[0];
}

// The editor's settings travel with the folder and may name any path: the
// recovery puts a kept copy back only over a stage inside the working
// folder, so nothing outside is created or replaced, whatever "data\\work\\"
// holds.
TEST_F(StageLoadTest, OnlyAStageInsideTheWorkingFolderIsRecovered)
{
    // The working folder one below the test's: "..\\outside\\" lies outside it.
    ASSERT_TRUE(SysCreateDirectory("outside"));
    const std::vector<uint8_t> text = {'n', 'o', 't', ' ', 'a', ' ', 's', 't', 'a', 'g', 'e'};
    ASSERT_TRUE(tw_test::WriteFileBytes("outside\\x.txt", text));
    ASSERT_TRUE(SysCreateDirectory("game"));
    std::filesystem::current_path("game");
    for (const char* d : {"data", "data\\work", "data\\stg4"})
        ASSERT_TRUE(SysCreateDirectory(d));
    const std::string outsideFull = (std::filesystem::current_path().parent_path() / "outside" / "x.txt").string();
    const std::string insideFull = (std::filesystem::current_path() / "data" / "stg4" / "s.stg4_666").string();
    const std::vector<uint8_t> kept = {0x9A, 0x02, 0, 0, 1, 2, 3, 4, 0x15, 0xCD, 0x5B, 0x07};
    ASSERT_TRUE(tw_test::WriteFileBytes(kPath, {}));
    const struct {
        const char* what;
        std::string path;
        bool recovered;
    } cases[] = {
        {"above, a file that looks unfinished", "..\\outside\\x.txt", false},
        {"above, no file", "..\\outside\\new.txt", false},
        {"a detour", "data\\..\\..\\outside\\x.txt", false},
        {"slashes", "data/../../outside/x.txt", false},
        {"absolute, outside", outsideFull, false},
        {"absolute, inside", insideFull, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string backup = StageBackupPath(c.path.c_str());
        ASSERT_EQ(0u, backup.find("data\\work\\")) << backup;
        ASSERT_TRUE(tw_test::WriteFileBytes(backup.c_str(), kept));
        BoxCatcher boxes;
        EXPECT_TRUE(RecoverStageFile(c.path.c_str()));
        EXPECT_EQ(!c.recovered, SysPathExists(backup.c_str()));
        EXPECT_EQ(c.recovered ? 1u : 0u, boxes.Boxes().size());
        EXPECT_EQ(Hex(text), Hex(tw_test::ReadFileBytes("..\\outside\\x.txt")));
        EXPECT_FALSE(SysPathExists("..\\outside\\new.txt"));
    }
    EXPECT_EQ(Hex(kept), Hex(tw_test::ReadFileBytes(kPath)));
}

// A save under this build's extension retires the stage's file of an older
// version as the project options say, and only inside the working folder.
TEST_F(StageLoadTest, TheOlderVersionsFileIsRetiredOnlyInsideTheWorkingFolder)
{
    ASSERT_TRUE(SysCreateDirectory("outside"));
    ASSERT_TRUE(SysCreateDirectory("game"));
    std::filesystem::current_path("game");
    for (const char* d : {"data", "data\\stg4", "data\\stg4\\old_ver"})
        ASSERT_TRUE(SysCreateDirectory(d));
    const std::vector<uint8_t> old = {1, 2, 3};
    const char kOutside[] = "..\\outside\\s.stg4_500";
    const struct {
        const char* path;
        int32_t policy;
        bool stays, retired;   // at the path; in "old_ver"
    } cases[] = {
        {"data\\stg4\\s.stg4_500", kOldStageMove, false, true},
        {"data\\stg4\\s.stg4_500", kOldStageKeep, true, false},
        {"data\\stg4\\s.stg4_500", kOldStageDelete, false, false},
        {kOutside, kOldStageMove, true, false},
        {kOutside, kOldStageKeep, true, false},
        {kOutside, kOldStageDelete, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + std::to_string(c.policy));
        SysDeleteFile("data\\stg4\\old_ver\\s.stg4_500");
        ASSERT_TRUE(tw_test::WriteFileBytes(c.path, old));
        EXPECT_TRUE(RetireOldStageFile(c.path, c.policy));
        EXPECT_EQ(c.stays, SysPathExists(c.path));
        EXPECT_EQ(c.retired, SysPathExists("data\\stg4\\old_ver\\s.stg4_500"));
    }
    // A name that climbs back out once its folders are cut off ('/' is a
    // separator too): the move never lands outside.
    ASSERT_TRUE(SysCreateDirectory("data\\stg4\\old_ver\\c"));
    ASSERT_TRUE(SysCreateDirectory("data\\stg4\\a"));
    ASSERT_TRUE(SysCreateDirectory("data\\stg4\\a\\b"));
    ASSERT_TRUE(SysCreateDirectory("data\\stg4\\a\\b\\c"));
    const char kClimbing[] = "data\\stg4\\a\\b\\c/../../../../../s.stg4_500";
    ASSERT_TRUE(tw_test::WriteFileBytes(kClimbing, old));
    RetireOldStageFile(kClimbing, kOldStageMove);
    EXPECT_FALSE(SysPathExists("..\\s.stg4_500"));
}

TEST_F(StageLoadTest, OpenReplacesTheStageOnlyOnSuccess)
{
    const std::vector<uint8_t> before = Body(Stage);
    {
        BoxCatcher boxes;
        EXPECT_FALSE(LoadStageByName("data\\stg4\\none.stg4_666"));
        ASSERT_EQ(1u, boxes.Boxes().size());
        EXPECT_EQ("エラー|ステージファイル data\\stg4\\none.stg4_666 の読み込みに失敗しました！", boxes.Boxes()[0]);
    }
    // Damaged in the middle (the end marker in place): refused.
    cEdStage s = MakeStage("読める", 3);
    std::vector<uint8_t> file = FileOf(s);
    std::vector<uint8_t> broken = file;
    broken.erase(broken.begin() + 2000, broken.begin() + 2100);
    ASSERT_TRUE(tw_test::WriteFileBytes(kPath, broken));
    {
        BoxCatcher boxes;
        EXPECT_FALSE(LoadStageByName(kPath));
        EXPECT_EQ(1u, boxes.Boxes().size());
    }
    EXPECT_EQ(Hex(before), Hex(Body(Stage)));
    EXPECT_STREQ("開いているステージ", Stage.m_strName.c_str());

    Stage.m_nWheelDir = 1;
    ASSERT_TRUE(tw_test::WriteFileBytes(kPath, file));
    ASSERT_TRUE(LoadStageByName(kPath));
    EXPECT_STREQ("読める", Stage.m_strName.c_str());
    EXPECT_STREQ(kPath, Stage.m_strFilePath.c_str());
    EXPECT_EQ(1, Stage.m_nWheelDir);
    EXPECT_EQ(3, Stage.m_BlockGrid.At(CellIndex(Stage, 39, 19)).m_sGraphic);
    EXPECT_TRUE(Stage.m_PlacedBlocks.empty());
    EXPECT_EQ(Hex(Body(s)), Hex(Body(Stage)));
}

TEST_F(StageLoadTest, ACompletedSaveLeavesNoKeptCopy)
{
    cEdStage a = MakeStage("古い", 1);
    ASSERT_TRUE(SaveStageFile(a, kPath));  // nothing there before
    EXPECT_FALSE(SysPathExists(StageBackupPath(kPath).c_str()));
    cEdStage b = MakeStage("新しい", 2);
    ASSERT_TRUE(SaveStageFile(b, kPath));
    EXPECT_FALSE(SysPathExists(StageBackupPath(kPath).c_str()));
    EXPECT_EQ(Hex(FileOf(b)), Hex(tw_test::ReadFileBytes(kPath)));
}

int g_stopAt = -1, g_answer = kSaveStepGo, g_steps = 0;
int StepHook(int step)
{
    g_steps = step + 1;
    return step == g_stopAt ? g_answer : kSaveStepGo;
}

// Every step of a save over an old stage, cut off (power cut) or failing
// (disk error); then the stage opens as the old or the new one, never as a
// mix, and after a failure the old one is in place at once.
TEST_F(StageLoadTest, ASaveStoppedAtAnyStepReopensOldOrNew)
{
    cEdStage a = MakeStage("古い", 1);
    cEdStage b = MakeStage("新しい", 2);
    const std::string oldBody = Hex(Body(a)), newBody = Hex(Body(b));
    ASSERT_NE(oldBody, newBody);

    g_stopAt = -1;
    SetStageSaveStepHook(StepHook);
    ASSERT_TRUE(SaveStageFile(a, kPath));
    ASSERT_TRUE(SaveStageFile(b, kPath));
    const int steps = g_steps;
    EXPECT_EQ(steps, 5);  // kept copy, writing, close, check, removal

    for (int answer : {kSaveStepStop, kSaveStepFail}) {
        for (int k = 0; k < steps; ++k) {
            SCOPED_TRACE(testing::Message() << (answer == kSaveStepStop ? "stopped" : "failing") << " at step " << k);
            SetStageSaveStepHook(nullptr);
            SysDeleteFile(StageBackupPath(kPath).c_str());
            ASSERT_TRUE(SaveStageFile(a, kPath));
            SetStageSaveStepHook(StepHook);
            g_stopAt = k;
            g_answer = answer;
            const bool saved = SaveStageFile(b, kPath);
            SetStageSaveStepHook(nullptr);
            const bool last = k == steps - 1;  // the removal of the kept copy
            if (answer == kSaveStepFail) {
                EXPECT_EQ(last, saved);
                if (!last) {
                    EXPECT_EQ(Hex(FileOf(a)), Hex(tw_test::ReadFileBytes(kPath)));
                }
            }
            BoxCatcher boxes;
            ASSERT_TRUE(LoadStageByName(kPath));
            const std::string now = Hex(Body(Stage));
            EXPECT_TRUE(now == oldBody || now == newBody);
            if (saved) {
                EXPECT_EQ(newBody, now);
            }
            // A restore says so; nothing else is shown.
            for (const auto& box : boxes.Boxes())
                EXPECT_EQ(0u, box.find("ファイルの復旧|")) << box;
        }
    }
}

// The writer of a save over an old stage dies at each sixteenth of the new
// file, larger than the writer's buffer: either the whole program with it
// (nothing cleaned up) or only the write (the editor runs on). The old stage
// then opens again: restored from its kept copy, or in place at once.
TEST_F(StageLoadTest, ASaveKilledPartWayLeavesTheOldStageLoadable)
{
    cEdStage a = MakeStage("古い", 1);
    cEdStage b = MakeStage("新しい", 2);
    SetSize(b, 512, 300, 0, 0);
    for (int32_t y = 0; y < 300; ++y)
        for (int32_t x = 0; x < 512; ++x)
            b.m_BlockGrid.At(CellIndex(b, x, y)).m_sGraphic = static_cast<int16_t>(1 + (x + y) % 7);
    const std::vector<uint8_t> oldFile = FileOf(a), newFile = FileOf(b);
    const std::string oldBody = Hex(Body(a));
    ASSERT_GT(newFile.size(), 2u << 20);  // more than one buffer of the writer

    for (bool wholeProgram : {true, false}) {
        for (size_t k = 0; k < 16; ++k) {
            const size_t cut = newFile.size() * k / 16;
            SCOPED_TRACE(testing::Message() << (wholeProgram ? "killed" : "write failed") << " at " << k << "/16");
            ASSERT_TRUE(SaveStageFile(a, kPath));
            SetDataFileWriteCut(static_cast<long long>(cut));
            g_stopAt = wholeProgram ? 2 : -1;  // the close: the program is gone
            g_answer = kSaveStepStop;
            SetStageSaveStepHook(StepHook);
            const bool saved = SaveStageFile(b, kPath);
            SetStageSaveStepHook(nullptr);
            SetDataFileWriteCut(-1);
            EXPECT_FALSE(saved);
            const std::vector<uint8_t> left = tw_test::ReadFileBytes(kPath);
            if (wholeProgram) {
                // What the writer put down before it died, and the old file kept.
                ASSERT_EQ(cut, left.size());
                EXPECT_TRUE(std::equal(left.begin(), left.end(), newFile.begin()));
                EXPECT_EQ(Hex(oldFile), Hex(tw_test::ReadFileBytes(StageBackupPath(kPath).c_str())));
            } else {
                EXPECT_EQ(Hex(oldFile), Hex(left));
                EXPECT_FALSE(SysPathExists(StageBackupPath(kPath).c_str()));
            }
            BoxCatcher boxes;
            ASSERT_TRUE(LoadStageByName(kPath));
            EXPECT_EQ(oldBody, Hex(Body(Stage)));
            EXPECT_EQ(Hex(oldFile), Hex(tw_test::ReadFileBytes(kPath)));
            EXPECT_FALSE(SysPathExists(StageBackupPath(kPath).c_str()));
            EXPECT_EQ(wholeProgram ? 1u : 0u, boxes.Boxes().size());
        }
    }
}

TEST_F(StageLoadTest, AFailedFirstSaveLeavesNoFile)
{
    cEdStage a = MakeStage("初めて", 1);
    for (int k = 0; k < 3; ++k) {  // the writing, the close, the check
        SCOPED_TRACE(k);
        g_stopAt = k;
        g_answer = kSaveStepFail;
        SetStageSaveStepHook(StepHook);
        EXPECT_FALSE(SaveStageFile(a, kPath));
        SetStageSaveStepHook(nullptr);
        EXPECT_FALSE(SysPathExists(kPath));
        EXPECT_FALSE(SysPathExists(StageBackupPath(kPath).c_str()));
    }
}

} // namespace

// A stage whose charas repeat a dozen kinds of flows, in runs and mixed:
// once loaded the charas of a kind share one list of flows, the stage saves
// to the very bytes it was read from, and an edit of one chara's flow after
// the load changes that chara alone.
TEST_F(StageLoadTest, CharasSharingFlowsSaveAsReadAndChangeAlone)
{
    cEdStage made;
    EdSetDefault(made);
    SetSize(made, 48, 40, 0, 0);
    auto kindAt = [](int32_t x, int32_t y) { return y < 20 ? x / 4 : (x * 7 + y) % 12; };
    for (int32_t y = 0; y < 40; ++y) {
        for (int32_t x = 0; x < 48; ++x) {
            cEdChara& c = made.m_CharaGrid.At(CellIndex(made, x, y));
            c.m_sGraphic = 3;
            c.m_nHeldItem = -1;
            c.m_byOperation = x == 0 && y == 0 ? 0 : 1;
            c.m_Flows.resize(1);
            c.m_Flows.At(0).m_Conditions.resize(1);
            c.m_Flows.At(0).m_Commands.resize(2);
            c.m_Flows.At(0).m_Commands.At(0).m_byKind = 1;
            c.m_Flows.At(0).m_Commands.At(0).m_sTime = static_cast<int16_t>(kindAt(x, y) + 1);
            c.m_Flows.At(0).m_Commands.At(1).m_byKind = 9;
        }
    }
    ASSERT_TRUE(SaveStageFile(made, kPath));
    const std::vector<uint8_t> file = tw_test::ReadFileBytes(kPath);

    cEdStage loaded;
    ASSERT_TRUE(EdLoadStageFile(loaded, kPath));
    const cEdStage& read = loaded;
    auto flowsAt = [&](int32_t x, int32_t y) { return read.m_CharaGrid.At(CellIndex(read, x, y)).m_Flows.Identity(); };
    EXPECT_EQ(flowsAt(1, 0), flowsAt(3, 0));
    EXPECT_EQ(flowsAt(0, 5), flowsAt(3, 19));
    EXPECT_NE(flowsAt(0, 5), flowsAt(4, 5));
    EXPECT_EQ(flowsAt(0, 20), flowsAt(12, 20));
    for (int32_t y = 0; y < 40; ++y)
        for (int32_t x = 0; x < 48; ++x)
            ASSERT_EQ(kindAt(x, y) + 1, read.m_CharaGrid.At(CellIndex(read, x, y)).m_Flows.At(0).m_Commands.At(0).m_sTime);

    ASSERT_TRUE(SaveStageFile(loaded, kPath));
    EXPECT_EQ(Hex(file), Hex(tw_test::ReadFileBytes(kPath)));

    loaded.m_CharaGrid.At(CellIndex(loaded, 5, 5)).m_Flows.At(0).m_Commands.At(0).m_sTime = 77;
    ASSERT_TRUE(SaveStageFile(loaded, kPath));
    cEdStage again;
    ASSERT_TRUE(EdLoadStageFile(again, kPath));
    for (int32_t y = 0; y < 40; ++y)
        for (int32_t x = 0; x < 48; ++x)
            ASSERT_EQ(x == 5 && y == 5 ? 77 : kindAt(x, y) + 1,
                      again.m_CharaGrid.At(CellIndex(again, x, y)).m_Flows.At(0).m_Commands.At(0).m_sTime)
                << x << ", " << y;
}
