// What both programs do first as Windows programs: hold the named mutex that
// marks the one running instance, register the class of their main window,
// and tell the player when they cannot start in their folder.
#pragma once
#include "WinTypes.h"

// A named mutex held for the program's run.
class cNamedMutex {
public:
    // Creates (or opens) the mutex of the Shift-JIS name; true when it
    // existed already: another instance runs (also when that instance's
    // mutex refuses this one's rights; no handle is held then).
    bool CreateExisting(const char* lpName);
    // Releases and closes it; nothing without one.
    void ReleaseAndClose();

    HANDLE m_h = nullptr;
};

// Registers the main window's class: own device context, redrawn on
// resizing, the program's icon resource, the arrow cursor and a light grey
// background; a class registered already counts as success.
bool RegisterMainClass(HINSTANCE hInst, const wchar_t* lpClassName, WNDPROC lpProc, WORD wIconID);

// Called when the report log lpLogName (a name relative to the working
// folder) cannot be created: tells the player why in a message box whose
// text is Unicode (the folder's path may hold what Shift-JIS cannot): the
// path holds a character without a Shift-JIS form, the path is too long, or
// the file cannot be made there. The path is shown.
void TellStartFolderUnusable(const char* lpLogName);
