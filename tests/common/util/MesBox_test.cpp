/*
 * Checks the message box helpers without opening a real window. Hooks stand in for the system box
 * and for the full-screen renderer's box; each records what it was given and returns a button, so
 * a test calls a helper and then looks at the recorded lists. The hooks, the answer and the error
 * log switch are state shared by the tests, so the fixture sets a known start and undoes it
 * afterwards. The last test uses a hook that reads the report log at the moment of showing, which
 * proves the order of writing and showing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/log/Log.h"
#include "common/platform/Sys.h"
#include "common/util/MesBox.h"
#include "tests/support/TestSupport.h"

namespace {

struct Shown {
    std::string text, caption;
    UINT type;
};
std::vector<Shown> g_shown;
int g_answer = IDOK;
// Copies both texts, so the checks don't depend on the caller's buffers after the call. Neither
// pointer may be null, since a std::string is built from each.
int Hook(const char* text, const char* caption, UINT type)
{
    g_shown.push_back({text, caption, type});
    return g_answer;
}
std::vector<Shown> g_fullScreen;
int FullScreen(const char* text, const char* caption, UINT type)
{
    g_fullScreen.push_back({text, caption, type});
    // Differs from the default IDOK of g_answer, so the returned button tells which of the two
    // boxes was asked.
    return IDNO;
}
// What the report log holds while a box is open.
std::vector<std::string> g_reportSeen;
int ReadReport(const char*, const char*, UINT)
{
    // The hook runs in place of the box, so the file is read before the helper returns; a line
    // written only afterwards would be absent here.
    g_reportSeen.push_back(tw_test::ReadFileText("Report_Test.txt"));
    return IDOK;
}

class Boxes : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_shown.clear();
        g_fullScreen.clear();
        g_answer = IDOK;
        SysSetMessageBoxHook(Hook);
    }
    // Hooks and log switch outlive a test; left set, they would send a later test's boxes to the
    // wrong list.
    void TearDown() override
    {
        SysSetMessageBoxHook(nullptr);
        SetFullScreenBox(nullptr);
        SetErrorLog(0, "");
    }
};

} // namespace

TEST_F(Boxes, MesBoxPassesEverythingAndReturnsTheButton)
{
    g_answer = IDYES;
    EXPECT_EQ(IDYES, MesBox("既に起動しています。\n再起動しますか？", "確認", MB_YESNO | MB_ICONQUESTION));
    ASSERT_EQ(1u, g_shown.size());
    EXPECT_EQ("既に起動しています。\n再起動しますか？", g_shown[0].text);
    EXPECT_EQ("確認", g_shown[0].caption);
    EXPECT_EQ(MB_YESNO | MB_ICONQUESTION, g_shown[0].type);
}

TEST_F(Boxes, ErrorBoxesUseTheErrorCaption)
{
    // The plain helper must not treat its text as a format: the percent sign has to arrive
    // unchanged.
    ErrBox("100% 失敗");
    ErrBoxF("%s の読み込みに失敗…", "data\\System.dat");
    ASSERT_EQ(2u, g_shown.size());
    EXPECT_EQ("100% 失敗", g_shown[0].text);
    EXPECT_EQ("エラー", g_shown[0].caption);
    EXPECT_EQ(MB_OK, g_shown[0].type);
    EXPECT_EQ("data\\System.dat の読み込みに失敗…", g_shown[1].text);
    EXPECT_EQ("エラー", g_shown[1].caption);
}

TEST_F(Boxes, FormattedBoxTextsAreCutTo1023Bytes)
{
    // 1022 bytes and a two-byte character make 1024, one more than fits. Keeping 1023 would split
    // the character, so all of it goes and 1022 remain.
    std::string text(1022, 'a');
    text += "表";
    ErrBoxF("%s", text.c_str());
    // DebugBoxF shows nothing while the error log is off, and the second box is needed below.
    SetErrorLog(1, "");
    DebugBoxF("%s%s", std::string(2000, 'b').c_str(), "c");
    ASSERT_EQ(2u, g_shown.size());
    EXPECT_EQ(std::string(1022, 'a'), g_shown[0].text);
    EXPECT_EQ(std::string(1023, 'b'), g_shown[1].text);
}

TEST_F(Boxes, DebugBoxOnlyWhileTheErrorLogIsOn)
{
    SetErrorLog(0, "");
    EXPECT_EQ(0, DebugBoxF("x %d", 1));
    EXPECT_TRUE(g_shown.empty());
    SetErrorLog(1, "");
    g_answer = IDOK;
    EXPECT_EQ(IDOK, DebugBoxF("x %d", 1));
    ASSERT_EQ(1u, g_shown.size());
    EXPECT_EQ("x 1", g_shown[0].text);
}

TEST_F(Boxes, FullScreenRendererShowsItsOwnBox)
{
    SetFullScreenBox(FullScreen);
    EXPECT_EQ(IDNO, MesBox("t", "c", MB_YESNO));
    ErrBox("e");
    EXPECT_TRUE(g_shown.empty());
    ASSERT_EQ(2u, g_fullScreen.size());
    EXPECT_EQ("エラー", g_fullScreen[1].caption);
    SetFullScreenBox(nullptr);
    MesBox("t", "c", MB_OK);
    EXPECT_EQ(1u, g_shown.size());
}

TEST_F(Boxes, OutOfMemoryShowsItsText)
{
    OutOfMemory();
    ASSERT_EQ(1u, g_shown.size());
    EXPECT_EQ("メモリが不足しています！", g_shown[0].text);
    EXPECT_EQ("エラー", g_shown[0].caption);
}

// Every error box, whichever helper shows it, has its line in the report log
// on disk when it shows: a program ended while the box is open still says
// what the user was told. Other boxes write nothing.
TEST_F(Boxes, AnErrorBoxHasItsReportLineOnDiskWhenItShows)
{
    tw_test::TempDir dir;
    SysSetMessageBoxHook(ReadReport);
    const struct {
        const char* name;
        // A plain function pointer, so the lambdas in the table can't capture anything.
        void (*show)();
        const char* line;  // the report line, null for a box that is no error
    } rows[] = {
        {"ErrBox", [] { ErrBox("100% 失敗"); }, "100% 失敗"},
        {"ErrBoxF", [] { ErrBoxF("%s のロードに失敗！", "data\\database\\Anime.dat"); },
         "data\\database\\Anime.dat のロードに失敗！"},
        {"DebugBoxF", [] { DebugBoxF("x %d", 7); }, "x 7"},
        {"OutOfMemory", [] { OutOfMemory(); }, "メモリが不足しています！"},
        {"MesBox with the error caption", [] { MesBox("止まりました", "エラー", 0); }, "止まりました"},
        {"MesBox with the stop icon", [] { MesBox("解放漏れがあります", "DirectDraw", MB_ICONERROR); },
         "解放漏れがあります"},
        {"several lines", [] { ErrBox("一行目\n二行目"); }, "一行目\r\n二行目"},
        {"full-screen box",
         [] {
             SetFullScreenBox(ReadReport);
             ErrBox("全画面");
             SetFullScreenBox(nullptr);
         },
         "全画面"},
        {"ReportLogErrBox, once", [] { ReportLogErrBox("%s の読み込みに失敗…", "data\\System.dat"); },
         "data\\System.dat の読み込みに失敗…"},
        {"a question", [] { MesBox("終了しますか？", "終了確認", MB_YESNO | MB_ICONQUESTION); }, nullptr},
        {"a warning", [] { MesBox("まだ遊べません！", "警告", MB_OK | MB_ICONWARNING); }, nullptr},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        SetErrorLog(1, "EC_Test.txt");  // for the debug box
        // Starts the report again for each row, so the expected text holds this row's lines alone.
        ASSERT_TRUE(CreateReportLog("Report_Test.txt"));
        ASSERT_TRUE(ReportLog("before"));
        g_reportSeen.clear();
        r.show();
        ASSERT_EQ(1u, g_reportSeen.size());
        // The row with "x 7" expects "before", then "x 7", each ended by CR LF; a question expects
        // "before" alone.
        const std::string expect = std::string("before\r\n") + (r.line ? std::string(r.line) + "\r\n" : "");
        EXPECT_EQ(expect, g_reportSeen[0]);
        // Nothing more once the box is closed.
        EXPECT_EQ(expect, tw_test::ReadFileText("Report_Test.txt"));
    }
}
