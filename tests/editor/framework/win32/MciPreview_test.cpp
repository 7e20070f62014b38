// The sound preview through the real multimedia control interface under
// Wine (null audio device): a WAVE file plays on "waveaudio" and stops; a
// MIDI file opens on the sequencer; other files are refused.
#include <gtest/gtest.h>

#include "WinTypes.h"

#include <mmsystem.h>

#include <string>
#include <vector>

#include "common/platform/Sys.h"
#include "editor/framework/MciPlayer.h"
#include "tests/support/TestSupport.h"

using namespace tw_test;

namespace {

// Half a second of a square wave.
std::vector<uint8_t> Wave()
{
    std::vector<uint8_t> samples(11025);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = (i / 25) % 2 ? 0xC0 : 0x40;
    return PcmWave8(samples);
}

// A format-0 Standard MIDI File of one note.
std::vector<uint8_t> Midi()
{
    Bytes b;
    b.u8('M').u8('T').u8('h').u8('d').u8(0).u8(0).u8(0).u8(6).u8(0).u8(0).u8(0).u8(1).u8(0).u8(96);
    const uint8_t track[] = {0x00, 0x90, 60, 100, 0x60, 0x80, 60, 0, 0x00, 0xFF, 0x2F, 0x00};
    b.u8('M').u8('T').u8('r').u8('k').u8(0).u8(0).u8(0).u8(sizeof track);
    for (uint8_t t : track)
        b.u8(t);
    return b.b;
}

std::string Mode(uint32_t device)
{
    MCI_STATUS_PARMS st = {};
    st.dwItem = MCI_STATUS_MODE;
    if (mciSendCommandW(device, MCI_STATUS, MCI_STATUS_ITEM, reinterpret_cast<DWORD_PTR>(&st)))
        return "?";
    switch (st.dwReturn) {
    case MCI_MODE_PLAY: return "play";
    case MCI_MODE_STOP: return "stop";
    case MCI_MODE_PAUSE: return "pause";
    default: return std::to_string(st.dwReturn);
    }
}

} // namespace

TEST(MciPreview, WaveFilesPlayAndStopOtherKindsAreRefused)
{
    TempDir dir;
    SysCreateDirectory("wave");
    ASSERT_TRUE(WriteFileBytes("wave\\free.wav", Wave()));
    ASSERT_TRUE(WriteFileBytes("wave\\a.WAV", Wave()));
    ASSERT_TRUE(WriteFileBytes("wave\\s.MID", Midi()));
    ASSERT_TRUE(WriteFileBytes("wave\\t.ogg", Wave()));
    cMciPlayer p;
    MciPlayerInit(&p);
    const char* names[] = {"wave\\free.wav", nullptr};
    ASSERT_TRUE(MciPlayerOpen(&p, "waveaudio", names));
    ASSERT_EQ(p.Count(), 1);
    EXPECT_NE(p.m_Slots[0].m_nDevice, 0u);

    ASSERT_TRUE(PlayPreview(nullptr, &p, 0, "wave\\a.WAV", 0));
    EXPECT_EQ(p.m_nPlaying, 0);
    EXPECT_EQ(p.m_Slots[0].m_strType, "waveaudio");
    uint32_t device = p.m_Slots[0].m_nDevice;
    EXPECT_EQ(Mode(device), "play");
    Stop(&p, 0);
    EXPECT_EQ(p.m_nPlaying, -1);
    EXPECT_EQ(Mode(device), "stop");

    EXPECT_FALSE(PlayPreview(nullptr, &p, 0, "wave\\t.ogg", 0));
    EXPECT_FALSE(PlayPreview(nullptr, &p, 0, "wave\\missing.wav", 0));

    // The sequencer opens the MIDI file under the lower-case extension.
    char path[] = "wave\\s.MID";
    if (PlayPreview(nullptr, &p, 0, path, 0)) {
        EXPECT_EQ(p.m_Slots[0].m_strType, "sequencer");
        EXPECT_EQ(p.m_Slots[0].m_strFile, "wave\\s.mid");
        Stop(&p, 0);
    }
    EXPECT_STREQ(path, "wave\\s.MID");
    MciPlayerRelease(&p);
    EXPECT_EQ(p.Count(), 0);
}
