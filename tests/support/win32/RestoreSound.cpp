// Puts back the sound drivers that a test program switched off and could not
// restore (it was killed while its "no sound device" guard lived), once that
// program has ended, and only where the guard's record says so:
// scripts/run.sh runs it in the author's prefix, where the tests ran before
// they had prefixes of their own, before it starts the game and the editor,
// which would otherwise start silent. A "no sound" without that record is the
// author's own and stays.
#include "NoSoundDevice.h"

int main()
{
    tw_test::cNoSoundDevice::RestoreRecordedSwitchOff();
    return 0;
}
