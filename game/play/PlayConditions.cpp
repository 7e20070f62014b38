/*
 * Decides whether conditions from the game's data hold at this moment. CheckFlowConditions passes
 * a flow's list to CheckConditionList, which asks CheckCondition entry by entry until the answer
 * is settled. By its kind, an entry compares a variable or goes to a status or distance check. In
 * the checks here a missing subject or an index outside its table makes the condition false, also
 * where the comparison is a negated one. The only state stored here is the flow's m_bCondMet.
 */
#include "game/play/PlayConditions.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "game/data/GameGlobals.h"
#include "game/data/records/EdFlow.h"
#include "game/data/records/StorySave.h"
#include "game/play/GameChara.h"
#include "game/play/PlayScene.h"
#include "game/play/PlayStatus.h"

namespace {
// The element of a variable table, or false when the index lies outside.
template <class V>
bool ReadVariable(const V& vars, int32_t index, int32_t& value)
{
    if (index < 0 || static_cast<size_t>(index) >= vars.size())
        return false;
    value = *(vars.begin() + index);
    return true;
}

// Subject 0 the chara, 1 its target (null without one).
const cGameChara* Subject(const cGameChara* chara, int32_t subject)
{
    if (!chara)
        return nullptr;
    return subject == 0 ? chara : subject == 1 ? chara->m_lpTarget : nullptr;
}

// The object overlaps the screen at the axes' present positions.
bool OverlapsScreen(const cGameObject& o)
{
    const cPlayScene& p = Play();
    // With the x axis at 0, a left edge of 639 overlaps and 640 does not, while a right edge of
    // exactly 0 still does.
    return o.m_dRight >= p.Screen().AxisX().m_dPos && p.Screen().AxisX().m_dPos + 640 > o.m_dX && o.m_dBottom >= p.Screen().AxisY().m_dPos &&
           p.Screen().AxisY().m_dPos + 480 > o.m_dY;
}
}

bool CheckStatusCondition2(const cGameChara* chara, const cEdCondition& c)
{
    // Owner 2 asks about the scrolling instead of a chara, so it is answered before Subject and
    // works without a chara.
    if (c.m_byOwner == 2) {
        if (!HasPlay() || (c.m_byItem != 0 && c.m_byItem != 1))
            return false;
        const cScrollAxis& axis = c.m_byItem == 0 ? Play().Screen().AxisX() : Play().Screen().AxisY();
        // Only the low 16 bits of the value count here, read as signed; the flags below are
        // compared with the value as stored.
        return CompareValues(axis.m_bAuto, c.m_byCompare, static_cast<int16_t>(c.m_nValue));
    }
    const cGameChara* who = Subject(chara, c.m_byOwner);
    if (!who)
        return false;
    const cEdChara& d = who->m_Def;
    int32_t flag;
    switch (c.m_byItem) {
    case 1: flag = d.m_bTransparent; break;
    case 2: flag = d.m_bFixedDirection; break;
    case 3: flag = d.m_byFlying; break;
    case 4: flag = d.m_byInvincible; break;
    case 5: flag = d.m_byGiant; break;
    case 6: flag = d.m_bFollowScroll; break;
    default: return false;
    }
    return CompareValues(flag, c.m_byCompare, c.m_nValue);
}

bool CheckStatusCondition3(const cGameChara* chara, const cEdCondition& c)
{
    const cGameChara* who = Subject(chara, c.m_byOwner);
    if (!who)
        return false;
    bool result;
    switch (c.m_byItem) {
    case 0: result = who->m_nFacing == 0; break;
    case 1: result = who->m_nFacing != 0; break;
    // Standing: flying rules it out, while riding counts as standing even with the jumping or
    // airborne mark set.
    case 2: result = !who->m_bFlying && (who->m_bRiding || (!who->m_bJumping && !who->m_bAirborne)); break;
    case 3:
        // A player is tested now; a computer chara by its activation mark.
        result = who->m_nOperator == 0 ? HasPlay() && OverlapsScreen(*who) : who->m_bOnScreen != 0;
        break;
    default: return false;
    }
    // Compare 1 negates the result and other values leave it as it is. An unknown item has already
    // returned false, so negation cannot turn it into true.
    return c.m_byCompare == 1 ? !result : result;
}

bool CheckCondition(const cEdCondition& c, const cGameChara* chara)
{
    // Kinds 1 to 3 fill this value and share the comparison at the end; the other kinds return
    // their own answer.
    int32_t value = 0;
    switch (c.m_byKind) {
    case 1:
        if (!ReadVariable(PlayData.m_CommonVars, c.m_sIndex, value))
            return false;
        break;
    case 2:
        if (!HasPlay() || !ReadVariable(Play().StageVars(), c.m_sIndex, value))
            return false;
        break;
    case 3:
        if (!chara || !ReadVariable(chara->m_Vars, c.m_sIndex, value))
            return false;
        break;
    case 4: return CheckStatusCondition(c, chara);
    case 5: return CheckStatusCondition2(chara, c);
    case 6: return CheckStatusCondition3(chara, c);
    case 7: return chara && chara->CheckDistanceCondition(c);
    default:
        ReportUnknownKind(KIND_CONDITION, c.m_byKind);
        return false;
    }
    return CompareValues(value, c.m_byCompare, c.m_nValue);
}

