// The nested frame loop of a blocking command in the headless game: a game
// wait freezes the stage while its frames are drawn, a key wait takes a
// fresh confirm press after its lock frames (held keys and the wait's own
// presses stay out of the game's input), a close during a wait ends it, and
// a waiting effect or picture stands while the world does not move.
#include "tests/game/shell/headless/HeadlessGameSupport.h"

#include <cstdlib>

#include "game/data/GameGlobals.h"
#include "game/play/PlayScene.h"
#include "game/play/PresentationCommands.h"
#include "game/shell/headless/ShellHeadless.h"
#include "tests/game/play/PresentationStage.h"

using namespace tw_test;

namespace {
constexpr int kVkZ = 0x5A;  // button 1
const char kCastleArea[] = "data\\stg4\\Castle-2.stg4_666";

void Tick(int) { SysHeadlessAdvanceClock(16); }

class PauseLoopTest : public HeadlessGameTest {
protected:
    void SetUp() override
    {
        HeadlessGameTest::SetUp();
        SetSceneFactory(nullptr);
        PlayData.Reset();
        ResetPauseLoops();
        ASSERT_TRUE(HeadlessGameStart(kCastleArea, kShow)) << Report();
        for (int i = 0; i < 400 && !(HasPlay() && Play().m_nState == 2); ++i)
            HeadlessGameRun(1, Tick);
        ASSERT_TRUE(HasPlay() && Play().m_nState == 2);
    }
    void TearDown() override
    {
        SetPauseFrameHook(nullptr);
        ResetPauseLoops();
        HeadlessGameTest::TearDown();
        PlayData.Reset();
    }
    // Gives the hero the flow, ended by a long wait that keeps it from
    // starting again, with no key latch.
    static cGameFlow& GiveHeroWithIdle(cEdFlow f)
    {
        cEdCommand idle;
        idle.m_byKind = 1;
        idle.m_sTime = 9999;
        f.m_Commands.push_back(idle);
        cGamePlayerChara& p = *Play().Player1();
        p.AddFlow(f);
        p.m_Flows.back().m_bKeyLatch = 0;
        return p.m_Flows.back();
    }
    // Gives the hero an always-running flow: the command, then a long wait
    // that keeps the flow from starting again.
    static cGameFlow& GiveHeroCommand(const cEdCommand& c)
    {
        cEdFlow f;
        f.m_byTrigger = 0;
        f.m_Commands.push_back(c);
        return GiveHeroWithIdle(f);
    }
    // A game wait of p0 tenths.
    static cGameFlow& GiveHeroGameWait(int32_t p0) { return GiveHeroCommand(KindCommand(18, {p0})); }
    // Both channels of the game's own input history, newest first.
    static std::vector<uint16_t> History()
    {
        std::vector<uint16_t> h;
        for (int32_t ch = 0; ch < 2; ++ch)
            for (int32_t n = 0; n < kInputHistoryLength; ++n)
                h.push_back(PlayerInput(InputStates).GetHistory(ch, n));
        return h;
    }
    // Gives the hero an always-running flow of two messages that wait for
    // the confirm button (one conversation), then a long wait.
    static cGameFlow& GiveHeroConversation()
    {
        cEdFlow f;
        f.m_byTrigger = 0;
        for (const char* text : {"こんにちは", "さようなら"}) {
            cEdCommand m;
            m.m_byKind = 19;
            m.m_strText = text;
            // Above the hero, kept on screen, until the key, paused, boxed.
            for (int32_t v : {4, 0, 0, 0, 0, 1, 0, 30, 1, 0, 0, 0, 0, 0, 1, 0, 1})
                m.m_Params.push_back(v);
            f.m_Commands.push_back(m);
        }
        return GiveHeroWithIdle(f);
    }
    static size_t Count(const std::string& line)
    {
        size_t n = 0;
        for (const std::string& l : SysHeadlessRecords())
            n += l == line;
        return n;
    }
    // Runs the game from a cleared record until the wait ends; the world
    // dump of every frame after the first must stay the same. The frames run.
    static int32_t RunFrozen(size_t drawn)
    {
        std::vector<std::string> dumps;
        SysHeadlessClearRecords();
        const int32_t run = HeadlessGameRun(1, [&](int i) {
            Tick(i);
            if (i > 0)
                dumps.push_back(Play().DumpWorld());
        });
        EXPECT_EQ(drawn, dumps.size());
        for (const std::string& d : dumps)
            EXPECT_EQ(dumps.front(), d) << "the world moved during the wait";
        return run;
    }
    // A game wait closed on its 5th frame, the game then active or not.
    static void CloseDuringAGameWait(bool active)
    {
        GiveHeroGameWait(9999);
        uint32_t closedAt = 0;
        HeadlessGameRun(20, [&](int i) {
            Tick(i);
            if (i == 5) {
                EXPECT_TRUE(AskPauseLoopToClose());
                closedAt = SysTimeMs();
                g_bActive = active ? 1 : 0;
            }
        });
        g_bActive = 1;
        EXPECT_GE(SysTimeMs() - closedAt, kPauseQuitWaitMs);
        EXPECT_LT(SysTimeMs() - closedAt, kPauseQuitWaitMs + 1000);
        EXPECT_TRUE(Play().QuitAsked());
        EXPECT_EQ(1, SysHeadlessCloseCount());
    }
    // A key wait run directly, with button 1 held on the frames (1 first)
    // that keys gives; the frame on which it ended.
    static int KeyWait(int32_t immediate, bool heldBefore, const std::vector<bool>& keys)
    {
        SysHeadlessSetKey(kVkZ, heldBefore);
        Play().PauseRequest().Set(kPauseMessage, 1, 0, immediate);
        int frame = 0;
        SetPauseFrameHook([&] {
            ++frame;
            Tick(frame);
            const size_t i = static_cast<size_t>(frame - 1);
            SysHeadlessSetKey(kVkZ, i < keys.size() && keys[i]);
        });
        EXPECT_TRUE(RunPauseThread(Play()));
        SetPauseFrameHook(nullptr);
        SysHeadlessSetKey(kVkZ, false);
        return frame;
    }
};

} // namespace

