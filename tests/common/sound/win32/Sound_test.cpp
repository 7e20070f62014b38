// Sound effects through DirectSound and music through the manager, under
// Wine with an ALSA device that needs no hardware, and music on a machine
// without a sound device (in a second run of this program).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "WinTypes.h"
#include <mmsystem.h>
#include <dsound.h>

#include "common/log/Log.h"
#include "common/platform/Sys.h"
#include "common/platform/win32/Sjis.h"
#include "common/sound/BgmManager.h"
#include "common/sound/DSound.h"
#include "common/sound/VoxLibrary.h"
#include "tests/common/sound/win32/FakeMidiStream.h"
#include "tests/support/win32/NoSoundDevice.h"
#include "tests/common/sound/win32/SoundTestFiles.h"
#include "tests/support/TestSupport.h"

using tw_test::Bytes;
using tw_test::WaitUntil;

namespace {

constexpr UINT kPlayRequest = WM_USER + 5;
constexpr int kToneHz = 441;   // 50 samples per period at 22050 Hz

// 8-bit mono 22050 Hz square wave of the given length.
std::vector<uint8_t> ToneWave(int ms, uint16_t tag = 1)
{
    uint32_t n = 22050u * ms / 1000;
    Bytes b;
    b.raw({'R', 'I', 'F', 'F'}).u32(36 + n).raw({'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    b.u32(16).u16(tag).u16(1).u32(22050).u32(22050).u16(1).u16(8);
    b.raw({'d', 'a', 't', 'a'}).u32(n);
    for (uint32_t i = 0; i < n; ++i)
        b.u8((i % 50) < 25 ? 0xE0 : 0x20);
    return b.b;
}

// The same tone in the forms other than 8- and 16-bit PCM that the effects
// take: the extensible format of 24 bits, float on two channels, 16 bits on
// six channels (form 0: ToneWave's own).
std::vector<uint8_t> ToneWaveAs(int ms, int form)
{
    if (form == 0)
        return ToneWave(ms);
    const uint16_t channels = form == 2 ? 2 : form == 3 ? 6 : 1;
    const uint16_t bits = form == 1 ? 24 : form == 2 ? 32 : 16;
    const uint16_t sub = form == 2 ? 3 : 1;
    const uint16_t align = static_cast<uint16_t>(channels * bits / 8);
    const uint32_t n = 22050u * ms / 1000;
    Bytes b;
    b.raw({'R', 'I', 'F', 'F'}).u32(60 + n * align).raw({'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    b.u32(40).u16(0xFFFE).u16(channels).u32(22050).u32(22050 * align).u16(align).u16(bits);
    b.u16(22).u16(bits).u32(channels == 1 ? 4 : channels == 2 ? 3 : 0x3F);
    b.u16(sub).u16(0).u16(0).u16(0x10).raw({0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71});
    b.raw({'d', 'a', 't', 'a'}).u32(n * align);
    for (uint32_t i = 0; i < n; ++i) {
        const double level = (i % 50) < 25 ? 0.75 : -0.75;
        for (uint16_t c = 0; c < channels; ++c) {
            if (form == 2) {
                float f = static_cast<float>(level);
                uint32_t u;
                std::memcpy(&u, &f, 4);
                b.u32(u);
            } else if (form == 1) {
                const int32_t v = static_cast<int32_t>(level * 8388607);
                b.u8(static_cast<uint8_t>(v)).u8(static_cast<uint8_t>(v >> 8)).u8(static_cast<uint8_t>(v >> 16));
            } else {
                const int16_t v = static_cast<int16_t>(level * 32767);
                b.u8(static_cast<uint8_t>(v)).u8(static_cast<uint8_t>(v >> 8));
            }
        }
    }
    return b.b;
}

cCheckedVector<cSoundEntry>* g_lpEntries = nullptr;
DWORD g_dwHandledOn = 0;

// Serves play requests as the game's main window does: on its own thread.
LRESULT CALLBACK SoundWndProc(HWND h, UINT msg, WPARAM w, LPARAM l)
{
    if (msg == kPlayRequest) {
        g_dwHandledOn = GetCurrentThreadId();
        DS_Play(g_lpEntries->At(static_cast<int32_t>(w)), 0);
        return 0;
    }
    return DefWindowProcW(h, msg, w, l);
}

struct SoundWindow {
    HWND hWnd = nullptr;
    SoundWindow()
    {
        WNDCLASSW wc{};
        wc.lpfnWndProc = SoundWndProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"TarnwickSoundTest";
        RegisterClassW(&wc);
        hWnd = CreateWindowW(L"TarnwickSoundTest", L"Tarnwick", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                             wc.hInstance, nullptr);
    }
    ~SoundWindow() { DestroyWindow(hWnd); }
};

bool IsPlaying(IDirectSoundBuffer* b)
{
    DWORD status = 0;
    return SUCCEEDED(b->GetStatus(&status)) && (status & DSBSTATUS_PLAYING);
}


struct SoundFixture : ::testing::Test {
    tw_test::TempDir dir;
    SoundWindow window;
    void SetUp() override
    {
        ASSERT_TRUE(CreateReportLog("report.txt"));
        ASSERT_TRUE(tw_test::WriteFileBytes("tone.wav", ToneWave(400)));
        ASSERT_TRUE(DS_Init(window.hWnd, 22050, 8, 1)) << "DirectSound needs the ALSA null or file device";
    }
    void TearDown() override { DS_Release(); }
};

// Unix path given by the test's environment, as a Windows path.
std::string CapturePath()
{
    const char* unix = std::getenv("TW_SOUND_CAPTURE");
    if (!unix)
        return "";
    std::string p = std::string("Z:") + unix;
    for (char& c : p)
        if (c == '/')
            c = '\\';
    return p;
}

} // namespace

TEST_F(SoundFixture, EffectsPlayInTurnAndVolumesClamp)
{
    cSoundEntry e;
    ASSERT_TRUE(DS_CreateSound(e, "tone.wav", 3, -500));
    ASSERT_EQ(e.m_nCount, 3);
    EXPECT_EQ(DS_GetVolume(e, 2), -500);
    // Three plays start buffers 0, 1 and 2; none cuts another short.
    for (int i = 0; i < 3; ++i) {
        DS_Play(e, 0);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(IsPlaying(e.m_lplpBuffers[k]), k <= i) << i << " " << k;
    }
    // The fourth restarts buffer 0 from its beginning.
    for (int k = 0; k < 3; ++k)
        e.m_lplpBuffers[k]->Stop();
    e.m_lplpBuffers[0]->SetCurrentPosition(4000);
    DS_Play(e, 0);
    EXPECT_TRUE(IsPlaying(e.m_lplpBuffers[0]));
    EXPECT_FALSE(IsPlaying(e.m_lplpBuffers[1]));
    DWORD play = 0, write = 0;
    ASSERT_TRUE(SUCCEEDED(e.m_lplpBuffers[0]->GetCurrentPosition(&play, &write)));
    EXPECT_LT(play, 4000u);

    EXPECT_EQ(DS_SetVolume(e, 1, -20000, 1), -10000);
    EXPECT_EQ(DS_GetVolume(e, 1), -10000);
    EXPECT_EQ(DS_SetVolume(e, 1, 20000, 1), 0);
    EXPECT_EQ(DS_GetVolume(e, 1), 0);

    // A file of a form DirectSound does not play is refused and named in
    // the log with the reason.
    ASSERT_TRUE(tw_test::WriteFileBytes("adpcm.wav", ToneWave(10, 2)));
    cSoundEntry bad;
    EXPECT_FALSE(DS_CreateSound(bad, "adpcm.wav", 1, 0));
    EXPECT_FALSE(bad.IsLoaded());
    EXPECT_EQ(tw_test::ReadFileText("report.txt"),
              "LoadWave Err adpcm.wav (unsupported format (neither PCM nor float))\r\nadpcm.wav読み込み失敗！\r\n");
    DS_ReleaseSound(e);
    EXPECT_FALSE(e.IsLoaded());
}

TEST_F(SoundFixture, RequestsFromAnotherThreadPlayOnTheWindowThread)
{
    cCheckedVector<cSoundEntry> entries(2);
    cCheckedVector<SOUNDDATA> defs(2);
    for (auto& d : defs) {
        std::snprintf(d.szFile, sizeof(d.szFile), "tone.wav");
        d.nBuffers = 1;
    }
    ASSERT_TRUE(DS_LoadSounds(&entries, &defs, 0));
    g_lpEntries = &entries;
    g_dwHandledOn = 0;
    // The requester waits inside SendMessage while this thread pumps.
    std::atomic<bool> done{false};
    std::thread requester([&] {
        SendMessageW(window.hWnd, kPlayRequest, 1, 0);
        done = true;
        PostMessageW(window.hWnd, WM_NULL, 0, 0);
    });
    MSG m;
    while (!done && GetMessageW(&m, nullptr, 0, 0) > 0)
        DispatchMessageW(&m);
    requester.join();
    EXPECT_EQ(g_dwHandledOn, GetCurrentThreadId());
    EXPECT_TRUE(IsPlaying(entries.At(1).m_lplpBuffers[0]));
    EXPECT_FALSE(IsPlaying(entries.At(0).m_lplpBuffers[0]));
    DS_Release();
    EXPECT_FALSE(entries.At(1).IsLoaded());
    g_lpEntries = nullptr;
}

struct SoundSamples : SoundFixture, ::testing::WithParamInterface<int> {};

// The tone, in each form, reaches the device.
TEST_P(SoundSamples, EffectSamplesReachTheDevice)
{
    std::string capture = CapturePath();
    if (capture.empty())
        GTEST_SKIP() << "no ALSA file device set up (run through ctest)";
    ASSERT_TRUE(tw_test::WriteFileBytes("tone.wav", ToneWaveAs(400, GetParam())));
    cSoundEntry e;
    ASSERT_TRUE(DS_CreateSound(e, "tone.wav", 1, 0));
    DS_Play(e, 0);
    ASSERT_TRUE(WaitUntil([&] { return !IsPlaying(e.m_lplpBuffers[0]); }));
    // The mixer writes ahead of what has played: wait for 200 ms more output.
    auto fileSize = [&] { return tw_test::ReadFileBytes(capture.c_str()).size(); };
    std::vector<uint8_t> head = tw_test::ReadFileBytes(capture.c_str());
    ASSERT_GE(head.size(), 44u);
    uint32_t byteRate = head[28] | (head[29] << 8) | (head[30] << 16) | (uint32_t(head[31]) << 24);
    size_t target = head.size() + byteRate / 5;
    EXPECT_TRUE(WaitUntil([&] { return fileSize() >= target; }));
    DS_Release();

    std::vector<uint8_t> bytes = tw_test::ReadFileBytes(capture.c_str());
    ASSERT_GT(bytes.size(), 44u) << capture;
    // The file device writes a WAVE header whose sizes are filled at close.
    ASSERT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    uint16_t tag = bytes[20] | (bytes[21] << 8);
    uint16_t channels = bytes[22] | (bytes[23] << 8);
    uint32_t rate = bytes[24] | (bytes[25] << 8) | (bytes[26] << 16) | (uint32_t(bytes[27]) << 24);
    uint16_t bits = bytes[34] | (bytes[35] << 8);
    ASSERT_EQ(tag, 1);
    ASSERT_TRUE(bits == 16 || bits == 32) << bits;
    const size_t frameBytes = bits / 8 * channels;
    size_t frames = (bytes.size() - 44) / frameBytes;
    // The tone: one stretch at a high level whose sign changes every half
    // period of 441 Hz (first channel, as a fraction of full scale). Wine's
    // resampler leaves a few short glitches: the usual half period counts.
    size_t loudStart = 0, loudEnd = 0, loud = 0, lastFlip = 0;
    int prev = 0;
    std::vector<size_t> halves;
    for (size_t f = 0; f < frames; ++f) {
        const uint8_t* p = &bytes[44 + f * frameBytes];
        double s = bits == 16 ? static_cast<int16_t>(p[0] | (p[1] << 8)) / 32768.0
                              : static_cast<int32_t>(p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24)) /
                                    2147483648.0;
        if (std::abs(s) > 0.1) {
            if (!loud)
                loudStart = f;
            loudEnd = f;
            ++loud;
            int sign = s > 0 ? 1 : -1;
            if (prev && sign != prev) {
                if (lastFlip)
                    halves.push_back(f - lastFlip);
                lastFlip = f;
            }
            prev = sign;
        }
    }
    ASSERT_GT(halves.size(), 100u) << "no tone in the mixed output";
    double seconds = static_cast<double>(loudEnd + 1 - loudStart) / rate;
    EXPECT_NEAR(seconds, 0.4, 0.02) << "the effect's 400 ms are in the mixed output (from frame " << loudStart << ")";
    EXPECT_GT(loud, (loudEnd - loudStart) * 8 / 10) << "one stretch, mostly at full level";
    std::sort(halves.begin(), halves.end());
    double half = static_cast<double>(halves[halves.size() / 2]);
    EXPECT_NEAR(rate / (2 * half), kToneHz, kToneHz * 0.02);
    size_t usual = std::count_if(halves.begin(), halves.end(), [&](size_t h) { return std::abs(double(h) - half) <= 1.5; });
    EXPECT_GT(usual, halves.size() * 8 / 10);
}

// Outside the macro: the commas of the name list would split its arguments.
std::string FormName(const ::testing::TestParamInfo<int>& i)
{
    static const char* const kNames[] = {"Pcm8", "Extensible24", "Float", "SixChannels"};
    return kNames[i.param];
}

INSTANTIATE_TEST_SUITE_P(Forms, SoundSamples, ::testing::Values(0, 1, 2, 3), FormName);

namespace {

struct BgmFixture : ::testing::Test {
    tw_test::TempDir dir;
    tw_test::cFakeMidiDevice device;   // outlives the manager's players
    char ogg[5][kBgmOggNameSize] = {};
    char midi[5][kBgmMidiNameSize] = {};
    cBgmManager bgm;
    std::vector<std::string> boxes;
    static BgmFixture* self;
    static int RecordBox(const char* text, const char*, UINT)
    {
        self->boxes.push_back(text);
        return IDOK;
    }
    void SetUp() override
    {
        self = this;
        SysSetMessageBoxHook(RecordBox);
        SetErrorLog(1, "error.txt");
        RestartErrorLog();
        ASSERT_TRUE(CreateReportLog("report.txt"));
        ASSERT_TRUE(SysCreateDirectory("bgm"));
        const char* names[5] = {"Title", "WorldMap", "Challenge", "Option", "Stage"};
        for (int i = 0; i < 5; ++i) {
            std::snprintf(ogg[i], sizeof(ogg[i]), "bgm\\%s.ogg", names[i]);
            std::snprintf(midi[i], sizeof(midi[i]), "bgm\\%s.mid", names[i]);
        }
        std::vector<uint8_t> song = tw_test::ReadFileBytes(tw_test::SoundFixture("short.ogg").c_str());
        ASSERT_FALSE(song.empty());
        ASSERT_TRUE(tw_test::WriteFileBytes("bgm\\Title.ogg", song));
        ASSERT_TRUE(tw_test::WriteFileBytes(
            "bgm\\Title.mid", {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96, 'M', 'T', 'r', 'k', 0, 0, 0, 12,
                               0x00, 0x90, 0x3C, 0x40, 0x60, 0x80, 0x3C, 0x00, 0x00, 0xFF, 0x2F, 0x00}));
    }
    void TearDown() override
    {
        bgm.Release();
        VoxSetLibraryPath(nullptr);
        SysSetMessageBoxHook(nullptr);
        SetErrorLog(0, "");
    }
};
BgmFixture* BgmFixture::self = nullptr;

} // namespace

TEST_F(BgmFixture, OggThroughVoxDllAndMidiThroughStreams)
{
    ASSERT_TRUE(bgm.Init(1, ogg, midi, 5)) << "Vox.dll beside the program";
    EXPECT_TRUE(boxes.empty());

    // Kind 0 with both files: the Ogg song plays through the library, looping.
    ASSERT_TRUE(bgm.Play(0, 0, 1, 0));
    EXPECT_EQ(bgm.ChannelState(0), cBgmManager::kChannelOgg);
    cVoxPlayer* player = bgm.Vox().Player(0);
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->IsPlaying());
    ASSERT_TRUE(WaitUntil([&] { return player->GetPosition() > player->GetLength(); })) << "played past its end";
    EXPECT_GE(player->GetLoopsDone(), 1);
    EXPECT_TRUE(player->IsPlaying());
    bgm.Stop();
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(bgm.CurrentSong(), 0);

    // Without its Ogg file a song falls back to its MIDI file.
    ASSERT_TRUE(tw_test::WriteFileBytes("bgm\\Stage.mid", tw_test::ReadFileBytes("bgm\\Title.mid")));
    ASSERT_TRUE(bgm.Play(0, 4, 0, 0));
    EXPECT_EQ(bgm.ChannelState(0), cBgmManager::kChannelMidi);
    cMidiStream* stream = bgm.MidiPlayers().Player(0);
    ASSERT_NE(stream, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return device.CountWord(kMidiEndOfTrackWord) == 1; })) << "played to its end";
    EXPECT_TRUE(WaitUntil([&] { return stream->GetState() == cMidiStream::kStopped; }));
    EXPECT_EQ(device.CountWord(0x403C90), 1);

