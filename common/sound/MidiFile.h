// Standard MIDI Files (format 0 or 1): cMidiFile reads a file whole and merges
// its tracks into one format-0 image in memory, every event written with its
// status byte. MidiFillBuffer turns that image, a piece at a time, into the
// stream events of the Windows MIDI stream functions. The file comes from
// outside the program: every chunk length is honoured, nothing is read past
// the file's end, and a damaged track ends at its last whole event.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/util/String.h"

// Reads a variable-length number (7 bits per byte, most significant first)
// from at most `avail` bytes: the bytes used (1 to 4), or 0 when a fourth byte
// still has its continuation bit or the number runs past `avail`.
int ReadVarLen(const uint8_t* bytes, size_t avail, uint32_t& value);
// The same over 4 readable bytes.
int ReadVarLen(const uint8_t* bytes, uint32_t& value);
// Writes value as a variable-length number: the bytes written (1 to 4), or 0
// (nothing written) for values above 268435455.
int WriteVarLen(uint8_t* bytes, uint32_t value);
constexpr uint32_t kMaxVarLen = 268435455;

// Layout of the merged image: "MThd", 6, format 0, 1 track, the division of
// the source, "MTrk", the track length L, then L bytes of events.
constexpr uint32_t kMidiImageHeaderSize = 22;

class cMidiFile {
public:
    cMidiFile() = default;
    // Load.
    explicit cMidiFile(const char* fileName);
    virtual ~cMidiFile() = default;
    cMidiFile(const cMidiFile&) = delete;
    cMidiFile& operator=(const cMidiFile&) = delete;

    // Keeps the name, reads the file and parses it. False, without image, when
    // the file cannot be opened ("Midi %s Create ファイルが開けません") or is
    // refused by Parse; both logs get the line.
    bool Load(const char* fileName);
    // Builds the image from the bytes of a whole file. Refusals are logged to
    // the report and error logs with the file name and leave no image:
    // "Midi %s Init 標準MIDIでない(4)" (no "MThd", no "MTrk" at offset 14, file
    // too short), "Midi %s Init 標準MIDIでない(6)" (header length not 6),
    // "Midi %s Init 対応フォーマットが2でない", "... 対応フォーマットが0または1でない".
    bool Parse(const uint8_t* bytes, size_t size);

    bool HasImage() const { return !m_Image.empty(); }
    const std::vector<uint8_t>& Image() const { return m_Image; }
    const cString& FileName() const { return m_strFileName; }
    // Time division (bytes 12-13 of the image, as the source held them).
    uint16_t Division() const;

protected:
    cString m_strFileName;          // kept for the log lines
    std::vector<uint8_t> m_Image;   // the merged format-0 file; empty = none
};

// Stream event words (Windows' MIDIEVENT): type in the high byte.
constexpr uint32_t kMevtShortMsg = 0x00000000u;
constexpr uint32_t kMevtTempo = 0x01000000u;
constexpr uint32_t kMevtFLong = 0x80000000u;
constexpr uint32_t kMevtFCallback = 0x40000000u;
// Event word of the end-of-track short message (FF 2F 00), without flags.
constexpr uint32_t kMidiEndOfTrackWord = 0x00002FFFu;
// Size of the head of a stream event: delta, stream id, event word.
constexpr uint32_t kMidiEventHeadSize = 12;

// Fills `block` (cleared first) with stream events converted from `image`,
// starting at readPos (kMidiImageHeaderSize at the start of a song): short
// messages, tempo changes, system-exclusive long messages padded to 4 bytes
// and the end of track as a short message with the callback flag (filling ends
// there). Other meta events are not written; their delta time moves to the
// next written event. An event that no longer fits is left for the next call;
// a long message larger than the whole block is skipped. The last event
// written carries the callback flag. Returns the bytes used; readPos advances
// by the image bytes consumed (to the image end on damaged bytes).
uint32_t MidiFillBuffer(const std::vector<uint8_t>& image, uint32_t& readPos, uint8_t* block, uint32_t blockSize);
// True when the stream event at `offset` of a filled block is the end of track.
bool MidiIsEndOfTrackEvent(const uint8_t* block, uint32_t blockSize, uint32_t offset);
