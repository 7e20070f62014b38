// cVoxDecoder: an Ogg Vorbis file decoded through the reference libraries
// (libvorbisfile) to 16-bit signed little-endian interleaved samples, as
// Vorbis' own tools decode it. Damaged headers refuse the file; a damaged
// page inside the song is stepped over.
//
// A chained file (songs joined one after another) is decoded one link at a
// time, each link handed to the library as a file of its own: links found
// by their pages (vox/OggLinks.h), so that links which reuse a serial number
// (one song joined to itself, or a, b, a) play each in turn, as links of
// different serials do.
#pragma once
#include <cstdint>
#include <cstdio>
#include <vector>

struct OggVorbis_File;

class cVoxDecoder {
public:
    cVoxDecoder() = default;
    cVoxDecoder(const cVoxDecoder&) = delete;
    cVoxDecoder& operator=(const cVoxDecoder&) = delete;
    ~cVoxDecoder() { Close(); }

    // Opens the file (Shift-JIS path) at its first sample; false, nothing
    // open, when it cannot be read or its first link is not Ogg Vorbis with
    // 1 or 2 channels.
    bool Open(const char* lpPath);
    void Close();
    bool IsOpen() const { return m_Stream.file != nullptr; }

    int Channels() const { return m_nChannels; }
    int Rate() const { return m_nRate; }
    // Sample frames of what Read plays: the whole song, or of a chained file
    // the links before the first of another channel count or rate, or one
    // that does not open (0 when unknown).
    int64_t Length() const { return m_nLength; }

    // Decodes up to `frames` frames into out (frames x channels samples),
    // going on into the next link at the end of one. Returns the frames
    // decoded; 0 at the end of the song or on an error that ends it.
    long Read(int16_t* out, long frames);
    // Back to the first sample; false when the file cannot seek.
    bool Rewind();

    // The decoder's one file and where it stands.
    struct cStream {
        FILE* file = nullptr;
        int64_t at = 0;
    };
    // The byte range of one link, handed to the library as its whole file.
    struct cLinkSource {
        cStream* stream = nullptr;
        int64_t start = 0, end = 0, pos = 0;
    };

private:
    // Opens link i into vf over source; false (vf not open) when it does not
    // open.
    bool OpenLink(size_t i, OggVorbis_File* vf, cLinkSource& source);
    // The current link becomes link i, at its start; false (nothing open)
    // when it does not open.
    bool EnterLink(size_t i);

    cStream m_Stream;
    // Where each link starts, and the end of the file after the last.
    std::vector<int64_t> m_Bounds;
    // The links Read plays (those of the first link's format, in a row).
    size_t m_nPlayable = 0;
    size_t m_nLink = 0;
    cLinkSource m_Source;
    // The current link's decoder (allocated while the file is open).
    OggVorbis_File* m_lpFile = nullptr;
    bool m_bLinkOpen = false;
    int m_nChannels = 0;
    int m_nRate = 0;
    int64_t m_nLength = 0;
};
