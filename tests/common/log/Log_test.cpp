/*
 * Checks the error log and the report log by writing lines and comparing the files byte for byte.
 * The tests work with relative file names in a temporary folder, which LogRun provides together
 * with both logs. Where a message box would open, a hook answers in its place, so nothing waits
 * for a user. The log settings and the hook outlive a single test: LogRun's destructor resets the
 * error log and the hook, and tests that switch them on without LogRun do so themselves.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/log/Log.h"
#include "common/platform/Sys.h"
#include "common/util/MesBox.h"
#include "tests/support/TestSupport.h"

using tw_test::ReadFileText;

namespace {

// A fresh working folder, a new run of the error log (on) and a report log.
struct LogRun {
    // As a member, the folder exists before the constructor's body creates files in it, and goes
    // only after the destructor's body has switched the error log off.
    tw_test::TempDir dir;
    explicit LogRun(bool errorOn = true, bool report = true)
    {
        SetErrorLog(errorOn ? 1 : 0, "EC_Test.txt");
        RestartErrorLog();
        if (report)
            CreateReportLog("Report_Test.txt");
    }
    ~LogRun()
    {
        SetErrorLog(0, "");
        SysSetMessageBoxHook(nullptr);
    }
};

std::string g_boxText, g_boxCaption;
int g_boxes = 0;
// Copies both texts, since the pointers need only hold during the call, and answers IDOK at once.
// The count runs on across tests, so a test sets g_boxes to 0 before relying on it.
int RecordBox(const char* text, const char* caption, UINT)
{
    ++g_boxes;
    g_boxText = text;
    g_boxCaption = caption;
    return IDOK;
}

} // namespace

TEST(ErrorLog, OffWritesNothingAndCreatesNoFile)
{
    LogRun run(false);
    EXPECT_EQ(0, ErrorLog("line"));
    EXPECT_EQ(0, ErrorLogLine("line"));
    EXPECT_EQ(0, ErrorLogF("%d", 5));
    EXPECT_EQ(0, ErrorLogClose(nullptr, "closing %d", 1));
    EXPECT_FALSE(SysPathExists("EC_Test.txt"));
}

TEST(ErrorLog, FirstLineOfARunRecreatesLaterLinesAppend)
{
    tw_test::TempDir dir;
    ASSERT_TRUE(tw_test::WriteFileBytes("EC_Test.txt", {'o', 'l', 'd', '\r', '\n'}));
    SetErrorLog(1, "EC_Test.txt");
    RestartErrorLog();
    // The first line after RestartErrorLog replaces the old file, so "old" is gone; the lines
    // after it append.
    EXPECT_EQ(1, ErrorLog("first"));
    EXPECT_EQ("first\r\n", ReadFileText("EC_Test.txt"));
    ErrorLogLine("second");
    ErrorLogF("third %d %s", 3, "x");
    EXPECT_EQ("first\r\nsecond\r\nthird 3 x\r\n", ReadFileText("EC_Test.txt"));
    // A log that vanished mid-run is started again by the next line.
    ASSERT_TRUE(SysDeleteFile("EC_Test.txt"));
    ErrorLog("again");
    EXPECT_EQ("again\r\n", ReadFileText("EC_Test.txt"));
    SetErrorLog(0, "");
}

TEST(ErrorLog, FinishedTextsKeepTheirPercentSigns)
{
    LogRun run;
    // ErrorLog takes a finished text, not a format. Read as a format, %s and %d would fetch
    // arguments that were not passed, and %n would write through one.
    ErrorLog("100% done %s %d %n");
    // Here the percent signs arrive inside an argument and must not be expanded a second time.
    ErrorLogF("%s", "50% %x");
    ReportLog("%s", "ratio 3%d");
    EXPECT_EQ("100% done %s %d %n\r\n50% %x\r\n", ReadFileText("EC_Test.txt"));
    EXPECT_EQ("ratio 3%d\r\n", ReadFileText("Report_Test.txt"));
}

TEST(ErrorLog, LineFeedsReachTheDiskAsCarriageReturnLineFeed)
{
    LogRun run;
    // The feed inside the text is converted like the one that ends the line: the 3 characters of
    // "a\nb" become 6 bytes.
    ErrorLog("a\nb");
    ReportLog("x\ny");
    EXPECT_EQ("a\r\nb\r\n", ReadFileText("EC_Test.txt"));
    EXPECT_EQ("x\r\ny\r\n", ReadFileText("Report_Test.txt"));
}

TEST(ReportLog, CreatedFreshAndFirstLineIsTheVersion)
{
    tw_test::TempDir dir;
    ASSERT_TRUE(tw_test::WriteFileBytes("Report_Test.txt", {'o', 'l', 'd'}));
    ASSERT_TRUE(CreateReportLog("Report_Test.txt"));
    // The report log is emptied on creation, before any line is written; the error log replaces
    // its file only with its first line.
    EXPECT_EQ("", ReadFileText("Report_Test.txt"));
    EXPECT_TRUE(ReportLog("App : ver %s", "666"));
    EXPECT_TRUE(ReportLog("second %d", 2));
    EXPECT_EQ("App : ver 666\r\nsecond 2\r\n", ReadFileText("Report_Test.txt"));
}

TEST(ReportLog, WritesNothingWithoutAFile)
{
    tw_test::TempDir dir;
    // A folder of that name: the file cannot be created.
    ASSERT_TRUE(SysCreateDirectory("blocked"));
    // A failed creation must leave no report log in use, one from an earlier test included, or the
    // calls below would succeed.
    EXPECT_FALSE(CreateReportLog("blocked"));
    EXPECT_FALSE(ReportLog("x"));
    g_boxes = 0;
    SysSetMessageBoxHook(RecordBox);
    // The error log is on and the hook is set, so the missing file and the zero boxes show that a
    // failed report line stops the other outputs too.
    SetErrorLog(1, "EC_Test.txt");
    RestartErrorLog();
    EXPECT_FALSE(ReportLogErr("x"));
    EXPECT_FALSE(ReportLogErrBox("x"));
    EXPECT_EQ(0, g_boxes);
    EXPECT_FALSE(SysPathExists("EC_Test.txt"));  // nothing else done
    SysSetMessageBoxHook(nullptr);
    SetErrorLog(0, "");
}

TEST(ReportLog, ErrLinesReachBothLogsAndTheBox)
{
    LogRun run;
    g_boxes = 0;
    SysSetMessageBoxHook(RecordBox);
    EXPECT_TRUE(ReportLogErr("%s の読み込みに失敗…", "data\\System.dat"));
    EXPECT_EQ(0, g_boxes);
    EXPECT_TRUE(ReportLogErrBox("データベースの読み込みに失敗…"));
    EXPECT_EQ(1, g_boxes);
    EXPECT_EQ("エラー", g_boxCaption);
    EXPECT_EQ("データベースの読み込みに失敗…", g_boxText);
    std::string expect = "data\\System.dat の読み込みに失敗…\r\nデータベースの読み込みに失敗…\r\n";
    EXPECT_EQ(expect, ReadFileText("Report_Test.txt"));
    EXPECT_EQ(expect, ReadFileText("EC_Test.txt"));
}

// The line is on disk in both logs before the box waits for the user: what
// the logs hold while the box is open.
TEST(ReportLog, TheLineIsOnDiskWhileItsBoxIsOpen)
{
    LogRun run;
    ReportLog("before");
    // Static because a lambda used as a plain function pointer cannot capture locals. They are
    // cleared because statics keep their text when the test is repeated in one process.
    static std::string s_report, s_error;
    s_report.clear();
    s_error.clear();
    SysSetMessageBoxHook([](const char*, const char*, UINT) {
        s_report = ReadFileText("Report_Test.txt");
        s_error = ReadFileText("EC_Test.txt");
        return IDOK;
    });
    EXPECT_TRUE(ReportLogErrBox("%s のロードに失敗！", "data\\WorldMap.dat"));
    EXPECT_EQ("before\r\ndata\\WorldMap.dat のロードに失敗！\r\n", s_report);
    EXPECT_EQ("data\\WorldMap.dat のロードに失敗！\r\n", s_error);
}

TEST(ReportLog, ErrTextIsCutTo1023BytesOnACharacterBoundary)
{
    LogRun run;
    // 1022 ASCII bytes, then a double-byte character that does not fit whole.
    std::string text(1022, 'a');
    text += "表表";
    EXPECT_TRUE(ReportLogErr("%s", text.c_str()));
    EXPECT_EQ(std::string(1022, 'a') + "\r\n", ReadFileText("Report_Test.txt"));
    // 1021 bytes plus one double-byte character make exactly 1023, so the first one stays and the
    // second is dropped. Above, 1022 + 2 = 1024 was one too many, and no half character was left
    // behind.
    std::string fits(1021, 'b');
    fits += "表表";
    EXPECT_TRUE(ReportLogErr("%s", fits.c_str()));
    EXPECT_EQ(std::string(1022, 'a') + "\r\n" + std::string(1021, 'b') + "表\r\n", ReadFileText("Report_Test.txt"));
}
