// The first two of the game's global objects: the window manager of the
// game's dialogs and the main window (MainWindow.h). They are built before
// every other global object (GameGlobals.cpp) and destroyed after them all.
#pragma once
#include "common/window/win32/DlgManager.h"

extern cDlgManager DialogManager;
