/*
 * Holds the text and number tables that give stored codes of flows, conditions and commands their
 * meaning. There is no logic here: code elsewhere indexes a table with a stored value, or walks a
 * name table up to its closing empty text. An entry's position is therefore part of the data
 * format, and inserting, removing or reordering entries changes what existing records mean. The
 * array sizes are fixed in the header, so a table that grows needs its bound changed there too.
 */
#include "game/data/records/FlowVocabulary.h"

#include "game/data/records/CharaValueNames.h"

// Entry 0 has an empty name and there is no closing entry, so loop up to kCommandKindCount; a walk
// that stops at an empty text would end at once. Kind 16, for example, is the flow operation with
// 3 integer parameters.
const cCommandDef CommandTable[kCommandKindCount] = {
    {"", 0},
    {"ウエイト", 0},
    {"直線移動", 0},
    {"地上折り返し移動", 0},
    {"円移動", 0},
    {"突撃移動", 0},
    {"誘導移動", 0},
    {"画面外回避移動", 0},
    {"移動の無効化", 0},
    {"向き変更", 1},
    {"ジャンプ", 5},
    {"ショット", 0},
    {"ソード", 0},
    {"ブロック召喚", 0},
    {"キャラ召喚", 0},
    {"アイテム召喚", 0},
    {"フローの操作", 3},
    {"ステージクリア", 5},
    {"ゲームウエイト", 1},
    {"メッセージ", 17},
    {"ワープ", 0},
    {"ターゲットの設定", 10},
    {"ステータスの操作", 18},
    {"ステータスの操作2", 3},
    {"アイテムの取得", 2},
    {"グラフィックの変更", 3},
    {"基本アニメセットの変更", 1},
    {"アニメの実行", 1},
    {"エフェクトの実行", 8},
    {"キャラエフェクトの実行", 3},
    {"画面エフェクトの実行", 3},
    {"ピクチャーの表示", 14},
    {"画面の色を変更", 8},
    {"背景の変更", 2},
    {"効果音の再生", 1},
    {"BGMの再生", 2},
    {"コードの実行", 0},
};

// Codes 0 to 19. The last, 19, has no event of its own: such a flow is run by the flow operation
// command.
const char* const TriggerNames[21] = {
    "常時",
    "ダメージを受けた時",
    "衝撃を受けた時",
    "死亡した時",
    "キャラに当たった時",
    "ブロックキャラに当たった時",
    "ブロックキャラに乗っている時",
    "ショットに当たった時",
    "アイテムに当たった時",
    "ブロックに当たった時",
    "自分の左右にブロックが当たった時",
    "自分の左にブロックが当たった時",
    "自分の右にブロックが当たった時",
    "自分の上下にブロックが当たった時",
    "自分の上にブロックが当たった時",
    "自分の下にブロックが当たった時",
    "主人公に乗られている時",
    "キャラに乗られている時",
    "ステージ開始前",
    "なし（フローの操作コマンドで実行）",
    "",
};

// "-" is a real entry with code 0, not the end of the table, so letters start at 1: "C" is stored
// as 3 and "Z" as 26.
const char* const FlowIdNames[28] = {
    "-", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z", "",
};

const char* const FlowGroupNames[28] = {
    "-", "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
    "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z", "",
};

const char* const ConditionModeNames[3] = {"全ての条件が真なら成立", "1つ以上の条件が真なら成立", ""};

const char* const ConditionKindNames[kConditionKindCount] = {
    "", "コモン変数条件", "ステージ変数条件", "キャラ変数条件", "ステータス条件", "ステータス条件2", "ステータス条件3", "距離条件",
};

// In code order: equal, not equal, at least, at most, greater, less.
const char* const CompareNames[7] = {"である", "でない", "以上", "以下", "より上", "より下", ""};
const char* const TruthNames[3] = {"なら", "でないなら", ""};
const char* const FacingStateNames[5] = {
    "左向き", "右向き", "ブロックに乗っている(ブロックキャラも含む)", "画面内にいる", "",
};
const char* const DistanceOwnerNames[3] = {"主人公", "ターゲット", ""};
const char* const DistanceModeNames[8] = {"横", "前", "後", "縦", "前Y", "後Y", "円", ""};
const char* const InsideOutsideNames[3] = {"以内", "外", ""};
const char* const LeftOperandNames[3] = {"ステータス", "変数", ""};
// The codes differ from the left operand's: a status is 0 on the left but 2 here, and a variable
// is 1 there but 3 here.
const char* const RightOperandNames[5] = {"定数", "乱数", "ステータス", "変数", ""};
const char* const VariableScopeNames[3] = {"コモン変数", "ステージ変数", ""};
const char* const CharaVariableNames[9] = {
    "1 キャラ変数-1", "2 キャラ変数-2", "3 キャラ変数-3", "4 キャラ変数-4",
    "5 キャラ変数-5", "6 キャラ変数-6", "7 キャラ変数-7", "8 キャラ変数-8", "",
};

const char* const OwnerNames[3] = {"自分", "ターゲット", ""};
// The system is appended last, so codes 0 and 1 mean the same as in OwnerNames.
const char* const OwnerNamesWithSystem[4] = {"自分", "ターゲット", "システム", ""};
const char* const HeroOwnerNames[3] = {"主人公", "ターゲット", ""};
const char* const HeroOwnerNamesWithSystem[4] = {"主人公", "ターゲット", "システム", ""};

// Code 2 wants exactly one key to be true, whereas code 1 is also met by several.
const char* const KeyCondModeNames[4] = {
    "全てのキーが真なら成立", "1つ以上のキーが真なら成立", "1つだけキーが真なら成立", "",
};
const char* const KeyStateNames[4] = {"--", "押", "離", ""};

