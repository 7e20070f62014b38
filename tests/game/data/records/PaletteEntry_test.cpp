// Block, chara and item definitions: layouts by version, fix-ups of older
// files, validation, inheritance and copies.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "game/data/records/EdBlock.h"
#include "game/data/records/EdChara.h"
#include "game/data/records/EdCommand.h"
#include "game/data/records/EdItem.h"
#include "game/data/records/EdPalette.h"
#include "game/data/records/EdShot.h"
#include "game/data/records/EdStage.h"
#include "game/data/records/PaletteNames.h"
#include "tests/game/data/records/PaletteTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace tw_test;

namespace {

// Common fixture of the tests for block, chara and item entries. gtest builds one fixture object
// per test, so m_guard lives from just before a test body until just after it, around the changes
// that tests make to globals such as g_nFileVersion and g_bTestPlay.
class PaletteEntryTest : public ::testing::Test {
protected:
    RecordGlobalsGuard m_guard;
};

// ---- Layouts ----

TEST_F(PaletteEntryTest, DefaultBlockIs61BytesLaidOutAsDeclared)
{
    // The size adds up as 4 for the field count, 26 for the 18 fields, 4 for the string count, 4
    // for the empty name, 4 for the cell, 4 for the flag count, 11 flags and 4 for the condition
    // count: 61 bytes. DamagedEntriesAreRefused computes an offset from this same layout.
    cEdBlock b;
    std::vector<uint8_t> bytes = SavedBytes(b);
    Bytes want;
    // The fields follow their count packed, in declared order, with no padding between a byte and
    // a wider value.
    want.u32(18)
        .u8(0).u16(0).u8(0).u8(0)   // inherit kind, parent, judgement, once
        .u16(0).u8(0).u16(0)        // graphic, source, frame
        .u8(0).u8(0).u8(0).u16(0)   // front, transparent, mark display, mark
        .u8(0)                      // block type: graphic 0 makes it 0 on save
        .u8(0xFF).u8(0).u32(0)      // exempt faction -1, action, value
        .u8(0).u16(0).u8(0)         // item palette, item, summon lock
        .u32(1).str("")             // the name
        .u16(0).u16(0)              // cell
        .u32(11);
    for (int i = 0; i < 11; ++i)
        want.u8(0);
    want.u32(0);  // conditions
    EXPECT_EQ(Hex(want.b), Hex(bytes));
    EXPECT_EQ(61u, bytes.size());
}

TEST_F(PaletteEntryTest, DefaultRecordSizes)
{
    // Of the 151 bytes of a chara, 82 are fields and 37 are inherit flags; of the 65 of an item,
    // 24 and 13. The rest is counts, the name and what is saved outside the field list. A changed
    // total means that the stored layout changed.
    cEdChara c;
    cEdItem i;
    EXPECT_EQ(151u, SavedBytes(c).size());
    EXPECT_EQ(65u, SavedBytes(i).size());
}

// Field count and block bytes of each class's list by version.
TEST_F(PaletteEntryTest, DeclaredLayoutsByVersion)
{
    // The chara rows stand on both sides of each version that adds fields. 168 adds one of 4 bytes
    // (73 to 77), 196 adds two single bytes, and 201, 210 and 285 add one byte each. Blocks and
    // items have the same list at both versions tested.
    struct Case {
        const char* what;
        // Gives each row a fresh object, so no row sees the fields another one declared. The raw
        // pointer is owned by the unique_ptr in the loop, and the common base type lets one loop
        // serve the three classes.
        std::function<cSerialData*()> make;
        uint32_t version;
        int32_t fields;
        size_t bytes;
    } cases[] = {
        {"block", [] { return new cEdBlock; }, 1, 18, 26},
        {"block", [] { return new cEdBlock; }, 666, 18, 26},
        {"item", [] { return new cEdItem; }, 100, 17, 24},
        {"item", [] { return new cEdItem; }, 666, 17, 24},
        {"chara", [] { return new cEdChara; }, 167, 47, 73},
        {"chara", [] { return new cEdChara; }, 168, 48, 77},
        {"chara", [] { return new cEdChara; }, 195, 48, 77},
        {"chara", [] { return new cEdChara; }, 196, 50, 79},
        {"chara", [] { return new cEdChara; }, 200, 50, 79},
        {"chara", [] { return new cEdChara; }, 201, 51, 80},
        {"chara", [] { return new cEdChara; }, 209, 51, 80},
        {"chara", [] { return new cEdChara; }, 210, 52, 81},
        {"chara", [] { return new cEdChara; }, 284, 52, 81},
        {"chara", [] { return new cEdChara; }, 285, 53, 82},
        {"chara", [] { return new cEdChara; }, 666, 53, 82},
    };
    for (auto& c : cases) {
        std::unique_ptr<cSerialData> r(c.make());
        r->DeclareFields(c.version);
        EXPECT_EQ(c.fields, r->FieldCount()) << c.what << " " << c.version;
        EXPECT_EQ(c.bytes, r->BlockBytes()) << c.what << " " << c.version;
        // The one string is the entry's name, which is why it is missing from the field and byte
        // counts.
        EXPECT_EQ(1, r->StringCount()) << c.what;
    }
}

TEST_F(PaletteEntryTest, DefaultsOfEachClass)
{
    cEdBlock b;
    // Checked on the object, because the saved bytes cannot show it: a default block has graphic
    // 0, and saving such a block writes type 0.
    EXPECT_EQ(1, b.m_byBlockType);
    EXPECT_EQ(-1, b.m_byExemptFaction);
    EXPECT_EQ(11, b.m_InheritFlags.Count());

    cEdChara c;
    // One flag for each group of members that can be inherited: 11 for a block, 37 for a chara, 13
    // for an item. The inheritance tests use the positions in this list as group numbers.
    EXPECT_EQ(37, c.m_InheritFlags.Count());
    EXPECT_EQ(10, c.m_nHp);
    EXPECT_EQ(10, c.m_sStopEase);
    EXPECT_EQ(1, c.m_byOperation);
    EXPECT_EQ(1, c.m_byFaction);
    EXPECT_EQ(3, c.m_byZ);
    EXPECT_EQ(1, c.m_bInitEffectLoop);
    EXPECT_EQ(1, c.m_byGraphicSource);
    EXPECT_EQ(1, c.m_byGiant);
    EXPECT_EQ(1, c.m_bFixedDirection);
    EXPECT_EQ(1, c.m_bCarryItem);
    EXPECT_EQ(0, c.m_nHeldItem);

    // An item graphic at Z 6, shown over the taker's head, taken once.
    cEdItem i;
    EXPECT_EQ(13, i.m_InheritFlags.Count());
    EXPECT_EQ(2, i.m_byGraphicSource);
    EXPECT_EQ(6, i.m_byZ);
    EXPECT_EQ(1, i.m_bShowWhenTaken);
    EXPECT_EQ(0, i.m_byTakeType);
    EXPECT_EQ(1, i.m_byGiant);
}

// A new entry is built at its class defaults without a pass of SetDefault:
// it must hold exactly what SetDefault makes of it, every stored byte.
template <class T>
std::vector<uint8_t> NewAndSetDefaultBytes(bool setDefault)
{
    // Compares through Save, so the result covers the stored bytes and the flag list without
    // naming a member. T needs a default constructor, SetDefault and Save.
    T e;
    if (setDefault)
        e.SetDefault();
    cDataFile f = cDataFile::ToMemory();
    EXPECT_TRUE(e.Save(f));
    return f.Bytes();
}

TEST_F(PaletteEntryTest, NewEntriesHoldWhatSetDefaultMakes)
{
    EXPECT_EQ(NewAndSetDefaultBytes<cEdBlock>(true), NewAndSetDefaultBytes<cEdBlock>(false));
    EXPECT_EQ(NewAndSetDefaultBytes<cEdChara>(true), NewAndSetDefaultBytes<cEdChara>(false));
    EXPECT_EQ(NewAndSetDefaultBytes<cEdItem>(true), NewAndSetDefaultBytes<cEdItem>(false));
}

// SetDefault resets the plain members and the inherit flags but leaves the condition and flow
// lists as they are. Code that wants an entirely empty entry has to clear these two lists itself.
TEST_F(PaletteEntryTest, SetDefaultKeepsConditionsAndFlows)
{
    cEdChara c;
    c.m_Conditions.resize(2);
    c.m_Flows.resize(1);
    c.m_nHp = 99;
    c.m_InheritFlags.At(5) = 1;
    c.SetDefault();
    EXPECT_EQ(10, c.m_nHp);
    EXPECT_EQ(0, c.m_InheritFlags.At(5));
    EXPECT_EQ(2, c.m_Conditions.Count());
    EXPECT_EQ(1, c.m_Flows.Count());
}

TEST_F(PaletteEntryTest, SaveLoadRoundTripKeepsEveryValue)
{
    // Negative values in m_sCellY, m_nHeldItem and m_byBodyHitImpact show that the sign survives,
    // and the Japanese name covers text outside ASCII.
    cEdChara c;
    c.m_strName = "スライム";
    c.m_sCellX = 7;
    c.m_sCellY = -3;
    c.m_nHeldItem = -1;
    c.m_sGraphic = 12;
    c.m_nHp = 123456;
    c.m_byBodyHitImpact = -20;
    c.m_nDefence = 77;
    c.m_Conditions.resize(1);
    c.m_Conditions.At(0).m_byKind = 2;
    c.m_Conditions.At(0).m_nValue = 5;
    c.m_Flows.resize(1);
    c.m_Flows.At(0).m_byTrigger = 3;
    // The flow needs a command in it, as Save drops flows that hold nothing.
    c.m_Flows.At(0).m_Commands.resize(1);
    c.m_Flows.At(0).m_Commands.At(0).m_byKind = 1;
    std::vector<uint8_t> a = SavedBytes(c);

    cEdChara d;
    // SavedBytes wrote the current layout, so Load has to be told the same version.
    g_nFileVersion = g_nDataVersion;
    cDataFile f = cDataFile::FromBytes(a);
    ASSERT_TRUE(d.Load(f));
    EXPECT_EQ(0u, f.Remaining());
    // Saving the loaded copy and comparing bytes covers the stored members that are not checked by
    // name below.
    EXPECT_EQ(a, SavedBytes(d));
    EXPECT_EQ(c.m_strName, d.m_strName);
    EXPECT_EQ(-3, d.m_sCellY);
    EXPECT_EQ(-1, d.m_nHeldItem);
    EXPECT_EQ(1, d.m_Conditions.Count());
    EXPECT_EQ(1, d.m_Flows.Count());
}

// ---- Fix-ups of older files ----

struct FixCase {
    const char* what;
    uint32_t version;
    // Each function gets all three records, so one table can hold cases for blocks, charas and
    // items; a case touches the one it is about and ignores the others.
    std::function<void(cEdBlock&, cEdChara&, cEdItem&)> store;  // values as stored
    std::function<void(cEdBlock&, cEdChara&, cEdItem&)> before; // values held before the load
    std::function<void(const cEdBlock&, const cEdChara&, const cEdItem&)> check;
};

TEST_F(PaletteEntryTest, FixUpsOfOlderFiles)
{
    // For cases that have nothing special to store, or nothing to set before the load.
    auto none = [](cEdBlock&, cEdChara&, cEdItem&) {};
    // The first cases pair the last version that needs a fix-up with the first that does not. With
    // source 3, files up to 218 have their graphic raised by one, 5 to 6 and 118 to 119, while 119
    // stays; source 1 is left alone. Body hit range 2 becomes 3 at 205, stays 2 at 206, and is
    // cleared at 200, which does not store it. The invincibility effect becomes 1, not 0, when 284
    // lacks it.
    const FixCase cases[] = {
        {"block shot graphic 5 at 218", 218,
         [](cEdBlock& b, cEdChara&, cEdItem&) { b.m_byGraphicSource = 3; b.m_sGraphic = 5; }, none,
         [](const cEdBlock& b, const cEdChara&, const cEdItem&) { EXPECT_EQ(6, b.m_sGraphic); }},
        {"block shot graphic 119 at 218", 218,
         [](cEdBlock& b, cEdChara&, cEdItem&) { b.m_byGraphicSource = 3; b.m_sGraphic = 119; }, none,
         [](const cEdBlock& b, const cEdChara&, const cEdItem&) { EXPECT_EQ(119, b.m_sGraphic); }},
        {"block shot graphic 5 at 219", 219,
         [](cEdBlock& b, cEdChara&, cEdItem&) { b.m_byGraphicSource = 3; b.m_sGraphic = 5; }, none,
         [](const cEdBlock& b, const cEdChara&, const cEdItem&) { EXPECT_EQ(5, b.m_sGraphic); }},
        {"block chara graphic 5 at 218", 218,
         [](cEdBlock& b, cEdChara&, cEdItem&) { b.m_byGraphicSource = 1; b.m_sGraphic = 5; }, none,
         [](const cEdBlock& b, const cEdChara&, const cEdItem&) { EXPECT_EQ(5, b.m_sGraphic); }},
        {"item shot graphic 5 at 218", 218,
         [](cEdBlock&, cEdChara&, cEdItem& i) { i.m_byGraphicSource = 3; i.m_sGraphic = 5; }, none,
         [](const cEdBlock&, const cEdChara&, const cEdItem& i) { EXPECT_EQ(6, i.m_sGraphic); }},
        {"chara shot graphic 118 at 218", 218,
         [](cEdBlock&, cEdChara& c, cEdItem&) { c.m_byGraphicSource = 3; c.m_sGraphic = 118; }, none,
         [](const cEdBlock&, const cEdChara& c, const cEdItem&) { EXPECT_EQ(119, c.m_sGraphic); }},
        {"chara body hit range 2 at 205", 205,
         [](cEdBlock&, cEdChara& c, cEdItem&) { c.m_byBodyHitRange = 2; }, none,
         [](const cEdBlock&, const cEdChara& c, const cEdItem&) { EXPECT_EQ(3, c.m_byBodyHitRange); }},
        {"chara body hit range 1 at 205", 205,
         [](cEdBlock&, cEdChara& c, cEdItem&) { c.m_byBodyHitRange = 1; }, none,
         [](const cEdBlock&, const cEdChara& c, const cEdItem&) { EXPECT_EQ(1, c.m_byBodyHitRange); }},
        {"chara body hit range 2 at 206", 206,
         [](cEdBlock&, cEdChara& c, cEdItem&) { c.m_byBodyHitRange = 2; }, none,
         [](const cEdBlock&, const cEdChara& c, const cEdItem&) { EXPECT_EQ(2, c.m_byBodyHitRange); }},
        {"chara body hit range at 200 (not stored)", 200, none,
         [](cEdBlock&, cEdChara& c, cEdItem&) { c.m_byBodyHitRange = 2; },
         [](const cEdBlock&, const cEdChara& c, const cEdItem&) { EXPECT_EQ(0, c.m_byBodyHitRange); }},
        {"chara invincibility effect at 284", 284, none,
         [](cEdBlock&, cEdChara& c, cEdItem&) { c.m_byInvincibleEffect = 4; },
         [](const cEdBlock&, const cEdChara& c, const cEdItem&) { EXPECT_EQ(1, c.m_byInvincibleEffect); }},
        {"chara invincibility effect at 285", 285,
         [](cEdBlock&, cEdChara& c, cEdItem&) { c.m_byInvincibleEffect = 4; }, none,
         [](const cEdBlock&, const cEdChara& c, const cEdItem&) { EXPECT_EQ(4, c.m_byInvincibleEffect); }},
        {"chara run modes and defence at 167", 167, none,
         [](cEdBlock&, cEdChara& c, cEdItem&) {
             // Version 167 stores none of these four members. They start non-zero so that clearing
             // them on load can be told from leaving them untouched.
             c.m_byInitEffectMode = 2;
             c.m_byDeathEffectMode = 1;
             c.m_nDefence = 50;
             c.m_bFollowScroll = 1;
         },
         [](const cEdBlock&, const cEdChara& c, const cEdItem&) {
             EXPECT_EQ(0, c.m_byInitEffectMode);
             EXPECT_EQ(0, c.m_byDeathEffectMode);
             EXPECT_EQ(0, c.m_nDefence);
             EXPECT_EQ(0, c.m_bFollowScroll);
         }},
        {"chara run modes kept at 196", 196,
         [](cEdBlock&, cEdChara& c, cEdItem&) { c.m_byInitEffectMode = 2; c.m_byDeathEffectMode = 1; }, none,
         [](const cEdBlock&, const cEdChara& c, const cEdItem&) {
             // Version 196 is the first that stores the two modes, so the values of the file must
             // stay.
             EXPECT_EQ(2, c.m_byInitEffectMode);
             EXPECT_EQ(1, c.m_byDeathEffectMode);
         }},
        {"chara 34 flags of version 167", 167,
         [](cEdBlock&, cEdChara& c, cEdItem&) { c.m_InheritFlags.clear(); c.m_InheritFlags.resize(34, 0); }, none,
         [](const cEdBlock&, const cEdChara& c, const cEdItem&) {
             // The file brings 34 flags, all 0, and the load makes 37 of them. The ones expected
             // at 21, 25 and 29 therefore cannot come from the file: they are the three inserted
             // flags, which start as 1.
             ASSERT_EQ(37, c.m_InheritFlags.Count());
             for (int g = 0; g < 37; ++g)
                 EXPECT_EQ(g == 21 || g == 25 || g == 29 ? 1 : 0, c.m_InheritFlags.At(g)) << g;
         }},
        {"chara flags of version 205 keep their places but 21", 205,
         [](cEdBlock&, cEdChara& c, cEdItem&) {
             // A new chara already has 37 flags. Clearing first makes sure that all 36 start at 0
             // before three of them are set.
             c.m_InheritFlags.clear();
             c.m_InheritFlags.resize(36, 0);
             c.m_InheritFlags.At(0) = 1;   // name
             c.m_InheritFlags.At(21) = 1;  // view, before auto-scroll was inserted
             c.m_InheritFlags.At(35) = 1;  // flows
         },
         none,
         [](const cEdBlock&, const cEdChara& c, const cEdItem&) {
             ASSERT_EQ(37, c.m_InheritFlags.Count());
             // One flag is inserted at 21 with the value 1 and pushes the later ones up by a
             // place: the stored 21 arrives at 22 and the stored 35 at 36, while 0 stays where it
             // was.
             for (int g = 0; g < 37; ++g)
                 EXPECT_EQ(g == 0 || g == 21 || g == 22 || g == 36 ? 1 : 0, c.m_InheritFlags.At(g)) << g;
         }},
        {"chara giant 0", 666, [](cEdBlock&, cEdChara& c, cEdItem&) { c.m_byGiant = 0; }, none,
         [](const cEdBlock&, const cEdChara& c, const cEdItem&) { EXPECT_EQ(1, c.m_byGiant); }},
        {"item giant 0", 666, [](cEdBlock&, cEdChara&, cEdItem& i) { i.m_byGiant = 0; }, none,
         [](const cEdBlock&, const cEdChara&, const cEdItem& i) { EXPECT_EQ(1, i.m_byGiant); }},
        {"item giant -3", 666, [](cEdBlock&, cEdChara&, cEdItem& i) { i.m_byGiant = -3; }, none,
         [](const cEdBlock&, const cEdChara&, const cEdItem& i) { EXPECT_EQ(1, i.m_byGiant); }},
        {"item sound equal to the count", 666, [](cEdBlock&, cEdChara&, cEdItem& i) { i.m_sSound = 10; }, none,
         [](const cEdBlock&, const cEdChara&, const cEdItem& i) { EXPECT_EQ(0, i.m_sSound); }},
        {"item sound below the count", 666, [](cEdBlock&, cEdChara&, cEdItem& i) { i.m_sSound = 9; }, none,
         [](const cEdBlock&, const cEdChara&, const cEdItem& i) { EXPECT_EQ(9, i.m_sSound); }},
        {"chara special bitmap past the table", 666,
         [](cEdBlock&, cEdChara& c, cEdItem&) { c.m_byGraphicSource = 4; c.m_sGraphic = 10; }, none,
         [](const cEdBlock&, const cEdChara& c, const cEdItem&) { EXPECT_EQ(1, c.m_sGraphic); }},
        {"chara chara sheet graphic past the special table", 666,
         [](cEdBlock&, cEdChara& c, cEdItem&) { c.m_byGraphicSource = 1; c.m_sGraphic = 10; }, none,
         [](const cEdBlock&, const cEdChara& c, const cEdItem&) { EXPECT_EQ(10, c.m_sGraphic); }},
        {"chara database references past their tables", 666,
         [](cEdBlock&, cEdChara& c, cEdItem&) {
             // Index 10 is one past the end of these tables, as the sound cases above show for
             // theirs with 9 kept and 10 cleared. The -1 tests the lower end.
             c.m_sAnimeSet = 10;
             c.m_sInitEffect = 10;
             c.m_sDeathEffect = -1;
             c.m_sBodyHitEffect = 10;
         },
         none,
         [](const cEdBlock&, const cEdChara& c, const cEdItem&) {
             // Bad references fall back to 0, unlike the special bitmap of source 4 above, whose
             // fallback is 1.
             EXPECT_EQ(0, c.m_sAnimeSet);
             EXPECT_EQ(0, c.m_sInitEffect);
             EXPECT_EQ(0, c.m_sDeathEffect);
             EXPECT_EQ(0, c.m_sBodyHitEffect);
         }},
        {"block graphic 0 never collides", 666,
         [](cEdBlock& b, cEdChara&, cEdItem&) { b.m_sGraphic = 0; b.m_byBlockType = 2; b.m_bSummonLock = 1; }, none,
         [](const cEdBlock& b, const cEdChara&, const cEdItem&) {
             // A block without a graphic loses its type and its summon lock although the file
             // stored 2 and 1. The next case has graphic 3 and keeps both.
             EXPECT_EQ(0, b.m_byBlockType);
             EXPECT_EQ(0, b.m_bSummonLock);
         }},
        {"block with a graphic keeps its type", 666,
         [](cEdBlock& b, cEdChara&, cEdItem&) { b.m_sGraphic = 3; b.m_byBlockType = 2; b.m_bSummonLock = 1; }, none,
         [](const cEdBlock& b, const cEdChara&, const cEdItem&) {
             EXPECT_EQ(2, b.m_byBlockType);
             EXPECT_EQ(1, b.m_bSummonLock);
         }},
    };
    for (const auto& c : cases) {
        // The checks run inside lambdas, so a failure would report just the line in the table; the
        // trace adds the name of the case.
        SCOPED_TRACE(c.what);
        cEdBlock sb;
        cEdChara sc;
        cEdItem si;
        // The stored values go into separate objects, and b, ch and i below start from their
        // defaults. What the checks see has therefore passed through the bytes or been set by the
        // before function.
        c.store(sb, sc, si);
        std::vector<uint8_t> fb = StoredEntry(sb, c.version);
        std::vector<uint8_t> fc = StoredEntry(sc, c.version);
        std::vector<uint8_t> fi = StoredEntry(si, c.version);
        cEdBlock b;
        cEdChara ch;
        cEdItem i;
        // Has to run before the loads, since it sets what the records hold when a file lacks the
        // member.
        c.before(b, ch, i);
        // All three records are loaded in each case, so the two that a case leaves alone also show
        // that a default entry loads at that version.
        ASSERT_TRUE(LoadEntry(b, fb, c.version));
        ASSERT_TRUE(LoadEntry(ch, fc, c.version));
        ASSERT_TRUE(LoadEntry(i, fi, c.version));
        c.check(b, ch, i);
    }
}

// The offset is base + n * step, negated if the axis has its mirror switch on and the second
// argument is 1. For X that is 10 + 2 * 20 = 50, so -50 when mirrored; for Y it is -4 + 2 * 3 = 2,
// which stays positive because the Y switch is clear.
TEST_F(PaletteEntryTest, CopyOffsets)
{
    cEdChara c;
    c.m_sOffsetX = 10;
    c.m_sOffsetXPerCopy = 20;
    c.m_bMirrorOffsetX = 1;
    c.m_sOffsetY = -4;
    c.m_sOffsetYPerCopy = 3;
    EXPECT_DOUBLE_EQ(-50.0, c.GetCopyOffsetX(2, 1));
    EXPECT_DOUBLE_EQ(50.0, c.GetCopyOffsetX(2, 0));
    EXPECT_DOUBLE_EQ(10.0, c.GetCopyOffsetX(0, 0));
    EXPECT_DOUBLE_EQ(2.0, c.GetCopyOffsetY(2, 1));  // mirror Y clear
    c.m_bMirrorOffsetX = 0;
    EXPECT_DOUBLE_EQ(50.0, c.GetCopyOffsetX(2, 1));
}

// ---- Flows of characters ----

cEdFlow FlowWithCommand(int8_t testOnly)
{
    cEdFlow f;
    f.m_bTestPlayOnly = testOnly;
    // One command is what makes Save keep the flow, so tests that need a flow to survive saving
    // build it with this function.
    f.m_Commands.resize(1);
    f.m_Commands.At(0).m_byKind = 1;
    return f;
}

// Save removes the empty flow from the object itself, not just from the output: c holds two flows
// afterwards. Code that keeps flow indices across a save has to expect them to move.
TEST_F(PaletteEntryTest, EmptyFlowsAreNotSaved)
{
    cEdChara c;
    c.m_Flows.push_back(FlowWithCommand(0));
    c.m_Flows.push_back(cEdFlow());  // nothing in it
    c.m_Flows.push_back(FlowWithCommand(0));
    // Marks the third flow so that it can be recognised after it has moved down to index 1.
    c.m_Flows.At(2).m_byId = 5;
    std::vector<uint8_t> bytes = SavedBytes(c);
    ASSERT_EQ(2, c.m_Flows.Count());
    EXPECT_EQ(5, c.m_Flows.At(1).m_byId);

    cEdChara d;
    g_nFileVersion = 666;
    cDataFile f = cDataFile::FromBytes(bytes);
    ASSERT_TRUE(d.Load(f));
    EXPECT_EQ(2, d.m_Flows.Count());
}

// The choice is made on load. The same bytes give two flows when g_bTestPlay is 1, so the
// test-play flow is in the file, and one flow when it is 0.
TEST_F(PaletteEntryTest, TestPlayFlowsDependOnTheTestPlayFlag)
{
    cEdChara c;
    c.m_Flows.push_back(FlowWithCommand(1));
    c.m_Flows.push_back(FlowWithCommand(0));
    std::vector<uint8_t> bytes = SavedBytes(c);
    for (int32_t testPlay : {0, 1}) {
        g_bTestPlay = testPlay;
        cEdChara d;
        g_nFileVersion = 666;
        cDataFile f = cDataFile::FromBytes(bytes);
        ASSERT_TRUE(d.Load(f));
        EXPECT_EQ(testPlay ? 2 : 1, d.m_Flows.Count()) << testPlay;
    }
}

// ---- Inheritance ----

// A common palette and a stage palette of their own, handed in directly.
struct OwnPalettes {
    cEdPalette common;
    cEdStage stage;
    // Fills the stage lists up to the minimum of entries; without a resize the tests then find two
    // entries in each, at indices 0 and 1, just as in the common palette.
    OwnPalettes() { EnsurePaletteMinimum(stage.m_Blocks, stage.m_Charas, stage.m_Items); }
    cPaletteContext Ctx()
    {
        // The context refers to these palettes and does not copy them: GetPaletteItem returns
        // addresses inside them. The OwnPalettes object therefore has to outlive any context or
        // scope made from it.
        cPaletteContext ctx;
        ctx.common = common.Lists();
        ctx.stage = stage.PaletteLists();
        return ctx;
    }
};

TEST_F(PaletteEntryTest, ParentReferencesByKindAndIndex)
{
    OwnPalettes p;
    p.common.m_Blocks.resize(3);  // length 3
    p.common.m_Blocks.At(2).m_strName = "親";
    p.common.m_Blocks.At(2).m_byAction = 4;
    // Kind 1 looks in the common palette and kind 2 in the stage palette. An index outside the
    // list sets the kind to 0 but leaves the index, while parent 0 and unknown kinds leave both as
    // they were.
    struct Case {
        int8_t kind;
        int16_t parent;
        int8_t wantKind;
        int16_t wantParent;
        bool inherited;
    } cases[] = {
        {1, 2, 1, 2, true},    // in range
        {1, 3, 0, 3, false},   // equal to the length: kind 0, index kept
        {1, -1, 0, -1, false}, // -1 is out of range
        {2, 0, 2, 0, false},   // parent 0: nothing
        {2, 1, 2, 1, false},   // the stage's default block
        {0, 2, 0, 2, false},   // kind 0: nothing
        {5, 2, 5, 2, false},   // unknown kind: nothing
    };
    for (const auto& c : cases) {
        cEdBlock b;
        b.m_byInheritKind = c.kind;
        b.m_sParentIndex = c.parent;
        // Flags 0 and 8 switch on the two groups checked below, the name and the action; with the
        // flags clear even a valid parent would change nothing.
        b.m_InheritFlags.At(0) = 1;
        b.m_InheritFlags.At(8) = 1;
        b.ApplyInherit(p.Ctx());
        EXPECT_EQ(c.wantKind, b.m_byInheritKind) << int(c.kind) << "/" << c.parent;
        EXPECT_EQ(c.wantParent, b.m_sParentIndex) << int(c.kind) << "/" << c.parent;
        EXPECT_EQ(c.inherited ? "親" : "", std::string(b.m_strName.c_str())) << int(c.kind) << "/" << c.parent;
        EXPECT_EQ(c.inherited ? 4 : 0, b.m_byAction);
    }
}

// Validate goes further than ApplyInherit, as it clears the index along with the kind. Index 1,
// the last valid entry, is kept for both palettes.
TEST_F(PaletteEntryTest, ValidateClearsAParentThatNoLongerExists)
{
    OwnPalettes p;
    for (int8_t kind : {1, 2}) {
        cEdBlock b;
        b.m_byInheritKind = kind;
        b.m_sParentIndex = 2;  // both lists have 2 entries
        b.Validate(p.Ctx());
        EXPECT_EQ(0, b.m_byInheritKind);
        EXPECT_EQ(0, b.m_sParentIndex);
        cEdChara c;
        c.m_byInheritKind = kind;
        c.m_sParentIndex = 1;
        c.Validate(p.Ctx());
        EXPECT_EQ(kind, c.m_byInheritKind);
        EXPECT_EQ(1, c.m_sParentIndex);
    }
}

// Load gives the result of ApplyInherit and not that of Validate: the kind becomes 0 and the index
// stays 2. Once the kind is 0, the index no longer refers to a parent.
TEST_F(PaletteEntryTest, LoadedEntryWithParentEqualToLengthKeepsIndex)
{
    OwnPalettes p;
    cEdItem stored;
    stored.m_byInheritKind = 1;
    stored.m_sParentIndex = 2;  // the common palette's length
    std::vector<uint8_t> bytes = StoredEntry(stored, 666);
    // LoadEntry takes no context here, so the scope is what makes these palettes the ones in which
    // the parent is looked up.
    cPaletteScope scope(p.Ctx());
    cEdItem i;
    ASSERT_TRUE(LoadEntry(i, bytes, 666));
    EXPECT_EQ(0, i.m_byInheritKind);
    EXPECT_EQ(2, i.m_sParentIndex);
}

// A valid parent alone copies nothing; each group also needs its flag. Flag 2 brings over source,
// number and frame together, while the parent's type 2 and summon lock 1 stay behind because their
// flags are clear.
TEST_F(PaletteEntryTest, FlaggedGroupsOnlyAreCopied)
{
    OwnPalettes p;
    cEdBlock& parent = p.common.m_Blocks.At(1);
    parent.m_byGraphicSource = 2;
    parent.m_sGraphic = 40;
    parent.m_sFrame = 3;
    parent.m_byBlockType = 2;
    parent.m_bSummonLock = 1;

    cEdBlock b;
    b.m_byInheritKind = 1;
    b.m_sParentIndex = 1;
    b.m_byGraphicSource = 0;
    b.m_sGraphic = 7;
    b.m_sFrame = 1;
    b.m_byBlockType = 1;
    // A second block with the same values, so that the run without flags leaves b unchanged for
    // the run with flag 2.
    cEdBlock all0 = b;
    all0.ApplyInherit(p.Ctx());
    EXPECT_EQ(7, all0.m_sGraphic);  // all flags 0: its own values
    EXPECT_EQ(1, all0.m_byBlockType);

    b.m_InheritFlags.At(2) = 1;  // graphic: source, number and frame together
    b.ApplyInherit(p.Ctx());
    EXPECT_EQ(2, b.m_byGraphicSource);
    EXPECT_EQ(40, b.m_sGraphic);
    EXPECT_EQ(3, b.m_sFrame);
    EXPECT_EQ(1, b.m_byBlockType);
    EXPECT_EQ(0, b.m_bSummonLock);
}

TEST_F(PaletteEntryTest, EveryCharaGroupCopiesItsMembers)
{
    OwnPalettes p;
    // Becomes index 2, after the two entries the stage starts with. The reference is used to the
    // end of the test, so the list must not grow again in between.
    cEdChara& parent = p.stage.m_Charas.emplace_back();
    parent.m_strName = "親";
    // Differs from the default of 1; with an equal value the check could not tell a copy from no
    // copy. The other members set here also differ from what a new chara holds.
    parent.m_byOperation = 0;
    parent.m_byCharaId = 42;
    parent.m_sOffsetYPerCopy = 9;
    parent.m_byInvincibleEffect = 7;
    parent.m_nDefence = 1234;
    parent.m_sGroup = 33;
    parent.m_bGroupOn = 1;
    parent.m_Flows.push_back(FlowWithCommand(0));
    parent.m_Flows.At(0).m_byId = 3;
    cEdChara c;
    c.m_byInheritKind = 2;
    c.m_sParentIndex = 2;
    for (int g = 0; g < 37; ++g)
        c.m_InheritFlags.At(g) = 1;
    c.ApplyInherit(p.Ctx());
    EXPECT_EQ(c.m_strName, parent.m_strName);
    EXPECT_EQ(0, c.m_byOperation);
    EXPECT_EQ(42, c.m_byCharaId);
    EXPECT_EQ(9, c.m_sOffsetYPerCopy);
    EXPECT_EQ(7, c.m_byInvincibleEffect);
    EXPECT_EQ(1234, c.m_nDefence);
    EXPECT_EQ(33, c.m_sGroup);
    EXPECT_EQ(1, c.m_bGroupOn);
    // The flow list is a group like the others and replaces the empty list of the child, ids
    // included.
    ASSERT_EQ(1, c.m_Flows.Count());
    EXPECT_EQ(3, c.m_Flows.At(0).m_byId);
}

TEST_F(PaletteEntryTest, FlagsPastTheLastGroupStayAndDoNothing)
{
    OwnPalettes p;
    p.common.m_Items.At(1).m_strName = "親";
    cEdItem stored;
    stored.m_byInheritKind = 1;
    stored.m_sParentIndex = 1;
    // Items have 13 groups, so this adds seven flags with no group behind them, set to 1. Flag 0
    // is cleared below, so the empty name shows that the extra flags do not trigger a copy.
    stored.m_InheritFlags.resize(20, 1);
    stored.m_InheritFlags.At(0) = 0;
    std::vector<uint8_t> bytes = StoredEntry(stored, 666);
    cPaletteScope scope(p.Ctx());
    cEdItem i;
    ASSERT_TRUE(LoadEntry(i, bytes, 666));
    EXPECT_EQ(20, i.m_InheritFlags.Count());
    EXPECT_EQ("", std::string(i.m_strName.c_str()));
    std::vector<uint8_t> again = SavedBytes(i);
    // Saving writes all 20 flags again and does not cut the list to 13, so the entry keeps its
    // size.
    EXPECT_EQ(bytes.size(), again.size());
}

// Each inherited command must own its shot. The pointers have to differ, and later changes to the
// child's shot and parameters must not reach the parent, or editing one item would alter the
// other.
TEST_F(PaletteEntryTest, ItemEffectsInheritAsADeepCopy)
{
    OwnPalettes p;
    cEdItem& parent = p.common.m_Items.At(1);
    parent.m_Commands.resize(1);
    cEdCommand& cmd = parent.m_Commands.At(0);
    cmd.m_bItemCommand = 1;
    cmd.m_byKind = 13;  // effect
    cmd.m_Params.resize(8);
    cmd.m_Params.At(0) = 1;
    cmd.CreateEdShot();
    cmd.m_pShot->m_sGraphic = 5;
    cEdItem i;
    i.m_byInheritKind = 1;
    i.m_sParentIndex = 1;
    // Flag 12 is the last of the item's 13 groups and covers its commands.
    i.m_InheritFlags.At(12) = 1;
    i.ApplyInherit(p.Ctx());
    ASSERT_EQ(1, i.m_Commands.Count());
    ASSERT_TRUE(i.m_Commands.At(0).m_pShot);
    EXPECT_NE(cmd.m_pShot.get(), i.m_Commands.At(0).m_pShot.get());
    i.m_Commands.At(0).m_pShot->m_sGraphic = 9;
    i.m_Commands.At(0).m_Params.At(0) = 7;
    EXPECT_EQ(5, cmd.m_pShot->m_sGraphic);
    EXPECT_EQ(1, cmd.m_Params.At(0));
}

// Shows where ApplyInherit finds its palettes: in the context passed to it, else in the open
// scope, else in the game's globals. The two common palettes hold different names at the same
// index, so the name that arrives tells which was used.
TEST_F(PaletteEntryTest, HandedInPalettesLeaveTheGlobalsAlone)
{
    OwnPalettes p;
    p.common.m_Blocks.At(1).m_strName = "自前";
    CommonPalette.m_Blocks.At(1).m_strName = "グローバル";
    cEdBlock b;
    b.m_byInheritKind = 1;
    b.m_sParentIndex = 1;
    b.m_InheritFlags.At(0) = 1;
    b.ApplyInherit(p.Ctx());
    EXPECT_EQ("自前", std::string(b.m_strName.c_str()));
    {
        // The braces end the scope before the last call, which is meant to find none and fall back
        // to the globals.
        cPaletteScope scope(p.Ctx());
        cEdBlock c = b;
        // Emptied so that the name checked next must come from this call and not from the copy of
        // b.
        c.m_strName = "";
        c.ApplyInherit();
        EXPECT_EQ("自前", std::string(c.m_strName.c_str()));
    }
    cEdBlock g = b;
    g.ApplyInherit();  // no scope: the game's globals
    EXPECT_EQ("グローバル", std::string(g.m_strName.c_str()));
    // Puts the name in the global palette back to empty for whatever runs next.
    CommonPalette.m_Blocks.At(1).m_strName = "";
}

// References to items are checked in a step of their own: Validate keeps even a bad palette kind,
// and ValidateLinks then clears kind and index together. With five stage items and two common
// ones, stage 4 and common 1 are the last that stay. Kinds 0 and 3 are not looked up, so their
// index 99 is kept.
TEST_F(PaletteEntryTest, BlockItemReferencesAreCheckedByValidateLinks)
{
    OwnPalettes p;
    p.stage.m_Items.resize(5);
    struct Case {
        int8_t kind;
        int16_t index;
        bool kept;
    } cases[] = {{2, 7, false}, {2, 5, false}, {2, 4, true}, {1, 2, false}, {1, 1, true}, {1, -1, false}, {0, 99, true}, {3, 99, true}};
    for (const auto& c : cases) {
        cEdBlock b;
        b.m_byItemPalette = c.kind;
        b.m_sItemIndex = c.index;
        b.Validate(p.Ctx());
        EXPECT_EQ(c.kind, b.m_byItemPalette);  // Validate alone keeps it
        b.ValidateLinks(p.Ctx());
        EXPECT_EQ(c.kept ? c.kind : 0, b.m_byItemPalette) << int(c.kind) << "/" << c.index;
        EXPECT_EQ(c.kept ? c.index : 0, b.m_sItemIndex) << int(c.kind) << "/" << c.index;
    }
}

// Returns the entry itself and not a copy, hence the comparison of addresses. Index 0 gives a real
// entry here, although as a parent index 0 means nothing. Kind 0 and indices outside the list give
// null, and without a context the global palettes are used.
TEST_F(PaletteEntryTest, GetPaletteItem)
{
    OwnPalettes p;
    p.stage.m_Items.resize(3);
    EXPECT_EQ(nullptr, GetPaletteItem(0, 1, p.Ctx()));
    EXPECT_EQ(&p.common.m_Items.At(0), GetPaletteItem(1, 0, p.Ctx()));
    EXPECT_EQ(nullptr, GetPaletteItem(1, 2, p.Ctx()));
    EXPECT_EQ(&p.stage.m_Items.At(2), GetPaletteItem(2, 2, p.Ctx()));
    EXPECT_EQ(nullptr, GetPaletteItem(2, -1, p.Ctx()));
    EXPECT_EQ(&CommonPalette.m_Items.At(1), GetPaletteItem(1, 1));
}

TEST_F(PaletteEntryTest, CopiesAreDeepAndDeclared)
{
    cEdChara c;
    c.m_strName = "元";
    c.m_sCellX = 4;
    c.m_nHeldItem = 2;
    c.m_InheritFlags.At(36) = 1;
    c.m_Conditions.resize(1);
    c.m_Flows.push_back(FlowWithCommand(0));
    cEdChara d(c);
    // The copy must have its field list declared as well, all 53 fields of the current version,
    // and the equal bytes on the next line confirm that the content came along.
    EXPECT_EQ(53, d.FieldCount());
    EXPECT_EQ(SavedBytes(c), SavedBytes(d));
    // The change goes through two nested lists, flows and then commands, so a list shared at
    // either level would show up in c.
    d.m_Flows.At(0).m_Commands.At(0).m_sTime = 99;
    EXPECT_EQ(0, c.m_Flows.At(0).m_Commands.At(0).m_sTime);
    cEdChara e;
    e = c;
    EXPECT_EQ(4, e.m_sCellX);
    EXPECT_EQ(2, e.m_nHeldItem);
    EXPECT_EQ(1, e.m_InheritFlags.At(36));
}

// Cuts the entry at each length from 0 to one byte short of the full size. The cuts thus fall
// inside the counts, the fields, the name, the flags and the nested flow, and each of them must
// make Load return false.
TEST_F(PaletteEntryTest, DamagedEntriesAreRefused)
{
    cEdChara c;
    c.m_Flows.push_back(FlowWithCommand(0));
    std::vector<uint8_t> good = SavedBytes(c);
    for (size_t cut = 0; cut < good.size(); ++cut) {
        std::vector<uint8_t> part(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut));
        cEdChara d;
        g_nFileVersion = 666;
        cDataFile f = cDataFile::FromBytes(part);
        EXPECT_FALSE(d.Load(f)) << cut;
    }
    // A flag count that the file could not hold.
    cEdBlock b;
    std::vector<uint8_t> bb = SavedBytes(b);
    // Field count, 26 field bytes, string count, empty name and cell: 4 + 26 + 4 + 4 + 4 = 42,
    // where the little-endian flag count starts. Byte 3 of it is the highest, so 11 becomes
    // 0x7F00000B, about 2.1 billion. Load has to refuse that count, as the file has only a few
    // bytes left.
    const size_t flagCountAt = 4 + 26 + 4 + 4 + 4;
    bb[flagCountAt + 3] = 0x7F;
    cEdBlock d;
    cDataFile f = cDataFile::FromBytes(bb);
    EXPECT_FALSE(d.Load(f));
}

