// The ranking of one stage in one play mode: five categories (score, time
// left, clear time, HP left, SP left), each a list of places with a name and
// a value, ranked higher-first or lower-first by the category's order flag.
//
// Records: cRankingEntry (2 blocks: used, value; 1 string: name), a category
// cRankingList (1 block: the order flag; then the place count and the places)
// and cRanking (nothing declared; the category count and the categories).
#pragma once
#include <cstdint>
#include <vector>

#include "common/record/SerialData.h"

struct DDSURFACEDATA;

constexpr int32_t kRankingCategoryCount = 5;
constexpr int32_t kRankingPlaceCount = 20;

enum eRankingCategory : int32_t {
    RANKING_SCORE = 0,
    RANKING_TIME_LEFT = 1,
    RANKING_CLEAR_TIME = 2,  // hundredths of a second; smaller ranks higher
    RANKING_HP_LEFT = 3,
    RANKING_SP_LEFT = 4,
};

// One place of a category.
class cRankingEntry : public cSerialData {
public:
    int32_t m_bUsed = 0;   // the place holds a result
    cString m_strName;
    int32_t m_nValue = 0;

    // An empty place.
    cRankingEntry();
    cRankingEntry(const cRankingEntry& src);
    cRankingEntry& operator=(const cRankingEntry& src) = default;
    void DeclareFields(uint32_t version) override;
};

// One category: its order and its places.
class cRankingList : public cSerialData {
public:
    // In a file beyond the counts: the entry count.
    static constexpr size_t kMinTailBytes = 4;
    int32_t m_nOrder = 0;  // 1: a larger value ranks higher; 0: a smaller one
    cCheckedVector<cRankingEntry> m_Entries;

    // Order 0 and 20 empty places.
    cRankingList();
    cRankingList(const cRankingList& src);
    cRankingList& operator=(const cRankingList& src) = default;
    void DeclareFields(uint32_t version) override;
    // Reset (order 0) and exactly 20 empty places.
    void SetDefault();
    // Base part, then the places; false when the file is damaged.
    bool Load(cDataFile& file) override;
    bool Save(cDataFile& file) override;

    // The place a result of this value would take: the first place that is
    // empty or whose value it beats (a tie does not beat); -1 when none.
    int32_t FindRank(int32_t value) const;
    // Puts the result into its place and drops the last place, so the list
    // keeps its length; a result that does not rank changes nothing.
    void Insert(const char* name, int32_t value);
    // The category in a window 270 x 350 at (x + 1, y + 1) (RankingView.cpp):
    // its title, each used place's number, name and value on 16-pixel rows,
    // the category hint under the last place when play mode `mode` shows
    // more than one category, and the cursor on row highlight (-1: none).
    void Draw(DDSURFACEDATA* lpSurface, int32_t x, int32_t y, int32_t category, int32_t highlight,
              int32_t mode) const;
};

// The categories of one ranking file.
class cRanking : public cSerialData {
public:
    // In a file beyond the counts: the list count.
    static constexpr size_t kMinTailBytes = 4;
    cCheckedVector<cRankingList> m_Lists;

    // The default ranking (SetDefault).
    cRanking();
    cRanking(const cRanking& src);
    cRanking& operator=(const cRanking& src) = default;
    void DeclareFields(uint32_t version) override;
    // Five default categories with the orders 1, 1, 0, 1, 1.
    void SetDefault();
    // Base part, then the categories; a file of version 180 or older is
    // brought to five categories, 3 and 4 ranking higher values first.
    // False when the file is damaged (this ranking unchanged).
    bool Load(cDataFile& file) override;
    bool Save(cDataFile& file) override;

    // The ranking file of a stage in play mode 0 to 2 (RankingView.cpp). A
    // mode without a ranking folder, a missing or damaged file: the default
    // ranking and false.
    bool LoadForMode(int32_t mode, const char* stageKey);
    // False when the mode has no ranking folder or the file was not written.
    bool SaveForMode(int32_t mode, const char* stageKey);
    // Category `category` through its list; nothing for a category the file lacks.
    void Draw(DDSURFACEDATA* lpSurface, int32_t x, int32_t y, int32_t category, int32_t highlight,
              int32_t mode) const;
};

// The ranking file of a stage key in play mode 0 to 2: the mode's folder, the
// key without its folder part and "rkg" ("data\\stg4\\Cave." ->
// "user_data\\story\\Cave.rkg"). False for another mode, a path too long, or
// a name the key makes that the data path check refuses (a device name, a
// colon; reported there): nothing of it is read or written.
bool MakeRankingPath(char* out, size_t size, int32_t mode, const char* stageKey);
// The result window of a cleared stage at (x, y) (RankingView.cpp): one
// 16-pixel row per value that the stage ranks (its own ranking flags) and
// that play mode `mode` shows (every flagged value in a stage test play),
// its name (term texts 5 to 9) and this clear's value from the play data
// (the clear time as time text); the rank marker at the window's left edge
// on the row of each value whose rank (ranks, one per category) is not -1.
// Nothing when no value is shown.
void DrawStageResult(DDSURFACEDATA* lpSurface, int32_t x, int32_t y, const std::vector<int32_t>& ranks, int32_t mode,
                     bool testPlay);
// A time in hundredths of a second as "MM:SS.hh" (minutes and seconds at
// least two digits, hundredths exactly two).
void FormatRankingValue(char* out, size_t size, int32_t hundredths);

