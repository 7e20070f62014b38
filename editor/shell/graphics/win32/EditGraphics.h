// The editor's graphic sheets as drawing surfaces: EditGraphics (the 33
// sheets of EditGraphicsTable.h, loaded with the project) and
// EditCharaExcSurfaces (two surfaces per chara special bitmap record: 2i
// plain, 2i + 1 mirrored by its cells). The map view, the palette windows,
// the data sheets and the chip picker draw from them. Window thread only.
#pragma once
#include <cstdint>

#include "common/util/CheckedVector.h"
#include "common/window/win32/GdiSurface.h"
#include "editor/shell/graphics/EditGraphicsTable.h"
#include "game/data/records/DbCharaExcBmp.h"

struct cEditGraphic {
    char m_szFile[260] = "";   // the file loaded (entries 0 and 23 take the documents' names)
    cGdiSurface m_Surface;     // empty while not loaded
};

extern cEditGraphic EditGraphics[kEditSheetCount];
// The game's own list of this name holds renderer surfaces; the editor's
// are drawing surfaces.
extern cCheckedVector<cGdiSurface> EditCharaExcSurfaces;

// Loads sheets 0 to 32 in order: sheet 0 from stageBack and sheet 23 from
// worldBack (released and skipped when the name is empty, when it names a
// place outside the working folder, or when it does not load), every other
// sheet from its file (an error box "%s が読み込めません！" and false at the
// first that does not load), then composes the picker sources.
bool LoadEditGraphics(const char* stageBack, const char* worldBack);
// Sheet 0 or 23 again from a new file name (a stage or world map whose
// background changed); an empty or refused name releases it. True when the
// sheet holds the file afterwards.
bool ReloadBackSheet(int32_t index, const char* file);
// Composes the five picker sources from the loaded sheets: each cleared to
// colour 0, the copies of PickerSourceCopies, the mask made from colour 0.
bool ComposePickerSources();
// Releases every sheet.
void ReleaseEditGraphics();

// Releases list and fills it with two surfaces per record of table: for each
// record from 1 on with a file name, 2i plain and 2i + 1 mirrored by cells of
// 32 (32 x the giant size for giant cells), both 8 bits with their masks.
// "%s の読み込みに失敗！" with the record's file and false at the first that
// does not load (a path outside the working folder counts as such).
bool LoadCharaExcBitmaps(cCheckedVector<cGdiSurface>& list, const cCheckedVector<cDbCharaExcBmp>& table);
