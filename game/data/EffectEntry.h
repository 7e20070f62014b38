// cEffectEntry: the run-time entry of one character or screen effect, built
// once at start-up from a record of the database; the play code copies an
// entry into the running effect when the effect starts.
#pragma once
#include <cstdint>

#include "game/data/records/DbKindEffect.h"

struct cEffectEntry {
    int32_t m_nIndex = 0;                        // index of the record in its table
    const cDbKindEffect* m_pRecord = nullptr;    // the record (normal table or reversed copy)
    int32_t m_nStart = 0;                        // start value
    int32_t m_nEnd = 0;                          // end value (character effects)
    double m_dValue = 0;                         // current ramp value
    double m_dValue2 = 0;                        // second value: the shake offset
    double m_dStep = 0;                          // ramp step per frame
    int32_t m_nState1 = 0;                       // moved X, shake direction, wave phase, blink counter
    int32_t m_nState2 = 0;                       // moved Y, blink visibility
};

// Fills entry from record i of Database.m_CharaEffects (mode 0) or of
// m_CharaEffectsRev (mode 1; for the kinds that can run backwards the start
// and end parameters of that copy are exchanged first). A kind outside 1..16
// gets only the index and the record. A run time (parameter 0) of 0 or less
// cannot be divided by: its step covers the whole change at once (at least 1).
void BuildCharaEffectEntry(cEffectEntry& entry, int32_t i, int mode);
// The same for Database.m_ScrEffects / m_ScrEffectsRev (kinds 1..13).
void BuildScrEffectEntry(cEffectEntry& entry, int32_t i, int mode);
