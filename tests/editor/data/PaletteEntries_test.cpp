// Block, chara and item entries in the editor: the option lists of the data
// sheets, comparison, the list operations, older files read under the
// editor's settings, and flows and commands that travel with their entry.
#include <functional>
#include <string>
#include <vector>

#include "editor/data/EdDefaults.h"
#include "editor/data/PaletteEntryNames.h"
#include "editor/data/PaletteListOps.h"
#include "editor/data/RecordCompare.h"
#include "tests/editor/data/EdTestSupport.h"
#include "tests/game/data/records/PaletteTestSupport.h"

using namespace ed_test;
using tw_test::LoadEntry;
using tw_test::StoredEntry;

namespace {

// Fixture of the entry tests. GoogleTest builds it anew for each test, and the override has to
// call the base SetUp itself before the database tables are given their size of 10.
class PaletteEntries : public EditorDataTest {
protected:
    void SetUp() override
    {
        EditorDataTest::SetUp();
        tw_test::SetDatabaseTableSizes(10);
    }
};

// Copies a name list into a vector, so that a comparison covers the number and the order of the
// texts too. The list carries no count: an empty string ends it and is not copied, so a list
// without one would be read past its end.
std::vector<std::string> Texts(NameList names)
{
    std::vector<std::string> v;
    for (int i = 0; names[i][0] != '\0'; ++i)
        v.push_back(names[i]);
    return v;
}

// A chara with conditions, a flow whose command holds a move record and a
// nested flow, and a test-play-only flow.
cEdChara FullChara()
{
    cEdChara c;
    // The graphic must not be 0: two entries with graphic 0 compare equal whatever else they hold,
    // and the tests that compare this chara would then prove nothing.
    c.m_sGraphic = 4;
    c.m_strName = "てき\r\n";
    c.m_Conditions.emplace_back().m_byCompare = 2;
    cEdFlow f;
    f.m_byTrigger = 2;
    cEdCommand& cmd = f.m_Commands.emplace_back();
    cmd.m_byKind = 2;
    // The move record exists only after this call; a command made without it has an empty m_pMove,
    // so the next line depends on it.
    cmd.CreateEdMove();
    cmd.m_pMove->m_dTurnCorrection = 1.5;
    c.m_Flows.push_back(f);
    cEdFlow test;
    test.m_bTestPlayOnly = 1;
    // Gives the flow some content. A flow with nothing in it is dropped by a save, as the last
    // test of this file shows, and the count of two flows after reading back relies on this one
    // staying.
    test.m_KeyConds.emplace_back();
    c.m_Flows.push_back(test);
    return c;
}

// An item whose command has two parameters, 0 and 3, and a nested flow with a default command.
// Later tests change that innermost command to see that comparison and copying reach all the way
// down. The graphic is not 0, for the same reason as in FullChara.
cEdItem FullItem()
{
    cEdItem i;
    i.m_sGraphic = 2;
    cEdCommand& cmd = i.m_Commands.emplace_back();
    cmd.m_byKind = 1;
    cmd.m_Params.resize(2, 0);
    cmd.m_Params.At(1) = 3;
    cmd.m_Flows.emplace_back().m_Commands.emplace_back();
    return i;
}

} // namespace

