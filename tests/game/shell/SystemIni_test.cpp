// "System.ini": defaults from the System record's items, then the file read
// over them byte by byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/records/EdSystem.h"
#include "game/shell/SystemIni.h"
#include "tests/support/TestSupport.h"

using namespace tw_test;

namespace {

struct IniFixture : ::testing::Test {
    TempDir dir;
    cEdSystem system;  // its nine items at their defaults
    cIniValues values;
    void SetUp() override { SetIniDefaults(values, system.m_IniItems); }
    bool Read(const std::string& text)
    {
        std::vector<uint8_t> bytes(text.begin(), text.end());
        EXPECT_TRUE(WriteFileBytes("System.ini", bytes));
        return ReadSystemIni("System.ini", values, system.m_IniItems);
    }
    int V(eIniValue i) const { return values.m_aValue[i]; }
};

} // namespace

TEST_F(IniFixture, DefaultsComeFromTheItems)
{
    EXPECT_EQ(2, V(INI_DIRECT3D));
    EXPECT_EQ(0, V(INI_BPP));
    EXPECT_EQ(2, V(INI_VSYNC));
    EXPECT_EQ(1, V(INI_DD_FONT_CACHE));
    EXPECT_EQ(1, V(INI_SHOW_FPS));
    EXPECT_STREQ("", values.m_szFreeStage);
    // An author's own keys and defaults.
    system.m_IniItems.At(7).Set("Frames", 2);
    system.m_IniItems.At(8).SetText("Start", "data\\stg4\\a.stg4");
    SetIniDefaults(values, system.m_IniItems);
    EXPECT_EQ(2, V(INI_SHOW_FPS));
    EXPECT_STREQ("data\\stg4\\a.stg4", values.m_szFreeStage);
    EXPECT_TRUE(Read("Frames = 0\nShowFps=2\nExit\n"));
    EXPECT_EQ(0, V(INI_SHOW_FPS));  // the author's name counts, the default one does not
}

TEST_F(IniFixture, LinesValuesAndTerminators)
{
    struct Case {
        const char* text;
        bool ok;
        int direct3d, window, showFps;
        const char* freeStage;
    };
    const Case cases[] = {
        // Read up to "Exit", with or without CR.
        {"Direct3D=0\r\nWindowMode=1\r\nExit\r\n", true, 0, 1, 1, ""},
        {"Direct3D=0\nWindowMode=1\nExit\n", true, 0, 1, 1, ""},
        // Without the terminator: failure (the caller restores the defaults).
        {"Direct3D=0\nWindowMode=1\n", false, 0, 1, 1, ""},
        {"Direct3D=0\nWindowMode=1", false, 0, 0, 1, ""},  // the value met the end
        // Spaces and TABs inside keys are dropped; the key is exact and
        // case-sensitive.
        {"Win dow\tMode =1\ndirect3d=0\nExit\n", true, 2, 1, 1, ""},
        // A value ends at a space, TAB or "/": the rest of the line is read as
        // the next key; a comment without "=" is ignored.
        {"ShowFps=2 // small text\nExit\n", true, 2, 0, 2, ""},
        {"ShowFps=2 Direct3D=0\nExit\n", true, 0, 0, 2, ""},
        // A value that starts with a space is empty: 0.
        {"ShowFps= 2\nExit\n", true, 2, 0, 0, ""},
        // Not a number: 0; a sign is taken.
        {"WindowMode=x\nDirect3D=-1\nExit\n", true, -1, 0, 1, ""},
        // FreeStage takes 2 to 259 characters; one character is ignored.
        {"FreeStage=data\\stg4\\s.stg4\nExit\n", true, 2, 0, 1, "data\\stg4\\s.stg4"},
        {"FreeStage=a\nExit\n", true, 2, 0, 1, ""},
        // Unknown keys are ignored.
        {"Sound=3\nExit\n", true, 2, 0, 1, ""},
    };
    for (const Case& c : cases) {
        SetIniDefaults(values, system.m_IniItems);
        EXPECT_EQ(c.ok, Read(c.text)) << c.text;
        EXPECT_EQ(c.direct3d, V(INI_DIRECT3D)) << c.text;
        EXPECT_EQ(c.window, V(INI_WINDOW_MODE)) << c.text;
        EXPECT_EQ(c.showFps, V(INI_SHOW_FPS)) << c.text;
        EXPECT_STREQ(c.freeStage, values.m_szFreeStage) << c.text;
    }
    // A NUL byte ends the file as "Exit" does.
    SetIniDefaults(values, system.m_IniItems);
    EXPECT_TRUE(Read(std::string("Direct3D=1\n\0Bpp=8\n", 19)));
    EXPECT_EQ(1, V(INI_DIRECT3D));
    EXPECT_EQ(0, V(INI_BPP));
}

TEST_F(IniFixture, LongTextsAndManyKeys)
{
    // A FreeStage value of 260 characters is ignored; 259 is taken.
    EXPECT_TRUE(Read("FreeStage=" + std::string(260, 'a') + "\nExit\n"));
    EXPECT_STREQ("", values.m_szFreeStage);
    EXPECT_TRUE(Read("FreeStage=" + std::string(259, 'b') + "\nExit\n"));
    EXPECT_EQ(std::string(259, 'b'), values.m_szFreeStage);
    // Keys and values past 2047 bytes are read to their end and never
    // overflow anything.
    EXPECT_TRUE(Read(std::string(5000, 'k') + "=" + std::string(5000, '7') + "\nBpp=16\nExit\n"));
    EXPECT_EQ(16, V(INI_BPP));
    // After 10000 keys the reading stops with success.
    std::string many;
    for (int i = 0; i < 10000; ++i)
        many += "x=1\n";
    EXPECT_TRUE(Read(many + "Bpp=32\n"));
    EXPECT_EQ(16, V(INI_BPP));
    // A missing file.
    EXPECT_FALSE(ReadSystemIni("Missing.ini", values, system.m_IniItems));
}
