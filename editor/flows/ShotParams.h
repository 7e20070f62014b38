// The three parameter edits of a shot's formation (or motion): what each
// shows when a formation is chosen. The definitions of the chosen entry
// relabel, re-range and enable them; the values shown are kept inside the
// new ranges, and only a change from an earlier choice (not the first set-up
// of a dialog, not the same entry chosen again) gives them the defaults.
#pragma once
#include <cstdint>

#include "game/data/records/EffectParamDef.h"

struct cShotParamView {
    const char* m_lpLabel = "";   // empty: the parameter is not used
    bool m_bEnabled = false;
    int32_t m_nMin = 0;
    int32_t m_nMax = 0;
    int32_t m_nValue = 0;
};

// Definition p (0..2) of entry n; the empty definition outside the table.
using ShotParamDefOf = const cEffectParamDef& (*)(int32_t n, int32_t p);

// The three edits for entry `chosen`, given the entry they were last set up
// for (-1 none) and the values they show now.
void SetUpShotParams(ShotParamDefOf defOf, int32_t chosen, int32_t remembered, const int32_t shown[3],
                     cShotParamView out[3]);

// Where graphic n of the shot sheet lies: 30 cells of 16 x 16 down each
// column, columns 32 dots apart (the mirrored cells beside them).
void ShotGraphicSource(int32_t n, int32_t& x, int32_t& y);

// The position of palette entry nEntry in a list of the entries 1 and up of
// a palette list of nCount (entry 0 included): the first for a number below
// 1 (no entry chosen yet), none (-1) for a number past the list.
int32_t EntryPos(int64_t nEntry, int32_t nCount);
