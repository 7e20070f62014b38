// "Vox.dll": its decoder against Debian's own decoder, damaged files, and its
// players played through winmm's wave output.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/sound/VoxPlayer.h"
#include "common/sound/WaveFile.h"
#include "tests/common/sound/win32/SoundTestFiles.h"
#include "tests/support/TestSupport.h"
#include "vox/VoxDecoder.h"

namespace {

// Returns the interleaved 16-bit samples of a WAVE fixture and its format. The checks are EXPECT
// because gtest's ASSERT macros need a function returning void; callers notice a failed read by an
// empty or mismatched result.
std::vector<int16_t> ReferenceSamples(const char* name, int* channels, int* rate)
{
    std::vector<uint8_t> bytes = tw_test::ReadFileBytes(tw_test::SoundFixture(name).c_str());
    cLoadedWave wave;
    EXPECT_TRUE(ParseWave(bytes.data(), bytes.size(), wave)) << name;
    EXPECT_EQ(wave.m_Format.wBitsPerSample, 16);
    *channels = wave.m_Format.nChannels;
    *rate = static_cast<int>(wave.m_Format.nSamplesPerSec);
    // m_Samples holds bytes, two to a sample.
    std::vector<int16_t> out(wave.m_Samples.size() / 2);
    std::memcpy(out.data(), wave.m_Samples.data(), out.size() * 2);
    return out;
}

// Decodes from the current position to the end without rewinding first, so the caller decides
// where a pass starts. The chunk is counted in frames, and the buffer has room for two channels
// per frame.
std::vector<int16_t> DecodeAll(cVoxDecoder& d, long chunk = 1000)
{
    std::vector<int16_t> out;
    std::vector<int16_t> buf(static_cast<size_t>(chunk) * 2);
    for (;;) {
        // Zero and negative results both end the loop, so a decoding error looks like an early
        // end; callers compare the sample count to tell them apart.
        long n = d.Read(buf.data(), chunk);
        if (n <= 0)
            break;
        // Read counts frames, the vector samples: 1000 stereo frames append 2000 values.
        out.insert(out.end(), buf.begin(), buf.begin() + n * d.Channels());
    }
    return out;
}

} // namespace

TEST(VoxDecoder, SamplesMatchDebiansDecoder)
{
    for (const char* song : {"song", "short"}) {
        SCOPED_TRACE(song);
        int channels = 0, rate = 0;
        std::vector<int16_t> ref = ReferenceSamples((std::string(song) + "_ref.wav").c_str(), &channels, &rate);
        ASSERT_FALSE(ref.empty());
        cVoxDecoder d;
        ASSERT_TRUE(d.Open(tw_test::SoundFixture((std::string(song) + ".ogg").c_str()).c_str()));
        EXPECT_EQ(d.Channels(), channels);
        EXPECT_EQ(d.Rate(), rate);
        // Length is in frames, so it is multiplied by the channels to compare with the sample
        // count.
        EXPECT_EQ(d.Length() * channels, static_cast<int64_t>(ref.size()));
        // An odd chunk size here and 4096 on the second pass show that the output does not depend
        // on how the reads are divided.
        std::vector<int16_t> got = DecodeAll(d, 777);
        ASSERT_EQ(got.size(), ref.size());
        int worst = 0;
        for (size_t i = 0; i < got.size(); ++i)
            worst = std::max(worst, std::abs(got[i] - ref[i]));
        EXPECT_LE(worst, 1) << "within the decoder's rounding";

        // Looping restarts at the first sample.
        ASSERT_TRUE(d.Rewind());
        std::vector<int16_t> again = DecodeAll(d, 4096);
        // Unlike the comparison with the reference, this one is exact: the same decoder must
        // repeat itself to the last bit.
        EXPECT_EQ(again, got);
    }
}