TEST_F(PaletteEntries, OptionListsOfTheDataSheets)
{
    // Each row holds the complete list in its order, so a missing, added or moved text fails.
    // GiantScaleNames2 lacks the first text of GiantScaleNames, which puts the same scale one
    // place earlier: ×4 is at index 1 in the one and at 0 in the other.
    struct Row {
        const char* name;
        NameList list;
        std::vector<std::string> texts;
    } rows[] = {
        {"InheritSourceNames", InheritSourceNames, {"継承しない", "コモンパレット", "ステージパレット"}},
        {"InheritCommonNames", InheritCommonNames, {"継承しない", "コモンパレット"}},
        {"InheritStageNames", InheritStageNames, {"継承しない", "ステージパレット"}},
        {"NoInheritNames", NoInheritNames, {"継承しない"}},
        {"GraphicSourceNames", GraphicSourceNames, {"ブロック", "キャラ", "アイテム", "ショット", "専用bmp"}},
        {"OffOnNames", OffOnNames, {"OFF", "ON"}},
        {"MarkDisplayNames", MarkDisplayNames, {"表示しない", "表示する", "エディターでのみ表示"}},
        {"BlockHitNames", BlockHitNames, {"当たらない", "当たる", "主人公が当たると即死"}},
        {"FactionNames", FactionNames, {"なし", "0", "1", "2", "3", "4", "5", "6", "7"}},
        {"BlockActionNames", BlockActionNames,
         {"なし", "ジャンプ X=高さ(hbl)", "ジャンプ禁止", "移動速度変更 X=％", "左移動 X=移動速度", "右移動 X=移動速度"}},
        {"ItemSourceNames", ItemSourceNames, {"なし", "コモンパレット", "ステージパレット"}},
        {"ItemCommonNames", ItemCommonNames, {"なし", "コモンパレット"}},
        {"CharaOperationNames", CharaOperationNames, {"プレイヤー", "コンピューター"}},
        {"PlayerNumberNames", PlayerNumberNames, {"1"}},
        {"FlyModeNames", FlyModeNames,
         {"OFF", "ON (ブロックをすり抜ける)", "ON (ブロックに当たる)", "ON (ブロックに当たると即死)"}},
        {"InvincibleNames", InvincibleNames, {"OFF", "ON (ショットが当たる)", "ON (ショットがすり抜ける)"}},
        {"GiantScaleNames", GiantScaleNames,
         {"しない", "×4", "×9", "×16", "×25", "×36", "×49", "×64", "×81", "×100"}},
        {"GiantScaleNames2", GiantScaleNames2, {"×4", "×9", "×16", "×25", "×36", "×49", "×64", "×81", "×100"}},
        {"SightShapeNames", SightShapeNames,
         {"画面内全て", "キャラを中心とした円形", "キャラの前方に円形", "キャラを中心とした正方形",
          "キャラの前方に正方形"}},
        {"HitRangeNames", HitRangeNames,
         {"キャラ対キャラの当たり判定範囲（推奨）", "キャラ対ショットの当たり判定範囲",
          "ショット対キャラの当たり判定範囲", "32×32"}},
        {"ScreenRangeNames", ScreenRangeNames, {"画面内", "X座標のみ画面内", "Y座標のみ画面内", "全範囲"}},
        {"RangeGroupModeNames", RangeGroupModeNames,
         {"範囲かグループが真なら成立", "一度範囲かグループが真になると、以後無条件で成立",
          "範囲とグループが偽なら成立"}},
        {"ItemAcquireNames", ItemAcquireNames, {"1回だけ取れる", "何回でも取れる", "取れない"}},
    };
    for (const auto& r : rows)
        EXPECT_EQ(r.texts, Texts(r.list)) << r.name;
}

TEST_F(PaletteEntries, DefaultsOfNewEntries)
{
    cEdBlock b;
    // Graphic and block type start away from their defaults of 0 and 1, so the checks below can
    // pass only if EdSetDefault writes them. The condition is there to show what the reset leaves
    // alone.
    b.m_sGraphic = 9;
    b.m_byBlockType = 2;
    b.m_Conditions.emplace_back();
    EdSetDefault(b);
    EXPECT_EQ(0, b.m_sGraphic);
    EXPECT_EQ(1, b.m_byBlockType);
    EXPECT_EQ(-1, b.m_byExemptFaction);  // "なし", stored as 255
    EXPECT_EQ(11, b.m_InheritFlags.Count());
    EXPECT_EQ(1u, b.m_Conditions.size());  // lists are not the reset's

    cEdChara c;
    c.m_nHeldItem = 7;
    c.m_nHp = 1;
    EdSetDefault(c);
    EXPECT_EQ(0, c.m_nHeldItem);
    EXPECT_EQ(10, c.m_nHp);
    EXPECT_EQ(1, c.m_byOperation);
    EXPECT_EQ(1, c.m_byGraphicSource);
    EXPECT_EQ(3, c.m_byZ);
    EXPECT_EQ(1, c.m_bInitEffectLoop);
    EXPECT_EQ(1, c.m_bFixedDirection);
    EXPECT_EQ(1, c.m_byGiant);
    EXPECT_EQ(10, c.m_sStopEase);
    EXPECT_EQ(1, c.m_bCarryItem);
    // The same count that a chara of version 150 reaches when it is read in OlderFilesGoldens: its
    // 34 stored flags and 3 new ones.
    EXPECT_EQ(37, c.m_InheritFlags.Count());

    cEdItem i;
    i.m_byZ = 0;
    EdSetDefault(i);
    EXPECT_EQ(2, i.m_byGraphicSource);
    EXPECT_EQ(6, i.m_byZ);
    EXPECT_EQ(1, i.m_byGiant);
    EXPECT_EQ(1, i.m_bShowWhenTaken);
    EXPECT_EQ(13, i.m_InheritFlags.Count());
}

