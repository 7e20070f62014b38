// cDatabase: the initial tables, loading the ten table files and the fix after
// a complete load.
#include <utility>

#include "common/util/MesBox.h"
#include "game/data/DataPaths.h"
#include "game/data/DatabaseTable.h"
#include "game/data/records/Database.h"

static_assert(kDatabaseTableCount == DB_TABLE_COUNT, "one path per table");

namespace {

template <class T>
void DefaultTable(cCheckedVector<T>& table, int32_t count)
{
    table.clear();
    table.resize(static_cast<size_t>(count));
}

// Opens, reads and closes one table file; false after showing the message.
template <class T>
bool LoadTable(eDbTable which, cCheckedVector<T>& table)
{
    const char* path = DatabasePath(which);
    cDataFile* file = OpenDataFileForRead(path);
    bool ok = file != nullptr;
    if (file) {
        // A damaged or empty file leaves the table as it was.
        ok = ReadDatabaseTable(*file, table);
        CloseDataFile(file);
    }
    if (!ok)
        ErrBoxF("%s のロードに失敗！", path);
    return ok;
}

} // namespace

void cDatabase::SetDefault()
{
    Reset();
    DefaultTable(m_AnimeSets, 1);
    DefaultTable(m_Animes, 2);
    m_Animes.At(0).m_strName = "なし";
    m_Animes.At(1).m_strName = "アクションA";
    DefaultTable(m_CharaExcBmps, 2);
    DefaultTable(m_SwordTypes, 1);
    DefaultTable(m_Effects, 2);
    DefaultTable(m_CharaEffects, 2);
    DefaultTable(m_ScrEffects, 2);
    DefaultTable(m_Pictures, 2);
    DefaultTable(m_Sounds, 2);
    DefaultTable(m_Bgms, 2);
    m_CharaEffectsRev.clear();
    m_ScrEffectsRev.clear();
}

bool cDatabase::LoadAll()
{
    // Table order: the order of the files and of the path table.
    bool ok = LoadTable(DB_ANIMESET, m_AnimeSets) && LoadTable(DB_ANIME, m_Animes) &&
              LoadTable(DB_CHARAEXCBMP, m_CharaExcBmps) && LoadTable(DB_SWORDTYPE, m_SwordTypes) &&
              LoadTable(DB_EFFECT, m_Effects) && LoadTable(DB_CHARAEFFECT, m_CharaEffects) &&
              LoadTable(DB_SCREFFECT, m_ScrEffects) && LoadTable(DB_PICTURE, m_Pictures) &&
              LoadTable(DB_SOUND, m_Sounds) && LoadTable(DB_BGM, m_Bgms);
    if (!ok)
        return false;
    FixUp();
    return true;
}

void cDatabase::FixUp()
{
    // Record 0 stands for no effect, whatever the file says.
    m_CharaEffects.At(0).m_nKind = 0;
    m_ScrEffects.At(0).m_nKind = 0;
}
