// The stage-loading thread of the game (stopped first at shutdown).
#pragma once
#include "common/util/win32/Thread.h"

extern cThread thLoader;
