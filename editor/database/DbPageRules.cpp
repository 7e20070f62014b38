/*
 * Holds page rules as plain functions of their arguments, without touching a window. The effect
 * kind tables bundle names, count and lookup functions, so DbApplyEffectKind serves both effect
 * families with one piece of code.
 */
#include "editor/database/DbPageRules.h"

#include <algorithm>

#include "common/util/Path.h"

bool DbNameFromPath(const char* lpPath, cString& name)
{
    // Works on a copy, so name is written only on success; a null path counts as empty text.
    cString s(lpPath ? lpPath : "");
    StripDirectory(s);
    if (!RemoveExtension(s))
        return false;
    name = s;
    return true;
}

cDbGraphicRange DbGraphicRangeOf(int32_t kind, int32_t nExcCount)
{
    // Kinds without a case keep the struct's defaults: numbers 1 to 119, no start frame, picker
    // offered.
    cDbGraphicRange r;
    switch (kind) {
    case 1:
        r.m_bCell = true;
        r.m_nCellMax = 19;
        break;
    case 4:
        // Record 0 is none: a table of n records offers 1 .. n - 1 (at least 1,
        // so that the range stays a range).
        r.m_nNumberMax = std::max(1, nExcCount - 1);
        r.m_bCell = true;
        r.m_nCellMax = 239;
        r.m_bPick = false;
        break;
    default:
        break;
    }
    return r;
}

cAnimeSequence DbAnimePreviewFrames(const cDbAnime& anime)
{
    cAnimeSequence seq;
    for (const cDbAnimePattern& p : anime.m_Patterns) {
        cAnimeFrame f;
        f.m_nValue = p.m_nCell;
        // Tenths of a second become 1/60 s ticks: a time of 5 gives 30.
        f.m_nDuration = p.m_nTime * 6;
        seq.push_back(f);
    }
    // Added even when there are no patterns, so the sequence is never empty.
    cAnimeFrame restart;
    restart.m_nValue = kAnimeRestart;
    seq.push_back(restart);
    return seq;
}

const cDbEffectKinds DbCharaEffectKinds = {CharaEffectKindNames, kCharaEffectKindCount, CharaEffectNote,
                                           CharaEffectParam};
const cDbEffectKinds DbScrEffectKinds = {ScrEffectKindNames, kScrEffectKindCount, ScrEffectNote, ScrEffectParam};

bool DbApplyEffectKind(const cDbEffectKinds& kinds, int32_t& nRemembered, int32_t kind,
                       int32_t (&params)[kEffectParamCount])
{
    // Must be worked out before nRemembered is overwritten below; -1 means no kind has been seen
    // yet.
    const bool changed = nRemembered != -1 && nRemembered != kind;
    if (changed)
        for (int32_t i = 0; i < kEffectParamCount; ++i)
            params[i] = kinds.m_fnParam(kind, i).m_nDefault;
    nRemembered = kind;
    return changed;
}

int32_t DbSwatchColour(int32_t value) { return std::clamp<int32_t>(value, 0, 255); }
