// cPlayerStatus: the stock of one player character that story play carries
// from one stage to the next: the character as stocked (every stocked property
// that is a character setting) and five numbers of its own.
//
// Stored form: the record (5 blocks: HP, SP, time, lives, music; no strings)
// directly followed by the embedded character record with its tail.
#pragma once
#include <cstdint>

#include "common/record/SerialData.h"
#include "game/data/records/EdChara.h"

class cPlayerStatus : public cSerialData {
public:
    // In a file beyond the counts: the embedded character.
    static constexpr size_t kMinTailBytes = MinRecordBytes<cEdChara>();
    cEdChara m_Chara;   // the character as stocked
    int32_t m_nHp = 0;      // remaining HP
    int32_t m_nSp = 0;      // remaining SP
    int32_t m_nTime = 0;    // remaining time
    int32_t m_nLives = 0;   // number of lives
    int32_t m_nBgm = 0;     // the music playing

    // The default character and five zeros.
    cPlayerStatus();
    // A deep copy: the character's conditions and flows are copied too.
    cPlayerStatus(const cPlayerStatus& src);
    cPlayerStatus& operator=(const cPlayerStatus& src) = default;

    void DeclareFields(uint32_t version) override;
    // Base part, then the character; false when the file is damaged.
    bool Load(cDataFile& file) override;
    // Base part, then the character.
    bool Save(cDataFile& file) override;
};
