#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "common/log/Log.h"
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
// bytes. A count above what the class declares is damage like any other: a
// report line, and the program goes on (no close).
TEST(SerialData, DamagedRecordsAreRefused)
{
    VersionGuard g;
    g_nFileVersion = 666;
    tw_test::TempDir dir;
    CreateReportLog("Report_Test.txt");
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool reported;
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
        const size_t logged = tw_test::ReadFileText("Report_Test.txt").size();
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
        EXPECT_TRUE(f.Damaged()) << c.name;
        EXPECT_EQ(0, closes.Count()) << c.name;
        const std::string log = tw_test::ReadFileText("Report_Test.txt").substr(logged);
        EXPECT_EQ(c.reported, log.find("Record : ") != std::string::npos) << c.name << ": " << log;
    }
    EXPECT_NE(std::string::npos, tw_test::ReadFileText("Report_Test.txt").find("cExample の文字列数 3 が宣言の 2 を超えるので読み込みません"));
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
    EXPECT_EQ(0, closes.Count());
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

// A list whose elements are large in memory and small in the file grows past
// what it reserved as its elements load, by doubling, but never beyond the
// count the file claims: loaded whole it holds no spare room.
TEST(SerialData, ListsGrowingPastTheirReservationEndWithoutSpareRoom)
{
    struct cWide : cSerialData {
        int8_t m_byA = 0;
        char m_pad[512] = {};  // never stored
        void DeclareFields(uint32_t) override
        {
            ClearFields();
            AddField(&m_byA);
        }
    };
    VersionGuard g;
    g_nFileVersion = 666;
    for (uint32_t n : {2u, 3u, 100u, 1000u}) {
        Bytes b;
        b.u32(n);
        for (uint32_t i = 0; i < n; ++i)
            b.u32(1).u8(static_cast<uint8_t>(i)).u32(0);
        // Twice the bytes after the count hold fewer elements than it claims.
        ASSERT_LT(2 * 9 * n / sizeof(cWide) + 1, n);
        cCheckedVector<cWide> list;
        cDataFile f = cDataFile::FromBytes(b.b);
        ASSERT_TRUE(LoadRecordList(f, list)) << n;
        ASSERT_EQ(n, list.size());
        EXPECT_EQ(n, list.Raw().capacity()) << n;
        EXPECT_EQ(static_cast<int8_t>(n - 1), list.At(static_cast<int32_t>(n - 1)).m_byA);
    }
}

// A class's lists are kept once per version at which they change, however many
// distinct version words the files it reads carry.
TEST(SerialData, ListsAreKeptPerChangeNotPerVersionWord)
{
    VersionGuard g;
    cSerialData::ForgetLayouts();
    const std::vector<uint8_t> bytes = Bytes().u32(0).u32(0).b;
    for (uint32_t i = 0; i < 20000; ++i) {
        g_nFileVersion = i * 214013u;
        cExample r;
        cDataFile f = cDataFile::FromBytes(bytes);
        ASSERT_TRUE(r.Load(f)) << g_nFileVersion;
    }
    // Below 601 and from 601 on.
    EXPECT_EQ(2u, cSerialData::SharedLayoutCount());
}

