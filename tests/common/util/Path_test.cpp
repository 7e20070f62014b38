#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/platform/Sys.h"
#include "common/util/Path.h"
#include "tests/support/TestSupport.h"

namespace {
// A path buffer filled with a marker, to see what a function left.
struct PathBuf {
    char b[kPathBufferSize];
    explicit PathBuf(const char* text = "untouched") { CopyText(b, sizeof b, text); }
    std::string str() const { return b; }
};
void Touch(const char* path) { ASSERT_TRUE(tw_test::WriteFileBytes(path, {1})); }
}

TEST(Path, ChangeExtensionTable)
{
    struct Case {
        const char* src;
        const char* ext;
        bool ok;
        const char* out;
    } cases[] = {
        {"a.b.c", "txt", true, "a.b.txt"},
        {"a.b.c", nullptr, true, "a.b"},
        {"noext", "txt", false, "noext"},
        {"noext", nullptr, false, "noext"},
        {"bgm\\Title.ogg", "mid", true, "bgm\\Title.mid"},
        {"name.", "txt", true, "name.txt"},
        {".hidden", "x", true, ".x"},
        {"dir.d\\file", "x", true, "dir.x"},  // the last dot of the text, wherever it is
        {"表\\ソ.dat", "stg4", true, "表\\ソ.stg4"},
        {"", "x", false, ""},
    };
    for (const auto& c : cases) {
        PathBuf out;
        EXPECT_EQ(c.ok, ChangeExtension(out.b, c.src, c.ext)) << c.src;
        EXPECT_EQ(c.out, out.str()) << c.src;
    }
    // In place.
    PathBuf same("bgm\\Song.ogg");
    EXPECT_TRUE(ChangeExtension(same.b, same.b, "mid"));
    EXPECT_EQ("bgm\\Song.mid", same.str());
    // A result longer than 259 bytes is refused, never cut.
    std::string longName(255, 'n');
    longName += ".a";
    PathBuf big;
    EXPECT_FALSE(ChangeExtension(big.b, longName.c_str(), "abcdefgh"));
    EXPECT_EQ("", big.str());
}

TEST(Path, RemoveAndGetExtension)
{
    PathBuf p("bgm\\Title.ogg");
    EXPECT_TRUE(RemoveExtension(p.b));
    EXPECT_EQ("bgm\\Title", p.str());
    EXPECT_FALSE(RemoveExtension(p.b));
    EXPECT_EQ("bgm\\Title", p.str());
    cString s("a.b.c");
    EXPECT_TRUE(RemoveExtension(s));
    EXPECT_EQ(cString("a.b"), s);

    struct Case {
        const char* path;
        bool ok;
        const char* out;
    } cases[] = {
        {"Title.ogg", true, "ogg"},
        {"music.d\\Title", true, "d\\Title"},
        {"a.", true, ""},
        {"noext", false, "untouched"},
        {"表.表", true, "表"},
    };
    for (const auto& c : cases) {
        PathBuf out;
        EXPECT_EQ(c.ok, GetExtension(out.b, c.path)) << c.path;
        EXPECT_EQ(c.out, out.str()) << c.path;
    }
}

TEST(Path, StripDirectoryNeverCutsAtATrailByte)
{
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"a\\b\\c.txt", "c.txt"},
        {"c.txt", "c.txt"},
        {"a\\", ""},
        {"bmp\\表", "表"},            // 95 5C: the last 0x5C is 表's trail byte
        {"表", "表"},
        {"表\\ソ表.bmp", "ソ表.bmp"},
        {"メ\\x", "x"},               // 83 81 5C: 0x81 is メ's trail byte, 0x5C a real backslash
        {"data\\ｱ\\y", "y"},          // half-width katakana are single bytes
        // Windows takes a slash as a separator too: no name keeps one.
        {"data/stg4/a.", "a."},
        {"a\\b/../../../x.", "x."},
        {"a\\a\\z/../../../x-1.stg4", "x-1.stg4"},
        {"ソ/x", "x"},
        {"表/", ""},
    };
    for (const auto& c : cases) {
        PathBuf p(c.in);
        StripDirectory(p.b);
        EXPECT_EQ(c.out, p.str()) << c.in;
        cString s(c.in);
        StripDirectory(s);
        EXPECT_EQ(cString(c.out), s) << c.in;
    }
}

