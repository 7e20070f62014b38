#include "common/log/Log.h"

#include <cstdio>
#include <cstring>

#include "common/platform/Sys.h"
#include "common/util/MesBox.h"

namespace {

char g_errorPath[kPathBufferSize] = "";
bool g_errorOn = false;
bool g_errorWritten = false;
char g_reportPath[kPathBufferSize] = "";

// Writes text and a line feed, each "\n" as CR LF.
void WriteLine(FILE* fp, const char* text)
{
    for (const char* p = text ? text : ""; *p; ++p) {
        if (*p == '\n')
            std::fputc('\r', fp);
        std::fputc(*p, fp);
    }
    std::fputs("\r\n", fp);
}

// The first line of a run re-creates the error log; later lines append.
int ErrorLogWrite(const char* text)
{
    if (!g_errorOn)
        return 0;
    FILE* fp;
    if (!g_errorWritten) {
        g_errorWritten = true;
        fp = SysOpenFile(g_errorPath, "wb");
    } else {
        // Append, creating the file if it vanished: the trace goes on.
        fp = SysOpenFile(g_errorPath, "ab");
    }
    if (!fp)
        return 0;
    WriteLine(fp, text);
    std::fclose(fp);
    return 1;
}

FILE* OpenReport()
{
    if (!g_reportPath[0])
        return nullptr;
    // Append to an existing file only: a report log that vanished is not re-created.
    FILE* fp = SysOpenFile(g_reportPath, "r+b");
    if (fp)
        std::fseek(fp, 0, SEEK_END);
    return fp;
}

} // namespace

void SetErrorLog(int on, const char* path)
{
    g_errorOn = on != 0;
    CopyText(g_errorPath, sizeof g_errorPath, path);
}

bool IsErrorLogOn() { return g_errorOn; }

void RestartErrorLog() { g_errorWritten = false; }

int ErrorLog(const char* text) { return ErrorLogWrite(text); }

int ErrorLogLine(const char* text) { return ErrorLogWrite(text); }

int ErrorLogF(const char* fmt, ...)
{
    if (!g_errorOn)
        return 0;
    cString s;
    va_list args;
    va_start(args, fmt);
    s.FormatV(fmt, args);
    va_end(args);
    return ErrorLogWrite(s.c_str());
}

int ErrorLogClose(HWND hWnd, const char* fmt, ...)
{
    int r = 0;
    if (g_errorOn) {
        cString s;
        va_list args;
        va_start(args, fmt);
        s.FormatV(fmt, args);
        va_end(args);
        r = ErrorLogWrite(s.c_str());
    }
    SysPostClose(hWnd);
    return r;
}

bool CreateReportLog(const char* path)
{
    CopyText(g_reportPath, sizeof g_reportPath, path);
    // The platform's own report lines (paths it cannot hand back) go here too.
    SysSetReportHook([](const char* line) { ReportLogErr("%s", line); });
    FILE* fp = SysOpenFile(g_reportPath, "wb");
    if (!fp)
        return false;
    std::fclose(fp);
    return true;
}

const char* GetReportLogPath() { return g_reportPath; }

bool ReportLogText(const char* text)
{
    FILE* fp = OpenReport();
    if (!fp)
        return false;
    WriteLine(fp, text);
    std::fclose(fp);
    return true;
}

bool ReportStartStep(const char* lpStep)
{
    return ReportLog("Start %s : %ums", lpStep ? lpStep : "", static_cast<unsigned>(SysMsSinceProcessStart()));
}

bool ReportLog(const char* fmt, ...)
{
    cString s;
    va_list args;
    va_start(args, fmt);
    s.FormatV(fmt, args);
    va_end(args);
    return ReportLogText(s.c_str());
}

namespace {
bool ReportErrV(bool box, const char* fmt, va_list args)
{
    char buf[1024];
    FormatToBuffer(buf, sizeof buf, fmt, args);
    FILE* fp = OpenReport();
    if (!fp)
        return false;
    if (box) {
        // The error box writes the report line itself before it shows.
        std::fclose(fp);
        ErrorLog(buf);
        ErrBox(buf);
        return true;
    }
    WriteLine(fp, buf);
    std::fclose(fp);
    ErrorLog(buf);
    return true;
}
}

bool ReportLogErr(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    bool r = ReportErrV(false, fmt, args);
    va_end(args);
    return r;
}

bool ReportLogErrBox(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    bool r = ReportErrV(true, fmt, args);
    va_end(args);
    return r;
}
