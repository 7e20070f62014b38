#include "game/data/EffectEntry.h"

#include <cmath>
#include <utility>

#include "game/data/records/Database.h"

namespace {

// Step per frame of a ramp from start to end over time tenths of a second.
// The editor allows 1 to 9999 tenths, but the default records hold 0: a run
// time of 0 (or a damaged negative one) would divide by zero. Such a ramp has
// no time to run, so its step covers the whole distance at once, and at least
// 1 so that a ramp whose start equals its end also passes its end.
double RampStep(int32_t start, int32_t end, int32_t time)
{
    double distance = std::fabs(static_cast<double>(end) - static_cast<double>(start));
    if (time <= 0)
        return distance > 1.0 ? distance : 1.0;
    return distance / (static_cast<double>(time) * 6.0);
}

// Kinds whose start and end can be exchanged to run backwards: all but the
// two blink kinds (6 "点滅", 14 "半透明").
bool CharaKindReverses(int32_t kind) { return kind >= 1 && kind <= 16 && kind != 6 && kind != 14; }

} // namespace

void BuildCharaEffectEntry(cEffectEntry& entry, int32_t i, int mode)
{
    cDbCharaEffect& rec = mode == 1 ? Database.m_CharaEffectsRev.At(i) : Database.m_CharaEffects.At(i);
    entry.m_nIndex = i;
    entry.m_pRecord = &rec;
    int32_t kind = rec.m_nKind;
    if (kind < 1 || kind > kCharaEffectKindCount)
        return;
    int32_t* p = rec.m_Params;
    if (mode == 1 && CharaKindReverses(kind))
        std::swap(p[1], p[2]);
    if (kind == 6 || kind == 14) {
        // Blinking runs a plain clock from 0 to the run time in tenths.
        entry.m_nStart = 0;
        entry.m_nEnd = p[0];
        entry.m_dValue = 0;
        entry.m_dStep = 1.0 / 6.0;
        entry.m_nState1 = 0;
        entry.m_nState2 = 0;
        return;
    }
    entry.m_nStart = p[1];
    entry.m_nEnd = p[2];
    entry.m_dValue = p[1];
    entry.m_dStep = RampStep(p[1], p[2], p[0]);
    if (kind == 4 || kind == 5)
        entry.m_nState1 = 0;  // wave phase
}

void BuildScrEffectEntry(cEffectEntry& entry, int32_t i, int mode)
{
    cDbScrEffect& rec = mode == 1 ? Database.m_ScrEffectsRev.At(i) : Database.m_ScrEffects.At(i);
    entry.m_nIndex = i;
    entry.m_pRecord = &rec;
    int32_t kind = rec.m_nKind;
    int32_t* p = rec.m_Params;
    bool ramp = (kind >= 4 && kind <= 7) || (kind >= 9 && kind <= 13);
    if (mode == 1) {
        if (kind == 1) {
            // "移動": both coordinate pairs change places.
            std::swap(p[1], p[3]);
            std::swap(p[2], p[4]);
        } else if (ramp) {
            std::swap(p[1], p[2]);
        }
    }
    if (ramp) {
        entry.m_nStart = p[1];
        entry.m_dValue = p[1];
        entry.m_dStep = RampStep(p[1], p[2], p[0]);
        if (kind == 6 || kind == 7)
            entry.m_nState1 = 0;  // wave phase
        return;
    }
    switch (kind) {
    case 1:  // "移動": the value counts the time in tenths; the position starts at the start point
        entry.m_dValue = 0;
        entry.m_dStep = 1.0 / 6.0;
        entry.m_nState1 = p[1];
        entry.m_nState2 = p[2];
        break;
    case 2:  // "振動（横）", "振動（縦）": offset 0, direction 0
    case 3:
        entry.m_dValue = 0;
        entry.m_dValue2 = 0;
        entry.m_dStep = 1.0 / 6.0;
        entry.m_nState1 = 0;
        break;
    case 8:  // "点滅": counter 0, hidden first
        entry.m_dValue = 0;
        entry.m_dStep = 1.0 / 6.0;
        entry.m_nState1 = 0;
        entry.m_nState2 = 0;
        break;
    default:
        break;
    }
}
