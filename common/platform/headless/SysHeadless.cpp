// Host backend of the platform seam: POSIX files with Windows-style paths,
// a monotonic clock (or the virtual clock of SysHeadless.h) and message boxes
// answered by a hook (IDOK without one).
#include "common/platform/Sys.h"
#include "common/platform/headless/SysHeadlessLocal.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

SysMessageBoxHook g_boxHook = nullptr;

bool IsLead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// Backslashes become slashes, except a Shift-JIS trail byte 0x5C.
std::string ToHostText(const char* path)
{
    std::string out;
    if (!path)
        return out;
    for (const char* p = path; *p; ++p) {
        unsigned char c = static_cast<unsigned char>(*p);
        if (IsLead(c) && p[1]) {
            out += *p++;
            out += *p;
            continue;
        }
        out += (c == '\\') ? '/' : *p;
    }
    return out;
}

// A path the seam was given, taken against the working folder, in host form.
std::string ToHost(const char* path)
{
    if (!path)
        return std::string();
    return ToHostText(SysWorkPath(path).c_str());
}

std::string ToWin(const std::string& path)
{
    std::string out;
    for (size_t i = 0; i < path.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(path[i]);
        if (IsLead(c) && i + 1 < path.size()) {
            out += path[i];
            out += path[++i];
            continue;
        }
        out += (c == '/') ? '\\' : path[i];
    }
    return out;
}

} // namespace

FILE* SysOpenFile(const char* path, const char* mode)
{
    if (!path || !*path)
        return nullptr;
    return std::fopen(ToHost(path).c_str(), mode);
}

bool SysFileSize(const char* path, uint64_t& size)
{
    std::error_code ec;
    if (!path || !*path || !fs::is_regular_file(ToHost(path), ec))
        return false;
    const uintmax_t n = fs::file_size(ToHost(path), ec);
    if (ec)
        return false;
    size = n;
    return true;
}

bool SysPathExists(const char* path)
{
    std::error_code ec;
    return path && *path && fs::exists(ToHost(path), ec);
}

bool SysIsDirectory(const char* path)
{
    std::error_code ec;
    return path && *path && fs::is_directory(ToHost(path), ec);
}

bool SysCreateDirectory(const char* path)
{
    std::error_code ec;
    if (!path || !*path)
        return false;
    fs::create_directory(ToHost(path), ec);
    return fs::is_directory(ToHost(path), ec);
}

bool SysCreateNewDirectory(const char* path)
{
    std::error_code ec;
    // false without an error: the name was taken.
    return path && *path && fs::create_directory(ToHost(path), ec) && !ec;
}

bool SysDeleteFile(const char* path)
{
    std::error_code ec;
    return path && fs::is_regular_file(ToHost(path), ec) && fs::remove(ToHost(path), ec);
}

bool SysRemoveTree(const char* path)
{
    std::error_code ec;
    if (!path || !*path)
        return false;
    fs::remove_all(ToHost(path), ec);
    return !ec;
}

bool SysCopyTree(const char* src, const char* dst)
{
    std::error_code ec;
    if (!SysIsDirectory(src))
        return false;
    fs::copy(ToHost(src), ToHost(dst), fs::copy_options::recursive, ec);
    return !ec;
}

bool SysReplaceFile(const char* from, const char* to)
{
    std::error_code ec;
    fs::rename(ToHost(from), ToHost(to), ec);
    return !ec;
}

bool SysMoveNoReplace(const char* from, const char* to)
{
    if (!from || !*from || !to || !*to)
        return false;
    // rename() would replace a file or an empty folder; the kernel's own
    // check keeps it one step with another program making the name meanwhile
    // (a file system without it refuses the move).
    return renameat2(AT_FDCWD, ToHost(from).c_str(), AT_FDCWD, ToHost(to).c_str(), RENAME_NOREPLACE) == 0;
}

bool SysListDirectory(const char* path, std::vector<std::string>& names)
{
    std::error_code ec;
    names.clear();
    fs::directory_iterator it(ToHost(path), ec);
    if (ec)
        return false;
    for (const auto& e : it)
        names.push_back(e.path().filename().string());
    return true;
}

bool SysGetCurrentDirectory(std::string& out)
{
    std::error_code ec;
    fs::path p = fs::current_path(ec);
    if (ec)
        return false;
    out = ToWin(p.string());
    return true;
}

bool SysIsRelativePath(const char* path)
{
    if (!path || !*path)
        return true;
    return path[0] != '\\' && path[0] != '/' && !(path[0] && path[1] == ':');
}

bool SysGetFullPath(const char* path, std::string& out)
{
    std::string cur;
    if (!path || !*path || !SysGetWorkFolder(cur))
        return false;
    if (!SysIsRelativePath(path)) {
        out = path;
        return true;
    }
    fs::path full = fs::path(ToHostText(cur.c_str())) / ToHostText(path);
    out = ToWin(full.lexically_normal().string());
    return true;
}

bool SysRelativePathTo(const char* from, const char* to, std::string& out)
{
    fs::path f = fs::path(ToHostText(from)).lexically_normal();
    fs::path t = fs::path(ToHostText(to)).lexically_normal();
    if (f.root_path() != t.root_path())
        return false;
    fs::path rel = t.lexically_relative(f);
    if (rel.empty())
        return false;
    std::string s = ToWin(rel.string());
    // Windows writes a path below the folder as ".\\name".
    if (s.rfind("..", 0) != 0)
        s = ".\\" + s;
    out = s;
    return true;
}

int64_t SysDiskFreeBytes(const char* path)
{
    std::error_code ec;
    fs::space_info si = fs::space(path ? ToHost(path) : ToHost("."), ec);
    if (ec)
        return -1;
    return static_cast<int64_t>(si.available);
}

uint32_t SysMsSinceProcessStart()
{
    using namespace std::chrono;
    static const steady_clock::time_point start = steady_clock::now();
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now() - start).count());
}

uint32_t SysTimeMs()
{
    uint32_t v;
    if (SysHeadlessVirtualTime(&v))
        return v;
    using namespace std::chrono;
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void SysSleep(uint32_t ms)
{
    // On the virtual clock a sleep is the clock moving on.
    if (SysHeadlessVirtualClockOn()) {
        SysHeadlessAdvanceClock(ms);
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Host paths are the test's own bytes: nothing to report.
void SysSetReportHook(SysReportHook) {}

// The host's sleeps keep to the millisecond already.
bool SysBeginTimerPeriod() { return true; }
void SysEndTimerPeriod() {}

void SysSetMessageBoxHook(SysMessageBoxHook hook) { g_boxHook = hook; }

int SysMessageBox(const char* text, const char* caption, UINT type)
{
    if (g_boxHook)
        return g_boxHook(text ? text : "", caption ? caption : "", type);
    return IDOK;
}

void SysPostClose(HWND hWnd)
{
    if (hWnd)
        SysHeadlessNoteClose();
}

namespace {
std::atomic<SysSendHook> g_sendHook{nullptr};
}

void SysSetSendHook(SysSendHook hook) { g_sendHook = hook; }

intptr_t SysSendMessage(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    SysSendHook hook = g_sendHook;
    return hook ? hook(hWnd, msg, wParam, lParam) : 0;
}

// No other program reaches the headless windows: every request is the program's own.
struct SysOwnSend {
};

SysOwnSend* SysTakeOwnSend(HWND, UINT, WPARAM, LPARAM)
{
    static SysOwnSend any;
    return &any;
}

void SysEndOwnSend(SysOwnSend*) {}
