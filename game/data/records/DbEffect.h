// Effects of the database: cDbEffectPattern (one frame) and cDbEffect (an
// animation drawn at a place, not attached to a character: an image of cells
// of one size, and its frames). Record 0 of the table stands for none.
#pragma once
#include <cstdint>

#include "common/record/SerialData.h"

// One frame of an effect: 2 blocks of 4 bytes, no strings, no tail.
class cDbEffectPattern : public cSerialData {
public:
    cDbEffectPattern() { SetDefault(); }
    // Reset, then the defaults (display time 1).
    void SetDefault();
    void DeclareFields(uint32_t version) override;

    int32_t m_nCell = 0;  // cell of the effect's image (left edge cell x width)
    int32_t m_nTime = 1;  // display time in 1/10 s
};

class cDbEffect : public cSerialData {
public:
    // In a file beyond the counts: the pattern count.
    static constexpr size_t kMinTailBytes = 4;
    cDbEffect() { SetDefault(); }
    // Reset, then the defaults: cells of 32 x 32, no patterns.
    void SetDefault();
    // Name, path, width, height, giant flag; the same-as-file-name flag from version 151.
    void DeclareFields(uint32_t version) override;
    // Base part, then the pattern list; files before version 153 get the
    // same-as-file-name flag 0. False when the file is damaged.
    bool Load(cDataFile& file) override;
    // Base part, then the pattern list.
    bool Save(cDataFile& file) override;

    cString m_strName;               // name shown in the editor
    int32_t m_bSameAsFileName = 0;   // the editor keeps the name equal to the file name
    cString m_strPath;               // image
    int32_t m_nWidth = 32;           // width of one cell, dot
    int32_t m_nHeight = 32;          // height of the cells, dot
    int32_t m_bAllowGiant = 0;       // drawn n times as large for a giant character of size n
    cCheckedVector<cDbEffectPattern> m_Patterns;  // the frames in playing order
};