// Fields that lie back to back in the record are copied together; the result
// is the same as field by field, also when a file holds fewer blocks than the
// list or ends within them.
TEST(SerialData, BlocksReadAsTheyLieWhateverTheirCount)
{
    VersionGuard g;
    struct cMixed : cSerialData {
        int32_t a = -1;
        int32_t b = -1;
        int8_t c = -1;
        int16_t d = -1;  // after a padding byte
        int32_t e[2] = {-1, -1};
        cString s;
        cMixed() { EnsureDeclared(g_nDataVersion); }
        void DeclareFields(uint32_t) override
        {
            ClearFields();
            AddField(&a);
            AddField(&b);
            AddDropped(2);
            AddDropped(4);
            AddField(&c);
            AddField(&d);
            AddField(e, 2);
            AddString(&s);
        }
    };
    g_nFileVersion = 666;
    // Each block's bytes as the file holds them.
    const std::vector<std::vector<uint8_t>> blocks = {
        Bytes().i32(1).b, Bytes().i32(2).b, Bytes().u16(0xAAAA).b, Bytes().u32(0xBBBBBBBB).b,
        Bytes().u8(3).b,  Bytes().u16(4).b, Bytes().i32(5).i32(6).b};
    for (size_t n = 0; n <= blocks.size(); ++n) {
        for (bool cut : {false, true}) {
            if (cut && n == 0)
                continue;
            std::vector<uint8_t> file = Bytes().u32(static_cast<uint32_t>(cut ? blocks.size() : n)).b;
            for (size_t i = 0; i < n; ++i)
                file.insert(file.end(), blocks[i].begin(), blocks[i].end());
            if (!cut) {
                std::vector<uint8_t> str = Bytes().u32(1).str("x").b;
                file.insert(file.end(), str.begin(), str.end());
            }
            cMixed r;
            cDataFile f = cDataFile::FromBytes(file);
            // A cut file is refused once the blocks run out; what it held is read.
            EXPECT_EQ(!cut, r.Load(f)) << n << " " << cut;
            EXPECT_EQ(n > 0 ? 1 : -1, r.a) << n;
            EXPECT_EQ(n > 1 ? 2 : -1, r.b) << n;
            EXPECT_EQ(n > 4 ? 3 : -1, r.c) << n;
            EXPECT_EQ(n > 5 ? 4 : -1, r.d) << n;
            EXPECT_EQ(n > 6 ? 5 : -1, r.e[0]) << n;
            EXPECT_EQ(n > 6 ? 6 : -1, r.e[1]) << n;
            EXPECT_EQ(cString(cut ? "" : "x"), r.s) << n;
        }
    }
    // Saved: every block in order, the dropped ones as zero bytes.
    cMixed r;
    r.a = 1; r.b = 2; r.c = 3; r.d = 4; r.e[0] = 5; r.e[1] = 6;
    cDataFile out = cDataFile::ToMemory();
    r.Save(out);
    EXPECT_EQ(tw_test::Hex(Bytes().u32(7).i32(1).i32(2).u16(0).u32(0).u8(3).u16(4).i32(5).i32(6).u32(1).u32(1).b),
              tw_test::Hex(out.Bytes()));
    // Reset and CopyFrom go by the same runs.
    cMixed copy;
    copy.CopyFrom(r);
    EXPECT_EQ(2, copy.b);
    EXPECT_EQ(4, copy.d);
    EXPECT_EQ(6, copy.e[1]);
    copy.Reset();
    EXPECT_EQ(0, copy.a);
    EXPECT_EQ(0, copy.c);
    EXPECT_EQ(0, copy.e[1]);
}

namespace {
// Blocks of every length around 16 bytes, a dropped block, strings between
// blocks, and declared members up to the end of the record (only padding
// follows the last).
template <bool kSizeKnown>
struct cPieces : cSerialData {
    int8_t a = 0;
    int16_t b = 0;
    int32_t c[9] = {};  // 36 bytes: longer than two pieces
    double d = 0;
    int8_t e[16] = {};  // exactly one piece
    cString s1;
    cString s2;
    int32_t f = 0;
    int16_t g = 0;
    int8_t h = 0;
    cPieces()
    {
        if (kSizeKnown)
            DeclareAs<cPieces>(g_nDataVersion);
        else
            EnsureDeclared(g_nDataVersion);
    }
    void DeclareFields(uint32_t) override
    {
        ClearFields();
        AddField(&a);
        AddField(&b);
        AddField(c, 9);
        AddDropped(4);
        AddField(&d);
        AddString(&s1);
        AddField(e, 16);
        AddField(&f);
        AddString(&s2);
        AddField(&g);
        AddField(&h);
    }
    void Fill(uint32_t seed)
    {
        a = static_cast<int8_t>(seed * 7);
        b = static_cast<int16_t>(seed * 31 + 1);
        for (int i = 0; i < 9; ++i)
            c[i] = static_cast<int32_t>(seed * 2654435761u + static_cast<uint32_t>(i));
        d = seed * 0.5 - 3;
        for (int i = 0; i < 16; ++i)
            e[i] = static_cast<int8_t>(seed + static_cast<uint32_t>(i) * 13);
        f = static_cast<int32_t>(~seed);
        g = static_cast<int16_t>(seed ^ 0x5A5A);
        h = static_cast<int8_t>(seed | 1);
        s1 = seed % 3 == 0 ? std::string(seed % 50 + 1, 'x') : std::string();
        s2 = seed % 5 == 1 ? "end" : "";
    }
    std::vector<uint8_t> Expected() const
    {
        Bytes x;
        x.u32(9).u8(static_cast<uint8_t>(a)).u16(static_cast<uint16_t>(b));
        for (int32_t v : c)
            x.i32(v);
        x.u32(0).f64(d);
        for (int8_t v : e)
            x.u8(static_cast<uint8_t>(v));
        x.i32(f).u16(static_cast<uint16_t>(g)).u8(static_cast<uint8_t>(h));
        return x.u32(2).str(s1.c_str()).str(s2.c_str()).b;
    }
};

template <bool kSizeKnown>
void ExpectSavedAsFields()
{
    tw_test::TempDir dir;
    cDataFile* file = OpenDataFileForWrite("pieces.dat");
    ASSERT_NE(nullptr, file);
    cDataFile memory = cDataFile::ToMemory();
    std::vector<uint8_t> expect = Bytes().u32(g_nDataVersion).b;
    memory.WriteU32(g_nDataVersion);
    // Enough records to pass the file writer's buffer several times, each
    // a heap block of its own.
    for (uint32_t seed = 0; seed < 40000; ++seed) {
        auto r = std::make_unique<cPieces<kSizeKnown>>();
        r->Fill(seed);
        ASSERT_TRUE(r->Save(*file));
        ASSERT_TRUE(r->Save(memory));
        const std::vector<uint8_t> one = r->Expected();
        expect.insert(expect.end(), one.begin(), one.end());
        // A write of a few bytes right after the blocks or strings.
        file->Write(&seed, seed % 4);
        memory.Write(&seed, seed % 4);
        expect.insert(expect.end(), reinterpret_cast<uint8_t*>(&seed), reinterpret_cast<uint8_t*>(&seed) + seed % 4);
    }
    ASSERT_TRUE(CloseDataFile(file));
    EXPECT_TRUE(expect == memory.Bytes());
    EXPECT_TRUE(expect == tw_test::ReadFileBytes("pieces.dat"));
}
} // namespace

