// The music manager with a fake "Vox.dll" and the headless MIDI players.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/log/Log.h"
#include "common/platform/Sys.h"
#include "common/sound/BgmManager.h"
#include "common/sound/headless/VoxHeadless.h"
#include "tests/support/TestSupport.h"

namespace {

std::vector<std::string> g_calls;   // what the fake players were asked, in order
int g_nCreated = 0;

// A player of the fake library: opens files that exist.
class cFakePlayer final : public cVoxPlayer {
public:
    bool Load(const char* p) override
    {
        g_calls.push_back(std::string("load ") + p);
        m_bLoaded = SysPathExists(p);
        return m_bLoaded;
    }
    void Play() override { g_calls.push_back("play"); m_bPlaying = m_bLoaded; }
    void Stop() override { g_calls.push_back("stop"); m_bPlaying = false; }
    void Close() override { g_calls.push_back("close"); m_bPlaying = m_bLoaded = false; }
    void SetLoop(int32_t n) override { g_calls.push_back("loop " + std::to_string(n)); }
    bool IsPlaying() override { return m_bPlaying; }
    int64_t GetPosition() override { return 0; }
    int32_t GetLoopsDone() override { return 0; }
    int64_t GetLength() override { return 0; }
    void Destroy() override
    {
        g_calls.push_back("destroy");
        delete this;
    }
    bool m_bPlaying = false;
    bool m_bLoaded = false;
};

cVoxPlayer* FakeCreateVox()
{
    ++g_nCreated;
    return new cFakePlayer;
}

std::vector<std::string> TakeCalls()
{
    std::vector<std::string> out;
    out.swap(g_calls);
    return out;
}

std::vector<std::string> g_boxes;
int RecordBox(const char* text, const char*, UINT)
{
    g_boxes.push_back(text);
    return IDOK;
}

std::vector<uint8_t> MidiFile()
{
    return {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96, 'M', 'T', 'r', 'k', 0, 0, 0, 8,
            0x00, 0x90, 0x3C, 0x40, 0x00, 0xFF, 0x2F, 0x00};
}

// The game's five song slots with their default names.
struct Tables {
    char ogg[5][kBgmOggNameSize] = {};
    char midi[5][kBgmMidiNameSize] = {};
    Tables()
    {
        const char* names[5] = {"Title", "WorldMap", "Challenge", "Option", "Stage"};
        for (int i = 0; i < 5; ++i) {
            std::snprintf(ogg[i], sizeof(ogg[i]), "bgm\\%s.ogg", names[i]);
            std::snprintf(midi[i], sizeof(midi[i]), "bgm\\%s.mid", names[i]);
        }
    }
};

struct BgmFixture : ::testing::Test {
    tw_test::TempDir dir;
    Tables tables;
    cBgmManager bgm;
    void SetUp() override
    {
        SetErrorLog(1, "error.txt");
        RestartErrorLog();
        ASSERT_TRUE(CreateReportLog("report.txt"));
        SysSetMessageBoxHook(RecordBox);
        g_boxes.clear();
        g_calls.clear();
        ASSERT_TRUE(SysCreateDirectory("bgm"));
        VoxHeadless_SetCreateVox(FakeCreateVox);
    }
    void TearDown() override
    {
        bgm.Release();
        VoxHeadless_SetCreateVox(nullptr);
        SysSetMessageBoxHook(nullptr);
        SetErrorLog(0, "");
    }
    cFakePlayer* Player(int i) { return static_cast<cFakePlayer*>(bgm.Vox().Player(i)); }
    cMidiStream* Midi(int i) { return bgm.MidiPlayers().Player(i); }
};

} // namespace

