// The run-time charas: cGameChara (what both kinds share: the definition
// copy, flows, targets, ground and jump state, knockback, status), the
// computer-operated cGameComChara (with its drop item) and the
// player-operated cGamePlayerChara. Charas are heap objects that stay where
// they were built until the play scene removes them (the chara list and the
// player vector hold pointers to them), so the raw links between them
// (targets, targeted-by lists, riders) never point into a moving container.
// Game thread only.
#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <list>
#include <vector>

#include "game/data/records/EdChara.h"
#include "game/data/records/EdCommand.h"
#include "game/data/records/EdCondition.h"
#include "game/data/records/EdKeyCond.h"
#include "game/data/records/EdMove.h"
#include "game/data/records/InputState.h"
#include "game/play/EffectRamp.h"
#include "game/play/GameFlow.h"
#include "game/play/GameItem.h"
#include "game/play/GameObject.h"

class cGameShot;
struct cGraphicRef;
struct DDSURFACEDATA;

// One entry of the same-attacker immunity list.
struct cImmunity {
    int32_t m_nAttacker = 0;
    int32_t m_nCount = 0;
};

// A running command animation (started through a flow's animation link),
// tagged with the serial of the flow that started it.
struct cCommandAnime {
    cAnimePlayer m_Anime;
    int8_t m_bHold = 0;
    int32_t m_nFrames = 0;       // frames of the lead-in still to run
    int32_t m_nCommandTime = 0;  // frames
    int32_t m_nSerial = 0;
    int32_t m_bPaused = 0;
};

// Where one key log is looked at by the key-sequence matcher: a run (0 the
// newest) and the frames of that run at or before the position.
struct cKeyCursor {
    int32_t m_nRun = 0;
    int32_t m_nRemain = 0;
};
typedef std::array<cKeyCursor, kKeyStateCount> cKeyCursors;

// Removes every occurrence of p from v, keeping the order; 1 when one was there.
template <class T>
int32_t RemoveFromPtrList(std::vector<T*>& v, const T* p)
{
    const auto end = std::remove(v.begin(), v.end(), p);
    if (end == v.end())
        return 0;
    v.erase(end, v.end());
    return 1;
}

// A percentage per frame as a rate per sub-step (p x 0.01 / N).
double PercentToRate(int32_t p);
// hbl (16 dots) to dots.
int32_t HblToDots(int32_t n);
// The direction code of a flow's start key direction (0 no key: the facing
// direction, 1..8 the eight directions, 9 none of them: 0).
int32_t KeyDirToMoveDir(int32_t keyDir, int32_t facing);

// The last block-map scan of one edge of a chara (0 left, 1 right, 2 top,
// 3 bottom), kept for the play scene's block collision: it answers again
// while everything the scan reads is the same (the edge's ends, the
// chara's size multiplier, base size and faction, and the version of the
// map's cell attributes). A chara that stands or creeps by fractions of a
// pixel repeats its scans over many sub-steps.
struct cEdgeScanMemo {
    uint64_t version = 0;  // 0: nothing kept
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int32_t faction = 0, baseWidth = 0, baseHeight = 0;
    int32_t index = 0, attr = 0;
    int8_t giant = 0;
};

// A popup gauge of HP or SP.
struct cGauge {
    int32_t m_nFrames = 0;
    double m_dChange = 0;
    double m_dStep = 0;
    int32_t m_nLength = 0;
};

// The stage's hit-range sizes of one side (hero or enemies) that the
// definition's hit-range kind chooses from.
struct cRangeSizes {
    int32_t flyPos, flyW, flyH, walkPos, walkW, walkH;
    int32_t shotW, shotH;            // against shots
    int32_t shotCharaW, shotCharaH;  // the side's shots against charas
    int32_t ownW, ownH;              // kind 3
};

class cGameChara : public cGameObject {
public:
    cGameChara();
    cGameChara(const cGameChara& src);
    cGameChara& operator=(const cGameChara& src)
    {
        Assign(src);
        return *this;
    }
    ~cGameChara() override;

