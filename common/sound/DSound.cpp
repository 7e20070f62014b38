/*
 * Turns WAVE files into sets of DirectSound buffers and plays each set in rotation. DS_LoadSounds
 * walks the definition list and calls DS_CreateSound, which reads the file through DS_CreateBuffer
 * and DS_LoadWave, duplicates the first buffer and hands the array to the entry. DS_Play then
 * picks a buffer by an atomic index that concurrent callers share. Device calls go through the
 * DSDev_ functions, and DSDev_IsReady decides whether an entry's buffers can still be touched.
 * DS_Init comes first, and DS_Release must release the entries while the device still exists.
 */
#include "common/sound/DSound.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <utility>

#include "common/log/Log.h"
#include "common/platform/Sys.h"
#include "common/sound/DSDevice.h"
#include "common/util/Path.h"

namespace {

HWND g_hSoundWnd = nullptr;
// Borrowed from the caller of DS_LoadSounds, not owned. The list must stay alive until DS_Release
// or until another DS_LoadSounds call replaces it.
cCheckedVector<cSoundEntry>* g_lpEntries = nullptr;
cCheckedVector<SOUNDDATA>* g_lpDefs = nullptr;

// Null for an unloaded entry as well as for an index outside 0 .. m_nCount - 1, so callers need a
// single test.
IDirectSoundBuffer* BufferAt(cSoundEntry& entry, int i)
{
    if (!entry.m_lplpBuffers || i < 0 || i >= entry.m_nCount)
        return nullptr;
    return entry.m_lplpBuffers[i];
}

// Drops the buffers without the device (it is gone): the array only.
void ForgetBuffers(cSoundEntry& entry)
{
    // Deleting a null array is harmless, so this may follow a DS_ReleaseSound that has already
    // emptied the entry.
    delete[] entry.m_lplpBuffers;
    entry.m_lplpBuffers = nullptr;
    entry.m_nCount = 0;
    entry.m_nNext = 0;
}

} // namespace

// The members' default initialisers run first, so the assignment finds an empty entry with nothing
// to release.
cSoundEntry::cSoundEntry(cSoundEntry&& other) noexcept { *this = std::move(other); }

cSoundEntry& cSoundEntry::operator=(cSoundEntry&& other) noexcept
{
    if (this == &other)
        return *this;
    // With the device present this releases the buffers and the array. Without it the call returns
    // early, and ForgetBuffers frees the array that would otherwise leak.
    DS_ReleaseSound(*this);
    ForgetBuffers(*this);
    std::memcpy(m_szName, other.m_szName, sizeof(m_szName));
    m_lplpBuffers = other.m_lplpBuffers;
    m_nCount = other.m_nCount;
    // The index is atomic but the move as a whole is not, so neither entry may be playing
    // meanwhile.
    m_nNext = other.m_nNext.load();
    other.m_lplpBuffers = nullptr;
    other.m_nCount = 0;
    other.m_nNext = 0;
    other.m_szName[0] = '\0';
    return *this;
}

cSoundEntry::~cSoundEntry()
{
    DS_ReleaseSound(*this);
    ForgetBuffers(*this);
}

bool DS_Init(HWND hWnd, int nRate, int nBits, int nChannels)
{
    switch (DSDev_Create(hWnd, nRate, nBits, nChannels)) {
    case DSDEV_OK:
        break;
    case DSDEV_CREATE_ERR:
        ErrorLog("DIRECTSOUNDCREATE_ERR!");
        return false;
    case DSDEV_COOPLEVEL_ERR:
        ErrorLog("SETCOOPERATIVELEVEL_ERR!");
        return false;
    default:
        ErrorLog("CREATESOUNDBUFFER_ERR!");
        return false;
    }
    g_hSoundWnd = hWnd;
    g_lpEntries = nullptr;
    g_lpDefs = nullptr;
    return true;
}

bool DS_IsReady() { return DSDev_IsReady(); }