TEST(Path, NumberedNames)
{
    struct Case {
        const char* src;
        int a, b;
        bool ok;
        const char* out;
    } cases[] = {
        {"Demo.dat", 0, 7, true, "Demo_07.dat"},
        {"a.b.c", 1, 2, true, "a.b_12.c"},
        {"表\\S.stg4", 9, 9, true, "表\\S_99.stg4"},
        {"noext", 1, 2, false, "untouched"},
    };
    for (const auto& c : cases) {
        PathBuf out;
        EXPECT_EQ(c.ok, MakeNumberedName(out.b, c.src, c.a, c.b)) << c.src;
        EXPECT_EQ(c.out, out.str()) << c.src;
    }
    // The extension, dot included, has 31 bytes at most.
    std::string ok31 = "x." + std::string(30, 'e');
    std::string bad32 = "x." + std::string(31, 'e');
    PathBuf out;
    EXPECT_TRUE(MakeNumberedName(out.b, ok31.c_str(), 0, 1));
    EXPECT_EQ("x_01." + std::string(30, 'e'), out.str());
    EXPECT_FALSE(MakeNumberedName(out.b, bad32.c_str(), 0, 1));
    EXPECT_EQ("", out.str());
}

TEST(Path, NewestNumberedFileWins)
{
    tw_test::TempDir dir;
    PathBuf out;
    EXPECT_FALSE(FindNewestNumberedFile(out.b, "S.stg4", "stg4"));
    EXPECT_EQ("untouched", out.str());
    Touch("S.stg4_172");
    Touch("S.stg4_666");
    EXPECT_TRUE(FindNewestNumberedFile(out.b, "S.stg4", "stg4"));
    EXPECT_EQ("S.stg4_666", out.str());
    // The base's own extension is replaced first.
    EXPECT_TRUE(FindNewestNumberedFile(out.b, "S.dat", "stg4"));
    EXPECT_EQ("S.stg4_666", out.str());
    // The ends of the range: 999 first, 000 last.
    Touch("E.x_000");
    EXPECT_TRUE(FindNewestNumberedFile(out.b, "E.x", "x"));
    EXPECT_EQ("E.x_000", out.str());
    Touch("E.x_999");
    EXPECT_TRUE(FindNewestNumberedFile(out.b, "E.x", "x"));
    EXPECT_EQ("E.x_999", out.str());
    // A base without a dot is used unchanged.
    Touch("N_042");
    EXPECT_TRUE(FindNewestNumberedFile(out.b, "N", "stg4"));
    EXPECT_EQ("N_042", out.str());
    // In a folder whose name ends in a trail byte 0x5C.
    ASSERT_TRUE(SysCreateDirectory("表"));
    Touch("表\\ステージ.stg4_666");
    cString found;
    EXPECT_TRUE(FindNewestNumberedFile(found, cString("表\\ステージ.stg4"), "stg4"));
    EXPECT_EQ(cString("表\\ステージ.stg4_666"), found);
    EXPECT_FALSE(FindNewestNumberedFile(found, cString("表\\無い.stg4"), "stg4"));
    EXPECT_EQ(cString("表\\ステージ.stg4_666"), found);
}

