/*
 * Assembles WAVE files from single chunks in memory and checks what ParseWave accepts, what it
 * refuses and which samples it hands back. The builders can write sizes, tags and alignments that
 * do not match the contents, and the tables of cases pair each such file with its expected result.
 * Samples of 8 and 16 bits on one or two channels come back as they are, while the other supported
 * formats are compared as 16-bit samples after conversion. Where sox is installed, files made by
 * it are loaded as well and compared with its own conversion.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "common/sound/WaveFile.h"
#include "tests/support/TestSupport.h"

using tw_test::Bytes;

namespace {

void Tag(Bytes& b, const char* id) { b.raw(std::vector<uint8_t>(id, id + 4)); }

// Writes a plain \"fmt \" chunk whose byte rate and block size follow from the other fields: 2
// channels of 16 bits give a block of 4. A size above 16 appends zero bytes, which also makes the
// cbSize field zero.
std::vector<uint8_t> Fmt(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits, uint32_t size = 16)
{
    Bytes b;
    Tag(b, "fmt ");
    b.u32(size).u16(tag).u16(channels).u32(rate).u32(rate * channels * bits / 8).u16(channels * bits / 8).u16(bits);
    for (uint32_t i = 16; i < size; ++i)
        b.u8(0);
    return b.b;
}

// declared goes into the size field whatever the body's length is. No pad byte is added after an
// odd body; a case that needs one puts it in as a separate piece.
std::vector<uint8_t> Chunk(const char* id, const std::vector<uint8_t>& body, uint32_t declared)
{
    Bytes b;
    Tag(b, id);
    b.u32(declared).raw(body);
    return b.b;
}
std::vector<uint8_t> Chunk(const char* id, const std::vector<uint8_t>& body)
{
    return Chunk(id, body, static_cast<uint32_t>(body.size()));
}

// A negative riffSize stands for the true size: the chunks plus 4 for the \"WAVE\" tag. Any other
// value is written as given.
std::vector<uint8_t> Riff(const std::vector<std::vector<uint8_t>>& chunks, int64_t riffSize = -1)
{
    Bytes inner;
    for (const auto& c : chunks)
        inner.raw(c);
    Bytes b;
    Tag(b, "RIFF");
    b.u32(riffSize < 0 ? static_cast<uint32_t>(inner.b.size() + 4) : static_cast<uint32_t>(riffSize));
    Tag(b, "WAVE");
    b.raw(inner.b);
    return b.b;
}

const std::vector<uint8_t> kSamples = {0x80, 0xFF, 0x00, 0x7F, 0x81, 0x10, 0x20, 0x30, 0x40, 0x50};

struct Case {
    const char* name;
    std::vector<uint8_t> file;
    bool ok;
    size_t samples;   // bytes of samples kept
};

} // namespace

TEST(WaveFile, ChunkSizesAreCheckedAgainstTheFile)
{
    auto fmt8 = Fmt(1, 1, 22050, 8);
    auto fmt16s = Fmt(1, 2, 44100, 16);
    // A prefix of kSamples, so its result can be compared against kSamples too. Its six bytes hold
    // one stereo frame of 4 bytes and half of another, of which only the first may be kept.
    std::vector<uint8_t> six(kSamples.begin(), kSamples.begin() + 6);
    std::vector<uint8_t> data3 = {1, 2, 3};
    // A data chunk that runs past the file is clipped, but a fmt chunk that does so is refused.
    // The RIFF size does not limit anything: 0 and 0x7FFFFFFF both load. The junk chunk's size of
    // 0xFFFFFFFF would wrap a 32-bit position (8 + 0xFFFFFFFF gives 7) and lead back into the
    // file; the search has to stop there, so the data chunk behind it is not found.
    std::vector<Case> cases = {
        {"plain 8-bit mono", Riff({fmt8, Chunk("data", kSamples)}), true, 10},
        {"fmt with cbSize (18 bytes)", Riff({Fmt(1, 1, 22050, 8, 18), Chunk("data", kSamples)}), true, 10},
        {"longer PCM fmt: only its first 16 bytes are read", Riff({Fmt(1, 1, 22050, 8, 40), Chunk("data", kSamples)}),
         true, 10},
        {"extensible header without its extension", Riff({Fmt(0xFFFE, 2, 44100, 16, 40), Chunk("data", kSamples)}),
         false, 0},
        {"ADPCM is neither PCM nor float", Riff({Fmt(2, 1, 22050, 4), Chunk("data", kSamples)}), false, 0},
        {"fmt shorter than PCMWAVEFORMAT", Riff({Chunk("fmt ", std::vector<uint8_t>(14, 1)), Chunk("data", kSamples)}),
         false, 0},
        {"fmt past the end", Riff({Chunk("fmt ", std::vector<uint8_t>(16, 1), 200)}), false, 0},
        {"data past the end is clipped", Riff({fmt8, Chunk("data", kSamples, 1000)}), true, 10},
        {"clipped 16-bit stereo data keeps whole frames", Riff({fmt16s, Chunk("data", six, 4000)}), true, 4},
        {"odd chunk before fmt is padded",
         Riff({Chunk("LIST", data3), std::vector<uint8_t>{0}, fmt8, Chunk("data", kSamples)}), true, 10},
        {"odd data chunk at the end", Riff({fmt8, Chunk("data", data3)}), true, 3},
        {"data before fmt", Riff({Chunk("data", kSamples), fmt8}), true, 10},
        {"no data chunk", Riff({fmt8}), false, 0},
        {"no fmt chunk", Riff({Chunk("data", kSamples)}), false, 0},
        {"zero channels", Riff({Fmt(1, 0, 22050, 8), Chunk("data", kSamples)}), false, 0},
        {"RIFF size 0 (streamed)", Riff({fmt8, Chunk("data", kSamples)}, 0), true, 10},
        {"RIFF size past the file", Riff({fmt8, Chunk("data", kSamples)}, 0x7FFFFFFF), true, 10},
        {"chunk size near 4 GB", Riff({fmt8, Chunk("junk", data3, 0xFFFFFFFF), Chunk("data", kSamples)}), false, 0},
        {"empty data chunk", Riff({fmt8, Chunk("data", {})}), true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cLoadedWave wave;
        // Filled beforehand to see both sides: a refusal must leave these two bytes alone, and a
        // success must replace them rather than append.
        wave.m_Samples = {9, 9};
        bool ok = ParseWave(c.file.data(), c.file.size(), wave);
        ASSERT_EQ(ok, c.ok);
        if (!ok) {
            EXPECT_EQ(wave.m_Samples, std::vector<uint8_t>({9, 9})) << "a refused file leaves the target unchanged";
            continue;
        }
        EXPECT_EQ(wave.m_Format.wFormatTag, 1);
        EXPECT_EQ(wave.m_Format.cbSize, 0);
        ASSERT_EQ(wave.m_Samples.size(), c.samples);
        // Only the odd data chunk yields 3 bytes, so the count tells which source was used.
        const std::vector<uint8_t>& source = c.samples == 3 ? data3 : kSamples;
        EXPECT_TRUE(std::equal(wave.m_Samples.begin(), wave.m_Samples.end(), source.begin()));
    }
}

namespace {

// The extensible format's "fmt " chunk: 40 bytes, sub-format tag sub.
std::vector<uint8_t> ExtFmt(uint16_t sub, uint16_t channels, uint32_t rate, uint16_t bits, uint16_t validBits = 0,
                            uint16_t blockAlign = 0)
{
    // A non-zero blockAlign overrides the computed one, to build a header that contradicts its own
    // sample size.
    const uint16_t align = blockAlign ? blockAlign : static_cast<uint16_t>(channels * bits / 8);
    Bytes b;
    Tag(b, "fmt ");
    b.u32(40).u16(0xFFFE).u16(channels).u32(rate).u32(rate * align).u16(align).u16(bits);
    // 22 is the size of the extension: valid bits (2), speaker mask (4) and sub-format GUID (16).
    // With the 16 plain bytes and this field itself that makes 40. The mask is 4, front centre,
    // for one channel and otherwise 3, front left and right.
    b.u16(22).u16(validBits ? validBits : bits).u32(channels == 1 ? 4 : 3);
    // The sub-format GUID starts with the format tag, and the remaining bytes are the same for PCM
    // and float.
    b.u16(sub).u16(0).u16(0).u16(0x10).u8(0x80).u8(0).u8(0).u8(0xAA).u8(0).u8(0x38).u8(0x9B).u8(0x71);
    return b.b;
}

std::vector<uint8_t> Floats(std::initializer_list<float> v)
{
    Bytes b;
    for (float f : v) {
        // The bits of the float are copied unchanged into an integer, because u32 would otherwise
        // convert the value.
        uint32_t u;
        std::memcpy(&u, &f, 4);
        b.u32(u);
    }
    return b.b;
}

// Reads the kept bytes as 16-bit numbers; memcpy avoids any demand on the alignment of the byte
// vector.
std::vector<int16_t> Samples16(const cLoadedWave& w)
{
    std::vector<int16_t> out(w.m_Samples.size() / 2);
    std::memcpy(out.data(), w.m_Samples.data(), out.size() * 2);
    return out;
}

} // namespace

// Formats DirectSound plays besides PCM of 8 and 16 bits on one or two
// channels, plain or extensible: converted to 16 bits, more than two
// channels mixed to one; what is not played is refused with its reason.
TEST(WaveFile, OtherFormatsAreConvertedOrRefusedWithTheirReason)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Bytes i24, i32, i16x6, u8x3;
    // Lowest byte first. Conversion keeps the upper 16 of the 24 bits: 0x123456 becomes 0x1234,
    // and 0x800000 becomes -32768.
    i24.u8(0x56).u8(0x34).u8(0x12).u8(0x00).u8(0x00).u8(0x80);               // 0x123456, the least value
    // The upper halves are 0x7FFF, 0xFFFF, 0x0001 and 0x8000, that is 32767, -1, 1 and -32768.
    i32.u32(0x7FFFFFFF).u32(0xFFFF0000u).u32(0x00010000).u32(0x80000000u);   // stereo, two frames
    // One frame of six channels. The mix is the average: 600 - 600 + 1200 + 0 + 6 + 0 = 1206,
    // divided by 6 is 201.
    for (int16_t v : {600, -600, 1200, 0, 6, 0})
        i16x6.u8(static_cast<uint8_t>(v)).u8(static_cast<uint8_t>(v >> 8));
    // 8-bit samples are unsigned with silence at 0x80, so these are 0, 127 and -127 and average to
    // 0. Averaging the raw bytes without removing the offset would not give silence.
    u8x3.u8(0x80).u8(0xFF).u8(0x01);
    const struct {
        const char* name;
        std::vector<uint8_t> file;
        uint16_t channels;
        std::vector<int16_t> samples;
    } cases[] = {
        {"extensible PCM of 16 bits is PCM", Riff({ExtFmt(1, 1, 22050, 16), Chunk("data", {1, 2, 3, 4})}), 1,
         {0x0201, 0x0403}},
        {"24 bits", Riff({ExtFmt(1, 1, 44100, 24), Chunk("data", i24.b)}), 1, {0x1234, -32768}},
        {"24 valid bits in 32", Riff({ExtFmt(1, 2, 44100, 32, 24), Chunk("data", i32.b)}), 2,
         {32767, -1, 1, -32768}},
        {"plain PCM of 32 bits", Riff({Fmt(1, 2, 48000, 32), Chunk("data", i32.b)}), 2, {32767, -1, 1, -32768}},
        {"float", Riff({ExtFmt(3, 1, 22050, 32), Chunk("data", Floats({0.5f, -1.0f, 2.0f, nan}))}), 1,
         {16384, -32767, 32767, 0}},
        {"plain float", Riff({Fmt(3, 2, 22050, 32), Chunk("data", Floats({0.25f, -0.25f}))}), 2, {8192, -8192}},
        {"six channels mixed to one", Riff({ExtFmt(1, 6, 48000, 16), Chunk("data", i16x6.b)}), 1, {201}},
        {"three 8-bit channels mixed to one", Riff({Fmt(1, 3, 11025, 8), Chunk("data", u8x3.b)}), 1, {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cLoadedWave w;
        const char* reason = nullptr;
        ASSERT_TRUE(ParseWave(c.file.data(), c.file.size(), w, &reason)) << reason;
        EXPECT_EQ(kWaveFormatPcm, w.m_Format.wFormatTag);
        EXPECT_EQ(c.channels, w.m_Format.nChannels);
        EXPECT_EQ(16, w.m_Format.wBitsPerSample);
        // The header has to describe the converted samples, not those in the file; with 24-bit
        // mono the block shrinks from 3 bytes to 2.
        EXPECT_EQ(2 * c.channels, w.m_Format.nBlockAlign);
        EXPECT_EQ(w.m_Format.nSamplesPerSec * w.m_Format.nBlockAlign, w.m_Format.nAvgBytesPerSec);
        EXPECT_EQ(c.samples, Samples16(w));
    }
    std::vector<uint8_t> badGuid = ExtFmt(1, 1, 22050, 16);
    // Changes the last GUID byte while the leading tag still says PCM, so the file is refused only
    // if the whole GUID is compared.
    badGuid.back() ^= 1;
    const struct {
        const char* reason;
        std::vector<uint8_t> file;
    } refused[] = {
        {"unsupported sub-format (neither PCM nor float)", Riff({badGuid, Chunk("data", {1, 2})})},
        {"extensible fmt chunk too short", Riff({Fmt(0xFFFE, 1, 22050, 16, 24), Chunk("data", {1, 2})})},
        {"unsupported format (neither PCM nor float)", Riff({Fmt(0x55, 2, 44100, 16), Chunk("data", {1, 2})})},
        {"unsupported sample size", Riff({ExtFmt(3, 1, 22050, 16), Chunk("data", {1, 2})})},
        {"unsupported sample size", Riff({Fmt(1, 1, 22050, 12), Chunk("data", {1, 2})})},
        {"block alignment does not match the samples", Riff({ExtFmt(1, 1, 22050, 24, 24, 4), Chunk("data", i24.b)})},
        {"no data chunk", Riff({ExtFmt(1, 1, 22050, 24)})},
        {"not a RIFF WAVE file", {'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.reason);
        cLoadedWave w;
        const char* reason = nullptr;
        EXPECT_FALSE(ParseWave(r.file.data(), r.file.size(), w, &reason));
        EXPECT_STREQ(r.reason, reason);
    }
}

#if !defined(_WIN32)
// Files that sox writes (the extensible format for more than 16 bits or
// two channels) load as sox itself turns them into 16-bit mono.
TEST(WaveFile, SoxFilesLoadAsSoxConvertsThem)
{
    // The shell returns a non-zero status when sox cannot be run; the test is then skipped instead
    // of failed.
    if (std::system("sox --version >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "sox is not installed";
    tw_test::TempDir dir;
    const struct {
        const char* name;
        const char* options;
    } cases[] = {
        {"24 bits", "-b 24"},
        {"32 bits", "-b 32"},
        {"float", "-e floating-point -b 32"},
        {"double", "-e floating-point -b 64"},
        {"six channels", "-b 16 -c 6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string make = std::string("sox -q -n -r 22050 ") + c.options +
                                 " made.wav synth 0.1 sine 440 sine 660 vol 0.4 >/dev/null 2>&1";
        ASSERT_EQ(0, std::system(make.c_str()));
        // -D turns dithering off, which would add noise to the reference, and remix - mixes all
        // channels into one.
        ASSERT_EQ(0, std::system("sox -q -D made.wav -b 16 -e signed -t raw ref.raw remix - >/dev/null 2>&1"));
        const std::vector<uint8_t> file = tw_test::ReadFileBytes("made.wav");
        cLoadedWave w;
        const char* reason = nullptr;
        ASSERT_TRUE(ParseWave(file.data(), file.size(), w, &reason)) << reason;
        std::vector<int16_t> got = Samples16(w);
        // More than two channels have already been mixed by ParseWave, but two are kept, so they
        // are averaged here to match the mono reference. This works in place because the write
        // index i / 2 never passes the read index i.
        if (w.m_Format.nChannels == 2)
            for (size_t i = 0; i + 1 < got.size(); i += 2)
                got[i / 2] = static_cast<int16_t>((got[i] + got[i + 1]) / 2);
        got.resize(w.m_Format.nChannels == 2 ? got.size() / 2 : got.size());
        const std::vector<uint8_t> raw = tw_test::ReadFileBytes("ref.raw");
        std::vector<int16_t> ref(raw.size() / 2);
        std::memcpy(ref.data(), raw.data(), ref.size() * 2);
        // Has to hold before the loop below, which indexes both vectors by the length of ref.
        ASSERT_EQ(ref.size(), got.size());
        int worst = 0;
        for (size_t i = 0; i < ref.size(); ++i)
            worst = std::max(worst, std::abs(ref[i] - got[i]));
        // A difference of up to 2 steps of 16 bits is allowed for rounding in the scaling and
        // mixing.
        EXPECT_LE(worst, 2);
    }
}
#endif

TEST(WaveFile, FormatFieldsAndEveryPrefixOfAFile)
{
    auto file = Riff({Fmt(1, 2, 44100, 16), Chunk("data", std::vector<uint8_t>(400, 7))});
    cLoadedWave wave;
    ASSERT_TRUE(ParseWave(file.data(), file.size(), wave));
    EXPECT_EQ(wave.m_Format.nChannels, 2);
    EXPECT_EQ(wave.m_Format.nSamplesPerSec, 44100u);
    // 44100 frames of 4 bytes each.
    EXPECT_EQ(wave.m_Format.nAvgBytesPerSec, 176400u);
    EXPECT_EQ(wave.m_Format.nBlockAlign, 4);
    EXPECT_EQ(wave.m_Format.wBitsPerSample, 16);
    // Cut anywhere: refused before the data chunk's head, clipped after it.
    for (size_t n = 0; n < file.size(); ++n) {
        // An exact copy of the first n bytes, so the rest of the file does not lie right behind
        // the cut.
        std::vector<uint8_t> cut(file.begin(), file.begin() + n);
        cLoadedWave w;
        bool ok = ParseWave(cut.data(), cut.size(), w);
        // 12 bytes of RIFF head, 24 of fmt chunk and 8 of data chunk head make 44. A file cut
        // exactly there is accepted with no samples.
        EXPECT_EQ(ok, n >= 12 + 24 + 8) << n;
        if (ok) {
            // Rounds down to whole 4-byte frames: at n = 50 six bytes of samples are there and 4
            // are kept.
            EXPECT_EQ(w.m_Samples.size(), (n - 44) / 4 * 4) << n;
        }
    }
    // A null pointer must be refused even when the size claims that there is data.
    EXPECT_FALSE(ParseWave(nullptr, 100, wave));
}
