// cGameShot: a shot fired by the shot command, or the blade of the sword
// command (is-a-shot flag 0), which follows its owner through the positions
// of a sword type instead of flying. Shots are heap objects owned by the play
// scene's shot list, with a pointer in the shot list of their faction; the
// hit code reads their hit rectangle, switches and hit list. Game thread.
#pragma once
#include <cstdint>
#include <vector>

#include "game/data/records/EdShot.h"
#include "game/play/GameObject.h"

class cGameChara;
struct DDSURFACEDATA;
class cDbSwordType;

// One volley's firing slot, filled by the firing loop and the placements and
// read when an object is made from it. Speeds are pixels per frame, angles
// degrees (0 points left, 90 up, 180 right, 270 down), positions map pixels.
struct cShotSlot {
    int32_t m_nIndex = 0;            // volley index, 0 .. clones
    double m_dSpeed = 0;
    int32_t m_nAngle = 0;
    int32_t m_nRange = 0;            // hbl
    int32_t m_nLife = 0;             // 1/10 s
    double m_dVX = 0, m_dVY = 0;
    int32_t m_nX = 0, m_nY = 0;
    int32_t m_nBaseX = 0, m_nBaseY = 0;
    int32_t m_nStepX = 0, m_nStepY = 0;
    int32_t m_nColStepX = 0, m_nColStepY = 0;  // between the objects of one row
    int32_t m_nWidth = 0, m_nHeight = 0;
    int32_t m_nGiant = 1;
    int32_t m_nOffsetX = 0, m_nOffsetY = 0;
    int32_t m_nDirection = 0;        // resolved direction code
};

// Command kinds that make objects from a slot.
constexpr int32_t kCommandShot = 11, kCommandSword = 12, kCommandSummonBlock = 13, kCommandSummonChara = 14,
                  kCommandSummonItem = 15;

class cGameShot : public cGameObject {
public:
    // Empty hit list, a definition declared for the current version.
    cGameShot();
    cGameShot(const cGameShot& src);
    cGameShot& operator=(const cGameShot& src);
    // Leaves the list of shots aimed at its target.
    ~cGameShot() override;

    void OnScaleChanged(int32_t scale) override;
    void KeepFooting(int32_t newScale, int32_t oldScale) override;
    void UpdateHitRectX() override;
    void UpdateHitRectY() override;

    // Sets up a shot (kind 11) or a blade (kind 12, the sword type is the
    // definition's motion) fired by shooter from a placed slot.
    void InitFromDef(int32_t id, const cGameChara& shooter, int32_t kind, const cEdShot& def, const cShotSlot& slot);
    // One sub-step of a shot's own logic, or of a blade's following; 1 when
    // the object must be removed.
    int32_t Update();
    // Move by the moving speed (x held to the speed limit), clamped to the world.
    void MoveX();
    void MoveY();
    // 1 when the shot touches a block that stops it (its faction asks).
    int32_t HitsBlock() const;
    // (dx, dy) scaled to the acceleration magnitude, per sub-step and per second.
    void VelocityToward(double& ox, double& oy, double dx, double dy) const;
    // One sub-step of a blade; 1 when its owner is gone or its swing ended.
    int32_t FollowSwordOwner();
    // The centre of the screen rectangle (screen pixels, integer halving),
    // as a chara's centre is taken.
    int32_t CentreX() const { return m_rcScreen.left + m_nDrawWidth / 2; }
    int32_t CentreY() const { return m_rcScreen.top + m_nDrawHeight / 2; }
    // The sword type of a blade (a bad index is reported; type 0 or a
    // scratch one is used).
    const cDbSwordType& SwordType() const;
    bool IsShot() const { return m_bIsShot != 0; }
    // Draws the shot or blade at its screen rectangle (nothing when
    // transparent); frozen: its frame does not advance.
    void Draw(DDSURFACEDATA* target, int32_t frozen);
    int32_t Giant() const { return m_Def.m_byGiant > 0 ? m_Def.m_byGiant : 1; }

    int32_t m_nShooter = 0;          // id of the chara that fired it or owns the blade
    int32_t m_bIsShot = 1;           // 0 for a sword blade
    int32_t m_nRangeCount = 0;       // sub-steps left of its range
    int32_t m_nLifeCount = 0;        // sub-steps left of its life time
    int32_t m_nStep = 0;             // sub-steps of the motion; of a blade's position
    int32_t m_nBladePos = 0;         // current sword position
    double m_dAccel = 0;             // acceleration per sub-step
    double m_dOwnSpeed = 0;          // speed per sub-step of aiming and homing
    double m_dOwnVX = 0, m_dOwnVY = 0;  // own velocity, without the auto scroll
    int32_t m_bAccelOn = 0;
    int32_t m_nMotionStart = 0;      // step at which aiming fires or homing begins
    int32_t m_nHomingEnd = 0;        // step at which homing stops
    int32_t m_bMotionDone = 0;
    double m_dWavePhase = 0;
    double m_dWaveSin = 0, m_dWaveCos = 0;  // unit vector across the flight
    cRectD m_rcHit;                  // hit area on the stage
    int32_t m_nHitOffsetX = 0, m_nHitOffsetY = 0, m_nHitWidth = 0, m_nHitHeight = 0;
    int32_t m_nBaseHitOffsetX = 0, m_nBaseHitOffsetY = 0, m_nBaseHitWidth = 0, m_nBaseHitHeight = 0;
    std::vector<cGameChara*> m_HitCharas;  // filled by the hit code: not hit again
    cEdShot m_Def;                   // the command's definition, copied at set-up
    cGameChara* m_lpTarget = nullptr;  // kept only by the target-aiming motions

private:
    void CopyOwn(const cGameShot& src);
    // Range and life counters of a new shot.
    void SetupRange(const cShotSlot& slot, double n);
    // The moving speed's part of the auto scroll (synchronised shots), else
    // 0 (vy only while flying, or at a stop).
    void TakeScrollSpeed(bool stopping);
    // The moving speed after a stop at the end of the range.
    void StopAtRangeEnd();
    // Places a blade at its current sword position beside the owner.
    void PlaceBlade(const cGameChara& owner);
};

// The shot sheet surface of a facing; alternative: the renderer draws from
// its alternative copies.
int32_t SelectShotSheet(int32_t facing, bool alternative = false);
