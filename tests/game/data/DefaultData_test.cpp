#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/platform/Sys.h"
#include "game/data/DataPaths.h"
#include "game/data/DefaultData.h"
#include "tests/support/TestSupport.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

using tw_test::ReadFileBytes;
using tw_test::ReadTree;
using tw_test::FileTree;
using tw_test::WriteFileBytes;

namespace {

struct Asked {
    int count = 0;
    std::string text, caption;
    UINT type = 0;
    int answer = IDYES;
    void (*meanwhile)() = nullptr;   // what another program does while the box waits
};
Asked g_asked;

int Answer(const char* text, const char* caption, UINT type)
{
    ++g_asked.count;
    g_asked.text = text;
    g_asked.caption = caption;
    g_asked.type = type;
    if (g_asked.meanwhile)
        g_asked.meanwhile();
    return g_asked.answer;
}

// Answers the question with the given button while alive.
struct BoxAnswer {
    explicit BoxAnswer(int answer)
    {
        g_asked = Asked();
        g_asked.answer = answer;
        SysSetMessageBoxHook(Answer);
    }
    ~BoxAnswer() { SysSetMessageBoxHook(nullptr); }
};

// A small template tree: files at the top, in sub-folders, a Japanese name
// whose second byte is a backslash byte, and an empty folder.
const std::vector<std::pair<const char*, std::vector<uint8_t>>> kTemplate = {
    {"System.dat", {0x9A, 0x02, 0, 0, 1, 2, 3}},
    {"database\\Anime.dat", {0x9A, 0x02, 0, 0, 9}},
    {"database\\Sound.dat", {}},
    {"stg4\\Default.stg4_666", {1, 2, 3, 4, 5, 6, 7, 8}},
    {"stg4\\ソード.dat", {0x5C, 0x81}},
};

void MakeTemplate()
{
    ASSERT_TRUE(SysCreateDirectory("default"));
    ASSERT_TRUE(SysCreateDirectory("default\\database"));
    ASSERT_TRUE(SysCreateDirectory("default\\stg4"));
    ASSERT_TRUE(SysCreateDirectory("default\\empty"));
    for (const auto& f : kTemplate)
        ASSERT_TRUE(WriteFileBytes((std::string("default\\") + f.first).c_str(), f.second));
}

} // namespace

TEST(DefaultData, YesCopiesTheWholeTemplateTree)
{
    tw_test::TempDir dir;
    MakeTemplate();
    BoxAnswer yes(IDYES);
    ASSERT_TRUE(CreateDefaultData(g_hMainWnd));
    EXPECT_EQ(1, g_asked.count);
    EXPECT_EQ("データが存在しません！デフォルトデータを作成しますか？\n", g_asked.text);
    EXPECT_EQ("デフォルトデータ作成の確認", g_asked.caption);
    EXPECT_EQ(static_cast<UINT>(MB_YESNO), g_asked.type);

    EXPECT_TRUE(SysIsDirectory("data\\"));
    EXPECT_TRUE(SysIsDirectory("data\\empty"));
    for (const auto& f : kTemplate) {
        std::string path = std::string("data\\") + f.first;
        SCOPED_TRACE(path);
        EXPECT_TRUE(SysPathExists(path.c_str()));
        EXPECT_EQ(f.second, ReadFileBytes(path.c_str()));
    }
    // The data files are now where the path table says.
    EXPECT_EQ(kTemplate[1].second, ReadFileBytes(DataPath(PATH_DB_ANIME)));
    EXPECT_EQ(kTemplate[0].second, ReadFileBytes(DataPath(PATH_SYSTEM)));
    // The template is left as it was.
    EXPECT_EQ(kTemplate[3].second, ReadFileBytes("default\\stg4\\Default.stg4_666"));

    // Once "data\\" exists nothing more happens.
    ASSERT_TRUE(CreateDefaultData(g_hMainWnd));
    EXPECT_EQ(1, g_asked.count);
}

