// MIDI stream players under Wine, up to the stream calls: winmm's own
// functions (no MIDI output exists here) and a test device in their place.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "common/log/Log.h"
#include "common/sound/MidiSet.h"
#include "common/sound/MidiStream.h"
#include "tests/common/sound/win32/FakeMidiStream.h"
#include "tests/common/sound/win32/HangingMidiOpen.h"
#include "tests/support/TestSupport.h"

using tw_test::cFakeMidiDevice;
using tw_test::cPlayedEvent;
using tw_test::WaitUntil;

namespace {

// Builds small MIDI files in memory, writes them in the fixture's SetUp and plays them through
// cMidiStream and cMidiSet. Most of the tests put a device in place of the stream functions first,
// then start, pause or stop a player, wait for the playback thread with WaitUntil, and compare the
// events, opens, closes and faults the device counted. The device is declared ahead of the
// players, so it is destroyed after them and still receives their close. Tests of failing opens
// read report.txt instead, where one line per failure is expected.
typedef std::vector<uint8_t> MidiBytes;

// Wraps the events in a format 1 file of two tracks. Numbers in MIDI files are big-endian, so
// division 96 is written as 0, 96. The events must bring their own delta times and end-of-track.
MidiBytes Song(const MidiBytes& events, uint16_t division = 96)
{
    MidiBytes b = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 2, uint8_t(division >> 8), uint8_t(division)};
    // Track 0: tempo only; track 1: the events given.
    MidiBytes t0 = {0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20, 0x00, 0xFF, 0x2F, 0x00};
    // The list holds pointers, so neither track is copied before it is appended.
    for (const MidiBytes* t : std::initializer_list<const MidiBytes*>{&t0, &events}) {
        // Only the low 16 bits of the length are written, so a track must stay below 65536 bytes.
        // LongSong's track is 2500 * 8 + 4 = 20004 bytes.
        MidiBytes head = {'M', 'T', 'r', 'k', 0, 0, uint8_t(t->size() >> 8), uint8_t(t->size())};
        b.insert(b.end(), head.begin(), head.end());
        b.insert(b.end(), t->begin(), t->end());
    }
    return b;
}

// A short song: tempo, two notes (running status), a sysex and the end.
MidiBytes ShortSong()
{
    // The bytes 0x10, 0x3C, 0x00 have no status of their own and reuse 0x90: a note-on with
    // velocity 0, which ends the note.
    return Song({0x00, 0x90, 0x3C, 0x40, 0x10, 0x3C, 0x00, 0x00, 0x40, 0x40, 0x10, 0x80, 0x40, 0x00, 0x05, 0xF0, 0x03,
                 0x7E, 0x7F, 0xF7, 0x00, 0xFF, 0x2F, 0x00});
}
// What the device must see for ShortSong, each entry starting with its ticks since the event
// before. Short messages are packed with the status lowest: 0x90, 0x3C, 0x40 becomes 0x403C90. The
// sysex has length 3 in the file but 4 here, because 0xF0 is counted too. Track 0's tempo 07 A1 20
// is 500000.
const std::vector<cPlayedEvent> kShortEvents = {
    {0, kMevtTempo | 500000, {}},
    {0, 0x403C90, {}},
    {0x10, 0x003C90, {}},
    {0, 0x404090, {}},
    {0x10, 0x004080, {}},
    {5, kMevtFLong | 4, {0xF0, 0x7E, 0x7F, 0xF7}},
    {0, kMidiEndOfTrackWord, {}},
};

// A song of 2500 notes: three buffers.
MidiBytes LongSong()
{
    MidiBytes ev;
    for (int i = 0; i < 2500; ++i) {
        // Each note starts at once and ends one tick later, with full status bytes. The mask keeps
        // the number a valid data byte: i = 130 gives note 2.
        MidiBytes on = {0x00, 0x90, uint8_t(i & 0x7F), 0x40, 0x01, 0x80, uint8_t(i & 0x7F), 0x00};
        ev.insert(ev.end(), on.begin(), on.end());
    }
    MidiBytes end = {0x00, 0xFF, 0x2F, 0x00};
    ev.insert(ev.end(), end.begin(), end.end());
    return Song(ev);
}


