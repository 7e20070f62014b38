/*
 * Turns a flow command or item effect into the single line a command list shows: a time, the
 * command's name between two marks, then details. CommandListRow empties the row and picks a
 * builder by item flag and kind; the builder works out prefix and details and hands both to Emit,
 * which appends the line. Names come from the global database, palettes and stage, which are only
 * read. Builders that need a move, a shot or parameters test for them first, so an incomplete
 * command still yields a readable line.
 */
#include "editor/flows/CommandText.h"

#include "editor/data/CommonVarNames.h"
#include "editor/framework/TextHelpers.h"
#include "game/data/records/Database.h"
#include "game/data/records/EdCommand.h"
#include "game/data/records/EdMove.h"
#include "game/data/records/EdPalette.h"
#include "game/data/records/EdShot.h"
#include "game/data/records/EdStage.h"
#include "game/data/records/FlowVocabulary.h"
#include "game/data/records/MoveShotVocabulary.h"
#include "game/data/records/PaletteNames.h"
#include "game/data/records/VocabularyTable.h"

namespace {

// What a line shows for a value it cannot read.
const char* const kUnknown = "?";

// ---- prefixes ----

const char* ParallelMark(const cEdCommand& c) { return c.m_bParallel ? "P-" : ""; }

// A time as the list shows it: a signed 16-bit value.
cString NumberPrefix(const cEdCommand& c, int64_t v)
{
    // The cast wraps and does not clamp: 40000 would show as -25536. Callers may therefore pass a
    // wider sum or product, but only -32768 to 32767 comes out unchanged.
    return FormatString("%s%d", ParallelMark(c), static_cast<int>(static_cast<int16_t>(v)));
}

// An estimated time in tenths of a second: one decimal and a "?".
cString EstimatePrefix(const cEdCommand& c, double t) { return FormatString("%s%0.1lf?", ParallelMark(c), t); }

cString UnknownPrefix(const cEdCommand& c) { return FormatString("%s?", ParallelMark(c)); }

// PREFIX " ◆ " name " ◆" DETAILS, appended.
void Emit(cString& out, const cEdCommand& c, const char* prefix, const char* details)
{
    // Appends to out without clearing it, so the caller must empty the row first. The details
    // bring their own leading space; with empty details the line ends at the second mark. The name
    // is looked up through the item flag, which lets one builder serve a flow command and the item
    // effect that matches it.
    cString line(prefix);
    line += " ◆ ";
    line += CommandKindDef(c).m_strName;
    line += " ◆";
    line += details;
    out += line;
}

// A command holding fewer parameters than its kind keeps (never validated):
// the placeholder line, and true.
bool ShortOfParams(cString& out, const cEdCommand& c)
{
    // Surplus parameters are accepted. Once this returns false, every index below the kind's count
    // can be read; on true the line is already written and the caller must return, or a second
    // line would be appended to the same row. The placeholder has no parallel mark, even for a
    // parallel command.
    if (c.m_Params.Count() >= CommandKindDef(c).m_nParamCount)
        return false;
    Emit(out, c, kUnknown, " ?");
    return true;
}

// Parameter i; 0 past the end (the callers check the count first).
int32_t P(const cEdCommand& c, int32_t i) { return c.m_Params.InRange(i) ? c.m_Params.At(i) : 0; }

// ---- names ----

template <class T>
const char* RecordName(const cCheckedVector<T>& table, int32_t i)
{
    // The pointer belongs to the record's own string, so it is good only while the table stays
    // unchanged; callers format it into their line at once.
    return table.InRange(i) ? table.At(i).m_strName.c_str() : kUnknown;
}

// A palette entry's name by palette (0 common, 1 stage); "" out of range.
template <class T>
const char* EntryName(const cCheckedVector<T>& common, const cCheckedVector<T>& stage, int32_t palette, int32_t i)
{
    // A palette number other than 0 or 1 leaves the list null and is treated like an index out of
    // range.
    const cCheckedVector<T>* list = palette == 0 ? &common : palette == 1 ? &stage : nullptr;
    return list && list->InRange(i) ? list->At(i).m_strName.c_str() : "";
}

// A common (scope 0) or stage (scope 1) variable's name; "" out of range.
const char* VariableName(int32_t scope, int32_t i)
{
    const cCheckedVector<cEdValInfo>* names = scope == 0 ? &CommonVarNames : scope == 1 ? &Stage.m_ValInfos : nullptr;
    return names && names->InRange(i) ? names->At(i).m_strName.c_str() : "";
}

cString ThreeDigits(int32_t v)
{
    cString s;
    FormatNumberZ(s, v, 3);
    return s;
}

const char* CharaStatusName(int32_t i) { return i >= 0 && i < kCharaStatusCount ? CharaStatusTable[i].m_strName : ""; }
const char* SystemStatusName(int32_t i)
{
    return i >= 0 && i < kSystemStatusCount ? SystemStatusTable[i].m_strName : "";
}

// The name of value v of a state: its option, or "OFF" / "ON" for a flag.
const char* StateValueText(const cStateDef& def, int32_t v)
{
    // An option list starts at the state's lowest value, so the value is shifted before the
    // lookup: with m_nLow 1, value 1 names option 0. A state without options is a flag and uses
    // its value as it is.
    if (def.m_Options)
        return NameOf(def.m_Options, v - def.m_nLow);
    return NameOf(SwitchNames, v);
}

// ---- moves ----

// Straight-line estimate in tenths of a second: dots / (speed / 10) / 6.
double LineEstimate(const cEdMove& m)
{
    // Without this test a speed of 0 would divide by zero. Distance unit 1 is dots, any other is
    // cells of 16 dots. Example: 10 cells at speed 40 are 160 dots; 160 / 4 / 6 is 6.67, which
    // EstimatePrefix shows as "6.7?".
    if (m.m_sSpeed == 0)
        return 0.0;
    const double dots = m.m_byDistanceUnit == 1 ? m.m_sDistance : m.m_sDistance * 16.0;
    return dots / (m.m_sSpeed / 10.0) / 6.0;
}

// " 時.. 速..", " 時.. 距..[dot]" or " 速.. 距..[dot]" by the move's mode.
cString SpecDetails(const cEdCommand& c, const cEdMove& m)
{
    const char* dot = m.m_byDistanceUnit == 1 ? "dot" : "";
    // Each mode shows the two values that were given and leaves out the third, which follows from
    // them: 0 omits the distance, 1 the speed, 2 the time. An unknown mode adds nothing.
    switch (m.m_bySpecMode) {
    case 0: return FormatString(" 時%d 速%d", c.m_sTime, m.m_sSpeed);
    case 1: return FormatString(" 時%d 距%d%s", c.m_sTime, m.m_sDistance, dot);
    case 2: return FormatString(" 速%d 距%d%s", m.m_sSpeed, m.m_sDistance, dot);
    default: return cString();
    }
}

cString SpecPrefix(const cEdCommand& c, const cEdMove& m)
{
    // Mode 2 gives only speed and distance, so the time has to be estimated. All other modes,
    // unknown ones included, show the command's stored time.
    return m.m_bySpecMode == 2 ? EstimatePrefix(c, LineEstimate(m)) : NumberPrefix(c, c.m_sTime);
}

// The direction, or the target point (bAlwaysBoth: both coordinates).
cString DirectionDetails(const cEdMove& m, bool bAlwaysBoth)
{
    // In mode 0 the angle follows the direction name without a space and is left out when 0. In
    // mode 1 a coordinate that is switched off shows as "-", unless bAlwaysBoth makes the switches
    // irrelevant. Any other mode gives no text.
    if (m.m_byTargetMode == 0) {
        cString s = FormatString(" %s", NameOf(MoveDirectionNames, m.m_byDirection));
        if (m.m_sAngle != 0)
            s += FormatString("%d", m.m_sAngle);
        return s;
    }
    if (m.m_byTargetMode != 1)
        return cString();
    if (bAlwaysBoth || (m.m_bTargetXOn && m.m_bTargetYOn))
        return FormatString(" 目標(%d,%d)", m.m_sTargetX, m.m_sTargetY);
    if (m.m_bTargetXOn)
        return FormatString(" 目標(%d,-)", m.m_sTargetX);
    if (m.m_bTargetYOn)
        return FormatString(" 目標(-,%d)", m.m_sTargetY);
    return cString(" 目標(-,-)");
}

// The kinds that give time, speed and distance; bDirection adds the
// direction (bAlwaysBoth its target form).
void LineMoveText(cString& out, const cEdCommand& c, bool bDirection, bool bAlwaysBoth)
{
    // The move is a separate object that may be absent. The time lives in the command itself, so
    // it can still be shown in front of the "?".
    if (!c.m_pMove) {
        Emit(out, c, NumberPrefix(c, c.m_sTime), " ?");
        return;
    }
    const cEdMove& m = *c.m_pMove;
    cString details;
    if (bDirection)
        details = DirectionDetails(m, bAlwaysBoth);
    // Appended, not assigned: the direction, when wanted, has to stay in front of the time, speed
    // and distance.
    details += SpecDetails(c, m);
    Emit(out, c, SpecPrefix(c, m), details);
}

// ---- shots and summons ----

template <class T>
void SummonText(cString& out, const cEdCommand& c, const cCheckedVector<T>& common, const cCheckedVector<T>& stage)
{
    // Shared by blocks, characters and items, which differ only in the palette pair passed in.
    // Index 7 of an entry named X gives " 「007 X」"; an index its palette lacks keeps the number
    // and leaves the name blank, so the line still tells which entry was meant.
    if (!c.m_pShot) {
        Emit(out, c, NumberPrefix(c, c.m_sTime), " ?");
        return;
    }
    const cEdShot& s = *c.m_pShot;
    Emit(out, c, NumberPrefix(c, c.m_sTime),
         FormatString(" 「%s %s」", ThreeDigits(s.m_sSummonIndex).c_str(),
                      EntryName(common, stage, s.m_bySummonPalette, s.m_sSummonIndex)));
}

// ---- status operation ----

// A status of a subject (0 own, 1 target: " %s の %s", or " %s の 「%s」"
// for a chara variable) or of the system (2: " %s"); bObject adds the
// "を" of the thing changed.
cString StatusOperand(int32_t subject, int32_t status, int32_t variable, bool bObject)
{
    // Status 0 stands for a chara variable, and only then does the variable argument count.
    // Variable 1 is the first, so it reads name 0. For the system, subject 2, no such case exists
    // and the status number is looked up directly. Any other subject gives an empty operand.
    if (subject == 0 || subject == 1) {
        if (status != 0)
            return FormatString(" %s の %s%s", NameOf(OwnerNamesWithSystem, subject), CharaStatusName(status),
                                bObject ? " を" : "");
        // Chara variables are numbered from 1, as the dialog and the game count them.
        return FormatString(" %s の 「%s」%s", NameOf(OwnerNames, subject), NameOf(CharaVariableNames, variable - 1),
                            bObject ? "を" : "");
    }
    if (subject == 2)
        return FormatString(" %s%s", SystemStatusName(status), bObject ? " を" : "");
    return cString();
}

// A common (scope 0) or stage (scope 1) variable: " 「%03d %s」".
cString VariableOperand(int32_t scope, int32_t i, bool bObject)
{
    // Unlike chara variables, these are indexed from 0, and the number shown is the index itself.
    return FormatString(" 「%s %s」%s", ThreeDigits(i).c_str(), VariableName(scope, i), bObject ? "を" : "");
}

// ---- database times ----

// Anime record i's display time, summed in 16 bits and held at 9999; false
// when the table lacks the record.
bool AnimeTime(int32_t i, int16_t& t)
{
    if (!Database.m_Animes.InRange(i))
        return false;
    // t is written only once the record is known to exist; on false the caller's value is
    // untouched.
    t = 0;
    const auto& patterns = Database.m_Animes.At(i).m_Patterns;
    for (int32_t k = 0; k < patterns.Count(); ++k) {
        t = static_cast<int16_t>(t + patterns.At(k).m_nTime);
        // Holding inside the loop, not after it, keeps the running sum small enough for 16 bits as
        // long as a single pattern adds at most 9999: 6000 + 6000 is held at 9999, and the next
        // 6000 makes 15999, held again. Held only at the end, a long animation could wrap to a
        // negative time first.
        if (t > 9999)
            t = 9999;
    }
    return true;
}

// Effect record i's display time, summed in 16 bits.
bool EffectTime(int32_t i, int16_t& t)
{
    if (!Database.m_Effects.InRange(i))
        return false;
    // There is no upper hold here as there is in AnimeTime, so the sum is exact only up to 32767.
    t = 0;
    const auto& patterns = Database.m_Effects.At(i).m_Patterns;
    for (int32_t k = 0; k < patterns.Count(); ++k)
        t = static_cast<int16_t>(t + patterns.At(k).m_nTime);
    return true;
}

// Kinds 29 and 30: the time is the record's first parameter (doubled for a
// there-and-back run).
template <class T>
void KindEffectText(cString& out, const cEdCommand& c, const cCheckedVector<T>& table)
{
    if (ShortOfParams(out, c))
        return;
    // Record, run mode and loop flag, in that order. Mode 2 doubles the time, so a record time of
    // 30 gives the prefix 60; looping does not change the prefix.
    const int32_t rec = P(c, 0), mode = P(c, 1), loop = P(c, 2);
    cString prefix;
    if (table.InRange(rec)) {
        int64_t t = static_cast<int16_t>(table.At(rec).m_Params[0]);
        if (mode == 2)
            t *= 2;
        prefix = NumberPrefix(c, t);
    } else {
        prefix = UnknownPrefix(c);
    }
    cString details;
    // Record 0 means no effect, so mode and loop are not shown for it. The prefix is still taken
    // from entry 0 of the table when there is one.
    if (rec != 0) {
        details = FormatString(" %s", RecordName(table, rec));
        if (mode != 0)
            details += FormatString(" %s", NameOf(RunModeNames, mode));
        if (loop != 0)
            details += " ループ実行";
    } else {
        details = " なし";
    }
    Emit(out, c, prefix, details);
}

// A kind whose line is "0" and, optionally, one name.
void ZeroText(cString& out, const cEdCommand& c, const char* details = "")
{
    // The count is checked although no parameter is printed, so that a short command shows the
    // same placeholder as under the other kinds.
    if (ShortOfParams(out, c))
        return;
    Emit(out, c, NumberPrefix(c, 0), details);
}

// A prefix chosen by a display mode: 0 until the key ("?"), 1 to the end
// of the stage ("P-∞"), 2 for the time given.
cString DisplayPrefix(const cEdCommand& c, int32_t mode, int32_t time)
{
    // Only mode 2 goes through NumberPrefix and so follows the command's parallel flag. The other
    // two prefixes are fixed: "P-∞" has the mark even on a command that is not parallel, and "?"
    // never has it.
    if (mode == 1)
        return cString("P-∞");
    if (mode == 2)
        return NumberPrefix(c, time);
    return cString("?");
}

} // namespace

