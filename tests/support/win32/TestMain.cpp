// The entry of every Windows test program: GoogleTest's own run, with guards
// that keep a test from leaving programs behind or holding up the whole run.
// - The program and every program it starts (the game, the editor, a copy of
//   itself, and whatever those start) share one job. A program of the job
//   still running when a test has ended is ended then, with a line naming it;
//   and the job ends every program in it when this program ends, however it
//   ends (finished, crashed, or killed by the test runner's time limit).
// - A test that has run longer than its limit is named and the program is
//   ended, well below the test runner's limit for the whole program.
// - A crash is named with its test and exception code before the program ends.
// - Sound drivers a program ended early left switched off are put back.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include "common/platform/win32/Sjis.h"
#include "common/platform/win32/WinTypes.h"
#include "tests/support/win32/NoSoundDevice.h"

namespace {

// Longest a single test may take: the slowest tests start the game and the
// editor several times and take screenshots, about a minute and a half on a
// busy two-core machine. TW_TEST_LIMIT_S sets another (a developer stepping
// through a test in a debugger).
constexpr DWORD kDefaultTestLimitS = 300;

HANDLE g_hJob = nullptr;  // the job this program leads; null when it could not be made

std::mutex g_lock;
ULONGLONG g_testStart = 0;  // GetTickCount64 at the start of the running test, 0 between tests
std::string g_testName;     // the running test

// The job's processes other than this one.
std::vector<DWORD> OtherProcessesOfTheJob()
{
    std::vector<ULONG_PTR> buffer(1024);
    auto* list = reinterpret_cast<JOBOBJECT_BASIC_PROCESS_ID_LIST*>(buffer.data());
    std::vector<DWORD> ids;
    if (!QueryInformationJobObject(g_hJob, JobObjectBasicProcessIdList, list, buffer.size() * sizeof(ULONG_PTR),
                                   nullptr))
        return ids;
    const ULONG_PTR* id = list->ProcessIdList;
    for (ULONG i = 0; i < list->NumberOfProcessIdsInList; ++i)
        if (id[i] != GetCurrentProcessId())
            ids.push_back(static_cast<DWORD>(id[i]));
    return ids;
}

// Ends what the test started and left running, so that it cannot stand in
// the way of the next test (a window in front, a program's one instance).
void EndLeftovers(const std::string& test)
{
    if (!g_hJob)
        return;
    for (DWORD pid : OtherProcessesOfTheJob()) {
        HANDLE h = OpenProcess(PROCESS_TERMINATE | PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE, pid);
        if (!h)
            continue;
        // The id may have ended and been given to another program since the
        // list was read.
        BOOL inJob = FALSE;
        if (!IsProcessInJob(h, g_hJob, &inJob) || !inJob) {
            CloseHandle(h);
            continue;
        }
        wchar_t image[MAX_PATH] = L"?";
        DWORD n = MAX_PATH;
        QueryFullProcessImageNameW(h, 0, image, &n);
        if (WaitForSingleObject(h, 0) == WAIT_TIMEOUT) {
            std::printf("[ LEFTOVER ] %s was still running after %s: ended\n", WideToSjis(image).c_str(),
                        test.c_str());
            std::fflush(stdout);
            TerminateProcess(h, 99);
            WaitForSingleObject(h, 10000);
        }
        CloseHandle(h);
    }
}

// Records which test runs since when, for the watchdog.
class cTestClock : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo& info) override
    {
        std::lock_guard<std::mutex> hold(g_lock);
        g_testName = std::string(info.test_suite_name()) + "." + info.name();
        g_testStart = GetTickCount64();
    }
    void OnTestEnd(const ::testing::TestInfo& info) override
    {
        {
            std::lock_guard<std::mutex> hold(g_lock);
            g_testStart = 0;
        }
        EndLeftovers(std::string(info.test_suite_name()) + "." + info.name());
    }
};

DWORD WINAPI Watchdog(void* arg)
{
    const ULONGLONG limitMs = static_cast<ULONGLONG>(reinterpret_cast<uintptr_t>(arg)) * 1000;
    for (;;) {
        Sleep(1000);
        std::lock_guard<std::mutex> hold(g_lock);
        if (g_testStart && GetTickCount64() - g_testStart > limitMs) {
            std::fprintf(stderr, "\n[ TIMEOUT  ] %s ran longer than %llu s: the test program ends here\n",
                         g_testName.c_str(), limitMs / 1000);
            std::fflush(stderr);
            std::fflush(stdout);
            // Not ExitProcess: the hung thread may hold locks that exit
            // handlers wait for. The job's end takes the started programs.
            TerminateProcess(GetCurrentProcess(), 124);
        }
    }
}

// A crash names the running test and the exception before the program ends:
// with the error mode set below, it would end without a word. Only what a
// crashed thread cannot be holding is used (no heap, no C library stream).
LONG WINAPI ReportCrash(EXCEPTION_POINTERS* e)
{
    char test[256] = "no test (between tests)";
    if (g_lock.try_lock()) {
        if (g_testStart)
            std::snprintf(test, sizeof test, "%s", g_testName.c_str());
        g_lock.unlock();
    }
    char line[512];
    const int n = std::snprintf(line, sizeof line, "\n[ CRASHED  ] %s: exception 0x%08lX at %p: the test program ends here\n",
                                test, static_cast<unsigned long>(e->ExceptionRecord->ExceptionCode),
                                e->ExceptionRecord->ExceptionAddress);
    DWORD written = 0;
    if (n > 0)
        WriteFile(GetStdHandle(STD_ERROR_HANDLE), line, static_cast<DWORD>(n), &written, nullptr);
    return EXCEPTION_EXECUTE_HANDLER;
}

// Puts this program into a job that ends every process in it when its last
// handle closes, which happens when this program ends in any way. The handle
// stays open for the life of the program on purpose. A copy of a test program
// that a test started leads a job of its own inside its parent's.
void LeadAJobThatEndsWithThisProgram()
{
    HANDLE job = CreateJobObjectW(nullptr, nullptr);
    if (!job)
        return;
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits) &&
        AssignProcessToJobObject(job, GetCurrentProcess()))
        g_hJob = job;
    else
        CloseHandle(job);
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // A crash shows no box that waits for a click (Windows Error Reporting):
    // it fails its test at once. The programs a test starts inherit this.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    SetUnhandledExceptionFilter(ReportCrash);
    tw_test::cNoSoundDevice::RestoreLeftOverSwitchOff();
    LeadAJobThatEndsWithThisProgram();
    DWORD limitS = kDefaultTestLimitS;
    if (const char* s = std::getenv("TW_TEST_LIMIT_S"))
        if (std::atoi(s) > 0)
            limitS = static_cast<DWORD>(std::atoi(s));
    ::testing::UnitTest::GetInstance()->listeners().Append(new cTestClock);
    if (HANDLE h = CreateThread(nullptr, 0, Watchdog, reinterpret_cast<void*>(static_cast<uintptr_t>(limitS)), 0, nullptr))
        CloseHandle(h);
    return RUN_ALL_TESTS();
}
