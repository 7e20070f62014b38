// Platform seam: the few operating-system services that portable modules
// (record files, logs, paths, timers, the data model) need. One
// implementation per backend: common/platform/win32 (the product) and
// common/platform/headless (host build and tests). The build picks the folder.
//
// Paths are Shift-JIS (code page 932) byte strings with backslashes, as the
// programs and their data hold them; the Windows backend converts them to
// UTF-16 with code page 932 and calls the W functions. A path the system
// hands back that has a character without a Shift-JIS form (a folder named
// "José") is never changed into another one: the function fails (a listing
// leaves the name out) and the report hook receives a line naming it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "WinTypes.h"

// Opens a file like fopen (mode "rb", "wb", "ab", "r+b"); null on failure.
FILE* SysOpenFile(const char* path, const char* mode);
// Closes fp, a file SysOpenFile opened at path for writing ("wb") into which
// `size` bytes were written; true only when all of them are known to be in the
// file: the stream's buffer written out without an error, the close without
// one, and the file at path then holding exactly size bytes. fp is closed in
// every case.
bool SysCloseWrittenFile(FILE* fp, const char* path, uint64_t size);
// The size in bytes of the file at path; false when there is no file there
// (or a folder) or it cannot be asked.
bool SysFileSize(const char* path, uint64_t& size);
// True when a file or folder exists at path.
bool SysPathExists(const char* path);
// True when path names an existing folder.
bool SysIsDirectory(const char* path);
// Creates one folder; true when it exists afterwards.
bool SysCreateDirectory(const char* path);
// Creates one folder that did not exist: false when something of that name
// exists already (another program's) or it cannot be made.
bool SysCreateNewDirectory(const char* path);
// Removes one file; true on success.
bool SysDeleteFile(const char* path);
// Removes a folder and everything in it; true on success.
bool SysRemoveTree(const char* path);
// Copies the folder src with its contents to dst (created); true on success.
bool SysCopyTree(const char* src, const char* dst);
// Renames a file over an existing one; true on success.
bool SysReplaceFile(const char* from, const char* to);
// Renames a file or folder to `to` on the same disk in one step, never over
// or into an existing entry: false, nothing changed, when `to` exists (an
// empty folder too) or the move fails.
bool SysMoveNoReplace(const char* from, const char* to);
// Names of the entries of a folder (no "." / ".."); false when it cannot be read.
bool SysListDirectory(const char* path, std::vector<std::string>& names);

// The process's current folder without a trailing backslash; false on failure.
bool SysGetCurrentDirectory(std::string& out);
// The working folder. Every path the seam is given is taken against it, never
// against the process's current folder, which a file dialog moves while it is
// open (and meanwhile the exit's saves or another thread may write). A program
// fixes it once at start-up (SysFixWorkFolder), before any other thread runs;
// while none is fixed, paths are taken against the current folder.
void SysSetWorkFolder(const char* folder);
// The fixed working folder, else the current folder; false on failure.
bool SysGetWorkFolder(std::string& out);
// path taken against folder as Windows takes a path against its current
// folder: a relative path goes below it, a path from the root ("\\x") and a
// drive-relative path on its drive ("C:x") go on its drive; a full path, a
// network path and another drive's are left as they are, as is an empty one.
// Nothing is resolved ("..", '/'): the system does that on the joined path.
std::string SysJoinWorkPath(const std::string& folder, const char* path);
// path as the seam uses it: joined to the fixed working folder, or unchanged
// while none is fixed.
std::string SysWorkPath(const char* path);
// Fixes the current folder as the working folder; false when it cannot be
// read (paths are then taken against the current folder).
bool SysFixWorkFolder();
// The same for a program's run, whose end lets the folder go (a test may run a
// program inside its own process).
struct cSysWorkFolder {
    cSysWorkFolder() { SysFixWorkFolder(); }
    ~cSysWorkFolder() { SysSetWorkFolder(nullptr); }
    cSysWorkFolder(const cSysWorkFolder&) = delete;
    cSysWorkFolder& operator=(const cSysWorkFolder&) = delete;
};
// True when path is relative (no drive, no leading backslash).
bool SysIsRelativePath(const char* path);
// Full path of path against the working folder, "." and ".." resolved; false
// on failure.
bool SysGetFullPath(const char* path, std::string& out);
// Path of `to` (a file) relative to the folder `from`; false when none exists
// (for example another drive).
bool SysRelativePathTo(const char* from, const char* to, std::string& out);
// Bytes free for the caller on the disk of path (null: the working folder's), or -1
// when the query is not available or fails.
int64_t SysDiskFreeBytes(const char* path);

