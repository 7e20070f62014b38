/*
 * Turns a table number into the record count that ValidateRef uses as its bound.
 */
#include "game/data/records/Database.h"

int32_t cDatabase::Count(eDbTable table) const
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
    // A count of 0 makes ValidateRef replace whatever index it is given.
    default: return 0;
    }
}