TEST(Path, AbsoluteAndRelative)
{
    tw_test::TempDir dir;
    std::string cur;
    ASSERT_TRUE(SysGetCurrentDirectory(cur));
    ASSERT_TRUE(SysCreateDirectory("表"));

    PathBuf p("表\\f.txt");
    EXPECT_TRUE(MakeAbsolutePath(p.b));
    EXPECT_EQ(cur + "\\表\\f.txt", p.str());
    std::string abs = p.str();
    EXPECT_TRUE(MakeAbsolutePath(p.b));  // already absolute
    EXPECT_EQ(abs, p.str());
    EXPECT_TRUE(MakeRelativePath(p.b));
    EXPECT_EQ(".\\表\\f.txt", p.str());
    EXPECT_TRUE(MakeRelativePath(p.b));  // already relative
    EXPECT_EQ(".\\表\\f.txt", p.str());

    PathBuf up("..\\x.txt");
    ASSERT_TRUE(MakeAbsolutePath(up.b));
    EXPECT_NE(std::string::npos, up.str().find("\\x.txt"));
    EXPECT_EQ(std::string::npos, up.str().find(".."));
    EXPECT_TRUE(MakeRelativePath(up.b));
    EXPECT_EQ("..\\x.txt", up.str());

    cString s((cur + "\\a.dat").c_str());
    EXPECT_TRUE(MakeRelativePath(s));
    EXPECT_EQ(cString(".\\a.dat"), s);

    // Another drive: no relative path exists.
    PathBuf other("Q:\\nowhere\\a.txt");
    EXPECT_FALSE(MakeRelativePath(other.b));
    EXPECT_EQ("Q:\\nowhere\\a.txt", other.str());

    // What the editor keeps of a chosen file: relative inside the folder,
    // refused outside it, through ".." as on another drive.
    const struct {
        std::string path;
        bool inside;
        std::string kept;
    } chosen[] = {
        {cur + "\\表\\f.txt", true, ".\\表\\f.txt"},
        {"data\\a.dat", true, "data\\a.dat"},
        {cur + "\\..\\x.txt", false, cur + "\\..\\x.txt"},
        {"..\\x.txt", false, "..\\x.txt"},
        {"data\\..\\..\\x.txt", false, "data\\..\\..\\x.txt"},
        {"Q:\\nowhere\\a.txt", false, "Q:\\nowhere\\a.txt"},
    };
    for (const auto& c : chosen) {
        PathBuf b(c.path.c_str());
        EXPECT_EQ(c.inside, MakePathInsideWorkingFolder(b.b)) << c.path;
        EXPECT_EQ(c.kept, b.str()) << c.path;
        cString s2(c.path.c_str());
        EXPECT_EQ(c.inside, MakePathInsideWorkingFolder(s2)) << c.path;
        EXPECT_EQ(c.kept, std::string(s2.c_str())) << c.path;
    }

    // A full path that would not fit 259 bytes leaves the path alone.
    std::string longRel(250, 'r');
    PathBuf lp(longRel.c_str());
    EXPECT_FALSE(MakeAbsolutePath(lp.b));
    EXPECT_EQ(longRel, lp.str());
}

TEST(Path, DataPathsStayInsideTheWorkingFolder)
{
    const struct {
        const char* path;
        bool inside;
    } cases[] = {
        {"", true},
        {"bmp\\Block.bmp", true},
        {"bmp/Block.bmp", true},
        {".\\data\\stg4\\a.stg4_666", true},
        {"data\\..\\bmp\\x.bmp", true},
        {"a\\b\\..\\..\\c", true},
        {"背景その1.bmp", true},
        {"表\\能.bmp", true},            // trail bytes 0x5C are not separators
        {"ソ\\..\\x.bmp", true},
        {"表..\\x.bmp", true},           // a name ending in dots after a character
        {"a.b\\c", true},
        {"..\\x.bmp", false},
        {"..", false},
        {"data\\..\\..\\x", false},
        {"data/../../x", false},
        {"a\\...\\x", true},             // "a", then "..." climbs back to the folder
        {"...\\x", false},
        {".. \\x", false},
        {"C:\\Windows\\win.ini", false},
        {"C:win.ini", false},
        {"c:/x", false},
        {"\\Windows\\win.ini", false},
        {"/etc/passwd", false},
        {"\\\\server\\share\\x.bmp", false},
        {"\\\\?\\C:\\x.bmp", false},
        {"\\\\.\\PhysicalDrive0", false},
        {"x.bmp:stream", false},
        {"表:x", false},
        {"C:\\x", false},
        {"\\\\server\\x", false},
        {"a/../../x", false},
        {"a\\b/../../../x", false},
        {"data\\stg4\\a.stg4_666", true},
        // Names Windows opens as devices, in any case, with or without an
        // extension, in any component; names that only begin like one are files.
        {"CON", false},
        {"nul.rkg", false},
        {"NUL .txt", false},
        {"COM1.wav", false},
        {"lpt9", false},
        {"Aux.a.b", false},
        {"prn.", false},
        {"user_data\\free\\conout$.rkg", false},  // the console, to Wine as to newer Windows
        {"CONIN$", false},
        {"data\\con\\x", false},
        {"user_data/free/com9", false},
        {"表\\con", false},            // 表's trail byte 0x5C, then a separator of its own
        {"console.txt", true},
        {"com10.wav", true},
        {"nul_x.rkg", true},
        {"conin.rkg", true},
        {"xcon.rkg", true},
        {"ソCON.rkg", true},             // 83 5C: no separator before "CON"
        {"表con", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.inside, IsPathInsideWorkingFolder(c.path)) << c.path;
    EXPECT_TRUE(IsPathInsideWorkingFolder(nullptr));
}