TEST(VoxDecoder, AChainedFileIsAsLongAsWhatItPlays)
{
    // Songs back to back (Ogg's chaining): the same format plays each link
    // in turn, also links that reuse a serial number (one song joined to
    // itself, or a, b, a); one of another rate and channel count ends the
    // song. Read from the first sample without a Rewind, every link plays
    // whole, once, in order: the samples are the song's own, one copy per
    // link.
    const std::vector<uint8_t> song = tw_test::ReadFileBytes(tw_test::SoundFixture("song.ogg").c_str());
    const std::vector<uint8_t> again = tw_test::ReadFileBytes(tw_test::SoundFixture("song_again.ogg").c_str());
    const std::vector<uint8_t> other = tw_test::ReadFileBytes(tw_test::SoundFixture("short.ogg").c_str());
    ASSERT_FALSE(song.empty());
    ASSERT_FALSE(again.empty());
    ASSERT_FALSE(other.empty());
    int channels = 0, rate = 0;
    const std::vector<int16_t> ref = ReferenceSamples("song_ref.wav", &channels, &rate);
    cVoxDecoder one;
    ASSERT_TRUE(one.Open(tw_test::SoundFixture("song.ogg").c_str()));
    // The length of the unchained song is the unit by which the chained lengths are measured
    // below.
    const int64_t songFrames = one.Length();
    ASSERT_GT(songFrames, 0);
    tw_test::TempDir dir;
    // The rows hold pointers to the file contents read above, so one song can stand in several
    // places without being copied. A link of another format ends the song for good: in the third
    // row a matching link follows it, yet one copy is expected.
    const struct {
        const char* name;
        std::vector<const std::vector<uint8_t>*> links;
        int copies;  // of the song played
    } rows[] = {
        {"same format twice", {&song, &again}, 2},
        {"then another format", {&song, &other}, 1},
        {"then another format, then the first again", {&song, &other, &again}, 1},
        {"one song twice, one serial", {&song, &song}, 2},
        {"a, b, a", {&song, &again, &song}, 3},
        {"a, a, a, b", {&song, &song, &song, &again}, 4},
        {"a, another format, a", {&song, &other, &song}, 1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        std::vector<uint8_t> chained;
        for (const auto* l : r.links)
            chained.insert(chained.end(), l->begin(), l->end());
        ASSERT_TRUE(tw_test::WriteFileBytes("chained.ogg", chained));
        cVoxDecoder d;
        ASSERT_TRUE(d.Open("chained.ogg"));
        EXPECT_EQ(r.copies * songFrames, d.Length());
        // The first pass reads straight after Open, so it would show an Open that leaves the
        // decoder away from the first sample. The second starts from the Rewind at the end of the
        // first.
        for (int pass = 0; pass < 2; ++pass) {
            SCOPED_TRACE(pass ? "after a rewind" : "after the open");
            const std::vector<int16_t> got = DecodeAll(d, 3000);
            // The size is settled before the samples are compared, so a lost or repeated link is
            // reported as a wrong count.
            ASSERT_EQ(static_cast<size_t>(d.Length() * d.Channels()), got.size());
            int worst = 0;
            // The modulo lines up each copy with the single reference: the first sample after a
            // whole copy is compared with ref[0] again.
            for (size_t i = 0; i < got.size(); ++i)
                worst = std::max(worst, std::abs(got[i] - ref[i % ref.size()]));
            EXPECT_LE(worst, 1);
            ASSERT_TRUE(d.Rewind());
        }
    }
}

TEST(VoxDecoder, AChainOfManyLinksPlaysEveryLinkToTheLast)
{
    // More links than a song usually has (300 of one short song, then one
    // of another tone in the same format): the song is as long as all of
    // them, and what plays is each link in turn, the last one whole.
    const std::vector<uint8_t> link = tw_test::ReadFileBytes(tw_test::SoundFixture("short.ogg").c_str());
    const std::vector<uint8_t> last = tw_test::ReadFileBytes(tw_test::SoundFixture("short_end.ogg").c_str());
    ASSERT_FALSE(link.empty());
    ASSERT_FALSE(last.empty());
    int channels = 0, rate = 0, lastChannels = 0, lastRate = 0;
    const std::vector<int16_t> linkRef = ReferenceSamples("short_ref.wav", &channels, &rate);
    const std::vector<int16_t> lastRef = ReferenceSamples("short_end_ref.wav", &lastChannels, &lastRate);
    // The last link must share the format of the others, or the song would end before it and the
    // expected samples would be wrong.
    ASSERT_EQ(channels, lastChannels);
    ASSERT_EQ(rate, lastRate);
    constexpr int kLinks = 300;
    std::vector<uint8_t> chained;
    std::vector<int16_t> expect;
    // The file and the expected samples grow in step, one reference copy per link. The different
    // last link shows whether the end of the chain was reached or an earlier link was repeated in
    // its place.
    for (int i = 0; i < kLinks; ++i) {
        chained.insert(chained.end(), link.begin(), link.end());
        expect.insert(expect.end(), linkRef.begin(), linkRef.end());
    }
    chained.insert(chained.end(), last.begin(), last.end());
    expect.insert(expect.end(), lastRef.begin(), lastRef.end());
    tw_test::TempDir dir;
    ASSERT_TRUE(tw_test::WriteFileBytes("chained.ogg", chained));
    cVoxDecoder d;
    ASSERT_TRUE(d.Open("chained.ogg"));
    // The expected vector counts samples; dividing by the channels gives frames.
    EXPECT_EQ(static_cast<int64_t>(expect.size()) / channels, d.Length());
    const std::vector<int16_t> got = DecodeAll(d, 4096);
    EXPECT_EQ(static_cast<size_t>(d.Length() * channels), got.size());
    ASSERT_EQ(expect.size(), got.size());
    int worst = 0;
    for (size_t i = 0; i < got.size(); ++i)
        worst = std::max(worst, std::abs(got[i] - expect[i]));
    EXPECT_LE(worst, 1);
}

TEST(VoxDecoder, DamagedFilesAreRefusedOrEndEarly)
{
    std::vector<uint8_t> good = tw_test::ReadFileBytes(tw_test::SoundFixture("song.ogg").c_str());
    // Makes sure that the cuts and edits below, at offsets up to 60, fall inside the file.
    ASSERT_GT(good.size(), 2000u);
    tw_test::TempDir dir;
    struct Row {
        const char* name;
        std::vector<uint8_t> bytes;
        int opens;   // 0 refused, 1 opened, 2 either (as Debian's decoder does)
    };
    std::vector<uint8_t> cut50(good.begin(), good.begin() + 50);
    std::vector<uint8_t> noMagic = good;
    noMagic[0] = 'X';
    std::vector<uint8_t> badHeader = good;
    // XOR with a nonzero value changes each of these thirty bytes, whatever they held.
    for (size_t i = 30; i < 60; ++i)
        badHeader[i] ^= 0x5A;
    std::vector<uint8_t> garbage(4096);
    // A fixed seed gives the same bytes on every run, so a failure can be repeated. The unsigned
    // product wraps by definition, and the byte is taken from bits 16 to 23 because the low bits
    // of such a generator repeat after short periods.
    uint32_t x = 12345;
    for (auto& b : garbage)
        b = static_cast<uint8_t>((x = x * 1103515245 + 12345) >> 16);
    std::vector<uint8_t> holed = good;
    // Zeroes the middle fifth and keeps the size: in a file of 10000 bytes, offsets 4000 to 5999.
    std::fill(holed.begin() + holed.size() * 2 / 5, holed.begin() + holed.size() * 3 / 5, 0);
    std::vector<uint8_t> cut70(good.begin(), good.begin() + good.size() * 7 / 10);
    std::vector<uint8_t> wave = tw_test::ReadFileBytes(tw_test::SoundFixture("short_ref.wav").c_str());
    std::vector<Row> rows = {
        {"empty", {}, 0},
        {"cut inside the first page", cut50, 0},
        {"no capture pattern", noMagic, 0},
        {"damaged identification header", badHeader, 0},
        {"random bytes", garbage, 0},
        {"a WAVE file", wave, 0},
        {"pages zeroed in the middle", holed, 2},
        {"cut at 70%", cut70, 2},
    };
    cVoxDecoder full;
    ASSERT_TRUE(full.Open(tw_test::SoundFixture("song.ogg").c_str()));
    // The sample count of the undamaged song is the bound for whatever the damaged copies yield.
    size_t fullSamples = DecodeAll(full).size();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_TRUE(tw_test::WriteFileBytes("damaged.ogg", r.bytes));
        cVoxDecoder d;
        bool opened = d.Open("damaged.ogg");
        // For rows marked 2 either result of Open is accepted, but a file that opens must still
        // pass the check below.
        if (r.opens != 2) {
            EXPECT_EQ(opened, r.opens == 1);
        }
        // What opens decodes to its end, never more than the whole song.
        if (opened) {
            // Strictly less, because both files that may open have lost part of their data.
            // Returning from DecodeAll also shows that reading comes to an end.
            EXPECT_LT(DecodeAll(d).size(), fullSamples);
        }
        // Asking for no frames must give 0 both after a refused Open and at the end of a decoded
        // file.
        EXPECT_EQ(d.Read(nullptr, 0), 0);
    }
    cVoxDecoder missing;
    EXPECT_FALSE(missing.Open("nothere.ogg"));
    // Rewind must report failure on a decoder that has no file open.
    EXPECT_FALSE(missing.Rewind());
}