void WaitCommandText(cString& out, const cEdCommand& c) { Emit(out, c, NumberPrefix(c, c.m_sTime), ""); }

void StraightMoveCommandText(cString& out, const cEdCommand& c) { LineMoveText(out, c, true, false); }

// Ground turn, charge and homing moves pass false for bDirection, so their lines hold only time,
// speed and distance. With no direction text, the last argument has no effect for them.
void GroundTurnMoveCommandText(cString& out, const cEdCommand& c) { LineMoveText(out, c, false, false); }

void CircleMoveCommandText(cString& out, const cEdCommand& c)
{
    if (!c.m_pMove) {
        Emit(out, c, NumberPrefix(c, c.m_sTime), " ?");
        return;
    }
    // A circle move uses the shared move fields its own way: m_sAngle is the start angle and
    // m_sDistance the end angle. Its mode numbers differ from those of SpecDetails too: 1 is by
    // speed here, not by time and distance.
    const cEdMove& m = *c.m_pMove;
    cString prefix, details;
    if (m.m_bySpecMode == 1) {
        // (end - start) / speed x 10 / 6
        const double t = m.m_sSpeed == 0 ? 0.0 : (m.m_sDistance - m.m_sAngle) / static_cast<double>(m.m_sSpeed) * 10.0 / 6.0;
        // From 0 to 360 at speed 60 gives 360 / 60 x 10 / 6, shown as "10.0?". Speed 0 gives 0.0,
        // and the cast to double keeps the fraction that integer division would drop.
        prefix = EstimatePrefix(c, t);
        details = FormatString(" 速%d", m.m_sSpeed);
    } else {
        prefix = NumberPrefix(c, c.m_sTime);
        if (m.m_bySpecMode == 0)
            details = FormatString(" 時%d", c.m_sTime);
    }
    details += FormatString(" 角%d～%d", m.m_sAngle, m.m_sDistance);
    Emit(out, c, prefix, details);
}