// ---- Value names ----

int CountNames(const char* const* t)
{
    // The tables end with an empty string instead of having a stored length, so a table without
    // that last entry would be read past its end.
    int n = 0;
    while (t[n][0] != '\0')
        ++n;
    return n;
}

TEST_F(PaletteEntryTest, ValueNameTables)
{
    // Count, first and last name together catch a row that was added, dropped or moved at either
    // end; the names in between are not compared.
    struct Case {
        const char* const* table;
        int count;
        const char* first;
        const char* last;
    } cases[] = {
        {InheritKindNames, 3, "継承しない", "ステージパレット"},
        {InheritKindNamesStage, 2, "継承しない", "コモンパレット"},
        {InheritKindNamesOther, 2, "継承しない", "ステージパレット"},
        {InheritKindNamesCommon, 1, "継承しない", "継承しない"},
        {PaletteRefNames, 3, "なし", "ステージパレット"},
        {PaletteRefNamesCommon, 2, "なし", "コモンパレット"},
        {PaletteChoiceNames, 2, "ステージパレット", "コモンパレット"},
        {GraphicSourceNames, 5, "ブロック", "専用bmp"},
        {GraphicSourceNames2, 5, "ブロック", "専用bmp"},
        {SwitchNames, 2, "OFF", "ON"},
        {SwitchNames2, 2, "OFF", "ON"},
        {DisplayNames, 3, "表示しない", "エディターでのみ表示"},
        {BlockTypeNames, 3, "当たらない", "主人公が当たると即死"},
        {ExemptFactionNames, 9, "なし", "7"},
        {BlockActionNames, 6, "なし", "右移動 X=移動速度"},
        {OperationNames, 2, "プレイヤー", "コンピューター"},
        {PlayerNumberNames, 1, "1", "1"},
        {CharaBlockNames, 2, "OFF", "ON"},
        {GiantNamesNoNone, 9, "×4", "×100"},
        {ViewNames, 5, "画面内全て", "キャラの前方に正方形"},
        {BodyHitRangeNames, 4, "キャラ対キャラの当たり判定範囲（推奨）", "32×32"},
        {ActivityRangeNames, 4, "画面内", "全範囲"},
        {ActivityJudgeNames, 3, "範囲かグループが真なら成立", "範囲とグループが偽なら成立"},
        {TakeTypeNames, 3, "1回だけ取れる", "取れない"},
        {FlowChangeOpNames, 3, "追加", "削除"},
        {FlowChangeIdNames, 27, "全て削除", "Z"},
    };
    for (const auto& c : cases) {
        // An ASSERT because the last name is read at count - 1, which is a valid place only if the
        // table has that many entries.
        ASSERT_EQ(c.count, CountNames(c.table)) << c.first;
        EXPECT_STREQ(c.first, c.table[0]);
        EXPECT_STREQ(c.last, c.table[c.count - 1]);
    }
}

// Item commands have their own numbers but share names and parameter counts with the flow commands
// from kind 2 on, shifted by 15: item kind 13 matches entry 28 of CommandTable. Kind 1 is outside
// this pattern and is checked by itself.
TEST_F(PaletteEntryTest, ItemCommandTableAgreesWithTheFlowCommands)
{
    EXPECT_STREQ("", ItemCommandDef(0).m_strName);
    EXPECT_STREQ("フローの変更", ItemCommandDef(1).m_strName);
    EXPECT_EQ(2, ItemCommandDef(1).m_nParamCount);
    for (int k = 2; k < kItemCommandKindCount; ++k) {
        EXPECT_STREQ(CommandTable[k + 15].m_strName, ItemCommandDef(k).m_strName) << k;
        EXPECT_EQ(CommandTable[k + 15].m_nParamCount, ItemCommandDef(k).m_nParamCount) << k;
    }
    // One past the last kind and -1 both give an entry with an empty name, the same as kind 0, so
    // a caller can look up an unchecked kind.
    EXPECT_STREQ("", ItemCommandDef(kItemCommandKindCount).m_strName);
    EXPECT_STREQ("", ItemCommandDef(-1).m_strName);
}

} // namespace
