/*
 * Plays a decoded song through the wave output: a thread keeps a small ring of buffers filled from
 * the decoder, and the calling side steers it through atomics and one event. Load opens the
 * decoder and tries the device, Play rewinds and starts the thread, and Run refills each buffer
 * that comes back until the song ends or Stop asks. The decoder has no lock, so the thread is
 * joined before the caller rewinds or closes it.
 */
#include "vox/VoxOggPlayer.h"

#include <mmsystem.h>

#include <new>
#include <vector>

namespace {
constexpr int kBuffers = 4;   // about half a second queued ahead
} // namespace

cVoxOggPlayer* cVoxOggPlayer::Create()
{
    cVoxOggPlayer* p = new (std::nothrow) cVoxOggPlayer;
    if (!p)
        return nullptr;
    // Auto-reset: each signal frees one wait. The device and Stop share it, so waking says nothing
    // of which one signalled.
    p->m_hEvent = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    if (!p->m_hEvent) {
        delete p;
        return nullptr;
    }
    return p;
}

cVoxOggPlayer::~cVoxOggPlayer()
{
    Close();
    if (m_hEvent)
        CloseHandle(m_hEvent);
}

void cVoxOggPlayer::Destroy() { delete this; }

namespace {

// The wave output's format for the decoder's stream.
WAVEFORMATEX OutputFormat(const cVoxDecoder& decoder)
{
    WAVEFORMATEX wf{};
    wf.wFormatTag = WAVE_FORMAT_PCM;
    wf.nChannels = static_cast<WORD>(decoder.Channels());
    wf.nSamplesPerSec = static_cast<DWORD>(decoder.Rate());
    wf.wBitsPerSample = 16;
    wf.nBlockAlign = static_cast<WORD>(2 * decoder.Channels());
    wf.nAvgBytesPerSec = wf.nSamplesPerSec * wf.nBlockAlign;
    return wf;
}

} // namespace

