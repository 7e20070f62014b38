/*
 * Writes settings files by hand in the layout of a chosen version and checks what the settings
 * record makes of them. EraFile describes such a file as a SysFile, Build turns it into bytes,
 * LoadBytes feeds them to the record, ExpectMigrated compares the result with the rules for that
 * version, and SaveBytes writes it back in the current layout. One table, Layout, lists the stored
 * members and drives building, presetting and checking alike. The version numbers, the
 * carriage-return switch and the database's music table are globals, so tests that load or save
 * hold guards that restore them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/data/records/Database.h"
#include "game/data/records/EdSystem.h"
#include "tests/support/TestSupport.h"

using tw_test::Bytes;

namespace {

// Remembers the globals that loading and saving depend on and restores them in its destructor, so
// they also come back when a failed ASSERT leaves the test early. It must be created before the
// test changes any of them.
struct SystemVersionGuard {
    uint32_t data = g_nDataVersion, file = g_nFileVersion;
    bool strip = g_bStripCR;
    ~SystemVersionGuard() { g_nDataVersion = data; g_nFileVersion = file; g_bStripCR = strip; }
};

// Gives the database a music table of n records for the life of the object.
struct BgmTable {
    // Holds the database's own table while the test's table is in use.
    cCheckedVector<cDbBgm> saved;
    explicit BgmTable(int n)
    {
        // Swapping with the empty member moves the real table out without copying its records.
        saved.swap(Database.m_Bgms);
        // With n records the numbers 0 to n - 1 are inside the table; the tests use 5, so 4 is the
        // last number that is kept.
        Database.m_Bgms.resize(static_cast<size_t>(n));
    }
    // The real table goes back, and the test's table is destroyed with this object.
    ~BgmTable() { saved.swap(Database.m_Bgms); }
};

// A stored member of the settings record: name, width, the versions that
// store it, and the value an older file that lacks it loads with (kComputed:
// the case checks it).
constexpr int64_t kComputed = -1000;
// The order of these entries in the table is the order in the file, since Build walks it from
// front to back. Both version limits are inclusive. An entry without get and set is written to the
// file but has no member in the record, so users of the table must test for null before calling
// them.
struct Member {
    const char* name;
    int width;
    uint32_t from;
    uint32_t until;
    int64_t older;
    std::function<int64_t(const cEdSystem&)> get;
    std::function<void(cEdSystem&, int64_t)> set;
};
// The limits for members that were stored from the first version on and for those that are still
// stored.
constexpr uint32_t kAll = 0, kNow = 0xFFFFFFFF;
// Makes the name, the getter and the setter from one member name, so they cannot point to
// different members. The getter widens to int64_t, so switches, numbers and single bytes are
// compared alike; the setter casts back to the member's own type.
#define M(m, w, from, older) \
    Member{#m, w, from, kNow, older, [](const cEdSystem& s) { return static_cast<int64_t>(s.m); }, \
           [](cEdSystem& s, int64_t v) { s.m = static_cast<decltype(s.m)>(v); }}

// The stored members in file order, 38 entries of which one is the dropped value. A new member
// needs its line at the place where it is stored, or what Build writes behind it no longer lines
// up with the record.
const std::vector<Member>& Layout()
{
    static const std::vector<Member> t = {
        M(m_bOneUpOnClear, 4, 185, 1), M(m_nOneUpScore, 4, kAll, 0), M(m_bHidePlacedOnPause, 4, kAll, 0),
        M(m_bSymbolText, 4, kAll, 0), M(m_nFont, 4, 205, 60), M(m_bEvenSpacing, 4, 170, 0),
        M(m_bTestFlowsAlways, 4, 113, 0), M(m_bReplaySaveKeys, 4, 184, 1), M(m_bTitleImage, 4, 157, 0),
        M(m_bShareLives, 4, kAll, 0), M(m_bDeathToMap, 4, 191, 0), M(m_bLivesOnMap, 4, 191, 0),
        M(m_nChallengeWorlds, 4, kAll, 0), M(m_bAllWorldsOpen, 4, kAll, 0),
        M(m_bStoryHighScore, 4, 167, 1), M(m_bStoryTotalScore, 4, 167, 1), M(m_bStoryResetVars, 4, 188, 1),
        M(m_bStoryRetry, 4, 224, 0), M(m_bChallengeHighScore, 4, 167, 1), M(m_bChallengeTotalScore, 4, 167, 1),
        M(m_bChallengeResetVars, 4, 188, 1), M(m_bChallengeRetry, 4, 224, 0), M(m_bFreeResetVars, 4, 188, 1),
        M(m_bTestResetVars, 4, 192, 1), M(m_nBitmapDepth, 4, 187, 0), M(m_byTransR, 1, 187, 0),
        M(m_byTransG, 1, 187, 177), M(m_byTransB, 1, 187, 0), M(m_bCompatAutoScroll, 4, 214, 1),
        Member{"(dropped)", 4, 221, 259, 0, nullptr, nullptr},
        M(m_bCompatGiantFlyer, 4, 261, 1), M(m_bDeathEffectByCommand, 4, 272, 0),
        M(m_bInvincibleEffect, 4, 287, 0), M(m_nEffectSpeed, 4, 515, 16),
        M(m_bColourAnimation, 4, 289, kComputed), M(m_bCompatFlowCheck, 4, 525, 1),
        M(m_bCompatThunder, 4, 555, 1), M(m_bCompatBlockSummon, 4, 637, kComputed),
    };
    return t;
}

// Both ends count: the dropped value is present in files of versions 221 and 259 but not of 220 or
// 260.
bool Stores(const Member& m, uint32_t v) { return v >= m.from && v <= m.until; }

// The current default lists, as the settings are documented.
const std::vector<std::string> kTexts = {
    "ワールド", "ステージ", "スコア", "ハイスコア", "トータルスコア", "スコア", "残り時間", "クリア時間",
    "残りHP", "残りSP", "ステージに挑む", "やっぱりやめる", "セーブする", "やっぱりやめる",
    "オートセーブＯＮ", "オートセーブＯＦＦ", "保存先が不明です！一度は「セーブ」して下さい！",
    "タイトルへ戻る", "やっぱりやめる", "しゅうりょう", "つづける", "リトライ", "リトライ", "マップへ戻る",
    "Vキーでジャンルの切り替え", "スペースキーでタイトルへ戻る", "スペースキーで終了", "F3キーでランキングへ登録",
};
// The order matters: the defaults below belong to these keys by place, and EraFile removes keys by
// their index here.
const std::vector<std::string> kIniKeys = {
    "Direct3D", "WindowMode", "Bpp", "VSync", "D3D_FontCache", "DD_FontCache", "DD_VideoStretch", "ShowFps",
    "FreeStage",
};
const std::vector<int32_t> kIniDefaults = {2, 0, 0, 2, 0, 1, 0, 1, 0};
const std::vector<std::string> kTitleMenu = {
    "はじめから", "つづきから", "チャレンジ", "フリー", "リプレイ", "オプション", "しゅうりょう",
};
const std::vector<std::string> kWorldMapMenu = {"セーブ", "オートセーブ", "もどる", "タイトルへ"};
const std::vector<std::string> kOptionMenu = {"カラー", "BGM", "SE", "ランキング登録", "ランキング登録名", "もどる"};

// The entries of the file's lists. EraFile fills them with braces, so the order of their fields
// matters there; the order in the file is set by Build alone. Type 1 marks an entry whose value is
// its text.
struct Ini { int32_t type; std::string key; int32_t value; std::string text; };
struct Menu { int32_t show; std::string text; };
// The fields stand in the order EraFile gives them, not in file order, where digits comes before
// showValue.
struct Status { int32_t show, symbol; std::string label; int32_t digits, showValue, warn, warnPercent; };
struct Ranking { int32_t enabled; std::vector<uint8_t> items; };

// The contents of a hand-made "data\\System.dat" of some version.
struct SysFile {
    uint32_t version = kDataVersion;
    std::map<std::string, int64_t> fields;  // record members; unnamed ones get 100 + their place
    std::string title = "タイトル";
    std::vector<uint8_t> carry, resetAfterDeath;
    std::vector<Status> status;
    std::vector<int32_t> initialLives, infiniteLives;
    std::vector<Ranking> rankings;
    std::vector<std::string> texts, sounds;
    std::vector<int32_t> bgm;
    std::vector<uint8_t> bgmLoop;
    std::vector<Menu> titleMenu, worldMapMenu, optionMenu;
    std::vector<Ini> ini;
};

// A member without a value of its own gets 100 plus its place, for example 101 for m_nOneUpScore
// at place 1. The values differ, so a member read from a neighbour's place shows. The three
// single-byte members get 125 to 127 and so fit their byte.
int64_t FieldValue(const SysFile& f, size_t place)
{
    auto it = f.fields.find(Layout()[place].name);
    return it != f.fields.end() ? it->second : 100 + static_cast<int64_t>(place);
}

// Twenty-five distinct carry-over flags in the current order; the file of an
// older version lacks the properties added since.
std::vector<uint8_t> CurrentCarry()
{
    std::vector<uint8_t> c;
    for (int i = 0; i < 25; ++i)
        c.push_back(static_cast<uint8_t>(40 + i));
    return c;
}

// Each index is applied to the list as already shortened by the ones before it, so callers give
// the highest index first. With {22, 23} the second removal would hit the entry that was at 24.
template <class T>
void Drop(std::vector<T>& v, std::initializer_list<int> indexes)
{
    for (int i : indexes)
        v.erase(v.begin() + i);
}

// The lists as the editor of version v wrote them: the current lists without
// the entries that later versions inserted (removed newest first, at the
// places they had then).
SysFile EraFile(uint32_t v)
{
    SysFile f;
    f.version = v;
    f.carry = CurrentCarry();
    // The indexes count in the list as it was at that version. For version 100 index 9 goes first,
    // index 14 is then the current entry 15, and index 16 is the current entry 18; these are the
    // three places ExpectMigrated sets again. Another order of these lines would remove other
    // entries.
    if (v < 210) Drop(f.carry, {9});
    if (v < 201) Drop(f.carry, {14});
    if (v < 168) Drop(f.carry, {16});
    for (int i = 0; i < 25; ++i)
        f.resetAfterDeath.push_back(static_cast<uint8_t>(i % 3 == 0));
    // The values differ from what older files get by default: the show-value switch is 0 where the
    // migration gives 1, and the warning values 10 to 14 are neither 33 nor 0.
    for (int i = 0; i < 5; ++i)
        f.status.push_back({1, i & 1, "L" + std::to_string(i), i + 1, 0, 10 + i, 0});
    f.initialLives = {3, 4, 6, 7};
    // Only the second mode is infinite, while files without this list get only the fourth, so the
    // two sources cannot be confused.
    f.infiniteLives = {0, 1, 0, 0};
    for (int i = 0; i < 4; ++i)
        f.rankings.push_back({i & 1, {1, 0, 1, 0, 1}});
    f.texts = kTexts;
    // Newest first again: once the two texts of 181 are gone, the three auto-save texts that are
    // at 14 to 16 today are found at 12 to 14.
    if (v < 193) Drop(f.texts, {23, 22});
    if (v < 181) Drop(f.texts, {9, 8});
    if (v < 169) Drop(f.texts, {14, 13, 12});
    // Every fourth name is empty, so empty strings between filled ones are read as well.
    for (int i = 0; i < 17; ++i)
        f.sounds.push_back(i % 4 ? "se" + std::to_string(i) + ".wav" : "");
    // All four numbers are inside a table of five records, so loading has no reason to change
    // them.
    f.bgm = {1, 2, 3, 4};
    f.bgmLoop = {0, 1, 0, 1};
    for (auto& t : kTitleMenu) f.titleMenu.push_back({1, t});
    // One hidden item shows that the switches come from the file, since the items of a new record
    // are all shown.
    f.titleMenu[4].show = 0;
    // All items are hidden here, so the auto-save item that the migration inserts as shown stands
    // out.
    for (auto& t : kWorldMapMenu) f.worldMapMenu.push_back({0, t});
    if (v < 169) Drop(f.worldMapMenu, {1});
    for (auto& t : kOptionMenu) f.optionMenu.push_back({1, t});
    // A number entry gets 10 plus its place in the current list, so VSync has 13 in each version's
    // file and can still be recognised after entries were removed before it.
    for (size_t i = 0; i < kIniKeys.size(); ++i) {
        bool text = kIniKeys[i] == "FreeStage";
        f.ini.push_back({text ? 1 : 0, kIniKeys[i], text ? 0 : static_cast<int32_t>(10 + i), text ? "stage1" : ""});
    }
    // Removes the two font cache keys. Then index 4 is DD_VideoStretch, which is at 6 today, and
    // index 0 is Direct3D. A file before 286 keeps WindowMode, Bpp, VSync, ShowFps and FreeStage.
    if (v < 568) Drop(f.ini, {5, 4});
    if (v < 567) Drop(f.ini, {4});
    if (v < 286) Drop(f.ini, {0});
    return f;
}

// Writes one record in its stored form: the number of integers, the integers, the number of
// strings, the strings. It suits only records whose blocks are all four bytes wide; the settings
// record has single bytes too and is written by Build itself.
void Record(Bytes& b, const std::vector<int32_t>& ints, const std::vector<std::string>& strs)
{
    b.u32(static_cast<uint32_t>(ints.size()));
    for (int32_t n : ints) b.i32(n);
    b.u32(static_cast<uint32_t>(strs.size()));
    for (auto& s : strs) b.str(s);
}

// Writes a whole file: the version word, the settings record and then the lists in a fixed order.
// What a version did not store is left out altogether, with no placeholder, as the reader decides
// by the version what to expect.
std::vector<uint8_t> Build(const SysFile& f)
{
    const uint32_t v = f.version;
    Bytes b;
    b.u32(v);
    // The number of blocks stands before them and is known only after the walk, so the blocks are
    // collected separately first.
    Bytes blocks;
    uint32_t n = 0;
    for (size_t i = 0; i < Layout().size(); ++i) {
        const Member& m = Layout()[i];
        if (!Stores(m, v))
            continue;
        // Counts blocks and not bytes: a single-byte member counts as one, like a four-byte one.
        ++n;
        int64_t val = FieldValue(f, i);
        if (m.width == 1)
            blocks.u8(static_cast<uint8_t>(val));
        else
            blocks.i32(static_cast<int32_t>(val));
    }
    b.u32(n).raw(blocks.b).u32(1).str(f.title);
    // Flags in these lists take one byte each, unlike the numbers of intList, which take four.
    auto bytesList = [&](const std::vector<uint8_t>& l) { b.u32(static_cast<uint32_t>(l.size())).raw(l); };
    auto intList = [&](const std::vector<int32_t>& l) {
        b.u32(static_cast<uint32_t>(l.size()));
        for (int32_t x : l) b.i32(x);
    };
    auto strList = [&](const std::vector<std::string>& l) {
        b.u32(static_cast<uint32_t>(l.size()));
        for (auto& s : l) b.str(s);
    };
    auto menu = [&](const std::vector<Menu>& l) {
        b.u32(static_cast<uint32_t>(l.size()));
        for (auto& e : l) Record(b, {e.show}, {e.text});
    };
    // The lists carry no names or marks, so only their order tells them apart. A list written at a
    // version that lacks it would shift each one after it.
    bytesList(f.carry);
    if (v >= 501) bytesList(f.resetAfterDeath);
    b.u32(static_cast<uint32_t>(f.status.size()));
    for (auto& s : f.status) {
        // Blocks in declaration order; the label is the record's one string.
        std::vector<int32_t> ints = {s.show, s.symbol, s.digits};
        // A status record has three integers before version 204, four from there and six from 587
        // on; the count that Record writes tells which.
        if (v >= 204) ints.push_back(s.showValue);
        if (v >= 587) { ints.push_back(s.warn); ints.push_back(s.warnPercent); }
        Record(b, ints, {s.label});
    }
    intList(f.initialLives);
    if (v >= 191) intList(f.infiniteLives);
    if (v >= 186) {
        b.u32(static_cast<uint32_t>(f.rankings.size()));
        for (auto& r : f.rankings) {
            // A ranking is a record with one integer and no string, followed by its own list of
            // item flags.
            Record(b, {r.enabled}, {});
            bytesList(r.items);
        }
    }
    strList(f.texts);
    strList(f.sounds);
    intList(f.bgm);
    if (v >= 202) bytesList(f.bgmLoop);
    menu(f.titleMenu);
    menu(f.worldMapMenu);
    menu(f.optionMenu);
    b.u32(static_cast<uint32_t>(f.ini.size()));
    // Both integers go before both strings, although the struct holds them mixed.
    for (auto& e : f.ini) Record(b, {e.type, e.value}, {e.key, e.text});
    return b.b;
}

// Loads bytes of a whole file (version word first) into s.
bool LoadBytes(cEdSystem& s, const std::vector<uint8_t>& bytes, size_t* rest = nullptr)
{
    cDataFile f = cDataFile::FromBytes(bytes);
    uint32_t v = 0;
    if (!f.ReadU32(v))
        return false;
    // The record reads the layout of this version, so it must be set before Load. The value stays
    // set after the call, which is why the tests hold a guard.
    g_nFileVersion = v;
    bool ok = s.Load(f);
    // The unread bytes are reported also when the load fails; a good load must leave 0.
    if (rest)
        *rest = f.Remaining();
    return ok;
}

std::vector<uint8_t> SaveBytes(cEdSystem& s)
{
    cDataFile f = cDataFile::ToMemory();
    // The version word goes first, as in Build, so both results can be compared as whole files and
    // LoadBytes can read this one back.
    f.WriteU32(g_nDataVersion);
    EXPECT_TRUE(s.Save(f));
    return f.Bytes();
}

// Turns the list into standard strings, so whole lists can be compared at once and a failure
// prints both.
std::vector<std::string> Strings(const cCheckedVector<cString>& l)
{
    std::vector<std::string> r;
    for (auto& s : l) r.push_back(s.Str());
    return r;
}
std::vector<std::string> MenuTexts(const cCheckedVector<cEdMenuItem>& l)
{
    std::vector<std::string> r;
    for (auto& e : l) r.push_back(e.m_strText.Str());
    return r;
}
std::vector<std::string> IniKeys(const cCheckedVector<cEdIniItem>& l)
{
    std::vector<std::string> r;
    for (auto& e : l) r.push_back(e.m_strKey.Str());
    return r;
}
template <class T>
std::vector<int64_t> Ints(const cCheckedVector<T>& l)
{
    // Widens byte lists and number lists to one type, so both compare with the same expected
    // vectors and bytes are printed as numbers, not as characters.
    return std::vector<int64_t>(l.begin(), l.end());
}

// What every file of version v must load as: the members it stores as
// stored, the others as older versions behave; every list in the current
// layout with the entries the file gave at their new places.
void ExpectMigrated(const cEdSystem& s, const SysFile& f)
{
    const uint32_t v = f.version;
    for (size_t i = 0; i < Layout().size(); ++i) {
        const Member& m = Layout()[i];
        // The dropped value has no member to compare. That it was skipped correctly shows in the
        // members stored after it.
        if (!m.get)
            continue;
        // A stored member must come back as the file gave it. One that is not stored must have its
        // fixed older value, except where that value depends on the rest of the file or its
        // version.
        if (Stores(m, v)) {
            EXPECT_EQ(FieldValue(f, i), m.get(s)) << m.name << " version " << v;
        } else if (m.older != kComputed) {
            EXPECT_EQ(m.older, m.get(s)) << m.name << " version " << v;
        }
    }
    EXPECT_EQ(f.title, s.m_strTitle.Str());

    const std::vector<uint8_t> current = CurrentCarry();
    // Starts from the full current list and overwrites only the entries the old file lacked, which
    // also checks that the others moved to their new places.
    std::vector<int64_t> carry(current.begin(), current.end());
    // Inserted at 16, then pushed to 17 by the insertion at 14 and to 18 by the one at 9.
    if (v < 168) carry[18] = 1;  // "防御力", inserted at 16 then, carried
    if (v < 201) carry[15] = 0;  // "体当たりの当たり判定範囲", inserted at 14 then
    if (v < 210) carry[9] = 0;   // "オートスクロールとシンクロ"
    EXPECT_EQ(carry, Ints(s.m_CarryOver)) << v;
    // Files before 501 give all zeros and not the defaults of a new record, which has entries 11
    // and 12 set.
    std::vector<int64_t> reset(25, 0);
    if (v >= 501)
        reset.assign(f.resetAfterDeath.begin(), f.resetAfterDeath.end());
    EXPECT_EQ(reset, Ints(s.m_ResetAfterDeath)) << v;

    ASSERT_EQ(5, s.m_StatusItems.Count());
    for (int i = 0; i < 5; ++i) {
        const cEdStatusItem& it = s.m_StatusItems.At(i);
        const Status& st = f.status[static_cast<size_t>(i)];
        EXPECT_EQ(st.label, it.m_strLabel.Str());
        EXPECT_EQ(st.digits, it.m_nDigits);
        EXPECT_EQ(v >= 204 ? st.showValue : 1, it.m_bShowValue) << v;
        // Items 2 and 3 are HP and SP; for older files they warn at 33 percent and the other items
        // have no warning.
        bool gauge = i == 2 || i == 3;
        EXPECT_EQ(v >= 587 ? st.warn : (gauge ? 33 : 0), it.m_nWarnValue) << v << " item " << i;
        EXPECT_EQ(v >= 587 ? st.warnPercent : (gauge ? 1 : 0), it.m_bWarnPercent) << v << " item " << i;
    }
    EXPECT_EQ(std::vector<int64_t>(f.initialLives.begin(), f.initialLives.end()), Ints(s.m_InitialLives));
    // Without a stored list only the fourth mode has infinite lives, unlike in a new record, where
    // all four have them.
    std::vector<int64_t> infinite = v >= 191 ? std::vector<int64_t>(f.infiniteLives.begin(), f.infiniteLives.end())
                                             : std::vector<int64_t>{0, 0, 0, 1};
    EXPECT_EQ(infinite, Ints(s.m_InfiniteLives)) << v;
    ASSERT_EQ(4, s.m_Rankings.Count());
    for (int i = 0; i < 4; ++i) {
        const cEdRankingSetting& r = s.m_Rankings.At(i);
        // From 186 on the rankings come from the file. For older files the first three are enabled
        // and the fourth is not; below 181 items 3 and 4 are off in each ranking.
        if (v >= 186) {
            EXPECT_EQ(f.rankings[static_cast<size_t>(i)].enabled, r.m_bEnabled);
            EXPECT_EQ(std::vector<int64_t>({1, 0, 1, 0, 1}), Ints(r.m_Items));
        } else {
            // The defaults stay, without the two values that came at 181.
            EXPECT_EQ(i != 3 ? 1 : 0, r.m_bEnabled);
            std::vector<int64_t> items(5, i != 3 ? 1 : 0);
            if (v < 181) items[3] = items[4] = 0;
            EXPECT_EQ(items, Ints(r.m_Items)) << v;
        }
    }
    // The current list is expected at each version, so texts missing in the file must have been
    // inserted at their right places with their default wording.
    EXPECT_EQ(kTexts, Strings(s.m_Texts)) << v;
    EXPECT_EQ(f.sounds, Strings(s.m_SoundFiles));
    EXPECT_EQ(std::vector<int64_t>(f.bgm.begin(), f.bgm.end()), Ints(s.m_BgmNumbers));
    std::vector<int64_t> loop = v >= 202 ? std::vector<int64_t>(f.bgmLoop.begin(), f.bgmLoop.end())
                                         : std::vector<int64_t>{1, 1, 1, 1};
    EXPECT_EQ(loop, Ints(s.m_BgmLoop)) << v;
    EXPECT_EQ(kTitleMenu, MenuTexts(s.m_TitleMenu));
    EXPECT_EQ(0, s.m_TitleMenu.At(4).m_bShow);
    EXPECT_EQ(kWorldMapMenu, MenuTexts(s.m_WorldMapMenu)) << v;
    // Item 1 is the auto-save, which files before 169 lack. It is inserted as shown, while the
    // items from the file stay hidden.
    for (int i = 0; i < s.m_WorldMapMenu.Count(); ++i)
        EXPECT_EQ(v < 169 && i == 1 ? 1 : 0, s.m_WorldMapMenu.At(i).m_bShow) << v << " item " << i;
    EXPECT_EQ(kOptionMenu, MenuTexts(s.m_OptionMenu));
    EXPECT_EQ(kIniKeys, IniKeys(s.m_IniItems)) << v;
    ASSERT_EQ(9, s.m_IniItems.Count());
    for (int i = 0; i < 9; ++i) {
        const cEdIniItem& it = s.m_IniItems.At(i);
        const std::string& key = kIniKeys[static_cast<size_t>(i)];
        // The value the file gave; the lines below replace it where a file of that version lacked
        // the key or its meaning changed.
        int32_t want = key == "FreeStage" ? 0 : 10 + i;
        // An older file gets 1 here, not the 2 of a new record.
        if (key == "Direct3D" && v < 286) want = 1;
        if (key == "DD_VideoStretch" && v < 567) want = 0;
        if (key == "D3D_FontCache" && v < 568) want = 0;
        if (key == "DD_FontCache" && v < 568) want = 1;
        // The old values of 3 and more become 2. For example the 13 that EraFile writes for VSync
        // loads as 2 from a file of version 285 and as 13 from one of version 286.
        if (key == "VSync" && v < 286) want = 2;  // the file's 13 (or 3) is 3 or more
        EXPECT_EQ(want, it.m_nValue) << key << " version " << v;
        EXPECT_EQ(key == "FreeStage" ? 1 : 0, it.m_nType) << key;
        EXPECT_EQ(key == "FreeStage" ? "stage1" : "", it.m_strValue.Str()) << key;
    }
}

} // namespace

TEST(SystemRecord, DefaultsOfANewRecord)
{
    cEdSystem s;
    // The 38 lines of Layout without the dropped value.
    EXPECT_EQ(37, s.FieldCount());
    // 34 members of four bytes make 136, and the three colour bytes make 139.
    EXPECT_EQ(139u, s.BlockBytes());
    EXPECT_EQ(1, s.StringCount());
    // The members' defaults (those not listed are 0).
    const std::map<std::string, int64_t> defaults = {
        {"m_nOneUpScore", 100}, {"m_bHidePlacedOnPause", 1}, {"m_nFont", 60}, {"m_bReplaySaveKeys", 1},
        {"m_bTitleImage", 1}, {"m_bShareLives", 1}, {"m_bDeathToMap", 1}, {"m_bLivesOnMap", 1},
        {"m_nChallengeWorlds", 40}, {"m_bAllWorldsOpen", 1}, {"m_bStoryHighScore", 1},
        {"m_bStoryTotalScore", 1}, {"m_bStoryResetVars", 1}, {"m_bStoryRetry", 1},
        {"m_bChallengeHighScore", 1}, {"m_bChallengeTotalScore", 1}, {"m_bChallengeResetVars", 1},
        {"m_bChallengeRetry", 1}, {"m_bFreeResetVars", 1}, {"m_nEffectSpeed", 16},
    };
    // The defaults of a new record are not the values older files get: m_bStoryRetry is 1 here but
    // 0 after loading a file that lacks it. The two lists must be kept apart.
    for (const Member& m : Layout()) {
        if (!m.get)
            continue;
        auto it = defaults.find(m.name);
        EXPECT_EQ(it != defaults.end() ? it->second : 0, m.get(s)) << m.name;
    }
    EXPECT_EQ("", s.m_strTitle.Str());
    // Exact places matter here, because the carry-over flags are addressed by index.
    EXPECT_EQ(std::vector<int64_t>({1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 1, 1, 0, 1, 1, 1, 0, 0, 0}),
              Ints(s.m_CarryOver));
    EXPECT_EQ(std::vector<int64_t>({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
              Ints(s.m_ResetAfterDeath));
    const char* labels[] = {"スコア", "スコア", "HP", "SP", "人"};
    const int digits[] = {4, 3, 0, 0, 2};
    ASSERT_EQ(5, s.m_StatusItems.Count());
    for (int i = 0; i < 5; ++i) {
        const cEdStatusItem& it = s.m_StatusItems.At(i);
        EXPECT_EQ(1, it.m_bShow);
        EXPECT_EQ(1, it.m_bSymbol);
        EXPECT_EQ(labels[i], it.m_strLabel.Str());
        EXPECT_EQ(digits[i], it.m_nDigits);
        EXPECT_EQ(1, it.m_bShowValue);
        EXPECT_EQ(i == 2 || i == 3 ? 33 : 0, it.m_nWarnValue);
        EXPECT_EQ(i == 2 || i == 3 ? 1 : 0, it.m_bWarnPercent);
    }
    ASSERT_EQ(4, s.m_Rankings.Count());
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(i < 3 ? 1 : 0, s.m_Rankings.At(i).m_bEnabled);
        EXPECT_EQ(std::vector<int64_t>(5, i < 3 ? 1 : 0), Ints(s.m_Rankings.At(i).m_Items));
    }
    EXPECT_EQ(std::vector<int64_t>({5, 5, 5, 99}), Ints(s.m_InitialLives));
    EXPECT_EQ(std::vector<int64_t>({1, 1, 1, 1}), Ints(s.m_InfiniteLives));
    EXPECT_EQ(kTexts, Strings(s.m_Texts));
    EXPECT_EQ(std::vector<std::string>(17, ""), Strings(s.m_SoundFiles));
    EXPECT_EQ(std::vector<int64_t>({0, 0, 0, 0}), Ints(s.m_BgmNumbers));
    EXPECT_EQ(std::vector<int64_t>({1, 1, 1, 1}), Ints(s.m_BgmLoop));
    EXPECT_EQ(kTitleMenu, MenuTexts(s.m_TitleMenu));
    EXPECT_EQ(kWorldMapMenu, MenuTexts(s.m_WorldMapMenu));
    EXPECT_EQ(kOptionMenu, MenuTexts(s.m_OptionMenu));
    // Pointers to the three menus, so one loop checks the items of the record itself and not of
    // copies.
    for (auto* menu : {&s.m_TitleMenu, &s.m_WorldMapMenu, &s.m_OptionMenu})
        for (auto& item : *menu)
            EXPECT_EQ(1, item.m_bShow);
    EXPECT_EQ(kIniKeys, IniKeys(s.m_IniItems));
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(kIniDefaults[static_cast<size_t>(i)], s.m_IniItems.At(i).m_nValue);
        EXPECT_EQ(i == 8 ? 1 : 0, s.m_IniItems.At(i).m_nType);
        EXPECT_EQ("", s.m_IniItems.At(i).m_strValue.Str());
    }
    // The game's global holds the same before start-up loads over it.
    EXPECT_EQ(0, SystemData.m_bTestFlowsAlways);
    EXPECT_EQ(kIniKeys, IniKeys(SystemData.m_IniItems));
}

TEST(SystemRecord, FontNamesAndOutOfRangeFonts)
{
    int n = 0;
    // The table ends with an empty name. Its 122 names therefore have the indexes 0 to 121, and
    // index 122 is the closing entry.
    while (FontNames[n][0] != '\0')
        ++n;
    EXPECT_EQ(122, n);
    EXPECT_STREQ("ＭＳ ゴシック", FontNames[59]);
    EXPECT_STREQ("ＭＳ Ｐゴシック", FontNames[60]);
    EXPECT_STREQ("Sydnie", FontNames[121]);
    // This table closes with an empty name too, so it has two depths, 0 and 1.
    EXPECT_STREQ("", BitmapDepthNames[2]);
    EXPECT_STREQ("256色(8bit) カラーパレットあり", BitmapDepthNames[0]);
    struct Case { int32_t font; const char* name; };
    const Case cases[] = {
        {0, "System"}, {60, "ＭＳ Ｐゴシック"}, {121, "Sydnie"},
        // The closing empty entry and everything outside the table fall back
        // to the default font.
        {122, "ＭＳ Ｐゴシック"}, {123, "ＭＳ Ｐゴシック"}, {-1, "ＭＳ Ｐゴシック"}, {INT32_MIN, "ＭＳ Ｐゴシック"},
    };
    for (const Case& c : cases) {
        cEdSystem s;
        // Set directly and without loading, so FontName itself has to cope with a number outside
        // the table.
        s.m_nFont = c.font;
        EXPECT_STREQ(c.name, s.FontName()) << c.font;
    }
}

TEST(SystemRecord, CurrentFileLoadsAndSavesByteIdentical)
{
    SystemVersionGuard g;
    BgmTable bgms(5);
    // At version 666 EraFile drops nothing, so the file has each list at full length.
    SysFile f = EraFile(666);
    std::vector<uint8_t> bytes = Build(f);
    cEdSystem s;
    // Starts at 1, so that a 0 afterwards must have come from LoadBytes.
    size_t rest = 1;
    ASSERT_TRUE(LoadBytes(s, bytes, &rest));
    EXPECT_EQ(0u, rest);
    ExpectMigrated(s, f);
    // Loading and saving a current file changes no byte, which also shows that Build and Save
    // agree on the order of fields and lists.
    EXPECT_EQ(tw_test::Hex(bytes), tw_test::Hex(SaveBytes(s)));
    // The default record too: its empty texts are the length word 1 alone.
    cEdSystem d;
    std::vector<uint8_t> saved = SaveBytes(d);
    cEdSystem back;
    ASSERT_TRUE(LoadBytes(back, saved));
    EXPECT_EQ(tw_test::Hex(saved), tw_test::Hex(SaveBytes(back)));
}

TEST(SystemRecord, OlderFilesMigrate)
{
    SystemVersionGuard g;
    BgmTable bgms(5);
    // tweak changes the described file before it is built, and check looks at what ExpectMigrated
    // leaves out because it depends on the single version or on the values in the file.
    struct Case {
        uint32_t version;
        std::function<void(SysFile&)> tweak;
        std::function<void(const cEdSystem&)> check;
    };
    auto none = [](SysFile&) {};
    // Many of the versions stand on the two sides of a change, such as 259 and 260, 285 and 286,
    // 566 and 567 or 616 and 617, so a limit that is off by one fails.
    const Case cases[] = {
        {100, none, [](const cEdSystem& s) {
             // 256-colour bitmaps then: the colour cycle is on.
             EXPECT_EQ(1, s.m_bColourAnimation);
             // This switch is stored only from 637 on. Files up to 616 load it as 1, files from
             // 617 to 636 as 0.
             EXPECT_EQ(1, s.m_bCompatBlockSummon);
         }},
        {168, none, [](const cEdSystem& s) { EXPECT_EQ(1, s.m_bColourAnimation); }},
        {200, none, [](const cEdSystem& s) {
             // The bitmap depth the file holds (125) is not 256 colours.
             EXPECT_EQ(0, s.m_bColourAnimation);
             EXPECT_EQ(60, s.m_nFont);
             EXPECT_EQ(0, s.m_bStoryRetry);
             EXPECT_EQ(0, s.m_bChallengeRetry);
             EXPECT_EQ(1, s.m_bCompatAutoScroll);
             EXPECT_EQ(0, s.m_CarryOver.At(9));
             EXPECT_EQ("Direct3D", s.m_IniItems.At(0).m_strKey.Str());
             // The key is missing in this file and was put in front, which moves the other keys
             // one place on.
             EXPECT_EQ(1, s.m_IniItems.At(0).m_nValue);
         }},
        {203, [](SysFile& f) { f.fields["m_nBitmapDepth"] = 0; },
         [](const cEdSystem& s) { EXPECT_EQ(1, s.m_bColourAnimation); }},
        // Versions 221 to 259 hold a value between the auto-scroll switch
        // and the giant flyer switch that is dropped.
        {221, [](SysFile& f) { f.fields["(dropped)"] = 777; }, [](const cEdSystem&) {}},
        {259, none, [](const cEdSystem& s) { EXPECT_EQ(1, s.m_bCompatGiantFlyer); }},
        {260, none, [](const cEdSystem& s) { EXPECT_EQ(1, s.m_bCompatGiantFlyer); }},
        {285, [](SysFile& f) { f.ini[2].value = 3; }, [](const cEdSystem& s) {
             // In the file VSync is the third entry; with Direct3D inserted before it, it is the
             // fourth.
             EXPECT_EQ("VSync", s.m_IniItems.At(3).m_strKey.Str());
             EXPECT_EQ(2, s.m_IniItems.At(3).m_nValue);
         }},
        {286, none, [](const cEdSystem& s) {
             // Only files from before the remap are remapped: VSync keeps 13.
             EXPECT_EQ(13, s.m_IniItems.At(3).m_nValue);
         }},
        {566, none, [](const cEdSystem&) {}},
        {567, none, [](const cEdSystem&) {}},
        {586, none, [](const cEdSystem&) {}},
        {616, none, [](const cEdSystem& s) { EXPECT_EQ(1, s.m_bCompatBlockSummon); }},
        {617, none, [](const cEdSystem& s) { EXPECT_EQ(0, s.m_bCompatBlockSummon); }},
        {636, none, [](const cEdSystem& s) { EXPECT_EQ(0, s.m_bCompatBlockSummon); }},
    };
    for (const Case& c : cases) {
        // Adds the version to each failure message, since the checks are made in functions shared
        // by all cases.
        SCOPED_TRACE(c.version);
        SysFile f = EraFile(c.version);
        // Must run between EraFile, which fills the lists the tweak may change, and Build, which
        // reads them.
        c.tweak(f);
        cEdSystem s;
        // Every member holds a value no version gives it: the ones a file
        // lacks must be set by the migration, not kept.
        for (const Member& m : Layout())
            if (m.set)
                m.set(s, 77);
        size_t rest = 1;
        ASSERT_TRUE(LoadBytes(s, Build(f), &rest));
        // Nothing left over means that each value of the old layout was read or skipped, the
        // dropped one of versions 221 to 259 included.
        EXPECT_EQ(0u, rest);
        ExpectMigrated(s, f);
        c.check(s);
        // Saved in the current layout, and read back as such.
        std::vector<uint8_t> saved = SaveBytes(s);
        // A second load and save must give the same bytes, so a migrated record has settled and is
        // not migrated again.
        cEdSystem back;
        ASSERT_TRUE(LoadBytes(back, saved));
        EXPECT_EQ(tw_test::Hex(saved), tw_test::Hex(SaveBytes(back)));
    }
}

TEST(SystemRecord, MusicNumbersOutsideTheTableBecomeNone)
{
    SystemVersionGuard g;
    BgmTable bgms(5);
    SysFile f = EraFile(666);
    // With five records the numbers 0 to 4 are valid: 4 stays, while 7, 5 and -1 become 0. 5 is
    // tried because it is just past the end.
    f.bgm = {7, 4, 5, -1};
    cEdSystem s;
    ASSERT_TRUE(LoadBytes(s, Build(f)));
    EXPECT_EQ(std::vector<int64_t>({0, 4, 0, 0}), Ints(s.m_BgmNumbers));
    s.m_BgmNumbers.At(0) = 6;
    s.m_BgmNumbers.At(1) = 3;
    // Called for its effect on the record: saving corrects the numbers in memory too, so the 6 is
    // 0 afterwards and the 3 stays.
    SaveBytes(s);
    EXPECT_EQ(std::vector<int64_t>({0, 3, 0, 0}), Ints(s.m_BgmNumbers));
}

TEST(SystemRecord, ListStringsAreCutAsRecordStrings)
{
    SystemVersionGuard g;
    BgmTable bgms(5);
    cEdSystem s;
    s.m_Texts.At(0) = cString(std::string(6000, 'a'));
    // The length 5 is given because a string made from the literal alone would already end at the
    // zero byte inside it.
    s.m_Texts.At(1) = cString(std::string("ab\0cd", 5));
    std::vector<uint8_t> saved = SaveBytes(s);
    // The cut is made in the record itself and not only in the saved bytes: after saving, the text
    // has 5119 characters and the other one ends before its zero byte.
    EXPECT_EQ(5119, s.m_Texts.At(0).GetLength());
    EXPECT_EQ("ab", s.m_Texts.At(1).Str());
    cEdSystem back;
    ASSERT_TRUE(LoadBytes(back, saved));
    EXPECT_EQ(std::string(5119, 'a'), back.m_Texts.At(0).Str());
    EXPECT_EQ("ab", back.m_Texts.At(1).Str());
    // Texts of the lists keep their carriage returns; the title does not.
    g_bStripCR = true;
    // Both texts hold the same kind of line break, so the different results below come from where
    // each is stored: the title belongs to the record's own strings, the other to a list.
    s.m_strTitle = "a\r\nb";
    s.m_Texts.At(2) = "c\r\nd";
    saved = SaveBytes(s);
    ASSERT_TRUE(LoadBytes(back, saved));
    EXPECT_EQ("a\nb", back.m_strTitle.Str());
    EXPECT_EQ("c\r\nd", back.m_Texts.At(2).Str());
}

TEST(SystemRecord, DamagedFilesAreRefusedWithoutHugeAllocations)
{
    SystemVersionGuard g;
    BgmTable bgms(5);
    std::vector<uint8_t> good = Build(EraFile(666));
    // Every cut of a good file is refused.
    for (size_t n = 4; n < good.size(); ++n) {
        // The cuts begin at 4 bytes, so the version word is whole and the refusal comes from the
        // record and not from the first check in LoadBytes.
        cEdSystem s;
        EXPECT_FALSE(LoadBytes(s, std::vector<uint8_t>(good.begin(), good.begin() + n))) << n;
    }
    // A huge count in place of each list's count (and of a string length) is
    // refused before anything is sized by it.
    cEdSystem probe;
    cDataFile f = cDataFile::FromBytes(good);
    uint32_t v;
    f.ReadU32(v);
    g_nFileVersion = v;
    // The qualified call runs only the base class part, which reads the blocks and the title. The
    // position afterwards is where the first list begins, found without working out the record's
    // length by hand.
    ASSERT_TRUE(probe.cSerialData::Load(f));
    size_t listsAt = f.Position();
    for (uint32_t huge : {0x7FFFFFFFu, 0xFFFFFFFFu, 0x10000000u}) {
        // Each value is put into a new copy of the good file, so that the count is the only
        // damage.
        std::vector<uint8_t> bad = good;
        // Replaces the count of 25. The three values include the largest positive int32 and the
        // largest uint32, which would be -1 if it were read as signed.
        std::memcpy(&bad[listsAt], &huge, 4);  // the carry-over count
        cEdSystem s;
        EXPECT_FALSE(LoadBytes(s, bad)) << huge;
    }
    // The first text's length word: the texts follow the rankings.
    SysFile small = EraFile(666);
    // A single short text, so that its stored form, a length word of 2 and the letter, can be
    // found by a search.
    small.texts = {"x"};
    std::vector<uint8_t> b = Build(small);
    auto at = std::search(b.begin(), b.end(), std::begin("\x02\0\0\0x"), std::begin("\x02\0\0\0x") + 5);
    ASSERT_NE(b.end(), at);
    // The largest positive int32 in the file's byte order, lowest byte first.
    const uint8_t hugeLen[4] = {0xFF, 0xFF, 0xFF, 0x7F};
    // Overwrites only the length word; the letter and all that follows stay as they were.
    std::copy(hugeLen, hugeLen + 4, at);
    cEdSystem s;
    EXPECT_FALSE(LoadBytes(s, b));
}
