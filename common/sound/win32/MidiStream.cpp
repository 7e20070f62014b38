// MIDI stream player on winmm's stream functions (or a test's table).
#include "common/sound/MidiStream.h"

#include <atomic>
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
    midiOutUnprepareHeader, midiOutReset,   midiOutGetErrorTextW,   midiOutGetNumDevs,
};

const cMidiStreamApi* g_lpApi = &kWinmmApi;

// Set once an open did not answer: the driver is stuck in it (a MIDI mapper
// without a synthesiser has been seen spinning there for good), and any later
// open could wait for it too.
std::atomic<bool> g_openHung{false};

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

void MidiSetStreamApi(const cMidiStreamApi* api)
{
    g_lpApi = api ? api : &kWinmmApi;
    // Another driver: it may answer.
    g_openHung = false;
}

struct cMidiStream::cNative {
    cMidiStream* owner = nullptr;
    const cMidiStreamApi* api = nullptr;   // fixed for the player's life
    HMIDISTRM hStream = nullptr;            // null when the open failed
    MIDIHDR headers[kBufferCount] = {};
    std::vector<char> blocks[kBufferCount];
    HANDLE hThread = nullptr;
    DWORD dwThreadId = 0;
    // The open runs on the playback thread, which sets hOpened when it has
    // returned; the window thread waits for that a bounded time.
    HANDLE hOpened = nullptr;
    MMRESULT openResult = MMSYSERR_ERROR;
    // 0 the open runs, 1 it has returned, 2 the window thread stopped
    // waiting (the thread then owns this part and frees it).
    std::atomic<int> openState{0};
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

    // Playback thread: opens the stream (the notifications come to its
    // queue), then waits for them until WM_QUIT.
    static DWORD WINAPI ThreadProc(void* arg)
    {
        cNative* self = static_cast<cNative*>(arg);
        MSG msg;
        PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);
        UINT device = MIDI_MAPPER;
        HMIDISTRM stream = nullptr;
        const MMRESULT r = self->api->Open(&stream, &device, 1, GetCurrentThreadId(), 0, CALLBACK_THREAD);
        self->openResult = r;
        self->hStream = r == MMSYSERR_NOERROR ? stream : nullptr;
        int running = 0;
        if (!self->openState.compare_exchange_strong(running, 1)) {
            // The player gave up waiting and forgot this part: only this
            // thread knows it now. The driver did answer, only late (a slow
            // first load of a synthesiser): the next song may try again.
            if (self->hStream)
                self->api->Close(self->hStream);
            self->FreeAbandoned();
            g_openHung = false;
            return 0;
        }
        SetEvent(self->hOpened);
        while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
            if (msg.message == MM_MOM_POSITIONCB || msg.message == MM_MOM_DONE)
                self->OnNotify(msg.message, reinterpret_cast<HMIDISTRM>(msg.wParam),
                               reinterpret_cast<MIDIHDR*>(msg.lParam));
        }
        return 0;
    }

    // The stream stopped (it hands its buffers back) and the song's first
    // buffer queued again. Lock held.
    void Rewind()
    {
        if (hStream) {
            const MMRESULT r = api->Stop(hStream);
            if (r != MMSYSERR_NOERROR)
                Log("Stop", r);
        }
        owner->m_dwReadPos = kMidiImageHeaderSize;
        owner->OutBuffer();
    }
    // The stream runs (what is queued plays). Lock held.
    void StartStream()
    {
        if (!hStream)
            return;
        const MMRESULT r = api->Restart(hStream);
        if (r != MMSYSERR_NOERROR)
            Log("Restart", r);
    }

    void FreeAbandoned()
    {
        CloseHandle(hOpened);
        CloseHandle(hThread);
        DeleteCriticalSection(&lock);
        delete this;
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
                if (!p.m_bLoop) {
                    p.Stop(false);
                    return;
                }
                // From its start again without passing through stopped: the
                // window thread may read the state at any moment, and a
                // looping song never stops by itself.
                Rewind();
                StartStream();
                p.OutBuffer();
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

    // A driver that hung in an open before is not asked again (that was
    // reported); without any MIDI output there is nothing to open.
    if (g_openHung)
        return;
    if (n->api->GetNumDevs && n->api->GetNumDevs() == 0) {
        n->Log("Open", MIDIERR_NODEVICE);
        return;
    }
    n->hOpened = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (n->hOpened)
        n->hThread = CreateThread(nullptr, 0, cNative::ThreadProc, n, 0, &n->dwThreadId);
    if (!n->hThread) {
        n->Log("Open", MMSYSERR_NOMEM);
        return;
    }
    // The window thread serves the game thread's requests: a driver that
    // does not answer must not hold it, nor the game thread behind it.
    if (WaitForSingleObject(n->hOpened, kOpenWaitMs) != WAIT_OBJECT_0) {
        int running = 0;
        if (n->openState.compare_exchange_strong(running, 2)) {
            g_openHung = true;
            ReportLogErr("Midi %s Open %s", FileName().c_str(), "応答がありません。MIDI の再生をやめます");
            m_lpNative = nullptr;
            return;
        }
        // It returned just now: its event follows at once.
        WaitForSingleObject(n->hOpened, INFINITE);
    }
    MMRESULT r = n->openResult;
    if (r != MMSYSERR_NOERROR) {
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

bool cMidiStream::IsOpen() const { return m_lpNative && m_lpNative->hStream; }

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
    n->StartStream();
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
        // The state last: whoever sees it stopped finds the song rewound.
        n->Rewind();
        m_nState = kStopped;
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
    if (n->hOpened)
        CloseHandle(n->hOpened);
    DeleteCriticalSection(&n->lock);
    delete n;
    m_lpNative = nullptr;
}