void ChargeMoveCommandText(cString& out, const cEdCommand& c) { LineMoveText(out, c, false, false); }

void HomingMoveCommandText(cString& out, const cEdCommand& c) { LineMoveText(out, c, false, false); }

// The last argument prints both target coordinates whatever their switches say, unlike the
// straight move.
void AvoidOffscreenMoveCommandText(cString& out, const cEdCommand& c) { LineMoveText(out, c, true, true); }

void DisableMoveCommandText(cString& out, const cEdCommand& c) { Emit(out, c, NumberPrefix(c, c.m_sTime), ""); }

void ChangeDirectionCommandText(cString& out, const cEdCommand& c)
{
    if (ShortOfParams(out, c))
        return;
    Emit(out, c, NumberPrefix(c, c.m_sTime), FormatString(" %s", NameOf(NewFacingNames, P(c, 0))));
}

void JumpCommandText(cString& out, const cEdCommand& c)
{
    if (ShortOfParams(out, c))
        return;
    // Parameter 0 chooses the form: 0 and 1 show one height from parameter 2, while 2 shows a
    // range from parameter 4 up to parameter 2. Other values show no height. The duration is not
    // worked out, so the prefix is "?" in every form.
    cString details;
    if (P(c, 0) == 0 || P(c, 0) == 1)
        details = FormatString(" 高さ%d", P(c, 2));
    else if (P(c, 0) == 2)
        details = FormatString(" 高さ%d～%d", P(c, 4), P(c, 2));
    Emit(out, c, UnknownPrefix(c), details);
}

