// Replays in the whole game, headless with scripted keys: a stage played
// with recording on is saved with F1 and, opened again, plays out exactly as
// it was played, then starts again; saving an empty buffer only buzzes; the
// proposed file names; replay files that cannot be used change nothing.
#include "tests/game/play/headless/HeadlessPlaySupport.h"

#include <cmath>
#include <cstring>

#include "common/util/Path.h"
#include "game/data/ReplayFile.h"
#include "game/data/StageLoader.h"
#include "game/data/records/ReplayData.h"
#include "game/data/records/StorySave.h"
#include "game/play/PlayReplay.h"
#include "game/play/PlayScene.h"

using namespace tw_test;

namespace {
constexpr int kVkF1 = 0x70, kVkF2 = 0x71;
const char kSaveAs[] = "user_data\\rpl4\\Run.rpl4_666";

class ReplayTest : public HeadlessGameTest {
protected:
    void SetUp() override
    {
        HeadlessGameTest::SetUp();
        SetSceneFactory(nullptr);
        ASSERT_TRUE(HeadlessGameStart("", kShow)) << Report();
        SystemData.m_bReplaySaveKeys = 1;
        ShellHeadlessSetReplayFileAnswer(nullptr);
    }
    void TearDown() override
    {
        HeadlessGameTest::TearDown();
        ShellHeadlessSetReplayFileAnswer(nullptr);
        for (int i = 0; i < kReplayBufferCount; ++i) {
            Replay[i].Clear();
            ReplayStart[i].Reset();
            ReplayStage[i].SetDefault();
        }
        ReplayPath = cString();
        PlayData.Reset();
    }
    // The sample's first stage played as a stage file in free play.
    static void EnterField(int32_t mode, void (*prepare)() = nullptr)
    {
        Game.m_nStartKind = 3;
        Game.m_nPlayMode = mode;
        Game.m_bRankingOn = 0;
        Game.m_nPrevScene = SCENE_TITLE;
        if (mode != PLAY_REPLAY) {
            const char path[] = "data\\stg4\\Field-1.stg4_666";
            ASSERT_TRUE(LoadStageByName(path, 0, &PlayStage));
            PlayData.Reset();
            PlayData.Validate();
            PlayData.SetStageFile(path);
            PlayData.m_nArea = PlayData.m_nWorld = 1;
            if (prepare)
                prepare();
        }
        ASSERT_NE(nullptr, EnterScene(SCENE_PLAY));
        ASSERT_TRUE(PlayUntil(2));
    }
    // The saved replay opened as from the title: the stage, the play data
    // and the recording held now forgotten, then read from the file.
    static bool OpenSavedReplay()
    {
        Stage.SetDefault();
        PlayStage.SetDefault();
        PlayData.Reset();
        Replay[0].Clear();
        Game.m_nPlayMode = PLAY_REPLAY;
        return RequestFile(kRequestReplayFile, 0) == 1;
    }
    // Where everything of the world is after each of n frames of a script
    // of keys (right, a jump, left, jumps; or other keys): the hero and
    // every chara.
    static std::vector<double> Script(int n, bool otherKeys = false)
    {
        std::vector<double> trace;
        for (int i = 0; i < n && Play().m_nState == 2; ++i) {
            const int phase = i % 90;
            int vk = phase < 40 ? kRight : phase < 45 ? 'Z' : phase < 70 ? kLeft : 'Z';
            if (otherKeys)
                vk = phase < 45 ? kLeft : 'X';
            Frames(1, vk);
            const cGamePlayerChara* p = Play().Player1();
            trace.push_back(p ? p->m_dX : NAN);
            trace.push_back(p ? p->m_dY : NAN);
            for (const cGameComChara* c : CharaList) {
                trace.push_back(c->m_dX);
                trace.push_back(c->m_dY);
            }
        }
        return trace;
    }
};
}

