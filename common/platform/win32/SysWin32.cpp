// Windows backend of the platform seam.
#include "common/platform/Sys.h"
#include "common/platform/win32/Sjis.h"

#include <atomic>
#include <cwchar>

#include <shellapi.h>
#include <shlwapi.h>
#include <mmsystem.h>

namespace {
SysMessageBoxHook g_boxHook = nullptr;
const UINT kCodePage = 932;
}

std::wstring SjisToWide(const char* text)
{
    if (!text || !*text)
        return std::wstring();
    int n = MultiByteToWideChar(kCodePage, 0, text, -1, nullptr, 0);
    if (n <= 0)
        return std::wstring();
    std::wstring w(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(kCodePage, 0, text, -1, &w[0], n);
    w.resize(static_cast<size_t>(n - 1));
    return w;
}

std::wstring SjisToWide(const std::string& text) { return SjisToWide(text.c_str()); }

std::string WideToSjis(const wchar_t* text)
{
    if (!text || !*text)
        return std::string();
    int n = WideCharToMultiByte(kCodePage, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 0)
        return std::string();
    std::string s(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(kCodePage, 0, text, -1, &s[0], n, nullptr, nullptr);
    s.resize(static_cast<size_t>(n - 1));
    return s;
}

namespace {
// One character (a UTF-16 unit, or a surrogate pair) in Shift-JIS when it
// converts both ways unchanged.
bool CharToSjis(const wchar_t* c, int units, std::string* out)
{
    char buf[8];
    BOOL usedDefault = FALSE;
    int n = WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, c, units, buf, sizeof buf, nullptr, &usedDefault);
    if (n <= 0 || usedDefault)
        return false;
    wchar_t back[4];
    int m = MultiByteToWideChar(kCodePage, 0, buf, n, back, 4);
    if (m != units || std::wmemcmp(back, c, static_cast<size_t>(units)) != 0)
        return false;
    out->append(buf, static_cast<size_t>(n));
    return true;
}
} // namespace

bool WideToSjisExact(const wchar_t* text, std::string* out)
{
    out->clear();
    bool exact = true;
    // Character by character (the system's own flag against best-fit is not
    // honoured everywhere): what does not come back unchanged is a '?'.
    for (const wchar_t* p = text; p && *p;) {
        const int units = (p[0] >= 0xD800 && p[0] < 0xDC00 && p[1] >= 0xDC00 && p[1] < 0xE000) ? 2 : 1;
        if (!CharToSjis(p, units, out)) {
            out->push_back('?');
            exact = false;
        }
        p += units;
    }
    return exact;
}

namespace {
SysReportHook g_reportHook = nullptr;
} // namespace

bool SystemPathToSjis(const wchar_t* path, std::string* out)
{
    std::string shown;
    if (WideToSjisExact(path, &shown)) {
        *out = shown;
        return true;
    }
    if (g_reportHook) {
        std::string line = "Shift-JISで表せない文字を含むパスは使えません: " + shown;
        g_reportHook(line.c_str());
    }
    return false;
}

void SysSetReportHook(SysReportHook hook) { g_reportHook = hook; }

std::wstring WorkPathToWide(const char* path) { return SjisToWide(SysWorkPath(path)); }

FILE* SysOpenFile(const char* path, const char* mode)
{
    if (!path || !*path)
        return nullptr;
    return _wfopen(WorkPathToWide(path).c_str(), SjisToWide(mode).c_str());
}

bool SysFileSize(const char* path, uint64_t& size)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!path || !*path || !GetFileAttributesExW(WorkPathToWide(path).c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return false;
    size = (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    return true;
}

bool SysPathExists(const char* path)
{
    return path && *path && GetFileAttributesW(WorkPathToWide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool SysIsDirectory(const char* path)
{
    if (!path || !*path)
        return false;
    DWORD a = GetFileAttributesW(WorkPathToWide(path).c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

bool SysCreateDirectory(const char* path)
{
    if (!path || !*path)
        return false;
    CreateDirectoryW(WorkPathToWide(path).c_str(), nullptr);
    return SysIsDirectory(path);
}

bool SysCreateNewDirectory(const char* path)
{
    return path && *path && CreateDirectoryW(WorkPathToWide(path).c_str(), nullptr) != 0;
}

bool SysDeleteFile(const char* path)
{
    return path && DeleteFileW(WorkPathToWide(path).c_str()) != 0;
}

namespace {

// The full path of a Shift-JIS path as UTF-16; empty when it cannot be made.
std::wstring FullWide(const char* path)
{
    std::wstring w = WorkPathToWide(path);
    wchar_t buf[MAX_PATH];
    DWORD n = GetFullPathNameW(w.c_str(), MAX_PATH, buf, nullptr);
    if (n == 0 || n >= MAX_PATH)
        return std::wstring();
    std::wstring full(buf, n);
    while (full.size() > 3 && (full.back() == L'\\' || full.back() == L'/'))
        full.pop_back();
    return full;
}

// Copies the folder src into dst (created when missing), file by file, and
// stops at the first failure. Existing files are not overwritten.
bool CopyTreeW(const std::wstring& src, const std::wstring& dst)
{
    if (!CreateDirectoryW(dst.c_str(), nullptr)) {
        DWORD a = GetFileAttributesW(dst.c_str());
        if (a == INVALID_FILE_ATTRIBUTES || !(a & FILE_ATTRIBUTE_DIRECTORY))
            return false;
    }
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((src + L"\\*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    bool ok = true;
    do {
        if (wcscmp(fd.cFileName, L".") == 0 || wcscmp(fd.cFileName, L"..") == 0)
            continue;
        std::wstring from = src + L"\\" + fd.cFileName;
        std::wstring to = dst + L"\\" + fd.cFileName;
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            ok = CopyTreeW(from, to);
        else
            ok = CopyFileW(from.c_str(), to.c_str(), TRUE) != 0;
    } while (ok && FindNextFileW(h, &fd));
    if (ok && GetLastError() != ERROR_NO_MORE_FILES)
        ok = false;
    FindClose(h);
    return ok;
}

} // namespace

bool SysRemoveTree(const char* path)
{
    if (!path || !*path)
        return false;
    // SHFileOperation wants a full path in a list ended by two NULs.
    std::wstring from = FullWide(path);
    if (from.empty())
        return false;
    from.push_back(L'\0');
    SHFILEOPSTRUCTW op = {};
    op.wFunc = FO_DELETE;
    op.pFrom = from.c_str();
    op.fFlags = FOF_NOCONFIRMATION | FOF_NOERRORUI | FOF_SILENT;
    return SHFileOperationW(&op) == 0 && !op.fAnyOperationsAborted;
}

bool SysCopyTree(const char* src, const char* dst)
{
    // Not the shell's file operation: Wine's skips a file it cannot read and
    // still reports success, and it puts the tree into an existing
    // destination as a sub-folder. A walk of our own checks every file.
    if (!SysIsDirectory(src) || !dst || !*dst)
        return false;
    std::wstring from = FullWide(src), to = FullWide(dst);
    if (from.empty() || to.empty())
        return false;
    return CopyTreeW(from, to);
}

bool SysReplaceFile(const char* from, const char* to)
{
    return MoveFileExW(WorkPathToWide(from).c_str(), WorkPathToWide(to).c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
}

bool SysMoveNoReplace(const char* from, const char* to)
{
    // Without MOVEFILE_REPLACE_EXISTING the system refuses an existing name,
    // a folder's too; without MOVEFILE_COPY_ALLOWED it never copies.
    if (!from || !*from || !to || !*to)
        return false;
    return MoveFileExW(WorkPathToWide(from).c_str(), WorkPathToWide(to).c_str(), 0) != 0;
}

bool SysListDirectory(const char* path, std::vector<std::string>& names)
{
    names.clear();
    std::wstring pattern = WorkPathToWide(path) + L"\\*";
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW(pattern.c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    do {
        std::string name;
        // A name without a Shift-JIS form could not be opened again: left out.
        if (wcscmp(fd.cFileName, L".") != 0 && wcscmp(fd.cFileName, L"..") != 0 && SystemPathToSjis(fd.cFileName, &name))
            names.push_back(name);
    } while (FindNextFileW(h, &fd));
    FindClose(h);
    return true;
}

bool SysGetCurrentDirectory(std::string& out)
{
    wchar_t buf[MAX_PATH];
    DWORD n = GetCurrentDirectoryW(MAX_PATH, buf);
    if (n == 0 || n >= MAX_PATH)
        return false;
    return SystemPathToSjis(buf, &out);
}

bool SysIsRelativePath(const char* path)
{
    if (!path || !*path)
        return true;
    return PathIsRelativeW(SjisToWide(path).c_str()) != 0;
}

bool SysGetFullPath(const char* path, std::string& out)
{
    wchar_t buf[MAX_PATH];
    DWORD n = GetFullPathNameW(WorkPathToWide(path).c_str(), MAX_PATH, buf, nullptr);
    if (n == 0 || n >= MAX_PATH)
        return false;
    return SystemPathToSjis(buf, &out);
}

bool SysRelativePathTo(const char* from, const char* to, std::string& out)
{
    wchar_t buf[MAX_PATH];
    if (!PathRelativePathToW(buf, SjisToWide(from).c_str(), FILE_ATTRIBUTE_DIRECTORY,
                             SjisToWide(to).c_str(), FILE_ATTRIBUTE_NORMAL))
        return false;
    return SystemPathToSjis(buf, &out);
}

int64_t SysDiskFreeBytes(const char* path)
{
    // Looked up by name: the call is missing on the oldest systems.
    typedef BOOL(WINAPI * Fn)(LPCWSTR, PULARGE_INTEGER, PULARGE_INTEGER, PULARGE_INTEGER);
    HMODULE k = GetModuleHandleW(L"kernel32.dll");
    Fn fn = k ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(k, "GetDiskFreeSpaceExW"))) : nullptr;
    if (!fn)
        return -1;
    ULARGE_INTEGER avail, total, freeAll;
    std::string folder;
    const bool inWorkFolder = !path && SysGetWorkFolder(folder);
    if (inWorkFolder)
        path = folder.c_str();
    std::wstring w = path ? WorkPathToWide(path) : std::wstring();
    // A folder is asked with its trailing backslash: a network share's root
    // is refused without it.
    if (inWorkFolder && !w.empty() && w.back() != L'\\' && w.back() != L'/')
        w += L'\\';
    if (!fn(path ? w.c_str() : nullptr, &avail, &total, &freeAll))
        return -1;
    return static_cast<int64_t>(avail.QuadPart);
}

uint32_t SysTimeMs() { return timeGetTime(); }

uint32_t SysMsSinceProcessStart()
{
    // The wall clock is read once, for the time before the first call; from
    // there the performance counter runs on, so a clock set during the run
    // changes nothing.
    struct cBase {
        uint64_t nMsBefore = 0;
        LARGE_INTEGER counter{}, frequency{};
    };
    static const cBase base = [] {
        cBase b;
        QueryPerformanceFrequency(&b.frequency);
        QueryPerformanceCounter(&b.counter);
        FILETIME created, exited, kernel, user, now;
        GetSystemTimeAsFileTime(&now);
        if (GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) {
            const auto ticks = [](const FILETIME& f) {
                return (static_cast<uint64_t>(f.dwHighDateTime) << 32) | f.dwLowDateTime;
            };
            const uint64_t a = ticks(created), n = ticks(now);
            b.nMsBefore = n > a ? (n - a) / 10000 : 0;  // 100 ns units
        }
        return b;
    }();
    LARGE_INTEGER now{};
    QueryPerformanceCounter(&now);
    const uint64_t elapsed = base.frequency.QuadPart > 0
                                 ? static_cast<uint64_t>(now.QuadPart - base.counter.QuadPart) * 1000 /
                                       static_cast<uint64_t>(base.frequency.QuadPart)
                                 : 0;
    return static_cast<uint32_t>(base.nMsBefore + elapsed);
}

void SysSleep(uint32_t ms) { Sleep(ms); }

bool SysBeginTimerPeriod() { return timeBeginPeriod(1) == TIMERR_NOERROR; }

void SysEndTimerPeriod() { timeEndPeriod(1); }

void SysSetMessageBoxHook(SysMessageBoxHook hook) { g_boxHook = hook; }

int SysMessageBox(const char* text, const char* caption, UINT type)
{
    if (g_boxHook)
        return g_boxHook(text ? text : "", caption ? caption : "", type);
    return MessageBoxW(GetActiveWindow(), SjisToWide(text).c_str(), SjisToWide(caption).c_str(), type);
}

void SysPostClose(HWND hWnd)
{
    if (hWnd)
        PostMessageW(hWnd, WM_CLOSE, 0, 0);
}

namespace {
std::atomic<SysSendHook> g_sendHook{nullptr};

SRWLOCK g_ownLock = SRWLOCK_INIT;
CONDITION_VARIABLE g_ownEnded = CONDITION_VARIABLE_INIT;
}

// One waiting SysSendMessage (on its sender's stack): the message it sends,
// whether the receiving window has taken it as its own, and whether it has
// served it.
struct SysOwnSend {
    HWND hWnd;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    bool taken;
    bool ended;
    SysOwnSend* next;
};

namespace {
SysOwnSend* g_ownSends = nullptr;
}

void SysSetSendHook(SysSendHook hook) { g_sendHook = hook; }

intptr_t SysSendMessage(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (SysSendHook hook = g_sendHook)
        return hook(hWnd, msg, wParam, lParam);
    if (!hWnd)
        return 0;
    SysOwnSend self = {hWnd, msg, wParam, lParam, false, false, nullptr};
    AcquireSRWLockExclusive(&g_ownLock);
    self.next = g_ownSends;
    g_ownSends = &self;
    ReleaseSRWLockExclusive(&g_ownLock);
    const LRESULT r = SendMessageW(hWnd, msg, wParam, lParam);
    AcquireSRWLockExclusive(&g_ownLock);
    // An exact copy from another program may have taken this send's turn and
    // be running a message loop in which this very message was answered: the
    // record stays until that serving ends, and the sender with it.
    while (self.taken && !self.ended)
        SleepConditionVariableSRW(&g_ownEnded, &g_ownLock, INFINITE, 0);
    for (SysOwnSend** p = &g_ownSends; *p; p = &(*p)->next) {
        if (*p == &self) {
            *p = self.next;
            break;
        }
    }
    ReleaseSRWLockExclusive(&g_ownLock);
    return r;
}

SysOwnSend* SysTakeOwnSend(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    SysOwnSend* own = nullptr;
    AcquireSRWLockExclusive(&g_ownLock);
    for (SysOwnSend* p = g_ownSends; p && !own; p = p->next) {
        if (!p->taken && p->hWnd == hWnd && p->msg == msg && p->wParam == wParam && p->lParam == lParam) {
            p->taken = true;
            own = p;
        }
    }
    ReleaseSRWLockExclusive(&g_ownLock);
    return own;
}

void SysEndOwnSend(SysOwnSend* send)
{
    if (!send)
        return;
    AcquireSRWLockExclusive(&g_ownLock);
    send->ended = true;
    ReleaseSRWLockExclusive(&g_ownLock);
    WakeAllConditionVariable(&g_ownEnded);
}
