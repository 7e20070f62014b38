#include <gtest/gtest.h>

#include <cmath>

#include "common/platform/Sys.h"
#include "common/record/SerialData.h"
#include "tests/support/TestSupport.h"

using tw_test::Bytes;

namespace {

// The worked example of the record format: int, string, three shorts, a
// double and a second string. Version 600 files lacked the double and the
// second string and stored the int as a 2-byte value.
struct cExample : cSerialData {
    int32_t m_nA = 0;
    cString m_strB;
    int16_t m_sC[3] = {};
    double m_dD = 0;
    cString m_strE;
    int32_t m_nUndeclared = 77;
    int declares = 0;

    cExample() { DeclareFields(g_nDataVersion); }
    void DeclareFields(uint32_t version) override
    {
        ++declares;
        ClearFields();
        if (version >= 601)
            AddField(&m_nA);
        else
            AddDropped(2);
        AddString(&m_strB);
        AddField(m_sC, 3);
        if (version >= 601) {
            AddField(&m_dD);
            AddString(&m_strE);
        }
    }
};

struct VersionGuard {
    uint32_t data = g_nDataVersion, file = g_nFileVersion;
    bool strip = g_bStripCR;
    ~VersionGuard() { g_nDataVersion = data; g_nFileVersion = file; g_bStripCR = strip; }
};

} // namespace

TEST(SerialData, WorkedExampleIsWrittenByteForByte)
{
    VersionGuard g;
    g_nDataVersion = 666;
    cExample r;
    r.m_nA = 1;
    r.m_strB = "abc";
    cDataFile f = cDataFile::ToMemory();
    f.WriteU32(g_nDataVersion);
    ASSERT_TRUE(r.Save(f));
    std::vector<uint8_t> expect = Bytes()
        .u32(666).u32(3).u32(1).u16(0).u16(0).u16(0).f64(0.0)
        .u32(2).u32(4).u8('a').u8('b').u8('c').u8(0).u32(1).b;
    // The table of the format's example adds up to 42 bytes.
    EXPECT_EQ(42u, f.Bytes().size());
    EXPECT_EQ(tw_test::Hex(expect), tw_test::Hex(f.Bytes()));
}

TEST(SerialData, CurrentFileDeclaresOnceOlderFileTwiceAndKeepsLaterMembers)
{
    VersionGuard g;
    cExample r;
    r.m_dD = 2.5;
    r.m_strE = "keep";

    // Current version: one declaration for the load.
    std::vector<uint8_t> cur = Bytes().u32(3).i32(9).u16(1).u16(2).u16(3).f64(1.5).u32(2).str("x").str("y").b;
    g_nFileVersion = 666;
    cSerialData::ForgetLayouts();
    r.declares = 0;
    cDataFile f1 = cDataFile::FromBytes(cur);
    ASSERT_TRUE(r.Load(f1));
    EXPECT_EQ(1, r.declares);
    EXPECT_EQ(9, r.m_nA);
    EXPECT_EQ(1.5, r.m_dD);
    EXPECT_EQ(cString("y"), r.m_strE);

    // Version 600: the int was 2 bytes (dropped), no double, no second string.
    r.m_dD = 2.5;
    r.m_strE = "keep";
    r.m_nA = 5;
    std::vector<uint8_t> old = Bytes().u32(2).u16(0xBEEF).u16(7).u16(8).u16(9).u32(1).str("old").b;
    g_nFileVersion = 600;
    cSerialData::ForgetLayouts();
    r.declares = 0;
    cDataFile f2 = cDataFile::FromBytes(old);
    ASSERT_TRUE(r.Load(f2));
    EXPECT_EQ(2, r.declares);
    EXPECT_EQ(5, r.m_nA);  // dropped bytes never reach the member
    EXPECT_EQ(7, r.m_sC[0]);
    EXPECT_EQ(9, r.m_sC[2]);
    EXPECT_EQ(2.5, r.m_dD);
    EXPECT_EQ(cString("keep"), r.m_strE);
    EXPECT_EQ(cString("old"), r.m_strB);
    // The lists describe the current layout again.
    EXPECT_EQ(3, r.FieldCount());
    EXPECT_EQ(2, r.StringCount());
}

TEST(SerialData, CarriageReturnsStripOnlyWhenAsked)
{
    VersionGuard g;
    g_nFileVersion = 666;
    std::vector<uint8_t> bytes = Bytes().u32(0).u32(1).str("a\r\nb\r\n").b;
    for (bool strip : {true, false}) {
        g_bStripCR = strip;
        cExample r;
        cDataFile f = cDataFile::FromBytes(bytes);
        ASSERT_TRUE(r.Load(f));
        EXPECT_EQ(cString(strip ? "a\nb\n" : "a\r\nb\r\n"), r.m_strB) << strip;
    }
}

TEST(SerialData, NulCutsTheStringInFileAndRecord)
{
    VersionGuard g;
    cExample r;
    r.m_strB = cString("ab\0cd", 5);
    cDataFile f = cDataFile::ToMemory();
    r.Save(f);
    EXPECT_EQ(cString("ab"), r.m_strB);
    EXPECT_EQ(2, r.m_strB.GetLength());
    // A stored string whose bytes hold a NUL loads as the part before it.
    g_nFileVersion = 666;
    std::vector<uint8_t> bytes = Bytes().u32(0).u32(1).u32(4).u8('x').u8(0).u8('y').u8(0).b;
    cDataFile in = cDataFile::FromBytes(bytes);
    ASSERT_TRUE(r.Load(in));
    EXPECT_EQ(cString("x"), r.m_strB);
}

