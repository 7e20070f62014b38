// cEdRankingSetting: the ranking of one play mode: on or off, and which of the
// five values (score, time left, clear time, HP left, SP left) it shows. The
// flags of the values are a list stored after the record's strings: a 4-byte
// count and one byte per flag.
#pragma once
#include <cstdint>

#include "common/record/SerialData.h"

constexpr int32_t kRankingItemCount = 5;

class cEdRankingSetting : public cSerialData {
public:
    // In a file beyond the counts: the item count.
    static constexpr size_t kMinTailBytes = 4;
    // Off, with five value flags 0.
    cEdRankingSetting();
    cEdRankingSetting(const cEdRankingSetting& src);
    cEdRankingSetting& operator=(const cEdRankingSetting& src);

    void DeclareFields(uint32_t version) override;
    // Base load, then the value flags; false when the file is damaged.
    bool Load(cDataFile& file) override;
    // Base save, then the count and bytes of the value flags.
    bool Save(cDataFile& file) override;

    int32_t m_bEnabled = 0;
    cCheckedVector<uint8_t> m_Items;  // per ranked value: shown
};
