#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/log/Log.h"
#include "common/platform/Sys.h"
#include "common/util/MesBox.h"

namespace {

struct Shown {
    std::string text, caption;
    UINT type;
};
std::vector<Shown> g_shown;
int g_answer = IDOK;
int Hook(const char* text, const char* caption, UINT type)
{
    g_shown.push_back({text, caption, type});
    return g_answer;
}
std::vector<Shown> g_fullScreen;
int FullScreen(const char* text, const char* caption, UINT type)
{
    g_fullScreen.push_back({text, caption, type});
    return IDNO;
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
    std::string text(1022, 'a');
    text += "表";
    ErrBoxF("%s", text.c_str());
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
