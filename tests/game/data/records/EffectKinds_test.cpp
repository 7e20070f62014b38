/*
 * Checks the character and screen effect tables, and the lookup functions over them, against a
 * second copy of their contents written out here. Both families go through CheckFamily, which
 * reads each entry directly from the arrays and again through the functions, then tries kinds and
 * parameters outside the range. The name and note arrays start at kind 1, while the parameter
 * array starts with a row for kind 0, so the two are indexed differently. A last test looks at the
 * text encoding and the width of the range values. A change to an effect table has to be made in
 * the expected rows here as well.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <vector>
#include <string>

#include "game/data/records/EffectKinds.h"
#include "tests/support/TestSupport.h"

namespace {

struct ParamCase {
    const char* label;
    int min, max, def;
};
// Parameter 0 has the same label and range for every kind, so only its default is kept here, and
// CheckFamily fills in the rest.
struct KindCase {
    int kind;
    const char* name;
    const char* note;
    int time;           // default of parameter 0, the running time
    ParamCase p[4];     // parameters 1 to 4; an empty label is an unused slot
};

// Rows must stay in kind order without gaps, because CheckFamily requires row i to describe kind i
// + 1. Unused parameter slots are spelled out with an empty label and zeros, so they are compared
// like the others.
const KindCase kCharaKinds[] = {
    {1, "破裂", "Direct3D有効時：\nDirect3D無効時：", 5, {{"開始位置(dot)", 0, 999, 0}, {"終了位置(dot)", 0, 999, 32}, {"", 0, 0, 0}, {"", 0, 0, 0}}},
    {2, "分割（横）", "Direct3D有効時：\nDirect3D無効時：", 5, {{"開始位置(dot)", 0, 999, 0}, {"終了位置(dot)", 0, 999, 32}, {"分割数", 2, 16, 4}, {"", 0, 0, 0}}},
    {3, "分割（縦）", "Direct3D有効時：\nDirect3D無効時：", 5, {{"開始位置(dot)", 0, 999, 0}, {"終了位置(dot)", 0, 999, 32}, {"分割数", 2, 16, 4}, {"", 0, 0, 0}}},
    {4, "波（横）", "Direct3D有効時：やや遅い\nDirect3D無効時：やや遅い", 5, {{"開始幅(dot)", 0, 999, 0}, {"終了幅(dot)", 0, 999, 32}, {"波の数", 2, 16, 2}, {"波の粗さ(dot)", 1, 4, 2}}},
    {5, "波（縦）", "Direct3D有効時：やや遅い\nDirect3D無効時：やや遅い", 5, {{"開始幅(dot)", 0, 999, 0}, {"終了幅(dot)", 0, 999, 32}, {"波の数", 2, 16, 2}, {"波の粗さ(dot)", 1, 4, 2}}},
    {6, "点滅", "Direct3D有効時：速い\nDirect3D無効時：速い", 10, {{"点滅間隔(1/60s)", 1, 9999, 2}, {"", 0, 0, 0}, {"", 0, 0, 0}, {"", 0, 0, 0}}},
    {7, "回転A", "Direct3D有効時：回転Aと回転Bは同じ\nDirect3D無効時：巨大キャラには実行速度重視", 10, {{"開始角度", 0, 9999, 0}, {"終了角度", 0, 9999, 1440}, {"", 0, 0, 0}, {"", 0, 0, 0}}},
    {8, "回転B", "Direct3D有効時：回転Aと回転Bは同じ\nDirect3D無効時：やや遅い。巨大キャラには描画精度重視", 10, {{"開始角度", 0, 9999, 0}, {"終了角度", 0, 9999, 1440}, {"", 0, 0, 0}, {"", 0, 0, 0}}},
    {9, "回転（奥）", "Direct3D有効時：\nDirect3D無効時：", 10, {{"開始位置(dot)", 0, 9999, 0}, {"終了位置(dot)", 0, 9999, 256}, {"", 0, 0, 0}, {"", 0, 0, 0}}},
    {10, "円", "Direct3D有効時：やや遅い\nDirect3D無効時：やや遅い", 5, {{"開始半径(dot)", 0, 32, 32}, {"終了半径(dot)", 0, 32, 0}, {"円の粗さ(dot)", 1, 4, 2}, {"", 0, 0, 0}}},
    {11, "拡大", "Direct3D有効時：\nDirect3D無効時：", 10, {{"開始幅(dot)", 0, 320, 32}, {"終了幅(dot)", 0, 320, 64}, {"", 0, 0, 0}, {"", 0, 0, 0}}},
    {12, "レンズ", "Direct3D有効時：遅過ぎ\nDirect3D無効時：遅い", 10, {{"開始距離", 0, 100, 100}, {"終了距離", 0, 100, 5}, {"ズレX(dot)", -16, 16, 0}, {"ズレY(dot)", -16, 16, 0}}},
    {13, "色変化", "Direct3D有効時：\nDirect3D無効時：画面が8bit色→精度悪い、16bit色以上→やや遅い", 10, {{"開始合成度", 1, 4, 1}, {"終了合成度", 1, 4, 1}, {"色", 16, 207, 16}, {"", 0, 0, 0}}},
    {14, "半透明", "Direct3D有効時：\nDirect3D無効時：画面が8bit色→精度悪い、16bit色以上→遅過ぎ", 10, {{"点滅間隔(1/60s)", 1, 9999, 9999}, {"", 0, 0, 0}, {"", 0, 0, 0}, {"", 0, 0, 0}}},
    {15, "モザイク", "Direct3D有効時：遅い\nDirect3D無効時：画面が16bit色以上だと遅い", 10, {{"開始強度", 1, 16, 1}, {"終了強度", 1, 16, 8}, {"", 0, 0, 0}, {"", 0, 0, 0}}},
    {16, "ぼかし", "Direct3D有効時：遅い\nDirect3D無効時：画面が16bit色以上でのみ有効。遅い", 10, {{"開始強度", 1, 1, 1}, {"終了強度", 1, 4, 4}, {"", 0, 0, 0}, {"", 0, 0, 0}}},
};

// Kind numbers mean something only within their own family: 点滅 is kind 6 for characters and kind 8
// here. Effects with the same name can also differ in range, as 分割（横） does with 2 to 16 parts
// there and 2 to 240 here.
const KindCase kScrKinds[] = {
    {1, "移動", "Direct3D有効時：\nDirect3D無効時：", 10, {{"開始座標X(dot)", -640, 640, 0}, {"開始座標Y(dot)", -480, 480, 0}, {"終了座標X(dot)", -640, 640, 640}, {"終了座標Y(dot)", -480, 480, 0}}},
    {2, "振動（横）", "Direct3D有効時：\nDirect3D無効時：", 10, {{"振動幅(dot)", 1, 640, 4}, {"振動回数", 1, 9999, 4}, {"", 0, 0, 0}, {"", 0, 0, 0}}},
    {3, "振動（縦）", "Direct3D有効時：\nDirect3D無効時：", 10, {{"振動幅(dot)", 1, 480, 4}, {"振動回数", 1, 9999, 4}, {"", 0, 0, 0}, {"", 0, 0, 0}}},
    {4, "分割（横）", "Direct3D有効時：\nDirect3D無効時：", 10, {{"開始位置(dot)", 0, 640, 0}, {"終了位置(dot)", 0, 640, 640}, {"分割数", 2, 240, 15}, {"", 0, 0, 0}}},
    {5, "分割（縦）", "Direct3D有効時：\nDirect3D無効時：", 10, {{"開始位置(dot)", 0, 480, 0}, {"終了位置(dot)", 0, 480, 480}, {"分割数", 2, 320, 20}, {"", 0, 0, 0}}},
    {6, "波（横）", "Direct3D有効時：やや遅い\nDirect3D無効時：やや遅い", 10, {{"開始幅(dot)", 0, 640, 0}, {"終了幅(dot)", 0, 640, 640}, {"波の数", 2, 240, 4}, {"波の粗さ(dot)", 1, 48, 8}}},
    {7, "波（縦）", "Direct3D有効時：やや遅い\nDirect3D無効時：やや遅い", 10, {{"開始幅(dot)", 0, 480, 0}, {"終了幅(dot)", 0, 480, 480}, {"波の数", 2, 320, 4}, {"波の粗さ(dot)", 1, 64, 10}}},
    {8, "点滅", "Direct3D有効時：速い\nDirect3D無効時：速い", 10, {{"点滅間隔(1/60s)", 1, 9999, 10}, {"", 0, 0, 0}, {"", 0, 0, 0}, {"", 0, 0, 0}}},
    {9, "回転", "Direct3D有効時：\nDirect3D無効時：遅い", 10, {{"開始角度", 0, 9999, 0}, {"終了角度", 0, 9999, 1440}, {"", 0, 0, 0}, {"", 0, 0, 0}}},
    {10, "円", "Direct3D有効時：やや遅い\nDirect3D無効時：やや遅い", 10, {{"開始半径(dot)", 0, 640, 640}, {"終了半径(dot)", 0, 640, 0}, {"円の粗さ(dot)", 1, 48, 8}, {"", 0, 0, 0}}},
    {11, "拡大", "Direct3D有効時：\nDirect3D無効時：やや遅い", 10, {{"開始幅(dot)", 0, 6400, 640}, {"終了幅(dot)", 0, 6400, 1280}, {"", 0, 0, 0}, {"", 0, 0, 0}}},
    {12, "レンズ", "Direct3D有効時：遅過ぎ\nDirect3D無効時：遅過ぎ", 10, {{"開始距離", 0, 1500, 1500}, {"終了距離", 0, 1500, 5}, {"ズレX(dot)", -320, 320, 0}, {"ズレY(dot)", -240, 240, 0}}},
    {13, "モザイク", "Direct3D有効時：遅過ぎ\nDirect3D無効時：画面が16bit色以上だと遅過ぎ", 10, {{"開始強度", 1, 240, 1}, {"終了強度", 1, 240, 60}, {"", 0, 0, 0}, {"", 0, 0, 0}}},
};

// Lets one function check both families. The arrays are held as plain pointers and lose their
// length, so the kind count travels with them and the tests check the array sizes before calling
// CheckFamily.
struct Family {
    const char* const* names;
    const char* const* notes;
    const cEffectParamDef* params;
    int kinds;
    const char* (*name)(int32_t);
    const char* (*note)(int32_t);
    const cEffectParamDef& (*param)(int32_t, int32_t);
};

void ExpectDef(const cEffectParamDef& d, const ParamCase& e)
{
    EXPECT_STREQ(e.label, d.m_strLabel);
    EXPECT_EQ(e.min, d.m_nMin);
    EXPECT_EQ(e.max, d.m_nMax);
    EXPECT_EQ(e.def, d.m_nDefault);
    // A slot counts as used exactly when its label is not empty; the range and default play no
    // part.
    EXPECT_EQ(e.label[0] != '\0', d.IsUsed());
}

void CheckFamily(const Family& f, const KindCase* cases, int count)
{
    // A mismatch returns from CheckFamily at once, before any index is worked out from a wrong
    // count.
    ASSERT_EQ(f.kinds, count);
    for (int i = 0; i < count; ++i) {
        const KindCase& c = cases[i];
        SCOPED_TRACE("kind " + std::to_string(c.kind));
        // The kind is used below to index the tables, so a row out of order must stop the check
        // here.
        ASSERT_EQ(i + 1, c.kind);
        EXPECT_STREQ(c.name, f.names[c.kind - 1]);
        EXPECT_STREQ(c.note, f.notes[c.kind - 1]);
        EXPECT_STREQ(c.name, f.name(c.kind));
        EXPECT_STREQ(c.note, f.note(c.kind));
        // Each kind owns five parameters in a row, starting at kind * 5 because kind 0 has a row
        // too. Kind 3 has its running time at element 15 and its parameters 1 to 4 at 16 to 19,
        // while its name is element 2 of the name array.
        ExpectDef(f.params[c.kind * 5], ParamCase{"実行時間(1/10s)", 1, 9999, c.time});
        for (int p = 1; p <= 4; ++p) {
            SCOPED_TRACE("parameter " + std::to_string(p));
            ExpectDef(f.params[c.kind * 5 + p], c.p[p - 1]);
            // Compares addresses, not values: the lookup must return a reference to the table
            // entry itself and not to a copy.
            EXPECT_EQ(&f.params[c.kind * 5 + p], &f.param(c.kind, p));
        }
    }
    // The list ends with an empty text; kind 0 has no name, no note and five empty slots.
    EXPECT_STREQ("", f.names[count]);
    EXPECT_STREQ("", f.notes[count]);
    EXPECT_STREQ("", f.name(0));
    EXPECT_STREQ("", f.note(0));
    for (int p = 0; p < 5; ++p)
        ExpectDef(f.params[p], ParamCase{"", 0, 0, 0});
    // Outside the tables: empty, never a stray read.
    for (int k : {-1, count + 1, 1000}) {
        EXPECT_STREQ("", f.name(k));
        EXPECT_STREQ("", f.note(k));
        ExpectDef(f.param(k, 0), ParamCase{"", 0, 0, 0});
    }
    // These two indexes would still land inside the array: 1 * 5 + 5 is the running time of kind
    // 2, and 1 * 5 - 1 is the last slot of kind 0. The parameter number therefore needs a check of
    // its own, apart from the kind.
    ExpectDef(f.param(1, 5), ParamCase{"", 0, 0, 0});
    ExpectDef(f.param(1, -1), ParamCase{"", 0, 0, 0});
}

} // namespace

TEST(EffectKinds, CharacterEffectKindsMatchTheirTable)
{
    // 16 names and the empty text that ends the list make 17. The parameters have no end mark but
    // do have the row for kind 0, so they come to 17 x 5 = 85.
    EXPECT_EQ(17u, std::size(CharaEffectKindNames));
    EXPECT_EQ(17u, std::size(CharaEffectNotes));
    EXPECT_EQ(85u, std::size(CharaEffectParams));
    CheckFamily({CharaEffectKindNames, CharaEffectNotes, CharaEffectParams, kCharaEffectKindCount,
                 CharaEffectKindName, CharaEffectNote, CharaEffectParam},
                kCharaKinds, static_cast<int>(std::size(kCharaKinds)));
}

TEST(EffectKinds, ScreenEffectKindsMatchTheirTable)
{
    EXPECT_EQ(14u, std::size(ScrEffectKindNames));
    EXPECT_EQ(14u, std::size(ScrEffectNotes));
    // 13 kinds and the row for kind 0, five parameters each: 14 x 5 = 70.
    EXPECT_EQ(70u, std::size(ScrEffectParams));
    CheckFamily({ScrEffectKindNames, ScrEffectNotes, ScrEffectParams, kScrEffectKindCount,
                 ScrEffectKindName, ScrEffectNote, ScrEffectParam},
                kScrKinds, static_cast<int>(std::size(kScrKinds)));
}

TEST(EffectKinds, TextsAreShiftJisAndRangesSigned16Bit)
{
    // "破裂" in code page 932.
    EXPECT_EQ("94 6A 97 F4 ", tw_test::Hex(std::vector<uint8_t>(CharaEffectKindNames[0], CharaEffectKindNames[0] + 4)));
    // Two characters of two bytes each. The same text in UTF-8 would take six bytes, so a source
    // file compiled with the wrong character set fails here.
    EXPECT_EQ(4u, std::strlen(CharaEffectKindNames[0]));
    // The notes are two lines.
    EXPECT_NE(nullptr, std::strchr(CharaEffectNotes[0], '\n'));
    // The third parameter of kind 12 has a negative lower limit; held in an unsigned 16-bit field,
    // -320 would read back as 65216.
    const cEffectParamDef& shiftX = ScrEffectParam(12, 3);
    EXPECT_EQ(-320, shiftX.m_nMin);
    static_assert(sizeof(shiftX.m_nMin) == 2, "16-bit signed");
    EXPECT_EQ(6400, ScrEffectParam(11, 2).m_nMax);
    // A null label is an empty one.
    cEffectParamDef none(nullptr, 1, 2, 3);
    // The constructor turns the null into an empty text, so the label can be read without a null
    // check. The slot is unused although its range is 1 to 2 and its default is 3.
    EXPECT_STREQ("", none.m_strLabel);
    EXPECT_FALSE(none.IsUsed());
}