    void KeepFooting(int32_t newScale, int32_t oldScale) override;
    void SetCenter(double cx, double cy) override;
    void ArriveAt(double cx, double cy, cGameCommand* cmd) override;
    void SetCenterX(double cx) override;
    void ArriveAtX(double cx, cGameCommand* cmd) override;
    void SetCenterY(double cy) override;
    void ArriveAtY(double cy, cGameCommand* cmd) override;
    // Every chara field of src (flows re-pointed at this chara's definition).
    virtual void Assign(const cGameChara& src);
    virtual cGameItem* GetDropItem() { return nullptr; }
    virtual int32_t UpdatePosX() { return 0; }
    virtual int32_t UpdatePosY() { return 0; }
    virtual int32_t MoveX() { return 0; }
    virtual int32_t MoveY() { return 0; }
    virtual int32_t RunFlows(int32_t dying) { return 0; }
    virtual int32_t StartJump(cGameCommand* cmd) { return 0; }

    // ---- set-up (GameChara_setup.cpp) ----
    // The shared set-up: targets, tables, placement, status from def (may be null).
    void SetupCommon(const cEdChara* def, double px, double py, int32_t tag);
    // The base hit range against charas.
    void SetHitRect(int32_t bottomAligned, int32_t width, int32_t height);
    // The range against charas by the definition's hit-range kind.
    void SetBodyRange(int32_t flying, const cRangeSizes& sizes);
    // Builds the flow instances of list (mode 0 replaces; else inserts at
    // position, or appends when it is outside); the number of flows given.
    int32_t CreateFlows(const cCheckedVector<cEdFlow>& list, int32_t facing, int32_t mode, int32_t position);
    void AddFlow(const cEdFlow& flow);
    void RemoveFlow(int32_t index);
    int32_t DeleteFlows(int32_t id);
    void RelinkFlows();
    // The animation sequences of an animation set (a bad index uses set 0).
    void SetAnimeSet(int32_t index, int32_t force);
    void SetCellX(int32_t column);
    void SetCellY(int32_t row);
    void SetCell(int32_t column, int32_t row);
    void PlaceAtCell(int32_t cx, int32_t cy);
    // Size multiplier of the definition (0 taken as 1).
    int32_t Giant() const { return m_Def.m_byGiant > 0 ? m_Def.m_byGiant : 1; }

    // ---- movement (GameChara_move.cpp) ----
    void ApplyGravity();
    // 1 when standing on a block solid for this chara, else the riding flag.
    int32_t IsOnGround() const;
    void ClearContactFlags() { m_bLeft = m_bRight = m_bUp = m_bDown = 0; }
    void OnBlockBelow();
    void OnBlockAbove();
    void ResetVerticalMotion(int32_t mark);
    void SavePrevPos();
    void RestorePrevPos();
    void ApplyImpact(int32_t impact, double dx, double dy);
    void KnockbackVelocity(int32_t impact, double dx, double dy);
    void ApplyKnockbackY();
    void CountDownKnockbackX();
    void CountDownKnockbackY();
    // Jump speed (pixels per sub-step, negative up) for a height in pixels.
    double JumpSpeedForHeight(double h) const;
    double JumpSpeedForHbl(int8_t n) const;
    int32_t JumpFrames(int8_t n) const;

