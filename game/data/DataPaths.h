// The one table of the programs' fixed paths (47, relative to the working
// folder), the table of file extensions (4) and the colour names of the
// character pages (11). Both programs hold the same tables in the same order.
// Constant text: readable from any thread, never changed.
#pragma once
#include <cstdint>

// Indices of the path table.
enum ePathIndex : int32_t {
    PATH_DATA = 0,                  // "data\\": its existence decides default-data creation
    PATH_DEFAULT = 1,               // "default\\": the template of "data\\"
    PATH_OLD_STAGES = 2,            // editor: stage files of older data versions
    PATH_WORK = 3,                  // editor: work copies for recovering stage files
    PATH_EDIT_CONFIG = 4,
    PATH_PRJ_OPTION = 5,
    PATH_PRJ_OPTION_DEFAULT = 6,
    PATH_COMMON_PALETTE = 7,
    PATH_COMMON_PALETTE_DEFAULT = 8,
    PATH_GVAL_INFO = 9,
    PATH_GVAL_INFO_DEFAULT = 10,
    PATH_STAGE_TEMPLATE = 11,
    PATH_STAGE_TEMPLATE_DEFAULT = 12,
    PATH_WORLD_MAP = 13,
    PATH_WORLD_MAP_DEFAULT = 14,
    PATH_DB_FIRST = 15,             // the ten database tables: data side at 15 + 2 * table,
    PATH_DB_ANIME_SET = 15,         // "default\\" twin one after it
    PATH_DB_ANIME = 17,
    PATH_DB_CHARA_EXC_BMP = 19,
    PATH_DB_SWORD_TYPE = 21,
    PATH_DB_EFFECT = 23,
    PATH_DB_CHARA_EFFECT = 25,
    PATH_DB_SCR_EFFECT = 27,
    PATH_DB_PICTURE = 29,
    PATH_DB_SOUND = 31,
    PATH_DB_BGM = 33,
    PATH_SYSTEM = 35,
    PATH_SYSTEM_DEFAULT = 36,
    PATH_CHALLENGE_STAGE_PREFIX = 37,
    PATH_RANKING_STORY = 38,        // ranking folder of play mode 0; modes 1 and 2 follow
    PATH_RANKING_CHALLENGE = 39,
    PATH_RANKING_FREE = 40,
    PATH_STORY_PREFIX = 41,
    PATH_CHALLENGE_RECORD = 42,
    PATH_OPTION = 43,
    PATH_USER_DATA = 44,
    PATH_KEY_CONFIG = 45,
    PATH_BOOT = 46,
    PATH_COUNT = 47
};

// Indices of the extension table.
enum eExtensionIndex : int32_t {
    EXT_COMMON_PALETTE = 0,  // "cplt4"
    EXT_STAGE = 1,           // "stg4"; a stage file's full extension adds "_" and the data version
    EXT_STAGE_PALETTE = 2,   // "plt4"
    EXT_RANKING = 3,         // "rkg"
    EXT_COUNT = 4
};

constexpr int32_t kWorkingFolderCount = 22;
// The folders both programs make at start-up, in this order (existing ones
// are left alone, errors ignored).
extern const char* const WorkingFolders[kWorkingFolderCount];

constexpr int32_t kColorNameCount = 11;      // ten names and the empty one that ends them
constexpr int32_t kDatabaseTableCount = 10;  // tables of the database, in file order

// Path table entry 0..46; a bad index is reported (checked access) and gives "".
const char* DataPath(int32_t index);
// Extension table entry 0..3, without its dot; a bad index as DataPath.
const char* FileExtension(int32_t index);
// Colour name 0..10 (10 is the empty end); a bad index as DataPath.
const char* ColorName(int32_t index);
// Path of database table 0..9 (table order) under "data\\database\\".
const char* DatabasePath(int32_t table);
// Ranking folder of play mode 0 (story), 1 (challenge) or 2 (free); null for
// any other mode.
const char* RankingFolder(int32_t mode);
