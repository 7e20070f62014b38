// WAVE files of the sound effects: the "fmt " and "data" chunks of a RIFF
// "WAVE" file. The bytes come from outside the program, so every chunk size is
// checked against the file: a "fmt " chunk that is too short or runs past the
// end refuses the file, a "data" chunk that runs past the end is clipped to
// the bytes that are there, odd chunks are followed by their pad byte.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// Windows' WAVEFORMATEX layout (18 bytes, packed), filled from "fmt ".
#pragma pack(push, 1)
struct cWaveFormat {
    uint16_t wFormatTag;      // 1 = PCM, the only tag accepted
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

// A loaded WAVE file: its format and its samples (a whole number of frames).
struct cLoadedWave {
    cWaveFormat m_Format{};
    std::vector<uint8_t> m_Samples;
};

// Reads a WAVE file held in memory. True with `out` filled when the bytes are
// a RIFF "WAVE" file with a PCM "fmt " chunk (channels, bits and block
// alignment not zero) and a "data" chunk; false, `out` unchanged, otherwise.
bool ParseWave(const uint8_t* bytes, size_t size, cLoadedWave& out);
