// Paths the system hands back are Shift-JIS exactly or not at all: a folder
// or file named with a character that has no Shift-JIS form ("José") is
// refused with a report line, never turned into another name ("Jose").
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "WinTypes.h"
#include "common/log/Log.h"
#include "common/platform/Sys.h"
#include "common/platform/win32/Sjis.h"
#include "common/util/Path.h"
#include "tests/support/TestSupport.h"

namespace {

bool Has(const std::string& text, const std::string& what) { return text.find(what) != std::string::npos; }

} // namespace

TEST(PathNames, ExactConversionOrNone)
{
    std::string s;
    EXPECT_TRUE(WideToSjisExact(L"ステージ\\表.stg4", &s));
    EXPECT_EQ("ステージ\\表.stg4", s);
    EXPECT_FALSE(WideToSjisExact(L"Jos\u00e9.txt", &s));
    EXPECT_EQ("Jos?.txt", s);  // for the report only
    EXPECT_FALSE(WideToSjisExact(L"\u00c5ngstr\u00f6m", &s));
    EXPECT_TRUE(WideToSjisExact(L"", &s));
    EXPECT_EQ("", s);
    EXPECT_EQ("Jose.txt", WideToSjis(L"Jos\u00e9.txt"));  // display texts keep the look-alike
}

TEST(PathNames, FolderWithoutAShiftJisNameIsRefusedWithAReportLine)
{
    tw_test::TempDir dir;
    std::string top;
    ASSERT_TRUE(SysGetCurrentDirectory(top));
    // By its full path, as the programs name it: the current folder changes below.
    ASSERT_TRUE(CreateReportLog((top + "\\Report.txt").c_str()));
    ASSERT_TRUE(CreateDirectoryW(L"Jos\u00e9", nullptr));
    ASSERT_TRUE(CreateDirectoryW(L"Jose", nullptr));  // where a best-fit name would lead
    ASSERT_TRUE(SetCurrentDirectoryW(L"Jos\u00e9"));

    std::string cur = "unchanged";
    EXPECT_FALSE(SysGetCurrentDirectory(cur));
    char rel[kPathBufferSize] = "save.dat";
    EXPECT_FALSE(MakeAbsolutePath(rel));
    EXPECT_STREQ("save.dat", rel);
    std::string abs = top + "\\Jose\\save.dat";
    char full[kPathBufferSize];
    CopyText(full, sizeof full, abs.c_str());
    EXPECT_FALSE(MakeRelativePath(full));  // the current folder cannot be named
    EXPECT_EQ(abs, std::string(full));
    ASSERT_TRUE(SetCurrentDirectoryW(L".."));

    const std::string report = tw_test::ReadFileText("Report.txt");
    EXPECT_TRUE(Has(report, "Shift-JISで表せない文字を含むパスは使えません: " + top + "\\Jos?")) << report;

    // A listing leaves such a name out and keeps the others.
    ASSERT_TRUE(tw_test::WriteFileBytes("表.txt", {1}));
    std::vector<std::string> names;
    ASSERT_TRUE(SysListDirectory(".", names));
    std::sort(names.begin(), names.end());
    EXPECT_EQ((std::vector<std::string>{"Jose", "Report.txt", "表.txt"}), names);
    EXPECT_TRUE(Has(tw_test::ReadFileText("Report.txt"), "Shift-JISで表せない文字を含むパスは使えません: Jos?"));

    // Japanese folder names convert both ways.
    ASSERT_TRUE(SysCreateDirectory("表"));
    ASSERT_TRUE(SetCurrentDirectoryW(L"表"));
    EXPECT_TRUE(SysGetCurrentDirectory(cur));
    EXPECT_EQ(top + "\\表", cur);
    ASSERT_TRUE(SetCurrentDirectoryW(L".."));
}
