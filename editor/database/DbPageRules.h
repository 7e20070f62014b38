// The rules of the database window's pages that need no window: the name a
// file gives its record, the ranges of an animation's sample graphic by its
// kind, the frame list an animation's preview plays, and the kind tables of
// the chara and screen effect pages (labels, ranges, defaults by kind).
#pragma once
#include <cstdint>

#include "common/util/AnimePlayer.h"
#include "common/util/String.h"
#include "game/data/records/DbAnime.h"
#include "game/data/records/EffectKinds.h"

// "ファイル名と同じ": the name a path gives (no folder, no extension). False,
// name untouched, for a path without an extension.
bool DbNameFromPath(const char* lpPath, cString& name);

// The sample graphic's controls for a graphic kind (0 block .. 4 special
// bitmap): the graphic number's range, whether the start frame is offered
// and its range, whether the chip picker is.
struct cDbGraphicRange {
    int32_t m_nNumberMin = 1;
    int32_t m_nNumberMax = 119;
    bool m_bCell = false;
    int32_t m_nCellMax = 19;
    bool m_bPick = true;
};
// nExcCount: the special bitmap table's record count (record 0 is none).
cDbGraphicRange DbGraphicRangeOf(int32_t kind, int32_t nExcCount);

// The preview's one frame list: each pattern's frame offset for its time in
// ticks of 1/60 s, then the code that starts the list again.
cAnimeSequence DbAnimePreviewFrames(const cDbAnime& anime);

// The kinds of one effect family as its page shows them: the names of the
// kind combo (ended by an empty text), the number of kinds, and the note and
// parameter definitions of a kind (a kind outside the table: empty ones).
struct cDbEffectKinds {
    const char* const* m_lpNames;
    int32_t m_nKinds;
    const char* (*m_fnNote)(int32_t kind);
    const cEffectParamDef& (*m_fnParam)(int32_t kind, int32_t param);
};
extern const cDbEffectKinds DbCharaEffectKinds;   // kinds 1 .. 16
extern const cDbEffectKinds DbScrEffectKinds;     // kinds 1 .. 13

// A kind applied to the five parameters shown: when the page remembers
// another kind (nRemembered not -1 and not kind) each parameter takes the
// kind's default and true is returned; nRemembered becomes kind either way.
// The kind first seen, and the same kind chosen again, keep the values.
bool DbApplyEffectKind(const cDbEffectKinds& kinds, int32_t& nRemembered, int32_t kind,
                       int32_t (&params)[kEffectParamCount]);
// The colour swatch of the colour-change kind: the editor palette's colour
// number for a shown value, held to the palette's 0 .. 255.
int32_t DbSwatchColour(int32_t value);