TEST_F(ReplayTest, ASavedRecordingPlaysBackExactlyAndThenStartsAgain)
{
    EnterField(PLAY_FREE);
    const int kFrames = 240;
    const double startX = Play().Player1()->m_dX;
    const std::vector<double> played = Script(kFrames);
    ASSERT_EQ(2, Play().m_nState) << "the script must not end the stage";
    ASSERT_GT(played[0], startX) << "the hero walks";
    ASSERT_FALSE(Replay[0].Empty());
    const int32_t seed = Replay[0].m_nSeed;

    // F1 proposes the stage's first free name and writes the file chosen.
    SysHeadlessClearRecords();
    ShellHeadlessSetReplayFileAnswer(kSaveAs);
    Frames(1, kVkF1);
    EXPECT_TRUE(Has("Dialog replay save user_data\\rpl4\\Field_00.rpl4_666"));
    EXPECT_TRUE(Has("Request 1029 1 0"));
    ASSERT_TRUE(SysPathExists(kSaveAs));
    // The frame of the save is not recorded.
    uint32_t frames = 0;
    for (uint32_t run : Replay[0].m_DirRuns)
        frames += run;
    EXPECT_EQ(static_cast<uint32_t>(kFrames), frames);

    // Opened from the title: the replay's stage and play data, its seed.
    ASSERT_TRUE(OpenSavedReplay());
    EXPECT_STREQ(kSaveAs, ReplayPath.c_str());
    EXPECT_STREQ("data\\stg4\\Field.", PlayData.m_strStageKey.c_str());
    EXPECT_EQ(seed, Replay[0].m_nSeed);
    EnterField(PLAY_REPLAY);
    // Keys pressed now are not the player's: the recording plays.
    const std::vector<double> replayed = Script(kFrames, true);
    ASSERT_EQ(played.size(), replayed.size());
    for (size_t i = 0; i < played.size(); ++i)
        ASSERT_EQ(played[i], replayed[i]) << "value " << i;
    // Played out, the stage starts again from its banner and plays again.
    Frames(1);
    EXPECT_EQ(1, Play().m_nState);
    ASSERT_TRUE(PlayUntil(2));
    const std::vector<double> again = Script(20, true);
    EXPECT_TRUE(std::equal(again.begin(), again.end(), played.begin()));
}

TEST_F(ReplayTest, SavingAnEmptyRecordingOnlyBuzzesOnceASecond)
{
    EnterField(PLAY_FREE);
    // The first stage since start-up: nothing was recorded before it.
    ASSERT_TRUE(Replay[1].Empty());
    SysHeadlessClearRecords();
    ShellHeadlessSetReplayFileAnswer(kSaveAs);
    Frames(90, kVkF2);
    EXPECT_EQ(2u, Lines("Request 1029 3 0").size());
    EXPECT_TRUE(Lines("Dialog replay").empty());
    EXPECT_FALSE(SysPathExists(kSaveAs));
    // A new session (from the title) records anew: the last session's
    // recording is no previous stage of this one, F2 still only buzzes.
    Frames(30);
    EnterField(PLAY_FREE);
    EXPECT_TRUE(Replay[1].Empty());
    SysHeadlessClearRecords();
    Frames(1, kVkF2);
    EXPECT_EQ(1u, Lines("Request 1029 3 0").size());
    EXPECT_FALSE(SysPathExists(kSaveAs));
    // A start within the session (here a retry after a death) makes this
    // stage's recording the previous one: F2 saves it.
    Frames(30);
    PlayData.m_nLives = 3;
    Play().Outcome().SetEnd(2);
    ASSERT_TRUE(PlayUntil(1));
    ASSERT_TRUE(PlayUntil(2));
    EXPECT_FALSE(Replay[1].Empty());
    Frames(1, kVkF2);
    EXPECT_TRUE(SysPathExists(kSaveAs));
    // Without the system's switch F1 and F2 do nothing and nothing is recorded.
    SystemData.m_bReplaySaveKeys = 0;
    EnterField(PLAY_FREE);
    SysHeadlessClearRecords();
    const cReplayData before = Replay[0];
    Frames(10, kVkF1);
    EXPECT_TRUE(Lines("Dialog replay").empty());
    EXPECT_EQ(before.m_DirRuns.Raw(), Replay[0].m_DirRuns.Raw());
}

TEST_F(ReplayTest, ProposedNamesTakeTheFirstFreeNumber)
{
    ASSERT_TRUE(SysPathExists("user_data\\rpl4"));
    EXPECT_STREQ("", MakeReplayFileName("").c_str());
    EXPECT_STREQ("user_data\\rpl4\\Cave_00.rpl4_666", MakeReplayFileName("data\\stg4\\Cave.").c_str());
    for (const char* n : {"Cave_00", "Cave_01", "Cave_02", "Cave_03", "Cave_04"})
        ASSERT_TRUE(WriteFileBytes((std::string("user_data\\rpl4\\") + n + ".rpl4_666").c_str(), {1}));
    EXPECT_STREQ("user_data\\rpl4\\Cave_05.rpl4_666", MakeReplayFileName("data\\stg4\\Cave.").c_str());
    // All 81 taken: the last is proposed (and the dialog asks before overwriting).
    for (int i = 0; i < 9; ++i)
        for (int j = 0; j < 9; ++j)
            ASSERT_TRUE(WriteFileBytes(
                ("user_data\\rpl4\\Cave_" + std::to_string(i) + std::to_string(j) + ".rpl4_666").c_str(), {1}));
    EXPECT_STREQ("user_data\\rpl4\\Cave_88.rpl4_666", MakeReplayFileName("data\\stg4\\Cave.").c_str());
}

