// cEdCondition: a start condition of a flow, or an appearance condition of a
// block, character or item. Kinds 1 to 7 (common, stage and character
// variable, status, status 2, status 3, distance). Plain data: it is stored
// inside its owner's record and never forms a file of its own.
#pragma once
#include <cstdint>

#include "common/record/SerialData.h"

class cEdCondition : public cSerialData {
public:
    int8_t m_byKind = 0;          // 1 to 7; 0 none
    int32_t m_nValue = 0;         // compared value, or distance in hbl (kind 7)
    int32_t m_nRandomMin = 0;     // kind 4, random source: lower bound
    int32_t m_nRandomMax = 0;     // kind 4, random source: upper bound (inclusive)
    int8_t m_byOwner = 0;         // 0 self (hero for kind 7), 1 target, 2 system
    int8_t m_byItem = 0;          // status (kind 4), state (kind 5) or condition (kind 6)
    int8_t m_byLeftKind = 0;      // kind 4: 0 status, 1 variable
    int8_t m_byLeftScope = 0;     // kind 4 variable: 0 common, 1 stage
    int16_t m_sIndex = 0;         // variable number, character-variable number or state value
    int8_t m_byValueSource = 0;   // kind 4 right operand: 0 constant, 1 random, 2 status, 3 variable
    int8_t m_byValueOwner = 0;    // kind 4, source 2: owner
    int8_t m_byValueItem = 0;     // kind 4, source 2: status
    int8_t m_byValueScope = 0;    // kind 4, source 3: 0 common, 1 stage
    int16_t m_sValueIndex = 0;    // kind 4: right variable or character-variable number
    int8_t m_byCompare = 0;       // comparison code (or negation for kinds 6 and 7)
    int8_t m_bPercent = 0;        // kind 4: right operand in percent of the maximum
    int8_t m_byDistanceMode = 0;  // kind 7: 0 横 .. 6 円

    // Declared for the current version, every member 0.
    cEdCondition();
    cEdCondition(const cEdCondition& src);
    cEdCondition& operator=(const cEdCondition& src);
    cEdCondition(cEdCondition&& src) noexcept = default;
    cEdCondition& operator=(cEdCondition&& src) noexcept = default;

    void DeclareFields(uint32_t version) override;
    // Base Load, the renumbering of older files, Validate; false when damaged.
    bool Load(cDataFile& file) override;
    bool Save(cDataFile& file) override;
    // Conditions hold nothing to check.
    void Validate() {}
};

// Reads a list of conditions: 4-byte count, then each condition (new, as Reset
// leaves it) loads. The list is replaced only when every element loaded.
bool ReadConditionList(cCheckedVector<cEdCondition>& list, cDataFile& file);

// The comparison codes of conditions (and of the world map's page
// conditions): 0 ==, 1 !=, 2 >=, 3 <=, 4 >, 5 <; any other never holds.
bool CompareValues(int32_t value, int32_t op, int32_t operand);