void ShotCommandText(cString& out, const cEdCommand& c)
{
    if (!c.m_pShot) {
        Emit(out, c, NumberPrefix(c, c.m_sTime), " ?");
        return;
    }
    // The clone count stands in brackets after the shot count. As in DirectionDetails, a non-zero
    // angle is joined to the direction name without a space.
    const cEdShot& s = *c.m_pShot;
    cString details = FormatString(" %s 数%d(%d)", NameOf(ShotFormationNames, s.m_byFormation), s.m_byCount, s.m_byClones);
    details += FormatString(" %s", NameOf(MoveDirectionNames, s.m_byDirection));
    if (s.m_sAngle != 0)
        details += FormatString("%d", s.m_sAngle);
    details += FormatString(" 速%d 威%d %s", s.m_sSpeed, s.m_nPower, NameOf(ShotMotionNames, s.m_byMotion));
    Emit(out, c, NumberPrefix(c, c.m_sTime), details);
}

void SwordCommandText(cString& out, const cEdCommand& c)
{
    if (!c.m_pShot) {
        Emit(out, c, NumberPrefix(c, c.m_sTime), " ?");
        return;
    }
    // A sword reuses the shot object, and m_byMotion is here an index into the database's sword
    // types, not one of the shot motions that ShotCommandText names.
    const cEdShot& s = *c.m_pShot;
    Emit(out, c, NumberPrefix(c, c.m_sTime),
         FormatString(" %s 威%d", RecordName(Database.m_SwordTypes, s.m_byMotion), s.m_nPower));
}

