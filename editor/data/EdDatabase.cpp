/*
 * Loads and saves the project database as a whole and tells the user which files failed. Loading
 * leaves the work to cDatabase and passes ShowLoadError as its reporter. Saving sends each table
 * through SaveOne, which adds failed paths to one shared string; that string being empty at the
 * end is the only sign of success.
 */
#include "editor/data/EdDatabase.h"

#include "common/log/Log.h"
#include "common/util/MesBox.h"
#include "editor/data/LoadError.h"
#include "game/data/DataPaths.h"

bool LoadAllTables(cDatabase& db)
{
    return db.LoadAll(ShowLoadError);
}

namespace {

template <class T>
void SaveOne(eDbTable which, cCheckedVector<T>& table, cString& failed)
{
    const char* path = DatabasePath(which);
    if (SaveTableFile(table, path))
        return;
    ReportLog("%s の保存に失敗しました！", path);
    // The line break goes in only between paths, so two failures give two lines with no blank one.
    if (!failed.IsEmpty())
        failed += "\n";
    failed += path;
}

} // namespace

bool SaveAll(cDatabase& db)
{
    db.FixUp();
    cString failed;
    SaveOne(DB_ANIMESET, db.m_AnimeSets, failed);
    SaveOne(DB_ANIME, db.m_Animes, failed);
    SaveOne(DB_CHARAEXCBMP, db.m_CharaExcBmps, failed);
    SaveOne(DB_SWORDTYPE, db.m_SwordTypes, failed);
    SaveOne(DB_EFFECT, db.m_Effects, failed);
    SaveOne(DB_CHARAEFFECT, db.m_CharaEffects, failed);
    SaveOne(DB_SCREFFECT, db.m_ScrEffects, failed);
    SaveOne(DB_PICTURE, db.m_Pictures, failed);
    SaveOne(DB_SOUND, db.m_Sounds, failed);
    SaveOne(DB_BGM, db.m_Bgms, failed);
    if (failed.IsEmpty())
        return true;
    ErrBoxF("%s\nの保存に失敗しました！", failed.c_str());
    return false;
}