TEST_F(PaletteEntries, EmptyEntriesCompareEqualOthersFieldByField)
{
    // Graphic 0 on both sides: equal whatever else differs.
    cEdBlock a, b;
    // The two blocks now differ in a text, a plain field and a list, and the result must still be
    // equal because both graphics are 0.
    b.m_strName = "別";
    b.m_byBlockType = 2;
    b.m_Conditions.emplace_back();
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a != b);
    cEdChara ca, cb = FullChara();
    cb.m_sGraphic = 0;
    EXPECT_TRUE(ca == cb);
    cEdItem ia, ib = FullItem();
    ib.m_sGraphic = 0;
    EXPECT_TRUE(ia == ib);

    // Graphic 0 against 5: compared field by field.
    b = a;
    // One empty side is not enough for the shortcut; it takes graphic 0 on both.
    b.m_sGraphic = 5;
    EXPECT_TRUE(a != b);
    // From here on b has graphic 5 and serves as the base of the changes below. With graphic 0
    // each changed copy would compare equal to it and the table would test nothing.
    a.m_sGraphic = 5;
    EXPECT_TRUE(a == b);

    // Each change is applied to a fresh copy of b, and equal tells whether the copy still matches.
    // Index 10 is the last of a block's 11 flags. The added flag is 0 and still makes a
    // difference, so the counts are compared as well as the values. The cell position is left out
    // of the comparison.
    struct Change {
        const char* what;
        std::function<void(cEdBlock&)> apply;
        bool equal;
    } blockChanges[] = {
        {"name", [](cEdBlock& e) { e.m_strName = "x"; }, false},
        {"declared field", [](cEdBlock& e) { e.m_nActionValue = -3; }, false},
        {"inherit kind", [](cEdBlock& e) { e.m_byInheritKind = 1; }, false},
        {"inherit flag", [](cEdBlock& e) { e.m_InheritFlags.At(10) = 1; }, false},
        {"inherit flag count", [](cEdBlock& e) { e.m_InheritFlags.push_back(0); }, false},
        {"condition", [](cEdBlock& e) { e.m_Conditions.emplace_back(); }, false},
        {"cell position", [](cEdBlock& e) { e.m_sCellX = 4; e.m_sCellY = 9; }, true},
    };
    for (const auto& c : blockChanges) {
        cEdBlock x = b;
        c.apply(x);
        EXPECT_EQ(c.equal, x == b) << c.what;
        EXPECT_EQ(!c.equal, x != b) << c.what;
    }

    const cEdChara chara = FullChara();
    // The carried item is left out of the comparison, like a block's cell position. Move records
    // are compared by what they hold and not by their pointers: a copied chara has a record of its
    // own and still equals the original until a value in it changes.
    struct CharaChange {
        const char* what;
        std::function<void(cEdChara&)> apply;
        bool equal;
    } charaChanges[] = {
        {"carried item", [](cEdChara& e) { e.m_nHeldItem = 3; }, true},
        {"field of a later version", [](cEdChara& e) { e.m_byInvincibleEffect = 2; }, false},
        {"flow count", [](cEdChara& e) { e.m_Flows.emplace_back(); }, false},
        {"move record inside a flow", [](cEdChara& e) { e.m_Flows.At(0).m_Commands.At(0).m_pMove->m_dTurnCorrection = 2; },
         false},
        {"condition", [](cEdChara& e) { e.m_Conditions.At(0).m_byCompare = 1; }, false},
    };
    for (const auto& c : charaChanges) {
        cEdChara x = chara;
        c.apply(x);
        EXPECT_EQ(c.equal, x == chara) << c.what;
    }

    const cEdItem item = FullItem();
    cEdItem x = item;
    EXPECT_TRUE(x == item);
    // The change sits in a command of a flow of a command, so the comparison has to descend
    // through each level to find it.
    x.m_Commands.At(0).m_Flows.At(0).m_Commands.At(0).m_sSound = 1;
    EXPECT_TRUE(x != item);
}

