// cAnimePlayer: steps through frame sequences (which cell to show, for how many
// ticks, whether the frame may be interrupted) and follows the control code
// that ends each sequence. One Update per tick.
#pragma once
#include <cstdint>

#include "common/util/CheckedVector.h"

// Control codes: the value of the last element of a sequence.
constexpr int32_t kAnimeHold = -1;     // stay on the last frame
constexpr int32_t kAnimeRestart = -2;  // back to frame 0 of the same sequence
constexpr int32_t kAnimeJump = -3;     // start the sequence named by the duration, forced
constexpr int32_t kAnimeEnd = -4;      // the game's end of a sequence that plays once

// One element of a sequence: a frame, or the control code that ends it.
struct cAnimeFrame {
    int32_t m_nValue = 0;       // cell to show (0 or more), or a negative control code
    int32_t m_nDuration = 0;    // ticks to show the frame; for kAnimeJump the target sequence
    int32_t m_bNoInterrupt = 0; // 1: a non-forced Start or Change is refused
    friend bool operator==(const cAnimeFrame& a, const cAnimeFrame& b)
    {
        return a.m_nValue == b.m_nValue && a.m_nDuration == b.m_nDuration && a.m_bNoInterrupt == b.m_bNoInterrupt;
    }
};

typedef cCheckedVector<cAnimeFrame> cAnimeSequence;

class cAnimePlayer {
public:
    // Rebuilds the sequences from a table of pointers to {value, duration,
    // flag} triples (each array ends with its first negative value, the table
    // with a null pointer) and rewinds; a null table does nothing.
    void Create(const int32_t* const* table);
    // Replaces the sequences by copies (each should end with a control code)
    // and rewinds.
    void SetSequences(const cCheckedVector<cAnimeSequence>& sequences);

    // Switches to frame 0 of sequence n; refused (0, nothing changed) when
    // force is 0 and the current frame is no-interrupt, else 1.
    int Start(int32_t n, int force);
    // As Start, except that the running sequence is kept as it is (1).
    int Change(int32_t n, int force);
    // One tick; the value of the element the player is on afterwards (0 with
    // no sequences). An end code is returned again on every later call.
    int32_t Update();
    // The value of the current element (0 with no sequences).
    int32_t GetValue() const;

    int32_t Sequence() const { return m_nSequence; }
    int32_t Frame() const { return m_nFrame; }
    int32_t Ticks() const { return m_nTicks; }
    int32_t SequenceCount() const { return m_Sequences.Count(); }

private:
    const cAnimeFrame& Current() const;
    bool IsNoInterrupt() const;

    cCheckedVector<cAnimeSequence> m_Sequences;
    int32_t m_nSequence = 0;
    int32_t m_nFrame = 0;
    int32_t m_nTicks = 0;
};
