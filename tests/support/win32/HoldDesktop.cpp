// Holds the desktop of a Wine session for as long as the session runs:
// scripts/test.sh starts it after wineboot and starts CTest once it has
// printed "held"; wineserver -k ends it with the session.
//
// Wine's desktop process (explorer.exe) is started by the first program
// that needs the desktop, and ends a second after the last program using it.
// One started by a test program keeps that program's standard error, which
// is CTest's pipe: CTest then waits for the pipe to close, that is for the
// desktop process to end, long after the program's last line (minutes, while
// other test programs keep the desktop in use). Held from the start, the
// desktop process is started here, once, without that pipe, and never again.
#include <cstdio>

#include "WinTypes.h"

int main()
{
    // Asking for the desktop window starts the desktop process if it is not
    // running; this program then uses the desktop until it is ended.
    if (!GetDesktopWindow())
        return 1;
    std::printf("held\n");
    std::fflush(stdout);
    Sleep(INFINITE);
    return 0;
}