TEST_F(PaletteEntries, InsertAndEraseOnAPaletteList)
{
    // Joins the names into one string that shows content and order at once. This stays unambiguous
    // because each name is a single letter.
    auto names = [](const cCheckedVector<cEdBlock>& l) {
        std::string s;
        for (const auto& e : l)
            s += e.m_strName.c_str();
        return s;
    };
    auto block = [](const char* name) {
        cEdBlock b;
        b.m_strName = name;
        return b;
    };
    cCheckedVector<cEdBlock> list;
    for (const char* n : {"a", "b", "c", "d"})
        list.push_back(block(n));

    Insert(list, 1, block("x"));
    EXPECT_EQ("axbcd", names(list));
    Insert(list, 5, block("y"));  // the size: appended
    EXPECT_EQ("axbcdy", names(list));
    Insert(list, 40, block("z"));
    Insert(list, -1, block("n"));  // negative, as unsigned far past the end
    EXPECT_EQ("axbcdyzn", names(list));
    // The argument refers to an element of the list being changed. In axbcdyzn index 2 is b, but
    // once the elements have moved up by one that place holds x, so the value has to be taken
    // before anything moves.
    Insert(list, 0, list.At(2));  // a copy of an element of the list itself
    EXPECT_EQ("baxbcdyzn", names(list));

    // Index 3, count 2 on four elements: element 3 goes, then the index is
    // past the end.
    cCheckedVector<cEdBlock> four;
    for (const char* n : {"a", "b", "c", "d"})
        four.push_back(block(n));
    // False does not mean that nothing happened: element 3 is already gone when the second step
    // finds no element at index 3. A caller must not take the list as unchanged after a false
    // result.
    EXPECT_FALSE(Erase(four, 3, 2));
    EXPECT_EQ("abc", names(four));
    EXPECT_TRUE(Erase(four, 0, 2));
    EXPECT_EQ("c", names(four));
    // A negative index fails and removes nothing, while a count of 0 succeeds and removes nothing.
    EXPECT_FALSE(Erase(four, -1, 1));
    EXPECT_TRUE(Erase(four, 0, 0));
    EXPECT_EQ("c", names(four));

    cCheckedVector<cEdChara> charas(2);
    Insert(charas, 1, FullChara());
    ASSERT_EQ(3u, charas.size());
    EXPECT_TRUE(charas.At(1) == FullChara());
    EXPECT_TRUE(Erase(charas, 1, 1));
    cCheckedVector<cEdItem> items(1);
    Insert(items, 0, FullItem());
    EXPECT_TRUE(items.At(0) == FullItem());
    // Index 2 is the size of this list. Insert takes that index and appends, but Erase needs an
    // element there and fails.
    EXPECT_FALSE(Erase(items, 2, 1));
    EXPECT_EQ(2u, items.size());
}

