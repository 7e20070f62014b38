// cDatabase: the initial tables, loading the ten table files and the fix after
// a complete load.
#include <algorithm>
#include <cstdint>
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

void ReportLoadFailure(const char* path)
{
    ErrBoxF("%s のロードに失敗！", path);
}

// Opens, reads and closes one table file; false after reporting the path.
template <class T>
bool LoadTable(eDbTable which, cCheckedVector<T>& table, void (*report)(const char*))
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
        report(path);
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

bool cDatabase::LoadAll(void (*report)(const char* path))
{
    if (!report)
        report = ReportLoadFailure;
    // Table order: the order of the files and of the path table.
    bool ok = LoadTable(DB_ANIMESET, m_AnimeSets, report) && LoadTable(DB_ANIME, m_Animes, report) &&
              LoadTable(DB_CHARAEXCBMP, m_CharaExcBmps, report) && LoadTable(DB_SWORDTYPE, m_SwordTypes, report) &&
              LoadTable(DB_EFFECT, m_Effects, report) && LoadTable(DB_CHARAEFFECT, m_CharaEffects, report) &&
              LoadTable(DB_SCREFFECT, m_ScrEffects, report) && LoadTable(DB_PICTURE, m_Pictures, report) &&
              LoadTable(DB_SOUND, m_Sounds, report) && LoadTable(DB_BGM, m_Bgms, report);
    if (!ok)
        return false;
    FixUp();
    return true;
}

void cDatabase::FixUp()
{
    // Record 0 stands for no effect, whatever the file says.
    if (!m_CharaEffects.empty())
        m_CharaEffects.At(0).m_nKind = 0;
    if (!m_ScrEffects.empty())
        m_ScrEffects.At(0).m_nKind = 0;
}

int16_t cDatabase::GetSwordTime(int32_t type) const
{
    if (!m_SwordTypes.InRange(type))
        return 0;
    // Summed wide: no count of positions can overflow it; a negative total (a
    // hand-made file) is held at the 16-bit minimum.
    int64_t sum = 0;
    for (const auto& pos : m_SwordTypes.At(type).m_Positions) {
        sum += pos.m_nTime;
        if (sum >= 9999)
            sum = 9999;
    }
    return static_cast<int16_t>(std::max<int64_t>(sum, INT16_MIN));
}
