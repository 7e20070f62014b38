// Sword types of the database: cDbSwordPos (one position of a swing) and
// cDbSwordType (a sword: its two images and its swing). Record 0 of the table
// is a real sword, used by default.
#pragma once
#include <cstdint>

#include "common/record/SerialData.h"

// One position of a sword swing: 10 blocks of 4 bytes (8 before version 138),
// no strings, no tail.
class cDbSwordPos : public cSerialData {
public:
    cDbSwordPos() { SetDefault(); }
    // Reset, then the defaults (horizontal offset mirrored when facing right).
    void SetDefault();
    // The flip flags exist from version 138.
    void DeclareFields(uint32_t version) override;

    int32_t m_nOffsetX = 0;    // horizontal offset of the blade from the character, dot
    int32_t m_nOffsetY = 0;    // vertical offset, dot
    int32_t m_bFlipX = 1;      // mirror the horizontal offset when facing right
    int32_t m_bFlipY = 0;      // mirror the vertical offset when facing right
    int32_t m_nDirection = 0;  // attack direction: 0 front, 1 back, 2 up, 3 down
    int32_t m_nSrcX = 0;       // left edge of the blade image in the sword's bitmap
    int32_t m_nSrcY = 0;       // top edge
    int32_t m_nWidth = 0;      // width of the blade image
    int32_t m_nHeight = 0;     // height
    int32_t m_nTime = 0;       // display time in 1/10 s
};

class cDbSwordType : public cSerialData {
public:
    // In a file beyond the counts: the position count.
    static constexpr size_t kMinTailBytes = 4;
    cDbSwordType() { SetDefault(); }
    // Reset, then exactly one default position, shown for 1/10 s.
    void SetDefault();
    // Name, left and right images; the same-as-file-name flag from version 151.
    void DeclareFields(uint32_t version) override;
    // Base part, then the position list; files before version 153 get the
    // same-as-file-name flag 0. False when the file is damaged.
    bool Load(cDataFile& file) override;
    // Base part, then the position list.
    bool Save(cDataFile& file) override;

    cString m_strName;               // name shown in the editor
    int32_t m_bSameAsFileName = 0;   // the editor keeps the name equal to the file name
    cString m_strLeftPath;           // image used when the character faces left
    cString m_strRightPath;          // image used when it faces right
    cCheckedVector<cDbSwordPos> m_Positions;  // the swing, position after position
};