    // An Ogg song again stops the MIDI players. (Song names come from data
    // files and name files inside the game's folder.)
    ASSERT_TRUE(tw_test::WriteFileBytes("bgm\\Short.ogg", tw_test::ReadFileBytes("bgm\\Title.ogg")));
    ASSERT_TRUE(bgm.SetFile(1, "bgm\\Short.ogg"));
    ASSERT_TRUE(bgm.Play(0, 1, 0, 0));
    EXPECT_EQ(bgm.ChannelState(0), cBgmManager::kChannelOgg);
    EXPECT_TRUE(WaitUntil([&] { return !bgm.Vox().Player(0)->IsPlaying(); })) << "played once";
    EXPECT_EQ(bgm.Vox().Player(0)->GetPosition(), bgm.Vox().Player(0)->GetLength());
}

// The game's requests of one slot through the real library: an Ogg song,
// a MIDI song that fails, the Ogg song again plays; the failing song asked
// for again is not tried until forgotten, and then plays once it is there.
TEST_F(BgmFixture, AFailedMidiSongDoesNotBlockTheOggSongOfItsSlot)
{
    ASSERT_TRUE(bgm.Init(1, ogg, midi, 5)) << "Vox.dll beside the program";
    ASSERT_TRUE(bgm.SetFile(4, "bgm\\Title.ogg"));
    ASSERT_TRUE(bgm.Play(0, 4, 1, 1));
    ASSERT_TRUE(bgm.SetFile(4, "bgm\\Later.mid"));
    EXPECT_FALSE(bgm.Play(0, 4, 1, 1));
    EXPECT_EQ(bgm.ChannelState(0), cBgmManager::kChannelSilent);
    EXPECT_FALSE(bgm.Vox().Player(0)->IsPlaying());
    ASSERT_TRUE(bgm.SetFile(4, "bgm\\Title.ogg"));
    EXPECT_TRUE(bgm.Play(0, 4, 1, 1));
    EXPECT_EQ(bgm.ChannelState(0), cBgmManager::kChannelOgg);
    EXPECT_TRUE(bgm.Vox().Player(0)->IsPlaying());

    ASSERT_TRUE(bgm.SetFile(4, "bgm\\Later.mid"));
    EXPECT_FALSE(bgm.Play(0, 4, 1, 1));
    const int opens = device.Opens();
    ASSERT_TRUE(tw_test::WriteFileBytes("bgm\\Later.mid", tw_test::ReadFileBytes("bgm\\Title.mid")));
    EXPECT_FALSE(bgm.Play(0, 4, 1, 1)) << "the game's repeated request";
    EXPECT_EQ(opens, device.Opens());
    bgm.ForgetFailure();
    EXPECT_TRUE(bgm.Play(0, 4, 1, 1));
    EXPECT_EQ(bgm.ChannelState(0), cBgmManager::kChannelMidi);
}

