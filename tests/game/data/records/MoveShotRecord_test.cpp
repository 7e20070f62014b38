/*
 * Checks how cEdMove and cEdShot read, repair and write their binary records across file versions.
 * Two layout tables list the stored members in file order with the version that introduced them.
 * BuildRecord turns a table into bytes for a chosen version, LoadRecord feeds them to the record's
 * Load, and ExpectLoaded walks the same table to compare the members, with expected differences
 * passed in as maps keyed by member name. Loading depends on a global file version, so a guard
 * object restores the globals at the end of each test that loads. Clone offsets, Reset and copying
 * are tested directly on objects.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/data/records/Database.h"
#include "game/data/records/EdMove.h"
#include "game/data/records/EdShot.h"
#include "tests/support/TestSupport.h"

using tw_test::Bytes;

namespace {

// The members copy the globals when the object is built and the destructor writes them back, so a
// test that leaves early through a failed ASSERT still hands on the versions it found. LoadRecord
// overwrites g_nFileVersion on each call and does not restore it itself.
struct MoveShotVersionGuard {
    uint32_t data = g_nDataVersion, file = g_nFileVersion;
    bool strip = g_bStripCR;
    ~MoveShotVersionGuard() { g_nDataVersion = data; g_nFileVersion = file; g_bStripCR = strip; }
};

// One stored member as the file layout lists it: name, element width, element
// count, first version that stores it, and a reader of element i.
template <class R>
struct Field {
    // Key into the override and expectation maps, so it has to match the strings the cases use.
    const char* name;
    // Selects the writer in BuildRecord, which knows 1, 2, 4 and 8, where 8 means the double.
    // Another width would write nothing although the field was still counted.
    int width;
    int count;
    // Zero marks a member that is stored in whatever version a test asks for; otherwise
    // BuildRecord leaves the member out of records older than this.
    uint32_t from;
    // Widening to int64_t lets one comparison serve bytes, shorts, ints and the scaled double
    // alike.
    std::function<int64_t(const R&, int)> get;
};

// Gives the database an effect table of n records for the life of the object.
struct EffectTable {
    cCheckedVector<cDbEffect> saved;
    explicit EffectTable(int n)
    {
        // saved starts empty, so the swap parks the real table in it and leaves the database an
        // empty one to resize. The destructor swaps back, and the test's table then goes away with
        // this object.
        saved.swap(Database.m_Effects);
        Database.m_Effects.resize(static_cast<size_t>(n));
    }
    ~EffectTable() { saved.swap(Database.m_Effects); }
};

// The member text is pasted after "r." and also becomes the name, so an expression works too:
// m_dTurnCorrection * 16 reads r.m_dTurnCorrection * 16 and goes by that whole text.
#define F1(R, m, w, from) Field<R>{#m, w, 1, from, [](const R& r, int) { return static_cast<int64_t>(r.m); }}
// An array member is one field with n elements, and the record's block count takes it as one.
#define FN(R, m, w, n, from) Field<R>{#m, w, n, from, [](const R& r, int i) { return static_cast<int64_t>(r.m[i]); }}

// Row order is file order, since BuildRecord writes the rows as they come, and the row number also
// sets the test value, so an inserted row shifts the values of the rows after it. Of the 32 rows
// 28 have from 0; the other four come in at 158, 159 and, twice, 162.
const std::vector<Field<cEdMove>>& MoveLayout()
{
    static const std::vector<Field<cEdMove>> t = {
        F1(cEdMove, m_byTargetMode, 1, 0), F1(cEdMove, m_byDirection, 1, 0),
        F1(cEdMove, m_sAngle, 2, 0), F1(cEdMove, m_sAnglePerClone, 2, 0),
        F1(cEdMove, m_bMirrorRotation, 1, 158), F1(cEdMove, m_bTargetXOn, 1, 0),
        F1(cEdMove, m_bTargetYOn, 1, 0), F1(cEdMove, m_sTargetX, 2, 0),
        F1(cEdMove, m_sTargetY, 2, 0), F1(cEdMove, m_sTargetXDot, 2, 0),
        F1(cEdMove, m_sTargetYDot, 2, 0), F1(cEdMove, m_byCoordMode, 1, 0),
        F1(cEdMove, m_bUntilTarget, 1, 0), F1(cEdMove, m_bNoHorizontal, 1, 0),
        F1(cEdMove, m_bNoVertical, 1, 0), F1(cEdMove, m_bMirrorX, 1, 0),
        F1(cEdMove, m_bMirrorY, 1, 0), F1(cEdMove, m_bReverseOnTurn, 1, 0),
        F1(cEdMove, m_bSmooth, 1, 0), F1(cEdMove, m_bKeepFacing, 1, 162),
        F1(cEdMove, m_bySpecMode, 1, 0), F1(cEdMove, m_sSpeed, 2, 0),
        F1(cEdMove, m_sSpeedPerClone, 2, 0), F1(cEdMove, m_sDistance, 2, 0),
        F1(cEdMove, m_sDistancePerClone, 2, 0), F1(cEdMove, m_byDistanceUnit, 1, 159),
        F1(cEdMove, m_sRadius, 2, 0), F1(cEdMove, m_sRadiusPerClone, 2, 0),
        F1(cEdMove, m_bInertia, 1, 0), F1(cEdMove, m_sMaxSpeed, 2, 0),
        // The double is written and compared as its value times 16 (below).
        F1(cEdMove, m_dTurnCorrection * 16, 8, 0), F1(cEdMove, m_bNoMoveAnime, 1, 162),
    };
    return t;
}

// Works like MoveLayout with 59 rows. Seven are versioned (158, 197, 211, three at 213, and 636),
// which leaves 52 for the oldest files. Row 41, m_bPassCharas, is used by its number in the fix-up
// test.
const std::vector<Field<cEdShot>>& ShotLayout()
{
    static const std::vector<Field<cEdShot>> t = {
        F1(cEdShot, m_byCount, 1, 0), F1(cEdShot, m_byFormation, 1, 0),
        FN(cEdShot, m_sFormationParam, 2, 3, 0), F1(cEdShot, m_byDirection, 1, 0),
        F1(cEdShot, m_bAimAtTarget, 1, 0), F1(cEdShot, m_sAngle, 2, 0),
        F1(cEdShot, m_sAnglePerClone, 2, 0), F1(cEdShot, m_bMirrorRotation, 1, 158),
        F1(cEdShot, m_sSpread, 2, 0), F1(cEdShot, m_bOffsetByAngle, 1, 0),
        F1(cEdShot, m_byClones, 1, 0), F1(cEdShot, m_sOffsetX, 2, 0),
        F1(cEdShot, m_sOffsetXPerClone, 2, 0), F1(cEdShot, m_sOffsetY, 2, 0),
        F1(cEdShot, m_sOffsetYPerClone, 2, 0), F1(cEdShot, m_bMirrorX, 1, 0),
        F1(cEdShot, m_bMirrorY, 1, 0), F1(cEdShot, m_sGraphic, 2, 0),
        F1(cEdShot, m_byZ, 1, 0), F1(cEdShot, m_bTransparent, 1, 0),
        F1(cEdShot, m_bUserFaction, 1, 0), F1(cEdShot, m_byFaction, 1, 0),
        F1(cEdShot, m_byReserved1, 1, 0), F1(cEdShot, m_byGiant, 1, 0),
        F1(cEdShot, m_byReserved2, 1, 0), F1(cEdShot, m_byMotion, 1, 0),
        FN(cEdShot, m_sMotionParam, 2, 3, 0), F1(cEdShot, m_bScrollSync, 1, 211),
        F1(cEdShot, m_sSpeed, 2, 0), F1(cEdShot, m_sSpeedPerClone, 2, 0),
        F1(cEdShot, m_bAccelOn, 1, 213), F1(cEdShot, m_sAccel, 2, 213),
        F1(cEdShot, m_sAccelPerClone, 2, 213), F1(cEdShot, m_sRange, 2, 0),
        F1(cEdShot, m_bRangeOn, 1, 0), F1(cEdShot, m_sRangePerClone, 2, 0),
        F1(cEdShot, m_bStayAtEnd, 1, 0), F1(cEdShot, m_bLifetimeOn, 1, 0),
        F1(cEdShot, m_sLifetime, 2, 0), F1(cEdShot, m_sLifetimePerClone, 2, 0),
        F1(cEdShot, m_bPassBlocks, 1, 0), F1(cEdShot, m_bPassCharas, 1, 0),
        F1(cEdShot, m_bPassBlockCharas, 1, 636), F1(cEdShot, m_bVanishOnShot, 1, 0),
        F1(cEdShot, m_byVanishValue, 1, 0), F1(cEdShot, m_nPower, 4, 0),
        F1(cEdShot, m_sReserved3, 2, 0), F1(cEdShot, m_byImpact, 1, 0),
        F1(cEdShot, m_sEffect, 2, 0), F1(cEdShot, m_byItemSource, 1, 0),
        F1(cEdShot, m_sItem, 2, 0), F1(cEdShot, m_bySummonAction, 1, 0),
        F1(cEdShot, m_bFailIfHero, 1, 0), F1(cEdShot, m_bFailIfEnemy, 1, 197),
        F1(cEdShot, m_bySummonPalette, 1, 0), F1(cEdShot, m_sSummonIndex, 2, 0),
        F1(cEdShot, m_bySummonFaction, 1, 0), F1(cEdShot, m_bNoScore, 1, 0),
        F1(cEdShot, m_bReverseFacing, 1, 0),
    };
    return t;
}

// The value a hand-made file gives element i of a field: distinct per field
// (so a member read from the wrong place shows), unless the case overrides it.
using Values = std::map<std::string, int64_t>;
// The override is looked up by name alone, so for an array it gives each element the same value.
// Without one, row 41 yields 1 + 41 * 2 + 0 = 83 and the last shot row, 58, yields 117.
int64_t ValueOf(const char* name, int index, int element, const Values& over)
{
    auto it = over.find(name);
    if (it != over.end())
        return it->second;
    // 1..119: fits every width, the signed bytes included.
    return 1 + index * 2 + element;
}

// A record of the given version as the layout table describes it.
template <class R>
std::vector<uint8_t> BuildRecord(const std::vector<Field<R>>& layout, uint32_t version, const Values& over,
                                 int* blocks = nullptr)
{
    // The body is collected first because the count that goes in front of it is known only after
    // the version filter has run.
    Bytes body;
    int n = 0;
    for (size_t i = 0; i < layout.size(); ++i) {
        const Field<R>& f = layout[i];
        // i still counts the skipped rows, so a member has the same test value in each version
        // that stores it.
        if (version < f.from)
            continue;
        // Counted per field, not per element: m_sFormationParam adds 1 here and 6 bytes to the
        // body.
        ++n;
        for (int e = 0; e < f.count; ++e) {
            int64_t v = ValueOf(f.name, static_cast<int>(i), e, over);
            switch (f.width) {
            case 1: body.u8(static_cast<uint8_t>(v)); break;
            case 2: body.u16(static_cast<uint16_t>(v)); break;
            case 4: body.i32(static_cast<int32_t>(v)); break;
            // Undoes the table's times 16. Row 30 of the move table has the value 61 and is
            // written as 3.8125; sixteenths are exact in binary, so the getter's cast to an
            // integer gives 61 again.
            case 8: body.f64(static_cast<double>(v) / 16.0); break;
            }
        }
    }
    if (blocks)
        *blocks = n;
    // Layout of the whole record: block count, the blocks, then a string count of zero.
    return Bytes().u32(static_cast<uint32_t>(n)).raw(body.b).u32(0).b;
}

template <class R>
bool LoadRecord(R& r, uint32_t version, const std::vector<uint8_t>& bytes)
{
    // Load takes the version from this global and not from an argument, so it has to be set first.
    g_nFileVersion = version;
    cDataFile f = cDataFile::FromBytes(bytes);
    bool ok = r.Load(f);
    // Bytes left over mean that fewer were read than the file stored, which counts as failure even
    // if Load returned true.
    return ok && f.Remaining() == 0;
}

// Takes the record by non-const reference because Save corrects members in place. A failed Save is
// recorded without ending the test.
template <class R>
std::vector<uint8_t> SaveRecord(R& r)
{
    cDataFile f = cDataFile::ToMemory();
    EXPECT_TRUE(r.Save(f));
    return f.Bytes();
}

// Members that a case expects to differ from the file (fix-ups); the others
// must hold exactly what the file gave them, and the members the version did
// not store must keep the value they had before the load (the sentinel).
template <class R>
void ExpectLoaded(const R& r, const std::vector<Field<R>>& layout, uint32_t version, const Values& over,
                  const Values& expect, int64_t sentinel)
{
    for (size_t i = 0; i < layout.size(); ++i) {
        const Field<R>& f = layout[i];
        for (int e = 0; e < f.count; ++e) {
            int64_t want;
            // An expectation outranks both version and override. That is how a case says that a
            // fix-up replaced a value the file did store, as with m_bScrollSync at 211: stored 0,
            // expected 1.
            auto it = expect.find(f.name);
            if (it != expect.end())
                want = it->second;
            else if (version >= f.from)
                want = ValueOf(f.name, static_cast<int>(i), e, over);
            else
                want = sentinel;
            EXPECT_EQ(want, f.get(r, e)) << f.name << "[" << e << "] version " << version;
        }
    }
}

} // namespace

// The versions come in pairs around each change, so a field that appears one version early or late
// fails. The literal counts are held against the classes' own DeclareFields and against the layout
// tables, because the later tests build their files from those tables. At 213 the shot goes from
// 55 to 58, as three acceleration fields arrive together.
TEST(MoveShotRecord, BlockCountsPerVersion)
{
    MoveShotVersionGuard g;
    struct Case { uint32_t version; int move; int shot; };
    const Case cases[] = {
        {100, 28, 52}, {157, 28, 52}, {158, 29, 53}, {159, 30, 53}, {161, 30, 53}, {162, 32, 53},
        {196, 32, 53}, {197, 32, 54}, {210, 32, 54}, {211, 32, 55}, {212, 32, 55}, {213, 32, 58},
        {635, 32, 58}, {636, 32, 59}, {666, 32, 59},
    };
    for (const Case& c : cases) {
        cEdMove m;
        cEdShot s;
        m.DeclareFields(c.version);
        s.DeclareFields(c.version);
        EXPECT_EQ(c.move, m.FieldCount()) << c.version;
        EXPECT_EQ(c.shot, s.FieldCount()) << c.version;
        int n = 0;
        BuildRecord(MoveLayout(), c.version, {}, &n);
        EXPECT_EQ(c.move, n) << "move layout table, version " << c.version;
        BuildRecord(ShotLayout(), c.version, {}, &n);
        EXPECT_EQ(c.shot, n) << "shot layout table, version " << c.version;
        // Agrees with the string count of zero that BuildRecord appends.
        EXPECT_EQ(0, s.StringCount());
    }
}

// Loading checks each member against its place in the file, and saving must give the same bytes
// again, so reading and writing have to agree on order and width. Version 666 stores each row of
// both tables, so no sentinel comes into play.
TEST(MoveShotRecord, CurrentRecordsLoadInTableOrderAndSaveByteIdentical)
{
    MoveShotVersionGuard g;
    // Five effects make 0 to 4 valid; the file below stores 4, the highest of them.
    EffectTable effects(5);
    // Giant must be at least 1 and the effect a valid index to survive Validate.
    const Values shotOver = {{"m_byGiant", 3}, {"m_sEffect", 4}};
    std::vector<uint8_t> shotBytes = BuildRecord(ShotLayout(), 666, shotOver);
    cEdShot s;
    ASSERT_TRUE(LoadRecord(s, 666, shotBytes));
    ExpectLoaded(s, ShotLayout(), 666, shotOver, {}, 0);
    EXPECT_EQ(tw_test::Hex(shotBytes), tw_test::Hex(SaveRecord(s)));

    std::vector<uint8_t> moveBytes = BuildRecord(MoveLayout(), 666, {});
    cEdMove m;
    ASSERT_TRUE(LoadRecord(m, 666, moveBytes));
    ExpectLoaded(m, MoveLayout(), 666, {}, {}, 0);
    EXPECT_EQ(tw_test::Hex(moveBytes), tw_test::Hex(SaveRecord(m)));
}

TEST(MoveShotRecord, OlderMoveRecordsClearTheSwitchesTheyLacked)
{
    MoveShotVersionGuard g;
    struct Case { uint32_t version; Values expect; };
    const Case cases[] = {
        {157, {{"m_bMirrorRotation", 0}, {"m_byDistanceUnit", 0}, {"m_bKeepFacing", 0}, {"m_bNoMoveAnime", 0}}},
        {158, {{"m_byDistanceUnit", 0}, {"m_bKeepFacing", 0}, {"m_bNoMoveAnime", 0}}},
        {161, {{"m_bKeepFacing", 0}, {"m_bNoMoveAnime", 0}}},
        {162, {}},
    };
    for (const Case& c : cases) {
        cEdMove m;
        // Every member holds 5 before the load: the members the version
        // lacks are cleared, not kept.
        const int8_t five = 5;
        // Setting the four versioned members is enough, as the file overwrites the others. A
        // fix-up that skipped one would leave 5 where 0 is expected.
        m.m_bMirrorRotation = m.m_byDistanceUnit = m.m_bKeepFacing = m.m_bNoMoveAnime = five;
        ASSERT_TRUE(LoadRecord(m, c.version, BuildRecord(MoveLayout(), c.version, {}))) << c.version;
        ExpectLoaded(m, MoveLayout(), c.version, {}, c.expect, 5);
        // Saved again in the current layout.
        std::vector<uint8_t> saved = SaveRecord(m);
        // Low byte of the little-endian block count: 32 is the full move list, whatever version
        // the record was loaded from.
        EXPECT_EQ(32u, saved[0]) << c.version;
    }
}

// Rules the cases pin down: before 197 m_bFailIfEnemy is taken from m_bFailIfHero, before 636
// m_bPassBlockCharas from m_bPassCharas, and before 213 the acceleration is 0. Up to 211
// m_bScrollSync follows the motion: 1 for the tested motions 4, 5 and 6, 0 for 0 and 8.
TEST(MoveShotRecord, OlderShotRecordsGetTheirFixUps)
{
    MoveShotVersionGuard g;
    // What the file gives "pass characters" when the case does not choose.
    const int64_t kPassCharasInFile = ValueOf("m_bPassCharas", 41, 0, {});
    // Ties the literal 41 above to its row: if a row is inserted before it, the test stops here
    // instead of expecting the wrong value.
    ASSERT_STREQ("m_bPassCharas", ShotLayout()[41].name);
    struct Case { uint32_t version; Values file; Values expect; };
    // The first case sets m_bFailIfHero to 1, yet m_bFailIfEnemy must keep the file's own 107 (row
    // 53), because 210 already stores it. At 212 a stored m_bScrollSync of 0 is kept, where 211
    // recomputes it. Likewise 636 keeps its stored m_bPassBlockCharas of 0 beside a set
    // m_bPassCharas.
    const Case cases[] = {
        // Homing motion: follows the auto-scroll; no acceleration yet.
        {210, {{"m_byMotion", 6}, {"m_bFailIfHero", 1}, {"m_bPassCharas", 1}},
              {{"m_bScrollSync", 1}, {"m_bAccelOn", 0}, {"m_sAccel", 0}, {"m_sAccelPerClone", 0},
               {"m_bPassBlockCharas", 1}}},
        // Straight motion: no auto-scroll sync.
        {210, {{"m_byMotion", 0}, {"m_bPassCharas", 0}},
              {{"m_bScrollSync", 0}, {"m_bAccelOn", 0}, {"m_sAccel", 0}, {"m_sAccelPerClone", 0},
               {"m_bPassBlockCharas", 0}}},
        // 211 stores the switch but its value is recomputed.
        {211, {{"m_byMotion", 4}, {"m_bScrollSync", 0}},
              {{"m_bScrollSync", 1}, {"m_bAccelOn", 0}, {"m_sAccel", 0}, {"m_sAccelPerClone", 0},
               {"m_bPassBlockCharas", kPassCharasInFile}}},
        {212, {{"m_byMotion", 7}, {"m_bScrollSync", 0}},
              {{"m_bAccelOn", 0}, {"m_sAccel", 0}, {"m_sAccelPerClone", 0}, {"m_bPassBlockCharas", kPassCharasInFile}}},
        {196, {{"m_bFailIfHero", 1}, {"m_byMotion", 8}},
              {{"m_bFailIfEnemy", 1}, {"m_bScrollSync", 0}, {"m_bAccelOn", 0}, {"m_sAccel", 0},
               {"m_sAccelPerClone", 0}, {"m_bPassBlockCharas", kPassCharasInFile}}},
        {157, {{"m_bFailIfHero", 0}, {"m_byMotion", 5}},
              {{"m_bMirrorRotation", 0}, {"m_bFailIfEnemy", 0}, {"m_bScrollSync", 1}, {"m_bAccelOn", 0},
               {"m_sAccel", 0}, {"m_sAccelPerClone", 0}, {"m_bPassBlockCharas", kPassCharasInFile}}},
        {635, {{"m_bPassCharas", 1}}, {{"m_bPassBlockCharas", 1}}},
        {636, {{"m_bPassCharas", 1}, {"m_bPassBlockCharas", 0}}, {}},
    };
    for (const Case& c : cases) {
        Values file = c.file;
        // Giant 1 and effect 0 are values that Validate leaves as they are, so the differences a
        // case lists come from the version fix-ups.
        file["m_byGiant"] = 1;
        file["m_sEffect"] = 0;
        cEdShot s;
        ASSERT_TRUE(LoadRecord(s, c.version, BuildRecord(ShotLayout(), c.version, file))) << c.version;
        ExpectLoaded(s, ShotLayout(), c.version, file, c.expect, 0);
        EXPECT_EQ(59u, SaveRecord(s)[0]) << c.version;
    }
}

// The correction works in both directions: on Load, and on Save for values put into the object
// afterwards, where the object changes as well as the bytes. With five effects, 5 is the first bad
// index and becomes 0, as do -1 and 32767. Sizes 0, -3 and -128 become 1.
TEST(MoveShotRecord, ValidateKeepsTheSizeAtLeastOneAndTheEffectInTheTable)
{
    MoveShotVersionGuard g;
    EffectTable effects(5);
    struct Case { int giant; int effect; int wantGiant; int wantEffect; };
    const Case cases[] = {
        {0, 4, 1, 4}, {-3, 0, 1, 0}, {-128, 1, 1, 1}, {10, 5, 10, 0}, {2, -1, 2, 0}, {1, 32767, 1, 0},
    };
    for (const Case& c : cases) {
        cEdShot s;
        ASSERT_TRUE(LoadRecord(s, 666, BuildRecord(ShotLayout(), 666, {{"m_byGiant", c.giant}, {"m_sEffect", c.effect}})));
        EXPECT_EQ(c.wantGiant, s.m_byGiant) << c.giant << " after Load";
        EXPECT_EQ(c.wantEffect, s.m_sEffect) << c.effect << " after Load";
        // Puts the bad values back after Load has corrected them, so that Save has something to
        // correct.
        s.m_byGiant = static_cast<int8_t>(c.giant);
        s.m_sEffect = static_cast<int16_t>(c.effect);
        std::vector<uint8_t> saved = SaveRecord(s);
        EXPECT_EQ(c.wantGiant, s.m_byGiant) << c.giant << " after Save";
        EXPECT_EQ(c.wantEffect, s.m_sEffect) << c.effect << " after Save";
        // The saved bytes hold the validated values.
        cEdShot back;
        ASSERT_TRUE(LoadRecord(back, 666, saved));
        EXPECT_EQ(c.wantEffect, back.m_sEffect);
    }
}

// The offset is base + n * step, negated when the mirror switch is on and facing is 1: 10 + 2 * 5
// = 20 gives -20. With facing 0 the switch has no effect, and n = 0 gives the bare base. The
// largest row is 640 + 20 * 640 = 13440.
TEST(MoveShotRecord, FiringOffsets)
{
    struct Case { int n, facing; int16_t base, step; int8_t mirror; double expect; };
    const Case cases[] = {
        {2, 1, 10, 5, 1, -20}, {2, 0, 10, 5, 1, 20}, {2, 1, 10, 5, 0, 20},
        {0, 1, 10, 5, 1, -10}, {3, 0, -640, -640, 1, -2560}, {20, 1, 640, 640, 1, -13440},
    };
    for (const Case& c : cases) {
        cEdShot s;
        s.m_sOffsetX = c.base;
        s.m_sOffsetXPerClone = c.step;
        s.m_bMirrorX = c.mirror;
        EXPECT_EQ(c.expect, s.GetOffsetX(c.n, c.facing)) << c.n << "," << c.facing;
        // Y follows its own mirror switch only.
        s.m_sOffsetY = c.base;
        s.m_sOffsetYPerClone = c.step;
        s.m_bMirrorY = c.mirror;
        // Set opposite to the Y switch, so a GetOffsetY that looked at the X switch would return
        // the wrong sign when facing is 1.
        s.m_bMirrorX = !c.mirror;
        EXPECT_EQ(c.expect, s.GetOffsetY(c.n, c.facing)) << c.n << "," << c.facing;
    }
}

TEST(MoveShotRecord, ResetClearsEveryMemberAndCopiesAreDeep)
{
    cEdMove m;
    m.m_dTurnCorrection = 1.0;
    m.m_sSpeed = 10;
    m.m_bNoMoveAnime = 1;
    m.Reset();
    for (const auto& f : MoveLayout())
        EXPECT_EQ(0, f.get(m, 0)) << f.name;

    cEdShot a;
    a.m_sMotionParam[2] = 7;
    a.m_byReserved1 = 3;
    a.m_sReserved3 = -4;
    a.m_nPower = 999999;
    cEdShot b(a);
    // The copy has to come with its full field list declared, not just with the member values.
    EXPECT_EQ(59, b.FieldCount());
    for (const auto& f : ShotLayout())
        for (int e = 0; e < f.count; ++e)
            EXPECT_EQ(f.get(a, e), f.get(b, e)) << f.name;
    // The array belongs to the copy: writing 8 into b must leave the 7 in a.
    b.m_sMotionParam[2] = 8;
    EXPECT_EQ(7, a.m_sMotionParam[2]);
    cEdShot c;
    c = a;
    EXPECT_EQ(999999, c.m_nPower);
    EXPECT_EQ(-4, c.m_sReserved3);
    // Done after the comparisons above, since a is the source that b and c are held against.
    a.Reset();
    for (const auto& f : ShotLayout())
        for (int e = 0; e < f.count; ++e)
            EXPECT_EQ(0, f.get(a, e)) << f.name;

    cEdMove m2;
    m2.m_dTurnCorrection = 2.5;
    cEdMove m3(m2);
    EXPECT_EQ(2.5, m3.m_dTurnCorrection);
    EXPECT_EQ(32, m3.FieldCount());
}

TEST(MoveShotRecord, DamagedRecordsAreRefused)
{
    MoveShotVersionGuard g;
    // A valid record to start from, so that the damage done below is what makes Load refuse it.
    std::vector<uint8_t> full = BuildRecord(ShotLayout(), 666, {{"m_byGiant", 1}, {"m_sEffect", 0}});
    // Cut inside the blocks, inside the string count, and a block count
    // beyond the version's list.
    std::vector<std::vector<uint8_t>> bad = {
        std::vector<uint8_t>(full.begin(), full.begin() + 20),
        std::vector<uint8_t>(full.begin(), full.end() - 2),
    };
    std::vector<uint8_t> tooMany = full;
    // One more than the 59 fields that version 666 declares.
    tooMany[0] = 60;
    bad.push_back(tooMany);
    for (const auto& b : bad) {
        cEdShot s;
        // Set by hand instead of through LoadRecord, which also returns false for leftover bytes
        // and would hide whether Load itself refused.
        g_nFileVersion = 666;
        cDataFile f = cDataFile::FromBytes(b);
        EXPECT_FALSE(s.Load(f)) << b.size();
    }
    // Version 157 declares 28 move fields, so a count of 32 runs past its list. With the count
    // left at 28 the same bytes load, as the test of older move records shows.
    std::vector<uint8_t> move157 = BuildRecord(MoveLayout(), 157, {});
    move157[0] = 32;  // a 666 count in a 157 file
    cEdMove m;
    g_nFileVersion = 157;
    cDataFile f = cDataFile::FromBytes(move157);
    EXPECT_FALSE(m.Load(f));
}