// The log is created before any player exists, so a test finds in report.txt only the lines of its
// own players. A failed ASSERT here keeps the test body from running.
struct MidiFixture : ::testing::Test {
    tw_test::TempDir dir;
    void SetUp() override
    {
        ASSERT_TRUE(CreateReportLog("report.txt"));
        ASSERT_TRUE(tw_test::WriteFileBytes("short.mid", ShortSong()));
        ASSERT_TRUE(tw_test::WriteFileBytes("long.mid", LongSong()));
    }
};

} // namespace

TEST_F(MidiFixture, WinmmWithoutMidiOutputIsLoggedAndHarmless)
{
    {
        // The inner scope destroys the player before the log is read, so a line written by its
        // destructor would be counted too.
        cMidiStream player("short.mid");
        ASSERT_TRUE(player.HasImage());
        player.Restart(1);
        // The state follows the request even though no stream could be opened.
        EXPECT_EQ(player.GetState(), cMidiStream::kPlaying);
        player.Stop(true);
        player.Stop(false);
        EXPECT_EQ(player.GetState(), cMidiStream::kStopped);
    }
    std::string report = tw_test::ReadFileText("report.txt");
    // rfind with position 0 matches only at the very start of the report.
    EXPECT_EQ(report.rfind("Midi short.mid Open ", 0), 0u) << report;
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 1) << "one line, with the system's error text";
}

TEST_F(MidiFixture, PlaysOnceAndStaysStoppedAndRewound)
{
    cFakeMidiDevice device;
    cMidiStream player("short.mid");
    ASSERT_TRUE(player.HasImage());
    EXPECT_EQ(device.Opens(), 1);
    EXPECT_EQ(device.Division(), 96u);
    EXPECT_EQ(device.Queued(), 1u) << "the first buffer waits, paused";
    EXPECT_FALSE(device.Running());
    player.Restart(0);
    ASSERT_TRUE(WaitUntil([&] { return player.GetState() == cMidiStream::kStopped; }));
    EXPECT_EQ(device.Played(), kShortEvents);
    // The short song fits in one buffer, so filling it again reads the image to its end.
    EXPECT_EQ(player.ReadPosition(), player.Image().size()) << "the first buffer is filled again, ready";
    EXPECT_EQ(device.Queued(), 1u);
    EXPECT_EQ(device.Faults(), 0);

    // Started again, it plays from its beginning.
    device.ClearPlayed();
    player.Restart(0);
    // The record was cleared, so exactly one end event shows that the second run reached the end
    // and did not loop.
    ASSERT_TRUE(WaitUntil([&] { return device.CountWord(kMidiEndOfTrackWord) == 1 && player.GetState() == cMidiStream::kStopped; }));
    EXPECT_EQ(device.Played(), kShortEvents);
}

TEST_F(MidiFixture, LoopsUntilStopped)
{
    cFakeMidiDevice device;
    cMidiStream player("short.mid");
    player.Restart(1);
    EXPECT_TRUE(player.IsLooping());
    // Three ends mean that the song has wrapped round at least twice.
    ASSERT_TRUE(WaitUntil([&] { return device.CountWord(kMidiEndOfTrackWord) >= 3; }));
    EXPECT_EQ(player.GetState(), cMidiStream::kPlaying);
    player.Stop(false);
    EXPECT_EQ(player.GetState(), cMidiStream::kStopped);
    std::vector<cPlayedEvent> played = device.Played();
    ASSERT_GE(played.size(), 3 * kShortEvents.size());
    // The record must be kShortEvents repeated without a gap: with 7 events a pass, event 7 is the
    // tempo again. The last pass may be cut short by Stop.
    for (size_t i = 0; i < played.size(); ++i)
        ASSERT_EQ(played[i], kShortEvents[i % kShortEvents.size()]) << i;
    // The count is taken after Stop has returned, so an event arriving during the sleep would be a
    // late one.
    size_t at = played.size();
    Sleep(50);
    EXPECT_EQ(device.Played().size(), at) << "nothing plays after Stop";
    EXPECT_EQ(device.Faults(), 0);
}