TEST(DefaultData, AsksOnlyWhenDataIsMissingAndTheTemplateExists)
{
    struct Case {
        const char* name;
        bool data, def;
        int answer;
        bool result;
        int asked;
        bool declined;   // the false is the No, which a start does not tell of
    } cases[] = {
        {"both present", true, true, IDYES, true, 0, false},
        {"only data", true, false, IDYES, true, 0, false},
        {"neither", false, false, IDYES, false, 0, false},
        {"answer No", false, true, IDNO, false, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tw_test::TempDir dir;
        if (c.def) {
            MakeTemplate();
        }
        if (c.data) {
            ASSERT_TRUE(SysCreateDirectory("data"));
        }
        BoxAnswer answer(c.answer);
        bool declined = !c.declined;
        EXPECT_EQ(c.result, CreateDefaultData(g_hMainWnd, &declined));
        EXPECT_EQ(c.declined, declined);
        EXPECT_EQ(c.asked, g_asked.count);
        EXPECT_EQ(c.data, SysIsDirectory("data"));
        EXPECT_EQ(c.data, SysPathExists("data"));
    }
}

TEST(DefaultData, AFileNamedDataIsNeitherReplacedNorRemoved)
{
    tw_test::TempDir dir;
    MakeTemplate();
    std::vector<uint8_t> mine = {'m', 'i', 'n', 'e'};
    ASSERT_TRUE(WriteFileBytes("data", mine));
    BoxAnswer yes(IDYES);
    EXPECT_FALSE(CreateDefaultData(g_hMainWnd));
    EXPECT_EQ(0, g_asked.count);
    EXPECT_EQ(mine, ReadFileBytes("data"));
}

// A folder of a copy that was cut off (the program ended during it) is not
// this copy's: it is neither used nor removed.
TEST(DefaultData, AFolderOfAnEarlierCopyIsLeftAlone)
{
    tw_test::TempDir dir;
    MakeTemplate();
    ASSERT_TRUE(SysCreateDirectory("data.new1"));
    ASSERT_TRUE(WriteFileBytes("data.new1\\System.dat", {1}));
    const FileTree left = ReadTree("data.new1");
    BoxAnswer yes(IDYES);
    ASSERT_TRUE(CreateDefaultData(g_hMainWnd));
    EXPECT_EQ(ReadTree("default"), ReadTree("data"));
    EXPECT_EQ(left, ReadTree("data.new1"));
}

// The editor and the game start together on a folder without "data": the
// one answered first has made it (and the author added a stage) while the
// other's question still waits. Yes there neither merges into it nor removes
// any of it, and tells that no data was made.
TEST(DefaultData, DataMadeWhileTheQuestionWaitsIsLeftAsItIs)
{
    const struct {
        const char* name;
        void (*make)();
    } cases[] = {
        {"the other program's copy and the author's stage",
         [] {
             ASSERT_TRUE(SysCreateDirectory("data"));
             ASSERT_TRUE(SysCreateDirectory("data\\stg4"));
             ASSERT_TRUE(WriteFileBytes("data\\System.dat", {0x9A, 0x02, 0, 0, 1, 2, 3}));
             ASSERT_TRUE(WriteFileBytes("data\\stg4\\Mine.stg4_666", {'m', 'i', 'n', 'e'}));
         }},
        {"a folder with none of the template's names",
         [] {
             ASSERT_TRUE(SysCreateDirectory("data"));
             ASSERT_TRUE(WriteFileBytes("data\\Mine.dat", {'m', 'i', 'n', 'e'}));
         }},
        {"an empty folder", [] { ASSERT_TRUE(SysCreateDirectory("data")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FileTree made;
        {
            tw_test::TempDir other;
            c.make();
            made = ReadTree("data");
        }
        tw_test::TempDir dir;
        MakeTemplate();
        const FileTree templ = ReadTree("default");
        BoxAnswer yes(IDYES);
        g_asked.meanwhile = c.make;
        bool declined = true;
        EXPECT_FALSE(CreateDefaultData(g_hMainWnd, &declined));
        EXPECT_FALSE(declined);   // a failure, to be told
        EXPECT_EQ(1, g_asked.count);
        EXPECT_EQ(made, ReadTree("data"));
        EXPECT_EQ(templ, ReadTree("default"));
        // No folder of the copy is left beside them.
        std::vector<std::string> names;
        ASSERT_TRUE(SysListDirectory(".", names));
        std::sort(names.begin(), names.end());
        EXPECT_EQ((std::vector<std::string>{"data", "default"}), names);
    }
}

#ifndef _WIN32
// A template file that cannot be copied (a named pipe) makes the copy fail
// after part of the tree has been written; the Windows build makes the same
// failure with a locked file (tests/game/data/win32).
TEST(DefaultData, FailedCopyRemovesOnlyWhatItCreated)
{
    tw_test::TempDir dir;
    MakeTemplate();
    ASSERT_EQ(0, mkfifo("default/zz_pipe", 0600));
    ASSERT_TRUE(SysCreateDirectory("keep"));
    ASSERT_TRUE(WriteFileBytes("keep\\mine.dat", {1}));
    BoxAnswer yes(IDYES);
    EXPECT_FALSE(CreateDefaultData(g_hMainWnd));
    EXPECT_EQ(1, g_asked.count);
    EXPECT_FALSE(SysPathExists("data"));
    EXPECT_TRUE(SysPathExists("default\\stg4\\Default.stg4_666"));
    EXPECT_TRUE(SysPathExists("keep\\mine.dat"));
    // Nor is the folder the copy went into left behind.
    std::vector<std::string> names;
    ASSERT_TRUE(SysListDirectory(".", names));
    std::sort(names.begin(), names.end());
    EXPECT_EQ((std::vector<std::string>{"default", "keep"}), names);
}
#endif
