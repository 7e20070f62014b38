#include <gtest/gtest.h>

#include <vector>

#include "common/util/AnimePlayer.h"
#include "tests/support/TestSupport.h"

namespace {

// The pattern table of shots: a one-time sequence and a looping one.
const int32_t kShot0[] = {0, 7, 0, 1, 7, 0, 2, 7, 0, -4, 0, 0};
const int32_t kShot1[] = {0, 8, 0, 1, 8, 0, -2, 0, 0};
const int32_t* const kShotTable[] = {kShot0, kShot1, nullptr};

std::vector<int32_t> Play(cAnimePlayer& p, int calls)
{
    std::vector<int32_t> out;
    for (int i = 0; i < calls; ++i)
        out.push_back(p.Update());
    return out;
}

// n copies of v appended to out.
void Expect(std::vector<int32_t>& out, int32_t v, int n) { out.insert(out.end(), n, v); }

} // namespace

TEST(AnimePlayer, ShotSequencesPlayValueByValue)
{
    tw_test::CloseCounter closes;
    cAnimePlayer p;
    p.Create(kShotTable);
    ASSERT_EQ(2, p.SequenceCount());

    // One-time sequence: the first frame is returned by d - 1 calls, the rest
    // by d; the end code then stays, however often Update is called.
    ASSERT_EQ(1, p.Start(0, 0));
    std::vector<int32_t> want;
    Expect(want, 0, 6);
    Expect(want, 1, 7);
    Expect(want, 2, 7);
    Expect(want, -4, 10);
    EXPECT_EQ(want, Play(p, 30));
    EXPECT_EQ(3, p.Frame());

    // Looping sequence: 0 seven times, then 1 and 0 for 8 calls each, forever.
    ASSERT_EQ(1, p.Start(1, 0));
    want.clear();
    Expect(want, 0, 7);
    for (int i = 0; i < 5; ++i) {
        Expect(want, 1, 8);
        Expect(want, 0, 8);
    }
    EXPECT_EQ(want, Play(p, static_cast<int>(want.size())));
    EXPECT_EQ(0, closes.Count());
}

TEST(AnimePlayer, HoldJumpAndShortDurations)
{
    tw_test::CloseCounter closes;
    const int32_t hold[] = {5, 3, 0, 6, 2, 0, -1, 0, 0};
    // The last frame before the jump is no-interrupt; the jump is forced anyway.
    const int32_t jump[] = {1, 2, 1, -3, 2, 0};
    const int32_t target[] = {7, 3, 0, 8, 0, 0, 9, 1, 0, -4, 0, 0};
    const int32_t* const table[] = {hold, jump, target, nullptr};
    cAnimePlayer p;
    p.Create(table);

    p.Start(0, 1);
    std::vector<int32_t> want = {5, 5, 6, 6, 6, 6, 6, 6, 6, 6};
    EXPECT_EQ(want, Play(p, 10));

    p.Start(1, 1);
    // Durations 0 and 1 last one call each.
    want = {1, 7, 7, 7, 8, 9, -4};
    EXPECT_EQ(want, Play(p, 7));
    EXPECT_EQ(2, p.Sequence());
    EXPECT_EQ(0, closes.Count());
}

TEST(AnimePlayer, NoInterruptFramesRefuseUnforcedStartAndChange)
{
    const int32_t guarded[] = {3, 4, 1, 4, 4, 0, -2, 0, 0};
    const int32_t other[] = {9, 5, 0, -1, 0, 0};
    const int32_t* const table[] = {guarded, other, nullptr};
    cAnimePlayer p;
    p.Create(table);
    p.Start(0, 1);
    p.Update();

    EXPECT_EQ(0, p.Start(1, 0));
    EXPECT_EQ(0, p.Change(1, 0));
    EXPECT_EQ(0, p.Sequence());
    // The refused start changed nothing: the frame plays on to its end.
    std::vector<int32_t> want = {3, 3, 4};
    EXPECT_EQ(want, Play(p, 3));

    // Frame 1 is interruptible.
    EXPECT_EQ(1, p.Start(1, 0));
    EXPECT_EQ(9, p.GetValue());

    // Forced start during a no-interrupt frame switches.
    p.Start(0, 1);
    EXPECT_EQ(1, p.Start(1, 1));
    EXPECT_EQ(1, p.Sequence());
    EXPECT_EQ(0, p.Frame());
    EXPECT_EQ(0, p.Ticks());
}

