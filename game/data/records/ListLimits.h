// The most elements the editor makes of each list a data file holds. A file
// whose count passes one is damage: its reader refuses it with a report line
// before any element is read (SerialData.h, ReadListCount), so that what a
// file can make a reader hold is bounded by what the editor makes, not by
// the count a file claims. The editor's own limits are these numbers too.
#pragma once
#include <cstdint>

// A database table: record 0 and up to 999 shown records.
constexpr uint32_t kMaxDbRecords = 1000;
// The animation sets show their record 0: 999 in all.
constexpr uint32_t kMaxDbAnimeSets = 999;
constexpr uint32_t kMaxDbSwordTypes = 99;
// The patterns of an animation or an effect, the positions of a sword type.
constexpr uint32_t kMaxDbPatterns = 99;

// A palette list: entry 0 and up to 999 entries.
constexpr uint32_t kMaxPaletteEntries = 1000;
// The appearance conditions of an entry, the start conditions and the key
// conditions of a flow.
constexpr uint32_t kMaxConditions = 99;
// A chara's flows (also those an item's flow change holds).
constexpr uint32_t kMaxFlows = 999;
// A flow's commands, an item's effects.
constexpr uint32_t kMaxCommands = 999;

// A stage's sides in cells: a placed list holds at most one object per cell.
constexpr uint32_t kMaxStageSide = 512;
constexpr uint32_t kMaxBackgrounds = 8;
constexpr uint32_t kMaxStageVariables = 255;

// A world map's sides in cells (one placed event per cell), its template
// events and the pages of an event.
constexpr uint32_t kMaxWorldMapWidth = 200;
constexpr uint32_t kMaxWorldMapHeight = 150;
constexpr uint32_t kMaxWorldTemplates = 99;
constexpr uint32_t kMaxEventPages = 99;

// A story's best scores: one per stage that a page of the world map starts.
constexpr uint32_t kMaxBestScores = kMaxWorldMapWidth * kMaxWorldMapHeight * kMaxEventPages;
