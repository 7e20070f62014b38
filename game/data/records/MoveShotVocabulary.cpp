/*
 * Gives the display text for the stored codes of moves, shots, summons and sword directions, and
 * the label of each shot parameter. A code is the position in its name table, so reordering a
 * table would change what existing data means. The two parameter tables are flat, three slots to a
 * row, with rows in the order of the formation and motion names; the lookup functions turn a pair
 * of indices into a slot.
 */
#include "game/data/records/MoveShotVocabulary.h"

const char* const StraightTargetModeNames[3] = {"方向で指定", "目標座標で指定", ""};
const char* const WarpTargetModeNames[4] = {"方向と距離で指定", "ターゲットからの方向と距離で指定", "目標座標で指定", ""};
const char* const MoveDirectionNames[14] = {
    "前", "後", "左", "右", "前Y", "後Y", "上", "下", "左上", "左下", "右上", "右下", "入力方向", "",
};
// The same text can have another code in the warp table: 絶対座標 is 2 here but 1 there, so the two
// tables can't stand in for each other.
const char* const StraightCoordModeNames[5] = {"配置位置からの相対座標", "相対座標", "絶対座標", "画面座標", ""};
const char* const WarpCoordModeNames[4] = {"相対座標", "絶対座標", "画面座標", ""};
const char* const CircleTurnNames[5] = {
    "右回り", "左回り", "左向きなら右回り、右向きなら左回り", "左向きなら左回り、右向きなら右回り", "",
};
const char* const SpecModeNames[4] = {"時間と速度を指定", "時間と距離を指定", "速度と距離を指定", ""};
const char* const CircleSpecModeNames[3] = {"時間を指定", "速度を指定", ""};
const char* const DistanceUnitNames[3] = {"(hbl)で指定", "(dot)で指定", ""};

const char* const ShotFormationNames[kShotFormationCount + 1] = {
    "直進A", "直進B", "拡散", "落雷", "爆発", "包囲", "",
};
// Codes 5 and 7 differ only once the target dies: 5 switches homing off, 7 picks another target.
const char* const ShotMotionNames[kShotMotionCount + 1] = {
    "直進",
    "主人公を狙う",
    "近いキャラを狙う",
    "ターゲットを狙う",
    "主人公へ誘導",
    "近いキャラへ誘導（対象死亡時、誘導を無効化）",
    "ターゲットへ誘導",
    "近いキャラへ誘導（対象死亡時、対象を変更）",
    "ウェーブ",
    "落下",
    "",
};
const char* const SummonActionNames[4] = {
    "ブロックを召喚", "ブロックを消す", "ブロックがなければ召喚、ブロックがあれば消す", "",
};
const char* const SummonPaletteNames[3] = {"コモンパレット", "ステージパレット", ""};
// A prefix of SummonPaletteNames, so code 0 is the common palette in both.
const char* const SummonPaletteNamesCommonOnly[2] = {"コモンパレット", ""};
const char* const SummonFactionNames[4] = {"パレットの設定に準ずる", "使用者と同じ", "番号で指定", ""};

namespace {
constexpr cEffectParamDef kNoParamDef{};
constexpr cEffectParamDef Interval("間隔(hbl)", 0, 40, 0);
constexpr cEffectParamDef Aim("軌道変更(hbl)", 0, 40, 0);
constexpr cEffectParamDef Faction("対象勢力", 0, 7, 0);
constexpr cEffectParamDef HomingStart("誘導開始(hbl)", 0, 40, 0);
constexpr cEffectParamDef HomingEnd("誘導終了(hbl)", 0, 999, 999);
// A named object with static lifetime, since the lookups return it by reference.
const cEffectParamDef kEmptyParamDef{};
}

// Row 3 (落雷) starts at slot 9, so its parameter 1, 列の数, is slot 3 x 3 + 1 = 10.
const cEffectParamDef ShotFormationParams[kShotFormationCount * kShotParamCount] = {
    /* 0 直進A */ Interval, kNoParamDef, kNoParamDef,
    /* 1 直進B */ Interval, kNoParamDef, kNoParamDef,
    /* 2 拡散 */ cEffectParamDef("角度", 0, 180, 30), kNoParamDef, kNoParamDef,
    /* 3 落雷 */ Interval, cEffectParamDef("列の数", 1, 50, 1), cEffectParamDef("列の間隔(hbl)", 0, 40, 0),
    /* 4 爆発 */ kNoParamDef, kNoParamDef, kNoParamDef,
    /* 5 包囲 */ cEffectParamDef("距離(hbl)", 0, 40, 6), kNoParamDef, kNoParamDef,
};

// A parameter's slot depends on the motion: 対象勢力 is parameter 1 of motion 2 but parameter 2 of
// motions 5 and 7.
const cEffectParamDef ShotMotionParams[kShotMotionCount * kShotParamCount] = {
    /* 0 直進 */ kNoParamDef, kNoParamDef, kNoParamDef,
    /* 1 主人公を狙う */ Aim, kNoParamDef, kNoParamDef,
    /* 2 近いキャラを狙う */ Aim, Faction, kNoParamDef,
    /* 3 ターゲットを狙う */ Aim, kNoParamDef, kNoParamDef,
    /* 4 主人公へ誘導 */ HomingStart, HomingEnd, kNoParamDef,
    /* 5 近いキャラへ誘導（誘導を無効化） */ HomingStart, HomingEnd, Faction,
    /* 6 ターゲットへ誘導 */ HomingStart, HomingEnd, kNoParamDef,
    /* 7 近いキャラへ誘導（対象を変更） */ HomingStart, HomingEnd, Faction,
    /* 8 ウェーブ */ cEffectParamDef("波の最大(hbl)", 0, 100, 4), cEffectParamDef("波の速度", 0, 100, 4), cEffectParamDef("開始角度", 0, 359, 0),
    /* 9 落下 */ Aim, kNoParamDef, kNoParamDef,
};

const cEffectParamDef& ShotFormationParam(int32_t formation, int32_t param)
{
    // Both indices are tested on their own: formation 0 with parameter 3 would otherwise give slot
    // 3, the first one of formation 1.
    if (formation < 0 || formation >= kShotFormationCount || param < 0 || param >= kShotParamCount)
        return kEmptyParamDef;
    return ShotFormationParams[formation * kShotParamCount + param];
}

const cEffectParamDef& ShotMotionParam(int32_t motion, int32_t param)
{
    if (motion < 0 || motion >= kShotMotionCount || param < 0 || param >= kShotParamCount)
        return kEmptyParamDef;
    return ShotMotionParams[motion * kShotParamCount + param];
}

const char* const SwordDirectionNames[5] = {"前", "後", "上", "下", ""};
