// A MIDI stream device for the tests: there is no MIDI output on these
// machines, so the players are given this table in place of winmm's. It
// plays queued buffers on a thread of its own, as a driver does, records
// every stream event it plays and posts the stream's notifications
// (MM_MOM_POSITIONCB at events with the callback flag, MM_MOM_DONE after each
// buffer) to the player's thread. It counts protocol faults: a buffer queued,
// prepared or changed while it is still queued.
#pragma once
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "WinTypes.h"
#include <mmsystem.h>

#include "common/sound/MidiFile.h"
#include "common/sound/win32/MidiStreamApi.h"

namespace tw_test {

// The message is filled for long events only and leaves out their padding, so two events compare
// equal by content alone.
struct cPlayedEvent {
    uint32_t delta;
    uint32_t word;           // event word without the callback flag
    std::vector<uint8_t> message;
    bool operator==(const cPlayedEvent& o) const { return delta == o.delta && word == o.word && message == o.message; }
};

// The table's functions get no context pointer and reach the device through s_self, so only one
// device may exist at a time. The state they share with the playing thread is guarded by m_m.
class cFakeMidiDevice {
public:
    cFakeMidiDevice()
    {
        s_self = this;
        // The thread is started in the body, not in the initialiser list, because Run uses members
        // declared after m_thread, which must be initialised first.
        m_thread = std::thread([this] { Run(); });
        MidiSetStreamApi(&kApi);
    }
    ~cFakeMidiDevice()
    {
        MidiSetStreamApi(nullptr);
        {
            // The flag is set under the lock so that Run cannot miss the wake-up between testing
            // its condition and going to sleep. Buffers still queued at this point are dropped
            // without a notification.
            std::lock_guard<std::mutex> l(m_m);
            m_bQuit = true;
        }
        m_cv.notify_all();
        m_thread.join();
        s_self = nullptr;
    }

    // Returns a copy, so a test can look through it while the thread goes on recording.
    std::vector<cPlayedEvent> Played()
    {
        std::lock_guard<std::mutex> l(m_m);
        return m_played;
    }
    void ClearPlayed()
    {
        std::lock_guard<std::mutex> l(m_m);
        m_played.clear();
    }
    int Faults() { std::lock_guard<std::mutex> l(m_m); return m_nFaults; }
    int Opens() { std::lock_guard<std::mutex> l(m_m); return m_nOpens; }
    int Closes() { std::lock_guard<std::mutex> l(m_m); return m_nCloses; }
    bool Running() { std::lock_guard<std::mutex> l(m_m); return m_bRunning; }
    size_t Queued() { std::lock_guard<std::mutex> l(m_m); return m_queue.size(); }
    DWORD Division() { std::lock_guard<std::mutex> l(m_m); return m_dwDivision; }
    // Events played so far whose word (without flags) is w.
    int CountWord(uint32_t w)
    {
        std::lock_guard<std::mutex> l(m_m);
        int n = 0;
        for (auto& e : m_played)
            n += e.word == w;
        return n;
    }

private:
    static cFakeMidiDevice* s_self;
    // Only a marker: nothing here dereferences it, and the functions below ignore the handle they
    // are given.
    static HMIDISTRM Handle() { return reinterpret_cast<HMIDISTRM>(static_cast<uintptr_t>(0x5150)); }

