/*
 * Reads and changes the numbers of play for the status command and tests them for the status
 * condition. Both first build a cSource and turn it into a 64-bit value with SourceValue; a source
 * without a value ends the command without effect and makes the condition false. The command then
 * picks a variable, a system item or a chara item, and ApplyOp works out the result within the
 * limits from the tables here. HP and SP changes go through the chara's own methods, and scroll
 * speeds and the time limit are passed on to the play scene.
 */
#include "game/play/PlayStatus.h"

#include <algorithm>
#include <cstdlib>

#include "common/util/Random.h"
#include "game/data/GameGlobals.h"
#include "game/data/records/EdCommand.h"
#include "game/data/records/EdCondition.h"
#include "game/data/records/EdStage.h"
#include "game/data/records/StorySave.h"
#include "game/play/GameChara.h"
#include "game/play/GameFlow.h"
#include "game/play/PlayConditions.h"
#include "game/play/PlayScene.h"

namespace {
constexpr int32_t kMaxValue = 999999;

// These numbers are the item values in commands and conditions and also the row numbers of
// kCharaLimits, so this order and the order of the rows must change together.
enum eCharaItem {
    ITEM_VARIABLE, ITEM_HP, ITEM_SP, ITEM_MAX_HP, ITEM_MAX_SP, ITEM_ID, ITEM_Z, ITEM_MARK, ITEM_SIGHT,
    ITEM_BODY_POWER, ITEM_BODY_IMPACT, ITEM_DEFENCE, ITEM_RESIST, ITEM_STOP, ITEM_SCORE, CHARA_ITEM_COUNT
};
enum eSystemItem { SYS_TIME, SYS_SCROLL_X, SYS_SCROLL_Y, SYS_SCORE, SYS_LIVES, SYSTEM_ITEM_COUNT };

struct cStatusLimits {
    int32_t lo, hi;
};
// Row n is the range of item n. The rows of the 8-bit items end at 99 or below and those of the
// 16-bit items at 200 or below, so a held result fits the field it is written to.
const cStatusLimits kCharaLimits[CHARA_ITEM_COUNT] = {
    {-kMaxValue, kMaxValue}, {0, kMaxValue}, {0, kMaxValue}, {0, kMaxValue}, {0, kMaxValue},
    {0, 99},                 {0, 7},         {0, 119},       {0, 40},        {-kMaxValue, kMaxValue},
    {-20, 20},               {0, kMaxValue}, {0, 20},        {0, 200},       {-kMaxValue, kMaxValue}};
const cStatusLimits kSystemLimits[SYSTEM_ITEM_COUNT] = {{0, 999}, {-480, 480}, {-480, 480}, {0, kMaxValue}, {0, 99}};

int32_t Param(const cEdCommand& cmd, int32_t i) { return cmd.m_Params.InRange(i) ? cmd.m_Params.At(i) : 0; }

// Subject 0 the chara, 1 its target (null without one).
template <class C>
C* SubjectChara(C* chara, int32_t subject)
{
    if (!chara)
        return nullptr;
    return subject == 0 ? chara : subject == 1 ? chara->m_lpTarget : nullptr;
}

int32_t* CharaVariable(cGameChara& c, int32_t index)
{
    return index >= 0 && static_cast<size_t>(index) < c.m_Vars.size() ? &c.m_Vars[static_cast<size_t>(index)] : nullptr;
}

// A chara item's present value; false for an item outside the table or a
// variable index outside the chara's table.
bool ReadCharaItem(const cGameChara& c, int32_t item, int32_t index, int64_t& out)
{
    const cEdChara& d = c.m_Def;
    switch (item) {
    case ITEM_VARIABLE:
        if (index < 0 || static_cast<size_t>(index) >= c.m_Vars.size())
            return false;
        out = c.m_Vars[static_cast<size_t>(index)];
        return true;
    case ITEM_HP: out = c.m_nHp; return true;
    case ITEM_SP: out = c.m_nSp; return true;
    case ITEM_MAX_HP: out = d.m_nHp; return true;
    case ITEM_MAX_SP: out = d.m_nSp; return true;
    case ITEM_ID: out = d.m_byCharaId; return true;
    case ITEM_Z: out = d.m_byZ; return true;
    case ITEM_MARK: out = d.m_sMark; return true;
    case ITEM_SIGHT: out = d.m_byViewRange; return true;
    case ITEM_BODY_POWER: out = d.m_nBodyHitPower; return true;
    case ITEM_BODY_IMPACT: out = d.m_byBodyHitImpact; return true;
    case ITEM_DEFENCE: out = d.m_nDefence; return true;
    case ITEM_RESIST: out = d.m_byImpactResist; return true;
    case ITEM_STOP: out = d.m_sStopEase; return true;
    case ITEM_SCORE: out = d.m_nScore; return true;
    default: return false;
    }
}

// The spare lives the play scene counts.
int32_t& LivesRef() { return PlayData.m_nLives; }

// Where a value comes from, as the command or the condition gives it.
struct cSource {
    int32_t kind;                 // 0 constant, 1 random, 2 status, 3 variable
    int32_t constant;
    int32_t randomA, randomB;     // bounds in either order
    int32_t space, index;         // variable space and index (index also a chara variable)
    int32_t subject, item;        // status
};

// The source's value; false when it has none (a target missing, the sight
// of a computer chara, an index or kind outside its table).
bool SourceValue(const cSource& s, const cGameChara* chara, int64_t& out)
{
    switch (s.kind) {
    case 0: out = s.constant; return true;
    case 1: {
        // Bounds 10 and 4 give lo 4, hi 10 and a remainder modulo 7, which covers 4 to 10
        // inclusive. The 64-bit types keep hi - lo + 1 from overflowing when the bounds lie far
        // apart.
        const int64_t lo = std::min(s.randomA, s.randomB), hi = std::max(s.randomA, s.randomB);
        out = lo + Rand() % (hi - lo + 1);
        return true;
    }
    case 2: {
        // System and chara item numbers overlap, so the subject has to be settled before the item
        // is read: item 1 is the scroll speed of x for the system and HP for a chara.
        if (s.subject == 2)
            return ReadSystemItem(s.item, out);
        const cGameChara* c = SubjectChara(chara, s.subject);
        return c && !(s.item == ITEM_SIGHT && c->m_nOperator != 0) && ReadCharaItem(*c, s.item, s.index, out);
    }
    case 3: {
        const int32_t* v = PlayVariable(s.space, s.index);
        if (!v)
            return false;
        out = *v;
        return true;
    }
    default: return false;
    }
}

template <class T>
T ApplyOpTo(T& value, int32_t operand, int32_t op, int32_t lo, int32_t hi)
{
    // The cast loses nothing as long as lo..hi fits T: ApplyOp gives either a number within the
    // limits or, when it does nothing, the value that was already in T.
    value = static_cast<T>(ApplyOp(value, operand, op, lo, hi));
    return value;
}

// The operand of a percentage switch: that percentage of the current value.
int64_t Operand(int64_t v, int64_t current, bool percent) { return percent ? PercentRound(current, v) : v; }

// Holds a 64-bit value at the ends of the int range instead of letting it wrap: 5000000000 becomes
// 2147483647, where a plain cast would give 705032704.
int32_t Held(int64_t v) { return static_cast<int32_t>(std::max<int64_t>(INT32_MIN, std::min<int64_t>(INT32_MAX, v))); }

void SetAxisSpeed(int32_t item, int32_t speed)
{
    cPlayScene& p = Play();
    cScrollAxis& axis = item == SYS_SCROLL_X ? p.Screen().AxisX() : p.Screen().AxisY();
    axis.SetAutoScroll(axis.m_bAuto, speed, p.SubSteps());
}

void OperateSystem(int32_t item, int64_t v, int32_t op, bool percent)
{
    int64_t current;
    // This read is also the guard for what follows: it fails without a play scene or for an item
    // outside the table, so Play() and kSystemLimits[item] are reached only when both exist.
    if (!ReadSystemItem(item, current))
        return;
    cPlayScene& p = Play();
    const cStatusLimits lim = kSystemLimits[item];
    const int32_t operand = Held(Operand(v, current, percent));
    switch (item) {
    case SYS_TIME: {
        int32_t limit = p.Outcome().TimeLimit();
        ApplyOpInt(limit, operand, op, lim.lo, lim.hi);
        p.Outcome().SetTimeLimit(limit);
        break;
    }
    case SYS_SCROLL_X: SetAxisSpeed(item, ApplyOpInt(PlayStage.m_nAutoScrollX, operand, op, lim.lo, lim.hi)); break;
    case SYS_SCROLL_Y: SetAxisSpeed(item, ApplyOpInt(PlayStage.m_nAutoScrollY, operand, op, lim.lo, lim.hi)); break;
    case SYS_SCORE: ApplyOpInt(PlayData.m_nScore, operand, op, lim.lo, lim.hi); break;
    case SYS_LIVES:
        // kInfiniteLives is a marker and not a count; arithmetic on it would turn infinite lives
        // into an ordinary number.
        if (LivesRef() != kInfiniteLives)
            ApplyOpInt(LivesRef(), operand, op, lim.lo, lim.hi);
        break;
    }
}

// A chara other than the one running the command that has no HP left is
// defeated or removed by the scene's check.
void MarkIfDown(const cGameChara& subject, const cGameChara& runner)
{
    if (&subject != &runner && subject.m_nHp <= 0 && HasPlay())
        Play().Outcome().MarkDeaths();
}

void OperateChara(cGameChara& runner, cGameChara& c, int32_t item, int32_t index, int64_t v, int32_t op,
                  const cEdCommand& cmd)
{
    cEdChara& d = c.m_Def;
    const bool percent = Param(cmd, 14) != 0;
    int64_t current;
    // An item or variable index outside its table ends here, so the row of kCharaLimits and the
    // pointer from CharaVariable below need no test of their own.
    if (!ReadCharaItem(c, item, index, current))
        return;
    const cStatusLimits lim = kCharaLimits[item];
    if (item == ITEM_HP || item == ITEM_SP) {
        const bool hp = item == ITEM_HP;
        const int32_t calc = Param(cmd, 15);
        // p15 decides what v is a percentage of: 1 the maximum, 2 the current value; otherwise v
        // is taken as it is. p14 plays no part for HP and SP. With HP 80 of 200, v 25, p15 1 and
        // operation 2, the operand is 50, next is 30 and change is -50.
        const int64_t base = calc == 1 ? (hp ? d.m_nHp : d.m_nSp) : calc == 2 ? current : 0;
        const int64_t operand = calc == 1 || calc == 2 ? PercentRound(v, base) : v;
        const int64_t next = ApplyOp(current, operand, op, lim.lo, lim.hi);
        const int32_t change = Held(next - current);
        if (hp) {
            c.ChangeHp(change, 0, Param(cmd, 16) != 0);
            MarkIfDown(c, runner);
        } else {
            c.ChangeSp(change, Param(cmd, 16) != 0);
        }
        return;
    }
    const int32_t operand = Held(Operand(v, current, percent));
    switch (item) {
    case ITEM_VARIABLE: ApplyOpInt(*CharaVariable(c, index), operand, op, lim.lo, lim.hi); break;
    case ITEM_MAX_HP:
        ApplyOpInt(d.m_nHp, operand, op, lim.lo, lim.hi);
        // HP may not stay above a lowered maximum: 80 HP with the maximum cut to 60 becomes 60. A
        // maximum of 0 takes HP to 0 as well, hence the check after it. A raised maximum leaves HP
        // alone.
        c.m_nHp = std::min(c.m_nHp, d.m_nHp);
        MarkIfDown(c, runner);
        break;
    case ITEM_MAX_SP:
        ApplyOpInt(d.m_nSp, operand, op, lim.lo, lim.hi);
        c.m_nSp = std::min(c.m_nSp, d.m_nSp);
        break;
    case ITEM_ID: ApplyOpChar(d.m_byCharaId, operand, op, lim.lo, lim.hi); break;
    case ITEM_Z: ApplyOpChar(d.m_byZ, operand, op, lim.lo, lim.hi); break;
    case ITEM_MARK: ApplyOpShort(d.m_sMark, operand, op, lim.lo, lim.hi); break;
    case ITEM_SIGHT:
        // Only a player's sight can change (its overlay follows when drawn).
        if (c.m_nOperator == 0)
            c.m_nSight = HblToDots(ApplyOpChar(d.m_byViewRange, operand, op, lim.lo, lim.hi));
        break;
    case ITEM_BODY_POWER: ApplyOpInt(d.m_nBodyHitPower, operand, op, lim.lo, lim.hi); break;
    case ITEM_BODY_IMPACT: ApplyOpChar(d.m_byBodyHitImpact, operand, op, lim.lo, lim.hi); break;
    case ITEM_DEFENCE: ApplyOpInt(d.m_nDefence, operand, op, lim.lo, lim.hi); break;
    case ITEM_RESIST: ApplyOpChar(d.m_byImpactResist, operand, op, lim.lo, lim.hi); break;
    case ITEM_STOP: c.m_dFriction = PercentToRate(ApplyOpShort(d.m_sStopEase, operand, op, lim.lo, lim.hi)); break;
    case ITEM_SCORE: ApplyOpInt(d.m_nScore, operand, op, lim.lo, lim.hi); break;
    }
}
}