TEST(AnimePlayer, ChangeToTheRunningSequenceKeepsFrameAndTicks)
{
    cAnimePlayer p;
    p.Create(kShotTable);
    p.Start(1, 0);
    Play(p, 10);  // into frame 1
    ASSERT_EQ(1, p.Frame());
    int32_t ticks = p.Ticks();
    EXPECT_EQ(1, p.Change(1, 0));
    EXPECT_EQ(1, p.Frame());
    EXPECT_EQ(ticks, p.Ticks());
    // Starting it instead restarts it.
    EXPECT_EQ(1, p.Start(1, 0));
    EXPECT_EQ(0, p.Frame());
    EXPECT_EQ(0, p.Ticks());
    // Change to another sequence is a start.
    Play(p, 3);
    EXPECT_EQ(1, p.Change(0, 0));
    EXPECT_EQ(0, p.Sequence());
    EXPECT_EQ(0, p.Ticks());
}

TEST(AnimePlayer, SequenceOfOnlyAControlCodeNeverStepsPastItsEnd)
{
    // An animation or effect without patterns is a sequence of its code alone.
    struct Case {
        int32_t code, duration;
    } cases[] = {{-4, 0}, {-2, 0}, {-1, 0}, {-3, 0}, {-3, 5}, {-7, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        tw_test::CloseCounter closes;
        const int32_t only[] = {c.code, c.duration, 1};
        const int32_t* const table[] = {only, nullptr};
        cAnimePlayer p;
        p.Create(table);
        ASSERT_EQ(1, p.Start(0, 1));
        for (int i = 0; i < 12; ++i)
            ASSERT_EQ(c.code, p.Update());
        EXPECT_EQ(0, p.Frame());
        EXPECT_EQ(c.code, p.GetValue());
        EXPECT_EQ(0, closes.Count());
    }
}

TEST(AnimePlayer, CreateTakesTheFlagsLowByteAndNullTableChangesNothing)
{
    const int32_t seq[] = {1, 3, 0x101, 2, 3, 0x100, -4, 0, 0};
    const int32_t* const table[] = {seq, nullptr};
    cAnimePlayer p;
    EXPECT_EQ(0, p.Update());  // no sequences
    EXPECT_EQ(0, p.GetValue());
    p.Create(table);
    EXPECT_EQ(0, p.Start(0, 0));  // frame 0 is no-interrupt (low byte 1)
    Play(p, 3);
    EXPECT_EQ(2, p.GetValue());
    EXPECT_EQ(1, p.Start(0, 0));  // frame 1 is not (low byte 0)

    p.Create(nullptr);
    EXPECT_EQ(1, p.SequenceCount());
    EXPECT_EQ(1, p.GetValue());
}

TEST(AnimePlayer, BadSequenceNumberIsReportedAndCloses)
{
    tw_test::CloseCounter closes;
    cAnimePlayer p;
    p.Create(kShotTable);
    p.Start(5, 1);
    p.Update();
    EXPECT_GE(closes.Count(), 1);
}

// The database window's preview hands a player new sequences while it plays:
// the old ones are dropped, the player starts over, and it keeps a copy.
TEST(AnimePlayer, SetSequencesReplacesAndRewinds)
{
    cAnimePlayer p;
    p.Create(kShotTable);
    ASSERT_EQ(1, p.Start(1, 0));
    Play(p, 10);
    ASSERT_NE(0, p.Frame() + p.Ticks());

    cCheckedVector<cAnimeSequence> preview(1);
    for (int32_t cell : {4, 5})
        preview.At(0).push_back(cAnimeFrame{cell, 2, 0});
    preview.At(0).push_back(cAnimeFrame{kAnimeRestart, 0, 0});
    p.SetSequences(preview);
    preview.At(0).At(0).m_nValue = 99;
    EXPECT_EQ(1, p.SequenceCount());
    EXPECT_EQ(0, p.Sequence());
    EXPECT_EQ(0, p.Frame());
    EXPECT_EQ(0, p.Ticks());
    EXPECT_EQ(4, p.GetValue());
    EXPECT_EQ((std::vector<int32_t>{4, 5, 5, 4, 4, 5}), Play(p, 6));
}
