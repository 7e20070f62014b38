// cVoxDecoder: an Ogg Vorbis file decoded through the reference libraries
// (libvorbisfile) to 16-bit signed little-endian interleaved samples, as
// Vorbis' own tools decode it. Damaged headers refuse the file; a damaged
// page inside the song is stepped over.
#pragma once
#include <cstdint>
#include <cstdio>

struct OggVorbis_File;

class cVoxDecoder {
public:
    cVoxDecoder() = default;
    cVoxDecoder(const cVoxDecoder&) = delete;
    cVoxDecoder& operator=(const cVoxDecoder&) = delete;
    ~cVoxDecoder() { Close(); }

    // Opens the file (Shift-JIS path); false, nothing open, when it cannot be
    // read or is not Ogg Vorbis with 1 or 2 channels.
    bool Open(const char* lpPath);
    void Close();
    bool IsOpen() const { return m_lpFile != nullptr; }

    int Channels() const { return m_nChannels; }
    int Rate() const { return m_nRate; }
    // Sample frames of what Read plays: the whole song, or of a chained file
    // the links before the first of another channel count or rate (0 when
    // unknown).
    int64_t Length() const { return m_nLength; }

    // Decodes up to `frames` frames into out (frames x channels samples).
    // Returns the frames decoded; 0 at the end of the song or on an error
    // that ends it (a later part with another channel count or rate ends it).
    long Read(int16_t* out, long frames);
    // Back to the first sample; false when the file cannot seek.
    bool Rewind();

private:
    OggVorbis_File* m_lpFile = nullptr;
    int m_nChannels = 0;
    int m_nRate = 0;
    int64_t m_nLength = 0;
};
