#include "game/data/StageLoader.h"

// The host build has no loader thread and no message queue: the job runs on
// the calling thread.
void RunStageLoaderThread(cStageLoadJob& job) { RunStageLoadJob(job); }