void SummonBlockCommandText(cString& out, const cEdCommand& c)
{
    // Action 1 erases a block and names none; 0 and 2 summon one and fall through to SummonText;
    // other values show only the time. A missing shot also falls through, because SummonText
    // prints the "?" line for it.
    if (c.m_pShot && c.m_pShot->m_bySummonAction == 1) {
        Emit(out, c, NumberPrefix(c, c.m_sTime), " ブロックを消す");
        return;
    }
    if (c.m_pShot && c.m_pShot->m_bySummonAction != 0 && c.m_pShot->m_bySummonAction != 2) {
        Emit(out, c, NumberPrefix(c, c.m_sTime), "");
        return;
    }
    SummonText(out, c, CommonPalette.m_Blocks, Stage.m_Blocks);
}

void SummonCharaCommandText(cString& out, const cEdCommand& c)
{
    SummonText(out, c, CommonPalette.m_Charas, Stage.m_Charas);
}

void SummonItemCommandText(cString& out, const cEdCommand& c)
{
    SummonText(out, c, CommonPalette.m_Items, Stage.m_Items);
}

void FlowOperationCommandText(cString& out, const cEdCommand& c)
{
    if (ShortOfParams(out, c))
        return;
    // The flow id in parameter 2 matters only when parameter 1 selects a flow by id, value 2;
    // otherwise it is left out, so a leftover id is not mistaken for the target.
    cString details = FormatString(" %s %s", NameOf(FlowOperationNames, P(c, 0)), NameOf(FlowSelectNames, P(c, 1)));
    if (P(c, 1) == 2)
        details += FormatString("(%s)", NameOf(FlowIdNames, P(c, 2)));
    Emit(out, c, NumberPrefix(c, 0), details);
}

void StageClearCommandText(cString& out, const cEdCommand& c) { ZeroText(out, c); }

