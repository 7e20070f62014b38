/*
 * Holds the names, speed notes and parameter definitions of the character and screen effects as
 * constant tables, and looks them up by kind number. Names and notes begin with kind 1, so their
 * index is kind - 1, while the definition tables keep an empty row for kind 0 and are indexed by
 * kind directly. Both effect families share KindText and KindParam, which check the range before
 * reading. The tables of a family belong together by position, so a new kind needs its name, note,
 * row and count changed in step.
 */
#include "game/data/records/EffectKinds.h"

namespace {

// The speed notes, shared by several kinds.
constexpr const char* N0 = "Direct3D有効時：\nDirect3D無効時：";
// Each note is two lines, the first for drawing with Direct3D and the second for drawing without
// it.
constexpr const char* N1 = "Direct3D有効時：やや遅い\nDirect3D無効時：やや遅い";
constexpr const char* N2 = "Direct3D有効時：速い\nDirect3D無効時：速い";
// This note and the next belong to character kinds 7 and 8, which are the same under Direct3D.
// Without it, the first favours speed for huge characters and the second favours precision.
constexpr const char* N3 = "Direct3D有効時：回転Aと回転Bは同じ\nDirect3D無効時：巨大キャラには実行速度重視";
constexpr const char* N4 = "Direct3D有効時：回転Aと回転Bは同じ\nDirect3D無効時：やや遅い。巨大キャラには描画精度重視";
constexpr const char* N5 = "Direct3D有効時：遅過ぎ\nDirect3D無効時：遅い";
// Without Direct3D the result depends on the screen's colour depth: imprecise at 8 bits, slower
// from 16 bits up. The next note differs only in how slow that is.
constexpr const char* N6 = "Direct3D有効時：\nDirect3D無効時：画面が8bit色→精度悪い、16bit色以上→やや遅い";
constexpr const char* N7 = "Direct3D有効時：\nDirect3D無効時：画面が8bit色→精度悪い、16bit色以上→遅過ぎ";
constexpr const char* N8 = "Direct3D有効時：遅い\nDirect3D無効時：画面が16bit色以上だと遅い";
constexpr const char* N9 = "Direct3D有効時：遅い\nDirect3D無効時：画面が16bit色以上でのみ有効。遅い";
// From here to N13 the notes are used by the screen effects alone.
constexpr const char* N10 = "Direct3D有効時：\nDirect3D無効時：遅い";
constexpr const char* N11 = "Direct3D有効時：\nDirect3D無効時：やや遅い";
constexpr const char* N12 = "Direct3D有効時：遅過ぎ\nDirect3D無効時：遅過ぎ";
constexpr const char* N13 = "Direct3D有効時：遅過ぎ\nDirect3D無効時：画面が16bit色以上だと遅過ぎ";

constexpr const char* kTime = "実行時間(1/10s)";
// Parameter 0 of every kind: the running time, 1 to 9999 tenths of a second.
constexpr cEffectParamDef Time(int16_t def) { return cEffectParamDef(kTime, 1, 9999, def); }
// The values are 16-bit; the largest limit in the tables, 9999, fits.
constexpr cEffectParamDef P(const char* label, int16_t min, int16_t max, int16_t def)
{
    return cEffectParamDef(label, min, max, def);
}
// Fills the unused places so that each row has five entries, which the index arithmetic in
// KindParam relies on.
constexpr cEffectParamDef None{};

// KindParam returns a reference, so its empty answer must be an object that outlives the call.
const cEffectParamDef kEmptyDef{};

} // namespace

const char* const CharaEffectKindNames[kCharaEffectKindCount + 1] = {
    "破裂", "分割（横）", "分割（縦）", "波（横）", "波（縦）", "点滅", "回転A", "回転B",
    "回転（奥）", "円", "拡大", "レンズ", "色変化", "半透明", "モザイク", "ぼかし", "",
};

// In the order of the names above: entry 6 is the note of kind 7.
const char* const CharaEffectNotes[kCharaEffectKindCount + 1] = {
    N0, N0, N0, N1, N1, N2, N3, N4, N0, N1, N0, N5, N6, N7, N8, N9, "",
};

