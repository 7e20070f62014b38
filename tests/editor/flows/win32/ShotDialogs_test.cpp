// The shot, sword and summon command dialogs under Wine, opened from a
// flow's command list through the command chooser and driven through their
// windows: each kind's new-command defaults filled in and read back, the
// formation and motion parameter tables, the item and entry lists of the
// palettes, the sword type's time, the refusal of a summoned entry that the
// palette lacks, Cancel; then a flow with a shot made through the dialog
// saved in a stage, loaded by the game's stage loader and played headless
// against a golden dump.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/platform/win32/Sjis.h"
#include "editor/data/EditState.h"
#include "editor/flows/win32/ShotDialog.h"
#include "editor/flows/win32/SummonDialogs.h"
#include "editor/flows/win32/SwordDialog.h"
#include "editor/shell/graphics/win32/GraphicChipDialog.h"
#include "editor/shell/graphics/win32/EditGraphics.h"
#include "game/data/records/Database.h"
#include "game/data/records/EdPalette.h"
#include "game/data/records/EdShot.h"
#include "tests/editor/flows/win32/CommandDialogsTest.h"

using namespace tw_test;

// A namespace of its own: the test programs compile their files in batches,
// where this file's helpers would meet the same names of the others.
namespace shot_dialogs_test {

namespace {

// Asks the combo box for its number of rows, so a palette's entry 0, which the lists leave out, is
// not counted: a palette of size 4 gives 3.
int32_t ComboCount(HWND d, WORD id) { return static_cast<int32_t>(SendDlgItemMessageW(d, id, CB_GETCOUNT, 0, 0)); }

// The palettes and sword types these tests name, put back afterwards: the
// common palette holds three blocks, charas and items (entries 1 to 3), the
// stage palette one of each; sword type "7" swings for 3 + 4 tenths.
class ShotDialogsTest : public CommandDialogsTest {
protected:
    // The base fixture comes first. The globals are copied before any call of Named, which writes
    // over them, so the copies hold the state that TearDown has to bring back.
    void SetUp() override
    {
        CommandDialogsTest::SetUp();
        m_common = CommonPalette;
        m_stageBlocks = Stage.m_Blocks;
        m_stageCharas = Stage.m_Charas;
        m_stageItems = Stage.m_Items;
        // The whole list is kept, since the test adds a type to it below. Putting the copy back
        // drops that type again.
        m_swords = Database.m_SwordTypes;
        // One test alters these two to open the dialogs as if from a palette entry's sheet. They
        // are kept here so that the change ends with that test, even if it stops early on a failed
        // ASSERT.
        m_sheetKind = EditState.m_nOpenSheetKind;
        m_sheetContext = EditState.m_nSheetContext;
        // A size of 4 gives entries 1 to 3, named 岩1, 岩2 and 岩3. The stage lists get size 2 and so
        // a single entry 1, which lets the tests tell the two palettes apart by row count as well
        // as by name.
        Named(CommonPalette.m_Blocks, 4, "岩");
        Named(CommonPalette.m_Charas, 4, "敵");
        Named(CommonPalette.m_Items, 4, "金");
        Named(Stage.m_Blocks, 2, "床");
        Named(Stage.m_Charas, 2, "鳥");
        Named(Stage.m_Items, 2, "鍵");
        cDbSwordType sword;
        sword.m_strName.Set("七");
        // Two positions with different times, so that the 7 expected in the time box can come from
        // their sum alone: neither 3 nor 4 would pass.
        sword.m_Positions.resize(2);
        sword.m_Positions.At(0).m_nTime = 3;
        sword.m_Positions.At(1).m_nTime = 4;
        Database.m_SwordTypes.push_back(sword);
        // The new type stands last, after whatever types the database already held, so its index
        // is worked out here and not written as a constant. The types before it keep their
        // indices, type 0 among them, whose time the sword case reads.
        m_nSevenTenths = Database.m_SwordTypes.Count() - 1;
    }
    // Undoes SetUp in reverse: first this class's globals, then the base fixture, which was set up
    // before them.
    void TearDown() override
    {
        CommonPalette = m_common;
        Stage.m_Blocks = m_stageBlocks;
        Stage.m_Charas = m_stageCharas;
        Stage.m_Items = m_stageItems;
        Database.m_SwordTypes = m_swords;
        EditState.m_nOpenSheetKind = m_sheetKind;
        EditState.m_nSheetContext = m_sheetContext;
        CommandDialogsTest::TearDown();
    }
    // Sizes the list and names its entries from index 1, because index 0 is not offered by the
    // dialogs. With count 4 and "金" the names are 金1, 金2 and 金3, which the lists show as "001 金1"
    // and so on. Fields other than the name are left alone.
    template <class T>
    static void Named(cCheckedVector<T>& list, int32_t count, const char* name)
    {
        list.resize(static_cast<size_t>(count));
        for (int32_t i = 1; i < count; ++i)
            list.At(i).m_strName.Format("%s%d", name, i);
    }