    // ---- steering (GameChara_steer.cpp) ----
    // +1 facing right, -1 facing left.
    int32_t FacingSign() const { return m_nFacing != 0 ? 1 : -1; }
    // The centre of the screen rectangle (screen pixels, integer halving).
    int32_t CentreX() const { return m_rcScreen.left + m_nDrawWidth / 2; }
    int32_t CentreY() const { return m_rcScreen.top + m_nDrawHeight / 2; }
    // On the target chara: the point a charge or homing move of cmd aims at
    // (its centre plus the command's offset); an axis that the move keeps
    // still is not written.
    void HomingTargetPoint(double& x, double& y, const cGameCommand& cmd) const;
    // The command's speeds and facing request toward the point on both axes,
    // on x only, on y only; test: with the move's "ブレを防止", arriving puts
    // the centre on the point and stops the command.
    void HomeBoth(cGameCommand& cmd, const cGameChara* chara, double x, double y, int32_t invert, int32_t test);
    void HomeX(cGameCommand& cmd, const cGameChara* chara, double x, int32_t invert, int32_t test);
    void HomeY(cGameCommand& cmd, const cGameChara* chara, double y, int32_t invert, int32_t test);
    // One axis: speed s toward target from centre (request 1 left, 2
    // right), the other speed 0; 1 when the target is nearer than s.
    static int32_t HomeStepX(double& v, double& other, int32_t& request, const cGameChara* chara, double centre,
                             double target, double s, int32_t invert, int32_t test);
    static int32_t HomeStepY(double& v, double& other, int32_t& request, const cGameChara* chara, double centre,
                             double target, double s, int32_t invert, int32_t test);

    // ---- movement (GameChara_moves.cpp; the commands: MoveCommands.cpp) ----
    // A direction option (0..12) as a direction code (0, 2..11).
    int32_t ResolveMoveDirection(int32_t option) const;
    // Speed s in the direction of an option: vertical parts only for flying
    // charas; the request (1 left, 2 right, 0 none) written only when the
    // direction is not fixed.
    void DirectionToVelocity(double& vx, double& vy, int32_t& request, double s, int32_t option) const;
    // The same turned by an angle (degrees; 0 points left, 90 up).
    void DirectionToVelocityAngled(double& vx, double& vy, int32_t& request, double s, int32_t option,
                                   int32_t angle) const;
    // Speed s toward the move's target point (offsets tx, ty read by the
    // move's coordinate type); with "目標座標に着くまで実行" countdown becomes
    // the sub-steps to get there.
    void AimedVelocity(double& vx, double& vy, int32_t& request, double s, int32_t tx, int32_t ty,
                       const cEdMove& move, int32_t& countdown) const;
    // Walking back and forth: turns at ledges and when a block chara pushed it.
    void GroundTurnVelocity(cGameCommand& cmd, const cEdMove& move);
    // Homing on the axes that the move does not keep still (x at least).
    void HomingVelocity(cGameCommand& cmd, const cEdMove& move, double x, double y);
    // Back toward the screen from the edge the move's direction leaves by.
    void AvoidOffscreenVelocity(cGameCommand& cmd, const cEdMove& move) const;
    // Hands a command's speeds to the chara (its speeds, or with inertia
    // its inertial speeds), turns it on a request and starts its move
    // animation; nonzero when that animation was not asked for or started.
    int32_t ApplyMoveVelocity(double vx, double vy, int32_t request, cGameCommand& cmd, const cEdMove& move,
                              int32_t force);

