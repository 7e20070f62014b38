// MIDI stream player on winmm's stream functions (or a test's table).
#include "common/sound/MidiStream.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "common/log/Log.h"
#include "common/platform/win32/Sjis.h"
#include "common/sound/win32/MidiStreamApi.h"

namespace {

const cMidiStreamApi kWinmmApi = {
    midiStreamOpen,   midiStreamProperty,   midiStreamOut,          midiStreamRestart,
    midiStreamStop,   midiStreamPause,      midiStreamClose,        midiOutPrepareHeader,
    midiOutUnprepareHeader, midiOutReset,   midiOutGetErrorTextW,
};

const cMidiStreamApi* g_lpApi = &kWinmmApi;

// Holds a critical section for one scope.
class cLock {
public:
    explicit cLock(CRITICAL_SECTION* cs) : m_cs(cs) { EnterCriticalSection(m_cs); }
    ~cLock() { LeaveCriticalSection(m_cs); }
    cLock(const cLock&) = delete;
    cLock& operator=(const cLock&) = delete;

private:
    CRITICAL_SECTION* m_cs;
};

} // namespace

void MidiSetStreamApi(const cMidiStreamApi* api) { g_lpApi = api ? api : &kWinmmApi; }

struct cMidiStream::cNative {
    cMidiStream* owner = nullptr;
    const cMidiStreamApi* api = nullptr;   // fixed for the player's life
    HMIDISTRM hStream = nullptr;            // null when the open failed
    MIDIHDR headers[kBufferCount] = {};
    std::vector<char> blocks[kBufferCount];
    HANDLE hThread = nullptr;
    DWORD dwThreadId = 0;
    CRITICAL_SECTION lock;                  // refill state: read position, buffers, state
    bool bClosing = false;                  // set first thing in Close: late notifications are ignored
    char szError[512] = {};

    // "Midi <file> <what> <error text>" to the report and error logs.
    void Log(const char* what, MMRESULT code)
    {
        wchar_t text[256] = {};
        if (api->GetErrorText(code, text, 256) != MMSYSERR_NOERROR)
            std::swprintf(text, 256, L"MMRESULT %u", static_cast<unsigned>(code));
        text[255] = L'\0';
        std::snprintf(szError, sizeof(szError), "%s", WideToSjis(text).c_str());
        ReportLogErr("Midi %s %s %s", owner->FileName().c_str(), what, szError);
    }

    bool IsOurHeader(const MIDIHDR* h) const { return h == &headers[0] || h == &headers[1]; }

    // Playback thread: waits for the stream's notifications until WM_QUIT.
    static DWORD WINAPI ThreadProc(void* arg)
    {
        cNative* self = static_cast<cNative*>(arg);
        MSG msg;
        while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
            if (msg.message == MM_MOM_POSITIONCB || msg.message == MM_MOM_DONE)
                self->OnNotify(msg.message, reinterpret_cast<HMIDISTRM>(msg.wParam),
                               reinterpret_cast<MIDIHDR*>(msg.lParam));
        }
        return 0;
    }

    void OnNotify(UINT message, HMIDISTRM from, MIDIHDR* hdr)
    {
        cLock hold(&lock);
        // Any process may post to a thread: only this stream's own headers
        // are looked at. A notification read after a stop or pause was sent
        // before it (the stream sends none while it does not play): a late
        // end of track must not start a stopped song again.
        cMidiStream& p = *owner;
        if (bClosing || !hStream || from != hStream || !IsOurHeader(hdr) || p.m_nState != kPlaying)
            return;
        if (message == MM_MOM_POSITIONCB) {
            const uint8_t* block = reinterpret_cast<const uint8_t*>(hdr->lpData);
            if (MidiIsEndOfTrackEvent(block, hdr->dwBytesRecorded, hdr->dwOffset)) {
                p.Stop(false);
                if (p.m_bLoop)
                    p.Restart(p.m_bLoop);
                return;
            }
            if (p.m_dwReadPos < p.m_Image.size())
                p.OutBuffer();
        } else if (p.m_dwReadPos < p.m_Image.size()) {
            // A buffer came back: refill it now, while the other one plays.
            p.OutBuffer();
        }
    }
};

cMidiStream::cMidiStream(const char* lpFileName) : cMidiFile(lpFileName)
{
    if (HasImage())
        Open();
}

cMidiStream::~cMidiStream() { Close(); }

