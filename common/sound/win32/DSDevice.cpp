// DirectSound device of the sound effects.
#include "common/sound/DSDevice.h"

#include <cstring>

#include "WinTypes.h"
#include <mmsystem.h>
#include <dsound.h>

namespace {

// Both pointers are set only when DSDev_Create has fully succeeded, so a non-null g_lpDS is what
// ready means.
IDirectSound* g_lpDS = nullptr;
IDirectSoundBuffer* g_lpPrimary = nullptr;

WAVEFORMATEX ToWaveFormat(const cWaveFormat& f)
{
    WAVEFORMATEX w{};
    w.wFormatTag = f.wFormatTag;
    w.nChannels = f.nChannels;
    w.nSamplesPerSec = f.nSamplesPerSec;
    w.nAvgBytesPerSec = f.nAvgBytesPerSec;
    w.nBlockAlign = f.nBlockAlign;
    w.wBitsPerSample = f.wBitsPerSample;
    w.cbSize = 0;
    return w;
}

} // namespace

int DSDev_Create(HWND hWnd, int nRate, int nBits, int nChannels)
{
    // The old device goes first, so a failed create leaves no device at all rather than the
    // previous one.
    DSDev_Release();
    IDirectSound* ds = nullptr;
    if (FAILED(DirectSoundCreate(nullptr, &ds, nullptr)) || !ds)
        return DSDEV_CREATE_ERR;
    // DirectSound lets a program set the primary buffer's format only at priority level or above,
    // so this must come before SetFormat.
    if (FAILED(ds->SetCooperativeLevel(hWnd, DSSCL_PRIORITY))) {
        ds->Release();
        return DSDEV_COOPLEVEL_ERR;
    }
    // The zeroed descriptor leaves size and format empty, as DirectSound requires for a primary
    // buffer; the format is set afterwards.
    DSBUFFERDESC desc{};
    desc.dwSize = sizeof(desc);
    desc.dwFlags = DSBCAPS_PRIMARYBUFFER | DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME;
    IDirectSoundBuffer* primary = nullptr;
    if (FAILED(ds->CreateSoundBuffer(&desc, &primary, nullptr)) || !primary) {
        ds->Release();
        return DSDEV_PRIMARY_ERR;
    }
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = static_cast<WORD>(nChannels);
    format.nSamplesPerSec = static_cast<DWORD>(nRate);
    format.wBitsPerSample = static_cast<WORD>(nBits);
    format.nBlockAlign = static_cast<WORD>(nBits / 8 * nChannels);
    format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
    // The mixer converts whatever format it ends with: the result is not needed.
    primary->SetFormat(&format);
    g_lpDS = ds;
    g_lpPrimary = primary;
    return DSDEV_OK;
}

bool DSDev_IsReady() { return g_lpDS != nullptr; }

void DSDev_Release()
{
    // The buffer is released before the device that made it. Nulling both pointers makes a second
    // call do nothing.
    if (g_lpPrimary) {
        g_lpPrimary->Release();
        g_lpPrimary = nullptr;
    }
    if (g_lpDS) {
        g_lpDS->Release();
        g_lpDS = nullptr;
    }
}

IDirectSoundBuffer* DSDev_CreateBuffer(const cWaveFormat& format, const uint8_t* samples, uint32_t bytes)
{
    if (!g_lpDS)
        return nullptr;
    WAVEFORMATEX wf = ToWaveFormat(format);
    DSBUFFERDESC desc{};
    desc.dwSize = sizeof(desc);
    // Controls have to be requested at creation: without DSBCAPS_CTRLVOLUME, for instance,
    // GetVolume and SetVolume would fail on this buffer.
    desc.dwFlags = DSBCAPS_STATIC | DSBCAPS_CTRLFREQUENCY | DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME |
                   DSBCAPS_GETCURRENTPOSITION2;
    desc.dwBufferBytes = bytes;
    desc.lpwfxFormat = &wf;
    IDirectSoundBuffer* buffer = nullptr;
    if (FAILED(g_lpDS->CreateSoundBuffer(&desc, &buffer, nullptr)) || !buffer)
        return nullptr;
    void* p1 = nullptr;
    void* p2 = nullptr;
    DWORD n1 = 0, n2 = 0;
    // A buffer that cannot be filled is released here, so the caller gets either a buffer with its
    // samples or null.
    if (FAILED(buffer->Lock(0, bytes, &p1, &n1, &p2, &n2, 0)) || !p1) {
        buffer->Release();
        return nullptr;
    }
    // A whole-buffer lock comes back in one piece; copy no more than either
    // part holds all the same.
    DWORD c1 = n1 < bytes ? n1 : bytes;
    // The samples pointer must reach at least `bytes` bytes. If 1000 bytes came back as parts of
    // 600 and 400, c1 would be 600 and the second copy would take the other 400 from samples +
    // 600.
    std::memcpy(p1, samples, c1);
    if (p2 && bytes > c1)
        std::memcpy(p2, samples + c1, (bytes - c1) < n2 ? (bytes - c1) : n2);
    buffer->Unlock(p1, n1, p2, n2);
    return buffer;
}

IDirectSoundBuffer* DSDev_Duplicate(IDirectSoundBuffer* source)
{
    IDirectSoundBuffer* copy = nullptr;
    // DirectSound duplicates share the source's sample memory but have their own position and
    // volume, so one effect can overlap itself without another copy of its data.
    if (!g_lpDS || FAILED(g_lpDS->DuplicateSoundBuffer(source, &copy)))
        return nullptr;
    return copy;
}

void DSDev_Restart(IDirectSoundBuffer* buffer, DWORD flags)
{
    // A lost buffer stays silent: static samples are not reloaded here.
    buffer->Stop();
    // Play goes on from the current position, so without this step a repeated effect would resume
    // in the middle instead of starting at its first sample.
    buffer->SetCurrentPosition(0);
    buffer->Play(0, 0, flags);
}

int DSDev_GetVolume(IDirectSoundBuffer* buffer)
{
    // DirectSound counts in hundredths of a decibel of attenuation, so the 0 returned on failure
    // means full volume, not silence.
    LONG v = 0;
    if (FAILED(buffer->GetVolume(&v)))
        return 0;
    return static_cast<int>(v);
}

void DSDev_SetVolume(IDirectSoundBuffer* buffer, int volume) { buffer->SetVolume(volume); }

// Drops one reference; sample memory shared with duplicates lasts until the last of them is
// released.
void DSDev_ReleaseBuffer(IDirectSoundBuffer* buffer) { buffer->Release(); }