bool CheckConditionList(const cCheckedVector<cEdCondition>& list, int32_t mode, const cGameChara* chara)
{
    // Mode 0 needs every condition and holds for an empty list; mode 1 needs one and fails for an
    // empty list. Other modes never hold.
    if (mode == 0) {
        for (const cEdCondition& c : list)
            if (!CheckCondition(c, chara))
                return false;
        return true;
    }
    if (mode == 1) {
        for (const cEdCondition& c : list)
            if (CheckCondition(c, chara))
                return true;
        return false;
    }
    return false;
}

bool CheckFlowConditions(cGameFlow& flow, const cGameChara& chara)
{
    if (!flow.m_lpDef)
        return false;
    const cEdFlow& def = *flow.m_lpDef;
    // An empty list passes here whatever its mode, so mode 1's answer for an empty list does not
    // block a flow. With m_bOnceSatisfied, one success is enough and the list is not evaluated
    // again while m_bCondMet stays set.
    if (def.m_Conditions.empty() || (def.m_bOnceSatisfied && flow.m_bCondMet))
        return true;
    if (!CheckConditionList(def.m_Conditions, def.m_byConditionMode, &chara))
        return false;
    flow.m_bCondMet = 1;
    return true;
}

// ---------------------------------------------------------------- distance

bool cGameChara::IsWithinDistance(int32_t start, int32_t size, int32_t otherLow, int32_t otherHigh, int32_t inset,
                                  int32_t reachLow, int32_t reachHigh, int32_t bothSides)
{
    // Sums in 64 bits: the reach comes from data.
    const int64_t half = size / 2;
    const int64_t centre = start + half;
    const int64_t end = centre + half;
    // A positive reach is measured from the chara's edge, a reach of 0 from its centre. With start
    // 100, size 32, reachLow 0 and reachHigh 48, the centre is 116 and the end 132, so the span is
    // 116 to 180.
    int64_t high = static_cast<int64_t>(reachHigh) + (reachHigh > 0 ? end : centre);
    int64_t low = reachLow > 0 ? start - static_cast<int64_t>(reachLow) : centre - reachLow;
    // With no reach on either side the span would shrink to the centre point, so the two-sided
    // modes use the whole body instead.
    if (bothSides && reachLow == 0 && reachHigh == 0) {
        low = start;
        high = end;
    }
    // The inset narrows the other's range at both ends, and touching counts as within: for a span
    // ending at 180 and an inset of 4, an otherLow of 176 is within and 177 is not.
    return !(static_cast<int64_t>(otherHigh) - inset < low || high < static_cast<int64_t>(otherLow) + inset);
}

bool cGameChara::CheckDistanceCondition(const cEdCondition& c) const
{
    // Owner 0 means the first player here, not the chara itself as in Subject; owner 1 is the
    // target in both.
    const cGameChara* other = c.m_byOwner == 0 ? (Players.empty() ? nullptr : Players.At(0))
                              : c.m_byOwner == 1 ? m_lpTarget
                                                 : nullptr;
    // Without the other chara even compare 1, not within, is false.
    if (!other || (c.m_byCompare != 0 && c.m_byCompare != 1))
        return false;
    // hbl to dots, held to the int range.
    const int32_t d = static_cast<int32_t>(std::max<int64_t>(INT32_MIN / 2, std::min<int64_t>(INT32_MAX / 2, int64_t{c.m_nValue} * 16)));
    const int32_t mode = c.m_byDistanceMode;
    bool within;
    // Mode 6 measures the straight line between the two centres, so body sizes add no reach.
    if (mode == 6) {
        const double dx = (m_dX + m_nWidth / 2.0) - (other->m_dX + other->m_nWidth / 2.0);
        const double dy = (m_dY + m_nHeight / 2.0) - (other->m_dY + other->m_nHeight / 2.0);
        within = std::sqrt(dx * dx + dy * dy) <= d;
    } else if (mode >= 0 && mode < 6) {
        // Modes 0-2 on x, 3-5 on y: both sides, the front half, the back half.
        const bool y = mode >= 3;
        // The chara's screen rectangle as it is now (the stored one may be
        // from before this sub-step's move).
        const cRectI me = HasPlay() ? ScreenRectNow() : m_rcScreen;
        const cRectI& o = other->m_rcScreen;
        int32_t reachLow = d, reachHigh = d, bothSides = 1;
        if (mode % 3 != 0) {
            // Facing 0 puts the front on the low side. A value of 3 gives d = 48, so mode 1 with
            // facing 0 reaches 48 to the low side and 0 to the high side; mode 2 or the other
            // facing swaps them. Modes 4 and 5 choose between top and bottom by the same facing.
            const bool lowSide = (mode % 3 == 1) == (m_nFacing == 0);
            reachLow = lowSide ? d : 0;
            reachHigh = lowSide ? 0 : d;
            bothSides = 0;
        }
        within = y ? IsWithinDistance(me.top, m_nDrawHeight, o.top, o.bottom, other->m_nDrawOffsetY, reachLow,
                                      reachHigh, bothSides)
                   : IsWithinDistance(me.left, m_nDrawWidth, o.left, o.right, other->m_nDrawOffsetX, reachLow,
                                      reachHigh, bothSides);
    } else {
        return false;
    }
    return c.m_byCompare == 0 ? within : !within;
}
