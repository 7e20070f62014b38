// cPlayScreen: what the play scene's screen shows of the world and over it:
// the two scroll axes (the screen's place on the block map, its ranges and
// the auto-scroll), the full-screen effect and the colour change of the
// presentation commands, and the dark overlay of player 1's sight. Owned by
// the play scene; game thread (or the pause thread while it draws).
#pragma once
#include <cstdint>

#include "common/render/DDSurface.h"
#include "game/play/EffectRamp.h"
#include "game/play/ScreenColor.h"
#include "game/play/ScrollAxis.h"

class cEdCommand;
class cEdStage;
class cGameObject;
class cGamePlayerChara;
class cPlayScene;

class cPlayScreen {
public:
    // ---- the scroll axes ----
    const cScrollAxis& AxisX() const { return m_AxisX; }
    const cScrollAxis& AxisY() const { return m_AxisY; }
    cScrollAxis& AxisX() { return m_AxisX; }
    cScrollAxis& AxisY() { return m_AxisY; }
    // The axes of a stage with subSteps sub-steps a frame: its size, the
    // block map's row pitch, the ranges and the auto-scroll. False (logged,
    // the program asked to close) for a stage of no size or one wider or
    // taller than 512 cells.
    bool SetAxes(const cEdStage& stage, int32_t subSteps);
    // The screen centred on an object, within the visible ranges.
    void CentreOn(const cGameObject& o);
    // The auto-scroll of both axes (once per sub-step).
    void Advance()
    {
        m_AxisX.Advance();
        m_AxisY.Advance();
    }
    // Both axes back at the map's corner (a new session).
    void ResetScroll() { m_AxisX.m_dPos = m_AxisY.m_dPos = 0; }

    // ---- the screen effect and the colour change ----
    // Starts screen effect index (0 ends the running one) in mode 0 plain,
    // 1 reversed, 2 there and back; loop repeats it.
    void StartScreenEffect(int32_t index, int32_t mode, int32_t loop);
    // The running screen effect over the finished frame (the scene's
    // background layers and player 1 are read); frozen: drawn without
    // advancing.
    void RunScreenEffect(cPlayScene& scene, int32_t frozen);
    const cEffectRamp& ScreenEffect() const { return m_ScreenEffect; }
    bool EffectRuns() const { return m_ScreenEffect.m_nIndex != 0; }
    // A colour change from the command's parameters.
    void StartScreenColor(const cEdCommand& cmd) { m_ScreenColor.Start(cmd); }
    // The colour change over everything (the frame's last step).
    void DrawScreenColor(int32_t frozen);
    const cScreenColor& ScreenColor() const { return m_ScreenColor; }
    // No screen effect or colour change carries over into a new stage:
    // drawing goes back to the real back buffer and an 8-bit screen to its
    // own palette.
    void StopEffects();

    // ---- player 1's sight ----
    // The dark overlay with its clear window for a player's sight mode (none
    // without one); one that cannot be made closes the program.
    void CreateSight(const cGamePlayerChara* p);
    // The part of the overlay that puts the window on the player.
    void DrawSight(DDSURFACEDATA* target, const cGamePlayerChara* p);
    void ReleaseSight();
    const DDSURFACEDATA& SightOverlay() const { return m_SightOverlay; }

private:
    cScrollAxis m_AxisX, m_AxisY;
    cEffectRamp m_ScreenEffect;  // the running screen effect (index 0 none)
    cScreenColor m_ScreenColor;
    DDSURFACEDATA m_SightOverlay{}, m_SightMask{};
};