TEST_F(BgmFixture, KindZeroTriesOggThenMidi)
{
    ASSERT_TRUE(bgm.Init(1, tables.ogg, tables.midi, 5));
    EXPECT_EQ(TakeCalls(), std::vector<std::string>());
    ASSERT_EQ(bgm.Vox().Count(), 1);
    ASSERT_EQ(bgm.MidiPlayers().Count(), 1);

    // Both files missing: a failed start.
    EXPECT_FALSE(bgm.Play(0, 0, 1, 0));
    EXPECT_EQ(bgm.CurrentSong(), -1);
    EXPECT_EQ(bgm.ChannelState(0), cBgmManager::kChannelSilent);
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"close", "load bgm\\Title.ogg"}));
    // Not tried again while no other song was asked for, with force too;
    // another song's request opens the way again.
    EXPECT_FALSE(bgm.Play(0, 0, 1, 0));
    EXPECT_FALSE(bgm.Play(0, 0, 1, 1));
    EXPECT_EQ(TakeCalls(), std::vector<std::string>());
    EXPECT_FALSE(bgm.Play(0, 1, 1, 0));
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"close", "load bgm\\WorldMap.ogg"}));

    // Only the MIDI file: played as MIDI.
    ASSERT_TRUE(tw_test::WriteFileBytes("bgm\\Title.mid", MidiFile()));
    EXPECT_TRUE(bgm.Play(0, 0, 1, 0));
    EXPECT_EQ(bgm.CurrentSong(), 0);
    EXPECT_EQ(bgm.ChannelState(0), cBgmManager::kChannelMidi);
    ASSERT_NE(Midi(0), nullptr);
    EXPECT_EQ(Midi(0)->GetState(), cMidiStream::kPlaying);
    EXPECT_TRUE(Midi(0)->IsLooping());
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"close", "load bgm\\Title.ogg"}));

    // With the Ogg file: played through the player, the MIDI players stopped.
    ASSERT_TRUE(tw_test::WriteFileBytes("bgm\\Title.ogg", {1, 2, 3}));
    EXPECT_TRUE(bgm.Play(0, 0, 1, 0)) << "same song without force";
    EXPECT_EQ(TakeCalls(), std::vector<std::string>());
    EXPECT_TRUE(bgm.Play(0, 0, 0, 1));
    EXPECT_EQ(bgm.ChannelState(0), cBgmManager::kChannelOgg);
    EXPECT_EQ(bgm.Vox().PlayingIndex(), 0);
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"close", "load bgm\\Title.ogg", "loop 0", "play"}));
    ASSERT_NE(Midi(0), nullptr);
    EXPECT_EQ(Midi(0)->GetState(), cMidiStream::kStopped);

    // A MIDI song next stops the Ogg player.
    ASSERT_TRUE(tw_test::WriteFileBytes("bgm\\Stage.mid", MidiFile()));
    EXPECT_TRUE(bgm.Play(0, 4, 0, 0));
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"stop", "close", "load bgm\\Stage.ogg"}));
    EXPECT_EQ(bgm.Vox().PlayingIndex(), -1);
    EXPECT_EQ(Midi(0)->GetState(), cMidiStream::kPlaying);
    EXPECT_FALSE(Midi(0)->IsLooping());

    // Stop keeps the current song: the same request changes nothing, force restarts.
    bgm.Stop();
    EXPECT_EQ(Midi(0)->GetState(), cMidiStream::kStopped);
    EXPECT_EQ(bgm.CurrentSong(), 4);
    EXPECT_TRUE(bgm.Play(0, 4, 0, 0));
    EXPECT_EQ(Midi(0)->GetState(), cMidiStream::kStopped);
    EXPECT_TRUE(bgm.Play(0, 4, 1, 1));
    EXPECT_EQ(Midi(0)->GetState(), cMidiStream::kPlaying);
}

// A song that fails is reported once: asked for again (its screen starts
// again) it is not tried until another song has been asked for, whether that
// one played or failed; another file in its slot (the next stage's music) is
// another song.
TEST_F(BgmFixture, AFailedSongIsReportedOnceUntilAnotherSong)
{
    ASSERT_TRUE(bgm.Init(1, tables.ogg, tables.midi, 5));
    auto lines = [](const char* file) {
        const std::string report = tw_test::ReadFileText("report.txt");
        const std::string line = std::string("Midi ") + file + " Create";
        size_t n = 0;
        for (size_t at = report.find(line); at != std::string::npos; at = report.find(line, at + 1))
            ++n;
        return n;
    };
    ASSERT_TRUE(bgm.SetFile(4, "bgm\\Gone.mid"));
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(bgm.Play(0, 4, 1, 1));
    EXPECT_EQ(1u, lines("bgm\\Gone.mid"));
    ASSERT_TRUE(bgm.SetFile(4, "bgm\\Lost.mid"));
    EXPECT_FALSE(bgm.Play(0, 4, 1, 1));
    EXPECT_EQ(1u, lines("bgm\\Lost.mid"));
    ASSERT_TRUE(bgm.SetFile(4, "bgm\\Gone.mid"));
    EXPECT_FALSE(bgm.Play(0, 4, 1, 1));
    EXPECT_EQ(2u, lines("bgm\\Gone.mid"));
    ASSERT_TRUE(tw_test::WriteFileBytes("bgm\\Title.mid", MidiFile()));
    EXPECT_FALSE(bgm.Play(0, 4, 1, 1));
    EXPECT_TRUE(bgm.Play(0, 0, 1, 1));
    EXPECT_FALSE(bgm.Play(0, 4, 1, 1));
    EXPECT_EQ(3u, lines("bgm\\Gone.mid"));
    EXPECT_EQ(bgm.ChannelState(0), cBgmManager::kChannelSilent);
}

