// The editor's rectangles are the window framework's.
#pragma once
#include "common/window/Rect.h"