bool cVoxOggPlayer::Load(const char* lpPath)
{
    Close();
    if (!m_Decoder.Open(lpPath))
        return false;
    // A song that cannot be heard is no song for this player: without a wave
    // device the caller learns it here and plays the song another way.
    WAVEFORMATEX wf = OutputFormat(m_Decoder);
    HWAVEOUT out = nullptr;
    if (waveOutOpen(&out, WAVE_MAPPER, &wf, 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR) {
        m_Decoder.Close();
        return false;
    }
    waveOutClose(out);
    return true;
}

void cVoxOggPlayer::Close()
{
    // The thread must be gone first, as it reads through the decoder.
    Stop();
    m_Decoder.Close();
}

void cVoxOggPlayer::SetLoop(int32_t nCount) { m_nLoop = nCount < 0 ? 0 : nCount; }
bool cVoxOggPlayer::IsPlaying() { return m_bPlaying; }
int64_t cVoxOggPlayer::GetPosition() { return m_nPosition; }
int32_t cVoxOggPlayer::GetLoopsDone() { return m_nLoopsDone; }
int64_t cVoxOggPlayer::GetLength() { return m_Decoder.Length(); }

void cVoxOggPlayer::Play()
{
    Stop();
    if (!m_Decoder.IsOpen() || !m_Decoder.Rewind())
        return;
    m_nPassFrames = 0;
    m_nLoopsDone = 0;
    m_nPosition = 0;
    m_bStop = false;
    // Set before the thread exists, so that a thread which ends at once can clear it without being
    // overwritten here.
    m_bPlaying = true;
    m_hThread = CreateThread(nullptr, 0, ThreadProc, this, 0, nullptr);
    if (!m_hThread)
        m_bPlaying = false;
}

void cVoxOggPlayer::Stop()
{
    // The handle outlives a song that ended by itself; this is also where it is closed.
    if (!m_hThread)
        return;
    m_bStop = true;
    SetEvent(m_hEvent);
    // The thread waits at most 200 ms at a time and checks the request after
    // every wait, so this returns promptly.
    WaitForSingleObject(m_hThread, INFINITE);
    CloseHandle(m_hThread);
    m_hThread = nullptr;
    m_bPlaying = false;
}

DWORD WINAPI cVoxOggPlayer::ThreadProc(void* arg)
{
    static_cast<cVoxOggPlayer*>(arg)->Run();
    return 0;
}

// Fills across the loop point, so one buffer can hold the end of a pass and the start of the next
// without a gap. A short count means the song is over.
long cVoxOggPlayer::Fill(int16_t* out, long frames)
{
    const int channels = m_Decoder.Channels();
    long got = 0;
    while (got < frames) {
        long n = m_Decoder.Read(out + got * channels, frames - got);
        if (n > 0) {
            got += n;
            m_nPassFrames += n;
            continue;
        }
        // End of a pass. A pass that gave nothing is never repeated.
        int32_t loops = m_nLoop;
        // The count is of repeats, not passes: with 2, the song is heard three times. It is read
        // anew at each end, so SetLoop works during play. Repeating an empty pass would spin here
        // forever.
        if (m_nPassFrames > 0 && (loops == kVoxLoopForever || m_nLoopsDone < loops) && m_Decoder.Rewind()) {
            ++m_nLoopsDone;
            m_nPassFrames = 0;
            continue;
        }
        break;
    }
    return got;
}

void cVoxOggPlayer::Run()
{
    const int channels = m_Decoder.Channels();
    WAVEFORMATEX wf = OutputFormat(m_Decoder);
    HWAVEOUT out = nullptr;
    if (waveOutOpen(&out, WAVE_MAPPER, &wf, reinterpret_cast<DWORD_PTR>(m_hEvent), 0, CALLBACK_EVENT) !=
        MMSYSERR_NOERROR) {
        m_bPlaying = false;
        return;
    }
    // An eighth of a second: at 44100 Hz, 5512 frames, or 22048 bytes in stereo.
    const long framesPerBuffer = m_Decoder.Rate() / 8 > 0 ? m_Decoder.Rate() / 8 : 1;
    std::vector<int16_t> data[kBuffers];
    WAVEHDR hdr[kBuffers] = {};
    bool queued[kBuffers] = {};
    for (int i = 0; i < kBuffers; ++i)
        data[i].resize(static_cast<size_t>(framesPerBuffer) * channels);

    bool ended = false;
    while (!m_bStop) {
        int busy = 0;
        for (int i = 0; i < kBuffers; ++i) {
            if (queued[i] && (hdr[i].dwFlags & WHDR_DONE)) {
                // Counts frames the device has finished, not those decoded, and runs on through
                // repeats.
                m_nPosition += hdr[i].dwBufferLength / wf.nBlockAlign;
                waveOutUnprepareHeader(out, &hdr[i], sizeof(WAVEHDR));
                queued[i] = false;
            }
            if (!queued[i] && !ended) {
                long n = Fill(data[i].data(), framesPerBuffer);
                if (n <= 0) {
                    // Buffers still queued play out; the loop leaves once none is busy.
                    ended = true;
                } else {
                    hdr[i] = WAVEHDR{};
                    hdr[i].lpData = reinterpret_cast<LPSTR>(data[i].data());
                    hdr[i].dwBufferLength = static_cast<DWORD>(n) * wf.nBlockAlign;
                    if (waveOutPrepareHeader(out, &hdr[i], sizeof(WAVEHDR)) != MMSYSERR_NOERROR) {
                        ended = true;
                    } else if (waveOutWrite(out, &hdr[i], sizeof(WAVEHDR)) != MMSYSERR_NOERROR) {
                        waveOutUnprepareHeader(out, &hdr[i], sizeof(WAVEHDR));
                        ended = true;
                    } else {
                        queued[i] = true;
                    }
                }
            }
            if (queued[i])
                ++busy;
        }
        if (ended && busy == 0)
            break;
        // Several buffers may finish on one signal, hence the scan of all of them on each turn.
        WaitForSingleObject(m_hEvent, 200);
    }
    // Stopped or finished: every buffer comes back before the device closes.
    waveOutReset(out);
    for (int i = 0; i < kBuffers; ++i) {
        if (queued[i])
            waveOutUnprepareHeader(out, &hdr[i], sizeof(WAVEHDR));
    }
    waveOutClose(out);
    m_bPlaying = false;
}