    // ---- flows and triggers (GameChara_flow.cpp) ----
    // Tests and starts this chara's flows of trigger 0..19 (each flow at most
    // once per frame unless the system's compatibility option is set).
    void FireTrigger(int32_t trigger);
    // Once per frame: every flow's tried and started marks and the
    // switch-started table back to 0.
    void ClearTriggerGuards();
    // Starts the linked animations that are due (running, unpaused flows).
    void UpdateFlowAnimes();
    // The end of a flow pass: flows marked for deletion removed, released
    // group switches opened again.
    void FinishFlowPass();
    // Entry group (1..26) of a switch table (made 27 long when shorter).
    uint8_t& SwitchEntry(std::vector<uint8_t>& table, int32_t group);
    // Command animations of the flow with that serial: dropped; paused (the
    // run-out ones dropped); resumed.
    void DropFlowAnimes(int32_t serial);
    void PauseFlowAnimes(int32_t serial);
    void ResumeFlowAnimes(int32_t serial);
    // Key conditions of a flow against player 1's key history, with the
    // flow's key latch (a held sequence starts the flow once).
    bool CheckFlowKeyConditions(cGameFlow& flow);
    // The sequence matched backwards from the newest input; leniency:
    // frames of other input allowed between two steps.
    bool MatchKeySequence(const std::vector<const cEdKeyCond*>& conds, int32_t leniency);
    // One condition at the cursors; matched: frames it covers.
    bool MatchKeyStep(const cEdKeyCond& cond, const cKeyCursors& cursors, int32_t& matched) const;
    static bool KeyStateMatches(const cKeyLogEntry& run, int32_t remain, const cEdKeyCond& cond, int32_t wanted);
    // Every cursor moved by n frames (negative: back in time).
    static void AdvanceKeyHistory(const cInputState& in, cKeyCursors& cursors, int32_t n);
    static void ResetKeyCursors(const cInputState& in, cKeyCursors& cursors);
    // 0 no direction, 1..8 the eight directions, 9 another combination.
    static int32_t FirstPressedDirection(const cInputState& in);
    // One condition against the newest run of every log.
    bool CheckKeyCondition(const cInputState& in, const cEdKeyCond& cond) const;
    // Condition kind 7: player 1 or the target within (or outside) a band
    // or circle around this chara.
    bool CheckDistanceCondition(const cEdCondition& c) const;
    static bool IsWithinDistance(int32_t start, int32_t size, int32_t otherLow, int32_t otherHigh, int32_t inset,
                                 int32_t reachLow, int32_t reachHigh, int32_t bothSides);
    // The input whose first pressed direction a started flow keeps: a
    // player's own, player 1's for a computer chara (null: none).
    virtual const cInputState* StartInput() const;

    // ---- the frame (GameChara_frame.cpp) ----
    // Invincibility and same-attacker countdowns, once per sub-step.
    void CountDownImmunity();
    // The chara dies: trigger 3 and the dying flow pass, its score, its
    // drop item to player 1, every link to and from it cleared, the dead
    // flag. 1 when a stage clear follows (the rest is then skipped).
    int32_t Die();

    // ---- damage (GameChara_damage.cpp) ----
    // The attacker's contact power less this chara's defence (0..999999; a
    // power of 0 or less heals or does nothing, defence aside), its
    // knockback, then trigger 1 for a power and trigger 2 for an impact,
    // even when defence took the whole damage. 1 when HP reached 0.
    int32_t DamageByChara(const cGameChara& attacker);
    // Knockback along the attacker's speeds (a walker pushes down only when
    // it falls onto this chara).
    void ImpactFromChara(const cGameChara& attacker);
    // The same for a shot's power and impact; a blade pushes the way it faces.
    int32_t DamageByShot(const cGameShot& shot);
    void ImpactFromShot(const cGameShot& shot);
    // A contact hurts: a power or an impact.
    bool HasContactAttack() const { return m_Def.m_nBodyHitPower != 0 || m_Def.m_byBodyHitImpact != 0; }
    // After a contact hit: the invincibility countdown and a same-attacker
    // node, in sub-steps from the stage's settings for this chara's side.
    void StartImmunity(int32_t attackerId);
    // After a shot hit: the invincibility countdown only.
    void StartShotImmunity();
    // 1 while invincible or while the attacker's node runs.
    int32_t IsImmuneTo(int32_t attackerId) const;
    int32_t IsShotImmune() const { return m_nInvincible > 0 ? 1 : 0; }

    // ---- HP and SP (GameChara_status.cpp) ----
    // HP += amount within 0..maximum HP (a gain at most what is missing); a
    // loss changes nothing while the definition is invincible unless that is
    // ignored. 1 when HP is 0 afterwards (no gauge then), else 0; with popup
    // the gauge shows the change.
    int32_t ChangeHp(int32_t amount, int32_t ignoreInvincible, int32_t popup);
    // The same for SP, which never kills; the gauge only with a maximum SP.
    void ChangeSp(int32_t amount, int32_t popup);
    void StartHpGauge(int32_t amount);
    void StartSpGauge(int32_t amount);