void GameWaitCommandText(cString& out, const cEdCommand& c)
{
    if (ShortOfParams(out, c))
        return;
    // The wait length is parameter 0, not the command's own time field that most timed kinds show.
    Emit(out, c, NumberPrefix(c, P(c, 0)), "");
}

void MessageCommandText(cString& out, const cEdCommand& c)
{
    if (ShortOfParams(out, c))
        return;
    // A non-zero parameter 15 turns the command into an erase, so it is tested before text and
    // display mode, which then have no meaning. Its prefix is fixed and ignores the parallel flag.
    if (P(c, 15) != 0) {
        Emit(out, c, "P-0", " メッセージの消去");
        return;
    }
    // The text is appended, not passed through a format string, so a percent sign typed by the
    // user appears as it is.
    cString details(" ");
    details += c.m_strText;
    Emit(out, c, DisplayPrefix(c, P(c, 6), P(c, 7)), details);
}

void WarpCommandText(cString& out, const cEdCommand& c)
{
    if (!c.m_pMove) {
        Emit(out, c, NumberPrefix(c, 0), " ?");
        return;
    }
    // Target modes 0 and 1 are relative and show direction and distance; mode 2 shows a coordinate
    // mode and a point. Any other mode shows just the looked-up mode name. The prefix is 0 since a
    // warp takes no time.
    const cEdMove& m = *c.m_pMove;
    cString details = FormatString(" %s", NameOf(WarpTargetModeNames, m.m_byTargetMode));
    if (m.m_byTargetMode == 0 || m.m_byTargetMode == 1)
        details += FormatString(" %s 距%d", NameOf(MoveDirectionNames, m.m_byDirection), m.m_sDistance);
    else if (m.m_byTargetMode == 2)
        details += FormatString(" %s (%d,%d)", NameOf(WarpCoordModeNames, m.m_byCoordMode), m.m_sTargetX, m.m_sTargetY);
    Emit(out, c, NumberPrefix(c, 0), details);
}

void SetTargetCommandText(cString& out, const cEdCommand& c)
{
    if (ShortOfParams(out, c))
        return;
    Emit(out, c, NumberPrefix(c, 0), FormatString(" %s", NameOf(NewTargetNames, P(c, 0))));
}

void StatusOperationCommandText(cString& out, const cEdCommand& c)
{
    if (ShortOfParams(out, c))
        return;
    // Parameter 2 has two readings: a chara variable number from 1 when parameter 0 is 0, or a
    // common or stage variable index from 0 when it is 1. So parameters 0, 1, 2, 6 and 7 set to 1,
    // 0, 5, 0 and 10 name common variable 5, then the operator, then " 10".
    cString details;
    // What is changed: a status or a variable.
    if (P(c, 0) == 0)
        details = StatusOperand(P(c, 3), P(c, 4), P(c, 2), true);
    else if (P(c, 0) == 1)
        details = VariableOperand(P(c, 1), P(c, 2), true);
    details += FormatString(" %s", NameOf(StatusOperatorNames, P(c, 5)));
    // By what.
    switch (P(c, 6)) {
    // Parameter 6 picks the source: a constant, a range, a status or a variable. Parameter 11 is
    // shared by the last two in the same way as parameter 2 above. The operands come without "を",
    // which marks only the thing being changed.
    case 0: details += FormatString(" %d", P(c, 7)); break;
    case 1: details += FormatString(" %d～%d", P(c, 8), P(c, 9)); break;
    case 2: details += StatusOperand(P(c, 12), P(c, 13), P(c, 11), false); break;
    case 3: details += VariableOperand(P(c, 10), P(c, 11), false); break;
    default: break;
    }
    if (P(c, 14) != 0)
        details += "%";
    Emit(out, c, NumberPrefix(c, 0), details);
}

void StatusOperation2CommandText(cString& out, const cEdCommand& c)
{
    if (ShortOfParams(out, c))
        return;
    // The subject chooses which state table the number in parameter 1 belongs to. That number is
    // tested against the table's size before any access; outside it, both state and value are left
    // blank while the rest of the sentence stays.
    const int32_t subject = P(c, 0), state = P(c, 1), value = P(c, 2);
    cString details;
    if (subject == 0 || subject == 1) {
        const bool known = state >= 0 && state < kCharaStateCount;
        details = FormatString(" %s の %s を", NameOf(OwnerNamesWithSystem, subject),
                               known ? CharaStateTable[state].m_strName : "");
        details += FormatString(" %s にする", known ? StateValueText(CharaStateTable[state], value) : "");
    } else if (subject == 2) {
        const bool known = state >= 0 && state < kSystemStateCount;
        details = FormatString(" %s を %s にする", known ? SystemStateTable[state].m_strName : "",
                               known ? StateValueText(SystemStateTable[state], value) : "");
    }
    Emit(out, c, NumberPrefix(c, 0), details);
}

