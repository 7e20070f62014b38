// The two text logs of each program: the report log (created fresh at start,
// receives the version, the machine description and every error line) and the
// error log (a developer's trace, switched off at start). Each line is one
// open, append and close, so the file is complete however the program ends.
// Lines end with CR LF on disk, as a text-mode file writes them on Windows.
// Any thread may log; no lock is taken.
#pragma once
#include "common/util/String.h"
#include "WinTypes.h"

// Sets the error log's on flag and path; does not touch the file.
void SetErrorLog(int on, const char* path);
// True while the error log is on.
bool IsErrorLogOn();
// Starts a new run of the error log: its next line re-creates the file
// (tests, which run many "runs" in one process).
void RestartErrorLog();
// When on: appends the text unchanged and a line feed. 0 when off.
int ErrorLog(const char* text);
int ErrorLogLine(const char* text);
// When on: appends the printf-formatted text and a line feed.
int ErrorLogF(const char* fmt, ...) TW_PRINTF(1, 2);
// As ErrorLogF; then, on or off, posts WM_CLOSE (0, 0) to the window.
int ErrorLogClose(HWND hWnd, const char* fmt, ...) TW_PRINTF(2, 3);

// Creates or empties the report log and remembers its path; false when the
// file cannot be created. The platform's report lines go to it from then on.
bool CreateReportLog(const char* path);
// Appends the printf-formatted text and a line feed; false when the report log
// cannot be opened (or was never created).
bool ReportLog(const char* fmt, ...) TW_PRINTF(1, 2);
// As ReportLog (text cut to 1023 bytes) and passes the same text to ErrorLog.
bool ReportLogErr(const char* fmt, ...) TW_PRINTF(1, 2);
// As ReportLogErr, and shows the text in an error box ("エラー") when the
// report log could be opened.
bool ReportLogErrBox(const char* fmt, ...) TW_PRINTF(1, 2);
// Appends one finished text unchanged (never used as a format).
bool ReportLogText(const char* text);
// Appends "Start <step> : <n>ms", n the milliseconds since the process was
// created: where a start-up's time went, step by step.
bool ReportStartStep(const char* lpStep);
// The report log's path ("" before CreateReportLog).
const char* GetReportLogPath();
