// Feeds arbitrary bytes to the database table reader as one table file, then
// builds the run-time tables from what loaded and plays every frame array for
// a while. The first byte chooses the table, the next four are the file's
// version word, the rest is the table body (record count and records).
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "game/data/DatabaseTable.h"
#include "game/data/FrameTables.h"
#include "game/data/records/Database.h"

namespace {

void PlayAll(const cCheckedVector<cAnimeSequence>& tables)
{
    for (const cAnimeSequence& seq : tables) {
        cCheckedVector<cAnimeSequence> one;
        one.push_back(seq);
        cAnimePlayer p;
        p.SetSequences(one);
        for (int i = 0; i < 64; ++i)
            p.Update();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 5)
        return 0;
    uint32_t version;
    std::memcpy(&version, data + 1, 4);
    g_nDataVersion = kDataVersion;
    g_nFileVersion = version;
    g_bStripCR = (data[0] & 0x80) != 0;
    Database.SetDefault();
    cDataFile f = cDataFile::FromBytes(data + 5, size - 5);
    bool ok = false;
    switch ((data[0] & 0x7F) % DB_TABLE_COUNT) {
    case DB_ANIMESET: ok = ReadDatabaseTable(f, Database.m_AnimeSets); break;
    case DB_ANIME: ok = ReadDatabaseTable(f, Database.m_Animes); break;
    case DB_CHARAEXCBMP: ok = ReadDatabaseTable(f, Database.m_CharaExcBmps); break;
    case DB_SWORDTYPE: ok = ReadDatabaseTable(f, Database.m_SwordTypes); break;
    case DB_EFFECT: ok = ReadDatabaseTable(f, Database.m_Effects); break;
    case DB_CHARAEFFECT: ok = ReadDatabaseTable(f, Database.m_CharaEffects); break;
    case DB_SCREFFECT: ok = ReadDatabaseTable(f, Database.m_ScrEffects); break;
    case DB_PICTURE: ok = ReadDatabaseTable(f, Database.m_Pictures); break;
    case DB_SOUND: ok = ReadDatabaseTable(f, Database.m_Sounds); break;
    default: ok = ReadDatabaseTable(f, Database.m_Bgms); break;
    }
    if (!ok)
        return 0;
    Database.FixUp();
    BuildDatabaseRunTimeTables();
    PlayAll(AnimeFrameTables);
    PlayAll(EffectFrameTables);
    return 0;
}
