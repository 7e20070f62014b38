/*
 * Compares the name, parameter, status and state tables of the flow, move and shot vocabulary with
 * copies written out by hand, so a changed text, number or position makes a test fail. A value is
 * an index into its table, which is why the checks go by position as well as content. Plain name
 * lists go through CheckNameTables and three-per-entry parameter tables through CheckParams; the
 * other tables are compared field by field inside their tests. The tests only read the tables, so
 * they can run in any order.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "game/data/records/CharaValueNames.h"
#include "game/data/records/FlowVocabulary.h"
#include "game/data/records/MoveShotVocabulary.h"

namespace {

// One name table with the names it should hold. The array's length is kept beside the pointer,
// because a pointer alone no longer tells it.
struct NameCase {
    const char* table;
    const char* const* names;
    size_t size;  // elements of the array, the closing text included
    std::vector<std::string> expect;
};
// The expected names arrive through the variadic part because the preprocessor splits a braced
// list at its commas; __VA_ARGS__ puts it together again. t must be a real array, since std::size
// does not accept a pointer. NAMES(TruthNames, ...) with two names gives the label "TruthNames", a
// size of 3 and two expected texts.
#define NAMES(t, ...) NameCase{#t, t, std::size(t), std::vector<std::string> __VA_ARGS__}

// Reads each table both directly and through NameOf, then asks NameOf for values outside the
// table.
void CheckNameTables(const std::vector<NameCase>& cases)
{
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.table);
        // Stops here on a wrong count, because the lines below index the table by the expected
        // length. The fatal check returns from the whole function, so the tables after this one
        // are not checked in that run.
        ASSERT_EQ(c.expect.size(), static_cast<size_t>(CountNames(c.names)));
        // CountNames gets only the pointer, so it cannot know how long the array was declared.
        // This catches entries placed after the closing text: two names must make an array of
        // exactly three.
        EXPECT_EQ(c.expect.size() + 1, c.size);
        for (size_t i = 0; i < c.expect.size(); ++i) {
            // The std::string on the left makes this a comparison of text; two bare char pointers
            // would be compared by address.
            EXPECT_EQ(c.expect[i], c.names[i]) << "value " << i;
            EXPECT_EQ(c.expect[i], NameOf(c.names, static_cast<int32_t>(i)));
        }
        EXPECT_STREQ("", c.names[c.expect.size()]);
        // The closing text is not a value; nor is anything past it or below 0.
        EXPECT_STREQ("", NameOf(c.names, static_cast<int32_t>(c.expect.size())));
        // For a table of two names the values asked for are 2, 7 and -1. The last two lie outside
        // the three-element array, so NameOf has to refuse them without reading there.
        EXPECT_STREQ("", NameOf(c.names, static_cast<int32_t>(c.expect.size()) + 5));
        EXPECT_STREQ("", NameOf(c.names, -1));
    }
}

// Expected label, bounds and default of one parameter. An unused parameter is written as an empty
// label with three zeros.
struct FlowParamCase {
    const char* label;
    int min, max, def;
};

// Checks a flat table that holds three parameters per entry, so parameter p of entry r is at r * 3
// + p: parameter 1 of formation 3 is element 10, the one with the range 1 to 50. Each row must
// list three cases, blanks included, because rows[r][p] is not range-checked.
void CheckParams(const char* what, const cEffectParamDef* table, size_t size,
                 const cEffectParamDef& (*lookup)(int32_t, int32_t), const std::vector<std::vector<FlowParamCase>>& rows)
{
    SCOPED_TRACE(what);
    // Fatal, so that the loop cannot index past the table. Six formations need 18 elements and ten
    // motions need 30.
    ASSERT_EQ(rows.size() * 3, size);
    for (size_t r = 0; r < rows.size(); ++r) {
        for (int p = 0; p < 3; ++p) {
            SCOPED_TRACE("entry " + std::to_string(r) + " parameter " + std::to_string(p));
            const cEffectParamDef& d = table[r * 3 + p];
            const FlowParamCase& e = rows[r][p];
            EXPECT_STREQ(e.label, d.m_strLabel);
            EXPECT_EQ(e.min, d.m_nMin);
            EXPECT_EQ(e.max, d.m_nMax);
            EXPECT_EQ(e.def, d.m_nDefault);
            // Compares addresses, not contents. Many entries are identical blanks, so a lookup
            // that returned the wrong blank, or a copy, would pass a comparison by value.
            EXPECT_EQ(&d, &lookup(static_cast<int32_t>(r), p));
        }
    }
    // An index one past the last entry and one below zero must both give a definition with an
    // empty label.
    EXPECT_STREQ("", lookup(static_cast<int32_t>(rows.size()), 0).m_strLabel);
    EXPECT_STREQ("", lookup(-1, 0).m_strLabel);
    // The parameter index needs its own limit. Plain arithmetic would turn entry 0, parameter 3
    // into element 3, which is the first parameter of entry 1 and has a label in both tables
    // checked here.
    EXPECT_STREQ("", lookup(0, 3).m_strLabel);
}

} // namespace

// Checks each command kind twice: by its number with its parameter count, and by its place in a
// separate list of names. A new kind has to be added to both lists and to the count of 37.
TEST(FlowVocabulary, CommandTableHoldsTheKindsInOrderWithTheirParameterCounts)
{
    struct Case {
        int kind;
        const char* name;
        int count;
    };
    const Case cases[] = {
        {0, "", 0},
        {1, "ウエイト", 0},
        {2, "直線移動", 0},
        {3, "地上折り返し移動", 0},
        {4, "円移動", 0},
        {5, "突撃移動", 0},
        {6, "誘導移動", 0},
        {7, "画面外回避移動", 0},
        {8, "移動の無効化", 0},
        {9, "向き変更", 1},
        {10, "ジャンプ", 5},
        {11, "ショット", 0},
        {12, "ソード", 0},
        {13, "ブロック召喚", 0},
        {14, "キャラ召喚", 0},
        {15, "アイテム召喚", 0},
        {16, "フローの操作", 3},
        {17, "ステージクリア", 5},
        {18, "ゲームウエイト", 1},
        {19, "メッセージ", 17},
        {20, "ワープ", 0},
        {21, "ターゲットの設定", 10},
        {22, "ステータスの操作", 18},
        {23, "ステータスの操作2", 3},
        {24, "アイテムの取得", 2},
        {25, "グラフィックの変更", 3},
        {26, "基本アニメセットの変更", 1},
        {27, "アニメの実行", 1},
        {28, "エフェクトの実行", 8},
        {29, "キャラエフェクトの実行", 3},
        {30, "画面エフェクトの実行", 3},
        {31, "ピクチャーの表示", 14},
        {32, "画面の色を変更", 8},
        {33, "背景の変更", 2},
        {34, "効果音の再生", 1},
        {35, "BGMの再生", 2},
        {36, "コードの実行", 0},
    };
    // The 36 kinds in the order every part of the system uses.
    const std::vector<std::string> order = {
        "ウエイト", "直線移動", "地上折り返し移動", "円移動", "突撃移動", "誘導移動", "画面外回避移動", "移動の無効化", "向き変更", "ジャンプ", "ショット", "ソード",
        "ブロック召喚", "キャラ召喚", "アイテム召喚", "フローの操作", "ステージクリア", "ゲームウエイト", "メッセージ", "ワープ", "ターゲットの設定", "ステータスの操作",
        "ステータスの操作2", "アイテムの取得", "グラフィックの変更", "基本アニメセットの変更", "アニメの実行", "エフェクトの実行", "キャラエフェクトの実行", "画面エフェクトの実行",
        "ピクチャーの表示", "画面の色を変更", "背景の変更", "効果音の再生", "BGMの再生", "コードの実行",
    };
    // The 37 are the blank kind 0 and the 36 named ones.
    ASSERT_EQ(37, kCommandKindCount);
    // Must hold before the loop, which uses kinds up to 36 as indexes into CommandTable.
    ASSERT_EQ(std::size(cases), std::size(CommandTable));
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind));
        EXPECT_STREQ(c.name, CommandTable[c.kind].m_strName);
        EXPECT_EQ(c.count, CommandTable[c.kind].m_nParamCount);
        // Kind 0 has no name in the order list, so the list runs one behind the kinds: kind 9 is
        // compared with order[8].
        if (c.kind > 0) {
            EXPECT_EQ(order[c.kind - 1], CommandTable[c.kind].m_strName);
        }
    }
}

// The lists leave out the closing text, and a name's position is its value. FlowIdNames has 27
// names, with "-" as 0, "A" as 1 and "Z" as 26, so its array must have 28 elements.
TEST(FlowVocabulary, NameTablesOfFlowsConditionsAndCommands)
{
    CheckNameTables({
        NAMES(FlowIdNames, {"-", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"}),
        NAMES(FlowGroupNames, {"-", "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z"}),
        NAMES(ConditionModeNames, {"全ての条件が真なら成立", "1つ以上の条件が真なら成立"}),
        NAMES(CompareNames, {"である", "でない", "以上", "以下", "より上", "より下"}),
        NAMES(TruthNames, {"なら", "でないなら"}),
        NAMES(FacingStateNames, {"左向き", "右向き", "ブロックに乗っている(ブロックキャラも含む)", "画面内にいる"}),
        NAMES(DistanceOwnerNames, {"主人公", "ターゲット"}),
        NAMES(DistanceModeNames, {"横", "前", "後", "縦", "前Y", "後Y", "円"}),
        NAMES(InsideOutsideNames, {"以内", "外"}),
        NAMES(LeftOperandNames, {"ステータス", "変数"}),
        NAMES(RightOperandNames, {"定数", "乱数", "ステータス", "変数"}),
        NAMES(VariableScopeNames, {"コモン変数", "ステージ変数"}),
        NAMES(CharaVariableNames, {"1 キャラ変数-1", "2 キャラ変数-2", "3 キャラ変数-3", "4 キャラ変数-4", "5 キャラ変数-5", "6 キャラ変数-6", "7 キャラ変数-7", "8 キャラ変数-8"}),
        NAMES(KeyCondModeNames, {"全てのキーが真なら成立", "1つ以上のキーが真なら成立", "1つだけキーが真なら成立"}),
        NAMES(KeyStateNames, {"--", "押", "離"}),
        NAMES(OwnerNames, {"自分", "ターゲット"}),
        NAMES(OwnerNamesWithSystem, {"自分", "ターゲット", "システム"}),
        NAMES(HeroOwnerNames, {"主人公", "ターゲット"}),
        NAMES(HeroOwnerNamesWithSystem, {"主人公", "ターゲット", "システム"}),
        NAMES(FlowOperationNames, {"開始", "終了", "一時停止", "再開", "削除", "永久停止"}),
        NAMES(FlowSelectNames, {"このフロー", "このフロー以外全て", "IDで指定"}),
        NAMES(NextStageNames, {"次のステージへ", "番号で指定", "ワールドクリア"}),
        NAMES(MessagePlaceNames, {"画面中央に表示", "自分の上に表示", "自分の下に表示", "自分の中心に表示", "主人公の上に表示", "主人公の下に表示", "主人公の中心に表示", "画面座標で指定", "ステージ座標で指定"}),
        NAMES(MessageDurationNames, {"進行キーが押されるまで表示", "ステージ終了まで表示", "時間で指定"}),
        NAMES(NewTargetNames, {"主人公", "自分", "最も近いキャラ", "キャラ(キャラIDで指定)"}),
        NAMES(TargetRangeNames, {"全範囲（画面内のキャラ優先）", "全範囲", "画面内のみ"}),
        NAMES(ItemPaletteNames, {"コモンパレット", "ステージパレット"}),
        NAMES(ItemPaletteNamesCommonOnly, {"コモンパレット"}),
        NAMES(EffectPlaceNames, {"画面中央に表示", "キャラの中心に表示", "主人公の中心に表示", "画面座標で指定", "ステージ座標で指定"}),
        NAMES(PictureDurationNames, {"進行キーが押されるまで表示", "ステージ終了まで表示", "時間で指定"}),
        NAMES(RunModeNames, {"通常実行", "反転実行", "往復実行"}),
        NAMES(BgLayerNames, {"表示", "非表示", "反転(表示⇔非表示)"}),
        NAMES(VanishOptionNames, {"ON"}),
        NAMES(NewFacingNames, {"左を向く", "右を向く", "ターゲットがいる方を向く", "ターゲットがいる方の逆を向く", "最後にブロックが当たった方を向く", "最後にブロックが当たった方の逆を向く"}),
        NAMES(JumpHeightNames, {"高さがキーで調節できない", "高さがキーで調節できる(主人公のみ有効)", "慣性移動速度に応じて高さを決定(主人公のみ有効)"}),
        NAMES(StatusCalcNames, {"通常の計算", "最大値に対する％で指定", "現在値に対する％で指定"}),
        NAMES(StatusOperatorNames, {"＝", "＋", "－", "×", "÷", "÷ X の余り", "X ％"}),
        NAMES(TriggerNames, {"常時", "ダメージを受けた時", "衝撃を受けた時", "死亡した時", "キャラに当たった時", "ブロックキャラに当たった時", "ブロックキャラに乗っている時", "ショットに当たった時", "アイテムに当たった時", "ブロックに当たった時", "自分の左右にブロックが当たった時", "自分の左にブロックが当たった時", "自分の右にブロックが当たった時", "自分の上下にブロックが当たった時", "自分の上にブロックが当たった時", "自分の下にブロックが当たった時", "主人公に乗られている時", "キャラに乗られている時", "ステージ開始前", "なし（フローの操作コマンドで実行）"}),
    });
    // This table starts with an empty text for kind 0 and has no closing text after its eight
    // entries. CheckNameTables expects an empty text only at the end, so the entries are compared
    // directly.
    ASSERT_EQ(8u, std::size(ConditionKindNames));
    const std::vector<std::string> kinds = {"", "コモン変数条件", "ステージ変数条件", "キャラ変数条件", "ステータス条件",
                                            "ステータス条件2", "ステータス条件3", "距離条件"};
    for (size_t i = 0; i < kinds.size(); ++i)
        EXPECT_EQ(kinds[i], ConditionKindNames[i]) << "condition kind " << i;
}

// Similar lists are kept apart because the same text can stand for different values: "相対座標" is 1
// in StraightCoordModeNames but 0 in WarpCoordModeNames.
TEST(FlowVocabulary, NameTablesOfMovesShotsAndSwords)
{
    CheckNameTables({
        NAMES(StraightTargetModeNames, {"方向で指定", "目標座標で指定"}),
        NAMES(WarpTargetModeNames, {"方向と距離で指定", "ターゲットからの方向と距離で指定", "目標座標で指定"}),
        NAMES(MoveDirectionNames, {"前", "後", "左", "右", "前Y", "後Y", "上", "下", "左上", "左下", "右上", "右下", "入力方向"}),
        NAMES(StraightCoordModeNames, {"配置位置からの相対座標", "相対座標", "絶対座標", "画面座標"}),
        NAMES(WarpCoordModeNames, {"相対座標", "絶対座標", "画面座標"}),
        NAMES(CircleTurnNames, {"右回り", "左回り", "左向きなら右回り、右向きなら左回り", "左向きなら左回り、右向きなら右回り"}),
        NAMES(SpecModeNames, {"時間と速度を指定", "時間と距離を指定", "速度と距離を指定"}),
        NAMES(CircleSpecModeNames, {"時間を指定", "速度を指定"}),
        NAMES(DistanceUnitNames, {"(hbl)で指定", "(dot)で指定"}),
        NAMES(ShotFormationNames, {"直進A", "直進B", "拡散", "落雷", "爆発", "包囲"}),
        NAMES(ShotMotionNames, {"直進", "主人公を狙う", "近いキャラを狙う", "ターゲットを狙う", "主人公へ誘導", "近いキャラへ誘導（対象死亡時、誘導を無効化）", "ターゲットへ誘導", "近いキャラへ誘導（対象死亡時、対象を変更）", "ウェーブ", "落下"}),
        NAMES(SummonActionNames, {"ブロックを召喚", "ブロックを消す", "ブロックがなければ召喚、ブロックがあれば消す"}),
        NAMES(SummonPaletteNames, {"コモンパレット", "ステージパレット"}),
        NAMES(SummonPaletteNamesCommonOnly, {"コモンパレット"}),
        NAMES(SummonFactionNames, {"パレットの設定に準ずる", "使用者と同じ", "番号で指定"}),
        NAMES(SwordDirectionNames, {"前", "後", "上", "下"}),
    });
}

// One list of rows covers two tables; the chara flag of a row chooses the table it is compared
// with.
TEST(FlowVocabulary, StatusTables)
{
    // opMin and opMax limit the operand, apart from min and max, which limit the status itself. HP
    // stays within 0 to 999999 while its operand may go down to -999999.
    struct Case {
        bool chara;
        const char* name;
        int min, max, opMin, opMax, maximum, percent;
    };
    // The lower operand limit is the negated upper one in every row but "マーク番号", which has -121
    // against 119, so it cannot be derived from the maximum. The maximum flag is set for HP and SP
    // only, and the percent flag is clear for "キャラID", "Z座標" and "マーク番号".
    const Case cases[] = {
        {true, "キャラ変数", -999999, 999999, -999999, 999999, 0, 1},
        {true, "HP", 0, 999999, -999999, 999999, 1, 1},
        {true, "SP", 0, 999999, -999999, 999999, 1, 1},
        {true, "最大HP", 0, 999999, -999999, 999999, 0, 1},
        {true, "最大SP", 0, 999999, -999999, 999999, 0, 1},
        {true, "キャラID", 0, 99, -99, 99, 0, 0},
        {true, "Z座標", 0, 8, -8, 8, 0, 0},
        {true, "マーク番号", 0, 119, -121, 119, 0, 0},
        {true, "視界範囲(hbl)", 0, 40, -40, 40, 0, 1},
        {true, "体当たりの威力", -999999, 999999, -999999, 999999, 0, 1},
        {true, "体当たりの衝撃", -20, 20, -20, 20, 0, 1},
        {true, "防御力", 0, 999999, -999999, 999999, 0, 1},
        {true, "衝撃耐性", 0, 20, -20, 20, 0, 1},
        {true, "止まりやすさ", 0, 200, -200, 200, 0, 1},
        {true, "獲得スコア", -999999, 999999, -999999, 999999, 0, 1},
        {false, "時間", 0, 999, -999, 999, 0, 1},
        {false, "横スクロール速度", -480, 480, -480, 480, 0, 1},
        {false, "縦スクロール速度", -480, 480, -480, 480, 0, 1},
        {false, "スコア", 0, 999999, -999999, 999999, 0, 1},
        {false, "残り人数", 0, 99, -99, 99, 0, 1},
    };
    // Both counts are fatal checks because the loop advances through the tables without testing
    // for their ends.
    ASSERT_EQ(15, kCharaStatusCount);
    ASSERT_EQ(5, kSystemStatusCount);
    int chara = 0, system = 0;
    for (const Case& c : cases) {
        // Each table has its own counter, so the sixteenth row, "時間", is compared with
        // SystemStatusTable[0]. Rows of one table must keep that table's order.
        const cStatusDef& s = c.chara ? CharaStatusTable[chara++] : SystemStatusTable[system++];
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(c.name, s.m_strName);
        EXPECT_EQ(c.min, s.m_nMin);
        EXPECT_EQ(c.max, s.m_nMax);
        EXPECT_EQ(c.opMin, s.m_nOperandMin);
        EXPECT_EQ(c.opMax, s.m_nOperandMax);
        // The reserved flag has no column in the rows, as it must be 0 for every status listed.
        EXPECT_EQ(0, s.m_bReserved);
        EXPECT_EQ(c.maximum, s.m_bMaximum);
        EXPECT_EQ(c.percent, s.m_bPercent);
    }
    // Shows that the rows reached the end of both tables. If the last character row were dropped,
    // the other checks would still pass, but this counter would stop at 14.
    EXPECT_EQ(kCharaStatusCount, chara);
    EXPECT_EQ(kSystemStatusCount, system);
}

// Compares the character states by position, then their option lists by identity, and last the two
// blank system states.
TEST(FlowVocabulary, StateTables)
{
    // An empty options list means that the state must report no options, as with the plain 0 to 1
    // states.
    struct Case {
        const char* name;
        int low, high, def;
        std::vector<std::string> options;
    };
    // Where options are listed, their number is high - low + 1. "巨大化" runs from 1 to 10 and has
    // ten options, so its first option lines up with value 1 and "×4", the second, with value 2.
    const Case cases[] = {
        {"消滅", 0, 0, 0, {"ON"}},
        {"透明", 0, 1, 0, {}},
        {"向き固定", 0, 1, 0, {}},
        {"飛行", 0, 3, 0, {"OFF", "ON (ブロックをすり抜ける)", "ON (ブロックに当たる)", "ON (ブロックに当たると即死)"}},
        {"無敵", 0, 2, 0, {"OFF", "ON (ショットが当たる)", "ON (ショットがすり抜ける)"}},
        {"巨大化", 1, 10, 1, {"しない", "×4", "×9", "×16", "×25", "×36", "×49", "×64", "×81", "×100"}},
        {"オートスクロールとシンクロ", 0, 1, 0, {}},
    };
    ASSERT_EQ(std::size(cases), std::size(CharaStateTable));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const cStateDef& s = CharaStateTable[i];
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(c.name, s.m_strName);
        EXPECT_EQ(c.low, s.m_nLow);
        EXPECT_EQ(c.high, s.m_nHigh);
        EXPECT_EQ(c.def, s.m_nDefault);
        // Fatal because the loop below indexes m_Options by the expected count. With no options
        // expected the loop body does not run and m_Options is not read.
        ASSERT_EQ(static_cast<int32_t>(c.options.size()), s.OptionCount());
        for (size_t o = 0; o < c.options.size(); ++o)
            EXPECT_EQ(c.options[o], s.m_Options[o]);
    }
    // The states offer the same choices as the character's own fields.
    EXPECT_EQ(CharaFlyingNames, CharaStateTable[3].m_Options);
    // These comparisons are by address: the state must point to the very array the character field
    // uses, and a second array with equal texts would fail. Indexes 3, 4 and 5 are the rows "飛行",
    // "無敵" and "巨大化" above.
    EXPECT_EQ(CharaInvincibleNames, CharaStateTable[4].m_Options);
    EXPECT_EQ(CharaGiantNames, CharaStateTable[5].m_Options);
    // The game holds the two system states empty.
    ASSERT_EQ(2u, std::size(SystemStateTable));
    for (const cStateDef& s : SystemStateTable) {
        EXPECT_STREQ("", s.m_strName);
        EXPECT_EQ(0, s.m_nLow);
        EXPECT_EQ(0, s.m_nHigh);
        EXPECT_EQ(0, s.OptionCount());
        EXPECT_EQ(0, s.m_nDefault);
    }
}

// Row positions are the values of ShotFormationNames and ShotMotionNames, so a formation or motion
// added there needs a row of three parameters here.
TEST(FlowVocabulary, FormationAndMotionParameterLabels)
{
    // Formation 4 takes no parameters but still fills three blank elements; without them the
    // entries after it would shift.
    CheckParams("formations", ShotFormationParams, std::size(ShotFormationParams), ShotFormationParam, {
        {{"間隔(hbl)", 0, 40, 0}, {"", 0, 0, 0}, {"", 0, 0, 0}},
        {{"間隔(hbl)", 0, 40, 0}, {"", 0, 0, 0}, {"", 0, 0, 0}},
        {{"角度", 0, 180, 30}, {"", 0, 0, 0}, {"", 0, 0, 0}},
        {{"間隔(hbl)", 0, 40, 0}, {"列の数", 1, 50, 1}, {"列の間隔(hbl)", 0, 40, 0}},
        {{"", 0, 0, 0}, {"", 0, 0, 0}, {"", 0, 0, 0}},
        {{"距離(hbl)", 0, 40, 6}, {"", 0, 0, 0}, {"", 0, 0, 0}},
    });
    // The same label can sit at different positions: "対象勢力" is parameter 1 of motion 2 but
    // parameter 2 of motions 5 and 7, where the start and end of guidance come first. The end of
    // guidance defaults to its upper limit, 999, while the start defaults to 0.
    CheckParams("motions", ShotMotionParams, std::size(ShotMotionParams), ShotMotionParam, {
        {{"", 0, 0, 0}, {"", 0, 0, 0}, {"", 0, 0, 0}},
        {{"軌道変更(hbl)", 0, 40, 0}, {"", 0, 0, 0}, {"", 0, 0, 0}},
        {{"軌道変更(hbl)", 0, 40, 0}, {"対象勢力", 0, 7, 0}, {"", 0, 0, 0}},
        {{"軌道変更(hbl)", 0, 40, 0}, {"", 0, 0, 0}, {"", 0, 0, 0}},
        {{"誘導開始(hbl)", 0, 40, 0}, {"誘導終了(hbl)", 0, 999, 999}, {"", 0, 0, 0}},
        {{"誘導開始(hbl)", 0, 40, 0}, {"誘導終了(hbl)", 0, 999, 999}, {"対象勢力", 0, 7, 0}},
        {{"誘導開始(hbl)", 0, 40, 0}, {"誘導終了(hbl)", 0, 999, 999}, {"", 0, 0, 0}},
        {{"誘導開始(hbl)", 0, 40, 0}, {"誘導終了(hbl)", 0, 999, 999}, {"対象勢力", 0, 7, 0}},
        {{"波の最大(hbl)", 0, 100, 4}, {"波の速度", 0, 100, 4}, {"開始角度", 0, 359, 0}},
        {{"軌道変更(hbl)", 0, 40, 0}, {"", 0, 0, 0}, {"", 0, 0, 0}},
    });
}
