// WAVE files of the sound effects: the "fmt " and "data" chunks of a RIFF
// "WAVE" file. The bytes come from outside the program, so every chunk size is
// checked against the file: a "fmt " chunk that is too short or runs past the
// end refuses the file, a "data" chunk that runs past the end is clipped to
// the bytes that are there, odd chunks are followed by their pad byte.
//
// Every sample format DirectSound plays from a file loads: PCM of 8 and 16
// bits on one or two channels as it stands; PCM of 24 and 32 bits, IEEE
// float (32 and 64 bits) and more than two channels, plain or in the
// extensible format, converted to 16-bit PCM (more than two channels mixed
// to one). The effects play on a mono 8-bit primary buffer, so nothing that
// is heard is lost.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// Windows' WAVEFORMATEX layout (18 bytes, packed), filled from "fmt ".
#pragma pack(push, 1)
struct cWaveFormat {
    uint16_t wFormatTag;      // 1 = PCM: what a loaded WAVE always holds
    uint16_t nChannels;
    uint32_t nSamplesPerSec;
    uint32_t nAvgBytesPerSec;
    uint16_t nBlockAlign;     // bytes per sample frame
    uint16_t wBitsPerSample;
    uint16_t cbSize;          // always 0: PCM has no extra bytes
};
#pragma pack(pop)
static_assert(sizeof(cWaveFormat) == 18, "WAVEFORMATEX layout");

constexpr uint16_t kWaveFormatPcm = 1;
constexpr uint16_t kWaveFormatFloat = 3;
constexpr uint16_t kWaveFormatExtensible = 0xFFFE;

// A loaded WAVE file: its format and its samples (a whole number of frames).
struct cLoadedWave {
    cWaveFormat m_Format{};
    std::vector<uint8_t> m_Samples;
};

// Reads a WAVE file held in memory. True with `out` filled (PCM of 8 or 16
// bits, one or two channels) when the bytes are a RIFF "WAVE" file with a
// "fmt " chunk of a format above and a "data" chunk; false, `out`
// unchanged and lpReason (when given) set to the reason, otherwise.
bool ParseWave(const uint8_t* bytes, size_t size, cLoadedWave& out, const char** lpReason = nullptr);
