// cGameObject: root of the run-time objects of a stage (items, charas, later
// shots): identity, graphic and animation, position and size on the map,
// speeds and movement type, with the clamps and steps of movement. Positions
// are doubles in map pixels (the stage area begins at (320, 320) behind a
// margin of 10 cells); speeds are pixels per sub-step. Game thread only.
#pragma once
#include <cstdint>

#include "common/util/AnimePlayer.h"

class cEdAutoVanish;
class cGameCommand;

// Inclusive rectangles: right = left + width - 1 (touching rectangles overlap).
struct cRectI {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

struct cRectD {
    double left = 0, top = 0, right = 0, bottom = 0;
    void Clear() { *this = cRectD(); }
    bool IsOverlap(const cRectD& o) const
    {
        return !(left > o.right) && right >= o.left && !(top > o.bottom) && bottom >= o.top;
    }
};

// A hit range of a chara: its place on the stage, then its offset from the
// object's x and y and its size, now and at size multiplier 1.
struct cHitRange {
    cRectD m_Rect;
    int32_t m_nOffsetX = 0, m_nOffsetY = 0, m_nWidth = 0, m_nHeight = 0;
    int32_t m_nBaseOffsetX = 0, m_nBaseOffsetY = 0, m_nBaseWidth = 0, m_nBaseHeight = 0;
    void Clear() { *this = cHitRange(); }
    // Offset and size stored as current and base values.
    void Set(int32_t ox, int32_t oy, int32_t w, int32_t h)
    {
        m_nOffsetX = m_nBaseOffsetX = ox;
        m_nOffsetY = m_nBaseOffsetY = oy;
        m_nWidth = m_nBaseWidth = w;
        m_nHeight = m_nBaseHeight = h;
    }
    // Current values = m x base values.
    void Scale(int32_t m)
    {
        m_nOffsetX = m * m_nBaseOffsetX;
        m_nOffsetY = m * m_nBaseOffsetY;
        m_nWidth = m * m_nBaseWidth;
        m_nHeight = m * m_nBaseHeight;
    }
    void UpdateX(double x)
    {
        const int32_t d = static_cast<int32_t>(x);
        m_Rect.left = d + m_nOffsetX;
        m_Rect.right = d + m_nOffsetX + m_nWidth - 1;
    }
    void UpdateY(double y)
    {
        const int32_t d = static_cast<int32_t>(y);
        m_Rect.top = d + m_nOffsetY;
        m_Rect.bottom = d + m_nOffsetY + m_nHeight - 1;
    }
};

constexpr int32_t kLifeUnlimited = 2147483647;

// Moves v toward 0 by step, stopping at 0.
inline void TowardZero(double& v, double step)
{
    if (v > 0) {
        v -= step;
        if (v < 0)
            v = 0;
    } else if (v < 0) {
        v += step;
        if (v > 0)
            v = 0;
    }
}

class cGameObject {
public:
    cGameObject();
    cGameObject(const cGameObject& src);
    cGameObject& operator=(const cGameObject& src);
    virtual ~cGameObject() = default;

    // Slots in order.
    // Every root field but the table of virtual operations.
    virtual void CopyFrom(const cGameObject& src);
    // Sizes become newScale x base values; the object moves so that it stays
    // centred on x and standing on y. Nothing when the two are equal.
    virtual void SetScale(int32_t newScale, int32_t oldScale);
    virtual void OnScaleChanged(int32_t scale) {}
    virtual void KeepFooting(int32_t newScale, int32_t oldScale) {}
    virtual void UpdateHitRectX() {}
    virtual void UpdateHitRectY() {}
    virtual void SetCenter(double cx, double cy) {}
    virtual void ArriveAt(double cx, double cy, cGameCommand* cmd) {}
    virtual void SetCenterX(double cx) {}
    virtual void ArriveAtX(double cx, cGameCommand* cmd) {}
    virtual void SetCenterY(double cy) {}
    virtual void ArriveAtY(double cy, cGameCommand* cmd) {}

