/*
 * Turns the bytes of a WAVE file into PCM that the sound device can take. ParseWave walks the
 * chunks until it has both a format and data, then either copies the samples as they stand or
 * converts them frame by frame through Sample16. The result is built in a local object and moved
 * to the caller last, so a refusal leaves the caller's object untouched.
 */
#include "common/sound/WaveFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace {

// Bytes are put together one by one, so p needs no alignment. The top byte is widened to unsigned
// first, since shifting 0x80 or more by 24 would overflow a signed int.
uint32_t ReadU32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t ReadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// The sub-formats of the extensible format (KSDATAFORMAT_SUBTYPE_PCM and
// _IEEE_FLOAT): the format tag in the first two bytes, then the same 14.
const uint8_t kSubFormatTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                    0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

// Returns false in every case, so a caller can record the reason and refuse in one statement.
bool Fail(const char** lpReason, const char* reason)
{
    if (lpReason)
        *lpReason = reason;
    return false;
}

// One sample as a 16-bit value: the high 16 bits of a wider integer, the
// 8-bit offset form moved to signed, a float held to -1..1.
int32_t Sample16(const uint8_t* p, uint16_t bits, bool isFloat)
{
    if (isFloat) {
        double v;
        if (bits == 32) {
            float f;
            std::memcpy(&f, p, 4);
            v = f;
        } else {
            std::memcpy(&v, p, 8);
        }
        // NaN fails every comparison, so the clamp below would turn it into 1.0, a full-scale
        // sample; it becomes silence instead.
        if (!(v == v))  // NaN
            return 0;
        v = std::max(-1.0, std::min(1.0, v));
        // Scaling by 32767 keeps both ends inside 16 bits: 1.0 gives 32767, -1.0 gives -32767 and
        // 0.5 gives 16384.
        return static_cast<int32_t>(std::lround(v * 32767.0));
    }
    switch (bits) {
    // Unsigned bytes are centred on 128: 0 gives -32768, 128 gives 0 and 255 gives 32512.
    case 8: return (static_cast<int32_t>(p[0]) - 128) * 256;
    // The high bytes come last in little-endian order, so 16 bits are read at offset 0, 24 bits at
    // offset 1 and 32 bits at offset 2.
    default: return static_cast<int16_t>(ReadU16(p + bits / 8 - 2));
    }
}

} // namespace