TEST_F(PauseLoopTest, AGameWaitFreezesTheStageForItsFrames)
{
    cGameFlow& flow = GiveHeroGameWait(10);
    // The frame that runs the command, its 60 drawn frames and the turn that
    // ends the wait.
    const int32_t run = RunFrozen(61);
    EXPECT_EQ(1 + 60 + 1, run);
    EXPECT_EQ(61u, Count("Present"));
    // The flow's next command starts in the next sub-step: the stage runs
    // 10 a frame, so the long wait has counted 9 of its sub-steps.
    ASSERT_EQ(10, Play().SubSteps());
    EXPECT_EQ(1, flow.m_nCurrent);
    EXPECT_EQ(9999 * 6 * 10 - 9, flow.m_Commands[1].m_nCountdown);
}

TEST_F(PauseLoopTest, AGameWaitOfNothingEndsAfterItsFirstFrame)
{
    GiveHeroGameWait(0);
    SysHeadlessClearRecords();
    EXPECT_EQ(2, HeadlessGameRun(1, Tick));
    EXPECT_EQ(1u, Count("Present"));
}

TEST_F(PauseLoopTest, AKeyWaitTakesAFreshConfirmPressAfterItsLock)
{
    const std::vector<uint16_t> before = History();
    const struct {
        const char* what;
        int32_t immediate;
        bool heldBefore;
        std::vector<bool> keys;
        int ends;
    } cases[] = {
        // Released on 2, pressed on 3 and held through the lock: the press
        // after the release on 13 ends it.
        {"presses in the lock", 0, true, {true, false, true, true, true, true, true, true, true, true, true, true, false, true}, 14},
        {"a fresh press after the lock", 0, false, {false, false, false, false, false, false, false, false, false, false, true}, 11},
        // The press that ended the message before is still held.
        {"an immediate wait, confirm held from before", 1, true, {true, false, true}, 3},
        {"an immediate wait", 1, false, {true}, 1},
    };
    for (const auto& c : cases) {
        Play().LatchInput(false);
        SysHeadlessClearRecords();
        EXPECT_EQ(c.ends, KeyWait(c.immediate, c.heldBefore, c.keys)) << c.what;
        // Sound 12 ends a message; the press does not reach the player.
        EXPECT_EQ(1u, Count("Request 1029 12 0")) << c.what;
        EXPECT_TRUE(Play().InputLatched()) << c.what;
        EXPECT_EQ(c.ends - 1, static_cast<int>(Count("Present"))) << c.what;
    }
    // The wait's presses never entered the game's input.
    EXPECT_EQ(before, History());
}

