#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/log/Log.h"
#include "common/platform/Sys.h"
#include "editor/framework/EdSys.h"
#include "editor/framework/FileUtils.h"
#include "tests/support/TestSupport.h"

TEST(FileUtils, CutFileNameKeepsTheFolderAndItsBackslash)
{
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"data\\stg4\\Stage1.stg4_666", "data\\stg4\\"},
        {"Stage1.stg4_666", ""},
        {"", ""},
        {"\\", "\\"},
        {"a\\b\\", "a\\b\\"},
        // 表 is 95 5C: its trail byte is no separator.
        {"data\\表", "data\\"},
        {"表", ""},
        {"表\\x", "表\\"},
        {"ソ表能", ""},
        // Windows takes a slash as a separator too.
        {"data/stg4/Stage1.stg4_666", "data/stg4/"},
        {"a\\b/../x", "a\\b/../"},
        {"ソ/x", "ソ/"},
    };
    for (const auto& c : cases) {
        char buf[260];
        std::snprintf(buf, sizeof buf, "%s", c.in);
        CutFileName(buf);
        EXPECT_STREQ(c.out, buf) << c.in;
        cString s(c.in);
        CutFileName(s);
        EXPECT_EQ(cString(c.out), s) << c.in;
    }
}

TEST(FileUtils, HasExtensionIsCaseSensitive)
{
    EXPECT_TRUE(HasExtension("a.bmp", "bmp"));
    EXPECT_TRUE(HasExtension("a.b.bmp", "bmp"));
    EXPECT_FALSE(HasExtension("a.BMP", "bmp"));
    EXPECT_FALSE(HasExtension("a.bmp.bak", "bmp"));
    EXPECT_FALSE(HasExtension("bmp", "bmp"));
    EXPECT_TRUE(HasExtension("a.", ""));
    EXPECT_TRUE(HasExtension("表.bmp", "bmp"));
    EXPECT_FALSE(HasExtension(nullptr, "bmp"));
}

TEST(FileUtils, ListFilesByExtension)
{
    tw_test::TempDir dir;
    ASSERT_TRUE(SysCreateDirectory("pics"));
    ASSERT_TRUE(SysCreateDirectory("pics\\sub.bmp"));
    for (const char* f : {"pics\\a.bmp", "pics\\B.BMP", "pics\\c.png", "pics\\表.bmp", "pics\\noext", "pics\\d.bmp.txt"})
        ASSERT_TRUE(tw_test::WriteFileBytes(f, {1}));

    cCheckedVector<cString> list;
    list.push_back("kept");
    ASSERT_TRUE(ListFiles(list, "pics", "bmp"));
    std::vector<std::string> got;
    for (auto& s : list)
        got.push_back(s.Str());
    std::sort(got.begin() + 1, got.end());
    EXPECT_EQ((std::vector<std::string>{"kept", "pics\\B.BMP", "pics\\a.bmp", "pics\\sub.bmp", "pics\\表.bmp"}), got);

    // No match, or no folder: false and the list as it was.
    cCheckedVector<cString> none;
    none.push_back("x");
    EXPECT_FALSE(ListFiles(none, "pics", "wav"));
    EXPECT_FALSE(ListFiles(none, "missing", "bmp"));
    EXPECT_FALSE(ListFiles(none, std::string(300, 'a').c_str(), "bmp"));
    ASSERT_EQ(1, none.Count());
    EXPECT_EQ(cString("x"), none.At(0));

    cCheckedVector<cString> all;
    ASSERT_TRUE(ListFiles(all, "pics", "*"));
    EXPECT_EQ(7, all.Count());
}

// Paths read from the folder's files: inside the working folder they pass,
// an absolute one judged by its relative form; anything that leaves it is
// refused and named in the report log.
TEST(FileUtils, AStoredPathPassesOnlyInsideTheWorkingFolder)
{
    tw_test::TempDir dir;
    const std::string report = (std::filesystem::current_path() / "Report.txt").string();
    ASSERT_TRUE(CreateReportLog(report.c_str()));
    const std::string inside = (std::filesystem::current_path() / "data" / "x.stg4_666").string();
    const std::string above = (std::filesystem::current_path().parent_path() / "x.stg4_666").string();
#ifdef _WIN32
    std::string upper = inside;
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
#endif
    const struct {
        std::string path;
        bool passes;
    } cases[] = {
        {"data\\stg4\\x.stg4_666", true},
        {".\\data\\..\\x.txt", true},
        {inside, true},
#ifdef _WIN32
        // Windows names files without regard to letter case.
        {upper, true},
#endif
        // "ソ" ends in the byte of '\\': one name, which does not climb.
        {"\x83\x5C..\\..\\x.wav", true},
        {"..\\x.txt", false},
        {"data\\..\\..\\x.txt", false},
        {"a/../../x.txt", false},
        {"a\\b/../../../x.txt", false},
        {above, false},
        {"C:\\x.txt", false},
        {"\\\\server\\share\\x.txt", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.passes, CheckStoredPath(c.path.c_str())) << c.path;
    const std::string log = ReadFileText(report.c_str());
    EXPECT_NE(std::string::npos, log.find("a/../../x.txt はゲームのフォルダの外を指すため開きません")) << log;
    EXPECT_EQ(std::string::npos, log.find("data\\stg4\\x.stg4_666")) << log;
}

// MoveToward follows its algorithm in doubles: ten sub-steps of 0.1 add up to
// just under 1, so the first call from (0, 0) ends in cell (0, 0) and the
// target (3, 1) is reached on the third call (exact arithmetic would need a
// fourth).
TEST(FileUtils, MoveTowardStepsLikeALine)
{
    double x = 0, y = 0;
    EXPECT_FALSE(MoveToward(x, y, 3, 1, 1));
    EXPECT_NEAR(1.0, x, 1e-9);
    EXPECT_NEAR(0.3, y, 1e-9);
    EXPECT_FALSE(MoveToward(x, y, 3, 1, 1));
    EXPECT_NEAR(2.0, x, 1e-9);
    EXPECT_NEAR(0.3, y, 1e-9);
    EXPECT_TRUE(MoveToward(x, y, 3, 1, 1));
    EXPECT_EQ(3, static_cast<int>(x));
    EXPECT_EQ(1, static_cast<int>(y));

    // Already on the target: one positive sub-step on both axes, still there.
    x = 2;
    y = 2;
    EXPECT_TRUE(MoveToward(x, y, 2, 2, 1));
    EXPECT_DOUBLE_EQ(2.1, x);
    EXPECT_DOUBLE_EQ(2.1, y);

    // Leftward and upward along the y axis; speed 10 moves a whole cell per
    // sub-step.
    x = 5;
    y = 5;
    EXPECT_TRUE(MoveToward(x, y, 5, 2, 10));
    EXPECT_EQ(2, static_cast<int>(y));
    x = 0;
    y = 0;
    EXPECT_FALSE(MoveToward(x, y, -30, 0, 1));
    EXPECT_NEAR(-1.0, x, 1e-9);
    // A wild coordinate neither overflows nor reaches anything.
    x = 1e300;
    y = -1e300;
    EXPECT_FALSE(MoveToward(x, y, 0, 0, 1));
}

TEST(FileUtils, AvailablePhysicalMemoryIsReported)
{
    EXPECT_GT(GetAvailPhysMemory(), 0u);
}
