// The system settings in the editor: the 38 stored values with their
// defaults for new records and older files, the fourteen lists and their
// fix-ups, files of older versions made here through the record's own field
// lists of that version, byte-identical round trips, and the game reading
// what the editor saves.
#include <functional>
#include <string>
#include <vector>

#include "editor/data/SystemDataFile.h"
#include "game/data/DataPaths.h"
#include "tests/editor/data/EdTestSupport.h"

using namespace ed_test;
using tw_test::Hex;

namespace {

class SystemDataTest : public EditorDataTest {
protected:
    void SetUp() override
    {
        EditorDataTest::SetUp();
        tw_test::SetDatabaseTableSizes(5);
    }
    tw_test::TempDir m_dir;
};

// The lists a file of version v holds, at the lengths that version wrote:
// the record's current lists without the entries later versions inserted
// (taken out newest first) and without the lists added later.
template <class T>
void Erase(cCheckedVector<T>& list, std::initializer_list<int32_t> at)
{
    for (int32_t i : at)
        list.Raw().erase(list.Raw().begin() + i);
}

void PlainList(Bytes& b, const std::vector<uint8_t>& v)
{
    b.u32(static_cast<uint32_t>(v.size()));
    for (uint8_t x : v)
        b.u8(x);
}
void IntList(Bytes& b, const std::vector<int32_t>& v)
{
    b.u32(static_cast<uint32_t>(v.size()));
    for (int32_t x : v)
        b.i32(x);
}
void TextList(Bytes& b, const cCheckedVector<cString>& v)
{
    b.u32(static_cast<uint32_t>(v.size()));
    for (const cString& s : v)
        b.str(s.Str());
}
template <class T>
void RecordList(Bytes& b, cCheckedVector<T>& v)
{
    cDataFile f = cDataFile::ToMemory();
    EXPECT_TRUE(SaveRecordList(f, v));
    b.raw(f.Bytes());
}

// The file body (after the version word) that the editor of version v wrote
// for the settings s holds: the record and its elements through their field
// lists of v.
std::vector<uint8_t> FileOfVersion(uint32_t v, const std::function<void(cEdSystem&)>& fill)
{
    const uint32_t now = g_nDataVersion;
    g_nDataVersion = v;
    cEdSystem s;
    fill(s);
    if (v < 210)
        Erase(s.m_CarryOver, {9});
    if (v < 201)
        Erase(s.m_CarryOver, {14});
    if (v < 168)
        Erase(s.m_CarryOver, {16});
    if (v < 193)
        Erase(s.m_Texts, {23, 22});
    if (v < 181) {
        Erase(s.m_Texts, {9, 8});
        for (auto& r : s.m_Rankings)
            r.m_Items.resize(3);
    }
    if (v < 169) {
        Erase(s.m_Texts, {12, 12, 12});
        Erase(s.m_WorldMapMenu, {1});
    }
    if (v < 568)
        Erase(s.m_IniItems, {5, 4});
    if (v < 567)
        Erase(s.m_IniItems, {4});
    if (v < 286)
        Erase(s.m_IniItems, {0});

    cDataFile f = cDataFile::ToMemory();
    EXPECT_TRUE(s.cSerialData::Save(f));
    Bytes b;
    b.raw(f.Bytes());
    PlainList(b, s.m_CarryOver.Raw());
    if (v >= 501)
        PlainList(b, s.m_ResetAfterDeath.Raw());
    RecordList(b, s.m_StatusItems);
    IntList(b, s.m_InitialLives.Raw());
    if (v >= 191)
        IntList(b, s.m_InfiniteLives.Raw());
    if (v >= 186)
        RecordList(b, s.m_Rankings);
    TextList(b, s.m_Texts);
    TextList(b, s.m_SoundFiles);
    IntList(b, s.m_BgmNumbers.Raw());
    if (v >= 202)
        PlainList(b, s.m_BgmLoop.Raw());
    RecordList(b, s.m_TitleMenu);
    RecordList(b, s.m_WorldMapMenu);
    RecordList(b, s.m_OptionMenu);
    RecordList(b, s.m_IniItems);
    g_nDataVersion = now;
    return b.b;
}

// Settings in which every list entry tells where it stood in the current
// layout: carried flags 40 + i, terms "t<i>", keys "k<i>" with 10 + i.
void Marked(cEdSystem& s)
{
    for (int32_t i = 0; i < s.m_CarryOver.Count(); ++i)
        s.m_CarryOver.At(i) = static_cast<uint8_t>(40 + i);
    for (int32_t i = 0; i < s.m_Texts.Count(); ++i)
        s.m_Texts.At(i) = ("t" + std::to_string(i)).c_str();
    for (int32_t i = 0; i < s.m_IniItems.Count(); ++i) {
        s.m_IniItems.At(i).m_strKey = ("k" + std::to_string(i)).c_str();
        s.m_IniItems.At(i).m_nValue = 10 + i;
    }
    s.m_WorldMapMenu.At(0).m_strText = "m0";
    s.m_InfiniteLives.Raw() = {7, 7, 7, 7};
    s.m_BgmLoop.Raw() = {0, 0, 0, 0};
}

cEdSystem LoadOf(uint32_t v, const std::vector<uint8_t>& body)
{
    cEdSystem s;
    EXPECT_TRUE(LoadBytes(s, body, v)) << v;
    return s;
}

// The 38 stored values: the member, the first version storing it (0
// always), a new record's value, an older file's value (kKept: as stored;
// kComputed: the case checks it).
constexpr int64_t kKept = -1, kComputed = -2;
struct Row {
    int number;
    std::function<int64_t(const cEdSystem&)> get;
    uint32_t from;
    int64_t fresh, older;
};
#define ROW(n, m, from, fresh, older) \
    Row{n, [](const cEdSystem& s) { return static_cast<int64_t>(s.m); }, from, fresh, older}

int64_t Get(const Row& r, const cEdSystem& s) { return r.get(s); }

struct Setter {
    int number;
    std::function<void(cEdSystem&, int64_t)> set;
};
#define SET(n, m) Setter{n, [](cEdSystem& s, int64_t v) { s.m = static_cast<decltype(s.m)>(v); }}

const std::vector<Row>& Rows()
{
    static const std::vector<Row> rows = {
        ROW(1, m_bOneUpOnClear, 185, 0, 1), ROW(2, m_nOneUpScore, 0, 100, kKept),
        ROW(3, m_bHidePlacedOnPause, 0, 1, kKept), ROW(4, m_bSymbolText, 0, 0, kKept),
        ROW(5, m_nFont, 205, 60, 60), ROW(6, m_bEvenSpacing, 170, 0, 0), ROW(7, m_bTestFlowsAlways, 113, 0, 0),
        ROW(8, m_bReplaySaveKeys, 184, 1, 1), ROW(9, m_bTitleImage, 157, 1, 0), ROW(10, m_bShareLives, 0, 1, kKept),
        ROW(11, m_bDeathToMap, 191, 1, 0), ROW(12, m_bLivesOnMap, 191, 1, 0),
        ROW(13, m_nChallengeWorlds, 0, 40, kKept), ROW(14, m_bAllWorldsOpen, 0, 1, kKept),
        ROW(15, m_bStoryHighScore, 167, 1, 1), ROW(16, m_bStoryTotalScore, 167, 1, 1),
        ROW(17, m_bStoryResetVars, 188, 1, 1), ROW(18, m_bStoryRetry, 224, 1, 0),
        ROW(19, m_bChallengeHighScore, 167, 1, 1), ROW(20, m_bChallengeTotalScore, 167, 1, 1),
        ROW(21, m_bChallengeResetVars, 188, 1, 1), ROW(22, m_bChallengeRetry, 224, 1, 0),
        ROW(23, m_bFreeResetVars, 188, 1, 1), ROW(24, m_bTestResetVars, 192, 0, 1),
        ROW(25, m_nBitmapDepth, 187, 0, 0), ROW(26, m_byTransR, 187, 0, 0), ROW(27, m_byTransG, 187, 0, 177),
        ROW(28, m_byTransB, 187, 0, 0), ROW(29, m_bCompatAutoScroll, 214, 0, 1),
        ROW(31, m_bCompatGiantFlyer, 261, 0, 1), ROW(32, m_bDeathEffectByCommand, 272, 0, 0),
        ROW(33, m_bInvincibleEffect, 287, 0, 0), ROW(34, m_nEffectSpeed, 515, 16, 16),
        ROW(35, m_bColourAnimation, 289, 0, kComputed), ROW(36, m_bCompatFlowCheck, 525, 0, 1),
        ROW(37, m_bCompatThunder, 555, 0, 1), ROW(38, m_bCompatBlockSummon, 637, 0, kComputed),
    };
    return rows;
}

const std::vector<Setter>& Setters()
{
    static const std::vector<Setter> setters = {
        SET(1, m_bOneUpOnClear), SET(2, m_nOneUpScore), SET(3, m_bHidePlacedOnPause), SET(4, m_bSymbolText),
        SET(5, m_nFont), SET(6, m_bEvenSpacing), SET(7, m_bTestFlowsAlways), SET(8, m_bReplaySaveKeys),
        SET(9, m_bTitleImage), SET(10, m_bShareLives), SET(11, m_bDeathToMap), SET(12, m_bLivesOnMap),
        SET(13, m_nChallengeWorlds), SET(14, m_bAllWorldsOpen), SET(15, m_bStoryHighScore),
        SET(16, m_bStoryTotalScore), SET(17, m_bStoryResetVars), SET(18, m_bStoryRetry),
        SET(19, m_bChallengeHighScore), SET(20, m_bChallengeTotalScore), SET(21, m_bChallengeResetVars),
        SET(22, m_bChallengeRetry), SET(23, m_bFreeResetVars), SET(24, m_bTestResetVars), SET(25, m_nBitmapDepth),
        SET(26, m_byTransR), SET(27, m_byTransG), SET(28, m_byTransB), SET(29, m_bCompatAutoScroll),
        SET(31, m_bCompatGiantFlyer), SET(32, m_bDeathEffectByCommand), SET(33, m_bInvincibleEffect),
        SET(34, m_nEffectSpeed), SET(35, m_bColourAnimation), SET(36, m_bCompatFlowCheck),
        SET(37, m_bCompatThunder), SET(38, m_bCompatBlockSummon),
    };
    return setters;
}

// Every stored value set to one no default gives (row number + 50).
void Distinct(cEdSystem& s)
{
    for (const Setter& st : Setters())
        st.set(s, st.number + 50);
}

} // namespace