// The memo of a failed song holds its kind and only the names that kind
// tries: a song of the other kind in the same slot is tried (the name a
// MIDI song left behind does not make an Ogg song the failed one), and an
// author's explicit play tries a failed song again; the game's repeated
// requests for a song that keeps failing still stop at the first.
TEST_F(BgmFixture, TheFailureMemoFollowsTheKindAndIsForgottenOnRequest)
{
    ASSERT_TRUE(bgm.Init(1, tables.ogg, tables.midi, 5));
    ASSERT_TRUE(tw_test::WriteFileBytes("bgm\\A.ogg", {1}));
    const auto loads = [] {
        int n = 0;
        for (const std::string& call : TakeCalls())
            n += call.rfind("load ", 0) == 0;
        return n;
    };
    ASSERT_TRUE(bgm.SetFile(0, "bgm\\A.ogg"));
    EXPECT_TRUE(bgm.Play(0, 0, 1, 1));
    ASSERT_TRUE(bgm.SetFile(0, "bgm\\B.mid"));
    EXPECT_FALSE(bgm.Play(0, 0, 1, 1));
    EXPECT_FALSE(bgm.Play(0, 0, 1, 1)) << "the same failed song again";
    ASSERT_TRUE(bgm.SetFile(0, "bgm\\A.ogg"));
    TakeCalls();
    EXPECT_TRUE(bgm.Play(0, 0, 1, 1)) << "an Ogg song after a failed MIDI song in the slot";
    EXPECT_EQ(bgm.ChannelState(0), cBgmManager::kChannelOgg);
    EXPECT_EQ(1, loads());

    // A missing Ogg song: refused again until forgotten; once the file is in
    // place a forgotten failure plays.
    ASSERT_TRUE(bgm.SetFile(0, "bgm\\C.ogg"));
    EXPECT_FALSE(bgm.Play(0, 0, 1, 1));
    EXPECT_EQ(1, loads());
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(bgm.Play(0, 0, 1, 1));
    EXPECT_EQ(0, loads()) << "the game's repeated requests are not tried";
    bgm.ForgetFailure();
    EXPECT_FALSE(bgm.Play(0, 0, 1, 1));
    EXPECT_EQ(1, loads());
    ASSERT_TRUE(tw_test::WriteFileBytes("bgm\\C.ogg", {1}));
    EXPECT_FALSE(bgm.Play(0, 0, 1, 1));
    EXPECT_EQ(0, loads());
    bgm.ForgetFailure();
    EXPECT_TRUE(bgm.Play(0, 0, 1, 1));
    EXPECT_EQ(bgm.ChannelState(0), cBgmManager::kChannelOgg);
    TakeCalls();

    // A name of neither kind tries both files: both count.
    ASSERT_FALSE(bgm.SetFile(1, "bgm\\D.Ogg"));
    EXPECT_FALSE(bgm.Play(0, 1, 1, 1));
    EXPECT_FALSE(bgm.Play(0, 1, 1, 1));
    EXPECT_EQ(1, loads());
    std::snprintf(tables.midi[1], kBgmMidiNameSize, "bgm\\E.mid");
    EXPECT_FALSE(bgm.Play(0, 1, 1, 1));
    EXPECT_EQ(1, loads()) << "another MIDI name is another song";
}

