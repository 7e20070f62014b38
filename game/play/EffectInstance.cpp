/*
 * Plays a database effect as an animation on the field. Create or CreateAtHit must run first: they
 * fix the index, place and size and hand the effect's frame table to the player. Draw then both
 * steps the animation and paints it, and returns 1 once the effect is over, 0 while it goes on.
 */
#include "game/play/EffectInstance.h"

#include <algorithm>

#include "common/render/DDBlt.h"
#include "common/util/Random.h"
#include "game/data/FrameTables.h"
#include "game/data/GameGlobals.h"
#include "game/data/records/Database.h"
#include "game/play/GraphicRef.h"
#include "game/play/PlayScene.h"

namespace {
// The record of an effect index; a bad index is reported and gives effect 0.
const cDbEffect& EffectRecord(int32_t effect) { return Database.m_Effects.At(effect); }

// Storing 0 for a bad index here keeps the lookups in later Draw calls from reporting it again
// each time.
int32_t CheckedIndex(int32_t effect)
{
    if (Database.m_Effects.InRange(effect))
        return effect;
    Database.m_Effects.At(effect);  // the bad-index report
    return 0;
}
}

void cEffectInstance::Create(int32_t effect, double x, double y, int32_t w, int32_t h, int32_t pause)
{
    m_nEffect = CheckedIndex(effect);
    m_dX = x;
    m_dY = y;
    m_nWidth = w;
    m_nHeight = h;
    m_bPause = pause;
    // Width alone decides on stretching; Draw then cuts frames at the record's size, not at this
    // one.
    m_bScaled = w != EffectRecord(m_nEffect).m_nWidth ? 1 : 0;
    SetupFrames(m_nEffect);
}

void cEffectInstance::CreateAtHit(int32_t effect, const cRectD& attacker, const cRectD& victim, int32_t multiplier)
{
    m_nEffect = CheckedIndex(effect);
    const cDbEffect& rec = EffectRecord(m_nEffect);
    const bool grow = rec.m_bAllowGiant && multiplier > 1;
    const int32_t m = rec.m_bAllowGiant ? std::max(multiplier, 1) : 1;
    m_nWidth = grow ? multiplier * rec.m_nWidth : rec.m_nWidth;
    m_nHeight = grow ? multiplier * rec.m_nHeight : rec.m_nHeight;
    m_bScaled = grow ? 1 : 0;
    m_bPause = 0;
    double left = 0, top = 0, right = 0, bottom = 0;
    const bool overlap = attacker.left <= victim.right && victim.left <= attacker.right &&
                         attacker.top <= victim.bottom && victim.top <= attacker.bottom;
    if (overlap) {
        left = std::max(attacker.left, victim.left);
        right = std::min(attacker.right, victim.right);
        top = std::max(attacker.top, victim.top);
        bottom = std::min(attacker.bottom, victim.bottom);
    }
    // Centre of the overlap in whole pixels, edges included: 100 to 109 gives 100 + 5, and a
    // 32-wide effect starts at 89.
    m_dX = left + static_cast<int32_t>((right - left + 1) / 2) - m_nWidth / 2;
    m_dY = top + static_cast<int32_t>((bottom - top + 1) / 2) - m_nHeight / 2;
    // A spread of 4 pixels each way per size step: a multiplier of 3 gives -12 to 12.
    m_dX += Rand() % (8 * m + 1) - 4 * m;
    m_dY += Rand() % (8 * m + 1) - 4 * m;
    SetupFrames(m_nEffect);
}

void cEffectInstance::SetupFrames(int32_t effect)
{
    // With no tables at all the player gets one empty sequence.
    cCheckedVector<cAnimeSequence> one(1);
    if (EffectFrameTables.InRange(effect))
        one.At(0) = EffectFrameTables.At(effect);
    else if (!EffectFrameTables.empty())
        one.At(0) = EffectFrameTables.At(effect);  // the bad-index report, then effect 0
    m_Player.SetSequences(one);
    m_Player.Start(0, 1);
}

int32_t cEffectInstance::Draw(DDSURFACEDATA* target, int32_t frozen)
{
    const cDbEffect& rec = EffectRecord(m_nEffect);
    if (rec.m_Patterns.empty())
        return 1;
    // Frozen, the current frame stays, unless the world waits for this very
    // effect (it plays once meanwhile); an animation at its end ends anyway.
    int32_t frame = m_Player.GetValue();
    if (!frozen || m_bPause || frame < 0)
        frame = m_Player.Update();
    if (frame < 0)
        return 1;
    const cPlayScene& play = Play();
    const int32_t x = static_cast<int32_t>(m_dX - play.Screen().AxisX().m_dPos);
    const int32_t y = static_cast<int32_t>(m_dY - play.Screen().AxisY().m_dPos);
    // Effect e has surfaces 2e - 2 (its image) and 2e - 1 (a copy to stretch from).
    const int32_t base = 2 * m_nEffect - 2;
    // Without its surfaces an effect still runs through its animation, only unseen; effect 0, with
    // -2 and -1, is such a case.
    if (!EffectSurfaces.InRange(base + 1))
        return 0;
    if (m_bScaled) {
        DDSURFACEDATA* src = &EffectSurfaces.At(UseAlternativeSheets() ? base + 1 : base);
        // Frames lie side by side in the sheet, so frame 3 of a 32-wide effect starts at 96. An
        // enlarged m_nWidth would miss them, hence the record's size for the source.
        DDBltStretch(target, x, y, m_nWidth, m_nHeight, src, frame * rec.m_nWidth, 0, rec.m_nWidth, rec.m_nHeight, 1);
    } else {
        DDBlt(target, x, y, m_nWidth, m_nHeight, &EffectSurfaces.At(base), frame * m_nWidth, 0, 1);
    }
    return 0;
}
