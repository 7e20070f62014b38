/*
 * Checks how the database records are laid out in bytes, how records of older data versions are
 * read, and how damaged ones are refused. A record is a block count and its blocks, a string count
 * and its strings, then for some classes a counted list of child records. Saving follows the
 * global g_nDataVersion and loading follows g_nFileVersion, so the helpers set these around a call
 * and VersionGuard restores them. Expected and hostile input is built by hand with Bytes,
 * independently of the save code. The last test leaves files aside and checks how cDatabase
 * replaces references that are out of range.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/data/records/Database.h"
#include "tests/support/TestSupport.h"

using tw_test::Bytes;
using tw_test::Hex;

namespace {

// The member initialisers read the globals before the constructor body changes them. The
// destructor puts them back even when a failed ASSERT leaves the test early.
struct VersionGuard {
    uint32_t data = g_nDataVersion, file = g_nFileVersion;
    bool strip = g_bStripCR;
    // Fixes the writing version at 666 for the expected layouts. The file version is left alone
    // here, since LoadAtVersion sets it for each load.
    VersionGuard() { g_nDataVersion = 666; g_bStripCR = false; }
    ~VersionGuard() { g_nDataVersion = data; g_nFileVersion = file; g_bStripCR = strip; }
};

// The record as the current version writes it (no version word).
template <class T>
std::vector<uint8_t> SaveBytes(T& r)
{
    cDataFile f = cDataFile::ToMemory();
    // An EXPECT, because ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(r.Save(f));
    return f.Bytes();
}

// The record as a program of data version v would have written it.
template <class T>
std::vector<uint8_t> SaveBytesAs(T& r, uint32_t v)
{
    // The version is changed for this one save only; whatever the test saves next is in the
    // current layout again.
    uint32_t keep = g_nDataVersion;
    g_nDataVersion = v;
    std::vector<uint8_t> b = SaveBytes(r);
    g_nDataVersion = keep;
    return b;
}

// Loads a record written by version v; true when it loaded and used every byte.
template <class T>
bool LoadAtVersion(T& r, uint32_t v, const std::vector<uint8_t>& bytes)
{
    // The bytes hold no version word, so the reader has to be told before Load. The value stays
    // set after the call.
    g_nFileVersion = v;
    cDataFile f = cDataFile::FromBytes(bytes);
    bool ok = r.Load(f);
    // Bytes left over would mean that the field list for this version is shorter than what was
    // written, even though Load itself succeeded.
    return ok && f.Remaining() == 0;
}

// Bytes of a default pattern of an animation.
Bytes& Pattern(Bytes& b, int32_t cell = 0, int32_t time = 1, int32_t run = 0)
{
    // Three blocks of four bytes and no strings, 20 bytes in all. The builder passed in is
    // returned, so calls can be chained.
    return b.u32(3).i32(cell).i32(time).i32(run).u32(0);
}

// Bytes of an animation with one pattern; before version 55 without preview members.
Bytes& Anime(Bytes& b, uint32_t v, const std::string& name, int32_t cell = 0)
{
    // The preview members take 2 + 1 + 2 = 5 bytes in three blocks. Older records have a block
    // count of 0 in their place.
    if (v >= 55)
        b.u32(3).u16(0).u8(1).u16(0);
    else
        b.u32(0);
    // One string, the name, and then the list with a count of 1.
    b.u32(1).str(name).u32(1);
    return Pattern(b, cell);
}

} // namespace

// Each class's default record in the byte layout of its field list.
TEST(DbRecords, DefaultRecordsSaveToTheirLayout)
{
    VersionGuard g;
    struct Case {
        const char* name;
        std::function<std::vector<uint8_t>()> save;
        std::vector<uint8_t> expect;
    };
    // Wraps a copy of the record, so that different classes fit into one table. The lambda is
    // mutable because SaveBytes takes a non-const reference.
    auto save = [](auto record) { return [record]() mutable { return SaveBytes(record); }; };

    Bytes pattern;
    Pattern(pattern);
    Bytes anime;
    Anime(anime, 666, "");
    Bytes set;
    // The three shifts default to 4, 8 and 0. The slots follow the set's own empty name, and each
    // carries its name even in a default record.
    set.u32(3).i32(4).i32(8).i32(0).u32(1).str("").u32(4);
    for (const char* slot : {"立ち", "立ち移動", "飛行", "飛行移動"})
        Anime(set, 666, slot);
    Bytes kindEffect;
    // Two blocks but six numbers: the kind is one block of 4 bytes and the five parameters
    // together are one block of 20.
    kindEffect.u32(2).i32(1).i32(0).i32(0).i32(0).i32(0).i32(0).u32(1).str("");
    Bytes fileEntry;
    fileEntry.u32(1).i32(0).u32(2).str("").str("");

    // A lone cDbSwordPos has 0 as its tenth member, while the position inside a default
    // cDbSwordType has 1, so the two expectations differ on purpose.
    const Case cases[] = {
        {"cDbAnimePattern", save(cDbAnimePattern()), pattern.b},
        {"cDbAnime", save(cDbAnime()), anime.b},
        {"cDbAnimeSet", save(cDbAnimeSet()), set.b},
        {"cDbCharaExcBmp", save(cDbCharaExcBmp()), Bytes().u32(3).i32(0).i32(0).i32(2).u32(2).str("").str("").b},
        {"cDbSwordPos", save(cDbSwordPos()),
         Bytes().u32(10).i32(0).i32(0).i32(1).i32(0).i32(0).i32(0).i32(0).i32(0).i32(0).i32(0).u32(0).b},
        {"cDbSwordType", save(cDbSwordType()),
         Bytes().u32(1).i32(0).u32(3).str("").str("").str("")
             .u32(1).u32(10).i32(0).i32(0).i32(1).i32(0).i32(0).i32(0).i32(0).i32(0).i32(0).i32(1).u32(0).b},
        {"cDbEffectPattern", save(cDbEffectPattern()), Bytes().u32(2).i32(0).i32(1).u32(0).b},
        {"cDbEffect", save(cDbEffect()), Bytes().u32(4).i32(0).i32(32).i32(32).i32(0).u32(2).str("").str("").u32(0).b},
        {"cDbCharaEffect", save(cDbCharaEffect()), kindEffect.b},
        {"cDbScrEffect", save(cDbScrEffect()), kindEffect.b},
        {"cDbPicture", save(cDbPicture()), fileEntry.b},
        {"cDbSound", save(cDbSound()), fileEntry.b},
        {"cDbBgm", save(cDbBgm()), fileEntry.b},
    };
    for (const Case& c : cases) {
        // Names the class in a failure message, as the loop reports the same line for each case.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Hex(c.expect), Hex(c.save()));
    }
    // A sound record is 20 bytes: block count, flag, string count, two empty strings.
    EXPECT_EQ(20u, fileEntry.b.size());
}

// Filled records: members in declaration order, blocks before strings, texts byte for byte.
TEST(DbRecords, FilledRecordsSaveTheirMembersInOrder)
{
    VersionGuard g;
    cDbCharaExcBmp bmp;
    bmp.m_strName = "勇者";
    bmp.m_bSameAsFileName = 1;
    bmp.m_strPath = "bmp\\chara.bmp";
    bmp.m_bGiant = 1;
    bmp.m_nGiantSize = 10;
    EXPECT_EQ(Hex(Bytes().u32(3).i32(1).i32(1).i32(10).u32(2).str("勇者").str("bmp\\chara.bmp").b), Hex(SaveBytes(bmp)));
    // "勇者" in code page 932.
    EXPECT_EQ(Hex({0x97, 0x45, 0x8E, 0xD2}), Hex(std::vector<uint8_t>(bmp.m_strName.c_str(), bmp.m_strName.c_str() + 4)));

    cDbAnime anime;
    anime.m_strName = "歩き";
    anime.m_wSampleNo = 119;
    anime.m_bySampleKind = 4;
    anime.m_wSampleCell = 19;
    anime.m_Patterns.At(0).m_nCell = 299;
    // Added to the pattern that a default animation already has, so the list count becomes 2.
    anime.m_Patterns.emplace_back();
    anime.m_Patterns.At(1).m_nTime = 9999;
    anime.m_Patterns.At(1).m_bRunCommand = 1;
    Bytes a;
    // The widths matter here: 119 and 19 take two bytes and 4 takes one, with no padding between
    // them.
    a.u32(3).u16(119).u8(4).u16(19).u32(1).str("歩き").u32(2);
    Pattern(a, 299, 1, 0);
    Pattern(a, 0, 9999, 1);
    EXPECT_EQ(Hex(a.b), Hex(SaveBytes(anime)));

    cDbScrEffect scr;
    scr.m_strName = "揺れ";
    scr.m_nKind = 12;
    const int32_t params[5] = {10, 1500, 5, -320, -240};
    for (int i = 0; i < 5; ++i)
        scr.m_Params[i] = params[i];
    EXPECT_EQ(Hex(Bytes().u32(2).i32(12).i32(10).i32(1500).i32(5).i32(-320).i32(-240).u32(1).str("揺れ").b),
              Hex(SaveBytes(scr)));

    cDbSwordType sword;
    sword.m_strName = "剣";
    sword.m_bSameAsFileName = 1;
    sword.m_strLeftPath = "L";
    sword.m_strRightPath = "R";
    // A default sword type already holds one position; the reference fills that one in place.
    cDbSwordPos& p = sword.m_Positions.At(0);
    p.m_nOffsetX = -320;
    p.m_nOffsetY = 240;
    p.m_bFlipX = 0;
    p.m_bFlipY = 1;
    p.m_nDirection = 3;
    p.m_nSrcX = 639;
    p.m_nSrcY = 479;
    p.m_nWidth = 640;
    p.m_nHeight = 480;
    p.m_nTime = 999;
    EXPECT_EQ(Hex(Bytes().u32(1).i32(1).u32(3).str("剣").str("L").str("R").u32(1)
                      .u32(10).i32(-320).i32(240).i32(0).i32(1).i32(3).i32(639).i32(479).i32(640).i32(480).i32(999)
                      .u32(0).b),
              Hex(SaveBytes(sword)));
}

// The field list of every class for the versions around each threshold.
TEST(DbRecords, FieldListsFollowTheDataVersion)
{
    // Blocks and bytes are checked apart because a block can be wider than four bytes: the effects
    // have 2 blocks but 24 bytes.
    struct Layout {
        int blocks, bytes, strings;
    };
    struct Case {
        const char* name;
        cSerialData* record;
        std::function<Layout(uint32_t)> layout;
    };
    cDbAnimePattern pattern;
    cDbAnime anime;
    cDbAnimeSet set;
    cDbCharaExcBmp bmp;
    cDbSwordPos pos;
    cDbSwordType sword;
    cDbEffectPattern ePattern;
    cDbEffect effect;
    cDbCharaEffect chara;
    cDbScrEffect scr;
    cDbPicture picture;
    cDbSound sound;
    cDbBgm bgm;
    // Pictures, sounds and BGM share a layout: two strings, and from version 151 one flag of four
    // bytes.
    auto fileEntry = [](uint32_t v) { return v >= 151 ? Layout{1, 4, 2} : Layout{0, 0, 2}; };
    // Some classes change more than once: cDbCharaExcBmp has no blocks up to 151, one from 152 and
    // three from 172. Others, such as cDbEffectPattern, are the same in all versions.
    const Case cases[] = {
        {"cDbAnimePattern", &pattern, [](uint32_t) { return Layout{3, 12, 0}; }},
        {"cDbAnime", &anime, [](uint32_t v) { return v >= 55 ? Layout{3, 5, 1} : Layout{0, 0, 1}; }},
        {"cDbAnimeSet", &set, [](uint32_t v) { return v >= 119 ? Layout{3, 12, 1} : Layout{2, 8, 1}; }},
        {"cDbCharaExcBmp", &bmp,
         [](uint32_t v) { return v >= 172 ? Layout{3, 12, 2} : v >= 152 ? Layout{1, 4, 2} : Layout{0, 0, 2}; }},
        {"cDbSwordPos", &pos, [](uint32_t v) { return v >= 138 ? Layout{10, 40, 0} : Layout{8, 32, 0}; }},
        {"cDbSwordType", &sword, [](uint32_t v) { return v >= 151 ? Layout{1, 4, 3} : Layout{0, 0, 3}; }},
        {"cDbEffectPattern", &ePattern, [](uint32_t) { return Layout{2, 8, 0}; }},
        {"cDbEffect", &effect, [](uint32_t v) { return v >= 151 ? Layout{4, 16, 2} : Layout{3, 12, 2}; }},
        {"cDbCharaEffect", &chara, [](uint32_t) { return Layout{2, 24, 1}; }},
        {"cDbScrEffect", &scr, [](uint32_t) { return Layout{2, 24, 1}; }},
        {"cDbPicture", &picture, fileEntry},
        {"cDbSound", &sound, fileEntry},
        {"cDbBgm", &bgm, fileEntry},
    };
    for (const Case& c : cases) {
        // The versions come in pairs around a change, such as 54 and 55 or 171 and 172, so a
        // threshold that is off by one fails on one side.
        for (uint32_t v : {1u, 54u, 55u, 118u, 119u, 137u, 138u, 150u, 151u, 152u, 153u, 171u, 172u, 510u, 511u, 666u}) {
            SCOPED_TRACE(std::string(c.name) + " version " + std::to_string(v));
            // Declaring again replaces the list instead of adding to it; otherwise the counts
            // would grow from round to round on the same record.
            c.record->DeclareFields(v);
            Layout e = c.layout(v);
            EXPECT_EQ(e.blocks, c.record->FieldCount());
            EXPECT_EQ(static_cast<size_t>(e.bytes), c.record->BlockBytes());
            EXPECT_EQ(e.strings, c.record->StringCount());
        }
        // Leaves the record with the field list of the current version after the last round.
        c.record->DeclareFields(g_nDataVersion);
    }
}

// A record written by any older version loads whole and saves again in the current layout.
TEST(DbRecords, RecordsOfEveryOlderVersionLoadAndSaveInTheCurrentLayout)
{
    VersionGuard g;
    cDbAnimeSet set;
    set.m_strName = "主人公";
    set.m_nFlyShift = 3;
    // The second slot gets two patterns, so nested lists of different lengths pass through the
    // round trip.
    set.m_Slots.At(1).m_Patterns.emplace_back();
    cDbSwordType sword;
    sword.m_Positions.emplace_back();
    cDbEffect effect;
    effect.m_Patterns.resize(3);
    cDbCharaEffect chara;
    chara.m_nKind = 13;
    for (uint32_t v : {1u, 54u, 55u, 118u, 119u, 127u, 128u, 137u, 138u, 150u, 151u, 152u, 153u, 171u, 172u, 510u, 511u, 665u}) {
        SCOPED_TRACE("version " + std::to_string(v));
        // Takes the empty record by value, so each call loads into a new one. The ASSERT inside
        // leaves only this lambda, and the remaining classes are still checked.
        auto check = [v](auto& record, auto fresh) {
            ASSERT_TRUE(LoadAtVersion(fresh, v, SaveBytesAs(record, v)));
            // Saved as 666 afterwards, whatever the file's version.
            std::vector<uint8_t> again = SaveBytes(fresh);
            decltype(fresh) back;
            EXPECT_TRUE(LoadAtVersion(back, 666, again));
            // The loaded record is compared with its own second save, not with the source. An old
            // file cannot carry everything: m_nFlyShift = 3 has no place in a set before version
            // 119.
            EXPECT_EQ(Hex(again), Hex(SaveBytes(back)));
        };
        check(set, cDbAnimeSet());
        check(sword, cDbSwordType());
        check(effect, cDbEffect());
        check(chara, cDbCharaEffect());
        cDbCharaExcBmp bmp;
        check(bmp, cDbCharaExcBmp());
        cDbBgm bgm;
        check(bgm, cDbBgm());
    }
}

TEST(DbRecords, AnimeSetOlderThan119KeepsFourSlotsAndRenamesTheFlyingOnes)
{
    VersionGuard g;
    Bytes b;
    // Two shifts only, as the third came with version 119, and six slots where the current set has
    // four.
    b.u32(2).i32(5).i32(9).u32(1).str("set").u32(6);
    // Name and cell number both carry the index, so a slot that was moved or rebuilt would be
    // seen.
    for (int i = 0; i < 6; ++i)
        Anime(b, 118, "s" + std::to_string(i), i);
    cDbAnimeSet set;
    ASSERT_TRUE(LoadAtVersion(set, 118, b.b));
    EXPECT_STREQ("set", set.m_strName.c_str());
    EXPECT_EQ(5, set.m_nInvincibleShift);
    EXPECT_EQ(9, set.m_nBlockShift);
    // Not in a version-118 file, so it keeps its default.
    EXPECT_EQ(0, set.m_nFlyShift);
    ASSERT_EQ(4, set.m_Slots.Count());
    // Slots 0 and 1 keep the names from the file, 2 and 3 are given the flying names, and 4 and 5
    // are dropped.
    const char* names[] = {"s0", "s1", "飛行", "飛行移動"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_STREQ(names[i], set.m_Slots.At(i).m_strName.c_str()) << i;
        // The patterns stay.
        EXPECT_EQ(i, set.m_Slots.At(i).m_Patterns.At(0).m_nCell) << i;
    }
}

TEST(DbRecords, AnimeSetSlotCountsBefore128AreMadeFourAndLaterOnesKept)
{
    VersionGuard g;
    for (uint32_t v : {127u, 128u}) {
        SCOPED_TRACE(v);
        Bytes b;
        // The list holds two slots, fewer than the four a default set has.
        b.u32(3).i32(4).i32(8).i32(7).u32(1).str("").u32(2);
        Anime(b, v, "a", 11);
        Anime(b, v, "b", 12);
        cDbAnimeSet set;
        ASSERT_TRUE(LoadAtVersion(set, v, b.b));
        EXPECT_EQ(7, set.m_nFlyShift);
        // From 128 on the count in the file is taken as it is, so the set ends up with two slots
        // although it had four before the load.
        if (v == 128) {
            ASSERT_EQ(2, set.m_Slots.Count());
            EXPECT_STREQ("b", set.m_Slots.At(1).m_strName.c_str());
            continue;
        }
        // Version 127 is filled up to four: the two slots from the file stay in front and the
        // missing ones are appended with their names.
        ASSERT_EQ(4, set.m_Slots.Count());
        EXPECT_STREQ("a", set.m_Slots.At(0).m_strName.c_str());
        EXPECT_EQ(12, set.m_Slots.At(1).m_Patterns.At(0).m_nCell);
        EXPECT_STREQ("飛行", set.m_Slots.At(2).m_strName.c_str());
        EXPECT_STREQ("飛行移動", set.m_Slots.At(3).m_strName.c_str());
        // The appended slots are default animations.
        const cDbAnime& added = set.m_Slots.At(3);
        EXPECT_EQ(1, added.m_bySampleKind);
        ASSERT_EQ(1, added.m_Patterns.Count());
        EXPECT_EQ(1, added.m_Patterns.At(0).m_nTime);
    }
}

TEST(DbRecords, Version54AnimationsGetTheDefaultPreview)
{
    VersionGuard g;
    // A table record and the slots of a set, both without preview members.
    Bytes a;
    // For version 54 the helper writes a block count of 0, so the name follows at once.
    Anime(a, 54, "古い", 5);
    cDbAnime anime;
    ASSERT_TRUE(LoadAtVersion(anime, 54, a.b));
    EXPECT_STREQ("古い", anime.m_strName.c_str());
    EXPECT_EQ(0, anime.m_wSampleNo);
    EXPECT_EQ(1, anime.m_bySampleKind);
    EXPECT_EQ(0, anime.m_wSampleCell);
    EXPECT_EQ(5, anime.m_Patterns.At(0).m_nCell);

    Bytes s;
    s.u32(2).i32(4).i32(8).u32(1).str("").u32(4);
    for (int i = 0; i < 4; ++i)
        Anime(s, 54, "x");
    cDbAnimeSet set;
    // 3 is not the default, so finding 1 afterwards shows that the load reset the preview members
    // and did not simply leave them.
    for (cDbAnime& slot : set.m_Slots)
        slot.m_bySampleKind = 3;
    ASSERT_TRUE(LoadAtVersion(set, 54, s.b));
    for (const cDbAnime& slot : set.m_Slots) {
        EXPECT_EQ(1, slot.m_bySampleKind);
        EXPECT_EQ(0, slot.m_wSampleNo);
        EXPECT_EQ(0, slot.m_wSampleCell);
    }
}

// The same-as-file-name flag means something from version 153 only.
TEST(DbRecords, SameAsFileNameFlagIsClearedBefore153)
{
    VersionGuard g;
    struct Case {
        const char* name;
        // cDbCharaExcBmp got the flag one version later than the other classes, so the version
        // just before it differs by case.
        uint32_t first;  // first version whose files hold the flag
        std::function<int32_t(uint32_t)> roundTrip;  // flag 1 saved as version v, loaded back
    };
    // The source record always has the flag set to 1, so a 0 after the load comes from the version
    // rule and not from the data.
    auto trip = [](auto record) {
        return [record](uint32_t v) mutable {
            record.m_bSameAsFileName = 1;
            decltype(record) loaded;
            loaded.m_bSameAsFileName = 5;  // a value from before the load
            EXPECT_TRUE(LoadAtVersion(loaded, v, SaveBytesAs(record, v)));
            return loaded.m_bSameAsFileName;
        };
    };
    const Case cases[] = {
        {"cDbCharaExcBmp", 152, trip(cDbCharaExcBmp())}, {"cDbSwordType", 151, trip(cDbSwordType())},
        {"cDbEffect", 151, trip(cDbEffect())},           {"cDbPicture", 151, trip(cDbPicture())},
        {"cDbBgm", 151, trip(cDbBgm())},                 {"cDbSound", 151, trip(cDbSound())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(0, c.roundTrip(c.first - 1));  // not in the file: cleared all the same
        EXPECT_EQ(0, c.roundTrip(c.first));
        // At 152 all six classes have the flag in their files, and it is still cleared after being
        // read.
        EXPECT_EQ(0, c.roundTrip(152));
        EXPECT_EQ(1, c.roundTrip(153));
        EXPECT_EQ(1, c.roundTrip(666));
    }
    // A hand-made version-152 special bitmap holding 1, and a version-153 one.
    for (uint32_t v : {152u, 153u}) {
        cDbCharaExcBmp bmp;
        // One block fits both versions, since the layout with a single flag runs from 152 to 171.
        // Only the meaning of the flag changes between them.
        ASSERT_TRUE(LoadAtVersion(bmp, v, Bytes().u32(1).i32(1).u32(2).str("n").str("p").b));
        EXPECT_EQ(v == 153 ? 1 : 0, bmp.m_bSameAsFileName);
        EXPECT_STREQ("p", bmp.m_strPath.c_str());
        // The giant members came with version 172: the defaults stay.
        EXPECT_EQ(0, bmp.m_bGiant);
        EXPECT_EQ(2, bmp.m_nGiantSize);
    }
}

TEST(DbRecords, SwordPositionsBefore138KeepTheFlipDefaults)
{
    VersionGuard g;
    Bytes b;
    // Before version 151 there is no flag, so the sword type has 0 blocks; its three strings and
    // two positions follow.
    b.u32(0).u32(3).str("剣").str("l.bmp").str("r.bmp").u32(2);
    // Eight blocks instead of ten: the two flips are missing between the offsets and the
    // direction. Here 2 is the direction, 10 and 20 the source, 30 and 40 the size and 5 the time.
    for (int i = 0; i < 2; ++i)
        b.u32(8).i32(3 + i).i32(-4).i32(2).i32(10).i32(20).i32(30).i32(40).i32(5).u32(0);
    cDbSwordType sword;
    ASSERT_TRUE(LoadAtVersion(sword, 137, b.b));
    EXPECT_STREQ("r.bmp", sword.m_strRightPath.c_str());
    ASSERT_EQ(2, sword.m_Positions.Count());
    for (int i = 0; i < 2; ++i) {
        const cDbSwordPos& p = sword.m_Positions.At(i);
        EXPECT_EQ(3 + i, p.m_nOffsetX);
        EXPECT_EQ(-4, p.m_nOffsetY);
        // The flip defaults differ, 1 for X and 0 for Y, so a reader that filled both with zero
        // would fail here.
        EXPECT_EQ(1, p.m_bFlipX);
        EXPECT_EQ(0, p.m_bFlipY);
        EXPECT_EQ(2, p.m_nDirection);
        EXPECT_EQ(10, p.m_nSrcX);
        EXPECT_EQ(40, p.m_nHeight);
        EXPECT_EQ(5, p.m_nTime);
    }
}

// Kinds that gained a roughness parameter in version 511 get its default.
TEST(DbRecords, EffectsBefore511GetTheRoughnessDefault)
{
    VersionGuard g;
    struct Case {
        bool screen;
        uint32_t version;
        int32_t kind;
        int32_t p3, p4;  // expected parameters 3 and 4 (the file holds 0 and 7, 0 and 0)
    };
    // The place of the default depends on the kind. For characters, kinds 4 and 5 get 2 in
    // parameter 4 and kind 10 gets 2 in parameter 3. For the screen, kind 6 gets 8 and kind 7 gets
    // 10 in parameter 4, and kind 10 gets 8 in parameter 3. Other kinds and files from 511 on keep
    // their zeros.
    const Case cases[] = {
        {false, 510, 4, 0, 2},  {false, 510, 5, 0, 2},  {false, 510, 10, 2, 0}, {false, 510, 1, 0, 0},
        {false, 510, 12, 0, 0}, {false, 511, 4, 0, 0},  {false, 511, 10, 0, 0}, {false, 100, 5, 0, 2},
        {true, 510, 6, 0, 8},   {true, 510, 7, 0, 10},  {true, 510, 10, 8, 0},  {true, 510, 4, 0, 0},
        {true, 511, 6, 0, 0},   {true, 511, 10, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.screen ? "screen" : "character") + " kind " + std::to_string(c.kind) +
                     " version " + std::to_string(c.version));
        // Parameters 0 to 2 hold 5, 1 and 2 and the last two hold 0, so a default that lands in
        // the wrong place changes a value checked below.
        std::vector<uint8_t> b = Bytes().u32(2).i32(c.kind).i32(5).i32(1).i32(2).i32(0).i32(0).u32(1).str("e").b;
        // Both effect classes share this base, which lets one set of checks serve for either.
        cDbKindEffect* loaded;
        cDbCharaEffect chara;
        cDbScrEffect scr;
        if (c.screen) {
            ASSERT_TRUE(LoadAtVersion(scr, c.version, b));
            loaded = &scr;
        } else {
            ASSERT_TRUE(LoadAtVersion(chara, c.version, b));
            loaded = &chara;
        }
        EXPECT_EQ(c.kind, loaded->m_nKind);
        EXPECT_EQ(5, loaded->m_Params[0]);
        EXPECT_EQ(1, loaded->m_Params[1]);
        EXPECT_EQ(2, loaded->m_Params[2]);
        EXPECT_EQ(c.p3, loaded->m_Params[3]);
        EXPECT_EQ(c.p4, loaded->m_Params[4]);
    }
}

TEST(DbRecords, SetDefaultRestoresTheDefaults)
{
    cDbAnimeSet set;
    set.m_nInvincibleShift = 99;
    // Two slots too many: SetDefault has to cut the list back to four.
    set.m_Slots.resize(6);
    set.m_Slots.At(0).m_strName = "x";
    set.m_Slots.At(0).m_Patterns.resize(3);
    set.SetDefault();
    EXPECT_EQ(4, set.m_nInvincibleShift);
    // Four slots, named after their use; a kept slot keeps its frames.
    ASSERT_EQ(4, set.m_Slots.Count());
    for (int i = 0; i < 4; ++i)
        EXPECT_STREQ(AnimeSetSlotNames[i], set.m_Slots.At(i).m_strName.c_str());
    // Only the slot's name is reset; its three patterns survive.
    EXPECT_EQ(3, set.m_Slots.At(0).m_Patterns.Count());
    // With no slot left to keep, the four are built anew, and the set then saves to the same bytes
    // as a fresh one.
    set.m_Slots.clear();
    set.SetDefault();
    cDbAnimeSet fresh;
    EXPECT_EQ(Hex(SaveBytes(fresh)), Hex(SaveBytes(set)));

    cDbSwordType sword;
    // Unlike the slots of a set, the remaining position is reset too: its time goes from 7 back to
    // 1.
    sword.m_Positions.resize(4);
    sword.m_Positions.At(0).m_nTime = 7;
    sword.SetDefault();
    ASSERT_EQ(1, sword.m_Positions.Count());
    EXPECT_EQ(1, sword.m_Positions.At(0).m_nTime);
    EXPECT_EQ(1, sword.m_Positions.At(0).m_bFlipX);

    cDbEffect effect;
    effect.m_nWidth = 1;
    // An effect has no patterns by default, so its list is emptied rather than cut to one.
    effect.m_Patterns.resize(2);
    effect.SetDefault();
    EXPECT_EQ(32, effect.m_nWidth);
    EXPECT_EQ(0, effect.m_Patterns.Count());
}

// Copies are deep: a copied set owns its slots and their patterns.
TEST(DbRecords, CopiesAreDeepAndSaveLikeTheSource)
{
    VersionGuard g;
    cDbAnimeSet src;
    src.m_strName = "元";
    src.m_Slots.At(2).m_Patterns.At(0).m_nCell = 42;
    cDbAnimeSet copy;
    copy = src;
    // Taken before the copy is changed, so the last comparison can show that the source still
    // saves the same bytes.
    std::vector<uint8_t> before = SaveBytes(src);
    EXPECT_EQ(Hex(before), Hex(SaveBytes(copy)));
    // Changed two lists down, where a copy that shared its slots or patterns would alter the
    // source as well.
    copy.m_Slots.At(2).m_Patterns.At(0).m_nCell = 7;
    copy.m_strName = "写";
    EXPECT_EQ(42, src.m_Slots.At(2).m_Patterns.At(0).m_nCell);
    EXPECT_STREQ("元", src.m_strName.c_str());
    EXPECT_EQ(Hex(before), Hex(SaveBytes(src)));

    cCheckedVector<cDbCharaEffect> effects(2);
    effects.At(1).m_Params[1] = 32;
    cCheckedVector<cDbCharaEffect> rev = effects;
    // Moves the 32 from parameter 1 to parameter 2 in the copy only, which is where the bytes
    // expected below have it.
    std::swap(rev.At(1).m_Params[1], rev.At(1).m_Params[2]);
    EXPECT_EQ(32, effects.At(1).m_Params[1]);
    EXPECT_EQ(Hex(Bytes().u32(2).i32(1).i32(0).i32(0).i32(32).i32(0).i32(0).u32(1).str("").b), Hex(SaveBytes(rev.At(1))));
}

// Damaged or hostile records: Load fails, reads nothing outside the bytes and
// leaves the tail lists as they were.
TEST(DbRecords, DamagedRecordsAreRefusedAndKeepTheirLists)
{
    VersionGuard g;
    struct Case {
        const char* name;
        uint32_t version;
        std::vector<uint8_t> bytes;
    };
    Bytes onePattern;
    // Cell 9 differs from the 77 set before the load, so a pattern taken over from the damaged
    // file would be noticed.
    Pattern(onePattern, 9);
    // Each record breaks one rule. The first announces three patterns and holds one; the block and
    // string cases disagree with what the class declares for that version; others end too early.
    // The count 0xFFFFFFFF must be refused without trying to make that many patterns.
    const Case animeCases[] = {
        {"pattern count beyond the file", 666,
         Bytes().u32(3).u16(0).u8(1).u16(0).u32(1).str("a").u32(3).raw(onePattern.b).b},
        {"huge pattern count", 666, Bytes().u32(3).u16(0).u8(1).u16(0).u32(1).str("a").u32(0xFFFFFFFF).b},
        {"blocks in a version-54 record", 54, Bytes().u32(1).u16(0).u32(1).str("a").u32(0).b},
        {"more blocks than declared", 666, Bytes().u32(4).u16(0).u8(1).u16(0).u16(0).u32(1).str("a").u32(0).b},
        {"string longer than the file", 666, Bytes().u32(3).u16(0).u8(1).u16(0).u32(1).u32(1000).u8('a').b},
        {"string length 0", 666, Bytes().u32(3).u16(0).u8(1).u16(0).u32(1).u32(0).u32(0).b},
        {"two strings", 666, Bytes().u32(3).u16(0).u8(1).u16(0).u32(2).str("a").str("b").u32(0).b},
        {"pattern with strings", 666,
         Bytes().u32(3).u16(0).u8(1).u16(0).u32(1).str("a").u32(1).u32(3).i32(0).i32(0).i32(0).u32(1).str("x").b},
        {"truncated pattern", 666, Bytes().u32(3).u16(0).u8(1).u16(0).u32(1).str("a").u32(1).u32(3).i32(0).b},
        {"empty", 666, {}},
    };
    for (const Case& c : animeCases) {
        SCOPED_TRACE(c.name);
        cDbAnime anime;
        anime.m_Patterns.At(0).m_nCell = 77;
        // Load is called directly here. LoadAtVersion also returns false when bytes are left over,
        // which could hide a Load that wrongly succeeded.
        g_nFileVersion = c.version;
        cDataFile f = cDataFile::FromBytes(c.bytes);
        EXPECT_FALSE(anime.Load(f));
        ASSERT_EQ(1, anime.m_Patterns.Count());
        EXPECT_EQ(77, anime.m_Patterns.At(0).m_nCell);
    }

    // A set whose second slot is damaged keeps its slots and is not fixed up.
    Bytes s;
    // Six slots are announced, but the first alone is complete; the second ends after its block
    // count.
    s.u32(2).i32(4).i32(8).u32(1).str("").u32(6);
    Anime(s, 100, "ok");
    s.u32(3);
    cDbAnimeSet set;
    // Slot 2 is one of those renamed when an old set loads, so keeping this name proves that the
    // fix-up did not run after the failure.
    set.m_Slots.At(2).m_strName = "mine";
    g_nFileVersion = 100;
    cDataFile f = cDataFile::FromBytes(s.b);
    EXPECT_FALSE(set.Load(f));
    ASSERT_EQ(4, set.m_Slots.Count());
    EXPECT_STREQ("mine", set.m_Slots.At(2).m_strName.c_str());

    // Every class refuses a record cut anywhere short of its end.
    cDbSwordType sword;
    // More than one child record, so that cuts also fall inside and between the entries of a list.
    sword.m_Positions.resize(2);
    cDbEffect effect;
    effect.m_Patterns.resize(2);
    std::vector<std::pair<const char*, std::function<bool(const std::vector<uint8_t>&)>>> loaders;
    auto add = [&loaders](const char* name, auto record) {
        // The loader owns its record and uses it again for each call, so the cut records are
        // loaded over one that was filled before.
        loaders.push_back({name, [record](const std::vector<uint8_t>& b) mutable {
                               g_nFileVersion = 666;
                               cDataFile f = cDataFile::FromBytes(b);
                               return record.Load(f);
                           }});
    };
    // Matched to the loaders by index, so each add needs its push_back in the same order.
    std::vector<std::vector<uint8_t>> full;
    add("cDbAnimeSet", cDbAnimeSet());
    // This is the set from the failed load above, which still has its four slots.
    full.push_back(SaveBytes(set));
    add("cDbSwordType", cDbSwordType());
    full.push_back(SaveBytes(sword));
    add("cDbEffect", cDbEffect());
    full.push_back(SaveBytes(effect));
    cDbCharaExcBmp bmp;
    add("cDbCharaExcBmp", cDbCharaExcBmp());
    full.push_back(SaveBytes(bmp));
    cDbScrEffect scr;
    add("cDbScrEffect", cDbScrEffect());
    full.push_back(SaveBytes(scr));
    cDbSound sound;
    add("cDbSound", cDbSound());
    full.push_back(SaveBytes(sound));
    for (size_t i = 0; i < loaders.size(); ++i) {
        SCOPED_TRACE(loaders[i].first);
        // The whole record must load first; otherwise the refusals below would prove nothing.
        EXPECT_TRUE(loaders[i].second(full[i]));
        // Cuts run from 0, an empty file, to one byte short of the full size.
        for (size_t cut = 0; cut < full[i].size(); ++cut) {
            std::vector<uint8_t> part(full[i].begin(), full[i].begin() + static_cast<std::ptrdiff_t>(cut));
            EXPECT_FALSE(loaders[i].second(part)) << "cut at " << cut;
        }
    }
}

TEST(Database, ReferencesNotBelowTheRecordCountAreReplaced)
{
    cDatabase db;
    db.m_AnimeSets.resize(1);
    db.m_Animes.resize(3);
    db.m_CharaExcBmps.resize(2);
    db.m_SwordTypes.resize(1);
    db.m_Effects.resize(5);
    db.m_CharaEffects.resize(2);
    db.m_ScrEffects.resize(2);
    db.m_Pictures.resize(4);
    db.m_Sounds.resize(200);
    db.m_Bgms.resize(2);
    // In the order of the table enum, which the loop below uses as an index.
    const int32_t counts[DB_TABLE_COUNT] = {1, 3, 2, 1, 5, 2, 2, 4, 200, 2};
    for (int t = 0; t < DB_TABLE_COUNT; ++t)
        EXPECT_EQ(counts[t], db.Count(static_cast<eDbTable>(t))) << t;
    // The enum's end value is not a table and counts as having no records.
    EXPECT_EQ(0, db.Count(DB_TABLE_COUNT));

    struct Case {
        eDbTable table;
        int32_t ref;
        int32_t replacement;
        int32_t expect;
    };
    // A reference is valid from 0 up to the count minus 1: with 200 sounds, 199 stays and 200 is
    // replaced. The replacement is the caller's choice, as with DB_ANIME 3, which becomes 0 or 1.
    const Case cases[] = {
        {DB_ANIME, 2, 0, 2},       {DB_ANIME, 3, 0, 0},       {DB_ANIME, 3, 1, 1},
        {DB_ANIMESET, 0, 0, 0},    {DB_ANIMESET, 1, 0, 0},    {DB_SOUND, 199, 0, 199},
        {DB_SOUND, 200, 0, 0},     {DB_BGM, -1, 0, 0},        {DB_PICTURE, 65535, 0, 0},
        {DB_TABLE_COUNT, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("table " + std::to_string(c.table) + " ref " + std::to_string(c.ref));
        int32_t r32 = c.ref;
        // The result is true only when the reference was good. The DB_TABLE_COUNT case needs its
        // own condition: the value 0 comes out unchanged, yet the call returns false.
        EXPECT_EQ(c.ref == c.expect && c.table != DB_TABLE_COUNT, db.ValidateRef(r32, c.table, c.replacement));
        EXPECT_EQ(c.expect, r32);
        // The same reference held in 16 bits, taken as unsigned.
        int16_t r16 = static_cast<int16_t>(c.ref);
        // As 16 bits, 65535 is stored as -1 and read as 65535 again, so it lies beyond the four
        // pictures and becomes 0.
        db.ValidateRef(r16, c.table, c.replacement);
        EXPECT_EQ(static_cast<int16_t>(c.expect), r16);
    }
    // An 8-bit reference of -1 is 255 as an unsigned number: out of a 200-record table.
    int8_t r8 = -1;
    EXPECT_FALSE(db.ValidateRef(r8, DB_SOUND));
    EXPECT_EQ(0, r8);
    // An empty table holds no reference at all.
    db.m_Effects.clear();
    int16_t e = 0;
    // The replacement is stored as given and is not checked itself: 1 is written although the
    // table has no record 1 either.
    EXPECT_FALSE(db.ValidateRef(e, DB_EFFECT, 1));
    EXPECT_EQ(1, e);
}
