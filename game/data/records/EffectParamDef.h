// cEffectParamDef: the definition of one numeric parameter of an effect kind
// or of a shot formation or motion: the label shown at its field, its range
// and the value it starts with. An empty label marks a slot that the kind
// does not use (its range and default are then 0).
#pragma once
#include <cstdint>

class cEffectParamDef {
public:
    constexpr cEffectParamDef() = default;
    // A null label gives an empty label.
    constexpr cEffectParamDef(const char* label, int16_t min, int16_t max, int16_t def)
        : m_strLabel(label ? label : ""), m_nMin(min), m_nMax(max), m_nDefault(def)
    {
    }

    // True when the kind has this parameter (its label is not empty).
    constexpr bool IsUsed() const { return m_strLabel[0] != '\0'; }

    const char* m_strLabel = "";  // label shown at the parameter field (Shift-JIS)
    int16_t m_nMin = 0;           // smallest allowed value
    int16_t m_nMax = 0;           // largest allowed value
    int16_t m_nDefault = 0;       // value given when the kind is chosen; used by the load fix-ups
};
