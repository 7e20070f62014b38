// cDatabase: the project database, ten tables of records that the rest of the
// made game refers to by 0-based index, plus the two copies of the effect
// tables from which the reversed run-time effects are built. It is a record
// with no fields of its own and is never stored as a whole: each table is a
// file of its own. The one instance is the global Database.
//
// References: record 0 of the animation, special-bitmap, effect,
// character-effect, screen-effect, picture, sound and music tables stands for
// none; record 0 of the animation-set and sword-type tables is a real entry,
// used by default. A referring record's validation replaces an index that is
// not below the table's record count (ValidateRef).
#pragma once
#include <cstdint>
#include <type_traits>

#include "common/record/SerialData.h"
#include "game/data/records/DbAnime.h"
#include "game/data/records/DbAnimeSet.h"
#include "game/data/records/DbCharaExcBmp.h"
#include "game/data/records/DbEffect.h"
#include "game/data/records/DbFileEntry.h"
#include "game/data/records/DbKindEffect.h"
#include "game/data/records/DbSwordType.h"

// The ten tables, in the order of their files (loading and saving order).
enum eDbTable : int32_t {
    DB_ANIMESET,
    DB_ANIME,
    DB_CHARAEXCBMP,
    DB_SWORDTYPE,
    DB_EFFECT,
    DB_CHARAEFFECT,
    DB_SCREFFECT,
    DB_PICTURE,
    DB_SOUND,
    DB_BGM,
    DB_TABLE_COUNT
};

// Replaces index by replacement when index, taken as an unsigned number of its
// own width (so a negative index is out of range too), is not below count.
// True when index was kept.
template <class T>
bool ValidateIndex(T& index, int32_t count, int32_t replacement = 0)
{
    static_assert(std::is_integral<T>::value, "indices are integers");
    uint64_t u = static_cast<typename std::make_unsigned<T>::type>(index);
    if (count > 0 && u < static_cast<uint64_t>(count))
        return true;
    index = static_cast<T>(replacement);
    return false;
}

class cDatabase : public cSerialData {
public:
    // The initial tables (SetDefault).
    cDatabase() { SetDefault(); }

    // The initial tables: one default animation set, two animations ("なし",
    // "アクションA"), one sword type, two records in each other table; the
    // two copies empty.
    void SetDefault();
    // Reads the ten tables from "data\\database\\" in table order. A file that
    // cannot be opened, or is damaged or empty, is reported with its path
    // (the game's "%s のロードに失敗！" when report is null; the editor passes
    // its own message) and stops the load: that table and the later ones keep
    // their contents. After the tenth table FixUp; true.
    bool LoadAll(void (*report)(const char* path) = nullptr);
    // Record 0 of the character-effect and screen-effect tables gets kind 0
    // (none); an empty table stays empty.
    void FixUp();
    // Display time of a sword type in tenths of a second: the sum of its
    // positions' times, the running sum held at 9999 or less after each
    // position. 0 for a type the table does not hold.
    int16_t GetSwordTime(int32_t type) const;

    // Number of records of a table; 0 for a value that is not a table.
    // Inline: every reference a save or load checks asks it.
    int32_t Count(eDbTable table) const
    {
        switch (table) {
        case DB_ANIMESET: return m_AnimeSets.Count();
        case DB_ANIME: return m_Animes.Count();
        case DB_CHARAEXCBMP: return m_CharaExcBmps.Count();
        case DB_SWORDTYPE: return m_SwordTypes.Count();
        case DB_EFFECT: return m_Effects.Count();
        case DB_CHARAEFFECT: return m_CharaEffects.Count();
        case DB_SCREFFECT: return m_ScrEffects.Count();
        case DB_PICTURE: return m_Pictures.Count();
        case DB_SOUND: return m_Sounds.Count();
        case DB_BGM: return m_Bgms.Count();
        default: return 0;
        }
    }

    // Replaces a reference into table by replacement (normally 0) when it is
    // not below the table's record count; true when it was kept.
    template <class T>
    bool ValidateRef(T& ref, eDbTable table, int32_t replacement = 0) const
    {
        return ValidateIndex(ref, Count(table), replacement);
    }

    cCheckedVector<cDbAnimeSet> m_AnimeSets;        // animation sets
    cCheckedVector<cDbAnime> m_Animes;              // animations
    cCheckedVector<cDbCharaExcBmp> m_CharaExcBmps;  // special bitmaps
    cCheckedVector<cDbSwordType> m_SwordTypes;      // sword types
    cCheckedVector<cDbEffect> m_Effects;            // effects
    cCheckedVector<cDbCharaEffect> m_CharaEffects;  // character effects
    cCheckedVector<cDbScrEffect> m_ScrEffects;      // screen effects
    cCheckedVector<cDbPicture> m_Pictures;          // pictures
    cCheckedVector<cDbSound> m_Sounds;              // sound effects
    cCheckedVector<cDbBgm> m_Bgms;                  // music
    // Copies of the two effect tables made at start-up; building the reversed
    // run-time effects exchanges their start and end values.
    cCheckedVector<cDbCharaEffect> m_CharaEffectsRev;
    cCheckedVector<cDbScrEffect> m_ScrEffectsRev;
};

extern cDatabase Database;
