// The kinds of character effects (1 to 16) and screen effects (1 to 13): their
// names, a note on their drawing speed with and without Direct3D, and five
// parameter definitions per kind. Kind 0 is no effect: no name, no note, five
// empty definitions. Parameter 0 of every kind is its running time in tenths
// of a second.
//
// The tables are constant data, complete before any code runs (also before
// the constructors of other global objects), and never change.
#pragma once
#include <cstdint>

#include "game/data/records/EffectParamDef.h"

constexpr int kCharaEffectKindCount = 16;  // kinds 1 .. 16
constexpr int kScrEffectKindCount = 13;    // kinds 1 .. 13
constexpr int kEffectParamCount = 5;       // parameters per kind

// Names by kind - 1; the entry after the last kind is the empty text ending the list.
extern const char* const CharaEffectKindNames[kCharaEffectKindCount + 1];
// Notes by kind - 1 ("Direct3D有効時：...\nDirect3D無効時：..."), then an empty text.
extern const char* const CharaEffectNotes[kCharaEffectKindCount + 1];
// Definitions by kind x 5 + parameter, kinds 0 .. 16.
extern const cEffectParamDef CharaEffectParams[(kCharaEffectKindCount + 1) * kEffectParamCount];

extern const char* const ScrEffectKindNames[kScrEffectKindCount + 1];
extern const char* const ScrEffectNotes[kScrEffectKindCount + 1];
extern const cEffectParamDef ScrEffectParams[(kScrEffectKindCount + 1) * kEffectParamCount];

// Lookups by kind (and parameter 0 .. 4). A kind or parameter outside the
// table gives the empty text or the empty definition, never a stray read.
const char* CharaEffectKindName(int32_t kind);
const char* CharaEffectNote(int32_t kind);
const cEffectParamDef& CharaEffectParam(int32_t kind, int32_t param);
const char* ScrEffectKindName(int32_t kind);
const char* ScrEffectNote(int32_t kind);
const cEffectParamDef& ScrEffectParam(int32_t kind, int32_t param);