// Save copies most pieces of a record's blocks as 16 bytes whatever their
// length, the next piece overwriting the excess: records of every shape,
// saved one after another to memory and through a file writer's buffer,
// hold exactly the bytes of their fields, whether the size of the record is
// known or only where its declared members end (within its last bytes).
TEST(SerialData, SavedBlocksHoldTheFieldsWhateverTheirPieces)
{
    VersionGuard g;
    ExpectSavedAsFields<true>();
    ExpectSavedAsFields<false>();
}

// A file writer passes its bytes on through a buffer of fixed size: a file
// several times that size, written in pieces of every size (one larger than
// the buffer itself), holds on disk exactly what a writer to memory holds,
// whether the writer's own thread writes the buffers or (no thread could
// start) the writer itself, and its digest is that of the file's bytes. A
// byte that cannot be written makes the close fail, and a writer that dies
// part-way (the test's cut) leaves the bytes before it.
// The save's check digest is XXH64 (seed 0): the published values of short
// inputs and of inputs past a stripe, whole and cut into pieces of every
// length that splits a stripe or a word.
TEST(SerialData, DigestIsXxh64HoweverTheBytesAreCut)
{
    std::vector<uint8_t> bytes(1000);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(i * 7 + 3);
    struct Case {
        const void* data;
        size_t n;
        uint64_t xxh64;
    };
    const Case cases[] = {
        {"", 0, 0xef46db3751d8e999ull},
        {"abc", 3, 0x44bc2cf5ad770999ull},
        {bytes.data(), 37, 0xe32ef63802f5a3fdull},
        {bytes.data(), 100, 0xa61f8d4c170fe531ull},
        {bytes.data(), 1000, 0x5f235fa033f1a3fbull},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        for (size_t piece : {size_t(1), size_t(3), size_t(8), size_t(31), size_t(32), size_t(33), size_t(4096)}) {
            cDigest d;
            const uint8_t* p = static_cast<const uint8_t*>(c.data);
            for (size_t at = 0; at < c.n; at += piece)
                d.Add(p + at, std::min(piece, c.n - at));
            EXPECT_EQ(c.xxh64, d.Value()) << piece;
        }
    }
}

