// cMidiStream: plays the merged image of a Standard MIDI File (cMidiFile)
// through the MIDI stream functions, with two 24000-byte event buffers that a
// playback thread of its own refills at the stream's notifications, and can
// loop. Restart, Stop and destruction come from the window thread; the
// playback thread opens the stream (the window thread waits for that a bounded
// time), refills buffers and restarts a looping song; a lock per player
// serialises the two. Implementation: common/sound/win32 (winmm's
// stream functions, replaceable by tests through win32/MidiStreamApi.h) and
// common/sound/headless (no device: state only).
#pragma once
#include <atomic>
#include <cstdint>

#include "common/sound/MidiFile.h"

class cMidiStream : public cMidiFile {
public:
    enum { kStopped = 0, kPlaying = 1, kPaused = 2 };
    static constexpr int kBufferCount = 2;
    static constexpr uint32_t kBufferSize = 24000;

    // How long the window thread waits for a stream to open.
    static constexpr uint32_t kOpenWaitMs = 2000;

    // Loads the file; with an image, opens the stream (first buffer queued,
    // stream paused). Failures are logged ("Midi %s Open %s", ...). Without
    // any MIDI output nothing is opened; a driver that does not answer within
    // kOpenWaitMs is reported once and left to itself, and no player of this
    // process opens a stream after that.
    explicit cMidiStream(const char* lpFileName);
    // Closes the stream, ends the playback thread and frees the image.
    ~cMidiStream() override;

    // Starts or resumes playing; loop: start over after the end of track.
    // Nothing without an image.
    void Restart(int bLoop);
    // pause false: stops and rewinds (first buffer queued again); pause true:
    // pauses while playing. Nothing without an image.
    void Stop(bool bPause);

    // True when the stream opened: the song can be heard.
    bool IsOpen() const;
    int GetState() const { return m_nState; }
    bool IsLooping() const { return m_bLoop != 0; }
    // Byte offset of the next image event to be converted.
    uint32_t ReadPosition() const { return m_dwReadPos; }

    struct cNative;   // the backend's part (stream, headers, thread, lock)

private:
    void Open();
    void Close();
    // Fills the current buffer from the read position and queues it, unless
    // the song is fully read or that buffer is still queued. Lock held.
    void OutBuffer();
    friend struct cNative;

    int32_t m_nCurrentBuffer = 0;                   // 0 or 1
    uint32_t m_dwReadPos = kMidiImageHeaderSize;    // next event of the image
    std::atomic<int32_t> m_nState{kStopped};
    std::atomic<int32_t> m_bLoop{0};
    cNative* m_lpNative = nullptr;
};