int32_t* PlayVariable(int32_t space, int32_t index)
{
    if (space == 0)
        return PlayData.m_CommonVars.InRange(index) ? &PlayData.m_CommonVars.At(index) : nullptr;
    return space == 1 && HasPlay() ? Play().StageVar(index) : nullptr;
}

bool ReadSystemItem(int32_t item, int64_t& out)
{
    if (!HasPlay())
        return false;
    const cPlayScene& p = Play();
    switch (item) {
    case SYS_TIME: out = p.Outcome().ShownTimeLimit(); return true;
    case SYS_SCROLL_X: out = PlayStage.m_nAutoScrollX; return true;
    case SYS_SCROLL_Y: out = PlayStage.m_nAutoScrollY; return true;
    case SYS_SCORE: out = PlayData.m_nScore; return true;
    // Infinite lives read as 0, the same as no lives left, so a caller that must tell them apart
    // has to look at kInfiniteLives itself, as CheckStatusCondition does.
    case SYS_LIVES: out = LivesRef() == kInfiniteLives ? 0 : LivesRef(); return true;
    default: return false;
    }
}

void SetSystemItem(int32_t item, int32_t value) { OperateSystem(item, value, 0, false); }

int64_t PercentRound(int64_t a, int64_t b)
{
    // Both come from 32-bit values: the product fits.
    const int64_t p = a * b;
    // Integer division cuts towards zero, so the half is added to the magnitude and the sign put
    // back afterwards: -150 gives (150 + 50) / 100 = 2 and so -2, while -149 gives -1.
    const int64_t q = (std::llabs(p) + 50) / 100;
    return p < 0 ? -q : q;
}