TEST_F(SystemDataTest, TheStoredValuesOfNewRecordsAndOlderFiles)
{
    cEdSystem fresh;
    for (const Row& r : Rows())
        EXPECT_EQ(r.fresh, Get(r, fresh)) << "row " << r.number;

    // Each value in a file of the version before it was stored and of the
    // version that first stored it.
    for (const Row& r : Rows()) {
        if (r.from == 0)
            continue;
        SCOPED_TRACE(testing::Message() << "row " << r.number << " from " << r.from);
        cEdSystem before = LoadOf(r.from - 1, FileOfVersion(r.from - 1, Distinct));
        if (r.older != kComputed) {
            EXPECT_EQ(r.older, Get(r, before));
        }
        cEdSystem since = LoadOf(r.from, FileOfVersion(r.from, Distinct));
        EXPECT_EQ(r.number + 50, Get(r, since));
    }
    // Values stored always are kept at any version.
    for (const uint32_t v : {100u, 300u}) {
        cEdSystem s = LoadOf(v, FileOfVersion(v, Distinct));
        for (const Row& r : Rows()) {
            if (r.from == 0) {
                EXPECT_EQ(r.number + 50, Get(r, s)) << "row " << r.number << " version " << v;
            }
        }
    }
    // Row 35 follows the bitmap depth (row 25) of files before 289.
    const auto depth = [](int32_t d) { return [d](cEdSystem& s) { Distinct(s); s.m_nBitmapDepth = d; }; };
    EXPECT_EQ(1, LoadOf(288, FileOfVersion(288, depth(0))).m_bColourAnimation);
    EXPECT_EQ(0, LoadOf(288, FileOfVersion(288, depth(1))).m_bColourAnimation);
    // Versions 221 to 259 hold a value after row 29 that is read and
    // dropped: the record ends right after it (LoadOf reads every byte) and
    // the lists behind it read right.
    for (const uint32_t v : {221u, 259u}) {
        cEdSystem s = LoadOf(v, FileOfVersion(v, [](cEdSystem& r) {
                                 Distinct(r);
                                 r.m_InitialLives.At(3) = 42;
                             }));
        EXPECT_EQ(29 + 50, s.m_bCompatAutoScroll) << v;
        EXPECT_EQ(1, s.m_bCompatGiantFlyer) << v;
        EXPECT_EQ(42, s.m_InitialLives.At(3)) << v;
    }
}

