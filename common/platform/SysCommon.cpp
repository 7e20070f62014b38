// Backend-independent parts of the platform seam.
#include "common/platform/Sys.h"

#include <cstdio>
#include <string>

HWND g_hMainWnd = nullptr;

namespace {
SysCloseHandler g_closeHandler = nullptr;
}

void SysSetCloseHandler(SysCloseHandler handler) { g_closeHandler = handler; }

bool SysCloseWrittenFile(FILE* fp, const char* path, uint64_t size)
{
    if (!fp)
        return false;
    // Wine's C runtime reports a close as good even when the buffer it writes
    // out there finds no room on the disk (the file keeps only part of it):
    // the buffer goes out by an explicit flush, whose failure the stream
    // keeps, and the file's size on disk tells what a close leaves unsaid.
    bool ok = std::fflush(fp) == 0 && !std::ferror(fp);
    ok = std::fclose(fp) == 0 && ok;
    uint64_t onDisk = 0;
    return ok && SysFileSize(path, onDisk) && onDisk == size;
}

void SysRequestClose()
{
    if (g_closeHandler)
        g_closeHandler();
    else
        SysPostClose(g_hMainWnd);
}

namespace {

// Set before any other thread starts, read-only afterwards.
std::string g_workFolder;

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool IsDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

char UpperDrive(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool IsLead(char c)
{
    const unsigned char u = static_cast<unsigned char>(c);
    return (u >= 0x81 && u <= 0x9F) || (u >= 0xE0 && u <= 0xFC);
}

// True when the text ends in a separator of its own, not in the trail byte
// of a double-byte character ("表" ends in 0x5C).
bool EndsInSeparator(const std::string& text)
{
    bool last = false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (IsLead(text[i]) && i + 1 < text.size()) {
            ++i;
            last = false;
            continue;
        }
        last = IsSeparator(text[i]);
    }
    return last;
}

// The first separator of the text's own at or after from (the start of a
// character), never the trail byte 0x5C of a double-byte character; npos
// without one.
size_t FindSeparator(const std::string& text, size_t from)
{
    for (size_t i = from; i < text.size(); ++i) {
        if (IsLead(text[i]) && i + 1 < text.size())
            ++i;
        else if (IsSeparator(text[i]))
            return i;
    }
    return std::string::npos;
}

// The root of a folder's paths: "C:" of a drive, "\\server\share" of a
// network folder, "" of one without either.
std::string RootOf(const std::string& folder)
{
    if (folder.size() >= 2 && IsDriveLetter(folder[0]) && folder[1] == ':')
        return folder.substr(0, 2);
    if (folder.size() >= 2 && IsSeparator(folder[0]) && IsSeparator(folder[1])) {
        // Two names after the double separator: the server and the share.
        size_t at = 2;
        for (int names = 0; names < 2 && at <= folder.size(); ++names) {
            const size_t next = FindSeparator(folder, at);
            at = next == std::string::npos ? folder.size() + 1 : next + 1;
        }
        return folder.substr(0, at - 1);
    }
    return std::string();
}

std::string Below(const std::string& folder, const char* rest)
{
    if (!*rest)
        return folder;
    return EndsInSeparator(folder) ? folder + rest : folder + "\\" + rest;
}

} // namespace

std::string SysJoinWorkPath(const std::string& folder, const char* path)
{
    if (!path || !*path || folder.empty())
        return path ? path : "";
    if (IsSeparator(path[0])) {
        // A network path stays; a path from the root goes on the folder's.
        if (IsSeparator(path[1]))
            return path;
        const std::string root = RootOf(folder);
        return root + path;
    }
    if (IsDriveLetter(path[0]) && path[1] == ':') {
        if (IsSeparator(path[2]))
            return path;
        // Drive-relative: on the folder's drive it is taken in the folder,
        // on another drive in that drive's own current folder.
        const std::string root = RootOf(folder);
        if (root.size() == 2 && root[1] == ':' && UpperDrive(root[0]) == UpperDrive(path[0]))
            return Below(folder, path + 2);
        return path;
    }
    return Below(folder, path);
}

void SysSetWorkFolder(const char* folder) { g_workFolder = folder ? folder : ""; }

bool SysFixWorkFolder()
{
    std::string folder;
    if (!SysGetCurrentDirectory(folder))
        return false;
    SysSetWorkFolder(folder.c_str());
    return true;
}

bool SysGetWorkFolder(std::string& out)
{
    if (g_workFolder.empty())
        return SysGetCurrentDirectory(out);
    out = g_workFolder;
    return true;
}

std::string SysWorkPath(const char* path) { return SysJoinWorkPath(g_workFolder, path); }
