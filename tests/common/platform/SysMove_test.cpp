// The file operations of the platform seam that must never take another's
// place: a rename that refuses an existing file or folder (an empty folder
// too, which a plain POSIX rename replaces), and a folder made only when its
// name is new.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/platform/Sys.h"
#include "tests/support/TestSupport.h"

using tw_test::ReadFileBytes;
using tw_test::ReadTree;
using tw_test::FileTree;

namespace {

// Makes the entries: "name\\" a folder, "name" a file holding its name.
void Make(const std::vector<std::string>& entries)
{
    for (const std::string& e : entries) {
        if (e.back() == '\\') {
            ASSERT_TRUE(SysCreateDirectory(e.substr(0, e.size() - 1).c_str()));
        } else {
            ASSERT_TRUE(tw_test::WriteFileBytes(e.c_str(), std::vector<uint8_t>(e.begin(), e.end())));
        }
    }
}

} // namespace

TEST(SysMoveNoReplace, MovesOnlyToANameThatIsFree)
{
    const struct {
        const char* name;
        std::vector<std::string> entries;
        const char* from;
        const char* to;
        bool moved;
    } cases[] = {
        {"a file to a free name", {"a.dat"}, "a.dat", "b.dat", true},
        {"a folder with its files", {"src\\", "src\\x.dat", "src\\sub\\", "src\\sub\\y.dat"}, "src", "ソ表", true},
        {"a file into another folder", {"a.dat", "dst\\"}, "a.dat", "dst\\a.dat", true},
        {"a file over a file", {"a.dat", "b.dat"}, "a.dat", "b.dat", false},
        {"a file over a folder", {"a.dat", "dst\\"}, "a.dat", "dst", false},
        {"a folder over an empty folder", {"src\\", "src\\x.dat", "dst\\"}, "src", "dst", false},
        {"a folder over a full folder", {"src\\", "src\\x.dat", "dst\\", "dst\\mine.dat"}, "src", "dst", false},
        {"a folder over a file", {"src\\", "src\\x.dat", "dst"}, "src", "dst", false},
        {"a missing source", {"dst\\"}, "none", "new", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tw_test::TempDir dir;
        Make(c.entries);
        const FileTree all = ReadTree(".");
        const bool folder = SysIsDirectory(c.from);
        const FileTree inside = ReadTree(c.from);
        const std::vector<uint8_t> bytes = ReadFileBytes(c.from);
        EXPECT_EQ(c.moved, SysMoveNoReplace(c.from, c.to));
        if (!c.moved) {
            EXPECT_EQ(all, ReadTree("."));
            continue;
        }
        EXPECT_FALSE(SysPathExists(c.from));
        EXPECT_EQ(folder, SysIsDirectory(c.to));
        if (folder) {
            EXPECT_EQ(inside, ReadTree(c.to));
        } else {
            EXPECT_EQ(bytes, ReadFileBytes(c.to));
        }
    }
}

TEST(SysCreateNewDirectory, MakesAFolderOnlyWhenTheNameIsFree)
{
    tw_test::TempDir dir;
    Make({"taken\\", "taken\\mine.dat", "file"});
    const FileTree before = ReadTree(".");
    EXPECT_FALSE(SysCreateNewDirectory("taken"));
    EXPECT_FALSE(SysCreateNewDirectory("file"));
    EXPECT_FALSE(SysCreateNewDirectory("missing\\new"));
    EXPECT_EQ(before, ReadTree("."));
    // Unlike SysCreateDirectory, which is content with a folder that exists.
    EXPECT_TRUE(SysCreateDirectory("taken"));
    EXPECT_TRUE(SysCreateNewDirectory("新しい"));
    EXPECT_TRUE(SysIsDirectory("新しい"));
    EXPECT_TRUE(ReadTree("新しい").empty());
}
