/*
 * Position in a table is the field's value, and the same value can have another name elsewhere: 1
 * is コモンパレット in InheritKindNames but ステージパレット in InheritKindNamesOther, so look a value up in the
 * table of its own field and add names without shifting others.
 */
#include "game/data/records/PaletteNames.h"

const char* const InheritKindNames[] = {"継承しない", "コモンパレット", "ステージパレット", ""};
const char* const InheritKindNamesStage[] = {"継承しない", "コモンパレット", ""};
const char* const InheritKindNamesOther[] = {"継承しない", "ステージパレット", ""};
const char* const InheritKindNamesCommon[] = {"継承しない", ""};
const char* const PaletteRefNames[] = {"なし", "コモンパレット", "ステージパレット", ""};
const char* const PaletteRefNamesCommon[] = {"なし", "コモンパレット", ""};
const char* const PaletteChoiceNames[] = {"ステージパレット", "コモンパレット", ""};
const char* const GraphicSourceNames[] = {"ブロック", "キャラ", "アイテム", "ショット", "専用bmp", ""};
const char* const GraphicSourceNames2[] = {"ブロック", "キャラ", "アイテム", "ショット", "専用bmp", ""};
const char* const SwitchNames[] = {"OFF", "ON", ""};
const char* const SwitchNames2[] = {"OFF", "ON", ""};
const char* const DisplayNames[] = {"表示しない", "表示する", "エディターでのみ表示", ""};