TEST_F(BgmFixture, KindsFromSetFileLimitTheAttempts)
{
    ASSERT_TRUE(bgm.Init(1, tables.ogg, tables.midi, 5));
    struct Row {
        const char* path;
        bool result;
        int kind;
        const char* ogg;
        const char* midi;
    };
    std::vector<Row> rows = {
        {"bgm\\A.MID", true, cBgmManager::kKindMidi, "bgm\\Title.ogg", "bgm\\A.mid"},
        {"bgm\\b.mid", true, cBgmManager::kKindMidi, "bgm\\Title.ogg", "bgm\\b.mid"},
        {"bgm\\c.ogg", true, cBgmManager::kKindOgg, "bgm\\c.ogg", "bgm\\Title.mid"},
        {"bgm\\D.OGG", true, cBgmManager::kKindOgg, "bgm\\D.OGG", "bgm\\Title.mid"},
        {"wave\\e.wav", false, cBgmManager::kKindUnknown, "wave\\e.wav", "wave\\e.wav"},
        {"bgm\\f.Mid", false, cBgmManager::kKindUnknown, "bgm\\f.Mid", "bgm\\f.Mid"},
        {"bgm\\noext", false, cBgmManager::kKindUnknown, "", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.path);
        Tables fresh;
        std::memcpy(tables.ogg, fresh.ogg, sizeof(fresh.ogg));
        std::memcpy(tables.midi, fresh.midi, sizeof(fresh.midi));
        EXPECT_EQ(bgm.SetFile(0, r.path), r.result);
        EXPECT_EQ(bgm.Kind(0), r.kind);
        EXPECT_STREQ(tables.ogg[0], r.ogg);
        EXPECT_STREQ(tables.midi[0], r.midi);
    }
    EXPECT_FALSE(bgm.SetFile(5, "x.ogg")) << "no such slot";

    // Kind 1 never falls back to MIDI, kind 2 never tries Ogg.
    ASSERT_TRUE(tw_test::WriteFileBytes("bgm\\x.mid", MidiFile()));
    ASSERT_TRUE(tw_test::WriteFileBytes("bgm\\x.ogg", {1}));
    ASSERT_TRUE(bgm.SetFile(1, "bgm\\y.ogg"));
    std::snprintf(tables.midi[1], kBgmMidiNameSize, "bgm\\x.mid");
    TakeCalls();
    EXPECT_FALSE(bgm.Play(0, 1, 1, 0));
    EXPECT_EQ(Midi(0), nullptr);
    ASSERT_TRUE(bgm.SetFile(2, "bgm\\x.MID"));
    std::snprintf(tables.ogg[2], kBgmOggNameSize, "bgm\\x.ogg");
    TakeCalls();
    EXPECT_TRUE(bgm.Play(0, 2, 1, 0));
    EXPECT_EQ(bgm.ChannelState(0), cBgmManager::kChannelMidi);
    EXPECT_EQ(TakeCalls(), std::vector<std::string>()) << "no Ogg attempt";
    // A damaged MIDI file is a failed start.
    ASSERT_TRUE(tw_test::WriteFileBytes("bgm\\bad.mid", {'M', 'T', 'h', 'd', 0, 0, 0, 9}));
    ASSERT_TRUE(bgm.SetFile(3, "bgm\\bad.mid"));
    EXPECT_FALSE(bgm.Play(0, 3, 1, 0));
    EXPECT_EQ(bgm.CurrentSong(), -1);
    EXPECT_EQ(bgm.ChannelState(0), cBgmManager::kChannelSilent);
    // A song or channel that does not exist fails the same way.
    EXPECT_FALSE(bgm.Play(0, 7, 1, 0));
    EXPECT_FALSE(bgm.Play(3, 2, 1, 0));
    EXPECT_EQ(bgm.CurrentSong(), -1);
}