bool DS_LoadSounds(cCheckedVector<cSoundEntry>* lpEntries, cCheckedVector<SOUNDDATA>* lpDefs, int nVolume)
{
    g_lpEntries = lpEntries;
    g_lpDefs = lpDefs;
    if (!lpEntries || !lpDefs)
        return true;
    // Entries without a definition of their own stay unloaded.
    int32_t n = lpEntries->Count() < lpDefs->Count() ? lpEntries->Count() : lpDefs->Count();
    for (int32_t i = 0; i < n; ++i) {
        cSoundEntry& entry = lpEntries->At(i);
        // Loaded entries are kept, so a repeated call only tries those still empty.
        if (entry.IsLoaded())
            continue;
        const SOUNDDATA& def = lpDefs->At(i);
        char path[260];
        // The definition's name may fill all 260 bytes without a terminator, so it is copied and
        // the last byte forced to zero.
        std::memcpy(path, def.szFile, sizeof(path));
        path[sizeof(path) - 1] = '\0';
        // The result is ignored so that one bad file does not stop the rest. For example, nVolume
        // -600 overrides a definition's -1200, while 0 leaves -1200 in force.
        DS_CreateSound(entry, path, def.nBuffers, nVolume != 0 ? nVolume : def.nVolume);
    }
    return true;
}

bool DS_LoadWave(const char* lpFile, cLoadedWave& wave)
{
    // Sound files are named by data files: nothing outside the game's folder.
    if (!lpFile || !CheckDataPath(lpFile))
        return false;
    FILE* f = SysOpenFile(lpFile, "rb");
    if (!f) {
        ReportLogErr("LoadWave Err %s (cannot open the file)", lpFile);
        return false;
    }
    std::vector<uint8_t> bytes;
    uint8_t chunk[65536];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof(chunk), f)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + got);
    std::fclose(f);
    const char* reason = nullptr;
    if (ParseWave(bytes.data(), bytes.size(), wave, &reason))
        return true;
    ReportLogErr("LoadWave Err %s (%s)", lpFile, reason ? reason : "");
    return false;
}

// Swapping with an empty temporary gives the memory back, whereas clear() would keep the capacity.
void DS_FreeWave(cLoadedWave& wave) { std::vector<uint8_t>().swap(wave.m_Samples); }

bool DS_CreateBuffer(IDirectSoundBuffer** lplpSlot, const char* lpFile)
{
    cLoadedWave wave;
    if (!DS_LoadWave(lpFile, wave)) {
        ReportLogErr("%s読み込み失敗！", lpFile ? lpFile : "");
        return false;
    }
    IDirectSoundBuffer* buffer =
        DSDev_CreateBuffer(wave.m_Format, wave.m_Samples.data(), static_cast<uint32_t>(wave.m_Samples.size()));
    DS_FreeWave(wave);
    if (!buffer) {
        ReportLogErr("%s生成失敗！", lpFile);
        return false;
    }
    *lplpSlot = buffer;
    return true;
}

// Success without a device leaves the slot unwritten, so the caller must have set it beforehand.
bool DS_Duplicate(IDirectSoundBuffer** lplpSlot, IDirectSoundBuffer* lpSource)
{
    if (!DSDev_IsReady())
        return true;
    IDirectSoundBuffer* copy = lpSource ? DSDev_Duplicate(lpSource) : nullptr;
    if (!copy)
        return false;
    *lplpSlot = copy;
    return true;
}

bool DS_CreateSound(cSoundEntry& entry, const char* lpFile, int nBuffers, int nVolume)
{
    if (!DSDev_IsReady())
        return true;
    if (!lpFile)
        lpFile = "";
    // The old sound goes before the new file is read, so a failed load leaves the entry empty.
    // lpFile must not point into the entry's own m_szName, which is cleared here.
    DS_ReleaseSound(entry);
    ForgetBuffers(entry);
    entry.m_szName[0] = '\0';
    int n = nBuffers < 1 ? 1 : nBuffers;
    // The trailing parentheses set every slot to null.
    IDirectSoundBuffer** buffers = new (std::nothrow) IDirectSoundBuffer*[n]();
    if (!buffers) {
        ReportLogErr("%sのメモリ確保失敗！", lpFile);
        return false;
    }
    if (!DS_CreateBuffer(&buffers[0], lpFile)) {
        delete[] buffers;
        return false;
    }
    // The entry keeps the buffers made so far, so a failed duplicate leaves
    // an entry that still plays, in turn, over the buffers it has.
    int built = 1;
    bool ok = true;
    // If n is 4 and the duplicate for slot 3 fails, built stays 3 and the entry rotates over slots
    // 0 to 2.
    for (; built < n; ++built) {
        if (!DS_Duplicate(&buffers[built], buffers[0])) {
            ReportLogErr("%sのメモリ共用バッファの生成失敗！", lpFile);
            ok = false;
            break;
        }
    }
    // The array and count must be in place before DS_SetVolume, which finds its buffer through
    // them.
    entry.m_lplpBuffers = buffers;
    entry.m_nCount = built;
    entry.m_nNext = 0;
    std::snprintf(entry.m_szName, sizeof(entry.m_szName), "%s", lpFile);
    if (nVolume != 0) {
        for (int i = 0; i < built; ++i)
            DS_SetVolume(entry, i, nVolume, 0);
    }
    return ok;
}

