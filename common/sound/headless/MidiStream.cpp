// MIDI stream player of the host build: no device and no thread. The player
// keeps its state and read position as the Windows one does, converting the
// image into a scratch buffer so that what would be queued is known.
#include "common/sound/MidiStream.h"

#include <vector>

struct cMidiStream::cNative {
    std::vector<uint8_t> blocks[kBufferCount];
};

cMidiStream::cMidiStream(const char* lpFileName) : cMidiFile(lpFileName)
{
    if (HasImage())
        Open();
}

cMidiStream::~cMidiStream() { Close(); }

bool cMidiStream::IsOpen() const { return m_lpNative != nullptr; }

void cMidiStream::Open()
{
    m_lpNative = new cNative;
    for (auto& block : m_lpNative->blocks)
        block.assign(kBufferSize, 0);
    m_nCurrentBuffer = 0;
    m_dwReadPos = kMidiImageHeaderSize;
    m_nState = kStopped;
    OutBuffer();
}

void cMidiStream::Close()
{
    delete m_lpNative;
    m_lpNative = nullptr;
}

void cMidiStream::OutBuffer()
{
    if (!m_lpNative || m_dwReadPos >= m_Image.size())
        return;
    MidiFillBuffer(m_Image, m_dwReadPos, m_lpNative->blocks[m_nCurrentBuffer].data(), kBufferSize);
    // Nothing plays the buffers here: a queued buffer is done at once.
    m_nCurrentBuffer ^= 1;
}

void cMidiStream::Restart(int bLoop)
{
    if (!HasImage())
        return;
    m_bLoop = bLoop;
    if (m_nState == kPlaying)
        return;
    int previous = m_nState;
    m_nState = kPlaying;
    if (previous == kStopped)
        OutBuffer();
}

void cMidiStream::Stop(bool bPause)
{
    if (!HasImage())
        return;
    if (!bPause) {
        m_nState = kStopped;
        m_dwReadPos = kMidiImageHeaderSize;
        OutBuffer();
    } else if (m_nState == kPlaying) {
        m_nState = kPaused;
    }
}