TEST(SerialData, FileWriterHoldsEveryByteWrittenPastItsBuffer)
{
    VersionGuard g;
    tw_test::TempDir dir;
    struct ThreadsBack {
        ~ThreadsBack()
        {
            SetDataFileWriterThreadsFail(false);
            SetDataFileWriteCut(-1);
        }
    } back;
    for (bool threadsFail : {false, true}) {
        SCOPED_TRACE(threadsFail ? "no writing thread" : "writing thread");
        SetDataFileWriterThreadsFail(threadsFail);
        cDataFile* f = OpenDataFileForWrite("big.dat");
        ASSERT_NE(nullptr, f);
        cDataFile m = cDataFile::ToMemory();
        m.WriteU32(g_nDataVersion);
        std::vector<uint8_t> piece(3u << 20);
        for (size_t k = 0; k < piece.size(); ++k)
            piece[k] = static_cast<uint8_t>(k * 131 + k / 977);
        const size_t sizes[] = {1, 3, 4095, 65536, 1u << 20, 7, (3u << 20) - 5, 1, (1u << 20) - 1, 12345};
        size_t at = 0;
        for (size_t n : sizes) {
            const size_t from = at % 1000;
            f->Write(piece.data() + from, std::min(n, piece.size() - from));
            m.Write(piece.data() + from, std::min(n, piece.size() - from));
            at += n;
            ASSERT_EQ(m.WrittenSize(), f->WrittenSize()) << n;
        }
        uint8_t* tail = f->Extend(5);
        std::memcpy(tail, "tail!", 5);
        m.Write("tail!", 5);
        const uint64_t digest = f->WrittenDigest();
        EXPECT_EQ(m.WrittenDigest(), digest);
        ASSERT_TRUE(CloseDataFile(f));
        const std::vector<uint8_t> big = tw_test::ReadFileBytes("big.dat");
        EXPECT_TRUE(m.Bytes() == big);
        cDigest whole;
        whole.Add(big.data(), big.size());
        EXPECT_EQ(whole.Value(), digest);
        for (size_t cut : {size_t(0), size_t(3), size_t(5), (size_t(1) << 20) + 3, size_t(5) << 19}) {
            SCOPED_TRACE(cut);
            SetDataFileWriteCut(static_cast<long long>(cut));
            f = OpenDataFileForWrite("cut.dat");
            ASSERT_NE(nullptr, f);
            f->Write(piece.data(), piece.size());
            EXPECT_FALSE(CloseDataFile(f));
            SetDataFileWriteCut(-1);
            const std::vector<uint8_t> left = tw_test::ReadFileBytes("cut.dat");
            ASSERT_EQ(cut, left.size());
            if (cut > 4) {
                EXPECT_TRUE(std::equal(left.begin() + 4, left.end(), piece.begin()));
            }
        }
        // Opening empties a file that was there.
        f = OpenDataFileForWrite("big.dat");
        ASSERT_NE(nullptr, f);
        ASSERT_TRUE(CloseDataFile(f));
        EXPECT_EQ(4u, tw_test::ReadFileBytes("big.dat").size());
        // A writer dropped without its close (a save that threw) stops at once;
        // the buffers it had passed on reached the file, in order.
        f = OpenDataFileForWrite("dropped.dat");
        ASSERT_NE(nullptr, f);
        for (size_t k = 0; k < 48; ++k)
            f->Write(piece.data() + k * 65536, 65536);
        delete f;
        const std::vector<uint8_t> dropped = tw_test::ReadFileBytes("dropped.dat");
        ASSERT_GE(dropped.size(), 2u << 20);
        EXPECT_TRUE(std::equal(dropped.begin() + 4, dropped.end(), piece.begin()));
#ifndef _WIN32
        // A device that takes no bytes.
        f = OpenDataFileForWrite("/dev/full");
        if (f) {
            f->Write(piece.data(), piece.size());
            EXPECT_FALSE(CloseDataFile(f));
        }
#endif
    }
}

// The writer grows as it is written, keeping every byte, and a record's copy
// or move takes its class's lists with it.
TEST(SerialData, WriterKeepsEveryByteAsItGrows)
{
    VersionGuard g;
    cDataFile w = cDataFile::ToMemory();
    std::vector<uint8_t> expect;
    for (uint32_t i = 0; i < 100000; ++i) {
        uint8_t chunk[13];
        for (size_t k = 0; k < sizeof chunk; ++k)
            chunk[k] = static_cast<uint8_t>(i * 31 + k);
        size_t n = 1 + i % sizeof chunk;
        w.Write(chunk, n);
        expect.insert(expect.end(), chunk, chunk + n);
    }
    EXPECT_EQ(expect.size(), w.WrittenSize());
    EXPECT_TRUE(expect == w.Bytes());
    cDataFile moved(std::move(w));
    moved.WriteU32(7);
    EXPECT_EQ(expect.size() + 4, moved.Bytes().size());
    // A reader is not written to, nor a writer read.
    cDataFile r = cDataFile::FromBytes(expect);
    r.Write("x", 1);
    EXPECT_EQ(expect.size(), r.Remaining());
    uint8_t b = 0;
    EXPECT_FALSE(moved.Read(&b, 1));
}