// Five entries per row, 85 in all. A row one entry short would still compile and shift the rows
// after it, so fill gaps with None. Times are in tenths: Time(5) runs half a second by default.
// The start strength of kind 16 has 1 as both minimum and maximum, so it is fixed.
const cEffectParamDef CharaEffectParams[(kCharaEffectKindCount + 1) * kEffectParamCount] = {
    /* 0 none */ None, None, None, None, None,
    /* 1 破裂 */ Time(5), P("開始位置(dot)", 0, 999, 0), P("終了位置(dot)", 0, 999, 32), None, None,
    /* 2 分割（横） */ Time(5), P("開始位置(dot)", 0, 999, 0), P("終了位置(dot)", 0, 999, 32), P("分割数", 2, 16, 4), None,
    /* 3 分割（縦） */ Time(5), P("開始位置(dot)", 0, 999, 0), P("終了位置(dot)", 0, 999, 32), P("分割数", 2, 16, 4), None,
    /* 4 波（横） */ Time(5), P("開始幅(dot)", 0, 999, 0), P("終了幅(dot)", 0, 999, 32), P("波の数", 2, 16, 2), P("波の粗さ(dot)", 1, 4, 2),
    /* 5 波（縦） */ Time(5), P("開始幅(dot)", 0, 999, 0), P("終了幅(dot)", 0, 999, 32), P("波の数", 2, 16, 2), P("波の粗さ(dot)", 1, 4, 2),
    /* 6 点滅 */ Time(10), P("点滅間隔(1/60s)", 1, 9999, 2), None, None, None,
    /* 7 回転A */ Time(10), P("開始角度", 0, 9999, 0), P("終了角度", 0, 9999, 1440), None, None,
    /* 8 回転B */ Time(10), P("開始角度", 0, 9999, 0), P("終了角度", 0, 9999, 1440), None, None,
    /* 9 回転（奥） */ Time(10), P("開始位置(dot)", 0, 9999, 0), P("終了位置(dot)", 0, 9999, 256), None, None,
    /* 10 円 */ Time(5), P("開始半径(dot)", 0, 32, 32), P("終了半径(dot)", 0, 32, 0), P("円の粗さ(dot)", 1, 4, 2), None,
    /* 11 拡大 */ Time(10), P("開始幅(dot)", 0, 320, 32), P("終了幅(dot)", 0, 320, 64), None, None,
    /* 12 レンズ */ Time(10), P("開始距離", 0, 100, 100), P("終了距離", 0, 100, 5), P("ズレX(dot)", -16, 16, 0), P("ズレY(dot)", -16, 16, 0),
    /* 13 色変化 */ Time(10), P("開始合成度", 1, 4, 1), P("終了合成度", 1, 4, 1), P("色", 16, 207, 16), None,
    /* 14 半透明 */ Time(10), P("点滅間隔(1/60s)", 1, 9999, 9999), None, None, None,
    /* 15 モザイク */ Time(10), P("開始強度", 1, 16, 1), P("終了強度", 1, 16, 8), None, None,
    /* 16 ぼかし */ Time(10), P("開始強度", 1, 1, 1), P("終了強度", 1, 4, 4), None, None,
};

const char* const ScrEffectKindNames[kScrEffectKindCount + 1] = {
    "移動", "振動（横）", "振動（縦）", "分割（横）", "分割（縦）", "波（横）", "波（縦）",
    "点滅", "回転", "円", "拡大", "レンズ", "モザイク", "",
};

const char* const ScrEffectNotes[kScrEffectKindCount + 1] = {
    N0, N0, N0, N0, N0, N1, N1, N2, N10, N1, N11, N12, N13, "",
};