    // ---- drawing (GameChara_draw.cpp) ----
    // Advances the basic and command animations unless hold; the animation
    // value (cell offset) to show.
    int32_t UpdateAnimation(int32_t hold);
    // The base cell with the anime set's shifts (flying, block, invincible).
    int32_t CurrentCell() const;
    void SelectGraphic(cGraphicRef& ref, int32_t value) const;
    // Draws the chara at its screen rectangle (the caller refreshes it; a
    // fixed screen position replaces it here); hold: nothing advances.
    void Draw(DDSURFACEDATA* target, int32_t hold);
    // The death display of a dead chara; 1 when it is over.
    int32_t DrawWithEffect(DDSURFACEDATA* target, int32_t hold);
    // The chara effect's routine with the cell (draw: also drawn); 1 when
    // the effect finished.
    int32_t RunEffect(DDSURFACEDATA* target, const cGraphicRef& ref, int32_t hold, int32_t draw);
    int32_t RunEffectHidden(int32_t hold);
    // The popup gauges over the chara while they have frames left.
    void DrawGauge(DDSURFACEDATA* target, cGauge& g, int32_t k);
    void DrawHpGauge(DDSURFACEDATA* target);
    void DrawSpGauge(DDSURFACEDATA* target);
    // A taken item's graphic (source kind, graphic, frame) rising over the
    // hero for 30 frames: a popup appended to the play scene's message list.
    void PopupItemMessage(int32_t source, int32_t graphic, int32_t frame);
    // ---- items (ItemCommands.cpp) ----
    // Runs an item's command list for this chara: 0, a command's answer that
    // stopped the list (1 the stage is cleared), or 2 as soon as HP is below 1.
    int32_t RunItemCommands(const cCheckedVector<cEdCommand>& list);

protected:
    // A hit of a power and an impact; knock applies the impact.
    template <class Impact>
    int32_t TakeHit(int32_t power, int32_t impact, Impact knock);
    // Pieces of both kinds' flow passes.
    int32_t RunFlowList(int32_t dying, bool stopOnVanish);
    // The scene's current chara, flow and command cleared, then FinishFlowPass.
    void EndFlowPass();
    // Back to the idle sequence when nothing moved the chara in this pass.
    void RestartIdleAnime();

public:

