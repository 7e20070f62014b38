// cDbAnimeSet: the animation set of a character: the cell shifts applied while
// it is invincible, blocking or flying, and its four animations ("立ち",
// "立ち移動", "飛行", "飛行移動") stored as complete cDbAnime records in the tail.
// Record 0 of the table is a real set, used by default.
#pragma once
#include <cstdint>

#include "common/record/SerialData.h"
#include "game/data/records/DbAnime.h"

constexpr int32_t kAnimeSetSlotCount = 4;
// Names of the four slots: standing, moving on the ground, flying, moving while flying.
extern const char* const AnimeSetSlotNames[kAnimeSetSlotCount];

class cDbAnimeSet : public cSerialData {
public:
    // In a file beyond the counts: the slot count.
    static constexpr size_t kMinTailBytes = 4;
    cDbAnimeSet() { SetDefault(); }
    // Reset, then the defaults: shifts 4, 8, 0; exactly four slots (kept ones
    // stay, missing ones are default animations) named after their use.
    void SetDefault();
    // Name, invincible and block shifts; from version 119 the fly shift.
    void DeclareFields(uint32_t version) override;
    // Base part, then the slot list, then the fixes of older files (exactly
    // four slots before version 128, slots 2 and 3 renamed); false when damaged.
    bool Load(cDataFile& file) override;
    // Base part, then the slot list.
    bool Save(cDataFile& file) override;

    // Makes the slot list exactly four long: slots 0 to 3 kept, missing ones
    // appended as default animations, the rest dropped.
    void MakeFourSlots();

    cString m_strName;            // name shown in the editor
    int32_t m_nInvincibleShift = 4;  // added to the shown cell while invincible
    int32_t m_nBlockShift = 8;       // added while the character's block setting is on
    int32_t m_nFlyShift = 0;         // added while flying
    cCheckedVector<cDbAnime> m_Slots;  // the set's animations
};