TEST_F(BgmFixture, WithoutVoxDllSongsFallBackToMidi)
{
    VoxSetLibraryPath("nowhere\\Vox.dll");
    EXPECT_FALSE(bgm.Init(1, ogg, midi, 5));
    EXPECT_EQ(boxes, std::vector<std::string>{"oggの初期化に失敗！"});
    EXPECT_EQ(tw_test::ReadFileText("error.txt"), "m_Vox.Init失敗！\r\n");
    ASSERT_TRUE(bgm.Play(0, 0, 1, 0));
    EXPECT_EQ(bgm.ChannelState(0), cBgmManager::kChannelMidi);
    ASSERT_TRUE(WaitUntil([&] { return device.CountWord(kMidiEndOfTrackWord) >= 2; })) << "looping";
    bgm.Stop();
    EXPECT_EQ(bgm.MidiPlayers().Player(0)->GetState(), cMidiStream::kStopped);
    ASSERT_TRUE(bgm.SetFile(1, "bgm\\Title.ogg"));
    EXPECT_FALSE(bgm.Play(0, 1, 1, 0));
    EXPECT_EQ(bgm.CurrentSong(), -1);
}

namespace {

const char kChildMark[] = "TW_NO_SOUND_DEVICE";

// Runs one test of this program again in a new process (marked by the
// environment variable kChildMark); its exit code, or -1.
long RunThisProgram(const char* lpTest)
{
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring cmd = std::wstring(L"\"") + self + L"\" --gtest_filter=" + SjisToWide(lpTest);
    SetEnvironmentVariableA(kChildMark, "1");
    STARTUPINFOW si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    const BOOL started = CreateProcessW(self, &cmd[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi);
    SetEnvironmentVariableA(kChildMark, nullptr);
    if (!started)
        return -1;
    DWORD code = static_cast<DWORD>(-1);
    if (WaitForSingleObject(pi.hProcess, 120000) == WAIT_OBJECT_0) {
        GetExitCodeProcess(pi.hProcess, &code);
    } else {
        TerminateProcess(pi.hProcess, 99);
        WaitForSingleObject(pi.hProcess, 10000);
    }
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
    return static_cast<long>(code);
}

// The same while the machine has no sound device.
long RunWithoutSoundDevice(const char* lpTest)
{
    tw_test::cNoSoundDevice off;
    if (!off.Active())
        return -1;
    return RunThisProgram(lpTest);
}

// The drivers' value: false when there is none.
bool AudioValue(std::wstring* out)
{
    wchar_t text[256] = {};
    DWORD size = sizeof text - sizeof(wchar_t);
    const bool found = RegGetValueW(HKEY_CURRENT_USER, L"Software\\Wine\\Drivers", L"Audio", RRF_RT_REG_SZ, nullptr,
                                    text, &size) == ERROR_SUCCESS;
    *out = found ? text : L"";
    return found;
}

} // namespace

TEST_F(BgmFixture, WithoutAWaveDeviceOggSongsFallBackToMidi)
{
    if (!std::getenv(kChildMark)) {
        EXPECT_EQ(0, RunWithoutSoundDevice("BgmFixture.WithoutAWaveDeviceOggSongsFallBackToMidi"));
        return;
    }
    // The library is there, but its players cannot be heard: the manager
    // learns it as it starts a song and plays the song's MIDI file, as it
    // does without the library.
    ASSERT_TRUE(bgm.Init(1, ogg, midi, 5));
    EXPECT_TRUE(boxes.empty());
    ASSERT_TRUE(bgm.Play(0, 0, 1, 0));
    EXPECT_EQ(bgm.ChannelState(0), cBgmManager::kChannelMidi);
    ASSERT_TRUE(WaitUntil([&] { return device.CountWord(kMidiEndOfTrackWord) >= 1; })) << "the MIDI file plays";
    bgm.Stop();
    // A song that is only an Ogg file stays silent, and is tried again next time.
    ASSERT_TRUE(bgm.SetFile(1, "bgm\\Title.ogg"));
    EXPECT_FALSE(bgm.Play(0, 1, 1, 0));
    EXPECT_EQ(bgm.CurrentSong(), -1);
    EXPECT_EQ(bgm.ChannelState(0), cBgmManager::kChannelSilent);
}

TEST(NoSoundDeviceTest, ASwitchOffLeftByAProgramEndedEarlyIsPutBackByTheNext)
{
    if (std::getenv(kChildMark)) {
        // Ends with its guard alive, as a program killed at its time limit.
        tw_test::cNoSoundDevice off;
        TerminateProcess(GetCurrentProcess(), off.Active() ? 7 : 8);
    }
    std::wstring before;
    const bool had = AudioValue(&before);
    std::wstring now;
    {
        // The switch-off of a program still running stays, through a
        // start-up's repair and a second guard's whole life.
        tw_test::cNoSoundDevice off;
        ASSERT_TRUE(off.Active());
        tw_test::cNoSoundDevice::RestoreLeftOverSwitchOff();
        EXPECT_TRUE(AudioValue(&now) && now.empty()) << "a live program's switch-off was undone";
        {
            tw_test::cNoSoundDevice inner;
            EXPECT_TRUE(inner.Active());
        }
        EXPECT_TRUE(AudioValue(&now) && now.empty()) << "a second guard ended the first one's switch-off";
    }
    EXPECT_EQ(had, AudioValue(&now));
    EXPECT_TRUE(now == before);
    const long code = RunThisProgram("NoSoundDeviceTest.ASwitchOffLeftByAProgramEndedEarlyIsPutBackByTheNext");
    EXPECT_TRUE(AudioValue(&now) && now.empty()) << "the ended program left the drivers on";
    // The next test program puts them back as it starts (it runs no test).
    EXPECT_EQ(0, RunThisProgram("NoSuchTest.*"));
    if (code != 7)
        tw_test::cNoSoundDevice::RestoreLeftOverSwitchOff();
    EXPECT_EQ(7, code);
    EXPECT_EQ(had, AudioValue(&now));
    EXPECT_TRUE(now == before) << "the drivers were not put back";
    // An empty value with no record beside it, as an earlier build of the
    // guard left one, is cleared too.
    const wchar_t none[] = L"";
    ASSERT_EQ(ERROR_SUCCESS, RegSetKeyValueW(HKEY_CURRENT_USER, L"Software\\Wine\\Drivers", L"Audio", REG_SZ, none,
                                             sizeof none));
    tw_test::cNoSoundDevice::RestoreLeftOverSwitchOff();
    EXPECT_FALSE(AudioValue(&now));
    // Records of owners that are gone however they read: the process's id
    // again but another start (Wine numbers processes afresh each session),
    // the earlier guard's form, and one that cannot be read.
    const std::wstring self = std::to_wstring(GetCurrentProcessId());
    const std::wstring saved = had ? L" 1 " + before : L" 0 ";
    const struct {
        std::wstring record;
        bool putBack;  // else the switch-off is cleared: there is nothing to put back
        const char* what;
    } kGone[] = {
        {self + L":1" + saved, true, "same id, another start"},
        {self + saved, true, "the earlier form"},
        {L"garbage", false, "unreadable"},
    };
    for (const auto& c : kGone) {
        ASSERT_EQ(ERROR_SUCCESS, RegSetKeyValueW(HKEY_CURRENT_USER, L"Software\\Wine\\Drivers", L"Audio", REG_SZ,
                                                 none, sizeof none));
        ASSERT_EQ(ERROR_SUCCESS,
                  RegSetKeyValueW(HKEY_CURRENT_USER, L"Software\\Wine\\Drivers", L"Audio before a test switched it off",
                                  REG_SZ, c.record.c_str(), static_cast<DWORD>((c.record.size() + 1) * sizeof(wchar_t))));
        tw_test::cNoSoundDevice::RestoreLeftOverSwitchOff();
        std::wstring left;
        const bool found = RegGetValueW(HKEY_CURRENT_USER, L"Software\\Wine\\Drivers",
                                        L"Audio before a test switched it off", RRF_RT_REG_SZ, nullptr, nullptr,
                                        nullptr) == ERROR_SUCCESS;
        EXPECT_FALSE(found) << c.what << ": the record stayed";
        const bool value = AudioValue(&left);
        if (c.putBack) {
            EXPECT_EQ(had, value) << c.what;
            EXPECT_TRUE(left == before) << c.what << ": the drivers were not put back";
        } else {
            EXPECT_FALSE(value) << c.what << ": the switch-off stayed";
        }
    }
    // Whatever happened above, the drivers as they were for the tests after.
    if (had)
        RegSetKeyValueW(HKEY_CURRENT_USER, L"Software\\Wine\\Drivers", L"Audio", REG_SZ, before.c_str(),
                        static_cast<DWORD>((before.size() + 1) * sizeof(wchar_t)));
    else
        RegDeleteKeyValueW(HKEY_CURRENT_USER, L"Software\\Wine\\Drivers", L"Audio");
}
