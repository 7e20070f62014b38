// cStorySave: the play data of a run, everything it carries between scenes
// and stages: position on the world map, cleared worlds, lap, common
// variables, lives, scores and the stage's results, the player stock, best
// stage scores, challenge progress, the save slot and the ranking choices.
// The global PlayData is the run in progress; the same record is a story
// save slot ("user_data\\story\\StoryNN.dat"), the challenge record
// ("user_data\\challenge\\Challenge.dat") and the status part of a replay.
//
// Stored form: 28 blocks and 2 strings (stage key, ranking name) in the
// current version (older files lack the blocks their version did not have),
// the save date (16 bytes), then the lists: stored-property flags (from 501),
// player stocks, best stage scores, challenge progress, world-cleared flags,
// common variables. A file is outside input: a list longer than its size
// (25 flags, 1000 worlds, 256 variables, 8 stocks) or a number outside its
// range (save slot, facing, ranking item, a negative lap) is damage.
#pragma once
#include <cstdint>

#include "common/record/SerialData.h"
#include "game/data/records/EdSystem.h"
#include "game/data/records/PlayerStatus.h"
#include "game/data/records/ProgressRecords.h"

class cEdWorldMap;

constexpr int32_t kStockPropertyCount = kHeroPropertyCount;  // 25
constexpr int32_t kWorldFlagCount = 1000;
constexpr int32_t kCommonVariableCount = 256;
constexpr int32_t kInfiniteLives = 999999;
constexpr int32_t kStorySlotCount = 99;
constexpr int32_t kMaxChallengeWorlds = 999;
// Player stocks a run keeps at most (player numbers 0 to 7).
constexpr int32_t kMaxStockPlayers = 8;

// Play modes of a run.
enum ePlayMode : int32_t { PLAY_STORY = 0, PLAY_CHALLENGE = 1, PLAY_FREE = 2, PLAY_REPLAY = 3 };

class cStorySave : public cSerialData {
public:
    int32_t m_bStockPresent = 0;            // a player stock has been stored
    cCheckedVector<int32_t> m_StoredFlags;  // per stock property: the stock holds it
    cCheckedVector<cPlayerStatus> m_Stocks; // element 0 is player 1
    int32_t m_nMapX = 0, m_nMapY = 0;       // cell on the world map
    int32_t m_nCurrentEvent = -1;           // world-map event being played (a file's value is never used)
    cCheckedVector<int32_t> m_WorldCleared; // per world number: 1 cleared
    int32_t m_nLap = 0;
    cCheckedVector<int32_t> m_CommonVars;   // "コモン変数"
    cString m_strStageKey;                  // the stage file path reduced to a key
    int32_t m_nWorld = 0;                   // number of the stage being played
    int32_t m_nArea = 0;                    // its area file number, 1 first
    int32_t m_nStartLives = 0;              // players at stage start; 999999 infinite
    int32_t m_nLives = 0;                   // spare players 0 to 99; 999999 infinite
    int32_t m_nScore = 0;                   // this area, 0 to 999999
    int32_t m_nStageScore = 0;              // the areas of this stage
    int32_t m_nTotalScore = 0;              // best stage (or world) scores added up
    int32_t m_nRestTime = 0, m_nClearTime = 0, m_nRestHp = 0, m_nRestSp = 0;
    int32_t m_bNumbered = 0;                // the stage file's name carried "-1"
    int32_t m_nStageBgm = 0, m_nStageBgmOption = 0;
    int32_t m_nMapFacing = 0;               // 0 down, 1 up, 2 left, 3 right
    int32_t m_bReturnedAfterDeath = 0;
    int32_t m_nPrevMapX = 0, m_nPrevMapY = 0;
    cCheckedVector<cStageScore> m_BestScores;
    int32_t m_nUnlockedWorlds = 1;          // challenge worlds that may be chosen
    cCheckedVector<cProgressEntry> m_Challenge;  // index = world number - 1
    // Stage-start copies (not stored).
    cCheckedVector<int32_t> m_StartCommonVars;
    int32_t m_nStartSpareLives = 0, m_nStartStageScore = 0;
    int32_t m_nSaveSlot = -1;               // 0-based; -1 never saved or loaded
    int32_t m_bAutoSave = 0;
    cSaveTime m_SaveDate;
    cString m_strRankingName;
    int32_t m_bRankingShown = 0;
    int32_t m_nRankingItem = 0;             // 0 score .. 4 SP left

    // Declared for the current version, in the reset state.
    cStorySave();
    cStorySave(const cStorySave& src);
    cStorySave& operator=(const cStorySave& src) = default;

