// cEffectRamp: the value that drives a chara effect from its start to its
// end over the effect's time, with the run modes of the effect commands
// (plain, reversed, there and back) and looping. Each chara has one; its
// index 0 means that no effect runs. Game thread.
#pragma once
#include <cstdint>

class cDbCharaEffect;

// The run-time values of an effect entry: the ramp's start, end, value and
// step per frame, and two integers some kinds count with (a phase and a
// toggle).
struct cEffectEntry {
    int32_t m_nStart = 0, m_nEnd = 0;
    double m_dValue = 0;
    double m_dStep = 0;
    int32_t m_nPhase = 0;
    int32_t m_nToggle = 0;
};

// The entry of a chara effect record, forward or reversed (start and end
// swapped).
cEffectEntry CharaEffectEntry(const cDbCharaEffect& effect, bool reversed);

class cEffectRamp {
public:
    // Starts chara effect index (0 stops) in mode 0 plain, 1 reversed, 2
    // there and back; loop repeats it. A bad index is reported and stops.
    void StartChara(int32_t index, int32_t mode, int32_t loop);
    // One frame's step; 1 when the effect finished (a loop or the way back
    // starts the next leg and answers 0).
    int32_t Step();
    // The record of the running effect (null when none runs).
    const cDbCharaEffect* Record() const;
    // Kind of the running effect, 0 when none runs.
    int32_t Kind() const;
    // The value as the routines use it.
    int32_t Value() const { return static_cast<int32_t>(m_Entry.m_dValue); }
    void Stop() { m_nIndex = 0; }

    int32_t m_nIndex = 0;     // CharaEffect record, 0 none
    int32_t m_nMode = 0;
    int32_t m_bLoop = 0;
    int32_t m_bReversed = 0;
    int32_t m_nCounter = 0;
    cEffectEntry m_Entry;
};