    // 1. Target
    cGameChara* m_lpTarget = nullptr;
    std::vector<cGameChara*> m_TargetedBy;
    std::vector<cGameShot*> m_AimingShots;
    // 2. Definition
    cEdChara m_Def;
    // 3. Flows
    int32_t m_nFlowCounter = 0;
    std::vector<cGameFlow> m_Flows;
    // A bit per trigger whose flows were all tried this frame, so that
    // firing it again does nothing (cleared with the tried marks and
    // whenever flows are built or relinked).
    uint32_t m_uTriedTriggers = 0;
    // 4. Switch tables by flow group 1..26
    std::vector<uint8_t> m_FlowSwitch, m_SwitchClear, m_SwitchStarted;
    // 5. Flow-pass requests and placement
    int32_t m_bSwitchChanged = 0, m_bFlowsToRemove = 0;
    double m_dPlaceX = 0, m_dPlaceY = 0;
    int32_t m_bMoved = 0;
    // 6. Knockback
    double m_dKnockVX = 0, m_dKnockVY = 0;
    int32_t m_bKnockActive = 0;
    double m_dPrevKnockVY = 0;
    // 7. Ground and jump state
    int32_t m_bHeld = 0;
    int32_t m_nWallSide = -1;
    int32_t m_bAirborne = 1;
    int32_t m_bJumpCut = 0;
    int32_t m_bJumping = 0;
    int32_t m_nUnused7 = 0;
    int32_t m_bHeadHit = 0;
    int32_t m_nAirCount = 0;
    int32_t m_nFootBlock = -1;       // block map index, -1 none
    int32_t m_nLandedBlock = -1;
    int32_t m_nPrevLandedBlock = -1;
    int32_t m_nGrace = 0;            // also set (2) when a block summon covers the chara
    // 8. Draw placement
    int32_t m_bFixedScreenX = 0, m_bFixedScreenY = 0;
    double m_dFixedScreenX = 0, m_dFixedScreenY = 0;
    // 9. Death
    int32_t m_bDead = 0;
    int32_t m_nHiddenFrames = 0;
    // 10. Block contact
    int32_t m_bLeft = 0, m_bRight = 0, m_bUp = 0, m_bDown = 0;
    int32_t m_bPushed = 0;
    int32_t m_bRiding = 0;
    int32_t m_nCarrierId = 0;
    double m_dCarrierX = 0, m_dCarrierY = 0, m_dCarrierRight = 0, m_dCarrierBottom = 0;
    // 11. Previous position
    double m_dPrevX = 0, m_dPrevY = 0, m_dPrevRight = 0, m_dPrevBottom = 0;
    // 12, 13. HP and SP
    int32_t m_nHp = 0;
    cGauge m_HpGauge;
    int32_t m_nSp = 0;
    cGauge m_SpGauge;
    // 14. Variables
    std::vector<int32_t> m_Vars;
    // 15. Immunity
    int32_t m_nInvincible = 0;
    std::list<cImmunity> m_Immunity;
    int32_t m_nImmunityCount = 0;
    // 16. Running command animations and their count
    std::list<cCommandAnime> m_CommandAnimes;
    int32_t m_nCommandAnimes = 0;
    // 17. Chara effect: index of the running effect, 0 none
    cEffectRamp m_CharaEffect;
    // 18.
    int32_t m_bVanish = 0;
    int32_t m_bAwakeMark = 0;
    int32_t m_nSight = 0;
    int32_t m_bHide = 0;
    // 19. Hit ranges
    cHitRange m_HitChara, m_HitShot;
    // A cache of the block collision's, not part of the chara's state.
    mutable std::array<cEdgeScanMemo, 4> m_EdgeScans;
};

class cGameComChara : public cGameChara {
public:
    cGameComChara() = default;
    // The chara part through Assign, then the computer chara's own fields.
    cGameComChara(const cGameComChara& src) = default;
    cGameComChara& operator=(const cGameComChara& src) = default;

    void OnScaleChanged(int32_t scale) override;
    void UpdateHitRectX() override;
    void UpdateHitRectY() override;
    cGameItem* GetDropItem() override { return &m_DropItem; }
    int32_t UpdatePosX() override { return ClampX(2); }
    int32_t UpdatePosY() override { return ClampY(2); }
    int32_t MoveX() override;
    int32_t MoveY() override;
    int32_t StartJump(cGameCommand* cmd) override;
    // The flow pass of one sub-step (dying: only flows of trigger 3); 1 when
    // the chara is to go (HP below 1, or its vanish flag).
    int32_t RunFlows(int32_t dying) override;

    // Activation: inside the screen range (its ignore flags); the awake
    // mark of its group set. 1 when in range.
    int32_t UpdateScreenActivation(std::vector<uint8_t>& awakeMarks);
    // 1 when the chara acts this sub-step: activated, its group awake, or a
    // walker that jumps or (awake already) is in the air.
    int32_t UpdateAwake(const std::vector<uint8_t>& awakeMarks);

    // Set-up from a definition at a placement (map pixels); drop may be null.
    void InitFromDef(int32_t id, const cEdChara& def, const cGameItem* drop, double px, double py, int32_t tag);
    // The drop item's icon over the chara, 33 frames of every 96 on screen.
    void DrawMark(DDSURFACEDATA* target);