TEST_F(SystemDataTest, GoldensOfOlderVersions)
{
    const cEdSystem defaults;
    {
        SCOPED_TRACE(150);
        cEdSystem s = LoadOf(150, FileOfVersion(150, Marked));
        // Terms: the inserted texts at 8, 9, 14, 15, 16, 22 and 23, in the
        // default list's order; the file's texts around them.
        for (int32_t i = 0; i < 28; ++i) {
            const bool inserted = i == 8 || i == 9 || (i >= 14 && i <= 16) || i == 22 || i == 23;
            EXPECT_EQ(inserted ? defaults.m_Texts.At(i).Str() : "t" + std::to_string(i), s.m_Texts.At(i).Str()) << i;
        }
        ASSERT_EQ(4, s.m_WorldMapMenu.Count());
        EXPECT_EQ("m0", s.m_WorldMapMenu.At(0).m_strText.Str());
        EXPECT_EQ("オートセーブ", s.m_WorldMapMenu.At(1).m_strText.Str());
        EXPECT_EQ(1, s.m_WorldMapMenu.At(1).m_bShow);
        // Stock targets: the inserted flags at 9 (0), 15 (0) and 18 (1).
        ASSERT_EQ(25, s.m_CarryOver.Count());
        for (int32_t i = 0; i < 25; ++i)
            EXPECT_EQ(i == 9 || i == 15 ? 0 : i == 18 ? 1 : 40 + i, s.m_CarryOver.At(i)) << i;
        EXPECT_EQ((std::vector<int32_t>{0, 0, 0, 1}), s.m_InfiniteLives.Raw());
        EXPECT_EQ((std::vector<uint8_t>{1, 1, 1, 1}), s.m_BgmLoop.Raw());
        EXPECT_EQ(std::vector<uint8_t>(25, 0), s.m_ResetAfterDeath.Raw());
        // Keys: "Direct3D" (1), the file's first three, the two font caches
        // and the video stretch, then the file's fourth and fifth. The
        // file's vertical sync (13) was from before its values were cut.
        const std::vector<std::string> keys = {"Direct3D",      "k1",           "k2",
                                               "k3",            "D3D_FontCache", "DD_FontCache",
                                               "DD_VideoStretch", "k7",          "k8"};
        const std::vector<int32_t> values = {1, 11, 12, 2, 0, 1, 0, 17, 18};
        ASSERT_EQ(9, s.m_IniItems.Count());
        for (int32_t i = 0; i < 9; ++i) {
            EXPECT_EQ(keys[static_cast<size_t>(i)], s.m_IniItems.At(i).m_strKey.Str()) << i;
            EXPECT_EQ(values[static_cast<size_t>(i)], s.m_IniItems.At(i).m_nValue) << i;
        }
        // The file had no rankings: the new record's, with the two columns
        // added at 181 off.
        for (int32_t mode = 0; mode < 3; ++mode)
            EXPECT_EQ((std::vector<uint8_t>{1, 1, 1, 0, 0}), s.m_Rankings.At(mode).m_Items.Raw()) << mode;
        EXPECT_EQ(std::vector<uint8_t>(5, 0), s.m_Rankings.At(3).m_Items.Raw());
        for (int32_t i : {2, 3}) {
            EXPECT_EQ(33, s.m_StatusItems.At(i).m_nWarnValue);
            EXPECT_EQ(1, s.m_StatusItems.At(i).m_bWarnPercent);
        }
        EXPECT_EQ(1, s.m_bCompatAutoScroll);
        EXPECT_EQ(1, s.m_bCompatGiantFlyer);
        EXPECT_EQ(1, s.m_bCompatFlowCheck);
        EXPECT_EQ(1, s.m_bCompatThunder);
        EXPECT_EQ(1, s.m_bCompatBlockSummon);
    }
    {
        SCOPED_TRACE(286);
        // The stored "Direct3D" entry and a vertical sync above 2 are kept.
        cEdSystem s = LoadOf(286, FileOfVersion(286, Marked));
        EXPECT_EQ("k0", s.m_IniItems.At(0).m_strKey.Str());
        EXPECT_EQ(10, s.m_IniItems.At(0).m_nValue);
        EXPECT_EQ(13, s.m_IniItems.At(3).m_nValue);
        EXPECT_EQ("D3D_FontCache", s.m_IniItems.At(4).m_strKey.Str());
        EXPECT_EQ("DD_VideoStretch", s.m_IniItems.At(6).m_strKey.Str());
        EXPECT_EQ("k7", s.m_IniItems.At(7).m_strKey.Str());
        for (int32_t i = 0; i < 28; ++i)
            EXPECT_EQ("t" + std::to_string(i), s.m_Texts.At(i).Str()) << i;
    }
    const struct {
        uint32_t version;
        int32_t stored, want;
    } summon[] = {{616, 0, 1}, {620, 1, 0}, {636, 1, 0}, {637, 1, 1}, {637, 0, 0}, {666, 1, 1}};
    for (const auto& c : summon) {
        SCOPED_TRACE(c.version);
        cEdSystem s = LoadOf(c.version, FileOfVersion(c.version, [&](cEdSystem& r) {
                                 Marked(r);
                                 r.m_bCompatBlockSummon = c.stored;
                             }));
        EXPECT_EQ(c.want, s.m_bCompatBlockSummon);
        EXPECT_EQ("k4", s.m_IniItems.At(4).m_strKey.Str());
    }
}

