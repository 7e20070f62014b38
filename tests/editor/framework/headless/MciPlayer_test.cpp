// The sound preview over the headless MCI seam, which opens files that exist
// and records every command.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/platform/Sys.h"
#include "common/platform/headless/SysHeadless.h"
#include "common/util/Path.h"
#include "editor/framework/MciPlayer.h"
#include "tests/support/TestSupport.h"

namespace {

using Lines = std::vector<std::string>;

// A folder with a few sound files and a recording player of one slot.
struct PreviewRun {
    tw_test::TempDir dir;
    cMciPlayer player;
    PreviewRun()
    {
        SysCreateDirectory("wave");
        for (const char* f : {"wave\\free.wav", "wave\\a.wav", "wave\\b.WAV", "wave\\c.Wav", "wave\\s.mid",
                              "wave\\t.MID", "wave\\t.mid", "wave\\u.ogg"})
            tw_test::WriteFileBytes(f, {'R', 'I', 'F', 'F'});
        // "t.mid" stands for "t.MID" as Windows finds it whatever the case.
        SysHeadlessSetRecording(true);
        SysHeadlessClearRecords();
        MciPlayerInit(&player);
        const char* names[] = {"wave\\free.wav", nullptr};
        EXPECT_TRUE(MciPlayerOpen(&player, "waveaudio", names));
    }
    ~PreviewRun()
    {
        MciPlayerRelease(&player);
        SysHeadlessSetRecording(false);
        SysHeadlessClearRecords();
    }
    // The commands since the last call, the device ids left out.
    Lines Take()
    {
        Lines out;
        for (const std::string& l : SysHeadlessTakeRecords()) {
            if (l.rfind("mci ", 0) != 0)
                continue;
            std::string s = l;
            size_t arrow = s.find(" -> ");
            if (arrow != std::string::npos)
                s = s.substr(0, arrow) + (s.substr(arrow + 4) == "0" ? " failed" : "");
            // "mci play 7 from ..." -> "mci play from ..."
            size_t sp = s.find(' ', 4);
            if (s.compare(4, 4, "open") != 0 && sp != std::string::npos) {
                size_t end = s.find(' ', sp + 1);
                s = s.substr(0, sp) + (end == std::string::npos ? "" : s.substr(end));
            }
            out.push_back(s);
        }
        return out;
    }
};

TEST(MciPlayer, ExtensionsChooseTheDeviceAndOthersAreRefusedWithoutTouchingIt)
{
    struct Case {
        const char* path;
        bool result;
        Lines commands;
    } cases[] = {
        {"wave\\a.wav", true, {"mci close", "mci open waveaudio wave\\a.wav", "mci play from 0 notify 0"}},
        {"wave\\b.WAV", true, {"mci close", "mci open waveaudio wave\\b.WAV", "mci play from 0 notify 0"}},
        {"wave\\s.mid", true, {"mci close", "mci open sequencer wave\\s.mid", "mci play from 0 notify 1"}},
        {"wave\\c.Wav", false, {}},
        {"wave\\u.ogg", false, {}},
        {"wave\\noext", false, {}},
        {"wave\\missing.wav", false, {"mci close", "mci open waveaudio wave\\missing.wav failed"}},
    };
    for (const Case& c : cases) {
        PreviewRun run;
        run.Take();
        EXPECT_EQ(PlayPreview(nullptr, &run.player, 0, c.path, 0), c.result) << c.path;
        EXPECT_EQ(run.Take(), c.commands) << c.path;
    }
}

// Sound names come from the project's files, which travel with the folder: a
// sound outside the working folder is refused without touching a device,
// though the file is there.
TEST(MciPlayer, ASoundOutsideTheWorkingFolderIsRefusedWithoutTouchingTheDevice)
{
    PreviewRun run;
    ASSERT_TRUE(SysCreateDirectory("game"));
    std::filesystem::current_path("game");
    SysCreateDirectory("wave");
    const std::string full = (std::filesystem::current_path().parent_path() / "wave" / "a.wav").string();
    run.Take();
    for (const char* path : {"..\\wave\\a.wav", "wave\\..\\..\\wave\\a.wav", "wave/../../wave/s.mid", full.c_str()}) {
        EXPECT_FALSE(PlayPreview(nullptr, &run.player, 0, path, 0)) << path;
        EXPECT_EQ(run.Take(), Lines()) << path;
    }
}

TEST(MciPlayer, AnUpperCaseMidiExtensionOpensALowerCaseCopyAndLeavesTheCallersPath)
{
    PreviewRun run;
    run.Take();
    char path[kPathBufferSize] = "wave\\t.MID";
    EXPECT_TRUE(PlayPreview(nullptr, &run.player, 0, path, 0));
    EXPECT_STREQ(path, "wave\\t.MID");
    EXPECT_EQ(run.Take(), (Lines{"mci close", "mci open sequencer wave\\t.mid", "mci play from 0 notify 1"}));
}

TEST(MciPlayer, ANewPreviewStopsThePlayingOneAndTheSequencerClosesEverySlot)
{
    PreviewRun run;
    ASSERT_TRUE(PlayPreview(nullptr, &run.player, 0, "wave\\s.mid", 0));
    run.Take();
    ASSERT_TRUE(PlayPreview(nullptr, &run.player, 0, "wave\\s.mid", 0));
    EXPECT_EQ(run.Take(), (Lines{"mci stop", "mci seek start", "mci close", "mci open sequencer wave\\s.mid",
                                 "mci play from 0 notify 1"}));
    // Stop after the preview ended by itself still stops and rewinds; then nothing plays.
    Stop(&run.player, 0);
    EXPECT_EQ(run.Take(), (Lines{"mci stop", "mci seek start"}));
    EXPECT_EQ(run.player.m_nPlaying, -1);
    Stop(&run.player, 0);
    EXPECT_TRUE(run.Take().empty());
    // Pause.
    MciPlay(nullptr, &run.player, 0, 0, 0, 5);
    Stop(&run.player, 1);
    EXPECT_EQ(run.Take(), (Lines{"mci play from 5 notify 0", "mci pause"}));
}

TEST(MciPlayer, ADisabledPlayerAnswersTrueAndPlaysNothing)
{
    PreviewRun run;
    MciPlayerRelease(&run.player);
    run.Take();
    EXPECT_TRUE(PlayPreview(nullptr, &run.player, 0, "wave\\a.wav", 0));
    EXPECT_TRUE(PlayPreview(nullptr, &run.player, 0, "wave\\u.ogg", 0));
    EXPECT_TRUE(ChangeSound(&run.player, 0, "waveaudio", "wave\\a.wav"));
    const char* names[] = {"wave\\a.wav", nullptr};
    EXPECT_TRUE(MciPlayerOpen(&run.player, "waveaudio", names));
    Stop(&run.player, 0);
    EXPECT_TRUE(run.Take().empty());
    // A slot outside the player is refused.
    MciPlayerInit(&run.player);
    EXPECT_FALSE(PlayPreview(nullptr, &run.player, 3, "wave\\a.wav", 0));
}

} // namespace
