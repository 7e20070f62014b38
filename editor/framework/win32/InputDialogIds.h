// Ids of the generic value, text and progress dialogs, read by their
// resource script (resources/EditorShell.rc, which the editor program and
// the tests of every dialog that runs them link) and their code.
#pragma once
#include "editor/framework/DialogIds.h"

#define IDD_VALUE_INPUT 101    // a number
#define IDD_STRING_INPUT 102   // a one-line text
#define IDD_PROGRESS 132       // the progress window

#define IDC_INPUT_EDIT 1003    // the value or text
#define IDC_INPUT_SPIN 1011    // the value's up-down
#define IDC_INPUT_FRAME 1075   // the frame round the edit
#define IDC_PROGRESS_TEXT 1017 // the progress window's message