void GetItemCommandText(cString& out, const cEdCommand& c)
{
    if (ShortOfParams(out, c))
        return;
    // Parameter 0 is the palette and parameter 1 the index in it, the same pair SummonText reads
    // from a shot.
    Emit(out, c, NumberPrefix(c, c.m_sTime),
         FormatString(" 「%s %s」", ThreeDigits(P(c, 1)).c_str(),
                      EntryName(CommonPalette.m_Items, Stage.m_Items, P(c, 0), P(c, 1))));
}

void ChangeGraphicCommandText(cString& out, const cEdCommand& c) { ZeroText(out, c); }

void ChangeAnimeSetCommandText(cString& out, const cEdCommand& c)
{
    if (ShortOfParams(out, c))
        return;
    Emit(out, c, NumberPrefix(c, 0), FormatString(" %s", RecordName(Database.m_AnimeSets, P(c, 0))));
}

void RunAnimeCommandText(cString& out, const cEdCommand& c)
{
    if (ShortOfParams(out, c))
        return;
    // A record that exists but has no patterns gives 0, while a missing record gives "?", so the
    // two can be told apart in the list.
    int16_t t = 0;
    const cString prefix = AnimeTime(P(c, 0), t) ? NumberPrefix(c, t) : UnknownPrefix(c);
    Emit(out, c, prefix, FormatString(" %s", RecordName(Database.m_Animes, P(c, 0))));
}

void RunEffectCommandText(cString& out, const cEdCommand& c)
{
    if (ShortOfParams(out, c))
        return;
    if (P(c, 0) == 0) {
        // The fixed prefix carries a " ◆" of its own.
        Emit(out, c, "P-0 ◆", " エフェクトの消去");
        return;
    }
    int16_t t = 0;
    const cString prefix = EffectTime(P(c, 0), t) ? NumberPrefix(c, t) : UnknownPrefix(c);
    Emit(out, c, prefix, FormatString(" %s", RecordName(Database.m_Effects, P(c, 0))));
}

void RunCharaEffectCommandText(cString& out, const cEdCommand& c) { KindEffectText(out, c, Database.m_CharaEffects); }

void RunScreenEffectCommandText(cString& out, const cEdCommand& c) { KindEffectText(out, c, Database.m_ScrEffects); }

void ShowPictureCommandText(cString& out, const cEdCommand& c)
{
    if (ShortOfParams(out, c))
        return;
    if (P(c, 0) == 0) {
        Emit(out, c, "P-0", " ピクチャーの消去");
        return;
    }
    // Parameter 8 is the display mode and 9 its time, which DisplayPrefix uses only in mode 2.
    Emit(out, c, DisplayPrefix(c, P(c, 8), P(c, 9)), FormatString(" %s", RecordName(Database.m_Pictures, P(c, 0))));
}

void ChangeScreenColorCommandText(cString& out, const cEdCommand& c)
{
    if (ShortOfParams(out, c))
        return;
    // With flashing on, parameter 7 is a repeat count: 20 repeated 3 times shows 60. One factor is
    // widened first so the product cannot overflow 32 bits; NumberPrefix then narrows the result.
    const int64_t time = P(c, 6) != 0 ? static_cast<int64_t>(P(c, 5)) * P(c, 7) : P(c, 5);
    cString details;
    // Restoring the colour hides colour and flash details, but the prefix still shows the time
    // worked out above, repeats included.
    if (P(c, 4) != 0) {
        details = " 元に戻す";
    } else {
        details = FormatString(" R%d G%d B%d %d%%", P(c, 0), P(c, 1), P(c, 2), P(c, 3));
        if (P(c, 6) != 0)
            details += FormatString(" 瞬間表示 × %d", P(c, 7));
    }
    Emit(out, c, NumberPrefix(c, time), details);
}

void ChangeBackgroundCommandText(cString& out, const cEdCommand& c)
{
    if (ShortOfParams(out, c))
        return;
    Emit(out, c, NumberPrefix(c, 0), FormatString(" %d番 を %s", P(c, 0), NameOf(BgLayerNames, P(c, 1))));
}

