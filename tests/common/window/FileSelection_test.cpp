/*
 * Feeds hand-built buffers of NUL-separated strings to ReadFileSelection through a small helper
 * and compares the paths it makes. A folder followed by names becomes one path for each name,
 * while a lone string is taken as the full path.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/window/FileSelection.h"

namespace {
std::vector<std::string> Read(const std::string& buf, bool* ok)
{
    std::vector<std::string> out;
    *ok = ReadFileSelection(buf.data(), buf.size(), out);
    return out;
}
}

TEST(FileSelection, FolderWithNamesAndSinglePath)
{
    // The lengths are explicit because the strings hold NULs, and a plain literal would end at the
    // first one.
    struct Case {
        std::string buf;
        std::vector<std::string> expected;
    } cases[] = {
        {std::string("dir\0a\0b\0\0", 10), {"dir\\a", "dir\\b"}},
        {std::string("C:\\x\\f.txt\0\0", 12), {"C:\\x\\f.txt"}},
        {std::string("C:\\\0a\0b\0\0", 9), {"C:\\a", "C:\\b"}},                // the root keeps one separator
        {std::string("d\\ソ\0a\0b\0\0", 11), {"d\\ソ\\a", "d\\ソ\\b"}},       // a trail byte 0x5C is no separator
        {std::string("C:\\f.txt\0\0\0\0\0", 13), {"C:\\f.txt"}},             // the rest of a cleared buffer
    };
    for (const auto& c : cases) {
        bool ok = false;
        EXPECT_EQ(c.expected, Read(c.buf, &ok));
        EXPECT_TRUE(ok);
    }
}

TEST(FileSelection, UnendedOrEmptyListsAreRefused)
{
    const std::string bad[] = {std::string("dir\0a", 5), std::string("abc", 3), std::string("\0\0", 2),
                               std::string()};
    for (const auto& b : bad) {
        // A value put in beforehand shows that a refused list leaves the caller's vector as it
        // was.
        std::vector<std::string> out = {"kept"};
        EXPECT_FALSE(ReadFileSelection(b.data(), b.size(), out));
        EXPECT_EQ(std::vector<std::string>{"kept"}, out);
    }
}
