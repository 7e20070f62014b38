// The ids every modal dialog of the editor shares. Like each dialog's own id
// list, this header is read by the resource scripts as well as by the code,
// so an id is written once; the resource compiler understands only #define,
// hence the macros.
#pragma once

#define IDC_OK 1000       // the default button: store and end with 1
#define IDC_CANCEL 1001   // end with 0, nothing stored