// Milliseconds of the multimedia timer (wraps at 2^32).
uint32_t SysTimeMs();
// Milliseconds since this process was created (the Windows backend asks the
// system for the creation time, so the loader's share counts too; the host
// backend counts from the first call).
uint32_t SysMsSinceProcessStart();
// Sleeps at least ms milliseconds.
void SysSleep(uint32_t ms);

// Asks the system for a timer period of 1 ms, which frame pacing and the
// thread stop protocol rely on (without it Sleep(1) lasts about 15.6 ms on
// current Windows); false when refused. SysEndTimerPeriod gives a granted
// period back. A program holds a cSysTimerPeriod from start to exit.
bool SysBeginTimerPeriod();
void SysEndTimerPeriod();
struct cSysTimerPeriod {
    cSysTimerPeriod() : m_bGranted(SysBeginTimerPeriod()) {}
    ~cSysTimerPeriod()
    {
        if (m_bGranted)
            SysEndTimerPeriod();
    }
    cSysTimerPeriod(const cSysTimerPeriod&) = delete;
    cSysTimerPeriod& operator=(const cSysTimerPeriod&) = delete;
    bool m_bGranted;
};

// The system message box, owned by the calling thread's active window; the
// button pressed (IDOK, IDYES, ...). Headless: answers from a script.
int SysMessageBox(const char* text, const char* caption, UINT type);

// Posts WM_CLOSE (0, 0) to a window; a null window is ignored.
void SysPostClose(HWND hWnd);
// Sends a message to a window and waits until the window's thread has
// handled it (SendMessage); the window's answer, 0 for a null window.
// Headless: the send hook's answer, 0 without one.
intptr_t SysSendMessage(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
// While a hook is set, SysSendMessage calls it instead (tests); null removes it.
typedef intptr_t (*SysSendHook)(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
void SysSetSendHook(SysSendHook hook);
// A waiting SysSendMessage of this program taken by a window procedure.
struct SysOwnSend;
// The SysSendMessage of this program that waits for this very message to this
// window and that no earlier call took, or null: a window procedure tells the
// program's own requests from the same message numbers that another program
// posts or sends (also while one of its own sends waits for something else).
// The procedure hands a taken one to SysEndOwnSend once it has served it; the
// sender's SysSendMessage returns only after that, even when another
// program's exact copy took its turn and its own message was answered inside
// that copy's message loop.
SysOwnSend* SysTakeOwnSend(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
void SysEndOwnSend(SysOwnSend* send);

// The orderly close of the running program. The game posts WM_CLOSE to its
// main window (the default); the editor installs its own handler that
// destroys its top-level window.
void SysRequestClose();
typedef void (*SysCloseHandler)();
void SysSetCloseHandler(SysCloseHandler handler);

// The program's main window (the game's `g_hMainWnd`); null until created.
extern HWND g_hMainWnd;

// Receives the platform's report lines (the report log installs it).
typedef void (*SysReportHook)(const char* line);
void SysSetReportHook(SysReportHook hook);

// Tests answer message boxes through a hook: while one is set, SysMessageBox
// calls it instead of showing a box. Null restores the real box.
typedef int (*SysMessageBoxHook)(const char* text, const char* caption, UINT type);
void SysSetMessageBoxHook(SysMessageBoxHook hook);