// What the main window's close does while the loop runs, its WM_QUIT lost
// (as when the loop's queue did not exist yet): the loop posts its own, also
// when the game is inactive then (closed from the taskbar), where the loop
// runs no frame.
TEST_F(PauseLoopTest, ClosingDuringAWaitEndsItAndThenTheProgram) { CloseDuringAGameWait(true); }

TEST_F(PauseLoopTest, ClosingDuringAWaitOfAnInactiveGameEndsItAndThenTheProgram) { CloseDuringAGameWait(false); }

TEST_F(PauseLoopTest, AConversationWaitsForTheConfirmButtonAndPlayResumes)
{
    // The hero stands on the floor first, so that it could jump.
    HeadlessGameRun(60, Tick);
    const cGamePlayerChara& hero = *Play().Player1();
    ASSERT_EQ(0, hero.m_bAirborne);
    cGameFlow& flow = GiveHeroConversation();
    // While a message is up, button 1 is pressed anew every 4th frame of it;
    // afterwards it is held down for 20 frames.
    // The second message opens in the next sub-step of the same frame.
    std::vector<int> shown;  // frames each message stood
    int inMessage = 0, after = 0;
    std::string stood, text;
    bool jumped = false;
    auto ended = [&] {
        shown.push_back(inMessage);
        inMessage = 0;
        stood.clear();
    };
    SysHeadlessClearRecords();
    HeadlessGameRun(60, [&](int i) {
        Tick(i);
        if (!Play().Messages().empty()) {
            if (inMessage && text != Play().Messages().back().m_strText)
                ended();
            text = Play().Messages().back().m_strText;
            if (stood.empty())
                stood = Play().DumpWorld();
            EXPECT_EQ(stood, Play().DumpWorld()) << "the world moved during a message";
            ++inMessage;
            SysHeadlessSetKey(kVkZ, inMessage % 4 == 0);
            return;
        }
        if (inMessage)
            ended();
        if (shown.size() == 2) {
            SysHeadlessSetKey(kVkZ, ++after <= 20);
            jumped = jumped || hero.m_bJumping;
        }
    });
    SysHeadlessSetKey(kVkZ, false);
    // The first message opens with sound 11 and ignores presses for 10
    // frames; the second opens at once and takes the first fresh press.
    // The loop's last frame (the press) is not drawn.
    EXPECT_EQ((std::vector<int>{12, 4}), shown);
    EXPECT_EQ(1u, Count("Request 1029 11 0"));
    EXPECT_EQ(2u, Count("Request 1029 12 0"));
    EXPECT_EQ(2, flow.m_nCurrent);
    EXPECT_EQ(2, Play().m_nState);
    EXPECT_TRUE(Play().Messages().empty());
    // The press that ended the conversation, held on, never made the hero jump.
    EXPECT_FALSE(jumped);
    // The first window drew its opening frame box, then the text above the hero.
    EXPECT_FALSE(Lines("TextFrame Back").empty());
    EXPECT_FALSE(Lines("TextBox Blank 1 1 h16 \"こんにちは\"").empty());
}