void DS_Play(cSoundEntry& entry, DWORD dwFlags)
{
    if (!DSDev_IsReady() || !entry.m_lplpBuffers || entry.m_nCount <= 0)
        return;
    // Two threads may play the same entry: each takes its own index with one
    // compare-and-swap, and the index always stays below the count.
    int32_t n = entry.m_nCount;
    int32_t cur = entry.m_nNext.load();
    int32_t next;
    // A failed swap reloads cur with the index another thread stored, and next is worked out again
    // from it. With 3 buffers, cur 2 plays buffer 2 and stores 0.
    do {
        if (cur < 0 || cur >= n)
            cur = 0;
        next = cur + 1 >= n ? 0 : cur + 1;
    } while (!entry.m_nNext.compare_exchange_weak(cur, next));
    if (IDirectSoundBuffer* buffer = entry.m_lplpBuffers[cur])
        DSDev_Restart(buffer, dwFlags);
}

int DS_SetVolume(cSoundEntry& entry, int i, int nVolume, int bRelative)
{
    IDirectSoundBuffer* buffer = DSDev_IsReady() ? BufferAt(entry, i) : nullptr;
    if (!buffer)
        return 0;
    // The wider type keeps the relative sum from overflowing before the clamp. A current -9500
    // with nVolume -800 gives -10300, which is set as -10000.
    long long v = nVolume;
    if (bRelative == 1)
        v += DSDev_GetVolume(buffer);
    int volume = static_cast<int>(v < -10000 ? -10000 : (v > 0 ? 0 : v));
    DSDev_SetVolume(buffer, volume);
    return volume;
}

int DS_GetVolume(cSoundEntry& entry, int i)
{
    IDirectSoundBuffer* buffer = DSDev_IsReady() ? BufferAt(entry, i) : nullptr;
    return buffer ? DSDev_GetVolume(buffer) : 0;
}

void DS_PlayCursorSE(DWORD dwKeys, int nAxes, int nSound)
{
    if (!DSDev_IsReady() || !g_lpEntries)
        return;
    // The two axes are tested separately, so nAxes 3 with keys 1 and 4 starts the sound twice, on
    // successive buffers of the entry.
    if ((nAxes & 1) && (dwKeys & (1 | 2)))
        DS_Play(g_lpEntries->At(nSound), 0);
    if ((nAxes & 2) && (dwKeys & (4 | 8)))
        DS_Play(g_lpEntries->At(nSound), 0);
}

void DS_ReleaseSound(cSoundEntry& entry)
{
    if (!DSDev_IsReady() || !entry.m_lplpBuffers)
        return;
    // Duplicates are released from the last down, and buffer 0, their source, goes after them.
    for (int32_t i = entry.m_nCount - 1; i >= 1; --i) {
        if (entry.m_lplpBuffers[i])
            DSDev_ReleaseBuffer(entry.m_lplpBuffers[i]);
    }
    if (entry.m_nCount > 0 && entry.m_lplpBuffers[0])
        DSDev_ReleaseBuffer(entry.m_lplpBuffers[0]);
    ForgetBuffers(entry);
}

void DS_Release()
{
    if (!DSDev_IsReady())
        return;
    // This must precede DSDev_Release, because DS_ReleaseSound does nothing once the device is
    // gone.
    if (g_lpEntries) {
        for (cSoundEntry& entry : *g_lpEntries)
            DS_ReleaseSound(entry);
    }
    DSDev_Release();
    g_lpEntries = nullptr;
    g_lpDefs = nullptr;
    g_hSoundWnd = nullptr;
}
