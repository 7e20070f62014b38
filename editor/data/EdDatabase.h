// The editor's side of the project database (the one cDatabase, Database):
// loading the ten table files with the editor's message, and saving all ten,
// each through a new file that replaces the old one only when written whole.
#pragma once
#include <cstdint>

#include "common/record/SerialData.h"
#include "game/data/DatabaseTable.h"
#include "game/data/records/Database.h"
#include "common/record/SafeSave.h"

// Writes a table after the version word: the record count, then each record.
template <class T>
bool WriteRecordTable(cDataFile& file, cCheckedVector<T>& table)
{
    return SaveRecordList(file, table);
}

// Reads one table file into table (records below the file's count start from
// the table's own, later ones from the defaults). False, table unchanged,
// when the file cannot be opened, is damaged or holds no record.
template <class T>
bool LoadTableFile(cCheckedVector<T>& table, const char* path)
{
    cDataFile* f = OpenDataFileForRead(path);
    if (!f)
        return false;
    bool ok = ReadDatabaseTable(*f, table);
    CloseDataFile(f);
    return ok;
}

// Writes one table file safely (SaveDataFileSafely); false on any failure.
template <class T>
bool SaveTableFile(cCheckedVector<T>& table, const char* path)
{
    return SaveDataFileSafely(path, [&table](cDataFile& f) { return WriteRecordTable(f, table); });
}

// Loads the ten tables from "data\\database\\" in table order (cDatabase::
// LoadAll). The first file that cannot be read is reported with
// ShowLoadError and stops the load: the tables before it hold the new
// contents, it and the later ones keep theirs, and FixUp does not run.
bool LoadAllTables(cDatabase& db);

// FixUp, then writes all ten table files in table order, each safely; a
// table that fails does not stop the others. False when any failed: its path
// (the table's name) is shown in one error box and written to the report log.
bool SaveAll(cDatabase& db);