TEST_F(SystemDataTest, ACurrentFileRoundTripsAndTheGameReadsIt)
{
    cEdSystem s;
    Marked(s);
    Distinct(s);
    s.m_strTitle = "ゲーム\r\nタイトル";
    s.m_BgmNumbers.Raw() = {1, 4, 0, 3};
    s.m_SoundFiles.At(16) = "wave\\rank.wav";
    s.m_OptionMenu.At(5).m_bShow = 0;
    ASSERT_TRUE(SysCreateDirectory("data"));
    SystemData = s;
    ASSERT_TRUE(SaveSystemData());
    const std::vector<uint8_t> file = tw_test::ReadFileBytes(DataPath(PATH_SYSTEM));
    const std::vector<uint8_t> body(file.begin() + 4, file.end());

    // Read back by the editor: no fix-up, the same bytes again.
    cEdSystem back;
    ASSERT_TRUE(LoadRecordKeeping(back, DataPath(PATH_SYSTEM)));
    EXPECT_EQ(Hex(body), Hex(RecordBytes(back)));
    EXPECT_EQ("ゲーム\r\nタイトル", back.m_strTitle.Str());

    // The game reads an equal record (its texts without carriage returns,
    // which the title alone holds here).
    GameSettings();
    cEdSystem game;
    ASSERT_TRUE(game.LoadFile(DataPath(PATH_SYSTEM)));
    EditorSettings();
    EXPECT_EQ("ゲーム\nタイトル", game.m_strTitle.Str());
    game.m_strTitle = back.m_strTitle;
    EXPECT_TRUE(cSerialData::IsEqual(back, game));
    EXPECT_EQ(Hex(body), Hex(RecordBytes(game)));

    // A music number the table lacks becomes none on save.
    s.m_BgmNumbers.At(1) = 5;
    RecordBytes(s);
    EXPECT_EQ(0, s.m_BgmNumbers.At(1));
    SystemData = cEdSystem();
}

TEST_F(SystemDataTest, LoadsThatFailLeaveTheSettingsAsTheyWere)
{
    cEdSystem s;
    s.m_strTitle = "kept";
    EXPECT_FALSE(LoadRecordKeeping(s, "missing.dat"));
    std::vector<uint8_t> cut = {0x9A, 0x02, 0, 0};
    const std::vector<uint8_t> body = FileOfVersion(666, Marked);
    cut.insert(cut.end(), body.begin(), body.begin() + static_cast<long>(body.size() / 2));
    ASSERT_TRUE(tw_test::WriteFileBytes("cut.dat", cut));
    EXPECT_FALSE(LoadRecordKeeping(s, "cut.dat"));
    EXPECT_EQ("kept", s.m_strTitle.Str());
    EXPECT_EQ("ワールド", s.m_Texts.At(0).Str());

    BoxCatcher boxes;
    const cEdSystem keep = SystemData;
    EXPECT_FALSE(LoadSystemData());
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_NE(std::string::npos, boxes.Boxes()[0].find("data\\System.dat の読み込みに失敗しました！"));
    EXPECT_TRUE(cSerialData::IsEqual(keep, SystemData));
}
