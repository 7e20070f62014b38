/*
 * Opens, plays, stops, rewinds, pauses and closes an MCI device through mciSendCommandW. The
 * number a successful open returns is what the other calls take, until the close; those calls
 * return MCI's error code as it is, 0 for success, while the open hands its error out through
 * lpError.
 */
#include "editor/framework/MciSeam.h"

#include <string>

#include <mmsystem.h>

#include "common/platform/win32/Sjis.h"

uint32_t MciOpenDevice(const char* lpType, const char* lpFile, uint32_t* lpError)
{
    std::wstring type = SjisToWide(lpType ? lpType : "");
    std::wstring file = WorkPathToWide(lpFile ? lpFile : "");
    MCI_OPEN_PARMSW open = {};
    // The structure only points into type and file, so both strings must live until the command
    // has returned.
    open.lpstrDeviceType = type.c_str();
    open.lpstrElementName = file.c_str();
    MCIERROR e = mciSendCommandW(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_ELEMENT, reinterpret_cast<DWORD_PTR>(&open));
    if (lpError)
        *lpError = static_cast<uint32_t>(e);
    return e ? 0 : static_cast<uint32_t>(open.wDeviceID);
}

uint32_t MciPlayDevice(uint32_t nDevice, HWND hNotify, int32_t bNotify, int32_t bResume, uint32_t nFrom)
{
    MCI_PLAY_PARMS play = {};
    DWORD flags = 0;
    // Without MCI_FROM playback goes on from the current position, so nFrom is ignored on a
    // resume.
    if (!bResume) {
        play.dwFrom = nFrom;
        flags |= MCI_FROM;
    }
    // Without MCI_WAIT the call does not wait for the end of playback; with MCI_NOTIFY the window
    // is sent MM_MCINOTIFY.
    if (bNotify) {
        play.dwCallback = reinterpret_cast<DWORD_PTR>(hNotify);
        flags |= MCI_NOTIFY;
    }
    return static_cast<uint32_t>(
        mciSendCommandW(static_cast<MCIDEVICEID>(nDevice), MCI_PLAY, flags, reinterpret_cast<DWORD_PTR>(&play)));
}

namespace {
uint32_t Simple(uint32_t nDevice, UINT command, DWORD flags)
{
    MCI_GENERIC_PARMS p = {};
    return static_cast<uint32_t>(
        mciSendCommandW(static_cast<MCIDEVICEID>(nDevice), command, flags, reinterpret_cast<DWORD_PTR>(&p)));
}
} // namespace

uint32_t MciStopDevice(uint32_t nDevice) { return Simple(nDevice, MCI_STOP, 0); }

uint32_t MciSeekDeviceToStart(uint32_t nDevice)
{
    MCI_SEEK_PARMS p = {};
    return static_cast<uint32_t>(mciSendCommandW(static_cast<MCIDEVICEID>(nDevice), MCI_SEEK, MCI_SEEK_TO_START,
                                                 reinterpret_cast<DWORD_PTR>(&p)));
}

uint32_t MciPauseDevice(uint32_t nDevice) { return Simple(nDevice, MCI_PAUSE, 0); }

uint32_t MciCloseDevice(uint32_t nDevice) { return Simple(nDevice, MCI_CLOSE, 0); }
