/*
 * Holds constant tables of path, extension and name text and hands out entries by index. The
 * lookups by index end in one checked helper, so a bad index gives an empty string instead of a
 * read past the table. Two functions first turn a table number or a play mode into a path index
 * and check their own range before doing so.
 */
#include "game/data/DataPaths.h"

#include "common/util/CheckedVector.h"

namespace {

// Constant arrays: there is nothing to construct, so any code, even another
// global's constructor, can read them.
const char* const kPaths[PATH_COUNT] = {
    "data\\",
    "default\\",
    "data\\stg4\\old_ver\\",
    "data\\work\\",
    "e_data\\EditConfig.dat",
    "data\\PrjOption.dat",
    "default\\PrjOption.dat",
    "data\\CommonPalette.cplt4",
    "default\\CommonPalette.cplt4",
    "data\\GValInfo.dat",
    "default\\GValInfo.dat",
    "data\\stg4\\Default.stg4_***",
    "default\\stg4\\Default.stg4_***",
    "data\\WorldMap.dat",
    "default\\WorldMap.dat",
    "data\\database\\AnimeSet.dat",
    "default\\database\\AnimeSet.dat",
    "data\\database\\Anime.dat",
    "default\\database\\Anime.dat",
    "data\\database\\Bmp_CharaExc.dat",
    "default\\database\\Bmp_CharaExc.dat",
    "data\\database\\SwordType.dat",
    "default\\database\\SwordType.dat",
    "data\\database\\Effect.dat",
    "default\\database\\Effect.dat",
    "data\\database\\CharaEffect.dat",
    "default\\database\\CharaEffect.dat",
    "data\\database\\ScrEffect.dat",
    "default\\database\\ScrEffect.dat",
    "data\\database\\Picture.dat",
    "default\\database\\Picture.dat",
    "data\\database\\Sound.dat",
    "default\\database\\Sound.dat",
    "data\\database\\Bgm.dat",
    "default\\database\\Bgm.dat",
    "data\\System.dat",
    "default\\System.dat",
    "data\\stg4\\c",
    "user_data\\story\\",
    "user_data\\challenge\\",
    "user_data\\free\\",
    "user_data\\story\\Story",
    "user_data\\challenge\\Challenge.dat",
    "user_data\\Option.dat",
    "user_data\\",
    "user_data\\KeyConfig.dat",
    "user_data\\Boot.dat",
};

// In the order of eExtensionIndex; an initialiser left out would compile and leave a null pointer
// at the end, which Entry would return as it is.
const char* const kExtensions[EXT_COUNT] = {"cplt4", "stg4", "plt4", "rkg"};

const char* const kColorNames[kColorNameCount] = {
    "なし", "白", "黒", "赤", "緑", "青", "黄", "赤紫", "青紫", "4色", "",
};

// The result points at constant text, so callers neither free nor change it.
const char* Entry(const char* const* table, int32_t count, int32_t index)
{
    if (index >= 0 && index < count)
        return table[index];
    ReportBadIndex('V', index, count, static_cast<int32_t>(sizeof(const char*)));
    return "";
}

} // namespace

// Parents stand before their subfolders ("data", "data\\stg4", "data\\stg4\\old_ver"), so that
// making one level at a time in this order works.
const char* const WorkingFolders[kWorkingFolderCount] = {
    "user_data",      "user_data\\story", "user_data\\challenge", "user_data\\free", "user_data\\rpl4",
    "data",           "data\\database",   "data\\stg4",           "data\\stg4\\old_ver", "data\\work",
    "data\\plt4",     "bmp",              "bmp\\back",            "bmp\\chara_sp",   "bmp\\effect",
    "bmp\\picture",   "bmp\\sword",       "bmp\\convert",         "bmp\\plt",        "bmp\\hbt",
    "wave",           "bgm",
};

const char* DataPath(int32_t index) { return Entry(kPaths, PATH_COUNT, index); }

const char* FileExtension(int32_t index) { return Entry(kExtensions, EXT_COUNT, index); }

// Index 10 gives "" without a report, a bad index gives "" after one.
const char* ColorName(int32_t index) { return Entry(kColorNames, kColorNameCount, index); }

const char* DatabasePath(int32_t table)
{
    // Checked here because DataPath would accept the wrong entry: table 10 would become 15 + 20 =
    // 35, "data\\System.dat".
    if (table < 0 || table >= kDatabaseTableCount) {
        ReportBadIndex('V', table, kDatabaseTableCount, static_cast<int32_t>(sizeof(const char*)));
        return "";
    }
    // Steps by two to skip the "default\\" twins: table 3 gives 21,
    // "data\\database\\SwordType.dat".
    return DataPath(PATH_DB_FIRST + 2 * table);
}

const char* RankingFolder(int32_t mode)
{
    // Mode 3 would otherwise reach entry 41, a file prefix. Unlike the other lookups this gives
    // null, unreported, so callers must test for it.
    if (mode < 0 || mode > 2)
        return nullptr;
    return DataPath(PATH_RANKING_STORY + mode);
}
