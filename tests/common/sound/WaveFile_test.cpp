#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/sound/WaveFile.h"
#include "tests/support/TestSupport.h"

using tw_test::Bytes;

namespace {

void Tag(Bytes& b, const char* id) { b.raw(std::vector<uint8_t>(id, id + 4)); }

std::vector<uint8_t> Fmt(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits, uint32_t size = 16)
{
    Bytes b;
    Tag(b, "fmt ");
    b.u32(size).u16(tag).u16(channels).u32(rate).u32(rate * channels * bits / 8).u16(channels * bits / 8).u16(bits);
    for (uint32_t i = 16; i < size; ++i)
        b.u8(0);
    return b.b;
}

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
    std::vector<uint8_t> six(kSamples.begin(), kSamples.begin() + 6);
    std::vector<uint8_t> data3 = {1, 2, 3};
    std::vector<Case> cases = {
        {"plain 8-bit mono", Riff({fmt8, Chunk("data", kSamples)}), true, 10},
        {"fmt with cbSize (18 bytes)", Riff({Fmt(1, 1, 22050, 8, 18), Chunk("data", kSamples)}), true, 10},
        {"longer PCM fmt: only its first 16 bytes are read", Riff({Fmt(1, 1, 22050, 8, 40), Chunk("data", kSamples)}),
         true, 10},
        {"extensible header is not PCM", Riff({Fmt(0xFFFE, 2, 44100, 16, 40), Chunk("data", kSamples)}), false, 0},
        {"float is not PCM", Riff({Fmt(3, 1, 22050, 32), Chunk("data", kSamples)}), false, 0},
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
        const std::vector<uint8_t>& source = c.samples == 3 ? data3 : kSamples;
        EXPECT_TRUE(std::equal(wave.m_Samples.begin(), wave.m_Samples.end(), source.begin()));
    }
}

TEST(WaveFile, FormatFieldsAndEveryPrefixOfAFile)
{
    auto file = Riff({Fmt(1, 2, 44100, 16), Chunk("data", std::vector<uint8_t>(400, 7))});
    cLoadedWave wave;
    ASSERT_TRUE(ParseWave(file.data(), file.size(), wave));
    EXPECT_EQ(wave.m_Format.nChannels, 2);
    EXPECT_EQ(wave.m_Format.nSamplesPerSec, 44100u);
    EXPECT_EQ(wave.m_Format.nAvgBytesPerSec, 176400u);
    EXPECT_EQ(wave.m_Format.nBlockAlign, 4);
    EXPECT_EQ(wave.m_Format.wBitsPerSample, 16);
    // Cut anywhere: refused before the data chunk's head, clipped after it.
    for (size_t n = 0; n < file.size(); ++n) {
        std::vector<uint8_t> cut(file.begin(), file.begin() + n);
        cLoadedWave w;
        bool ok = ParseWave(cut.data(), cut.size(), w);
        EXPECT_EQ(ok, n >= 12 + 24 + 8) << n;
        if (ok) {
            EXPECT_EQ(w.m_Samples.size(), (n - 44) / 4 * 4) << n;
        }
    }
    EXPECT_FALSE(ParseWave(nullptr, 100, wave));
}