void PlaySoundCommandText(cString& out, const cEdCommand& c)
{
    if (ShortOfParams(out, c))
        return;
    Emit(out, c, NumberPrefix(c, 0), FormatString(" %s", RecordName(Database.m_Sounds, P(c, 0))));
}

void PlayBgmCommandText(cString& out, const cEdCommand& c)
{
    if (ShortOfParams(out, c))
        return;
    Emit(out, c, NumberPrefix(c, 0), FormatString(" %s", RecordName(Database.m_Bgms, P(c, 0))));
}

void ExecuteCodeCommandText(cString& out, const cEdCommand& c)
{
    // No parameter is read, so there is no count check here, and the line appears even for a
    // command with too few parameters.
    cString details(" ");
    details += c.m_strText;
    Emit(out, c, NumberPrefix(c, 0), details);
}

void FlowChangeEffectText(cString& out, const cEdCommand& c) { ZeroText(out, c); }

// Indexed directly by kind, so the order must match eCommandKind: moving one entry would describe
// a command with another's builder. Entry 0 is null and must not be called; CommandListRow returns
// before it gets that far.
const CommandTextFunc CommandTextTable[kCommandKindCount] = {
    nullptr,
    WaitCommandText,
    StraightMoveCommandText,
    GroundTurnMoveCommandText,
    CircleMoveCommandText,
    ChargeMoveCommandText,
    HomingMoveCommandText,
    AvoidOffscreenMoveCommandText,
    DisableMoveCommandText,
    ChangeDirectionCommandText,
    JumpCommandText,
    ShotCommandText,
    SwordCommandText,
    SummonBlockCommandText,
    SummonCharaCommandText,
    SummonItemCommandText,
    FlowOperationCommandText,
    StageClearCommandText,
    GameWaitCommandText,
    MessageCommandText,
    WarpCommandText,
    SetTargetCommandText,
    StatusOperationCommandText,
    StatusOperation2CommandText,
    GetItemCommandText,
    ChangeGraphicCommandText,
    ChangeAnimeSetCommandText,
    RunAnimeCommandText,
    RunEffectCommandText,
    RunCharaEffectCommandText,
    RunScreenEffectCommandText,
    ShowPictureCommandText,
    ChangeScreenColorCommandText,
    ChangeBackgroundCommandText,
    PlaySoundCommandText,
    PlayBgmCommandText,
    ExecuteCodeCommandText,
};

// Entries 2 to 21 are the builders of flow kinds 17 to 36, so effect n uses flow entry n + 15:
// effect 2 is the stage clear, effect 21 the code. Sharing works only while both kinds give their
// parameters the same meaning. Entry 0 is null here too.
const CommandTextFunc ItemEffectTextTable[kItemEffectCount] = {
    nullptr,
    FlowChangeEffectText,
    StageClearCommandText,
    GameWaitCommandText,
    MessageCommandText,
    WarpCommandText,
    SetTargetCommandText,
    StatusOperationCommandText,
    StatusOperation2CommandText,
    GetItemCommandText,
    ChangeGraphicCommandText,
    ChangeAnimeSetCommandText,
    RunAnimeCommandText,
    RunEffectCommandText,
    RunCharaEffectCommandText,
    RunScreenEffectCommandText,
    ShowPictureCommandText,
    ChangeScreenColorCommandText,
    ChangeBackgroundCommandText,
    PlaySoundCommandText,
    PlayBgmCommandText,
    ExecuteCodeCommandText,
};

void CommandListRow(cString& out, int32_t, const cEdCommand* lpCommand)
{
    // Emptied before anything else, so a null command or kind 0 leaves a blank row and not the
    // text of the row drawn before.
    out.Empty();
    if (!lpCommand)
        return;
    const int32_t kind = lpCommand->m_byKind;
    // The limit and the table used below must follow the same flag: a flow kind such as 30 is
    // valid in its own table but lies past the end of the item table.
    const int32_t count = lpCommand->m_bItemCommand ? kItemEffectCount : kCommandKindCount;
    if (kind == 0)
        return;
    if (kind < 0 || kind >= count) {
        out = kUnknown;
        return;
    }
    const CommandTextFunc f = lpCommand->m_bItemCommand ? ItemEffectTextTable[kind] : CommandTextTable[kind];
    f(out, *lpCommand);
}