TEST_F(PauseLoopTest, AWaitingEffectPlaysOnceWhileTheWorldStandsStill)
{
    // The sample's spark (four cells of a tenth each, 24 frames) at the
    // screen's centre, full size, waiting.
    const cDbEffect& spark = Database.m_Effects.At(1);
    ASSERT_EQ(4, spark.m_Patterns.Count());
    const std::string image = spark.m_strPath.c_str();
    cGameFlow& flow = GiveHeroCommand(KindCommand(28, {1, 0, 0, 0, 0, 0, 100, 1}));
    // The frame that runs the command, the effect's 24 frames and the turn
    // that ends the wait.
    const int32_t run = RunFrozen(25);
    EXPECT_EQ(1 + 24 + 1, run);
    EXPECT_EQ(25u, Count("Present"));
    // The spark played its cells in turn, six frames each (the first is
    // left after its first tick, as in play), ending in the wait's last
    // frame; the frame after the wait draws none.
    std::vector<int> cells;
    for (const std::string& l : SysHeadlessRecords()) {
        const size_t at = l.find(" " + image + " ");
        if (l.rfind("Blt Back ", 0) == 0 && at != std::string::npos)
            cells.push_back(std::atoi(l.c_str() + at + image.size() + 2) / 32);
    }
    std::vector<int> want;
    for (int c = 0; c < 4; ++c)
        want.insert(want.end(), c == 0 ? 5 : 6, c);
    EXPECT_EQ(want, cells);
    EXPECT_TRUE(Play().Pictures().Effects().empty());
    EXPECT_EQ(1, flow.m_nCurrent);
    EXPECT_EQ(2, Play().m_nState);
}

TEST_F(PauseLoopTest, AWaitingPictureStandsUntilItsKeyOrForItsTime)
{
    const std::string image = Database.m_Pictures.At(1).m_strPath.c_str();
    const struct {
        const char* what;
        int32_t mode, tenths, pause;
        int press;   // the wait's frame on which button 1 goes down; 0 never
        int turns;   // turns of the loop; the last one ends it undrawn
        size_t kept; // pictures left after the command
    } cases[] = {
        // A picture has no lock frames: the first fresh press ends it.
        {"until the key", 0, 0, 1, 3, 3, 0},
        {"for its time", 2, 2, 1, 0, 13, 0},
        {"for its time, a press changes nothing", 2, 2, 1, 1, 13, 0},
        {"without the pause", 2, 2, 0, 1, 0, 1},
        {"until the stage's end, nothing ends a wait", 1, 0, 1, 1, 0, 1},
    };
    for (const auto& c : cases) {
        Play().ReleasePictures();
        Play().LatchInput(false);
        SysHeadlessClearRecords();
        int turn = 0;
        SetPauseFrameHook([&] {
            ++turn;
            Tick(turn);
            SysHeadlessSetKey(kVkZ, turn == c.press);
        });
        DoShowPicture(*Play().Player1(),
                      KindCommand(31, {1, 0, 0, 0, 0, 0, 0, 100, c.mode, c.tenths, c.pause, 0, 0, 0}));
        SetPauseFrameHook(nullptr);
        SysHeadlessSetKey(kVkZ, false);
        EXPECT_EQ(c.turns, turn) << c.what;
        const size_t drawn = c.turns ? static_cast<size_t>(c.turns - 1) : 0;
        EXPECT_EQ(drawn, Count("Present")) << c.what;
        size_t pictureDraws = 0;
        for (const std::string& l : SysHeadlessRecords())
            pictureDraws += l.find(image) != std::string::npos && l.rfind("Blt", 0) == 0;
        EXPECT_EQ(drawn, pictureDraws) << c.what;
        // The key ends it with sound 1 and keeps the press from the player.
        const size_t keyEnd = c.mode == 0 && c.turns ? 1 : 0;
        EXPECT_EQ(keyEnd, Count("Request 1029 1 0")) << c.what;
        EXPECT_EQ(keyEnd != 0, Play().InputLatched()) << c.what;
        // A picture that waited goes with its surface.
        EXPECT_EQ(c.kept, Play().Pictures().ShownPictures().size()) << c.what;
        EXPECT_EQ(c.kept, PictureSurfaces.size()) << c.what;
        EXPECT_EQ(c.kept, PictureSurfaceInfos.size()) << c.what;
    }
}
