// The game program's entry: the shell's program (RunGame) with the play
// library's scene registered.
#include "WinTypes.h"

#include <string>

#include "common/platform/Sys.h"
#include "game/play/PlayRegistration.h"
#include "game/shell/win32/GameProgram.h"

int WINAPI WinMain(HINSTANCE hInst, HINSTANCE, LPSTR, int nShowState)
{
    // Frame pacing and the thread stops rely on a 1 ms timer for the whole run.
    cSysTimerPeriod period;
    RegisterPlay();
    const std::string args = CommandLineArguments(GetCommandLineW());
    return RunGame(hInst, args.c_str(), nShowState);
}
