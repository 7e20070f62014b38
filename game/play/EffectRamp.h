// cEffectRamp: the value that drives a chara effect or the screen effect
// from its start to its end over the effect's time, with the run modes of
// the effect commands (plain, reversed, there and back) and looping. Each
// chara has one for its chara effect and the play scene one for the screen
// effect; index 0 means that no effect runs. Game thread.
#pragma once
#include <cstdint>

#include "game/data/EffectEntry.h"

class cDbCharaEffect;
class cDbScrEffect;

// The entry of a chara effect record, forward or reversed (start and end
// swapped). State1 counts the wave phase or the blink frames, State2 is the
// blink's visibility.
cEffectEntry CharaEffectEntry(const cDbCharaEffect& effect, bool reversed);

class cEffectRamp {
public:
    // Starts chara effect index (0 stops) in mode 0 plain, 1 reversed, 2
    // there and back; loop repeats it. A bad index is reported and stops.
    void StartChara(int32_t index, int32_t mode, int32_t loop);
    // The same for screen effect index, from the run-time entries built at
    // start-up (ScrEffectEntries, reversed: ScrEffectEntriesRev).
    void StartScreen(int32_t index, int32_t mode, int32_t loop);
    // One frame's step of a chara effect; 1 when the effect finished (a loop
    // or the way back starts the next leg and answers 0).
    int32_t Step();
    // One frame's step of a screen effect whose leg runs from start to end
    // (the value compared truncated); 1 when it finished, as Step.
    int32_t StepValue(int32_t start, int32_t end);
    // The record of the running chara effect (null when none runs).
    const cDbCharaEffect* Record() const;
    // The record of the running screen effect (the reversed copy on a
    // reversed leg; null when none runs).
    const cDbScrEffect* ScreenRecord() const;
    // Kind of the running chara effect, 0 when none runs.
    int32_t Kind() const;
    // The value as the routines use it.
    int32_t Value() const { return static_cast<int32_t>(m_Entry.m_dValue); }
    void Stop() { m_nIndex = 0; }

    int32_t m_nIndex = 0;     // CharaEffect or ScrEffect record, 0 none
    int32_t m_nMode = 0;
    int32_t m_bLoop = 0;
    int32_t m_bReversed = 0;
    int32_t m_nCounter = 0;
    int32_t m_bScreen = 0;    // a screen effect's entry is held
    cEffectEntry m_Entry;

private:
    // The end of a leg: 0 when a loop or the way back starts the next one
    // (the entry copied again), else 1.
    int32_t EndLeg();
    void LoadEntry();
};
