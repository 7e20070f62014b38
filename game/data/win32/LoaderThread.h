// The stage-loading thread of the game. It belongs to the thread that runs
// LoadStageByName, which stops it itself when a WM_QUIT reaches its message
// pump: shutting down during a load means ending that thread's loop (posting
// it WM_QUIT), not stopping thLoader from another thread.
#pragma once
#include "common/util/win32/Thread.h"

extern cThread thLoader;
