// Animations of the database: cDbAnimePattern (one frame) and cDbAnime (an
// animation: a name, the editor's preview settings and the frames in playing
// order). Stored as blocks, strings, then the pattern list.
#pragma once
#include <cstdint>

#include "common/record/SerialData.h"

// One frame of an animation: 3 blocks of 4 bytes, no strings, no tail.
class cDbAnimePattern : public cSerialData {
public:
    cDbAnimePattern() { SetDefault(); }
    // Reset, then the defaults (display time 1).
    void SetDefault();
    void DeclareFields(uint32_t version) override;

    int32_t m_nCell = 0;        // cell of the sheet to show
    int32_t m_nTime = 1;        // display time in 1/10 s
    int32_t m_bRunCommand = 0;  // from this frame on the animation is not interruptible
};

class cDbAnime : public cSerialData {
public:
    // In a file beyond the counts: the pattern count.
    static constexpr size_t kMinTailBytes = 4;
    cDbAnime() { SetDefault(); }
    // Reset, then the defaults: preview kind 1 ("キャラ") and exactly one default pattern.
    void SetDefault();
    // Name; from version 55 the three preview members.
    void DeclareFields(uint32_t version) override;
    // Base part, then the pattern list; false when the file is damaged.
    bool Load(cDataFile& file) override;
    // Base part, then the pattern list.
    bool Save(cDataFile& file) override;

    cString m_strName;          // name shown in the editor
    int16_t m_wSampleNo = 0;    // preview: number of the sample sheet
    int8_t m_bySampleKind = 1;  // preview: 0 block, 1 character, 2 item, 3 shot, 4 special bitmap
    int16_t m_wSampleCell = 0;  // preview: first cell
    cCheckedVector<cDbAnimePattern> m_Patterns;  // the frames in playing order
};
