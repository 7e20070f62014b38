// Default-data creation: when the project folder "data\\" is missing and the
// template "default\\" exists, the player is asked, and "default\\" is copied
// to "data\\" as a whole. Runs first in start-up, on the window thread.
#pragma once
#include "WinTypes.h"

// True when "data\\" is a folder afterwards. Asks (Yes/No) only when "data\\"
// is missing and "default\\" exists; false on No, without "default\\", when
// "data" exists once the question is answered (another program made it), or
// when the copy fails. The copy goes into a new folder beside "data" that
// becomes "data" in one step; nothing but that folder is ever removed. The
// box is the library's (MesBox), owned by the active window: at start-up the
// owner's own window. declined, when given, tells whether the false came
// from the No: the one false that is the user's choice rather than a failure.
bool CreateDefaultData(HWND owner, bool* declined = nullptr);

// What a start says when CreateDefaultData fails: the game's and the
// editor's box.
extern const char kMsgDataFolder[];