int64_t ApplyOp(int64_t value, int64_t operand, int32_t op, int32_t lo, int32_t hi)
{
    // The early returns skip the limits at the end, so an unknown operation, or a zero operand in
    // 4 and 5, keeps even a value outside lo..hi. Division cuts towards zero and the remainder
    // takes the sign of the value: -7 with operand 2 gives -3 and -1. Operation 6 with 250 and 33
    // gives 83.
    switch (op) {
    case 0: value = operand; break;
    case 1: value += operand; break;
    case 2: value -= operand; break;
    case 3: value *= operand; break;
    case 4:
        if (operand == 0)
            return value;
        value /= operand;
        break;
    case 5:
        if (operand == 0)
            return value;
        value %= operand;
        break;
    case 6: value = PercentRound(value, operand); break;
    default: return value;
    }
    return std::max<int64_t>(lo, std::min<int64_t>(hi, value));
}

int32_t ApplyOpInt(int32_t& value, int32_t operand, int32_t op, int32_t lo, int32_t hi)
{
    return ApplyOpTo(value, operand, op, lo, hi);
}

int8_t ApplyOpChar(int8_t& value, int32_t operand, int32_t op, int32_t lo, int32_t hi)
{
    return ApplyOpTo(value, operand, op, lo, hi);
}

