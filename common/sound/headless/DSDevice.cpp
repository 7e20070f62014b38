// Recording sound device of the host build.
#include "common/sound/DSDevice.h"

#include <mutex>

#include "common/sound/headless/DSHeadless.h"

namespace {

std::mutex g_mutex;   // DS_Play may come from two threads
bool g_bReady = false;
// The code the next DSDev_Create returns, 0 for none.
int g_nFailCreate = 0;
int g_nLive = 0;
cWaveFormat g_primary{};
std::vector<cDSHeadlessPlay> g_plays;

} // namespace

int DSDev_Create(HWND, int nRate, int nBits, int nChannels)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    // A requested failure is used up by one call. It also ends a device that was ready before,
    // while g_primary keeps the format of the last success.
    if (g_nFailCreate != 0) {
        int code = g_nFailCreate;
        g_nFailCreate = 0;
        g_bReady = false;
        return code;
    }
    g_primary = cWaveFormat{};
    g_primary.wFormatTag = kWaveFormatPcm;
    g_primary.nChannels = static_cast<uint16_t>(nChannels);
    g_primary.nSamplesPerSec = static_cast<uint32_t>(nRate);
    g_primary.wBitsPerSample = static_cast<uint16_t>(nBits);
    // Whole bytes per frame: 16 bits on 2 channels give 4, and at 22050 Hz that makes 88200 bytes
    // a second.
    g_primary.nBlockAlign = static_cast<uint16_t>(nBits / 8 * nChannels);
    g_primary.nAvgBytesPerSec = g_primary.nSamplesPerSec * g_primary.nBlockAlign;
    g_bReady = true;
    return DSDEV_OK;
}

bool DSDev_IsReady() { return g_bReady; }

// Only the flag changes: buffers stay allocated and counted until each is released.
void DSDev_Release() { g_bReady = false; }

// Keeps the format and length only; the sample pointer is ignored.
IDirectSoundBuffer* DSDev_CreateBuffer(const cWaveFormat& format, const uint8_t*, uint32_t bytes)
{
    // DirectSound's smallest buffer is 4 bytes (DSBSIZE_MIN).
    if (!g_bReady || bytes < 4)
        return nullptr;
    IDirectSoundBuffer* b = new IDirectSoundBuffer;
    b->format = format;
    b->bytes = bytes;
    std::lock_guard<std::mutex> lock(g_mutex);
    ++g_nLive;
    return b;
}

IDirectSoundBuffer* DSDev_Duplicate(IDirectSoundBuffer* source)
{
    if (!g_bReady)
        return nullptr;
    // The copy takes over format, length and volume, but counts its own plays from 0.
    IDirectSoundBuffer* b = new IDirectSoundBuffer(*source);
    b->source = source;
    b->plays = 0;
    std::lock_guard<std::mutex> lock(g_mutex);
    ++g_nLive;
    return b;
}

void DSDev_Restart(IDirectSoundBuffer* buffer, DWORD flags)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    ++buffer->plays;
    // The entry holds a plain pointer and does not keep the buffer alive, so it must not be
    // followed once that buffer has been released.
    g_plays.push_back({buffer, flags});
}

int DSDev_GetVolume(IDirectSoundBuffer* buffer) { return buffer->volume; }

void DSDev_SetVolume(IDirectSoundBuffer* buffer, int volume) { buffer->volume = volume; }

void DSDev_ReleaseBuffer(IDirectSoundBuffer* buffer)
{
    delete buffer;
    std::lock_guard<std::mutex> lock(g_mutex);
    --g_nLive;
}

std::vector<cDSHeadlessPlay> DSHeadless_TakePlays()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    std::vector<cDSHeadlessPlay> out;
    // The swap hands over the list and empties g_plays under one lock, so a play from another
    // thread lands either in this list or in the next one.
    out.swap(g_plays);
    return out;
}

cWaveFormat DSHeadless_PrimaryFormat() { return g_primary; }

void DSHeadless_FailCreate(int code) { g_nFailCreate = code; }

int DSHeadless_LiveBuffers()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_nLive;
}