TEST_F(MidiFixture, PauseAndResume)
{
    cFakeMidiDevice device;
    cMidiStream player("long.mid");
    player.Stop(true);
    EXPECT_EQ(player.GetState(), cMidiStream::kStopped) << "pausing a stopped player does nothing";
    player.Restart(0);
    player.Stop(true);
    EXPECT_EQ(player.GetState(), cMidiStream::kPaused);
    EXPECT_FALSE(device.Running());
    // Resumes from the pause. A rewind here would play notes twice and break the exact count
    // below.
    player.Restart(0);
    EXPECT_EQ(player.GetState(), cMidiStream::kPlaying);
    ASSERT_TRUE(WaitUntil([&] { return player.GetState() == cMidiStream::kStopped; }));
    // Every note once, in order, across the buffers.
    std::vector<cPlayedEvent> played = device.Played();
    // One tempo, 2500 note-ons and 2500 note-offs, and one end: 5002 events.
    ASSERT_EQ(played.size(), 1 + 5000 + 1u);
    for (int i = 0; i < 2500; ++i) {
        // Note i has its note-on at 1 + 2i and its note-off right after. For i = 130 the words are
        // 0x400290 and 0x000280.
        EXPECT_EQ(played[1 + 2 * i].word, 0x400090u | ((i & 0x7F) << 8));
        EXPECT_EQ(played[2 + 2 * i].word, 0x000080u | ((i & 0x7F) << 8));
    }
    EXPECT_EQ(played.back().word, kMidiEndOfTrackWord);
    EXPECT_EQ(device.Faults(), 0);
}

TEST_F(MidiFixture, WindowThreadAndPlaybackThreadShareTheRefill)
{
    cFakeMidiDevice device;
    {
        cMidiStream player("long.mid");
        player.Restart(1);
        // The window thread stops, pauses and restarts while the playback
        // thread refills and loops on the device's notifications.
        for (int i = 0; i < 300; ++i) {
            // The last round is i = 299, and 299 % 4 is 3, so the loop ends with a Restart and the
            // player must be playing.
            switch (i % 4) {
            case 0: player.Stop(false); break;
            case 1: player.Restart(1); break;
            case 2: player.Stop(true); break;
            default: player.Restart(1); break;
            }
            if (i % 16 == 0)
                Sleep(1);
        }
        EXPECT_EQ(player.GetState(), cMidiStream::kPlaying);
        // Still a sound stream: the notes keep their order after the last start.
        device.ClearPlayed();
        ASSERT_TRUE(WaitUntil([&] { return device.Played().size() > 3000; }));
        std::vector<cPlayedEvent> played = device.Played();
        int pairs = 0;
        for (size_t i = 1; i < played.size(); ++i) {
            // Clearing the record can fall between a note-on and its note-off, and tempo and end
            // events lie between passes. So only a note-off directly after a note-on is compared,
            // by the note number in bits 8 to 15.
            if ((played[i].word & 0xF0) == 0x80 && (played[i - 1].word & 0xF0) == 0x90) {
                EXPECT_EQ(played[i].word & 0xFF00, played[i - 1].word & 0xFF00) << i;
                ++pairs;
            }
        }
        // Guards against a loop that compared nothing: more than 3000 events hold roughly 1500
        // pairs.
        EXPECT_GT(pairs, 1000);
        EXPECT_EQ(device.Faults(), 0) << "no buffer was queued or changed while queued";
    }
    // Destroyed while playing: the stream is closed and its thread has ended.
    EXPECT_EQ(device.Closes(), 1);
    // Asked again after the destructor, to include faults made while closing a playing stream.
    EXPECT_EQ(device.Faults(), 0);
}