int16_t ApplyOpShort(int16_t& value, int32_t operand, int32_t op, int32_t lo, int32_t hi)
{
    return ApplyOpTo(value, operand, op, lo, hi);
}

// Reading a chara's stoppability as a source gives it its friction again,
// in the status command and the status condition alike.
void RefreshReadFriction(const cSource& source, const cGameChara* chara)
{
    if (source.kind != 2 || source.item != ITEM_STOP)
        return;
    if (const cGameChara* read = SubjectChara(chara, source.subject)) {
        // Conditions see the charas read-only, but each is a live object of
        // the play scene, and this read is meant to act on it.
        const_cast<cGameChara*>(read)->m_dFriction = PercentToRate(read->m_Def.m_sStopEase);
    }
}

void DoStatusOperation(cGameChara& chara, const cEdCommand& cmd)
{
    const cSource source{Param(cmd, 6), Param(cmd, 7),  Param(cmd, 8),  Param(cmd, 9),
                         Param(cmd, 10), Param(cmd, 11), Param(cmd, 12), Param(cmd, 13)};
    int64_t v;
    // The source is read before the target is looked up, so a command whose target is then missing
    // has still drawn its random number and refreshed the friction it read.
    if (!SourceValue(source, &chara, v))
        return;
    RefreshReadFriction(source, &chara);
    const int32_t op = Param(cmd, 5);
    const bool percent = Param(cmd, 14) != 0;
    if (Param(cmd, 0) == 1) {
        // With the percentage switch, a variable of 200, v 25 and operation 1 give an operand of
        // 50 and a result of 250.
        if (int32_t* var = PlayVariable(Param(cmd, 1), Param(cmd, 2)))
            ApplyOpInt(*var, Held(Operand(v, *var, percent)), op, -kMaxValue, kMaxValue);
        return;
    }
    if (Param(cmd, 0) != 0)
        return;
    const int32_t subject = Param(cmd, 3), item = Param(cmd, 4);
    if (subject == 2) {
        OperateSystem(item, v, op, percent);
        return;
    }
    cGameChara* c = SubjectChara(&chara, subject);
    if (!c || (Param(cmd, 17) && c->m_Def.m_byInvincible != 0))
        return;
    OperateChara(chara, *c, item, Param(cmd, 2), v, op, cmd);
}

