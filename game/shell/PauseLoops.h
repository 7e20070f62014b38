// The nested frame loops and the program's close, between the game thread,
// which runs a loop (the play scene's pause loop or ranking view), and the
// window thread, which closes the program. A close reaches a running loop
// exactly once: the loop ends and the game thread learns it as it lets the
// loop go; a close that comes while no loop runs closes the program at once,
// and no loop starts after it.
#pragma once

// Game thread, before a loop starts: false when the program is closing (no
// loop may start then).
bool BeginPauseLoop();
// Game thread, after the loop has ended: true when a close came while it ran
// (the play scene then closes the program).
bool EndPauseLoop();
// Window thread, on a close: true when a loop runs, which is now asked to
// end (the caller posts it WM_QUIT; the play scene closes again once the
// loop has ended); false when none runs: from now on none starts, and the
// caller closes the program now.
bool AskPauseLoopToClose();
// Window thread, at the end of the program: no loop starts any more, and a
// running one is asked to end (the caller stops its thread).
void ClosePauseLoops();
// Read by the loop: a close came (for this loop, or the program's).
bool PauseCloseAsked();
// Back to no loop and no close (a test, or a new run in the same process).
void ResetPauseLoops();
