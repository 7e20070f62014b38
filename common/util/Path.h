// Path helpers on Windows paths (Shift-JIS bytes, backslashes) held in
// 260-byte buffers or cString values, and the numbered names of the data
// files ("S.stg4_666"). A "path buffer" is kPathBufferSize (260) bytes; no
// function writes more than 259 bytes and the NUL. A backslash and a slash
// both separate, as Windows takes them; the functions that look for one skip
// double-byte characters (a trail byte may be 0x5C). A dot is never a trail
// byte, so the last dot of the bytes is the last dot of the text. Functions
// report false rather than show anything.
#pragma once
#include "common/util/String.h"

// An absolute path made relative to the working folder (".\\a.txt",
// "..\\b\\c.dat"; SysGetWorkFolder); a relative path stays (true). False, path
// unchanged, when the working folder cannot be read or no relative path exists
// (another drive).
bool MakeRelativePath(char* path);
bool MakeRelativePath(cString& path);
// The path made relative to the working folder only when it lies inside it:
// a relative path stays as it is, an absolute one becomes relative. False,
// path unchanged, when it lies outside (another drive, or a relative path
// that climbs out through "..") or the working folder cannot be read. The
// editor keeps what the author chooses this way.
bool MakePathInsideWorkingFolder(char* path);
bool MakePathInsideWorkingFolder(cString& path);
// A relative path replaced by its full path in the working folder; an absolute
// path stays (true). False, path unchanged, when the working folder cannot be
// read or the full path would not fit.
bool MakeAbsolutePath(char* path);
// Keeps only the text after the last backslash or slash of its own (a trail
// byte 0x5C of a double-byte character does not count); unchanged without one.
void StripDirectory(char* path);
void StripDirectory(cString& path);
// out = src with the text after its last dot replaced by ext (the dot stays),
// or the dot and what follows removed when ext is null. False, with the
// unchanged copy in out, when src has no dot. out may be src. False with an
// empty out when the result would not fit the path buffer.
bool ChangeExtension(char* out, const char* src, const char* ext);
// Removes the last dot and everything after it; false without a dot.
bool RemoveExtension(char* path);
bool RemoveExtension(cString& path);
// out = the text after the last dot; false (out untouched) without a dot.
bool GetExtension(char* out, const char* path);
// out = src with "_", '0' + a and '0' + b inserted before its last dot
// ("Demo.dat", 0, 7: "Demo_07.dat"). False without a dot, and (out empty) when
// the extension passes 31 bytes or the result would not fit.
bool MakeNumberedName(char* out, const char* src, int a, int b);
// The newest of "NAME_999" .. "NAME_000" that exists, where NAME is base with
// its extension replaced by ext (base unchanged without a dot). False, out
// unchanged, when none exists.
bool FindNewestNumberedFile(char* out, const char* base, const char* ext);
bool FindNewestNumberedFile(cString& out, const cString& base, const char* ext);

// True when path names something inside the working folder: relative, with
// no drive, root, UNC or device prefix, no colon (drive or stream), no ".."
// that climbs above the folder, and no name that Windows opens as a device
// (CON, PRN, AUX, NUL, COM1-9, LPT1-9, CONIN$, CONOUT$, in any case, with
// or without an extension: "nul.rkg", "data\\con\\x"). Backslash and slash
// both separate (a trail byte 0x5C does not). An empty path is inside.
bool IsPathInsideWorkingFolder(const char* path);
// As IsPathInsideWorkingFolder; a path outside is reported to the report and
// error logs and refused (false). Paths read from data files (pictures,
// sounds, songs, stages) pass here before they are opened. asGiven, when not
// null, is the path as its source wrote it (path being the form checked),
// which the report names.
bool CheckDataPath(const char* path, const char* asGiven = nullptr);
