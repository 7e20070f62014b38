/*
 * Moves an effect's value by a fixed step per call and decides at the end of a leg whether the
 * effect finishes, repeats or turns back. A start call checks the index and fills m_Entry, Step or
 * StepValue then advances that copy, and EndLeg reloads it for another leg. m_bScreen tells which
 * table m_nIndex belongs to, so Step does nothing for a screen effect and StepValue nothing for a
 * chara effect.
 */
#include "game/play/EffectRamp.h"

#include <cmath>

#include "game/data/FrameTables.h"
#include "game/data/records/Database.h"

namespace {
constexpr int32_t kBlink = 6, kHalf = 14;
}

cEffectEntry CharaEffectEntry(const cDbCharaEffect& effect, bool reversed)
{
    cEffectEntry e;
    const int32_t time = effect.m_Params[0];
    const int32_t frames = time * 6;
    if (effect.m_nKind == kBlink || effect.m_nKind == kHalf) {
        // These count frames: the value runs from 0 to the time in 1/10 s.
        e.m_nStart = 0;
        e.m_nEnd = time;
        // A time of 5 runs from 0 to 5 in 30 steps.
        e.m_dStep = 1.0 / 6;
    } else if (effect.m_nKind >= 1 && effect.m_nKind <= 16) {
        e.m_nStart = effect.m_Params[1];
        e.m_nEnd = effect.m_Params[2];
        // The step has no sign, since Step takes the direction from the order of the two ends.
        // From 0 to 120 with a time of 10 it is 120 / 60 = 2; a time of 0 gives step 0, and the
        // value rests at its start.
        e.m_dStep = frames > 0 ? std::fabs(static_cast<double>(e.m_nEnd - e.m_nStart)) / frames : 0;
    }
    if (reversed) {
        const int32_t s = e.m_nStart;
        e.m_nStart = e.m_nEnd;
        e.m_nEnd = s;
    }
    e.m_dValue = e.m_nStart;
    return e;
}

void cEffectRamp::StartChara(int32_t index, int32_t mode, int32_t loop)
{
    // Cleared before the checks, so that index 0 or a bad one leaves no effect running.
    m_nIndex = 0;
    m_bScreen = 0;
    if (index == 0)
        return;
    const cCheckedVector<cDbCharaEffect>& table = Database.m_CharaEffects;
    if (!table.InRange(index)) {
        table.At(index);  // the bad-index report
        return;
    }
    m_nIndex = index;
    m_nMode = mode;
    m_bLoop = loop;
    m_bReversed = mode == 1 ? 1 : 0;
    m_nCounter = 0;
    m_Entry = CharaEffectEntry(table.At(index), m_bReversed != 0);
}

void cEffectRamp::StartScreen(int32_t index, int32_t mode, int32_t loop)
{
    m_nIndex = 0;
    m_bScreen = 1;
    if (index == 0)
        return;
    // Both entry tables are built together from the database at start-up.
    if (!ScrEffectEntries.InRange(index) || !ScrEffectEntriesRev.InRange(index)) {
        ScrEffectEntries.At(index);  // the bad-index report
        return;
    }
    m_nIndex = index;
    m_nMode = mode;
    m_bLoop = loop;
    m_bReversed = mode == 1 ? 1 : 0;
    // LoadEntry reads the index and the direction, so both must be set by now.
    LoadEntry();
}

void cEffectRamp::LoadEntry()
{
    if (m_bScreen)
        m_Entry = (m_bReversed ? ScrEffectEntriesRev : ScrEffectEntries).At(m_nIndex);
    else if (const cDbCharaEffect* r = Record())
        m_Entry = CharaEffectEntry(*r, m_bReversed != 0);
    m_nCounter = 0;
}

const cDbCharaEffect* cEffectRamp::Record() const
{
    const cCheckedVector<cDbCharaEffect>& table = Database.m_CharaEffects;
    return !m_bScreen && m_nIndex != 0 && table.InRange(m_nIndex) ? &table.At(m_nIndex) : nullptr;
}

const cDbScrEffect* cEffectRamp::ScreenRecord() const
{
    if (!m_bScreen || m_nIndex == 0)
        return nullptr;
    return static_cast<const cDbScrEffect*>(m_Entry.m_pRecord);
}

int32_t cEffectRamp::Kind() const
{
    const cDbCharaEffect* r = Record();
    return r ? r->m_nKind : 0;
}

int32_t cEffectRamp::EndLeg()
{
    // Only the forward leg of mode 2 earns a way back without a loop; when the reversed leg ends,
    // m_bLoop alone decides.
    const bool back = m_nMode == 2 && !m_bReversed;
    if (!m_bLoop && !back)
        return 1;
    if (m_nMode == 2)
        m_bReversed = !m_bReversed;
    LoadEntry();
    return 0;
}

int32_t cEffectRamp::Step()
{
    if (!Record())
        return 1;
    cEffectEntry& e = m_Entry;
    bool goesOn;
    if (e.m_nEnd < e.m_nStart) {
        e.m_dValue -= e.m_dStep;
        // Reaching the end exactly still counts as running; the leg is over on the step that
        // passes it.
        goesOn = e.m_dValue >= e.m_nEnd;
    } else {
        e.m_dValue += e.m_dStep;
        goesOn = e.m_nEnd >= e.m_dValue;
    }
    return goesOn ? 0 : EndLeg();
}

int32_t cEffectRamp::StepValue(int32_t start, int32_t end)
{
    if (!ScreenRecord())
        return 1;
    cEffectEntry& e = m_Entry;
    bool goesOn;
    if (end < start) {
        e.m_dValue -= e.m_dStep;
        // Truncation goes toward zero: falling to 0, a value of -0.5 still goes on and -1.0 ends
        // the leg.
        goesOn = static_cast<int32_t>(e.m_dValue) >= end;
    } else {
        e.m_dValue += e.m_dStep;
        goesOn = end >= static_cast<int32_t>(e.m_dValue);
    }
    return goesOn ? 0 : EndLeg();
}
