/*
 * Plays preview sounds through MCI devices, one per slot, with at most one slot noted as playing.
 * MciPlayerInit must enable the player and MciPlayerOpen must create the slots before PlayPreview
 * can load a file into one and start it. A disabled or null player turns the calls into no-ops,
 * and those returning bool then report true.
 */
#include "editor/framework/MciPlayer.h"

#include <cstring>
#include <new>

#include "common/log/Log.h"
#include "common/util/Path.h"
#include "common/util/String.h"
#include "editor/framework/MciSeam.h"

namespace {
bool Disabled(const cMciPlayer* p) { return !p || !p->m_bEnabled; }

// Device 0 afterwards means the open failed; callers test that, as the error code is dropped here.
void OpenSlot(cMciSlot& s, const char* lpType, const char* lpFile)
{
    s.m_strType = lpType ? lpType : "";
    s.m_strFile = lpFile ? lpFile : "";
    uint32_t error = 0;
    s.m_nDevice = MciOpenDevice(s.m_strType.c_str(), s.m_strFile.c_str(), &error);
}
} // namespace

cMciPlayer& EditorPreviewPlayer()
{
    static cMciPlayer player;
    return player;
}

void MciPlayerInit(cMciPlayer* p)
{
    if (!p)
        return;
    p->m_bEnabled = 1;
    p->m_nPlaying = -1;
}

bool MciPlayerOpen(cMciPlayer* p, const char* lpType, const char* const* lpNames)
{
    if (Disabled(p))
        return true;
    MciCloseAll(p);
    // The name list ends with a null pointer; a null list gives no slots.
    size_t n = 0;
    while (lpNames && lpNames[n])
        ++n;
    try {
        p->m_Slots.assign(n, cMciSlot());
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (size_t i = 0; i < n; ++i) {
        OpenSlot(p->m_Slots[i], lpType, lpNames[i]);
        // A file that fails keeps an empty slot, so later names keep their indices.
        if (!p->m_Slots[i].m_nDevice)
            p->m_Slots[i] = cMciSlot();
    }
    p->m_nPlaying = -1;
    return true;
}

bool ChangeSound(cMciPlayer* p, int32_t nSlot, const char* lpType, const char* lpFile)
{
    if (Disabled(p))
        return true;
    if (nSlot < 0 || nSlot >= p->Count())
        return false;
    // Must precede the closing below, since Stop still uses the playing slot's device.
    Stop(p, 0);
    cMciSlot& slot = p->m_Slots[static_cast<size_t>(nSlot)];
    if (lpType && std::strcmp(lpType, "sequencer") == 0) {
        // Only one sequencer can be open: every slot lets go of its device.
        for (cMciSlot& s : p->m_Slots) {
            if (s.m_nDevice)
                MciCloseDevice(s.m_nDevice);
            // Cleared so that no slot keeps the id of a closed device.
            s.m_nDevice = 0;
        }
    } else if (slot.m_nDevice) {
        if (MciCloseDevice(slot.m_nDevice))
            ErrorLogF("MCI_CLOSE失敗！ %d", nSlot);
        slot = cMciSlot();
    }
    OpenSlot(slot, lpType, lpFile);
    if (!slot.m_nDevice) {
        ErrorLogF("ChangeSound失敗！ %s", lpFile ? lpFile : "");
        return false;
    }
    return true;
}

void MciPlay(HWND hNotify, cMciPlayer* p, int32_t nSlot, int32_t bNotify, int32_t bResume, uint32_t nStart)
{
    if (Disabled(p) || nSlot < 0 || nSlot >= p->Count())
        return;
    if (p->m_nPlaying != -1)
        Stop(p, 0);
    MciPlayDevice(p->m_Slots[static_cast<size_t>(nSlot)].m_nDevice, hNotify, bNotify, bResume, nStart);
    p->m_nPlaying = nSlot;
}

void Stop(cMciPlayer* p, int32_t bPause)
{
    if (Disabled(p) || p->m_nPlaying < 0 || p->m_nPlaying >= p->Count()) {
        if (p)
            p->m_nPlaying = -1;
        return;
    }
    uint32_t device = p->m_Slots[static_cast<size_t>(p->m_nPlaying)].m_nDevice;
    if (!bPause) {
        uint32_t e = MciStopDevice(device);
        if (e)
            ErrorLogF("Stop失敗！ mr = %8x stop =%d", e, p->m_nPlaying);
        else
            ErrorLogF("Stop成功！ mr = %8x stop =%d", 0u, p->m_nPlaying);
        // Rewinds after a stop; a pause keeps the position.
        MciSeekDeviceToStart(device);
    } else {
        MciPauseDevice(device);
    }
    // Cleared after a pause too, so the caller must remember which slot it paused.
    p->m_nPlaying = -1;
}

void MciCloseAll(cMciPlayer* p)
{
    if (Disabled(p))
        return;
    for (cMciSlot& s : p->m_Slots) {
        if (s.m_nDevice)
            MciCloseDevice(s.m_nDevice);
    }
    // Slot indices are invalid from here until the next MciPlayerOpen.
    p->m_Slots.clear();
    p->m_nPlaying = -1;
}

void MciPlayerRelease(cMciPlayer* p)
{
    if (!p)
        return;
    // Must run before disabling, because MciCloseAll does nothing for a disabled player.
    MciCloseAll(p);
    p->m_bEnabled = 0;
}

bool PlayPreview(HWND hNotify, cMciPlayer* p, int32_t nSlot, const char* lpPath, uint32_t nStart)
{
    if (Disabled(p))
        return true;
    // This length check is what lets the strcpy below fit, terminator included.
    if (!lpPath || std::strlen(lpPath) >= kPathBufferSize)
        return false;
    // Sound names come from the project's files, which travel with it.
    if (!CheckDataPath(lpPath))
        return false;
    char ext[kPathBufferSize] = "";
    if (!GetExtension(ext, lpPath) || !ext[0])
        return false;
    // The file is opened under a copy of the path: the caller's text (often a
    // database record) stays as it is.
    char file[kPathBufferSize] = "";
    const char* type = nullptr;
    int32_t notify = 0;
    // Only all-lower or all-upper case is accepted: "Mid" is refused.
    if (std::strcmp(ext, "mid") == 0 || std::strcmp(ext, "MID") == 0) {
        // For example, song.MID is opened as song.mid.
        if (!ChangeExtension(file, lpPath, "mid"))
            return false;
        type = "sequencer";
        notify = 1;
    } else if (std::strcmp(ext, "wav") == 0 || std::strcmp(ext, "WAV") == 0) {
        std::strcpy(file, lpPath);
        type = "waveaudio";
    } else {
        return false;
    }
    if (!ChangeSound(p, nSlot, type, file))
        return false;
    MciPlay(hNotify, p, nSlot, notify, 0, nStart);
    return true;
}
