// cEdWorldMap: the map of story mode, stored alone in "data\\WorldMap.dat": a
// grid of chip numbers, the chip definitions, the start cell, the background
// and the events placed on single cells, plus the template events of the
// editor's event palette (loaded and saved, never used by the game).
//
// File: version word; the record (8 blocks: width, height, pitch, pitch shift,
// start x, start y, background colour, background-image flag; 2 strings: name,
// background image); the chip list; the cell count and the cells (4 bytes
// each, row by row, each row `m_nPitch` long); the event list; the template
// list. The game reads it once at start-up and never writes it.
#pragma once
#include <cstdint>

#include "common/record/SerialData.h"
#include "game/data/records/EdWorldParts.h"

// The largest width and height a map may have. The editor makes maps of 20 to
// 200 by 15 to 150 cells; the bound keeps a damaged size from asking for a
// grid no file could fill.
constexpr int32_t kWorldMapMaxWidth = 1024;
constexpr int32_t kWorldMapMaxHeight = 1024;
constexpr int32_t kWorldMapDefaultChips = 10;

class cEdWorldMap : public cSerialData {
public:
    int32_t m_nWidth = 0;       // cells across
    int32_t m_nHeight = 0;      // cells down
    int32_t m_nPitch = 0;       // row length of m_Cells: the smallest power of two >= m_nWidth
    int32_t m_nPitchShift = 0;  // log2 of m_nPitch; cell (x, y) is element (y << shift) + x
    int32_t m_nStartX = 0;      // start cell of a new story and of each further playthrough
    int32_t m_nStartY = 0;
    int32_t m_nBgColour = 0;    // colour number of the game palette, 16 to 207
    int32_t m_bUseBgImage = 0;  // draw m_strBgImage over the colour
    cString m_strName;
    cString m_strBgImage;       // BMP path relative to the working folder

    cCheckedVector<cEdWorldChip> m_Chips;    // a cell's value indexes this list
    cCheckedVector<int32_t> m_Cells;         // m_nPitch x m_nHeight chip numbers
    cCheckedVector<cEdWorldEvent> m_Events;  // placed events
    cCheckedVector<cEdWorldEvent> m_Templates;

    // Declared for the current version, then SetDefault.
    cEdWorldMap();
    cEdWorldMap(const cEdWorldMap& src);
    cEdWorldMap& operator=(const cEdWorldMap& src) = default;
    cEdWorldMap& operator=(cEdWorldMap&& src) noexcept = default;

    // The 8 integers and 2 strings; the same list in every version.
    void DeclareFields(uint32_t version) override;
    // 20 x 15 map named "ワールド", start (9, 7), colour 16, ten chips
    // (0-4 "通行不可", 5-9 "通行可", picture = index), no events, one
    // template event "デフォルト".
    void SetDefault();
    // Reads the whole map, then Validate; a grid that does not fit the size
    // is laid out again for it (cells the file lacks are 0). False, with this
    // map unchanged, when the file is damaged or the size is not 1 to the
    // maximum in each direction.
    bool Load(cDataFile& file) override;
    // Validate, then the map in file order.
    bool Save(cDataFile& file) override;
    // Start moved into the map; placed events outside the map removed.
    void Validate();
    // Resizes the grid to width x height, keeping the overlapping cells (new
    // cells 0). False, nothing changed, unless 1 <= width <= kWorldMapMaxWidth
    // and 1 <= height <= kWorldMapMaxHeight.
    bool SetSize(int32_t width, int32_t height);

    // True when a world page (type 0) of a placed event starts a stage file
    // whose stage key is key (compared byte for byte).
    bool HasStage(const char* key) const;
    // The first placed event on cell (x, y) in list order; null when none.
    cEdWorldEvent* FindEventAt(int32_t x, int32_t y);
    template <class P>
    cEdWorldEvent* FindEventAtPoint(const P& pt) { return FindEventAt(pt.x, pt.y); }

    // Pitch shift of a width: how often width - 1 halves before it is 0.
    static int32_t PitchShiftFor(int32_t width);

private:
    bool LoadInto(cDataFile& file);
    void RepairGrid(int32_t storedPitch, int32_t storedShift);
};

// The game's world map, at its defaults until start-up loads "data\\WorldMap.dat".
extern cEdWorldMap WorldMap;

// The stage key of a world page's stage file: the extension removed, the
// last "-1" turned into "." (the text ends there), else "." appended.
cString WorldStageKey(const char* file);
