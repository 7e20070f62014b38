/*
 * Supplies the display texts for numbered stage settings as arrays closed by an empty text, the
 * form CountNames and NameOf walk; a text's position is its value, so reordering entries changes
 * what a number means.
 */
#include "game/data/records/EdStage.h"

const char* const ScrollModeNames[] = {"主人公の位置に合わせてスクロール", "オートスクロール", ""};
const char* const SizeChangeXNames[] = {"右方向へ拡張（または右を削除）", "左方向へ拡張（または左を削除）", ""};
const char* const SizeChangeYNames[] = {"下方向へ拡張（または下を削除）", "上方向へ拡張（または上を削除）", ""};
// Values 0 to 9 raise level and speed limit together (value 2: level 3, 180); values 10 to 18
// repeat levels 1 to 9 with the limit fixed at 600 (value 12: level 3, 600).
const char* const HitLevelNames[] = {
    "レベル1 (速度制限=60)", "レベル2 (速度制限=120)", "レベル3 (速度制限=180)", "レベル4 (速度制限=240)",
    "レベル5 (速度制限=300)", "レベル6 (速度制限=360)", "レベル7 (速度制限=420)", "レベル8 (速度制限=480)",
    "レベル9 (速度制限=540)", "レベル10 (速度制限=600)", "レベル1 (速度制限=600)", "レベル2 (速度制限=600)",
    "レベル3 (速度制限=600)", "レベル4 (速度制限=600)", "レベル5 (速度制限=600)", "レベル6 (速度制限=600)",
    "レベル7 (速度制限=600)", "レベル8 (速度制限=600)", "レベル9 (速度制限=600)", ""};
// Value 0 follows the hit level; values 1 to 5 are the step itself, covering speeds up to 60 times
// it (3: 180).
const char* const HitStepNames[] = {
    "最大 (当たり判定レベルと同じ)", "1 (対応速度=60)", "2 (対応速度=最大120)", "3 (対応速度=最大180)",
    "4 (対応速度=最大240)", "5 (対応速度=最大300)", ""};
const char* const RangePosNames[] = {"中央", "下", ""};
const char* const RangePosNames2[] = {"中", "下", ""};
const char* const RangeDisplayNames[] = {"表示しない", "表示する", "枠のみ表示", ""};
const char* const RangeColorNames[] = {"赤", "緑", "青", "黄", "赤紫", "青紫", "黒", "虹", ""};
const char* const WheelDirNames[] = {"水平方向", "垂直方向", ""};
