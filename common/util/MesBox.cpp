/*
 * Sends message boxes through MesBox, which logs the text of error boxes before showing anything,
 * then uses the installed full-screen function or, without one, the system box. The formatting
 * helpers end in ErrBox, so their text is logged as well.
 */
#include "common/util/MesBox.h"

#include <cstring>

#include "common/log/Log.h"
#include "common/platform/Sys.h"

namespace {
FullScreenBoxFn g_fullScreenBox = nullptr;

bool IsErrorBox(const char* caption, UINT type)
{
    // Either sign is enough: ErrBox passes MB_OK with no icon, so its caption alone marks it as an
    // error.
    return (caption && std::strcmp(caption, "エラー") == 0) || (type & MB_ICONMASK) == MB_ICONERROR;
}
} // namespace

void SetFullScreenBox(FullScreenBoxFn fn) { g_fullScreenBox = fn; }

void ReportErrorBox(const char* text, const char* caption, UINT type)
{
    if (IsErrorBox(caption, type))
        ReportLogText(text);
}

int MesBox(const char* text, const char* caption, UINT type)
{
    ReportErrorBox(text, caption, type);
    if (g_fullScreenBox)
        return g_fullScreenBox(text, caption, type);
    return SysMessageBox(text, caption, type);
}

int ErrBox(const char* text) { return MesBox(text, "エラー", MB_OK); }

int ErrBoxF(const char* fmt, ...)
{
    char buf[1024];
    va_list args;
    va_start(args, fmt);
    FormatToBuffer(buf, sizeof buf, fmt, args);
    va_end(args);
    return ErrBox(buf);
}

int DebugBoxF(const char* fmt, ...)
{
    if (!IsErrorLogOn())
        return 0;
    char buf[1024];
    va_list args;
    va_start(args, fmt);
    FormatToBuffer(buf, sizeof buf, fmt, args);
    va_end(args);
    return ErrBox(buf);
}

void OutOfMemory()
{
    ErrBox("メモリが不足しています！");
    SysPostClose(g_hMainWnd);
}