void cMidiStream::Open()
{
    cNative* n = new cNative;
    n->owner = this;
    n->api = g_lpApi;
    InitializeCriticalSection(&n->lock);
    for (int i = 0; i < kBufferCount; ++i) {
        n->blocks[i].assign(kBufferSize, 0);
        n->headers[i].lpData = n->blocks[i].data();
        n->headers[i].dwBufferLength = kBufferSize;
        n->headers[i].dwUser = static_cast<DWORD_PTR>(i);
    }
    m_lpNative = n;
    m_nCurrentBuffer = 0;

    n->hThread = CreateThread(nullptr, 0, cNative::ThreadProc, n, 0, &n->dwThreadId);
    if (!n->hThread) {
        n->Log("Open", MMSYSERR_NOMEM);
        return;
    }
    // The stream may only notify a thread whose message queue exists.
    for (int tries = 0; tries < 5000 && !PostThreadMessageW(n->dwThreadId, WM_APP, 0, 0); ++tries)
        Sleep(1);

    UINT device = MIDI_MAPPER;
    MMRESULT r = n->api->Open(&n->hStream, &device, 1, n->dwThreadId, 0, CALLBACK_THREAD);
    if (r != MMSYSERR_NOERROR) {
        n->hStream = nullptr;
        n->Log("Open", r);
        return;
    }
    MIDIPROPTIMEDIV division{};
    division.cbStruct = sizeof(division);
    division.dwTimeDiv = Division();
    r = n->api->Property(n->hStream, reinterpret_cast<LPBYTE>(&division), MIDIPROP_SET | MIDIPROP_TIMEDIV);
    if (r != MMSYSERR_NOERROR)
        n->Log("Property", r);

    cLock hold(&n->lock);
    m_dwReadPos = kMidiImageHeaderSize;
    m_nState = kStopped;
    OutBuffer();
}

void cMidiStream::OutBuffer()
{
    cNative* n = m_lpNative;
    // Without a stream nothing can be queued (its open failure was logged).
    if (!n || !n->hStream || m_dwReadPos >= m_Image.size())
        return;
    MIDIHDR& h = n->headers[m_nCurrentBuffer];
    if (h.dwFlags & MHDR_INQUEUE)
        return;
    HMIDIOUT out = reinterpret_cast<HMIDIOUT>(n->hStream);
    if (h.dwFlags & MHDR_PREPARED)
        n->api->UnprepareHeader(out, &h, sizeof(MIDIHDR));
    uint32_t used = MidiFillBuffer(m_Image, m_dwReadPos, reinterpret_cast<uint8_t*>(h.lpData), kBufferSize);
    h.dwBytesRecorded = used;
    h.dwFlags = 0;
    h.dwOffset = 0;
    if (used == 0)
        return;
    MMRESULT r = n->api->PrepareHeader(out, &h, sizeof(MIDIHDR));
    if (r != MMSYSERR_NOERROR) {
        n->Log("Prepare", r);
        return;
    }
    r = n->api->Out(n->hStream, &h, sizeof(MIDIHDR));
    if (r != MMSYSERR_NOERROR) {
        n->Log("Out", r);
        return;
    }
    m_nCurrentBuffer ^= 1;
}

void cMidiStream::Restart(int bLoop)
{
    if (!HasImage() || !m_lpNative)
        return;
    cNative* n = m_lpNative;
    cLock hold(&n->lock);
    m_bLoop = bLoop;
    if (m_nState == kPlaying)
        return;
    if (n->hStream) {
        MMRESULT r = n->api->Restart(n->hStream);
        if (r != MMSYSERR_NOERROR)
            n->Log("Restart", r);
    }
    int previous = m_nState;
    m_nState = kPlaying;
    if (previous == kStopped && m_dwReadPos < m_Image.size())
        OutBuffer();
}

void cMidiStream::Stop(bool bPause)
{
    if (!HasImage() || !m_lpNative)
        return;
    cNative* n = m_lpNative;
    cLock hold(&n->lock);
    if (!bPause) {
        if (n->hStream) {
            MMRESULT r = n->api->Stop(n->hStream);
            if (r != MMSYSERR_NOERROR)
                n->Log("Stop", r);
        }
        m_nState = kStopped;
        m_dwReadPos = kMidiImageHeaderSize;
        OutBuffer();
    } else if (m_nState == kPlaying) {
        if (n->hStream) {
            MMRESULT r = n->api->Pause(n->hStream);
            if (r != MMSYSERR_NOERROR)
                n->Log("Pause", r);
        }
        m_nState = kPaused;
    }
}

void cMidiStream::Close()
{
    cNative* n = m_lpNative;
    if (!n)
        return;
    {
        cLock hold(&n->lock);
        n->bClosing = true;
        if (n->hStream) {
            HMIDIOUT out = reinterpret_cast<HMIDIOUT>(n->hStream);
            MMRESULT r = n->api->Reset(out);
            if (r != MMSYSERR_NOERROR)
                n->Log("Reset", r);
            for (MIDIHDR& h : n->headers) {
                if (!(h.dwFlags & MHDR_PREPARED))
                    continue;
                r = n->api->UnprepareHeader(out, &h, sizeof(MIDIHDR));
                if (r != MMSYSERR_NOERROR)
                    n->Log("Unprepare", r);
            }
            r = n->api->Close(n->hStream);
            if (r != MMSYSERR_NOERROR)
                n->Log("Close", r);
            n->hStream = nullptr;
        }
        m_nState = kStopped;
    }
    // The stream is closed, so no new notification comes; the thread reads
    // what is queued (ignored now) and then WM_QUIT. It takes no other lock
    // and never blocks outside GetMessage, so the wait ends.
    if (n->hThread) {
        while (!PostThreadMessageW(n->dwThreadId, WM_QUIT, 0, 0)) {
            if (WaitForSingleObject(n->hThread, 1) == WAIT_OBJECT_0)
                break;
        }
        WaitForSingleObject(n->hThread, INFINITE);
        CloseHandle(n->hThread);
    }
    DeleteCriticalSection(&n->lock);
    delete n;
    m_lpNative = nullptr;
}
