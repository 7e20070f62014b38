// cReplayData: the recording of player 1's input during a stage, run-length
// coded per channel (channel 0 the direction word, channel 1 the button
// word), with the random seed of the recorded stage and a playback cursor.
//
// Stored form: the record (1 block: the seed; no strings), then the direction
// values and the button values (4-byte count, 16-bit values), then the
// direction runs and the button runs (4-byte count, 32-bit lengths).
#pragma once
#include <cstdint>

#include "common/record/SerialData.h"

class cReplayData : public cSerialData {
public:
    int32_t m_nSeed = 0;
    cCheckedVector<uint16_t> m_DirValues;
    cCheckedVector<uint16_t> m_ButtonValues;
    cCheckedVector<uint32_t> m_DirRuns;     // frames each direction value lasted
    cCheckedVector<uint32_t> m_ButtonRuns;  // frames each button value lasted
    // Playback cursor (not stored, not copied).
    int32_t m_nDirIndex = 0;
    int32_t m_nButtonIndex = 0;
    int32_t m_nDirPlayed = 0;
    int32_t m_nButtonPlayed = 0;

    // Empty recording, cursor 0.
    cReplayData();
    cReplayData(const cReplayData& src);
    // The seed and the four lists; the cursor stays.
    cReplayData& operator=(const cReplayData& src);

    void DeclareFields(uint32_t version) override;
    // Base part, then the four lists; false when the file is damaged (the
    // recording unchanged) or a value list and its run list differ in length.
    bool Load(cDataFile& file) override;
    bool Save(cDataFile& file) override;
    // Seed 0, the four lists emptied, the cursor 0.
    void Clear();
    // Cursor back to the first frame.
    void Rewind();
    // True when no frame has been recorded.
    bool Empty() const { return m_DirValues.empty(); }

    // Appends one frame: a word equal to its channel's last value lengthens
    // that value's run, any other word starts a run of 1.
    void RecordFrame(uint16_t dir, uint16_t buttons);
    // The next frame's two words; true (nothing written) when the recording
    // is exhausted.
    bool PlayFrame(uint16_t& dir, uint16_t& buttons);
};
