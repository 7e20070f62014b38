// The working folder of the platform seam: paths joined to it as Windows
// takes a path against its current folder, and every file operation of the
// seam taken against it while the process's current folder is elsewhere (a
// file dialog has moved it).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "common/platform/Sys.h"
#include "common/util/Path.h"
#include "tests/support/TestSupport.h"

namespace work_folder_test {

namespace fs = std::filesystem;

// The working folder fixed for a test's life, let go after it.
struct cFixedWorkFolder {
    explicit cFixedWorkFolder(const std::string& folder) { SysSetWorkFolder(folder.c_str()); }
    ~cFixedWorkFolder() { SysSetWorkFolder(nullptr); }
};

TEST(SysWorkFolder, PathsAreJoinedAsWindowsJoinsThemToItsCurrentFolder)
{
    const struct {
        const char* folder;
        const char* path;
        const char* joined;
    } cases[] = {
        {"C:\\game", "data\\a.dat", "C:\\game\\data\\a.dat"},
        {"C:\\game", "data/a.dat", "C:\\game\\data/a.dat"},
        {"C:\\game", "..\\a.dat", "C:\\game\\..\\a.dat"},
        {"C:\\game", ".\\a.dat", "C:\\game\\.\\a.dat"},
        {"C:\\game", "", ""},
        // Full paths and network paths stay.
        {"C:\\game", "C:\\other\\a.dat", "C:\\other\\a.dat"},
        {"C:\\game", "D:\\a.dat", "D:\\a.dat"},
        {"C:\\game", "\\\\server\\share\\a.dat", "\\\\server\\share\\a.dat"},
        // From the root: on the folder's drive, or its network share.
        {"C:\\game", "\\a.dat", "C:\\a.dat"},
        {"\\\\server\\share\\game", "\\a.dat", "\\\\server\\share\\a.dat"},
        {"\\\\server\\表示\\game", "\\a.dat", "\\\\server\\表示\\a.dat"},
        // Drive-relative: in the folder on its drive, left to the system on another.
        {"C:\\game", "c:data\\a.dat", "C:\\game\\data\\a.dat"},
        {"C:\\game", "C:", "C:\\game"},
        {"C:\\game", "D:a.dat", "D:a.dat"},
        // A root folder, and one whose name ends in a trail byte 0x5C ("表").
        {"C:\\", "a.dat", "C:\\a.dat"},
        {"C:\\表", "a.dat", "C:\\表\\a.dat"},
        // No folder: the path as given.
        {"", "data\\a.dat", "data\\a.dat"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.folder) + " + " + c.path);
        EXPECT_EQ(c.joined, SysJoinWorkPath(c.folder, c.path));
    }
}

TEST(SysWorkFolder, EveryFileOperationTakesRelativePathsAgainstIt)
{
    tw_test::TempDir dir;
    std::string work;
    ASSERT_TRUE(SysGetCurrentDirectory(work));
    const fs::path top = fs::current_path();
    fs::create_directory("wave");
    cFixedWorkFolder fixed(work);
    // Where a file dialog leaves the current folder.
    fs::current_path(top / "wave");

    ASSERT_TRUE(SysCreateDirectory("e_data"));
    FILE* f = SysOpenFile("e_data\\a.dat", "wb");
    ASSERT_NE(nullptr, f);
    ASSERT_EQ(3u, std::fwrite("abc", 1, 3, f));
    // A written file's size is asked where the file was written.
    EXPECT_TRUE(SysCloseWrittenFile(f, "e_data\\a.dat", 3));
    EXPECT_TRUE(fs::is_regular_file(top / "e_data" / "a.dat"));
    uint64_t size = 0;
    EXPECT_TRUE(SysFileSize("e_data\\a.dat", size));
    EXPECT_EQ(3u, size);
    EXPECT_FALSE(SysFileSize("e_data", size));
    EXPECT_FALSE(SysFileSize("e_data\\none.dat", size));
    // A Shift-JIS name; a file short of the bytes said to be written.
    f = SysOpenFile("e_data\\表示.dat", "wb");
    ASSERT_NE(nullptr, f);
    ASSERT_EQ(2u, std::fwrite("ab", 1, 2, f));
    EXPECT_FALSE(SysCloseWrittenFile(f, "e_data\\表示.dat", 3));
    EXPECT_TRUE(SysFileSize("e_data\\表示.dat", size));
    EXPECT_EQ(2u, size);
    EXPECT_TRUE(SysDeleteFile("e_data\\表示.dat"));
    EXPECT_TRUE(SysPathExists("e_data\\a.dat"));
    EXPECT_TRUE(SysIsDirectory("e_data"));
    EXPECT_TRUE(SysReplaceFile("e_data\\a.dat", "e_data\\b.dat"));
    std::vector<std::string> names;
    ASSERT_TRUE(SysListDirectory("e_data", names));
    EXPECT_EQ(std::vector<std::string>{"b.dat"}, names);
    EXPECT_TRUE(SysCopyTree("e_data", "copy"));
    EXPECT_TRUE(fs::is_regular_file(top / "copy" / "b.dat"));
    EXPECT_TRUE(SysRemoveTree("copy"));
    EXPECT_FALSE(fs::exists(top / "copy"));
    EXPECT_TRUE(SysDeleteFile("e_data\\b.dat"));
    EXPECT_FALSE(fs::exists(top / "e_data" / "b.dat"));
    EXPECT_GE(SysDiskFreeBytes(nullptr), 0);
    // Nothing landed where the current folder is.
    EXPECT_TRUE(fs::is_empty(top / "wave"));

    // Full paths: ".." resolved from the working folder; a full path stays.
    std::string full;
    ASSERT_TRUE(SysGetFullPath("wave\\..\\e_data", full));
    EXPECT_EQ(work + "\\e_data", full);
    ASSERT_TRUE(SysGetFullPath("..\\x.dat", full));
    EXPECT_EQ(work.substr(0, work.rfind('\\')) + "\\x.dat", full);
    ASSERT_TRUE(SysGetFullPath((work + "\\wave").c_str(), full));
    EXPECT_EQ(work + "\\wave", full);
    EXPECT_FALSE(SysGetFullPath("", full));
    EXPECT_FALSE(SysPathExists(""));
    EXPECT_EQ(nullptr, SysOpenFile("", "rb"));
    // A chosen file is kept relative to the working folder.
    std::string chosen = work + "\\e_data\\c.dat";
    char buf[kPathBufferSize];
    CopyText(buf, sizeof buf, chosen.c_str());
    EXPECT_TRUE(MakeRelativePath(buf));
    EXPECT_STREQ(".\\e_data\\c.dat", buf);
    CopyText(buf, sizeof buf, "e_data\\c.dat");
    EXPECT_TRUE(MakeAbsolutePath(buf));
    EXPECT_EQ(chosen, buf);
    EXPECT_TRUE(SysGetWorkFolder(full));
    EXPECT_EQ(work, full);

    // Let go: the current folder again.
    SysSetWorkFolder(nullptr);
    EXPECT_FALSE(SysIsDirectory("e_data"));
    ASSERT_TRUE(SysGetWorkFolder(full));
    EXPECT_EQ(work + "\\wave", full);
    fs::current_path(top);
}

} // namespace work_folder_test