    // The activation pass's state together, ahead of the drop item.
    int32_t m_bActivated = 0;
    int32_t m_bIgnoreX = 0, m_bIgnoreY = 0;
    int32_t m_bAwake = 0;
    int32_t m_nUnused1 = 0;
    int32_t m_nUnused2 = 0;
    int32_t m_nDropIndicator = 0;
    cGameItem m_DropItem;
};

// A hit-range mark of a player: a rectangle drawn over the chara (hidden,
// filled or framed) whose colour runs through four shades.
struct cHitMark {
    int32_t m_nKind = 0;      // 0 hit box, 1 range against charas, 2 against items, 3 against shots
    int32_t m_nMode = 0;      // 0 hidden, 1 filled, 2 frame only
    int32_t m_nColour = 0;    // base palette index
    int32_t m_nX = 0, m_nY = 0, m_nWidth = 0, m_nHeight = 0;  // offsets (ranges) and size
    int32_t m_nPhase = 0;     // 0 to 31: shade phase / 8
};
static_assert(sizeof(cHitMark) == 32, "hit marks are 32-byte entries");

class cGamePlayerChara : public cGameChara {
public:
    cGamePlayerChara() = default;
    // The chara part through Assign, then the player's own fields (lists
    // and vectors take the source's length).
    cGamePlayerChara(const cGamePlayerChara& src) = default;
    cGamePlayerChara& operator=(const cGamePlayerChara& src) = default;

    void OnScaleChanged(int32_t scale) override;
    void UpdateHitRectX() override;
    void UpdateHitRectY() override;
    int32_t UpdatePosX() override;
    int32_t UpdatePosY() override;
    int32_t MoveX() override;
    int32_t MoveY() override;
    int32_t StartJump(cGameCommand* cmd) override;

    int32_t RunFlows(int32_t dying) override;

    void InitFromDef(int32_t id, const cEdChara& def, double px, double py);
    // Once per sub-step: the facing and the landed block of now kept.
    void SavePrevDirection() { m_nPrevFacing = m_nFacing; }
    void SavePrevState() { m_nPrevLandedBlock = m_nLandedBlock; }
    // The four marks (hit box, ranges against items, charas and shots) with
    // the stage's display modes and colours, largest area first.
    void BuildHitRangeMarks();
    // Draws the marks that are shown over the screen rectangle; the shades
    // move on unless frozen.
    void DrawHitRangeMarks(int32_t frozen);
    // Movement type of the definition changed (hit layout rebuilt).
    void SetPlayerMoveType(int32_t type, int32_t rescale);
    // Hit box against blocks for walking or flying: offsets and size.
    void GetHitLayout(int32_t flying, int32_t& ox, int32_t& oy, int32_t& w, int32_t& h) const;
    void UpdatePlayerScreenRect();
    const cInputState* StartInput() const override;

    // The input record read: its index in the game's input list (looked up
    // when used, so a list that grows never leaves a stale pointer).
    int32_t m_nInput = -1;
    cInputState* Input() const;
    int32_t m_nHoldCount = 0;
    int32_t m_bJumpReady = 1;
    int32_t m_bJumpBlocked = 0;
    double m_dBaseRate = 0;
    int32_t m_bJumpDone = 0;
    int32_t m_bIgnoreDir = 0, m_bIgnoreButtons = 0;
    int32_t m_nPrevFacing = 0;
    std::list<cGameItem*> m_ItemContacts;
    int32_t m_nFootEffect = 0;
    double m_dFootFactor = 0;
    int32_t m_nFootCount = 0;
    int32_t m_nBlockItemState = 0;
    int32_t m_nFlowPassCount = 0;
    cHitRange m_HitItem;
    std::vector<cHitMark> m_Marks;
    std::vector<cEdCommand> m_PendingItemCommands;
};

// Jump kinds of the jump command's parameter 0.
enum eJumpKind : int32_t { JUMP_FIXED = 0, JUMP_HOLD = 1, JUMP_HOLD_SPEED = 2 };