    void DeclareFields(uint32_t version) override;
    // The whole record on a file whose version was read; the fix-ups of
    // older versions, the checks of an outside file, then Validate. False
    // when damaged (this record then half read: load into a scratch record).
    bool Load(cDataFile& file) override;
    // Validate, then the whole record in the current layout.
    bool Save(cDataFile& file) override;
    // World-map cell inside the map, challenge progress sized to the
    // System's world count, unlocked worlds not above it.
    void Validate();
    // The reset state of a new run: declared fields 0 and empty, 25 stored
    // flags 0, one default stock, 1000 world flags with world 0 cleared, 256
    // variables 0, no best scores or progress, 1 unlocked world, slot -1,
    // ranking name "aaa".
    void Reset();
    // The player stock list emptied and filled with n default stocks.
    void ResetPlayerStatusList(int32_t n);

    // Story slots. The path of slot n (0 to 98): "user_data\\story\\Story" +
    // n + 1 as two digits + ".dat"; false for another n.
    static bool SlotPath(char* buf, size_t size, int32_t n);
    // Writes the run with the local time as its save date to slot n through
    // a new file that replaces the old one only when written whole; the slot
    // list's entry n takes the date. A failed write is reported to the player
    // and leaves the record's date, the file and the list as they were.
    bool SaveSlot(int32_t n, cCheckedVector<cSaveSlotInfo>& slots);
    // Reads slot n into the record and applies the story's lives rule. A
    // missing, unreadable or damaged file changes nothing and gives false (a
    // damaged one reported to the player).
    bool LoadSlot(int32_t n);
    // "Challenge.dat" into the record with the challenge's lives rule; false,
    // record unchanged, when missing or damaged (damage reported).
    bool LoadChallenge();
    // Writes "Challenge.dat" as SaveSlot writes a slot; false (reported) on failure.
    bool SaveChallenge();
    // Lives of a mode after loading: infinite when the System says so, else
    // spare lives saved as infinite become the mode's initial lives.
    void ApplyLivesRule(int32_t mode);
    // Lives of a new run of a mode: 999999 for both, or the initial lives
    // and one less.
    void SetModeLives(int32_t mode);

    // Play progress (StoryProgress.cpp); none of these touches a file.
    // The stage key of a stage file path: the path cut after the "-" of its
    // last "-1" (turned into ".") or after its last "."; numbered stage set
    // when "-1" was found. A path without either gives "".
    void SetStageFile(const char* path);
    // Records a stage score: a new stage or a higher score adds what it
    // raises to the total score.
    void SetStageScore(const char* key, int32_t score);
    // The best score of a stage, 0 when it has none.
    int32_t GetStageScore(const char* key) const;
    // The total score from the best scores of the stages on the world map.
    void SumScores(const cEdWorldMap& map);
    // Stage-start copies of the common variables, spare lives and stage score.
    void SnapshotStageStart();
    // The stage starts over: forced (pause-menu retry, replays) restores
    // variables, spare lives and the stage score; after a death the
    // variables only when the mode's setting asks (stage test play: its
    // own), and the stage score. The restored stage score.
    int32_t ApplyRetry(bool forced, int32_t mode, bool testPlay);
    // The player's carried properties into its stock, as the System's
    // "ストックの対象" flags choose (the stock list grows to the player).
    // A player number outside 0 to 7 stores nothing.
    void StorePlayerStatus(int32_t player, const cEdChara& chara, int32_t hp, int32_t sp, int32_t effect,
                           int32_t effectMode, int32_t effectLoop, int32_t time, int32_t lives, int32_t music);
    // The stored properties back into chara; remaining time and music go to
    // the out values (each only when carried), spare lives into the record.
    void ApplyPlayerStatus(int32_t player, cEdChara& chara, int32_t* time, int32_t* music);
    // Carried remaining HP and SP into the out values, each only when carried.
    void GetCarriedStatus(int32_t player, int32_t& hp, int32_t& sp) const;
    // Stored values marked "死亡後にリセット" are no longer given back.
    void ClearCarriedFlags();
    // The next lap of the story: lap + 1 (at most 2147483647), worlds 1 to
    // 999 not cleared (world 0 stays cleared), the world map's start cell.
    void StartNextLap(const cEdWorldMap& map);
    // Moves the ranking item over the items the mode shows, steps forward
    // (negative: back; 0: onto the next shown item when on a hidden one).
    void MoveRankingCursor(int32_t mode, int32_t steps);
};


// The play data of the run in progress.
extern cStorySave PlayData;

// The slot list from the slot files: exists and the save date of each of
// the list's entries (99 in the game); a file that does not load shows as
// missing.
void ScanSaveSlots(cCheckedVector<cSaveSlotInfo>& slots);
// A new story run: reset, the world map's start cell, lap 0, the story's lives.
void NewGameData(cStorySave& data);
// Tells that a file of the player's could not be saved or read: fmt (one
// "%s", the path) in the error log and in an error box.
void ReportFileFailure(const char* fmt, const char* path);

// Digits of the magnitude, 1 to 10.
int32_t CountDigits(int32_t value);
// Decimal text with at least width digits (leading zeros blank unless
// zeroPad, the last digit always shown), "-" for a negative value and "+"
// for another when plusSign. buf holds at least 13 bytes.
void FormatDigits(char* buf, size_t size, int32_t value, int32_t width, bool zeroPad, bool plusSign);
