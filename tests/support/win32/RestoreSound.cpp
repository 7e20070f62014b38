// Puts back the prefix's sound drivers that a test program switched off and
// could not restore (it was killed while its "no sound device" guard lived),
// once that program has ended: scripts/run.sh runs it before it starts the
// game and the editor, which would otherwise start silent.
#include "NoSoundDevice.h"

int main()
{
    tw_test::cNoSoundDevice::RestoreLeftOverSwitchOff();
    return 0;
}