// The stage key comes from data: the proposed name keeps no folder of it,
// whichever separator it uses, and a name Windows would open as a device or
// a stream is not proposed.
TEST_F(ReplayTest, ProposedNamesStayInTheReplayFolder)
{
    const struct {
        const char* key;
        const char* name;
    } cases[] = {
        {"a\\a\\z/../../../../x.", "user_data\\rpl4\\x_00.rpl4_666"},
        {"data/stg4/Cave.", "user_data\\rpl4\\Cave_00.rpl4_666"},
        {"stages\\ソ.", "user_data\\rpl4\\ソ_00.rpl4_666"},  // 83 5C: its trail byte cuts nothing
        {"data\\con.", "user_data\\rpl4\\con_00.rpl4_666"},  // "con_00" is a file name
        {"data\\nul.x.", ""},
        {"data\\COM1 .x.", ""},
        {"data\\a:b.", ""},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(c.name, MakeReplayFileName(c.key).c_str()) << c.key;
}

TEST_F(ReplayTest, AFileThatCannotBeUsedChangesNothing)
{
    EnterField(PLAY_FREE);
    Script(30);
    ShellHeadlessSetReplayFileAnswer(kSaveAs);
    Frames(1, kVkF1);
    const std::vector<uint8_t> good = ReadFileBytes(kSaveAs);
    ASSERT_GT(good.size(), 100u);
    PlayData.m_nScore = 4321;
    // A cut file is refused whole.
    std::vector<uint8_t> cut(good.begin(), good.end() - 7);
    ASSERT_TRUE(WriteFileBytes("cut.rpl4_666", cut));
    const cString stageName = Stage.m_strName;
    cReplayData r;
    EXPECT_FALSE(ReadReplayFile("cut.rpl4_666", r, PlayData));
    EXPECT_FALSE(ReadReplayFile("missing.rpl4_666", r, PlayData));
    EXPECT_TRUE(r.Empty());
    EXPECT_EQ(4321, PlayData.m_nScore);
    EXPECT_STREQ(stageName.c_str(), Stage.m_strName.c_str());
    // At the title a refused file is told and the title stays.
    Boxes().clear();
    ShellHeadlessSetReplayFileAnswer("cut.rpl4_666");
    EXPECT_EQ(0, RequestFile(kRequestReplayFile, 0));
    EXPECT_EQ(1u, Boxes().size());
    EXPECT_EQ(0, SysHeadlessCloseCount());
}

// A replay played out starts again as it started the first time: the world
// at its last frame is the same in both rounds. The hero here shoots on
// "down, then X"; the recording ends with down, then X held, and begins
// with X held: the keys of a round's last frames must not make the next
// round's first frame a shot that the first round did not fire.
TEST_F(ReplayTest, AReplayPlayedTwiceEndsInTheSameWorldBothTimes)
{
    EnterField(PLAY_FREE, [] {
        const int32_t hero = Stage.FindPlayerChara();
        ASSERT_GE(hero, 0);
        cEdChara& def = Stage.m_PlacedCharas.At(hero);
        // Its own flows, kept as they are in the replay file.
        def.m_byInheritKind = 0;
        cCheckedVector<cEdFlow>& flows = def.m_Flows;
        // The hero's shot fired by down, then X.
        for (cEdFlow& f : flows.Raw())
            if (f.m_KeyConds.Count() == 1 && f.m_KeyConds.At(0).m_KeyStates.At(12)) {
                cEdKeyCond down = f.m_KeyConds.At(0);
                down.m_KeyStates.At(12) = 0;
                down.m_KeyStates.At(4) = 1;
                f.m_KeyConds.Raw().insert(f.m_KeyConds.Raw().begin(), down);
                return;
            }
        FAIL() << "the hero has no shot";
    });
    // X held, walking right (over the step with Z) and shooting (down, then
    // X), then down, then X held.
    const int kFrames = 300;
    for (int i = 0; i < kFrames && Play().m_nState == 2; ++i) {
        const int fromEnd = kFrames - i;
        const int phase = i % 20;
        const int vk =
            i < 6 || fromEnd <= 5 ? 'X' : fromEnd <= 10 ? kDown : phase < 12 ? kRight : phase < 16 ? kDown : 'X';
        if (vk == kRight && phase < 8)
            SysHeadlessSetKey('Z', true);
        Frames(1, vk);
        SysHeadlessSetKey('Z', false);
    }
    ASSERT_EQ(2, Play().m_nState) << "the script must not end the stage";
    const int32_t earned = PlayData.m_nScore;
    ASSERT_GT(earned, 0) << "the script defeats something";
    ShellHeadlessSetReplayFileAnswer(kSaveAs);
    Frames(1, kVkF1);
    ASSERT_TRUE(SysPathExists(kSaveAs));
    // The keys let go before the replay starts.
    Frames(10);

    ASSERT_TRUE(OpenSavedReplay());
    EnterField(PLAY_REPLAY);
    std::string ends[2];
    for (std::string& end : ends) {
        Frames(kFrames);
        ASSERT_EQ(2, Play().m_nState);
        end = Play().DumpWorld();
        // Played out: the stage starts again.
        Frames(1);
        ASSERT_EQ(1, Play().m_nState);
        ASSERT_TRUE(PlayUntil(2));
    }
    EXPECT_EQ(ends[0], ends[1]);
    EXPECT_NE(std::string::npos, ends[0].find("\nscore " + std::to_string(earned) + " ")) << ends[0];
}

// The save keys, by the keys held and what the buffers hold: F1 before F2,
// an empty buffer only buzzes (and not again for 60 calls), nothing at all
// in replay mode or without the system's switch.
TEST_F(ReplayTest, SaveKeysChooseTheBufferOrBuzz)
{
    const struct {
        const char* what;
        bool allowed, replayMode, f1, f2, full0, full1;
        int32_t answer;
        const char* record;  // the sound or the save request, "" none
    } cases[] = {
        {"F1 saves this stage's", true, false, true, false, true, false, 1, "Request 1028 0 0"},
        {"F2 saves the one before", true, false, false, true, false, true, 1, "Request 1028 1 0"},
        {"F1 wins over F2", true, false, true, true, true, true, 1, "Request 1028 0 0"},
        {"F1 on an empty buffer buzzes", true, false, true, false, false, true, 0, "Request 1029 3 0"},
        {"F2 on an empty buffer buzzes", true, false, false, true, true, false, 0, "Request 1029 3 0"},
        {"no key", true, false, false, false, true, true, 0, ""},
        {"saving not allowed", false, false, true, true, true, true, 0, ""},
        {"replay mode", true, true, true, true, true, true, 0, ""},
    };
    ShellHeadlessSetReplayFileAnswer(nullptr);
    for (const auto& c : cases) {
        SystemData.m_bReplaySaveKeys = c.allowed ? 1 : 0;
        Game.m_nPlayMode = c.replayMode ? PLAY_REPLAY : PLAY_FREE;
        for (int i = 0; i < kReplayBufferCount; ++i) {
            Replay[i].Clear();
            if (i == 0 ? c.full0 : c.full1)
                Replay[i].RecordFrame(0, 0);
        }
        SysHeadlessSetKey(kVkF1, c.f1);
        SysHeadlessSetKey(kVkF2, c.f2);
        SysHeadlessClearRecords();
        cPlayReplay replay;
        EXPECT_EQ(c.answer, replay.CheckSaveKeys()) << c.what;
        const std::vector<std::string> records = SysHeadlessRecords();
        if (*c.record)
            EXPECT_TRUE(Has(c.record)) << c.what << ": " << ::testing::PrintToString(records);
        else
            EXPECT_TRUE(Lines("Request 102").empty()) << c.what << ": " << ::testing::PrintToString(records);
        // A buzz does not come again for 60 calls.
        if (c.answer == 0 && *c.record) {
            SysHeadlessClearRecords();
            for (int i = 0; i < 59; ++i)
                replay.CheckSaveKeys();
            EXPECT_TRUE(Lines("Request 1029 3 0").empty()) << c.what;
            replay.CheckSaveKeys();
            EXPECT_EQ(1u, Lines("Request 1029 3 0").size()) << c.what;
        }
    }
    SysHeadlessSetKey(kVkF1, false);
    SysHeadlessSetKey(kVkF2, false);
}
