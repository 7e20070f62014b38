// Where a stage save puts the file of an older data version it leaves
// behind: into the old-version folder ("data\\stg4\\old_ver\\"), under a name
// that no file kept there before has.
#pragma once
#include <string>

// name with "(n)" put before its extension ("Name.stg4_600", 2:
// "Name(2).stg4_600"; a name without a dot gets it at its end); n 1 or
// less: name itself.
// The extension stays last, so that the file still reads as a stage file of
// its version (the "*.stg4_*" filters, the extension tests, the numbered
// search "NAME.stg4_NNN" of its own NAME).
std::string NumberedKeepName(const char* name, int n);

// Moves the file lpOld into lpFolder (ending in a backslash) under the first
// of its name, NumberedKeepName 2, 3, ... 999 that is not taken there: a file
// kept there is never replaced. placed receives the path it went to. True,
// nothing moved, when lpOld already is that folder's file of its name. False,
// lpOld left where it was, when the move fails (the folder is missing, the
// file is held, every name is taken or too long).
bool MoveToKeepFolder(const char* lpOld, const char* lpFolder, std::string& placed);
