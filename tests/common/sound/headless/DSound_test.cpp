// Sound effects over the recording device of the host build.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "common/log/Log.h"
#include "common/platform/Sys.h"
#include "common/sound/DSDevice.h"
#include "common/sound/DSound.h"
#include "common/sound/headless/DSHeadless.h"
#include "common/util/Path.h"
#include "tests/support/TestSupport.h"

using tw_test::Bytes;

namespace {

// The RIFF size covers all that follows it: 4 bytes for WAVE, 24 for the fmt chunk, 8 for the data
// header and the samples, so the default 64 samples give 100. At mono 8 bit one sample is one
// byte, which is why samples also serves as the data size.
std::vector<uint8_t> WaveFile(uint16_t tag = 1, uint32_t samples = 64)
{
    Bytes b;
    b.raw({'R', 'I', 'F', 'F'}).u32(36 + samples).raw({'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    b.u32(16).u16(tag).u16(1).u32(22050).u32(22050).u16(1).u16(8);
    b.raw({'d', 'a', 't', 'a'}).u32(samples);
    // Bit 3 of the index flips every 8 samples, giving a square wave with a 16-sample period
    // around 0x80, the midpoint of unsigned 8-bit audio.
    for (uint32_t i = 0; i < samples; ++i)
        b.u8(i & 8 ? 0xC0 : 0x40);
    return b.b;
}

SOUNDDATA Def(const char* file, int buffers, int volume)
{
    SOUNDDATA d{};
    std::snprintf(d.szFile, sizeof(d.szFile), "%s", file);
    d.nBuffers = buffers;
    d.nVolume = volume;
    return d;
}

// Index of each played buffer within the entry.
std::vector<int> PlayedIndices(const cSoundEntry& entry)
{
    std::vector<int> out;
    // Taking the plays also empties the record, so each call sees only what was played since the
    // last one. The entry must still be loaded here, because the plays are matched by buffer
    // pointer; a play of a foreign buffer comes out as -1.
    for (const cDSHeadlessPlay& p : DSHeadless_TakePlays()) {
        int found = -1;
        for (int i = 0; i < entry.m_nCount; ++i)
            if (entry.m_lplpBuffers[i] == p.buffer)
                found = i;
        out.push_back(found);
    }
    return out;
}

struct SoundFixture : ::testing::Test {
    tw_test::TempDir dir;
    void SetUp() override
    {
        ASSERT_TRUE(CreateReportLog("report.txt"));
        SetErrorLog(1, "error.txt");
        RestartErrorLog();
        ASSERT_TRUE(tw_test::WriteFileBytes("se.wav", WaveFile()));
        ASSERT_TRUE(DS_Init(nullptr, 22050, 8, 1));
        // Drops plays recorded before this test, so the counts start from zero.
        DSHeadless_TakePlays();
    }
    void TearDown() override
    {
        DS_Release();
        SetErrorLog(0, "");
    }
};

} // namespace

// This test does not use the fixture because it needs to call DS_Init itself, with and without a
// failure, and so sets up its own log.
TEST(DSoundInit, PrimaryFormatAndStartFailures)
{
    tw_test::TempDir dir;
    SetErrorLog(1, "error.txt");
    RestartErrorLog();
    ASSERT_TRUE(DS_Init(nullptr, 22050, 8, 1));
    EXPECT_TRUE(DS_IsReady());
    cWaveFormat f = DSHeadless_PrimaryFormat();
    EXPECT_EQ(f.nSamplesPerSec, 22050u);
    EXPECT_EQ(f.wBitsPerSample, 8);
    EXPECT_EQ(f.nChannels, 1);
    EXPECT_EQ(f.nBlockAlign, 1);
    EXPECT_EQ(f.nAvgBytesPerSec, 22050u);
    DS_Release();
    EXPECT_FALSE(DS_IsReady());

    struct Row {
        int code;
        const char* line;
    };
    for (Row r : {Row{DSDEV_CREATE_ERR, "DIRECTSOUNDCREATE_ERR!"}, Row{DSDEV_COOPLEVEL_ERR, "SETCOOPERATIVELEVEL_ERR!"},
                  Row{DSDEV_PRIMARY_ERR, "CREATESOUNDBUFFER_ERR!"}}) {
        // Each row compares the whole log, so the line of the row before has to go first.
        SysDeleteFile("error.txt");
        RestartErrorLog();
        DSHeadless_FailCreate(r.code);
        EXPECT_FALSE(DS_Init(nullptr, 22050, 8, 1));
        EXPECT_FALSE(DS_IsReady());
        EXPECT_EQ(tw_test::ReadFileText("error.txt"), std::string(r.line) + "\r\n");
    }
    // Without sound everything runs on silently; creation succeeds unloaded.
    cSoundEntry e;
    // No se.wav was written in this test: success shows that the file is not needed while sound is
    // not ready.
    EXPECT_TRUE(DS_CreateSound(e, "se.wav", 1, 0));
    EXPECT_FALSE(e.IsLoaded());
    DS_Play(e, 0);
    EXPECT_EQ(DS_SetVolume(e, 0, -100, 0), 0);
    EXPECT_TRUE(DSHeadless_TakePlays().empty());
    SetErrorLog(0, "");
}

TEST_F(SoundFixture, BuffersArePlayedInTurn)
{
    struct Row {
        int n;
        std::vector<int> order;   // buffers used by 4 plays
    };
    // With 3 buffers the fourth play wraps round to buffer 0; with a single one every play uses it
    // again.
    for (Row r : {Row{1, {0, 0, 0, 0}}, Row{3, {0, 1, 2, 0}}, Row{2, {0, 1, 0, 1}}}) {
        SCOPED_TRACE(r.n);
        cSoundEntry e;
        ASSERT_TRUE(DS_CreateSound(e, "se.wav", r.n, 0));
        ASSERT_EQ(e.m_nCount, r.n);
        EXPECT_STREQ(e.m_szName, "se.wav");
        for (int i = 1; i < r.n; ++i)
            EXPECT_EQ(e.m_lplpBuffers[i]->source, e.m_lplpBuffers[0]) << "duplicates share buffer 0's samples";
        EXPECT_EQ(e.m_lplpBuffers[0]->bytes, 64u);
        for (int i = 0; i < 4; ++i)
            DS_Play(e, 0);
        // This has to come before the release, which would take away the pointers the plays are
        // matched against.
        EXPECT_EQ(PlayedIndices(e), r.order);
        DS_ReleaseSound(e);
        EXPECT_FALSE(e.IsLoaded());
    }
    EXPECT_EQ(DSHeadless_LiveBuffers(), 0);
}

TEST_F(SoundFixture, VolumesClamp)
{
    cSoundEntry e;
    ASSERT_TRUE(DS_CreateSound(e, "se.wav", 2, -300));
    EXPECT_EQ(DS_GetVolume(e, 0), -300);
    EXPECT_EQ(DS_GetVolume(e, 1), -300);
    struct Row {
        int volume, relative, expected;
    };
    // The rows run in order on the same buffer, so a relative one starts from the level left by
    // the row before: -500 + 700 = 200 is held at 0, and later 0 - 1200 gives -1200. The range is
    // DirectSound's, -10000 to 0 in hundredths of a decibel.
    for (Row r : {Row{-20000, 1, -10000}, Row{-500, 0, -500}, Row{700, 1, 0}, Row{-20000, 0, -10000},
                  Row{250, 0, 0}, Row{-1200, 1, -1200}}) {
        EXPECT_EQ(DS_SetVolume(e, 1, r.volume, r.relative), r.expected);
        EXPECT_EQ(DS_GetVolume(e, 1), r.expected);
    }
    EXPECT_EQ(DS_GetVolume(e, 0), -300) << "only the buffer named changes";
    // The entry has buffers 0 and 1 only. The 0 returned for a bad index is also the loudest valid
    // volume, so it cannot be told from a real result.
    EXPECT_EQ(DS_SetVolume(e, 2, -100, 0), 0) << "no such buffer";
    EXPECT_EQ(DS_GetVolume(e, -1), 0);
}

TEST_F(SoundFixture, BadFilesAreRefusedAndLogged)
{
    ASSERT_TRUE(tw_test::WriteFileBytes("adpcm.wav", WaveFile(2)));
    // Two samples make a well-formed file that is read without complaint; it is the creation of
    // the buffer that fails. That is why the report holds one line for it and two for each of the
    // others.
    ASSERT_TRUE(tw_test::WriteFileBytes("short.wav", WaveFile(1, 2)));
    cSoundEntry e;
    EXPECT_FALSE(DS_CreateSound(e, "adpcm.wav", 1, 0));
    EXPECT_FALSE(DS_CreateSound(e, "missing.wav", 2, 0));
    EXPECT_FALSE(DS_CreateSound(e, "short.wav", 1, 0));
    EXPECT_FALSE(e.IsLoaded());
    // A file that is not read is named with the reason, then as before.
    EXPECT_EQ(tw_test::ReadFileText("report.txt"),
              "LoadWave Err adpcm.wav (unsupported format (neither PCM nor float))\r\nadpcm.wav読み込み失敗！\r\n"
              "LoadWave Err missing.wav (cannot open the file)\r\nmissing.wav読み込み失敗！\r\n"
              "short.wav生成失敗！\r\n");
    EXPECT_EQ(DSHeadless_LiveBuffers(), 0);
}

TEST_F(SoundFixture, LoadSoundsLoadsWhatIsNotLoaded)
{
    ASSERT_TRUE(tw_test::WriteFileBytes("b.wav", WaveFile()));
    cCheckedVector<cSoundEntry> entries(4);
    cCheckedVector<SOUNDDATA> defs;
    defs.push_back(Def("se.wav", 1, -100));
    defs.push_back(Def("missing.wav", 1, 0));
    defs.push_back(Def("b.wav", 2, -200));
    // A file that cannot be loaded does not fail the whole call: entry 1 stays empty and the
    // entries after it are still loaded.
    ASSERT_TRUE(DS_LoadSounds(&entries, &defs, 0));
    EXPECT_TRUE(entries.At(0).IsLoaded());
    EXPECT_FALSE(entries.At(1).IsLoaded());
    EXPECT_TRUE(entries.At(2).IsLoaded());
    EXPECT_FALSE(entries.At(3).IsLoaded()) << "no definition";
    EXPECT_EQ(DS_GetVolume(entries.At(0), 0), -100);
    EXPECT_EQ(DS_GetVolume(entries.At(2), 1), -200);
    IDirectSoundBuffer* first = entries.At(0).m_lplpBuffers[0];

    // Again with a volume for all: only what is not loaded is loaded.
    defs.At(1) = Def("b.wav", 1, 0);
    // A third argument of 0 leaves each definition its own volume, while -3000 replaces it. Entry
    // 0 keeps its buffer and its -100 because it is already loaded; only entry 1 gets the new
    // volume.
    ASSERT_TRUE(DS_LoadSounds(&entries, &defs, -3000));
    EXPECT_EQ(entries.At(0).m_lplpBuffers[0], first);
    EXPECT_EQ(DS_GetVolume(entries.At(0), 0), -100);
    EXPECT_TRUE(entries.At(1).IsLoaded());
    EXPECT_EQ(DS_GetVolume(entries.At(1), 0), -3000);

    // The cursor sound plays from the remembered list.
    struct Row {
        DWORD keys;
        int axes;
        size_t plays;
    };
    // Key bits 1 and 2 count when axes has bit 1, and key bit 8 when it has bit 2. Keys 1 | 4 with
    // both axes give two plays, one for each axis; key bit 16 gives none.
    for (Row r : {Row{1, 1, 1}, Row{2, 1, 1}, Row{4, 1, 0}, Row{8, 2, 1}, Row{1, 2, 0}, Row{1 | 4, 3, 2},
                  Row{0, 3, 0}, Row{16, 3, 0}}) {
        DS_PlayCursorSE(r.keys, r.axes, 2);
        auto plays = DSHeadless_TakePlays();
        EXPECT_EQ(plays.size(), r.plays) << r.keys << " " << r.axes;
        // Entry 2 has two buffers used in turn, so which one a play lands on depends on the plays
        // before it.
        for (auto& p : plays)
            EXPECT_TRUE(p.buffer == entries.At(2).m_lplpBuffers[0] || p.buffer == entries.At(2).m_lplpBuffers[1]);
    }
    // The list given to DS_LoadSounds is still remembered, and releasing empties its entries too.
    // The vector must therefore outlive this call.
    DS_Release();
    EXPECT_EQ(DSHeadless_LiveBuffers(), 0);
    for (auto& e : entries)
        EXPECT_FALSE(e.IsLoaded());
}

TEST_F(SoundFixture, TwoThreadsShareTheRoundRobin)
{
    cSoundEntry e;
    ASSERT_TRUE(DS_CreateSound(e, "se.wav", 3, 0));
    auto play = [&] {
        for (int i = 0; i < 20000; ++i)
            DS_Play(e, 0);
    };
    std::thread a(play), b(play);
    a.join();
    b.join();
    std::map<int, int> counts;
    for (int i : PlayedIndices(e))
        ++counts[i];
    // Every play took its own turn: the three buffers share the plays evenly.
    EXPECT_EQ(counts.size(), 3u);
    EXPECT_EQ(counts[0] + counts[1] + counts[2], 40000);
    // 40000 plays over 3 buffers are 13333 each with one left over, so one buffer has 13334; hence
    // the tolerance of 1.
    for (auto& c : counts)
        EXPECT_NEAR(c.second, 40000 / 3, 1) << c.first;
    EXPECT_GE(e.m_nNext.load(), 0);
    EXPECT_LT(e.m_nNext.load(), 3);
}

TEST_F(SoundFixture, SoundsNamedOutsideTheGameFolderAreNeverOpened)
{
    // The files exist: only their names keep them from loading.
    ASSERT_TRUE(SysCreateDirectory("wave"));
    ASSERT_TRUE(tw_test::WriteFileBytes("wave\\se.wav", WaveFile()));
    char full[kPathBufferSize] = "se.wav";
    ASSERT_TRUE(MakeAbsolutePath(full));
    // The cast gives the list one element type: full would decay to char* and the literals to
    // const char*, and the type could not be deduced. The names cover an absolute path, climbs
    // above the folder, a network share, a drive without a root and a stream suffix.
    for (const char* path : {static_cast<const char*>(full), "..\\se.wav", "wave\\..\\..\\se.wav",
                             "\\\\server\\share\\se.wav", "C:se.wav", "se.wav:s"}) {
        SCOPED_TRACE(path);
        cSoundEntry e;
        EXPECT_FALSE(DS_CreateSound(e, path, 1, 0));
        EXPECT_FALSE(e.IsLoaded());
        EXPECT_NE(tw_test::ReadFileText("report.txt").find(std::string(path) + " はゲームのフォルダの外を指すため開きません"),
                  std::string::npos);
    }
    cSoundEntry inside;
    // A name may contain ".." as long as it does not climb above the folder: this one goes into
    // wave, back out and in again.
    EXPECT_TRUE(DS_CreateSound(inside, "wave\\..\\wave\\se.wav", 1, 0));
    EXPECT_TRUE(inside.IsLoaded());
}
