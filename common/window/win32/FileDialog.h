// The common file dialogs. Names cross as Shift-JIS: the dialogs run with the
// W functions and code page 932 conversions whatever the system's locale.
// Over the 8-bit DirectDraw screen palette entry 0 is black meanwhile.
#pragma once
#include <cstdint>

#include "WinTypes.h"
#include "common/util/CheckedVector.h"
#include "common/util/String.h"

// The text shown when the chosen names do not fit the caller's buffer.
extern const char kFileNameTooLongText[];

// The open dialog. lpName (nLen bytes) receives the dialog's names: one full
// path, or with bMulti possibly a folder followed by names, each ended by a
// NUL and the list by a second NUL. lpFilter is the usual list of
// description and pattern pairs ended by an empty text. With lpList (expected
// empty) each chosen file's full path is appended ("folder\name"). False when
// cancelled (lpName empty), and when the names do not fit lpName: then the
// user is told (kFileNameTooLongText) and lpName is left empty. A chosen name
// that Shift-JIS cannot hold is refused with a report line (false, lpName
// empty).
bool OpenFileDialog(HWND hOwner, char* lpName, int32_t nLen, const char* lpInitDir, const char* lpTitle,
                    const char* lpFilter, const char* lpDefExt, int32_t bMulti, cCheckedVector<cString>* lpList);

// The save dialog: lpName (260 bytes) is cleared unless bKeepName (then it
// proposes its name). The user may name a new file; an existing one is
// overwritten only after the dialog has asked. True with the full path in
// lpName; false when cancelled or the path does not fit (told as above), or
// when Shift-JIS cannot hold it (a report line, as above).
bool SaveFileDialog(HWND hOwner, char* lpName, const char* lpInitDir, const char* lpTitle, const char* lpFilter,
                    const char* lpDefExt, int32_t bKeepName);
