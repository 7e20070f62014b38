// A MIDI stream driver whose open does not answer until the test lets it go,
// as Wine's MIDI mapper without a synthesiser has been seen spinning in it:
// installed in place of winmm's stream functions while the object lives.
// Let go, the open succeeds; every other call does nothing.
#pragma once
#include <atomic>

#include "WinTypes.h"
#include <mmsystem.h>

#include "common/sound/win32/MidiStreamApi.h"
#include "tests/support/TestSupport.h"

namespace tw_test {

class cHangingMidiOpen {
public:
    cHangingMidiOpen()
    {
        Release() = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        Opens() = 0;
        Closes() = 0;
        MidiSetStreamApi(&kApi);
    }
    // Lets a waiting open go and waits (up to 10 s) for its thread to close
    // the stream it then got.
    ~cHangingMidiOpen()
    {
        LetGo();
        WaitUntil([] { return Closes() >= Opens(); });
        MidiSetStreamApi(nullptr);
        CloseHandle(Release());
        Release() = nullptr;
    }
    void LetGo() { SetEvent(Release()); }
    static std::atomic<int>& Opens()
    {
        static std::atomic<int> n{0};
        return n;
    }
    static std::atomic<int>& Closes()
    {
        static std::atomic<int> n{0};
        return n;
    }

private:
    static HANDLE& Release()
    {
        static HANDLE h = nullptr;
        return h;
    }
    static HMIDISTRM Handle() { return reinterpret_cast<HMIDISTRM>(static_cast<uintptr_t>(0x5151)); }
    static MMRESULT WINAPI Open(LPHMIDISTRM h, LPUINT, DWORD, DWORD_PTR, DWORD_PTR, DWORD)
    {
        ++Opens();
        WaitForSingleObject(Release(), INFINITE);
        *h = Handle();
        return MMSYSERR_NOERROR;
    }
    static MMRESULT WINAPI Property(HMIDISTRM, LPBYTE, DWORD) { return MMSYSERR_NOERROR; }
    static MMRESULT WINAPI Out(HMIDISTRM, LPMIDIHDR, UINT) { return MMSYSERR_NOERROR; }
    static MMRESULT WINAPI Stream(HMIDISTRM) { return MMSYSERR_NOERROR; }
    static MMRESULT WINAPI Close(HMIDISTRM)
    {
        ++Closes();
        return MMSYSERR_NOERROR;
    }
    static MMRESULT WINAPI Header(HMIDIOUT, LPMIDIHDR, UINT) { return MMSYSERR_NOERROR; }
    static MMRESULT WINAPI Reset(HMIDIOUT) { return MMSYSERR_NOERROR; }
    static UINT WINAPI NumDevs() { return 1; }
    static const cMidiStreamApi kApi;
};

inline const cMidiStreamApi cHangingMidiOpen::kApi = {
    cHangingMidiOpen::Open,   cHangingMidiOpen::Property, cHangingMidiOpen::Out,    cHangingMidiOpen::Stream,
    cHangingMidiOpen::Stream, cHangingMidiOpen::Stream,   cHangingMidiOpen::Close,  cHangingMidiOpen::Header,
    cHangingMidiOpen::Header, cHangingMidiOpen::Reset,    midiOutGetErrorTextW,     cHangingMidiOpen::NumDevs,
};

} // namespace tw_test