TEST(SerialData, ResetAndCopyTouchOnlyDeclaredMembers)
{
    VersionGuard g;
    cExample a;
    a.m_nA = 3;
    a.m_dD = 4.5;
    a.m_strB = "b";
    a.m_nUndeclared = 11;
    a.Reset();
    EXPECT_EQ(0, a.m_nA);
    EXPECT_EQ(0.0, a.m_dD);
    EXPECT_TRUE(a.m_strB.IsEmpty());
    EXPECT_EQ(11, a.m_nUndeclared);

    cExample src;
    src.m_nA = 42;
    src.m_strE = "e";
    src.m_nUndeclared = 99;
    a.CopyFrom(src);
    EXPECT_EQ(42, a.m_nA);
    EXPECT_EQ(cString("e"), a.m_strE);
    EXPECT_EQ(11, a.m_nUndeclared);
}

TEST(SerialData, ProcessWideVersionsSteerSaveAndOpen)
{
    VersionGuard g;
    tw_test::TempDir dir;
    g_nDataVersion = 666;
    cExample r;
    r.m_nA = 8;
    ASSERT_TRUE(r.SaveFile("rec.dat"));
    auto bytes = tw_test::ReadFileBytes("rec.dat");
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(0x9A, bytes[0]);
    EXPECT_EQ(0x02, bytes[1]);
    g_nFileVersion = 1;
    cExample back;
    ASSERT_TRUE(back.LoadFile("rec.dat"));
    EXPECT_EQ(666u, g_nFileVersion);
    EXPECT_EQ(8, back.m_nA);
    // An empty path opens "err", which does not exist.
    EXPECT_FALSE(back.LoadFile(""));
    EXPECT_FALSE(back.LoadFile(nullptr));
    ASSERT_TRUE(r.SaveFile("err"));
    EXPECT_TRUE(back.LoadFile(""));
}

TEST(SerialData, PathsPast259BytesAreRefusedNotCut)
{
    VersionGuard g;
    tw_test::TempDir dir;
    // A file whose name is the first 259 bytes of a longer path.
    std::string folder(200, 'd');
    std::string prefix = folder + "\\" + std::string(58, 'f');
    ASSERT_EQ(259u, prefix.size());
    std::string longer = prefix + ".dat";
    cExample r;
    ASSERT_TRUE(SysCreateDirectory(folder.c_str()));
    bool made = r.SaveFile(prefix.c_str());
    cExample back;
    EXPECT_FALSE(back.LoadFile(longer.c_str()));
    EXPECT_FALSE(r.SaveFile(longer.c_str()));
    if (made) {
        EXPECT_TRUE(back.LoadFile(prefix.c_str()));
    }
}

// Damaged and hostile inputs: each is refused without reading outside the
// bytes, and a surplus count is reported as a bad index.
TEST(SerialData, DamagedRecordsAreRefused)
{
    VersionGuard g;
    g_nFileVersion = 666;
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool badIndex;
    } cases[] = {
        {"empty", {}, false},
        {"block count cut", Bytes().u16(3).b, false},
        {"blocks cut", Bytes().u32(3).u32(1).u16(0).b, false},
        {"surplus blocks", Bytes().u32(9).b, true},
        {"huge block count", Bytes().u32(0xFFFFFFFF).b, true},
        {"no string count", Bytes().u32(0).b, false},
        {"surplus strings", Bytes().u32(0).u32(3).u32(1).u32(1).u32(1).b, true},
        {"huge string count", Bytes().u32(0).u32(0x7FFFFFFF).b, false},
        {"string length 0", Bytes().u32(0).u32(1).u32(0).b, false},
        {"string longer than file", Bytes().u32(0).u32(1).u32(0xFFFFFF00).u8('a').b, false},
        {"string without NUL", Bytes().u32(0).u32(1).u32(3).u8('a').u8('b').u8('c').b, false},
    };
    for (const auto& c : cases) {
        tw_test::CloseCounter closes;
        cExample r;
        cDataFile f = cDataFile::FromBytes(c.bytes);
        bool ok = r.Load(f);
        if (std::string(c.name) == "string without NUL") {
            // All L bytes are the text when none is a NUL.
            EXPECT_TRUE(ok);
            EXPECT_EQ(cString("abc"), r.m_strB);
            continue;
        }
        EXPECT_FALSE(ok) << c.name;
        EXPECT_EQ(c.badIndex ? 1 : 0, closes.Count()) << c.name;
    }
}

TEST(SerialData, SurplusWithNoEntriesWritesNothing)
{
    VersionGuard g;
    struct cEmpty : cSerialData {
        cEmpty() { DeclareFields(g_nDataVersion); }
        void DeclareFields(uint32_t) override { ClearFields(); }
    } e;
    g_nFileVersion = 666;
    tw_test::CloseCounter closes;
    cDataFile f = cDataFile::FromBytes(Bytes().u32(2).u32(1).u32(1).b);
    EXPECT_FALSE(e.Load(f));
    EXPECT_EQ(1, closes.Count());
    // No blocks, no strings: counts of 0.
    cDataFile out = cDataFile::ToMemory();
    e.Save(out);
    EXPECT_EQ(tw_test::Hex(Bytes().u32(0).u32(0).b), tw_test::Hex(out.Bytes()));
}

TEST(SerialData, ListCountsBeyondTheFileAreRefused)
{
    VersionGuard g;
    g_nFileVersion = 666;
    cCheckedVector<cExample> list(2);
    cDataFile f = cDataFile::FromBytes(Bytes().u32(0x40000000).u32(0).b);
    EXPECT_FALSE(LoadRecordList(f, list));
    EXPECT_EQ(2u, list.size());  // untouched
}