TEST_F(MidiFixture, SetPlaysOneFileAtATime)
{
    cFakeMidiDevice device;
    cMidiSet set;
    set.SetCount(2);
    // The file exists with valid contents, so only its name can be the reason for the refusal.
    ASSERT_TRUE(tw_test::WriteFileBytes("short.MID", ShortSong()));
    EXPECT_FALSE(set.Play(0, "short.MID", 0)) << "the extension must be exactly mid";
    EXPECT_FALSE(set.Play(0, "missing.mid", 0));
    // A file that cannot be loaded still leaves a player in its slot, but one without an image.
    ASSERT_NE(set.Player(0), nullptr);
    EXPECT_FALSE(set.Player(0)->HasImage());
    EXPECT_TRUE(set.Play(1, "short.mid", 1));
    EXPECT_EQ(set.Player(0), nullptr) << "starting a file discards every player";
    ASSERT_NE(set.Player(1), nullptr);
    // A second end shows that the loop argument reached the player.
    ASSERT_TRUE(WaitUntil([&] { return device.CountWord(kMidiEndOfTrackWord) >= 2; }));
    EXPECT_TRUE(set.Play(0, "long.mid", 0));
    EXPECT_EQ(set.Player(1), nullptr);
    // Only short.mid and long.mid opened a stream; the two refused files did not. The one close
    // belongs to short.mid's player, discarded when long.mid started.
    EXPECT_EQ(device.Opens(), 2);
    EXPECT_EQ(device.Closes(), 1);
    set.Stop(true);
    EXPECT_EQ(set.Player(0)->GetState(), cMidiStream::kPaused);
    set.Release();
    EXPECT_EQ(set.Count(), 0);
    EXPECT_EQ(device.Closes(), 2);
}

// A driver whose open does not answer: the player waits for it a bounded
// time, reports it once and plays nothing; later players open nothing (no
// wait, no line) and the set refuses them. Let go at last, the open's thread
// closes what it got.
TEST_F(MidiFixture, AnOpenThatDoesNotAnswerIsLeftAfterAWhile)
{
    tw_test::cHangingMidiOpen driver;
    const DWORD start = GetTickCount();
    {
        cMidiStream player("short.mid");
        // The wait happens in the constructor. GetTickCount advances in steps of several
        // milliseconds, hence the 50 ms allowed below; the 3000 ms above are for a busy machine.
        EXPECT_GE(GetTickCount() - start, cMidiStream::kOpenWaitMs - 50);
        EXPECT_LT(GetTickCount() - start, cMidiStream::kOpenWaitMs + 3000);
        EXPECT_FALSE(player.IsOpen());
        // Both calls must return although no stream was ever obtained.
        player.Restart(1);
        player.Stop(false);
    }
    const DWORD later = GetTickCount();
    cMidiSet set;
    set.SetCount(1);
    EXPECT_FALSE(set.Play(0, "long.mid", 1));
    // Well under a second: the second player must not wait for the open that is still hanging.
    EXPECT_LT(GetTickCount() - later, 1000u);
    EXPECT_EQ(1, driver.Opens());
    const std::string report = tw_test::ReadFileText("report.txt");
    EXPECT_EQ(0u, report.find("Midi short.mid Open 応答がありません")) << report;
    // Still one line, so neither the calls on the first player nor the refused song added another.
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 1) << report;
    driver.LetGo();
    EXPECT_TRUE(WaitUntil([&] { return driver.Closes() == 1; }));
}

// Without any MIDI output no stream is opened: one line, and the set refuses
// the song.
TEST_F(MidiFixture, WithoutMidiOutputNothingIsOpened)
{
    struct cNoDevice {
        static UINT WINAPI NumDevs() { return 0; }
        static MMRESULT WINAPI Open(LPHMIDISTRM, LPUINT, DWORD, DWORD_PTR, DWORD_PTR, DWORD)
        {
            // ADD_FAILURE marks the test as failed but goes on, so it can be used in a function
            // that returns a value.
            ADD_FAILURE() << "opened without a device";
            return MMSYSERR_ERROR;
        }
    };
    // The null entries must never be reached: a player that called one would crash the test. The
    // error text function stays real.
    cMidiStreamApi api = {cNoDevice::Open, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                          nullptr,         nullptr, nullptr, midiOutGetErrorTextW, cNoDevice::NumDevs};
    MidiSetStreamApi(&api);
    cMidiSet set;
    set.SetCount(1);
    EXPECT_FALSE(set.Play(0, "short.mid", 1));
    // Ends the replacement while api still exists, as api is local to this test.
    MidiSetStreamApi(nullptr);
    const std::string report = tw_test::ReadFileText("report.txt");
    EXPECT_EQ(0u, report.find("Midi short.mid Open ")) << report;
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 1) << report;
}
