// The pause loop and the ranking view of the host build: it runs on the calling thread, and a
// test reaches each of its frames through a hook (the headless game's run
// calls its script there, so that the frames of a wait are frames of the
// run).
#pragma once
#include <functional>

// Called at the start of every frame of a pause loop or ranking view; null removes it.
void SetPauseFrameHook(std::function<void()> hook);
