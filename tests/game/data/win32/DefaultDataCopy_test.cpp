// Default-data creation through the shell's file operation, under Wine.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/platform/Sys.h"
#include "common/platform/win32/Sjis.h"
#include "game/data/DefaultData.h"
#include "tests/support/TestSupport.h"

using tw_test::ReadFileBytes;
using tw_test::WriteFileBytes;

namespace {

int g_asked = 0;
int AnswerYes(const char*, const char*, UINT)
{
    ++g_asked;
    return IDYES;
}

struct YesHook {
    YesHook() { g_asked = 0; SysSetMessageBoxHook(AnswerYes); }
    ~YesHook() { SysSetMessageBoxHook(nullptr); }
};

// Makes a folder with a Japanese name inside the temporary folder and works
// there for the life of the object, so that every full path the copy sees
// holds double-byte characters.
struct JapaneseWorkFolder {
    wchar_t old[MAX_PATH] = {};
    JapaneseWorkFolder()
    {
        GetCurrentDirectoryW(MAX_PATH, old);
        EXPECT_TRUE(SysCreateDirectory("ゲーム表"));
        EXPECT_TRUE(SetCurrentDirectoryW(SjisToWide("ゲーム表").c_str()));
    }
    ~JapaneseWorkFolder() { SetCurrentDirectoryW(old); }
};

void MakeTemplate()
{
    ASSERT_TRUE(SysCreateDirectory("default"));
    ASSERT_TRUE(SysCreateDirectory("default\\database"));
    ASSERT_TRUE(SysCreateDirectory("default\\stg4"));
    ASSERT_TRUE(WriteFileBytes("default\\System.dat", {1, 2, 3}));
    ASSERT_TRUE(WriteFileBytes("default\\database\\Anime.dat", {4, 5}));
    ASSERT_TRUE(WriteFileBytes("default\\stg4\\ソード.stg4_666", {6}));
}

} // namespace

TEST(DefaultDataCopy, CopiesTheTreeIntoANewDataFolder)
{
    tw_test::TempDir dir;
    JapaneseWorkFolder jp;
    MakeTemplate();
    YesHook yes;
    ASSERT_TRUE(CreateDefaultData(g_hMainWnd));
    EXPECT_EQ(1, g_asked);
    // The tree lands in "data" itself, not in "data\\default".
    EXPECT_FALSE(SysPathExists("data\\default"));
    EXPECT_EQ(std::vector<uint8_t>({1, 2, 3}), ReadFileBytes("data\\System.dat"));
    EXPECT_EQ(std::vector<uint8_t>({4, 5}), ReadFileBytes("data\\database\\Anime.dat"));
    EXPECT_EQ(std::vector<uint8_t>({6}), ReadFileBytes("data\\stg4\\ソード.stg4_666"));
}

TEST(DefaultDataCopy, FailedCopyRemovesOnlyWhatItCreated)
{
    tw_test::TempDir dir;
    JapaneseWorkFolder jp;
    MakeTemplate();
    ASSERT_TRUE(SysCreateDirectory("keep"));
    ASSERT_TRUE(WriteFileBytes("keep\\mine.dat", {7}));
    // A template file held open without sharing cannot be read by the copy.
    HANDLE h = CreateFileW(SjisToWide("default\\stg4\\ソード.stg4_666").c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                           nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, h);
    YesHook yes;
    bool ok = CreateDefaultData(g_hMainWnd);
    CloseHandle(h);
    EXPECT_FALSE(ok);
    EXPECT_EQ(1, g_asked);
    EXPECT_FALSE(SysPathExists("data"));
    EXPECT_EQ(std::vector<uint8_t>({6}), ReadFileBytes("default\\stg4\\ソード.stg4_666"));
    EXPECT_EQ(std::vector<uint8_t>({7}), ReadFileBytes("keep\\mine.dat"));
    // Nor is the folder the copy went into left behind.
    std::vector<std::string> names;
    ASSERT_TRUE(SysListDirectory(".", names));
    std::sort(names.begin(), names.end());
    EXPECT_EQ((std::vector<std::string>{"default", "keep"}), names);
}

TEST(DefaultDataCopy, TreeFunctionsOfThePlatformSeam)
{
    tw_test::TempDir dir;
    JapaneseWorkFolder jp;
    MakeTemplate();
    // Relative paths, and a destination that already exists: the contents of
    // the source go into it.
    ASSERT_TRUE(SysCreateDirectory("dst"));
    ASSERT_TRUE(SysCopyTree("default", "dst"));
    EXPECT_EQ(std::vector<uint8_t>({4, 5}), ReadFileBytes("dst\\database\\Anime.dat"));
    EXPECT_FALSE(SysPathExists("dst\\default"));
    ASSERT_TRUE(SysRemoveTree("dst"));
    EXPECT_FALSE(SysPathExists("dst"));
    // A missing source copies nothing.
    EXPECT_FALSE(SysCopyTree("missing", "dst2"));
    EXPECT_FALSE(SysPathExists("dst2"));
}