// The operand range reaches below zero even where the value range does not, as HP runs from 0 to
// 999999 but takes operands from -999999. Only HP and SP set the maximum flag; their maxima are
// the statuses at 3 and 4.
const cStatusDef CharaStatusTable[kCharaStatusCount] = {
    {"キャラ変数", -999999, 999999, -999999, 999999, 0, 0, 1},
    {"HP", 0, 999999, -999999, 999999, 0, 1, 1},
    {"SP", 0, 999999, -999999, 999999, 0, 1, 1},
    {"最大HP", 0, 999999, -999999, 999999, 0, 0, 1},
    {"最大SP", 0, 999999, -999999, 999999, 0, 0, 1},
    {"キャラID", 0, 99, -99, 99, 0, 0, 0},
    {"Z座標", 0, 8, -8, 8, 0, 0, 0},
    {"マーク番号", 0, 119, -121, 119, 0, 0, 0},
    {"視界範囲(hbl)", 0, 40, -40, 40, 0, 0, 1},
    {"体当たりの威力", -999999, 999999, -999999, 999999, 0, 0, 1},
    {"体当たりの衝撃", -20, 20, -20, 20, 0, 0, 1},
    {"防御力", 0, 999999, -999999, 999999, 0, 0, 1},
    {"衝撃耐性", 0, 20, -20, 20, 0, 0, 1},
    {"止まりやすさ", 0, 200, -200, 200, 0, 0, 1},
    {"獲得スコア", -999999, 999999, -999999, 999999, 0, 0, 1},
};

const cStatusDef SystemStatusTable[kSystemStatusCount] = {
    {"時間", 0, 999, -999, 999, 0, 0, 1},
    {"横スクロール速度", -480, 480, -480, 480, 0, 0, 1},
    {"縦スクロール速度", -480, 480, -480, 480, 0, 0, 1},
    {"スコア", 0, 999999, -999999, 999999, 0, 0, 1},
    {"残り人数", 0, 99, -99, 99, 0, 0, 1},
};

const char* const StatusCalcNames[4] = {"通常の計算", "最大値に対する％で指定", "現在値に対する％で指定", ""};
const char* const StatusOperatorNames[8] = {"＝", "＋", "－", "×", "÷", "÷ X の余り", "X ％", ""};

// The state using this runs from 0 to 0, so its single option "ON" is stored as 0, unlike a flag,
// where 0 is off.
const char* const VanishOptionNames[2] = {"ON", ""};

// The option lists are the name tables themselves; those are constant data
// too, so the states see them complete whatever the order of the files.
const cStateDef CharaStateTable[kCharaStateCount] = {
    {"消滅", 0, 0, VanishOptionNames, 0},
    {"透明", 0, 1, nullptr, 0},
    {"向き固定", 0, 1, nullptr, 0},
    {"飛行", 0, 3, CharaFlyingNames, 0},
    {"無敵", 0, 2, CharaInvincibleNames, 0},
    {"巨大化", 1, 10, CharaGiantNames, 1},
    {"オートスクロールとシンクロ", 0, 1, nullptr, 0},
};

// Empty braces apply the member defaults: empty names, no options and zero ranges.
cStateDef SystemStateTable[kSystemStateCount] = {};

const char* const FlowOperationNames[7] = {"開始", "終了", "一時停止", "再開", "削除", "永久停止", ""};
// With code 2 the flow is picked by the id in parameter 2, a FlowIdNames code.
const char* const FlowSelectNames[4] = {"このフロー", "このフロー以外全て", "IDで指定", ""};
const char* const NextStageNames[4] = {"次のステージへ", "番号で指定", "ワールドクリア", ""};
const char* const MessagePlaceNames[10] = {
    "画面中央に表示", "自分の上に表示", "自分の下に表示", "自分の中心に表示", "主人公の上に表示",
    "主人公の下に表示", "主人公の中心に表示", "画面座標で指定", "ステージ座標で指定", "",
};
const char* const MessageDurationNames[4] = {"進行キーが押されるまで表示", "ステージ終了まで表示", "時間で指定", ""};
const char* const NewTargetNames[5] = {"主人公", "自分", "最も近いキャラ", "キャラ(キャラIDで指定)", ""};
const char* const TargetRangeNames[4] = {"全範囲（画面内のキャラ優先）", "全範囲", "画面内のみ", ""};
const char* const ItemPaletteNames[3] = {"コモンパレット", "ステージパレット", ""};
// The first entry of ItemPaletteNames alone, so code 0 keeps its meaning.
const char* const ItemPaletteNamesCommonOnly[2] = {"コモンパレット", ""};
// Not interchangeable with MessagePlaceNames: screen and stage coordinates are 3 and 4 here, 7 and
// 8 there.
const char* const EffectPlaceNames[6] = {
    "画面中央に表示", "キャラの中心に表示", "主人公の中心に表示", "画面座標で指定", "ステージ座標で指定", "",
};
const char* const PictureDurationNames[4] = {"進行キーが押されるまで表示", "ステージ終了まで表示", "時間で指定", ""};
const char* const RunModeNames[4] = {"通常実行", "反転実行", "往復実行", ""};
const char* const BgLayerNames[4] = {"表示", "非表示", "反転(表示⇔非表示)", ""};
const char* const NewFacingNames[7] = {
    "左を向く", "右を向く", "ターゲットがいる方を向く", "ターゲットがいる方の逆を向く",
    "最後にブロックが当たった方を向く", "最後にブロックが当たった方の逆を向く", "",
};
const char* const JumpHeightNames[4] = {
    "高さがキーで調節できない", "高さがキーで調節できる(主人公のみ有効)", "慣性移動速度に応じて高さを決定(主人公のみ有効)", "",
};