    // Index of the added sword type in the database. It serves both as the row to pick in the type
    // list and as the value expected in the stored record.
    int32_t m_nSevenTenths = 0;

private:
    cEdPalette m_common;
    cCheckedVector<cEdBlock> m_stageBlocks;
    cCheckedVector<cEdChara> m_stageCharas;
    cCheckedVector<cEdItem> m_stageItems;
    cCheckedVector<cDbSwordType> m_swords;
    int32_t m_sheetKind = 0, m_sheetContext = 0;
};

// One row of the table behind the test of all kinds. The fill function runs inside the open
// dialog, before OK is clicked; the check function runs on the stored command once the dialog has
// closed.
struct cKindCase {
    int32_t kind;
    // Used twice: to find the dialog by its window title, and as text that must occur in the
    // command's row in the list.
    const wchar_t* caption;
    std::function<void(HWND)> fill;   // reads the defaults (EXPECTs) and fills in
    std::function<void(const cEdCommand&)> check;
};

// Builds the table at run time because the index of the added sword type is known only after
// SetUp. The sword lambdas capture it by value, as they are called after this function has
// returned.
std::vector<cKindCase> KindCases(int32_t sevenTenths)
{
    return {
        {kCmdKindShot, L"ショット",
         [](HWND d) {
             // The boxes are read before anything is typed, so these are the values a new shot
             // starts with. Those left untouched, such as graphic 1, speed 20 and Z 3, are looked
             // for again in the stored record.
             EXPECT_EQ(L"1", Text(d, IDC_SHOT_GRAPHIC));
             EXPECT_EQ(L"1", Text(d, IDC_CMD_TIME));
             EXPECT_EQ(L"20", Text(d, IDC_SHOT_SPEED));
             EXPECT_EQ(L"1", Text(d, IDC_SHOT_POWER));
             EXPECT_EQ(L"3", Text(d, IDC_SHOT_Z));
             EXPECT_TRUE(Checked(d, IDC_SHOT_PASS_BLOCKS));
             EXPECT_FALSE(Checked(d, IDC_SHOT_PASS_CHARAS));
             // Selected gives a row counted from 0. For the anime, sound and effect lists the row
             // equals the stored number, so row 1 here is the 1 found in the record; the giant and
             // entry lists are shifted by one.
             EXPECT_EQ(1, Selected(d, IDC_SHOT_ANIME));
             EXPECT_EQ(1, Selected(d, IDC_SHOT_SOUND));
             EXPECT_EQ(1, Selected(d, IDC_SHOT_EFFECT));
             EXPECT_EQ(L"しない", SelectedText(d, IDC_SHOT_GIANT));
             EXPECT_EQ(L"直進A", SelectedText(d, IDC_SHOT_FORMATION));
             EXPECT_EQ(L"間隔(hbl)", Text(d, IDC_SHOT_FORMATION_L1));
             // The default formation takes a single parameter, so its second box is greyed while
             // the first has a label.
             EXPECT_FALSE(Enabled(d, IDC_SHOT_FORMATION_P2));
             EXPECT_EQ(L"", Text(d, IDC_SHOT_MOTION_L1)) << "直進 has no parameters";
             // The record's defaults: the user's faction, mirrored rotation and X.
             EXPECT_TRUE(Checked(d, IDC_SHOT_USER_FACTION));
             // The faction number is greyed while the user's own faction is taken. Clearing that
             // box further down frees it.
             EXPECT_FALSE(Enabled(d, IDC_SHOT_FACTION));
             EXPECT_TRUE(Checked(d, IDC_SHOT_MIRROR_ROTATION));
             EXPECT_TRUE(Checked(d, IDC_SHOT_MIRROR_X));
             // The enable rules of the boxes.
             for (WORD id : {IDC_SHOT_ACCEL, IDC_SHOT_ACCEL_CLONE, IDC_SHOT_RANGE, IDC_SHOT_RANGE_CLONE,
                             IDC_SHOT_STAY_AT_END, IDC_SHOT_LIFETIME, IDC_SHOT_LIFETIME_CLONE,
                             IDC_SHOT_VANISH_VALUE, IDC_SHOT_ITEM})
                 EXPECT_FALSE(Enabled(d, id)) << id;
             // The switches are set together and the fields looked at afterwards. The item list is
             // missing from the second look because it hangs on the item palette, not on a check
             // box; the faction box takes its place there.
             SetCheck(d, IDC_SHOT_ACCEL_ON, true);
             SetCheck(d, IDC_SHOT_RANGE_ON, true);
             SetCheck(d, IDC_SHOT_LIFETIME_ON, true);
             SetCheck(d, IDC_SHOT_VANISH_ON_SHOT, true);
             SetCheck(d, IDC_SHOT_USER_FACTION, false);
             for (WORD id : {IDC_SHOT_ACCEL, IDC_SHOT_ACCEL_CLONE, IDC_SHOT_RANGE, IDC_SHOT_RANGE_CLONE,
                             IDC_SHOT_STAY_AT_END, IDC_SHOT_LIFETIME, IDC_SHOT_LIFETIME_CLONE,
                             IDC_SHOT_VANISH_VALUE, IDC_SHOT_FACTION})
                 EXPECT_TRUE(Enabled(d, id)) << id;
             Type(d, IDC_SHOT_COUNT, L"5");
             Type(d, IDC_SHOT_FACTION, L"9");   // held to 7
             // The giant list starts at stored value 1, so row 9 is stored as 10. The direction
             // list has no such shift: row 6 is stored as 6.
             Pick(d, IDC_SHOT_GIANT, 9);        // "×100"
             Pick(d, IDC_SHOT_DIRECTION, 6);    // "上"
             // One past the lower limit, so the stored power must be -999999 and not the typed
             // number.
             Type(d, IDC_SHOT_POWER, L"-1000000");
             Type(d, IDC_SHOT_ACCEL, L"-3");
             Type(d, IDC_SHOT_RANGE, L"12");
             Type(d, IDC_SHOT_LIFETIME, L"30");
             Type(d, IDC_SHOT_VANISH_VALUE, L"4");
         },
         [](const cEdCommand& c) {
             // A failed ASSERT leaves just this lambda, which keeps the null record from being
             // read below; the loop over the kinds goes on.
             ASSERT_TRUE(c.m_pShot);
             const cEdShot& s = *c.m_pShot;
             EXPECT_EQ(5, s.m_byCount);
             EXPECT_EQ(0, s.m_bUserFaction);
             // The typed 9 is beyond the range and arrives as its upper end.
             EXPECT_EQ(7, s.m_byFaction);
             EXPECT_EQ(10, s.m_byGiant);
             EXPECT_EQ(6, s.m_byDirection);
             EXPECT_EQ(-999999, s.m_nPower);
             EXPECT_EQ(1, s.m_bAccelOn);
             EXPECT_EQ(-3, s.m_sAccel);
             EXPECT_EQ(1, s.m_bRangeOn);
             EXPECT_EQ(12, s.m_sRange);
             EXPECT_EQ(1, s.m_bLifetimeOn);
             EXPECT_EQ(30, s.m_sLifetime);
             EXPECT_EQ(4, s.m_byVanishValue);
             // From here on come values the fill function never touched: what the dialog showed as
             // defaults has to reach the record unchanged.
             EXPECT_EQ(1, s.m_sGraphic);
             EXPECT_EQ(20, s.m_sSpeed);
             EXPECT_EQ(3, s.m_byZ);
             EXPECT_EQ(1, s.m_bPassBlocks);
             EXPECT_EQ(1, s.m_sEffect);
             EXPECT_EQ(1, c.m_sAnime);
             EXPECT_EQ(1, c.m_sSound);
             EXPECT_EQ(1, c.m_sTime);
         }},
        {kCmdKindSword, L"ソード",
         [sevenTenths](HWND d) {
             // A sword's duration follows from its type, so the time box is for reading only and
             // changes with the type list.
             EXPECT_FALSE(Enabled(d, IDC_CMD_TIME)) << "the sword type gives it";
             EXPECT_EQ(0, Selected(d, IDC_SWORD_TYPE)) << "stored 0 is the first type";
             // The box shows at least 1, even where the first type's time adds up to 0. The
             // expected text is worked out from the database, since the type at index 0 is not one
             // made by SetUp.
             EXPECT_EQ(std::to_wstring(std::max<int>(1, Database.GetSwordTime(0))), Text(d, IDC_CMD_TIME));
             EXPECT_EQ(L"10", Text(d, IDC_SHOT_POWER));
             EXPECT_EQ(L"3", Text(d, IDC_SHOT_Z));
             EXPECT_EQ(1, Selected(d, IDC_SHOT_EFFECT));
             EXPECT_FALSE(Enabled(d, IDC_SHOT_FACTION));
             EXPECT_FALSE(Enabled(d, IDC_SHOT_ITEM));
             Pick(d, IDC_SWORD_TYPE, sevenTenths);
             // Read before OK: the time must follow the choice in the list at once, here 3 + 4 =
             // 7.
             EXPECT_EQ(L"7", Text(d, IDC_CMD_TIME)) << "shown at once";
             Pick(d, IDC_SHOT_ITEM_PALETTE, 1);   // "コモンパレット"
             EXPECT_TRUE(Enabled(d, IDC_SHOT_ITEM));
             // Choosing a palette refills the item list from it: the common palette's three items,
             // with entry 1 selected.
             EXPECT_EQ(3, ComboCount(d, IDC_SHOT_ITEM));
             EXPECT_EQ(L"001 金1", SelectedText(d, IDC_SHOT_ITEM));
             // Row 2 is entry 3, as the rows count from 0 and the entries from 1. The record must
             // hold the entry number, 3.
             Pick(d, IDC_SHOT_ITEM, 2);
             Type(d, IDC_SHOT_IMPACT, L"-5");
         },
         [sevenTenths](const cEdCommand& c) {
             ASSERT_TRUE(c.m_pShot);
             const cEdShot& s = *c.m_pShot;
             EXPECT_EQ(7, c.m_sTime);
             // A sword keeps its type in the motion field of the shared shot record; a shot keeps
             // its motion pattern there.
             EXPECT_EQ(sevenTenths, s.m_byMotion);
             // This dialog case never sets the passing and vanishing flags, so these are the
             // values a new sword command is stored with.
             EXPECT_EQ(1, s.m_bPassBlocks);
             EXPECT_EQ(1, s.m_bPassCharas);
             EXPECT_EQ(0, s.m_bVanishOnShot);
             EXPECT_EQ(10, s.m_nPower);
             // The field has to keep its sign: the typed -5 comes back as -5.
             EXPECT_EQ(-5, s.m_byImpact);
             EXPECT_EQ(1, s.m_byItemSource);
             EXPECT_EQ(3, s.m_sItem);
         }},
        {kCmdKindSummonBlock, L"ブロック召喚",
         [](HWND d) {
             EXPECT_EQ(L"ブロックを召喚", SelectedText(d, IDC_SUMMON_ACTION));
             EXPECT_EQ(L"コモンパレット", SelectedText(d, IDC_SUMMON_PALETTE));
             EXPECT_EQ(L"001 岩1", SelectedText(d, IDC_SUMMON_ENTRY));
             EXPECT_TRUE(Checked(d, IDC_SUMMON_FAIL_ENEMY));
             EXPECT_FALSE(Checked(d, IDC_SUMMON_FAIL_HERO));
             EXPECT_TRUE(Checked(d, IDC_SHOT_MIRROR_X));
             // Entry 3 is chosen while the list is still enabled. The action is changed
             // afterwards, so the check can tell a value that was kept from one that was reset to
             // the default entry 1.
             Pick(d, IDC_SUMMON_ENTRY, 2);
             // Clearing blocks names no block: its group is greyed, its values stay.
             Pick(d, IDC_SUMMON_ACTION, 1);
             for (WORD id : {IDC_SUMMON_PALETTE, IDC_SUMMON_ENTRY, IDC_SUMMON_FAIL_HERO, IDC_SUMMON_FAIL_ENEMY})
                 EXPECT_FALSE(Enabled(d, id)) << id;
             Pick(d, IDC_SHOT_FORMATION, 5);   // "包囲"
             // The change of formation fills in the default parameter, 6, and leaves one box in
             // use. The 50 typed over it is beyond the range and is stored as 40.
             EXPECT_EQ(L"6", Text(d, IDC_SHOT_FORMATION_P1));
             EXPECT_EQ(L"距離(hbl)", Text(d, IDC_SHOT_FORMATION_L1));
             EXPECT_FALSE(Enabled(d, IDC_SHOT_FORMATION_P2));
             EXPECT_FALSE(Enabled(d, IDC_SHOT_FORMATION_P3));
             Type(d, IDC_SHOT_FORMATION_P1, L"50");   // held to 40
         },
         [](const cEdCommand& c) {
             ASSERT_TRUE(c.m_pShot);
             const cEdShot& s = *c.m_pShot;
             EXPECT_EQ(1, s.m_bySummonAction);
             // The greyed entry is written to the record all the same, as number 3.
             EXPECT_EQ(3, s.m_sSummonIndex);
             EXPECT_EQ(0, s.m_bySummonPalette);
             EXPECT_EQ(1, s.m_bFailIfEnemy);
             EXPECT_EQ(5, s.m_byFormation);
             EXPECT_EQ(40, s.m_sFormationParam[0]);
             EXPECT_EQ(1, s.m_byCount);
             EXPECT_EQ(1, c.m_sTime);
         }},
        {kCmdKindSummonChara, L"キャラ召喚",
         [](HWND d) {
             EXPECT_TRUE(Checked(d, IDC_SHOT_LIFETIME_ON));
             EXPECT_EQ(L"100", Text(d, IDC_SHOT_LIFETIME));
             EXPECT_TRUE(Checked(d, IDC_SUMMON_NO_SCORE));
             EXPECT_EQ(L"001 敵1", SelectedText(d, IDC_SUMMON_ENTRY));
             EXPECT_FALSE(Enabled(d, IDC_SHOT_FACTION));
             // Of the faction sources tried here, rows 0 and 1 leave the number greyed; row 2
             // frees it, and the typed 5 is then stored.
             Pick(d, IDC_SUMMON_FACTION_SOURCE, 1);
             EXPECT_FALSE(Enabled(d, IDC_SHOT_FACTION));
             Pick(d, IDC_SUMMON_FACTION_SOURCE, 2);   // "番号で指定"
             EXPECT_TRUE(Enabled(d, IDC_SHOT_FACTION));
             Type(d, IDC_SHOT_FACTION, L"5");
             // The stage palette's charas: entry 1 is there too.
             Pick(d, IDC_SUMMON_PALETTE, 1);
             EXPECT_EQ(1, ComboCount(d, IDC_SUMMON_ENTRY));
             EXPECT_EQ(L"001 鳥1", SelectedText(d, IDC_SUMMON_ENTRY));
             // Clearing the switch greys the number but does not erase it: the record gets a
             // cleared flag and still the 100.
             SetCheck(d, IDC_SHOT_LIFETIME_ON, false);
             EXPECT_FALSE(Enabled(d, IDC_SHOT_LIFETIME));
             SetCheck(d, IDC_SUMMON_REVERSE, true);
         },
         [](const cEdCommand& c) {
             ASSERT_TRUE(c.m_pShot);
             const cEdShot& s = *c.m_pShot;
             EXPECT_EQ(1, s.m_bySummonPalette);
             EXPECT_EQ(1, s.m_sSummonIndex);
             EXPECT_EQ(2, s.m_bySummonFaction);
             EXPECT_EQ(5, s.m_byFaction);
             // For this kind the lifetime boxes are stored in the range fields. The same control
             // ids fill the lifetime fields when the command is a shot, so a change to the shared
             // mapping has to respect the kind.
             EXPECT_EQ(0, s.m_bRangeOn);
             EXPECT_EQ(100, s.m_sRange);
             EXPECT_EQ(1, s.m_bNoScore);
             EXPECT_EQ(1, s.m_bReverseFacing);
         }},
        {kCmdKindSummonItem, L"アイテム召喚",
         [](HWND d) {
             EXPECT_TRUE(Checked(d, IDC_SHOT_LIFETIME_ON));
             EXPECT_EQ(L"100", Text(d, IDC_SHOT_LIFETIME));
             EXPECT_TRUE(Checked(d, IDC_SHOT_MIRROR_X));
             EXPECT_EQ(3, ComboCount(d, IDC_SUMMON_ENTRY));
             Pick(d, IDC_SUMMON_ENTRY, 1);
             // Stored as 9999 and, as with a summoned chara, in the range field.
             Type(d, IDC_SHOT_LIFETIME, L"12345");   // held to 9999
             Type(d, IDC_SHOT_COUNT, L"3");
         },
         [](const cEdCommand& c) {
             ASSERT_TRUE(c.m_pShot);
             const cEdShot& s = *c.m_pShot;
             // Row 1 was picked, which is entry 2.
             EXPECT_EQ(2, s.m_sSummonIndex);
             EXPECT_EQ(9999, s.m_sRange);
             EXPECT_EQ(1, s.m_bRangeOn);
             EXPECT_EQ(3, s.m_byCount);
             EXPECT_EQ(1, s.m_bNoScore);
         }},
    };
}

} // namespace

// Runs the table: for each kind a command is inserted into an empty list, the dialog is filled in
// and closed with OK, and the stored command is compared. Fresh lists in each round keep the kinds
// apart.
TEST_F(ShotDialogsTest, EachKindFromAFlowStoresWhatItsDialogShows)
{
    for (const cKindCase& k : KindCases(m_nSevenTenths)) {
        // Adds the caption to the failure messages from this round, since the same lines run for
        // all kinds.
        SCOPED_TRACE(WideToSjis(k.caption));
        cCheckedVector<cEdCommand> commands;
        std::vector<std::wstring> rows;
        // The lambda can capture by reference because the dialog is driven while Insert runs; the
        // case and the list outlive it.
        const int32_t r = Insert(commands, k.kind, {{k.caption, [&](HWND d) {
                                                         k.fill(d);
                                                         Click(d, IDC_OK);
                                                     }}},
                                 &rows);
        EXPECT_EQ(1, r);
        // An ASSERT, because the lines below read entry 0.
        ASSERT_EQ(1, commands.Count());
        EXPECT_EQ(k.kind, commands.At(0).m_byKind);
        k.check(commands.At(0));
        ASSERT_FALSE(rows.empty());
        EXPECT_NE(std::wstring::npos, rows[0].find(k.caption)) << WideToSjis(rows[0].c_str());
    }
    // No message box may have come up for any of the kinds.
    EXPECT_TRUE(Boxes().empty());
}

// Checks that default parameters are filled in when another formation or motion is chosen, and not
// when a stored command is opened or the same row is chosen again. The record is built by hand so
// that it holds values the dialog itself would not store.
TEST_F(ShotDialogsTest, FormationAndMotionDefaultsComeOnlyWithAChange)
{
    cCheckedVector<cEdCommand> commands;
    cEdCommand c;
    c.m_byKind = kCmdKindShot;
    c.m_sTime = 4;
    c.CreateEdShot();
    cEdShot& s = *c.m_pShot;
    s.m_byCount = 2;
    s.m_byFormation = 3;   // "落雷"
    // None of the three equals the 30, 0, 0 that formation 2 fills in later, so stored values and
    // defaults cannot be confused.
    s.m_sFormationParam[0] = 5;
    s.m_sFormationParam[1] = 3;
    s.m_sFormationParam[2] = 2;
    s.m_byMotion = 4;      // "主人公へ誘導"
    s.m_sMotionParam[0] = 7;
    s.m_sMotionParam[1] = 1200;   // past its 999
    s.m_sMotionParam[2] = 9;      // unused
    commands.push_back(c);
    // Taken before the dialog opens, so that the out-of-range 1200 and the unused 9 are part of
    // what Cancel must leave alone, although the dialog shows them as 999 and 0.
    const std::string before = Dump(commands);
    // Opening shows the stored values within the ranges; Cancel keeps all.
    EXPECT_EQ(0, Edit(commands, 0, {{L"ショット", [](HWND d) {
                                         EXPECT_EQ(L"間隔(hbl)", Text(d, IDC_SHOT_FORMATION_L1));
                                         EXPECT_EQ(L"列の数", Text(d, IDC_SHOT_FORMATION_L2));
                                         EXPECT_EQ(L"列の間隔(hbl)", Text(d, IDC_SHOT_FORMATION_L3));
                                         EXPECT_EQ(L"5", Text(d, IDC_SHOT_FORMATION_P1));
                                         EXPECT_EQ(L"3", Text(d, IDC_SHOT_FORMATION_P2));
                                         EXPECT_EQ(L"2", Text(d, IDC_SHOT_FORMATION_P3));
                                         for (WORD id : {IDC_SHOT_FORMATION_P1, IDC_SHOT_FORMATION_P2,
                                                         IDC_SHOT_FORMATION_P3})
                                             EXPECT_TRUE(Enabled(d, id)) << id;
                                         EXPECT_FALSE(Enabled(d, IDC_SHOT_AIM_TARGET));
                                         // Formation 3 greys the aim box but leaves its tick.
                                         // Formation 4, further down, greys it and clears it too.
                                         EXPECT_TRUE(Checked(d, IDC_SHOT_AIM_TARGET));
                                         EXPECT_FALSE(Enabled(d, IDC_SHOT_OFFSET_BY_ANGLE));
                                         EXPECT_EQ(L"7", Text(d, IDC_SHOT_MOTION_P1));
                                         EXPECT_EQ(L"999", Text(d, IDC_SHOT_MOTION_P2));
                                         EXPECT_EQ(L"0", Text(d, IDC_SHOT_MOTION_P3));
                                         EXPECT_FALSE(Enabled(d, IDC_SHOT_MOTION_P3));
                                         // A change right before Cancel, which would fill in new
                                         // parameters, shows that edits stay in the dialog until
                                         // OK.
                                         Pick(d, IDC_SHOT_FORMATION, 2);
                                         Click(d, IDC_CANCEL);
                                     }}}));
    EXPECT_EQ(before, Dump(commands));
    // "落雷" to "拡散", the same again after a typed angle, "爆発", then
    // the motion "ウェーブ".
    EXPECT_EQ(1, Edit(commands, 0, {{L"ショット", [](HWND d) {
                                         // A real change, from 3 to 2, so the stored 5, 3, 2 give
                                         // way to the defaults 30, 0, 0.
                                         Pick(d, IDC_SHOT_FORMATION, 2);
                                         EXPECT_EQ(L"角度", Text(d, IDC_SHOT_FORMATION_L1));
                                         EXPECT_EQ(L"30", Text(d, IDC_SHOT_FORMATION_P1));
                                         EXPECT_EQ(L"0", Text(d, IDC_SHOT_FORMATION_P2));
                                         EXPECT_EQ(L"0", Text(d, IDC_SHOT_FORMATION_P3));
                                         EXPECT_FALSE(Enabled(d, IDC_SHOT_FORMATION_P2));
                                         EXPECT_FALSE(Enabled(d, IDC_SHOT_FORMATION_P3));
                                         EXPECT_TRUE(Enabled(d, IDC_SHOT_AIM_TARGET));
                                         EXPECT_TRUE(Enabled(d, IDC_SHOT_OFFSET_BY_ANGLE));
                                         Type(d, IDC_SHOT_FORMATION_P1, L"200");   // held to 180
                                         // Held to the range before OK, since the box already
                                         // reads 180 here.
                                         EXPECT_EQ(L"180", Text(d, IDC_SHOT_FORMATION_P1));
                                         // The same row again. Were the defaults filled in on
                                         // every choice, the box would fall back from 180 to 30.
                                         Pick(d, IDC_SHOT_FORMATION, 2);
                                         EXPECT_EQ(L"180", Text(d, IDC_SHOT_FORMATION_P1)) << "no change";
                                         Pick(d, IDC_SHOT_FORMATION, 4);
                                         EXPECT_FALSE(Enabled(d, IDC_SHOT_AIM_TARGET));
                                         EXPECT_FALSE(Checked(d, IDC_SHOT_AIM_TARGET));
                                         EXPECT_FALSE(Enabled(d, IDC_SHOT_FORMATION_P1));
                                         // Coming back from formation 4 is a change again, so the
                                         // parameter returns to 30. That is why the record is
                                         // expected to hold 30 and not the 180 typed before.
                                         Pick(d, IDC_SHOT_FORMATION, 2);
                                         Pick(d, IDC_SHOT_MOTION, 8);
                                         EXPECT_EQ(L"波の最大(hbl)", Text(d, IDC_SHOT_MOTION_L1));
                                         // Motion 8 replaces the shown 7, 999, 0 with its own
                                         // defaults 4, 4, 0 and uses the third box, which the
                                         // earlier motion left greyed.
                                         EXPECT_EQ(L"4", Text(d, IDC_SHOT_MOTION_P1));
                                         EXPECT_EQ(L"4", Text(d, IDC_SHOT_MOTION_P2));
                                         EXPECT_EQ(L"0", Text(d, IDC_SHOT_MOTION_P3));
                                         Type(d, IDC_SHOT_MOTION_P3, L"400");   // held to 359
                                         Click(d, IDC_OK);
                                     }}}));
    // Taken after the last Edit, so it refers to the record as OK left it.
    const cEdShot& out = *commands.At(0).m_pShot;
    EXPECT_EQ(2, out.m_byFormation);
    EXPECT_EQ(30, out.m_sFormationParam[0]);
    EXPECT_EQ(0, out.m_sFormationParam[1]);
    EXPECT_EQ(0, out.m_sFormationParam[2]);
    EXPECT_EQ(8, out.m_byMotion);
    EXPECT_EQ(4, out.m_sMotionParam[0]);
    EXPECT_EQ(4, out.m_sMotionParam[1]);
    EXPECT_EQ(359, out.m_sMotionParam[2]);
    EXPECT_EQ(0, out.m_bAimAtTarget) << "enabled again with 拡散, left as 爆発 cleared it";
    EXPECT_EQ(4, commands.At(0).m_sTime);
}

// Draws a sheet of its own, so the test needs no picture files, and reads a pixel of the preview
// to see which cell was drawn.
TEST_F(ShotDialogsTest, ThePreviewShowsTheChosenCellOfTheShotSheet)
{
    // A black shot sheet with one white cell, that of graphic 45 (x 32, y 240).
    cGdiSurface& sheet = EditGraphics[kSheetShot].m_Surface;
    ASSERT_TRUE(sheet.Create(160, 480, 32, 1));
    sheet.Fill(RGB(0, 0, 0));
    PatBlt(sheet.m_hDC, 32, 240, 16, 16, WHITENESS);
    cCheckedVector<cEdCommand> commands;
    cEdCommand c;
    c.m_byKind = kCmdKindShot;
    c.m_sTime = 1;
    c.CreateEdShot();
    c.m_pShot->m_sGraphic = 45;
    commands.push_back(c);
    // Pumps messages for a moment before reading, so that the repaint a typed number asks for can
    // take place. The point (8, 8) lies inside the picture, away from its edge.
    auto pixel = [](HWND d) {
        HWND picture = GetDlgItem(d, IDC_SHOT_PREVIEW);
        PumpFor(d, 100);
        HDC dc = GetDC(picture);
        const COLORREF p = GetPixel(dc, 8, 8);
        ReleaseDC(picture, dc);
        // Keeps the three colour bytes, so the result can be compared with plain black and white.
        return p & 0xFFFFFF;
    };
    // 1 is neither black nor white, so a step that never ran cannot pass for a reading.
    COLORREF on45 = 1, on44 = 1, back = 1;
    EXPECT_EQ(0, Edit(commands, 0, {{L"ショット", [&](HWND d) {
                                         on45 = pixel(d);
                                         // Graphic 44 lies on a black part of the sheet. Going
                                         // from 45 to 44 and back shows that the preview follows
                                         // the typed number both ways and is not just drawn once
                                         // on opening.
                                         Type(d, IDC_SHOT_GRAPHIC, L"44");
                                         on44 = pixel(d);
                                         Type(d, IDC_SHOT_GRAPHIC, L"45");
                                         back = pixel(d);
                                         Click(d, IDC_CANCEL);
                                     }}}));
    // The sheet belongs to the editor's shared graphics, so it is given up here and not left for
    // other tests to find.
    sheet.Release();
    EXPECT_EQ(0xFFFFFFu, on45);
    EXPECT_EQ(0u, on44);
    EXPECT_EQ(0xFFFFFFu, back);
}

// Opens the picker twice from the same dialog: a click on a chip has to set the number, and
// closing the window has to leave it.
TEST_F(ShotDialogsTest, TheChipPickerSetsTheGraphicAndClosedLeavesIt)
{
    cCheckedVector<cEdCommand> commands;
    cEdCommand c;
    c.m_byKind = kCmdKindShot;
    c.m_sTime = 1;
    c.CreateEdShot();
    c.m_pShot->m_sGraphic = 5;
    commands.push_back(c);
    std::wstring picked, afterClose;
    // The picker steps carry an empty caption, so the window is recognised by its handle. The
    // first half of the condition keeps a missing picker from being followed.
    auto isPicker = [](HWND d) { return CurrentChipPicker() && CurrentChipPicker()->m_hWnd == d; };
    EXPECT_EQ(1, Edit(commands, 0, {{L"ショット", [](HWND d) { PostMessageW(GetDlgItem(d, IDC_SHOT_GRAPHIC_LIST), BM_CLICK, 0, 0); }},
                                    // Column 1, row 2 of the shot chips: 1 x 15 + 2. Sent, so
                                    // that the picker has ended when the next step looks.
                                    {L"", [](HWND d) { SendMessageW(d, WM_LBUTTONDOWN, 0, MAKELPARAM(40, 70)); }, isPicker},
                                    {L"ショット",
                                     [&](HWND d) {
                                         picked = Text(d, IDC_SHOT_GRAPHIC);
                                         // Posted, not sent: the message is queued and this step
                                         // returns at once, which leaves the driver free to handle
                                         // the picker as its next window.
                                         PostMessageW(GetDlgItem(d, IDC_SHOT_GRAPHIC_LIST), BM_CLICK, 0, 0);
                                     }},
                                    {L"", [](HWND d) { SendMessageW(d, WM_CLOSE, 0, 0); }, isPicker},
                                    {L"ショット",
                                     [&](HWND d) {
                                         afterClose = Text(d, IDC_SHOT_GRAPHIC);
                                         Click(d, IDC_OK);
                                     }}}));
    EXPECT_EQ(L"17", picked);
    // Chosen by the first picker, still there after the second was closed.
    EXPECT_EQ(L"17", afterClose);
    EXPECT_EQ(17, commands.At(0).m_pShot->m_sGraphic);
}

TEST_F(ShotDialogsTest, ItemPalettesAndTheirEntryLists)
{
    cCheckedVector<cEdCommand> commands;
    cEdCommand c;
    c.m_byKind = kCmdKindShot;
    c.m_sTime = 1;
    c.CreateEdShot();
    // With source 0 the item number has no effect on what the dialog offers, but 2 is stored so
    // that the test can see it survive OK.
    c.m_pShot->m_byItemSource = 0;
    c.m_pShot->m_sItem = 2;
    c.m_pShot->m_byGiant = 0;   // no entry stands for it
    commands.push_back(c);
    // "なし": the item list is greyed and its number stays; a giant scale
    // of 0 shows no choice and stays.
    EXPECT_EQ(1, Edit(commands, 0, {{L"ショット", [](HWND d) {
                                         EXPECT_FALSE(Enabled(d, IDC_SHOT_ITEM));
                                         // -1 is a combo box's answer when no row is selected. The
                                         // dialog must not settle on a row of its own, or OK would
                                         // overwrite the stored 0.
                                         EXPECT_EQ(-1, Selected(d, IDC_SHOT_GIANT));
                                         // The three rows are none, common palette and stage
                                         // palette.
                                         EXPECT_EQ(3, ComboCount(d, IDC_SHOT_ITEM_PALETTE));
                                         Click(d, IDC_OK);
                                     }}}));
    EXPECT_EQ(2, commands.At(0).m_pShot->m_sItem);
    EXPECT_EQ(0, commands.At(0).m_pShot->m_byGiant);
    // The stage palette holds one item: item 2 shows as no choice and is
    // kept; the common palette shows it again.
    EXPECT_EQ(1, Edit(commands, 0, {{L"ショット", [](HWND d) {
                                         // Moves to the stage palette, to the common one and back.
                                         // The number 2 has to be remembered throughout, though
                                         // the stage list has no row for it, and OK accepts it
                                         // without a message; a summoned entry in the same state
                                         // is refused.
                                         Pick(d, IDC_SHOT_ITEM_PALETTE, 2);
                                         EXPECT_TRUE(Enabled(d, IDC_SHOT_ITEM));
                                         EXPECT_EQ(1, ComboCount(d, IDC_SHOT_ITEM));
                                         EXPECT_EQ(-1, Selected(d, IDC_SHOT_ITEM));
                                         Pick(d, IDC_SHOT_ITEM_PALETTE, 1);
                                         EXPECT_EQ(L"002 金2", SelectedText(d, IDC_SHOT_ITEM));
                                         Pick(d, IDC_SHOT_ITEM_PALETTE, 2);
                                         Click(d, IDC_OK);
                                     }}}));
    EXPECT_EQ(2, commands.At(0).m_pShot->m_byItemSource);
    EXPECT_EQ(2, commands.At(0).m_pShot->m_sItem);
    // Inside a common palette entry's sheet no stage palette is offered.
    EditState.m_nOpenSheetKind = 2;
    // Set together with the sheet kind to stand for the sheet of a common palette entry. TearDown
    // puts both back.
    EditState.m_nSheetContext = 2;
    int32_t items = 0, palettes = 0;
    EXPECT_EQ(0, Edit(commands, 0, {{L"ショット", [&](HWND d) {
                                         items = ComboCount(d, IDC_SHOT_ITEM_PALETTE);
                                         Click(d, IDC_CANCEL);
                                     }}}));
    // The same shot record is opened as another kind to look at its palette list. Cancel follows,
    // so nothing is stored under the new kind.
    commands.At(0).m_byKind = kCmdKindSummonChara;
    EXPECT_EQ(0, Edit(commands, 0, {{L"キャラ召喚", [&](HWND d) {
                                         palettes = ComboCount(d, IDC_SUMMON_PALETTE);
                                         Click(d, IDC_CANCEL);
                                     }}}));
    // None and the common palette remain for items. A summon has no row for none, so its list is
    // down to one.
    EXPECT_EQ(2, items);
    EXPECT_EQ(1, palettes);
    EXPECT_TRUE(Boxes().empty());
}

// A summon needs an entry that exists: OK with none selected brings up a message and keeps the
// dialog open. The test goes through a deleted entry, a change to a smaller palette, and the one
// action that needs no entry.
TEST_F(ShotDialogsTest, ASummonedEntryThePaletteLacksIsRefusedOnOk)
{
    cCheckedVector<cEdCommand> commands;
    cEdCommand c;
    c.m_byKind = kCmdKindSummonItem;
    c.m_sTime = 2;
    c.CreateEdShot();
    c.m_pShot->m_bySummonPalette = 0;
    // The common palette ends at entry 3, so number 9 has no row.
    c.m_pShot->m_sSummonIndex = 9;   // deleted since
    commands.push_back(c);
    const std::string before = Dump(commands);
    // Starts at 0, so that the expected -1 must come from the dialog.
    int shown = 0;
    EXPECT_EQ(0, Edit(commands, 0, {{L"アイテム召喚",
                                     [&](HWND d) {
                                         shown = Selected(d, IDC_SUMMON_ENTRY);
                                         Click(d, IDC_OK);
                                     }},
                                    {L"アイテム召喚", [](HWND d) { Click(d, IDC_CANCEL); }}}));
    EXPECT_EQ(-1, shown);
    // One refusal, one message. The second step could find the dialog again because OK had not
    // closed it.
    ASSERT_EQ(1u, Boxes().size());
    EXPECT_EQ(before, Dump(commands));
    // Entry 3 of the common palette, then the stage palette of one entry:
    // refused again; entry 1 chosen there is stored.
    Boxes().clear();
    EXPECT_EQ(1, Edit(commands, 0, {{L"アイテム召喚",
                                     [](HWND d) {
                                         // Row 2 is entry 3, which the stage palette lacks, so
                                         // changing the palette leaves the list without a
                                         // selection.
                                         Pick(d, IDC_SUMMON_ENTRY, 2);
                                         Pick(d, IDC_SUMMON_PALETTE, 1);
                                         EXPECT_EQ(-1, Selected(d, IDC_SUMMON_ENTRY));
                                         Click(d, IDC_OK);
                                     }},
                                    {L"アイテム召喚", [](HWND d) {
                                         Pick(d, IDC_SUMMON_ENTRY, 0);
                                         Click(d, IDC_OK);
                                     }}}));
    // The first OK gave the message; the second, with row 0 chosen, went through without another.
    EXPECT_EQ(1u, Boxes().size());
    EXPECT_EQ(1, commands.At(0).m_pShot->m_bySummonPalette);
    EXPECT_EQ(1, commands.At(0).m_pShot->m_sSummonIndex);
    // A block summon that clears blocks names none: accepted as it stands.
    Boxes().clear();
    cEdCommand clear;
    clear.m_byKind = kCmdKindSummonBlock;
    clear.m_sTime = 1;
    clear.CreateEdShot();
    clear.m_pShot->m_bySummonAction = 1;
    // Far beyond the three blocks of the common palette. It is accepted, and kept as 40, because
    // the action is the one that clears blocks.
    clear.m_pShot->m_sSummonIndex = 40;
    commands.push_back(clear);
    EXPECT_EQ(1, Edit(commands, 1, {{L"ブロック召喚", [](HWND d) { Click(d, IDC_OK); }}}));
    EXPECT_EQ(40, commands.At(1).m_pShot->m_sSummonIndex);
    EXPECT_TRUE(Boxes().empty());
}

// Calls the dialogs directly, without the list and the chooser, so that the command's own bytes
// can be compared before and after.
TEST_F(ShotDialogsTest, CancelLeavesNoCommandAndNoShotRecordBehind)
{
    // Takes the kinds from shot to item summon as one unbroken range of numbers. A kind added
    // between them would be run here as well.
    for (int32_t kind = kCmdKindShot; kind <= kCmdKindSummonItem; ++kind) {
        cEdCommand command;
        command.m_byKind = static_cast<int8_t>(kind);
        // Taken while the command has no shot record. The dialog has to show a new command's
        // defaults without leaving one attached after Cancel.
        const std::vector<uint8_t> bytes = BytesOf(command);
        cCommandEditContext context;
        context.m_lpRecord = &command;
        // Marks the command as new, which is the case where a record may have to be made for the
        // dialog.
        context.m_bNew = 1;
        // Made before the dialog is run, because that call returns only after the dialog has
        // closed. The caption is empty as it differs from kind to kind.
        cDialogDriver driver({{L"", [](HWND d) {
                                   Type(d, IDC_SHOT_COUNT, L"9");
                                   Click(d, IDC_CANCEL);
                               }}});
        EXPECT_EQ(0, RunCommandDialog(kind, nullptr, &context, nullptr, nullptr));
        // Without this, a dialog that never opened could also return 0 and pass.
        EXPECT_TRUE(driver.Done());
        EXPECT_FALSE(command.m_pShot) << kind;
        // Compared as hex text, so that a failure prints the differing bytes in readable form.
        EXPECT_EQ(Hex(bytes), Hex(BytesOf(command))) << kind;
    }
}

// ---- a flow with a shot made here, played ----

namespace {
// The stage of the golden run: the hero on the left, ground under row 13,
// a walking chara at cell (8, 12) with one always-running flow of the
// commands. Saved and loaded back by the game's stage loader.
class ShotGoldens : public CommandDialogsTest {
protected:
    // Builds the stage around the given commands, sends it through a file and starts play. The
    // order matters: the stage must be complete before it is saved, and emptied before it is
    // loaded.
    void PlayFlow(const cCheckedVector<cEdCommand>& commands)
    {
        PlainStage(24, 15, 2, 12);
        Solid(0, 23, 13, 14);
        cEdChara c = Enemy();
        c.m_byFlying = 0;
        c.m_byCopies = 0;
        // Drops any flows the template chara may carry, so that the commands under test are the
        // only ones it runs.
        c.m_Flows.clear();
        cEdFlow f;
        f.m_byTrigger = 0;
        f.m_Commands = commands;
        c.m_Flows.push_back(f);
        Place(c, 8, 12);
        cEdStage stage = Stage;
        ASSERT_TRUE(stage.SaveFile("data\\stg4\\Shots.stg4_666"));
        // Clears the stage in memory, so that what is played can come only from the file just
        // saved. A field lost in saving would then show in the dump.
        Stage.SetDefault();
        Enter("Shots");
        ASSERT_EQ(1, CharaList.Count());
        Play().m_nState = 2;
        Play().m_nSubState = 0;
        // Starts the frame count anew, so that the frames named in the test count from the start
        // of play and not from the loading.
        m_nFrame = 0;
    }
    // Counts the dump's lines that begin with "shot ". The leading line break in the search text
    // keeps the word from matching inside a line: "stage\nshot 1\nshot 2" gives 2. The search
    // moves on by one character after each hit, so it ends.
    static int CountShots(const std::string& dump)
    {
        int n = 0;
        for (size_t at = dump.find("\nshot "); at != std::string::npos; at = dump.find("\nshot ", at + 1))
            ++n;
        return n;
    }
};
} // namespace

// The whole way from dialog to play: three shots spread by 30 degrees, made by the dialog and run
// by the game's own code.
TEST_F(ShotGoldens, ASpreadVolleyFromTheDialog)
{
    cCheckedVector<cEdCommand> commands;
    ASSERT_EQ(1, Insert(commands, kCmdKindShot, {{L"ショット", [](HWND d) {
                                                      Type(d, IDC_SHOT_COUNT, L"3");
                                                      Pick(d, IDC_SHOT_FORMATION, 2);   // "拡散", 30 degrees
                                                      Pick(d, IDC_SHOT_DIRECTION, 2);   // "左"
                                                      Type(d, IDC_SHOT_SPEED, L"30");
                                                      Type(d, IDC_CMD_TIME, L"20");
                                                      Pick(d, IDC_SHOT_SOUND, 0);
                                                      Click(d, IDC_OK);
                                                  }}}));
    ASSERT_TRUE(commands.At(0).m_pShot);
    // The angle was never typed. It is the default filled in by the change of formation, so this
    // also guards the value the golden dump rests on.
    EXPECT_EQ(30, commands.At(0).m_pShot->m_sFormationParam[0]);
    PlayFlow(commands);
    const std::string first = Run({}, {2});
    // One volley of the three shots typed in. The early dump is counted by itself, before the
    // later ones are joined to it, and is printed whole if the number is wrong.
    EXPECT_EQ(3, CountShots(first)) << first;
    const std::string dumps = first + Run({}, {10, 20});
    // All dumps are compared as one text, so the early and later states of the volley share a
    // single golden file.
    ExpectGolden("shot_spread", dumps);
}

// ---- a look at each window (in the screenshot folder) ----

TEST_F(ShotDialogsTest, Screenshots)
{
    ShootEachCommandDialog(kCmdKindShot, kCmdKindSummonItem);
}

}  // namespace shot_dialogs_test
