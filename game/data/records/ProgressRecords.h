// The small records of the play data: the best score of a stage by name
// (cStageScore), the progress of one challenge world (cProgressEntry) and the
// summary of one story save slot (cSaveSlotInfo).
#pragma once
#include <cstdint>

#include "common/record/SerialData.h"

// The best score of one stage: 1 block, 1 string, no tail. The name is the
// key of the list (compared byte by byte).
class cStageScore : public cSerialData {
public:
    cString m_strStage;
    int32_t m_nScore = 0;

    // Empty name, score 0.
    cStageScore();
    cStageScore(const cStageScore& src);
    cStageScore& operator=(const cStageScore& src) = default;
    void DeclareFields(uint32_t version) override;
};

// One challenge world: cleared and best score; 2 blocks, no strings. Entry
// n - 1 of the list belongs to world n.
class cProgressEntry : public cSerialData {
public:
    int32_t m_bCleared = 0;
    int32_t m_nBestScore = 0;

    // 0, 0.
    cProgressEntry();
    cProgressEntry(const cProgressEntry& src);
    cProgressEntry& operator=(const cProgressEntry& src) = default;
    void DeclareFields(uint32_t version) override;
};

// A date and time laid out as the system's structure (eight 16-bit values:
// year, month, day of week, day, hour, minute, second, millisecond).
struct cSaveTime {
    uint16_t wYear = 0, wMonth = 0, wDayOfWeek = 0, wDay = 0;
    uint16_t wHour = 0, wMinute = 0, wSecond = 0, wMilliseconds = 0;
};
static_assert(sizeof(cSaveTime) == 16, "the system's date-and-time structure is 16 bytes");

// The summary of one story save slot in the slot list: whether its file
// exists (the only declared field) and its save date (filled when the slots
// are scanned or saved).
class cSaveSlotInfo : public cSerialData {
public:
    int32_t m_bExists = 0;
    cSaveTime m_Date;

    // No file, date zero.
    cSaveSlotInfo();
    cSaveSlotInfo(const cSaveSlotInfo& src);
    cSaveSlotInfo& operator=(const cSaveSlotInfo& src) = default;
    void DeclareFields(uint32_t version) override;
};
