// Editor helpers for file names, folders and the straight-line pen: cutting a
// path to its folder, testing an extension, listing a folder by extension,
// and one step of a point toward a target cell.
#pragma once
#include <cstdint>

#include "common/util/CheckedVector.h"
#include "common/util/String.h"

// In place: everything after the last backslash or slash that is a
// character of its own (not the trail byte of a double-byte character) is
// removed; the separator stays. Without one the text becomes empty.
void CutFileName(char* text);
void CutFileName(cString& text);

// True when name has an extension (the text after its last dot) equal to ext,
// byte for byte (letter case matters).
bool HasExtension(const char* name, const char* ext);

// A file the author chose, its path made relative to the working folder
// (the game's folder, which players get whole). A file outside it, on
// another drive or above it, is refused with an error box:
// "作業フォルダの外のファイルは選べません。"; false, path unchanged.
bool TakePathInsideWorkFolder(char* path);

// A path read from a file that travels with the folder (the editor's
// settings, the project's data), checked before anything is opened: true
// when it lies inside the working folder, an absolute path judged by its
// relative form; a path outside is reported (CheckDataPath) and refused.
bool CheckStoredPath(const char* path);

// Appends "folder\\name" for every entry of folder (files and sub-folders)
// whose extension is ext, compared without regard to the case of ASCII
// letters as Windows does ("*" matches every entry), in the order the system
// lists them. Entries whose path would pass 259 bytes are left out. False,
// list unchanged, when nothing matches or the folder cannot be read.
bool ListFiles(cCheckedVector<cString>& list, const char* folder, const char* ext);

// Moves (x, y) toward the cell (tx, ty) by speed along the main axis and
// proportionally along the other, in up to ten sub-steps of 0.1 x speed; true
// as soon as both truncated coordinates are the target's.
bool MoveToward(double& x, double& y, int tx, int ty, int speed);
