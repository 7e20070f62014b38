// cEffectInstance: one animation of the database's Effect table played once
// at a stage position, by the effect command or between a chara and what
// hit it. The play scene keeps them in its effect list and draws them every
// frame until their animation has ended. Game thread (or the pause thread
// while it draws).
#pragma once
#include <cstdint>

#include "common/util/AnimePlayer.h"
#include "game/play/GameObject.h"

struct DDSURFACEDATA;

class cEffectInstance {
public:
    // Effect index at stage (x, y) (top-left), drawn w x h; pause: the
    // command stops the world while it plays. A bad index is reported and
    // effect 0 used.
    void Create(int32_t effect, double x, double y, int32_t w, int32_t h, int32_t pause);
    // A hit effect centred on the overlap of the two hit rectangles (around
    // (0, 0) when they do not overlap), with a jitter of 4 pixels (times the
    // size): a record that allows giant size grows with the multiplier.
    void CreateAtHit(int32_t effect, const cRectD& attacker, const cRectD& victim, int32_t multiplier);
    // The effect's frames into the player, started from the first.
    void SetupFrames(int32_t effect);
    // Draws the current frame; frozen: without advancing, unless the world
    // waits for this effect. 1 when the animation has ended (nothing drawn
    // then).
    int32_t Draw(DDSURFACEDATA* target, int32_t frozen);

    int32_t m_nEffect = 0;
    double m_dX = 0, m_dY = 0;
    int32_t m_nWidth = 0, m_nHeight = 0;
    int32_t m_bScaled = 0;
    cAnimePlayer m_Player;
    int32_t m_bPause = 0;
};