int32_t ExecStatusOperation(cGameChara& chara, cGameCommand& cmd)
{
    if (cmd.m_lpDef)
        DoStatusOperation(chara, *cmd.m_lpDef);
    return 0;
}

bool CheckStatusCondition(const cEdCondition& c, const cGameChara* chara)
{
    const cSource source{c.m_byValueSource, c.m_nValue,  c.m_nRandomMin,   c.m_nRandomMax,
                         c.m_byValueScope,  c.m_sValueIndex, c.m_byValueOwner, c.m_byValueItem};
    int64_t v;
    if (!SourceValue(source, chara, v))
        return false;
    RefreshReadFriction(source, chara);
    int64_t left;
    int64_t right = c.m_bPercent ? 0 : v;
    if (c.m_byLeftKind == 1) {
        const int32_t* var = PlayVariable(c.m_byLeftScope, c.m_sIndex);
        if (!var)
            return false;
        left = *var;
    } else if (c.m_byLeftKind != 0) {
        return false;
    } else if (c.m_byOwner == 2) {
        // Infinite lives would read as 0 here and a test for fewer than 3 lives would hold; the
        // condition is false instead, whatever the comparison.
        if (!ReadSystemItem(c.m_byItem, left) || (c.m_byItem == SYS_LIVES && LivesRef() == kInfiniteLives))
            return false;
    } else {
        const cGameChara* who = SubjectChara(chara, c.m_byOwner);
        if (!who)
            return false;
        // An item number past the table makes the condition true. The test stands ahead of
        // ReadCharaItem, whose failure would make it false.
        if (c.m_byItem >= CHARA_ITEM_COUNT)
            return true;
        if (!ReadCharaItem(*who, c.m_byItem, c.m_sIndex, left))
            return false;
        if (c.m_bPercent) {
            // For HP and SP the right side is v percent of the maximum: 50 with a maximum HP of
            // 180 compares the current HP with 90.
            const int64_t base = c.m_byItem == ITEM_HP ? who->m_Def.m_nHp : c.m_byItem == ITEM_SP ? who->m_Def.m_nSp : 0;
            const cStatusLimits lim = c.m_byItem == ITEM_BODY_POWER ? cStatusLimits{0, kMaxValue} : kCharaLimits[c.m_byItem];
            right = std::max<int64_t>(lim.lo, std::min<int64_t>(lim.hi, PercentRound(v, base)));
        }
    }
    return CompareValues(Held(left), c.m_byCompare, Held(right));
}