// A file larger than the reader's window is read through it: every read,
// skip and take, also those larger than the window or across its end, gives
// what a reader of the same bytes in memory gives, and so do the file's last
// bytes and its whole copy in between; a read past the end is refused alike.
TEST(SerialData, WindowedReaderReadsAsOneInMemory)
{
    VersionGuard g;
    tw_test::TempDir dir;
    std::vector<uint8_t> bytes(5000);
    for (size_t k = 0; k < bytes.size(); ++k)
        bytes[k] = static_cast<uint8_t>(k * 7 + k / 251);
    ASSERT_TRUE(tw_test::WriteFileBytes("w.dat", bytes));
    enum Op { kRead, kSkip, kTake, kLast, kWhole };
    const struct {
        Op op;
        size_t n;
    } script[] = {{kRead, 1},  {kTake, 9},    {kSkip, 100}, {kRead, 70}, {kLast, 4},   {kTake, 2000},
                  {kSkip, 1},  {kWhole, 0},   {kRead, 3},   {kSkip, 1500}, {kTake, 1}, {kLast, 5000},
                  {kRead, 0},  {kTake, 400},  {kRead, 10},  {kRead, 1}};  // 4100 bytes so far, 900 left
    for (size_t window : {size_t{1}, size_t{2}, size_t{3}, size_t{64}, size_t{999}, size_t{4999}, size_t{5000},
                          kReadWindowBytes}) {
        cDataFile* f = OpenDataFileForRead("w.dat", window);
        ASSERT_NE(nullptr, f) << window;
        cDataFile m = cDataFile::FromBytes(bytes);
        uint32_t version = 0;
        ASSERT_TRUE(m.ReadU32(version));
        EXPECT_EQ(version, g_nFileVersion);
        for (const auto& s : script) {
            std::vector<uint8_t> a(s.n, 0xEE), b(s.n, 0xEE);
            bool okA = false, okB = false;
            switch (s.op) {
            case kRead: okA = f->Read(a.data(), s.n), okB = m.Read(b.data(), s.n); break;
            case kSkip: okA = f->Skip(s.n), okB = m.Skip(s.n); break;
            case kTake: {
                const uint8_t* pa = f->Take(s.n);
                const uint8_t* pb = m.Take(s.n);
                okA = pa != nullptr, okB = pb != nullptr;
                if (pa && pb)
                    a.assign(pa, pa + s.n), b.assign(pb, pb + s.n);
                break;
            }
            case kLast: okA = f->ReadLast(a.data(), s.n), okB = m.ReadLast(b.data(), s.n); break;
            case kWhole: okA = f->Bytes() == bytes, okB = m.Bytes() == bytes; break;
            }
            EXPECT_EQ(okB, okA) << window << " op " << s.op << " n " << s.n;
            EXPECT_TRUE(a == b) << window << " op " << s.op << " n " << s.n;
            EXPECT_EQ(m.Position(), f->Position()) << window << " n " << s.n;
            EXPECT_EQ(m.Remaining(), f->Remaining()) << window << " n " << s.n;
        }
        EXPECT_EQ(900u, f->Remaining());
        EXPECT_TRUE(f->Skip(900));
        uint8_t x = 0;
        EXPECT_FALSE(f->Read(&x, 1));
        EXPECT_TRUE(f->Damaged());
        EXPECT_FALSE(CloseDataFile(f)) << window;
    }
    // A file that ends before the size it had when opened: the reads that
    // need the lost bytes fail and the file counts as damaged.
    cDataFile* f = OpenDataFileForRead("w.dat", 16);
    ASSERT_NE(nullptr, f);
    ASSERT_TRUE(tw_test::WriteFileBytes("w.dat", std::vector<uint8_t>(bytes.begin(), bytes.begin() + 100)));
    std::vector<uint8_t> rest(200);
    EXPECT_FALSE(f->Read(rest.data(), rest.size()));
    EXPECT_TRUE(f->Damaged());
    EXPECT_FALSE(CloseDataFile(f));
}