    static MMRESULT WINAPI Open(LPHMIDISTRM h, LPUINT, DWORD, DWORD_PTR callback, DWORD_PTR, DWORD flags)
    {
        std::lock_guard<std::mutex> l(s_self->m_m);
        // Only thread callbacks are accepted, because the notifications are posted with
        // PostThreadMessageW; callback then carries the thread id. A second open without a close
        // is refused with the same code.
        if (s_self->m_bOpen || (flags & CALLBACK_TYPEMASK) != CALLBACK_THREAD)
            return MMSYSERR_ALLOCATED;
        s_self->m_bOpen = true;
        s_self->m_dwThread = static_cast<DWORD>(callback);
        s_self->m_bRunning = false;
        ++s_self->m_nOpens;
        *h = Handle();
        return MMSYSERR_NOERROR;
    }
    static MMRESULT WINAPI Property(HMIDISTRM, LPBYTE data, DWORD flags)
    {
        std::lock_guard<std::mutex> l(s_self->m_m);
        // Other properties, and reads, succeed without any effect.
        if (flags == (MIDIPROP_SET | MIDIPROP_TIMEDIV))
            s_self->m_dwDivision = reinterpret_cast<MIDIPROPTIMEDIV*>(data)->dwTimeDiv;
        return MMSYSERR_NOERROR;
    }
    static MMRESULT WINAPI Prepare(HMIDIOUT, LPMIDIHDR h, UINT)
    {
        std::lock_guard<std::mutex> l(s_self->m_m);
        // Preparing a queued buffer is counted as a fault but still succeeds, so the test sees it
        // in Faults() and not as an error in the player.
        if (h->dwFlags & MHDR_INQUEUE)
            ++s_self->m_nFaults;
        h->dwFlags |= MHDR_PREPARED;
        return MMSYSERR_NOERROR;
    }
    static MMRESULT WINAPI Unprepare(HMIDIOUT, LPMIDIHDR h, UINT)
    {
        std::lock_guard<std::mutex> l(s_self->m_m);
        if (h->dwFlags & MHDR_INQUEUE)
            return MIDIERR_STILLPLAYING;
        h->dwFlags &= ~MHDR_PREPARED;
        return MMSYSERR_NOERROR;
    }
    static MMRESULT WINAPI Out(HMIDISTRM, LPMIDIHDR h, UINT)
    {
        std::lock_guard<std::mutex> l(s_self->m_m);
        if (!(h->dwFlags & MHDR_PREPARED))
            return MIDIERR_UNPREPARED;
        if (h->dwFlags & MHDR_INQUEUE) {
            ++s_self->m_nFaults;
            return MIDIERR_STILLPLAYING;
        }
        h->dwFlags = (h->dwFlags | MHDR_INQUEUE) & ~MHDR_DONE;
        // Buffers are accepted while the stream is stopped or paused and wait for Restart. The
        // copy of the bytes is what Done compares with later.
        s_self->m_queue.push_back({h, Snapshot(h)});
        s_self->m_cv.notify_all();
        return MMSYSERR_NOERROR;
    }
    static MMRESULT WINAPI Restart(HMIDISTRM)
    {
        std::lock_guard<std::mutex> l(s_self->m_m);
        s_self->m_bRunning = true;
        s_self->m_cv.notify_all();
        return MMSYSERR_NOERROR;
    }
    static MMRESULT WINAPI Pause(HMIDISTRM)
    {
        // Run holds the lock for a whole buffer, so a pause takes effect between buffers, never
        // inside one. The queue is kept for the next Restart.
        std::lock_guard<std::mutex> l(s_self->m_m);
        s_self->m_bRunning = false;
        return MMSYSERR_NOERROR;
    }
    // Stop and reset hand every queued buffer back at once.
    static MMRESULT WINAPI Stop(HMIDISTRM)
    {
        std::lock_guard<std::mutex> l(s_self->m_m);
        s_self->m_bRunning = false;
        s_self->ReturnAll();
        return MMSYSERR_NOERROR;
    }
    static MMRESULT WINAPI Reset(HMIDIOUT)
    {
        std::lock_guard<std::mutex> l(s_self->m_m);
        s_self->m_bRunning = false;
        s_self->ReturnAll();
        return MMSYSERR_NOERROR;
    }
    static MMRESULT WINAPI Close(HMIDISTRM)
    {
        std::lock_guard<std::mutex> l(s_self->m_m);
        // The player has to empty the queue first, by Stop, Reset or playing it out; otherwise the
        // stream stays open and the close is not counted.
        if (!s_self->m_queue.empty())
            return MIDIERR_STILLPLAYING;
        s_self->m_bOpen = false;
        ++s_self->m_nCloses;
        return MMSYSERR_NOERROR;
    }
    static UINT WINAPI NumDevs() { return 1; }
    static const cMidiStreamApi kApi;

    struct cQueued {
        MIDIHDR* hdr;
        std::vector<char> bytes;   // what was queued, to see changes made while queued
    };
    static std::vector<char> Snapshot(MIDIHDR* h) { return std::vector<char>(h->lpData, h->lpData + h->dwBytesRecorded); }

