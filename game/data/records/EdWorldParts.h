// The records a world map holds: a chip definition (cEdWorldChip), an event
// placed on one cell (cEdWorldEvent) and one page of an event
// (cEdWorldEventPage), with the name tables of the page values.
#pragma once
#include <cstdint>

#include "common/record/SerialData.h"

// Event types of a page, ended by an empty name.
extern const char* const WorldEventTypeNames[4];
// What clearing a world does, ended by an empty name.
extern const char* const AfterLastStageNames[4];

enum eWorldEventType : int32_t {
    WORLD_EVENT_WORLD = 0,  // a stage can be started here
    WORLD_EVENT_ROAD = 1,
    WORLD_EVENT_WALL = 2,
};

// A chip definition: its picture in "bmp\\WorldMapChip.bmp" (cell g mod 5,
// g / 5 of 32 x 32 pixels) and whether the hero may enter it. 3 blocks, 2
// strings, no tail.
class cEdWorldChip : public cSerialData {
public:
    int32_t m_nReserved = 0;    // stored, never used
    int32_t m_bImpassable = 0;  // 1: the hero may not enter a cell of this chip
    int32_t m_nGraphic = 0;     // picture number
    cString m_strReserved;      // stored, never used
    cString m_strName;

    // Every member 0, both strings empty.
    cEdWorldChip();
    cEdWorldChip(const cEdWorldChip& src);
    cEdWorldChip& operator=(const cEdWorldChip& src) = default;
    void DeclareFields(uint32_t version) override;
    void Validate() {}
};

// One page of an event: what the event is while the page shows, and when the
// page shows (a world cleared, a common variable, the total score). 10 blocks
// before version 209, 11 from it; 2 strings; no tail.
class cEdWorldEventPage : public cSerialData {
public:
    int32_t m_nType = 0;          // eWorldEventType
    int32_t m_nGraphic = 0;       // row of the picture in the event image
    int32_t m_nWorldNumber = 0;   // 0 to 999; 0: no number (cleared from the start)
    int32_t m_bPassUncleared = 0; // the hero may walk past before clearing it
    int32_t m_bReplayable = 0;    // the stage may be played again after clearing
    int32_t m_nGameClear = 0;     // 0 nothing, 1 second playthrough, 2 back to the title
    int32_t m_nNeedWorld = 0;     // shown once world N is cleared; 0 always
    int32_t m_nNeedVariable = 0;  // common variable compared; 0 none
    int32_t m_nNeedValue = 0;     // -999999 to 999999
    int32_t m_nNeedCompare = 0;   // comparison code of the flow vocabulary
    int32_t m_nNeedScore = 0;     // from 209: total score at least N
    cString m_strWorldName;
    cString m_strStartStage;      // stage file the world starts, relative to the working folder

    // Every member 0, both strings empty.
    cEdWorldEventPage();
    cEdWorldEventPage(const cEdWorldEventPage& src);
    cEdWorldEventPage& operator=(const cEdWorldEventPage& src) = default;
    void DeclareFields(uint32_t version) override;
    // Base part; pages of files before 209 have no total-score condition.
    bool Load(cDataFile& file) override;
    void Validate() {}
};

// An event on one cell with its pages (at least one). 2 blocks and 1 string,
// then the page count and the pages.
class cEdWorldEvent : public cSerialData {
public:
    // In a file beyond the counts: the page count.
    static constexpr size_t kMinTailBytes = 4;
    int32_t m_nX = 0;  // cell column
    int32_t m_nY = 0;  // cell row
    cString m_strName;
    cCheckedVector<cEdWorldEventPage> m_Pages;

    // Position (0, 0), no name, one fresh page.
    cEdWorldEvent();
    cEdWorldEvent(const cEdWorldEvent& src);
    // Position, name and a deep copy of the pages.
    cEdWorldEvent& operator=(const cEdWorldEvent& src) = default;
    void DeclareFields(uint32_t version) override;
    // Reset; exactly one page (the first kept, else a fresh one); Validate.
    void SetDefault();
    // Base part, the pages, Validate. False when the file is damaged.
    bool Load(cDataFile& file) override;
    // Validate, base part, the page count and the pages.
    bool Save(cDataFile& file) override;
    // Validates each page.
    void Validate();
};

// The list readers: the 4-byte count, then each element declared for the
// current version, cleared (an event also given its one page) and loaded.
// The list is replaced only when every element loaded.
bool ReadChipList(cCheckedVector<cEdWorldChip>& list, cDataFile& file);
// At most maxCount events (placed ones one per cell, templates 99).
bool ReadEventList(cCheckedVector<cEdWorldEvent>& list, cDataFile& file, uint32_t maxCount);
bool ReadEventPageList(cCheckedVector<cEdWorldEventPage>& list, cDataFile& file);