// Older files read under the editor's settings, as one table.
TEST_F(PaletteEntries, OlderFilesGoldens)
{
    // A row fills a block or a chara, writes it as its version did and checks what the editor
    // reads. Most rows stand on either side of a version limit. Body hit range 2 becomes 3 from
    // version 205 but stays 2 from 206. Shot graphic 5 becomes 6 from 218 but stays 5 from 219,
    // and 119 is kept even from 218.
    struct Golden {
        const char* what;
        uint32_t version;
        std::function<void(cEdBlock&, cEdChara&)> store;
        std::function<void(const cEdBlock&, const cEdChara&)> check;
    } goldens[] = {
        {"chara of 150 with 34 flags", 150,
         [](cEdBlock&, cEdChara& c) {
             // The flags a new chara has are removed first, so that exactly 34 are stored. Odd
             // ones are on and even ones off, which makes a flag that lands one place off visible.
             c.m_InheritFlags.clear();
             for (int g = 0; g < 34; ++g)
                 c.m_InheritFlags.push_back(g % 2 ? 1 : 0);
             // None of these four values may come back from a file of 150: the check expects 0 for
             // the first three and 1 for the last.
             c.m_nDefence = 40;
             c.m_byBodyHitRange = 2;
             c.m_bFollowScroll = 1;
             c.m_byInvincibleEffect = 5;
         },
         [](const cEdBlock&, const cEdChara& c) {
             // The 34 older flags at their present groups: 0 to 20 stay,
             // 21 to 23 move one up, 24 to 26 two, 27 to 33 three; groups
             // 21, 25 and 29 are new and on.
             std::vector<int8_t> want;
             for (int g = 0; g < 34; ++g) {
                 // Here g counts the old flags, so the new ones go in before old flags 21, 24 and
                 // 27. By then 0, 1 and 2 new flags are already in the list, which puts them at
                 // 21, 25 and 29. Old flag 33 ends at index 36, for 37 in all.
                 if (g == 21 || g == 24 || g == 27)
                     want.push_back(1);
                 want.push_back(g % 2 ? 1 : 0);
             }
             EXPECT_EQ(want, c.m_InheritFlags.Values());
             EXPECT_EQ(0, c.m_nDefence);
             EXPECT_EQ(0, c.m_byBodyHitRange);
             EXPECT_EQ(0, c.m_bFollowScroll);
             EXPECT_EQ(1, c.m_byInvincibleEffect);
         }},
        {"chara of 205, hit range 2", 205, [](cEdBlock&, cEdChara& c) { c.m_byBodyHitRange = 2; },
         [](const cEdBlock&, const cEdChara& c) { EXPECT_EQ(3, c.m_byBodyHitRange); }},
        {"chara of 206, hit range 2", 206, [](cEdBlock&, cEdChara& c) { c.m_byBodyHitRange = 2; },
         [](const cEdBlock&, const cEdChara& c) { EXPECT_EQ(2, c.m_byBodyHitRange); }},
        {"block of 218, shot graphic 5", 218,
         [](cEdBlock& b, cEdChara&) { b.m_byGraphicSource = 3; b.m_sGraphic = 5; },
         [](const cEdBlock& b, const cEdChara&) { EXPECT_EQ(6, b.m_sGraphic); }},
        {"block of 218, shot graphic 119", 218,
         [](cEdBlock& b, cEdChara&) { b.m_byGraphicSource = 3; b.m_sGraphic = 119; },
         [](const cEdBlock& b, const cEdChara&) { EXPECT_EQ(119, b.m_sGraphic); }},
        {"block of 219, shot graphic 5", 219,
         [](cEdBlock& b, cEdChara&) { b.m_byGraphicSource = 3; b.m_sGraphic = 5; },
         [](const cEdBlock& b, const cEdChara&) { EXPECT_EQ(5, b.m_sGraphic); }},
    };
    for (const auto& g : goldens) {
        SCOPED_TRACE(g.what);
        cEdBlock sb;
        cEdChara sc;
        sc.m_sGraphic = 3;
        g.store(sb, sc);
        cEdBlock b;
        cEdChara c;
        // Both entries are written and read in each row, even the one its check ignores. The
        // version is given to the writing and the reading alike, and a failed load ends the test
        // before the check looks at a half-read entry.
        ASSERT_TRUE(LoadEntry(b, StoredEntry(sb, g.version), g.version));
        ASSERT_TRUE(LoadEntry(c, StoredEntry(sc, g.version), g.version));
        g.check(b, c);
    }
}

TEST_F(PaletteEntries, FlowsAndCommandsTravelWithTheirEntry)
{
    // Saved and read back under the editor's settings: texts keep their
    // carriage returns and test-play-only flows stay.
    cEdChara chara = FullChara();
    cEdChara back;
    ASSERT_TRUE(LoadBytes(back, RecordBytes(chara)));
    EXPECT_TRUE(back == chara);
    EXPECT_EQ(2u, back.m_Flows.size());
    EXPECT_STREQ("てき\r\n", back.m_strName.c_str());

    cEdItem item = FullItem();
    cEdItem itemBack;
    ASSERT_TRUE(LoadBytes(itemBack, RecordBytes(item)));
    EXPECT_TRUE(itemBack == item);

    // Copies are deep: changing the copy's move record leaves the original.
    cEdChara copy = chara;
    // The chara was copied by its constructor, while the item below is copied by assignment to an
    // existing object, so both ways of copying are covered.
    copy.m_Flows.At(0).m_Commands.At(0).m_pMove->m_dTurnCorrection = 9;
    EXPECT_EQ(1.5, chara.m_Flows.At(0).m_Commands.At(0).m_pMove->m_dTurnCorrection);
    cEdItem itemCopy;
    itemCopy = item;
    itemCopy.m_Commands.At(0).m_Flows.At(0).m_Commands.At(0).m_byKind = 5;
    EXPECT_EQ(0, item.m_Commands.At(0).m_Flows.At(0).m_Commands.At(0).m_byKind);

    // A flow left with nothing in it is not saved.
    chara.m_Flows.emplace_back();
    // The empty flow counts in memory and is missing only after saving and reading back, so such a
    // chara does not come back with the same flows.
    EXPECT_EQ(3u, chara.m_Flows.size());
    cEdChara saved;
    ASSERT_TRUE(LoadBytes(saved, RecordBytes(chara)));
    EXPECT_EQ(2u, saved.m_Flows.size());
}
