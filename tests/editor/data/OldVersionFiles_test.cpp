// Stage files of older data versions moved into the old-version folder: the
// numbered names, and files of one name retired in turn all kept there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/platform/Sys.h"
#include "common/util/Path.h"
#include "editor/data/OldVersionFiles.h"
#include "tests/support/TestSupport.h"

using tw_test::ReadFileBytes;
using tw_test::ReadTree;
using tw_test::FileTree;
using tw_test::WriteFileBytes;

namespace {
// This is an array and not a pointer, so sizeof kFolder - 1 is its length without the ending zero,
// 18 here. The closing backslash has to stay, as the test below cuts that many characters off a
// placed path to get the bare file name.
const char kFolder[] = "data\\stg4\\old_ver\\";
} // namespace

TEST(OldVersionFiles, TheNumberGoesBeforeTheExtension)
{
    // Number 1 leaves the name as it is. From 2 on the number goes before the last dot, or at the
    // end if there is none. In Shift-JIS both ソ and 表 end in the byte of a backslash, which a
    // bytewise search would take for a separator.
    const struct {
        const char* name;
        int n;
        const char* numbered;
    } cases[] = {
        {"Stage.stg4_600", 1, "Stage.stg4_600"},
        {"Stage.stg4_600", 2, "Stage(2).stg4_600"},
        {"Stage.stg4_600", 12, "Stage(12).stg4_600"},
        {"a.b.stg4_600", 3, "a.b(3).stg4_600"},
        {"ソ表.stg4_600", 2, "ソ表(2).stg4_600"},
        {"NoExtension", 2, "NoExtension(2)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.numbered);
        const std::string numbered = NumberedKeepName(c.name, c.n);
        EXPECT_EQ(c.numbered, numbered);
        // Still a stage file of its version to the tools that go by the
        // extension.
        char ext[260] = "", numberedExt[260] = "";
        EXPECT_EQ(GetExtension(ext, c.name), GetExtension(numberedExt, numbered.c_str()));
        EXPECT_STREQ(ext, numberedExt);
    }
}

TEST(OldVersionFiles, FilesOfOneNameRetiredInTurnAreAllKept)
{
    tw_test::TempDir dir;
    for (const char* folder : {"data", "data\\stg4", "data\\stg4\\old_ver", "data\\stg4\\sub", "data\\stg4\\ソ表"})
        ASSERT_TRUE(SysCreateDirectory(folder));
    // The order matters, as each turn finds the files of the turns before it: the second and third
    // s.stg4_600 get (2) and (3), while s.stg4_555 is still free and needs no number.
    const struct {
        const char* old;
        std::vector<uint8_t> bytes;
        const char* placed;
    } turns[] = {
        {".\\data\\stg4\\s.stg4_600", {1}, "data\\stg4\\old_ver\\s.stg4_600"},
        {"data\\stg4\\sub\\s.stg4_600", {2}, "data\\stg4\\old_ver\\s(2).stg4_600"},
        {"data\\stg4\\ソ表\\s.stg4_600", {3}, "data\\stg4\\old_ver\\s(3).stg4_600"},
        {"data\\stg4\\s.stg4_555", {4}, "data\\stg4\\old_ver\\s.stg4_555"},
    };
    // Grows by one file a turn. The bytes differ between turns, so an overwritten or renamed
    // earlier file shows up when the whole folder is compared.
    FileTree kept;
    for (const auto& t : turns) {
        SCOPED_TRACE(t.old);
        ASSERT_TRUE(WriteFileBytes(t.old, t.bytes));
        std::string placed;
        ASSERT_TRUE(MoveToKeepFolder(t.old, kFolder, placed));
        EXPECT_EQ(t.placed, placed);
        EXPECT_FALSE(SysPathExists(t.old));
        kept[placed.substr(sizeof kFolder - 1)] = t.bytes;
        EXPECT_EQ(kept, ReadTree(kFolder));
    }

    // A file of the folder itself is kept where it is.
    std::string placed;
    EXPECT_TRUE(MoveToKeepFolder(".\\data\\stg4\\old_ver\\s.stg4_600", kFolder, placed));
    EXPECT_EQ(kept, ReadTree(kFolder));
}

TEST(OldVersionFiles, AFileThatCannotBeMovedStaysWhereItWas)
{
    tw_test::TempDir dir;
    ASSERT_TRUE(SysCreateDirectory("data"));
    ASSERT_TRUE(SysCreateDirectory("data\\stg4"));
    ASSERT_TRUE(WriteFileBytes("data\\stg4\\s.stg4_600", {1, 2}));
    // No old-version folder to move it into.
    std::string placed = "unset";
    // On failure the output string keeps its old value and the folder is not created.
    EXPECT_FALSE(MoveToKeepFolder("data\\stg4\\s.stg4_600", kFolder, placed));
    EXPECT_EQ("unset", placed);
    EXPECT_EQ(std::vector<uint8_t>({1, 2}), ReadFileBytes("data\\stg4\\s.stg4_600"));
    EXPECT_FALSE(SysPathExists("data\\stg4\\old_ver"));
}