namespace {

// The library loaded as the programs load it, by its export "CreateVox".
struct VoxLibrary {
    // Members are initialised in the order they are declared, so module must stay before create,
    // which uses it. If the load fails both are null, and the test checks them before calling.
    HMODULE module = LoadLibraryW(SjisToWide(tw_test::ProgramFolder() + "Vox.dll").c_str());
    CreateVoxFn create = module ? reinterpret_cast<CreateVoxFn>(reinterpret_cast<void*>(GetProcAddress(module, "CreateVox"))) : nullptr;
    // Unloading removes the code of the players the library made, so a player must be destroyed
    // before this object goes out of scope.
    ~VoxLibrary()
    {
        if (module)
            FreeLibrary(module);
    }
};

// Waits (asking the player) until it stops playing; false after 10 s.
bool WaitUntilStopped(cVoxPlayer* p)
{
    return tw_test::WaitUntil([p] { return !p->IsPlaying(); });
}

} // namespace

TEST(VoxPlayer, PlaysOnceLoopsAndStops)
{
    VoxLibrary lib;
    ASSERT_NE(lib.module, nullptr);
    ASSERT_NE(lib.create, nullptr);
    cVoxPlayer* p = lib.create();
    ASSERT_NE(p, nullptr);
    std::string shortSong = tw_test::SoundFixture("short.ogg");
    {
        tw_test::TempDir dir;
        // Starts with the right capture pattern but stops after six bytes, so Load has to look
        // beyond the first four to refuse it.
        ASSERT_TRUE(tw_test::WriteFileBytes("bad.ogg", {'O', 'g', 'g', 'S', 0, 2}));
        EXPECT_FALSE(p->Load("bad.ogg"));
        EXPECT_EQ(p->GetLength(), 0);
        p->Play();
        EXPECT_FALSE(p->IsPlaying()) << "nothing loaded";
    }
    ASSERT_TRUE(p->Load(shortSong.c_str()));
    int64_t length = p->GetLength();
    EXPECT_EQ(length, 6615);   // 0.3 s at 22050 Hz

    // Once: every frame played, then it stops by itself.
    p->SetLoop(0);
    p->Play();
    EXPECT_TRUE(p->IsPlaying());
    ASSERT_TRUE(WaitUntilStopped(p));
    EXPECT_EQ(p->GetPosition(), length);
    EXPECT_EQ(p->GetLoopsDone(), 0);

    // One repeat: two passes.
    p->SetLoop(1);
    p->Play();
    ASSERT_TRUE(WaitUntilStopped(p));
    // The position runs on across repeats instead of returning to zero: 2 * 6615 = 13230 frames.
    // It does not include the earlier playback, so Play starts the count afresh.
    EXPECT_EQ(p->GetPosition(), 2 * length);
    EXPECT_EQ(p->GetLoopsDone(), 1);

    // Endlessly, until stopped.
    p->SetLoop(kVoxLoopForever);
    p->Play();
    // Two finished loops are more than the previous setting of one repeat would allow, so the new
    // setting is in force.
    EXPECT_TRUE(tw_test::WaitUntil([p] { return p->GetLoopsDone() >= 2; }));
    EXPECT_TRUE(p->IsPlaying());
    p->Stop();
    EXPECT_FALSE(p->IsPlaying());
    int64_t at = p->GetPosition();
    // At 22050 Hz, 150 ms is about 3300 frames, enough for the position to move visibly if
    // playback were still running.
    Sleep(150);
    EXPECT_EQ(p->GetPosition(), at) << "nothing plays after Stop";

    // Closed: nothing to play.
    p->Close();
    // Close brings the player back to the state checked after the failed Load: no length, and Play
    // has no effect.
    EXPECT_EQ(p->GetLength(), 0);
    p->Play();
    EXPECT_FALSE(p->IsPlaying());
    // The player is released through its own method, and before lib goes out of scope and unloads
    // the code that method runs in.
    p->Destroy();
}