// Laid out like the character table, with 14 rows and 70 entries, but with its own ranges and
// defaults even where labels agree. Kind 1 by default moves from (0, 0) to (640, 0) in one second.
const cEffectParamDef ScrEffectParams[(kScrEffectKindCount + 1) * kEffectParamCount] = {
    /* 0 none */ None, None, None, None, None,
    /* 1 移動 */ Time(10), P("開始座標X(dot)", -640, 640, 0), P("開始座標Y(dot)", -480, 480, 0), P("終了座標X(dot)", -640, 640, 640), P("終了座標Y(dot)", -480, 480, 0),
    /* 2 振動（横） */ Time(10), P("振動幅(dot)", 1, 640, 4), P("振動回数", 1, 9999, 4), None, None,
    /* 3 振動（縦） */ Time(10), P("振動幅(dot)", 1, 480, 4), P("振動回数", 1, 9999, 4), None, None,
    /* 4 分割（横） */ Time(10), P("開始位置(dot)", 0, 640, 0), P("終了位置(dot)", 0, 640, 640), P("分割数", 2, 240, 15), None,
    /* 5 分割（縦） */ Time(10), P("開始位置(dot)", 0, 480, 0), P("終了位置(dot)", 0, 480, 480), P("分割数", 2, 320, 20), None,
    /* 6 波（横） */ Time(10), P("開始幅(dot)", 0, 640, 0), P("終了幅(dot)", 0, 640, 640), P("波の数", 2, 240, 4), P("波の粗さ(dot)", 1, 48, 8),
    /* 7 波（縦） */ Time(10), P("開始幅(dot)", 0, 480, 0), P("終了幅(dot)", 0, 480, 480), P("波の数", 2, 320, 4), P("波の粗さ(dot)", 1, 64, 10),
    /* 8 点滅 */ Time(10), P("点滅間隔(1/60s)", 1, 9999, 10), None, None, None,
    /* 9 回転 */ Time(10), P("開始角度", 0, 9999, 0), P("終了角度", 0, 9999, 1440), None, None,
    /* 10 円 */ Time(10), P("開始半径(dot)", 0, 640, 640), P("終了半径(dot)", 0, 640, 0), P("円の粗さ(dot)", 1, 48, 8), None,
    /* 11 拡大 */ Time(10), P("開始幅(dot)", 0, 6400, 640), P("終了幅(dot)", 0, 6400, 1280), None, None,
    /* 12 レンズ */ Time(10), P("開始距離", 0, 1500, 1500), P("終了距離", 0, 1500, 5), P("ズレX(dot)", -320, 320, 0), P("ズレY(dot)", -240, 240, 0),
    /* 13 モザイク */ Time(10), P("開始強度", 1, 240, 1), P("終了強度", 1, 240, 60), None, None,
};

namespace {

// With 16 kinds, kind 1 reads entry 0 and kind 16 entry 15; 0, 17 and negative numbers give the
// empty text.
const char* KindText(const char* const* table, int32_t kinds, int32_t kind)
{
    return kind >= 1 && kind <= kinds ? table[kind - 1] : "";
}

// Kind 0 passes the check because the table has a row for it. Kind 4, parameter 2 is entry 22, the
// end width with default 32. Without the parameter check, kind 1 with parameter 5 would land on
// entry 10, the running time of kind 2.
const cEffectParamDef& KindParam(const cEffectParamDef* table, int32_t kinds, int32_t kind, int32_t param)
{
    if (kind < 0 || kind > kinds || param < 0 || param >= kEffectParamCount)
        return kEmptyDef;
    return table[kind * kEffectParamCount + param];
}

} // namespace

// Table and count must come from the same family, since the helper knows the table's length only
// from the count.
const char* CharaEffectKindName(int32_t kind) { return KindText(CharaEffectKindNames, kCharaEffectKindCount, kind); }
const char* CharaEffectNote(int32_t kind) { return KindText(CharaEffectNotes, kCharaEffectKindCount, kind); }
const cEffectParamDef& CharaEffectParam(int32_t kind, int32_t param)
{
    return KindParam(CharaEffectParams, kCharaEffectKindCount, kind, param);
}

const char* ScrEffectKindName(int32_t kind) { return KindText(ScrEffectKindNames, kScrEffectKindCount, kind); }
const char* ScrEffectNote(int32_t kind) { return KindText(ScrEffectNotes, kScrEffectKindCount, kind); }
// Kind 14 exists for characters but lies past the 13 screen kinds, so here it gives the empty
// definition. Kind 1, parameter 3 is entry 8, the end X with default 640.
const cEffectParamDef& ScrEffectParam(int32_t kind, int32_t param)
{
    return KindParam(ScrEffectParams, kScrEffectKindCount, kind, param);
}
