// cEdKeyCond: one key condition of a flow's key sequence. Besides its five
// settings it holds one state per key (0 "--" not tested, 1 "押", 2 "離") in
// the order of the editor's key grid: 0..9 direction histories, 10..18 button
// histories.
#pragma once
#include <cstdint>

#include "common/record/SerialData.h"

// Number of key states a valid key condition holds.
constexpr int32_t kKeyStateCount = 19;

class cEdKeyCond : public cSerialData {
public:
    // In a file beyond the counts: the key-state count.
    static constexpr size_t kMinTailBytes = 4;
    int8_t m_bFacingRelative = 0;  // ← and → mean back and front
    int16_t m_sPressMin = 0;       // least frames a "押" key was held
    int16_t m_sPressMax = 0;       // most frames a "押" key was held
    int8_t m_bPressAnyLength = 0;  // "1～∞": any hold of one frame or more
    int8_t m_byMode = 0;           // 0 all keys, 1 at least one, 2 exactly one
    cCheckedVector<int8_t> m_KeyStates;  // one state per key; 19 in a valid record

    // Declared for the current version, members 0, 19 zero key states.
    cEdKeyCond();
    cEdKeyCond(const cEdKeyCond& src);
    cEdKeyCond& operator=(const cEdKeyCond& src);
    cEdKeyCond(cEdKeyCond&& src) noexcept = default;
    cEdKeyCond& operator=(cEdKeyCond&& src) noexcept = default;

    void DeclareFields(uint32_t version) override;
    // Reset, then 19 zero key states.
    void SetDefault();
    // Base Load, the key states as stored (count and bytes), Validate.
    bool Load(cDataFile& file) override;
    // Validate, base Save, the key-state count and bytes.
    bool Save(cDataFile& file) override;
    // Key conditions hold nothing to check.
    void Validate() {}
};