bool ParseWave(const uint8_t* bytes, size_t size, cLoadedWave& out, const char** lpReason)
{
    if (!bytes || size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0)
        return Fail(lpReason, "not a RIFF WAVE file");
    // The RIFF size bounds the chunks, but writers that stream often leave it
    // 0 or wrong: the file's own length is the limit that always holds.
    uint64_t end = 8 + static_cast<uint64_t>(ReadU32(bytes + 4));
    // A size field of 0 makes end 8, less than the 12 header bytes, and so falls back to the
    // file's length.
    if (end > size || end < 12)
        end = size;

    cWaveFormat fmt{};
    bool haveFmt = false, isFloat = false;
    uint64_t dataPos = 0, dataSize = 0;
    bool haveData = false;
    uint64_t pos = 12;
    // The bound guarantees a whole 8-byte chunk header and keeps avail from going below zero. The
    // two chunks may come in either order, and the first of each kind counts.
    while (pos + 8 <= end && !(haveFmt && haveData)) {
        const uint8_t* head = bytes + pos;
        uint64_t chunk = ReadU32(head + 4);
        uint64_t body = pos + 8;
        uint64_t avail = end - body;
        if (!haveFmt && std::memcmp(head, "fmt ", 4) == 0) {
            // PCMWAVEFORMAT is 16 bytes; the extensible format's 40.
            if (chunk < 16)
                return Fail(lpReason, "fmt chunk too short");
            if (chunk > avail)
                return Fail(lpReason, "fmt chunk past the end of the file");
            const uint8_t* f = bytes + body;
            fmt.wFormatTag = ReadU16(f);
            fmt.nChannels = ReadU16(f + 2);
            fmt.nSamplesPerSec = ReadU32(f + 4);
            fmt.nAvgBytesPerSec = ReadU32(f + 8);
            fmt.nBlockAlign = ReadU16(f + 12);
            fmt.wBitsPerSample = ReadU16(f + 14);
            if (fmt.wFormatTag == kWaveFormatExtensible) {
                // The sample format is the sub-format's; the valid bits and
                // the speaker mask change nothing of how samples are stored.
                if (chunk < 40 || ReadU16(f + 16) < 22)
                    return Fail(lpReason, "extensible fmt chunk too short");
                // The sub-format starts after the 16 common bytes, the 2-byte extra size, 2 bytes
                // of valid bits and the 4-byte speaker mask: 16 + 2 + 2 + 4 = 24.
                const uint8_t* sub = f + 24;
                if (std::memcmp(sub + 2, kSubFormatTail, sizeof kSubFormatTail) != 0)
                    return Fail(lpReason, "unsupported sub-format (neither PCM nor float)");
                fmt.wFormatTag = ReadU16(sub);
            }
            if (fmt.wFormatTag != kWaveFormatPcm && fmt.wFormatTag != kWaveFormatFloat)
                return Fail(lpReason, "unsupported format (neither PCM nor float)");
            // Remembered here because the tag itself is overwritten with PCM before the samples
            // are converted.
            isFloat = fmt.wFormatTag == kWaveFormatFloat;
            haveFmt = true;
        } else if (!haveData && std::memcmp(head, "data", 4) == 0) {
            dataPos = body;
            // A chunk that claims 1000 bytes with 600 left in the file gives 600.
            dataSize = chunk < avail ? chunk : avail;
            haveData = true;
        }
        // Chunks start at even offsets: a 5-byte body is followed by one pad byte, so the walk
        // moves on by 6. The sum is 64-bit, so a huge chunk size goes past end and stops the loop
        // rather than wrapping to an earlier position.
        pos = body + chunk + (chunk & 1);
    }
    if (!haveFmt)
        return Fail(lpReason, "no fmt chunk");
    if (!haveData)
        return Fail(lpReason, "no data chunk");
    if (fmt.nChannels == 0 || fmt.wBitsPerSample == 0 || fmt.nBlockAlign == 0 || fmt.nSamplesPerSec == 0)
        return Fail(lpReason, "no channels, rate or sample size");
    fmt.cbSize = 0;
    fmt.wFormatTag = kWaveFormatPcm;

    cLoadedWave result;
    const uint16_t bits = fmt.wBitsPerSample;
    if (!isFloat && (bits == 8 || bits == 16) && fmt.nChannels <= 2) {
        // A clipped chunk may end inside a frame: keep whole frames only.
        dataSize -= dataSize % fmt.nBlockAlign;
        result.m_Format = fmt;
        result.m_Samples.assign(bytes + dataPos, bytes + dataPos + dataSize);
        out = std::move(result);
        return true;
    }

    // Converted to 16 bits, one channel for more than two.
    const bool sizeOk = isFloat ? (bits == 32 || bits == 64) : (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    if (!sizeOk)
        return Fail(lpReason, "unsupported sample size");
    const uint32_t sampleBytes = bits / 8u;
    // The loop below steps by nBlockAlign but reads nChannels samples per step, so the two must
    // agree: 3 channels of 24 bits need exactly 9.
    if (fmt.nBlockAlign != static_cast<uint32_t>(fmt.nChannels) * sampleBytes)
        return Fail(lpReason, "block alignment does not match the samples");
    const uint32_t inChannels = fmt.nChannels;
    const uint16_t outChannels = inChannels <= 2 ? static_cast<uint16_t>(inChannels) : 1;
    // The division rounds down, which drops a partial last frame.
    const uint64_t frames = dataSize / fmt.nBlockAlign;
    result.m_Format = fmt;
    result.m_Format.nChannels = outChannels;
    result.m_Format.wBitsPerSample = 16;
    result.m_Format.nBlockAlign = static_cast<uint16_t>(2 * outChannels);
    // Size fields follow the new layout: 24-bit stereo at 44100 Hz goes from 6 bytes a frame to 4,
    // so 176400 bytes a second.
    result.m_Format.nAvgBytesPerSec = fmt.nSamplesPerSec * result.m_Format.nBlockAlign;
    result.m_Samples.resize(static_cast<size_t>(frames) * result.m_Format.nBlockAlign);
    uint8_t* o = result.m_Samples.data();
    const uint8_t* in = bytes + dataPos;
    for (uint64_t i = 0; i < frames; ++i, in += fmt.nBlockAlign) {
        int64_t sum = 0;
        for (uint32_t c = 0; c < inChannels; ++c) {
            const int32_t v = Sample16(in + c * sampleBytes, bits, isFloat);
            if (outChannels == 1 && inChannels > 2) {
                sum += v;
                continue;
            }
            const int16_t s = static_cast<int16_t>(v);
            std::memcpy(o, &s, 2);
            o += 2;
        }
        // The mean of the channels stays within 16 bits where the plain sum might not: 300, 600
        // and 900 give 600.
        if (outChannels == 1 && inChannels > 2) {
            const int16_t s = static_cast<int16_t>(sum / static_cast<int64_t>(inChannels));
            std::memcpy(o, &s, 2);
            o += 2;
        }
    }
    out = std::move(result);
    return true;
}