    // Identity, graphic and movement type of a new object; clears the
    // speeds and the appearance marks; an animation table (may be null)
    // starts at its start sequence.
    void SetupGraphic(int32_t id, int32_t op, int32_t kind2, int32_t faction, int32_t graphic,
                      const int32_t* const* anime, int32_t startSeq, int32_t drawOffsetX, int32_t drawOffsetY,
                      int32_t width, int32_t height, int32_t drawWidth, int32_t drawHeight, int32_t facing,
                      int32_t moveType, int32_t tag);
    // 0 walk, 1 fly through blocks, 2 fly and collide, 3 fly and be
    // destroyed by blocks; other values change nothing.
    void SetMoveType(int32_t type);

    // Clamps to the visible range (mode 0), the stage area (1) or the world
    // (2) of the play scene's axes; codes as the movement rules give them.
    int32_t ClampX(int32_t mode);
    int32_t ClampY(int32_t mode);
    // Speed capped to the stage's limit per sub-step, added, then clamped.
    int32_t StepX(int32_t mode);
    int32_t StepY(int32_t mode);
    // A speed held to the stage's limit per sub-step.
    static double CapSpeed(double v);
    // Unless flying: vy += gravity per sub-step.
    void ApplyGravity();
    // Moves v toward 0 by the friction, stopping at 0, when enabled.
    void Decelerate(double& v, int32_t enabled) const;
    void UpdateScreenRect();
    // The screen rectangle at the present position and scroll.
    cRectI ScreenRectNow() const;
    // The hit box lies inside the stage area (both axes).
    bool IsInsideStage() const;
    // The hit box overlaps the screen (the scroll axes' positions, 640 x 480).
    int32_t IsOnScreen() const;
    // As IsOnScreen, an axis skipped when its ignore flag is set (both: 1).
    int32_t IsInScreenRange(int32_t ignoreX, int32_t ignoreY) const;
    // 1 when the object must vanish: off screen beyond a switched-on side of
    // the record, or at the edge of the world whatever the switches.
    int32_t IsBeyondAutoVanish(const cEdAutoVanish& record) const;

    int32_t m_nId = 0;
    int32_t m_nLifeTimer = 0;     // sub-steps left; kLifeUnlimited for ever
    int32_t m_nFacing = 0;        // 0 left, else right
    int16_t m_sTag = 0;           // copy index of the creator
    int32_t m_nGraphic = 0;
    cAnimePlayer m_Anime;
    cRectI m_rcScreen;
    int32_t m_nDrawOffsetX = 0, m_nDrawOffsetY = 0;
    int32_t m_nDrawWidth = 0, m_nDrawHeight = 0;
    int32_t m_nBaseDrawOffsetX = 0, m_nBaseDrawOffsetY = 0;
    int32_t m_nBaseDrawWidth = 0, m_nBaseDrawHeight = 0;
    int32_t m_nOperator = 1;      // 0 player-operated
    int32_t m_nKind2 = 0;         // player number of a player chara
    int32_t m_nFaction = 0;
    double m_dX = 0, m_dY = 0, m_dRight = 0, m_dBottom = 0;
    cRectI m_rcCell;              // columns and rows of the hit box
    double m_dVX = 0, m_dVY = 0;  // this sub-step's displacement
    double m_dAX = 0, m_dAY = 0;  // inertial speed
    double m_dFriction = 0;
    int32_t m_bFrictionX = 0, m_bFrictionY = 0;
    int32_t m_bScrollSync = 0;
    int32_t m_nWidth = 0, m_nHeight = 0;
    int32_t m_nBaseWidth = 0, m_nBaseHeight = 0;
    int32_t m_bFlying = 0;
    uint8_t m_byBlockMode = 1;    // 0 pass, 1 collide, 2 destroyed
    int32_t m_bAppeared = 0, m_bOnScreen = 0;
    uint8_t m_byCondHeld = 0;
};
