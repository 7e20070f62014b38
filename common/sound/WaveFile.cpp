#include "common/sound/WaveFile.h"

#include <cstring>
#include <utility>

namespace {

uint32_t ReadU32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t ReadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

} // namespace

bool ParseWave(const uint8_t* bytes, size_t size, cLoadedWave& out)
{
    if (!bytes || size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0)
        return false;
    // The RIFF size bounds the chunks, but writers that stream often leave it
    // 0 or wrong: the file's own length is the limit that always holds.
    uint64_t end = 8 + static_cast<uint64_t>(ReadU32(bytes + 4));
    if (end > size || end < 12)
        end = size;

    cWaveFormat fmt{};
    bool haveFmt = false;
    uint64_t dataPos = 0, dataSize = 0;
    bool haveData = false;
    uint64_t pos = 12;
    while (pos + 8 <= end && !(haveFmt && haveData)) {
        const uint8_t* head = bytes + pos;
        uint64_t chunk = ReadU32(head + 4);
        uint64_t body = pos + 8;
        uint64_t avail = end - body;
        if (!haveFmt && std::memcmp(head, "fmt ", 4) == 0) {
            // PCMWAVEFORMAT is 16 bytes; anything past 18 (an extensible
            // header's tail) is not PCM's and is not read.
            if (chunk < 16 || chunk > avail)
                return false;
            const uint8_t* f = bytes + body;
            fmt.wFormatTag = ReadU16(f);
            fmt.nChannels = ReadU16(f + 2);
            fmt.nSamplesPerSec = ReadU32(f + 4);
            fmt.nAvgBytesPerSec = ReadU32(f + 8);
            fmt.nBlockAlign = ReadU16(f + 12);
            fmt.wBitsPerSample = ReadU16(f + 14);
            haveFmt = true;
        } else if (!haveData && std::memcmp(head, "data", 4) == 0) {
            dataPos = body;
            dataSize = chunk < avail ? chunk : avail;
            haveData = true;
        }
        pos = body + chunk + (chunk & 1);
    }
    if (!haveFmt || !haveData)
        return false;
    fmt.cbSize = 0;
    if (fmt.wFormatTag != kWaveFormatPcm || fmt.nChannels == 0 || fmt.wBitsPerSample == 0 || fmt.nBlockAlign == 0 ||
        fmt.nSamplesPerSec == 0)
        return false;
    // A clipped chunk may end inside a frame: keep whole frames only.
    dataSize -= dataSize % fmt.nBlockAlign;

    cLoadedWave result;
    result.m_Format = fmt;
    result.m_Samples.assign(bytes + dataPos, bytes + dataPos + dataSize);
    out = std::move(result);
    return true;
}