TEST_F(BgmFixture, SongsNamedOutsideTheGameFolderAreNeverOpened)
{
    ASSERT_TRUE(bgm.Init(1, tables.ogg, tables.midi, 5));
    // Both files exist beside the folder's own songs; only the names differ.
    ASSERT_TRUE(tw_test::WriteFileBytes("bgm\\Title.ogg", {1}));
    ASSERT_TRUE(tw_test::WriteFileBytes("bgm\\Title.mid", MidiFile()));
    std::snprintf(tables.ogg[0], kBgmOggNameSize, "..\\bgm\\Title.ogg");
    std::snprintf(tables.midi[0], kBgmMidiNameSize, "bgm\\..\\..\\Title.mid");
    std::snprintf(tables.ogg[1], kBgmOggNameSize, "C:\\bgm\\Title.ogg");
    std::snprintf(tables.midi[1], kBgmMidiNameSize, "\\\\server\\bgm\\Title.mid");
    TakeCalls();
    for (int song : {0, 1}) {
        SCOPED_TRACE(song);
        EXPECT_FALSE(bgm.Play(0, song, 1, 0));
        EXPECT_EQ(bgm.ChannelState(0), cBgmManager::kChannelSilent);
        // The player library is never handed the name.
        for (const std::string& call : TakeCalls())
            EXPECT_NE(0u, call.rfind("load ", 0)) << call;
        const std::string report = tw_test::ReadFileText("report.txt");
        EXPECT_NE(report.find(std::string(tables.ogg[song]) + " はゲームのフォルダの外を指すため開きません"), std::string::npos);
        EXPECT_NE(report.find(std::string(tables.midi[song]) + " はゲームのフォルダの外を指すため開きません"), std::string::npos);
    }
    // The same songs under their own names play.
    std::snprintf(tables.midi[0], kBgmMidiNameSize, "bgm\\Title.mid");
    EXPECT_TRUE(bgm.Play(0, 0, 1, 0));
}

TEST_F(BgmFixture, WithoutTheLibraryMidiStillPlays)
{
    VoxHeadless_SetCreateVox(nullptr);
    EXPECT_FALSE(bgm.Init(1, tables.ogg, tables.midi, 5));
    EXPECT_TRUE(bgm.IsEnabled());
    EXPECT_EQ(g_boxes, std::vector<std::string>{"oggの初期化に失敗！"});
    EXPECT_EQ(tw_test::ReadFileText("error.txt"), "m_Vox.Init失敗！\r\n");
    EXPECT_EQ(bgm.Vox().Count(), 0);

    ASSERT_TRUE(tw_test::WriteFileBytes("bgm\\Title.ogg", {1}));
    ASSERT_TRUE(tw_test::WriteFileBytes("bgm\\Title.mid", MidiFile()));
    EXPECT_TRUE(bgm.Play(0, 0, 1, 0));
    EXPECT_EQ(bgm.ChannelState(0), cBgmManager::kChannelMidi);
    ASSERT_TRUE(bgm.SetFile(1, "bgm\\Title.ogg"));
    EXPECT_FALSE(bgm.Play(0, 1, 1, 0));
    ASSERT_NE(Midi(0), nullptr);
    EXPECT_EQ(Midi(0)->GetState(), cMidiStream::kStopped) << "a failed start leaves no music";
}

TEST_F(BgmFixture, ChannelsAndRelease)
{
    ASSERT_TRUE(bgm.Init(2, tables.ogg, tables.midi, 5));
    EXPECT_EQ(g_nCreated >= 2, true);
    ASSERT_TRUE(tw_test::WriteFileBytes("bgm\\Title.ogg", {1}));
    ASSERT_TRUE(tw_test::WriteFileBytes("bgm\\WorldMap.ogg", {1}));
    EXPECT_TRUE(bgm.Play(0, 0, 1, 0));
    EXPECT_TRUE(Player(0)->m_bPlaying);
    // Only one Ogg plays at a time across the channels.
    EXPECT_TRUE(bgm.Play(1, 1, 1, 0));
    EXPECT_FALSE(Player(0)->m_bPlaying);
    EXPECT_TRUE(Player(1)->m_bPlaying);
    EXPECT_EQ(bgm.Vox().PlayingIndex(), 1);
    EXPECT_EQ(VoxHeadless_LoadedLibraries(), 1);
    TakeCalls();

    bgm.Release();
    EXPECT_FALSE(bgm.IsEnabled());
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"destroy", "destroy"}));
    EXPECT_EQ(VoxHeadless_LoadedLibraries(), 0);
    // Disabled: every operation does nothing.
    EXPECT_TRUE(bgm.Play(0, 2, 1, 1));
    EXPECT_TRUE(bgm.SetFile(0, "x.ogg"));
    EXPECT_STREQ(tables.ogg[0], "bgm\\Title.ogg");
    bgm.Stop();
    EXPECT_EQ(TakeCalls(), std::vector<std::string>());

    // Init again after a release (the music option switched back on).
    ASSERT_TRUE(bgm.Init(1, tables.ogg, tables.midi, 5));
    EXPECT_TRUE(bgm.Play(0, 0, 1, 0));
    EXPECT_EQ(bgm.ChannelState(0), cBgmManager::kChannelOgg);
}
