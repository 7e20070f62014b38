// The editor program's entry.
#include "WinTypes.h"

#include "editor/shell/win32/EditorApp.h"

int WINAPI WinMain(HINSTANCE hInst, HINSTANCE, LPSTR, int) { return RunEditor(hInst); }
