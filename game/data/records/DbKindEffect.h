// Character effects (cDbCharaEffect: a transformation drawn over a character)
// and screen effects (cDbScrEffect: a transformation of the whole screen).
// Both are a kind and its five parameters (EffectKinds.h), stored alike:
// 2 blocks (4 and 20 bytes), 1 string, no tail. Record 0 of each table stands
// for none.
#pragma once
#include <cstdint>

#include "common/record/SerialData.h"
#include "game/data/records/EffectKinds.h"

class cDbKindEffect : public cSerialData {
public:
    // Reset, then the defaults (kind 1, parameters 0).
    void SetDefault();
    void DeclareFields(uint32_t version) override;

    cString m_strName;                       // name shown in the editor
    int32_t m_nKind = 1;                     // 0 none, else a kind of the family
    int32_t m_Params[kEffectParamCount] = {};  // the kind's parameters 0 .. 4

protected:
    cDbKindEffect() { SetDefault(); }
};

class cDbCharaEffect : public cDbKindEffect {
public:
    cDbCharaEffect() {}
    // Base part; files before version 511 get the default roughness of the
    // wave kinds (4, 5) and of the circle kind (10), added in that version.
    bool Load(cDataFile& file) override;
};

class cDbScrEffect : public cDbKindEffect {
public:
    cDbScrEffect() {}
    // Base part; files before version 511 get the default roughness of the
    // wave kinds (6, 7) and of the circle kind (10), added in that version.
    bool Load(cDataFile& file) override;
};