    void ReturnAll()
    {
        for (cQueued& q : m_queue)
            Done(q);
        m_queue.clear();
    }
    void Done(cQueued& q)
    {
        // A change of the length shows here as well as a change of the bytes, since the snapshot
        // is as long as dwBytesRecorded.
        if (Snapshot(q.hdr) != q.bytes)
            ++m_nFaults;
        // The flags change before the message is posted, so the player's thread finds the buffer
        // already marked done and free to queue again.
        q.hdr->dwFlags = (q.hdr->dwFlags & ~MHDR_INQUEUE) | MHDR_DONE;
        PostThreadMessageW(m_dwThread, MM_MOM_DONE, reinterpret_cast<WPARAM>(Handle()), reinterpret_cast<LPARAM>(q.hdr));
    }

    // Plays one buffer at a time while running.
    void Run()
    {
        std::unique_lock<std::mutex> l(m_m);
        for (;;) {
            m_cv.wait(l, [this] { return m_bQuit || (m_bRunning && !m_queue.empty()); });
            if (m_bQuit)
                return;
            // A copy, because the queue's own element is popped before Done needs it.
            cQueued q = m_queue.front();
            MIDIHDR* h = q.hdr;
            const uint8_t* b = reinterpret_cast<const uint8_t*>(h->lpData);
            uint32_t p = 0;
            // Each event starts with 12 bytes: the delta at 0, the stream id at 4, which is
            // skipped, and the event word at 8. A shorter rest at the end is ignored. Deltas are
            // recorded but not waited for, so music plays far faster than real time.
            while (p + 12 <= h->dwBytesRecorded) {
                cPlayedEvent e{0, 0, {}};
                std::memcpy(&e.delta, b + p, 4);
                uint32_t word;
                std::memcpy(&word, b + p + 8, 4);
                e.word = word & ~kMevtFCallback;
                uint32_t at = p;
                p += 12;
                if (word & kMevtFLong) {
                    // The low 24 bits hold the length of the data, which is padded to a multiple
                    // of 4. A 5-byte message in an event at 0 takes bytes 12 to 16, and the next
                    // event starts at 20.
                    uint32_t n = word & 0xFFFFFF;
                    e.message.assign(b + p, b + p + n);
                    p += (n + 3) & ~3u;
                }
                m_played.push_back(e);
                if (word & kMevtFCallback) {
                    // The offset is that of the event's first byte, saved before p moved past it,
                    // so the receiver can find the event in the buffer.
                    h->dwOffset = at;
                    PostThreadMessageW(m_dwThread, MM_MOM_POSITIONCB, reinterpret_cast<WPARAM>(Handle()),
                                       reinterpret_cast<LPARAM>(h));
                }
            }
            m_queue.pop_front();
            Done(q);
            // Let the player's thread catch up, as real time would.
            l.unlock();
            Sleep(1);
            l.lock();
        }
    }

    std::mutex m_m;
    std::condition_variable m_cv;
    std::thread m_thread;
    bool m_bQuit = false;
    bool m_bOpen = false;
    bool m_bRunning = false;
    DWORD m_dwThread = 0;
    DWORD m_dwDivision = 0;
    std::deque<cQueued> m_queue;
    std::vector<cPlayedEvent> m_played;
    int m_nFaults = 0;
    int m_nOpens = 0;
    int m_nCloses = 0;
};

inline cFakeMidiDevice* cFakeMidiDevice::s_self = nullptr;
// The entries are matched by position, so their order must follow the members of cMidiStreamApi.
// The error text comes from the real winmm function.
inline const cMidiStreamApi cFakeMidiDevice::kApi = {
    cFakeMidiDevice::Open,    cFakeMidiDevice::Property, cFakeMidiDevice::Out,      cFakeMidiDevice::Restart,
    cFakeMidiDevice::Stop,    cFakeMidiDevice::Pause,    cFakeMidiDevice::Close,    cFakeMidiDevice::Prepare,
    cFakeMidiDevice::Unprepare, cFakeMidiDevice::Reset,  midiOutGetErrorTextW,     cFakeMidiDevice::NumDevs,
};

} // namespace tw_test
