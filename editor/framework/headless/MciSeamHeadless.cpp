/*
 * Stands in for the multimedia device by writing each command to the headless record list. Opening
 * hands out an id that the other commands merely print: nothing here checks it or tracks what is
 * open, so they return 0 even for a closed or zero id.
 */
#include "editor/framework/MciSeam.h"

#include "common/platform/Sys.h"
#include "common/platform/headless/SysHeadless.h"

namespace {
uint32_t g_nNextDevice = 1;
constexpr uint32_t kFileNotFound = 275;   // MCIERR_FILE_NOT_FOUND
} // namespace

uint32_t MciOpenDevice(const char* lpType, const char* lpFile, uint32_t* lpError)
{
    uint32_t id = 0;
    // A missing path or a directory leaves id at 0 and uses up no number.
    if (lpFile && SysPathExists(lpFile) && !SysIsDirectory(lpFile))
        id = g_nNextDevice++;
    if (lpError)
        *lpError = id ? 0 : kFileNotFound;
    // Failed opens are recorded too, ending in "-> 0"; null texts become empty because %s needs a
    // string.
    SysHeadlessRecordF("mci open %s %s -> %u", lpType ? lpType : "", lpFile ? lpFile : "", id);
    return id;
}

uint32_t MciPlayDevice(uint32_t nDevice, HWND, int32_t bNotify, int32_t bResume, uint32_t nFrom)
{
    if (bResume)
        SysHeadlessRecordF("mci play %u resume notify %d", nDevice, bNotify ? 1 : 0);
    else
        SysHeadlessRecordF("mci play %u from %u notify %d", nDevice, nFrom, bNotify ? 1 : 0);
    return 0;
}

namespace {
uint32_t Command(const char* lpVerb, uint32_t nDevice, const char* lpTail = "")
{
    SysHeadlessRecordF("mci %s %u%s", lpVerb, nDevice, lpTail);
    return 0;
}
} // namespace

uint32_t MciStopDevice(uint32_t nDevice) { return Command("stop", nDevice); }
uint32_t MciSeekDeviceToStart(uint32_t nDevice) { return Command("seek", nDevice, " start"); }
uint32_t MciPauseDevice(uint32_t nDevice) { return Command("pause", nDevice); }
uint32_t MciCloseDevice(uint32_t nDevice) { return Command("close", nDevice); }
