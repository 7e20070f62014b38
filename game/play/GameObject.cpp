/*
 * Does the movement and screen arithmetic shared by stage objects: copying, size changes, clamped
 * steps and tests against the scroll position. m_dX and m_dY are the top left of the hit box, and
 * ClampX and ClampY derive the far edges and cells from them. Code that writes a position
 * therefore has to end in a clamp, or the screen tests read old edges. Limits come from the play
 * scene's scroll axes, speed limit and gravity from the stage.
 */
#include "game/play/GameObject.h"

#include "game/data/records/EdStage.h"
#include "game/play/PlayScene.h"

cGameObject::cGameObject() = default;

// Inside a constructor the virtual call reaches this class's own CopyFrom, so a derived copy
// constructor has to copy its own fields.
cGameObject::cGameObject(const cGameObject& src) { CopyFrom(src); }

cGameObject& cGameObject::operator=(const cGameObject& src)
{
    if (this != &src)
        CopyFrom(src);
    return *this;
}

// A new root field must be added to this list, since copy construction and assignment both rely on
// it.
void cGameObject::CopyFrom(const cGameObject& s)
{
    m_nId = s.m_nId;
    m_nLifeTimer = s.m_nLifeTimer;
    m_nFacing = s.m_nFacing;
    m_sTag = s.m_sTag;
    m_nGraphic = s.m_nGraphic;
    m_Anime = s.m_Anime;
    m_rcScreen = s.m_rcScreen;
    m_nDrawOffsetX = s.m_nDrawOffsetX;
    m_nDrawOffsetY = s.m_nDrawOffsetY;
    m_nDrawWidth = s.m_nDrawWidth;
    m_nDrawHeight = s.m_nDrawHeight;
    m_nBaseDrawOffsetX = s.m_nBaseDrawOffsetX;
    m_nBaseDrawOffsetY = s.m_nBaseDrawOffsetY;
    m_nBaseDrawWidth = s.m_nBaseDrawWidth;
    m_nBaseDrawHeight = s.m_nBaseDrawHeight;
    m_nOperator = s.m_nOperator;
    m_nKind2 = s.m_nKind2;
    m_nFaction = s.m_nFaction;
    m_dX = s.m_dX;
    m_dY = s.m_dY;
    m_dRight = s.m_dRight;
    m_dBottom = s.m_dBottom;
    m_rcCell = s.m_rcCell;
    m_dVX = s.m_dVX;
    m_dVY = s.m_dVY;
    m_dAX = s.m_dAX;
    m_dAY = s.m_dAY;
    m_dFriction = s.m_dFriction;
    m_bFrictionX = s.m_bFrictionX;
    m_bFrictionY = s.m_bFrictionY;
    m_bScrollSync = s.m_bScrollSync;
    m_nWidth = s.m_nWidth;
    m_nHeight = s.m_nHeight;
    m_nBaseWidth = s.m_nBaseWidth;
    m_nBaseHeight = s.m_nBaseHeight;
    m_bFlying = s.m_bFlying;
    m_byBlockMode = s.m_byBlockMode;
    m_bAppeared = s.m_bAppeared;
    m_bOnScreen = s.m_bOnScreen;
    m_byCondHeld = s.m_byCondHeld;
}

// Sizes are rebuilt from the base values, so repeated changes do not accumulate. oldScale must be
// the scale now in force, because the shift of position depends on the difference.
void cGameObject::SetScale(int32_t newScale, int32_t oldScale)
{
    if (newScale == oldScale)
        return;
    m_nWidth = newScale * m_nBaseWidth;
    m_nHeight = newScale * m_nBaseHeight;
    m_nDrawOffsetX = newScale * m_nBaseDrawOffsetX;
    m_nDrawOffsetY = newScale * m_nBaseDrawOffsetY;
    m_nDrawWidth = newScale * m_nBaseDrawWidth;
    m_nDrawHeight = newScale * m_nBaseDrawHeight;
    // Half of the growth goes to the left: base width 24 going from 1 to 3 moves x by 2 * 12 = 24,
    // so the centre stays at the old x + 12.
    m_dX -= static_cast<double>(newScale - oldScale) * (m_nBaseWidth / 2);
    ClampX(2);
    // Only x has been clamped so far. An override that moves y has to run ClampY itself, which
    // also refreshes the bottom edge and rows for the new height.
    KeepFooting(newScale, oldScale);
    OnScaleChanged(newScale);
}

void cGameObject::SetupGraphic(int32_t id, int32_t op, int32_t kind2, int32_t faction, int32_t graphic,
                               const int32_t* const* anime, int32_t startSeq, int32_t drawOffsetX,
                               int32_t drawOffsetY, int32_t width, int32_t height, int32_t drawWidth,
                               int32_t drawHeight, int32_t facing, int32_t moveType, int32_t tag)
{
    m_nId = id;
    m_nOperator = op;
    m_nKind2 = kind2;
    m_nFaction = faction;
    m_nGraphic = graphic;
    m_nFacing = facing;
    m_sTag = static_cast<int16_t>(tag);
    m_nLifeTimer = kLifeUnlimited;
    if (anime) {
        m_Anime.Create(anime);
        m_Anime.Start(startSeq, 1);
    }
    // Current and base values start equal, which is scale 1. The position is left to the caller.
    m_nDrawOffsetX = m_nBaseDrawOffsetX = drawOffsetX;
    m_nDrawOffsetY = m_nBaseDrawOffsetY = drawOffsetY;
    m_nWidth = m_nBaseWidth = width;
    m_nHeight = m_nBaseHeight = height;
    m_nDrawWidth = m_nBaseDrawWidth = drawWidth;
    m_nDrawHeight = m_nBaseDrawHeight = drawHeight;
    m_dVX = m_dVY = m_dAX = m_dAY = 0;
    m_bAppeared = m_bOnScreen = 0;
    m_byCondHeld = 0;
    SetMoveType(moveType);
}

void cGameObject::SetMoveType(int32_t type)
{
    static const struct {
        int32_t flying;
        uint8_t mode;
    } kTypes[4] = {{0, 1}, {1, 0}, {1, 1}, {1, 2}};
    if (type < 0 || type > 3)
        return;
    m_bFlying = kTypes[type].flying;
    m_byBlockMode = kTypes[type].mode;
}

// Mode 2 returns 3 when the world's edge stopped the object, 2 when it reaches outside the stage
// area, 1 when outside the visible range, else 0. Modes 0 and 1 return 0 even when they move the
// object back.
int32_t cGameObject::ClampX(int32_t mode)
{
    const cScrollAxis& a = Play().Screen().AxisX();
    const int32_t w = m_nWidth;
    int32_t code = 0;
    switch (mode) {
    case 0:
        if (m_dX < a.m_nMin)
            m_dX = a.m_nMin;
        else if (m_dX + w - 1 >= a.m_nMax)
            m_dX = a.m_nMax - w;
        break;
    case 1:
        if (m_dX < a.m_nOrigin)
            m_dX = a.m_nOrigin;
        else if (m_dX + w - 1 >= a.m_nExtent)
            m_dX = a.m_nExtent - w;
        else if (m_dX < a.m_nMin || m_dX + w - 1 >= a.m_nMax)
            code = 1;
        break;
    default:
        if (m_dX < 0) {
            m_dX = 0;
            code = 3;
        } else if (m_dX + w - 1 >= a.m_nOuter) {
            // The upper limit is exclusive: with m_nOuter 1280 and width 32, x becomes 1248 and
            // the last pixel is 1279.
            m_dX = a.m_nOuter - w;
            code = 3;
        } else if (m_dX < a.m_nOrigin || m_dX + w - 1 >= a.m_nExtent) {
            code = 2;
        } else if (m_dX < a.m_nMin || m_dX + w - 1 >= a.m_nMax) {
            code = 1;
        }
        break;
    }
    // Runs even when nothing was clamped, so the derived values follow every move. UpdateHitRectX
    // sees the new right edge but still the old columns.
    m_dRight = m_dX + w - 1;
    UpdateHitRectX();
    // A cell is 32 pixels, so x 352.5 gives column 11, counted from the world's edge and not from
    // the stage area.
    m_rcCell.left = static_cast<int32_t>(m_dX) >> 5;
    m_rcCell.right = static_cast<int32_t>(m_dRight) >> 5;
    return code;
}

// Works as ClampX, but the code also tells the side: 1, 2 and 3 for the top, 4, 5 and 6 for the
// bottom, growing with distance. The top is tested first and wins when the object is too tall for
// the range.
int32_t cGameObject::ClampY(int32_t mode)
{
    const cScrollAxis& a = Play().Screen().AxisY();
    const int32_t h = m_nHeight;
    int32_t code = 0;
    switch (mode) {
    case 0:
        if (m_dY < a.m_nMin)
            m_dY = a.m_nMin;
        else if (m_dY + h - 1 >= a.m_nMax)
            m_dY = a.m_nMax - h;
        break;
    case 1:
        if (m_dY < a.m_nOrigin)
            m_dY = a.m_nOrigin;
        else if (m_dY + h - 1 >= a.m_nExtent)
            m_dY = a.m_nExtent - h;
        else if (m_dY < a.m_nMin)
            code = 1;
        else if (m_dY + h - 1 >= a.m_nMax)
            code = 4;
        break;
    default:
        if (m_dY < 0) {
            m_dY = 0;
            code = 3;
        } else if (m_dY + h - 1 >= a.m_nOuter) {
            m_dY = a.m_nOuter - h;
            code = 6;
        } else if (m_dY < a.m_nOrigin) {
            code = 2;
        } else if (m_dY + h - 1 >= a.m_nExtent) {
            code = 5;
        } else if (m_dY < a.m_nMin) {
            code = 1;
        } else if (m_dY + h - 1 >= a.m_nMax) {
            code = 4;
        }
        break;
    }
    m_dBottom = m_dY + h - 1;
    UpdateHitRectY();
    m_rcCell.top = static_cast<int32_t>(m_dY) >> 5;
    m_rcCell.bottom = static_cast<int32_t>(m_dBottom) >> 5;
    return code;
}

double cGameObject::CapSpeed(double v)
{
    const double limit = PlayStage.m_dSpeedLimitPerStep;
    return v > limit ? limit : (v < -limit ? -limit : v);
}

int32_t cGameObject::StepX(int32_t mode)
{
    // The capped value is stored back, so excess speed is lost. A clamp does not clear the speed;
    // the caller learns of it through the returned code.
    m_dVX = CapSpeed(m_dVX);
    m_dX += m_dVX;
    return ClampX(mode);
}

int32_t cGameObject::StepY(int32_t mode)
{
    m_dVY = CapSpeed(m_dVY);
    m_dY += m_dVY;
    return ClampY(mode);
}

void cGameObject::ApplyGravity()
{
    // Changes the speed only; the next StepY caps it and moves the object. Movement type 0 is the
    // one type that is not flying.
    if (!m_bFlying)
        m_dVY += PlayStage.m_dGravityPerStep;
}

void cGameObject::Decelerate(double& v, int32_t enabled) const
{
    // With friction 0.3, a speed of 0.5 becomes 0.2 and then 0, never -0.1.
    if (enabled)
        TowardZero(v, m_dFriction);
}

cRectI cGameObject::ScreenRectNow() const
{
    const cPlayScene& p = Play();
    cRectI r;
    // The scroll is cut to whole pixels before the subtraction: x 352.5, offset 4 and scroll
    // 320.75 give 28.5, so 28. Subtracting the raw scroll would give 27.
    r.left = static_cast<int32_t>(m_dX - m_nDrawOffsetX - static_cast<int32_t>(p.Screen().AxisX().m_dPos));
    r.right = r.left + m_nDrawWidth - 1;
    r.top = static_cast<int32_t>(m_dY - m_nDrawOffsetY - static_cast<int32_t>(p.Screen().AxisY().m_dPos));
    r.bottom = r.top + m_nDrawHeight - 1;
    return r;
}

void cGameObject::UpdateScreenRect() { m_rcScreen = ScreenRectNow(); }

bool cGameObject::IsInsideStage() const
{
    const cPlayScene& p = Play();
    return m_dX >= p.Screen().AxisX().m_nOrigin && m_dX + m_nWidth - 1 < p.Screen().AxisX().m_nExtent &&
           m_dY >= p.Screen().AxisY().m_nOrigin && m_dY + m_nHeight - 1 < p.Screen().AxisY().m_nExtent;
}

namespace {
// With scroll 320, a right edge of 320 still counts as on screen, while a left edge of 960 does
// not.
bool OnScreenX(const cGameObject& o, double scroll) { return o.m_dRight >= scroll && scroll + 640 > o.m_dX; }
bool OnScreenY(const cGameObject& o, double scroll) { return o.m_dBottom >= scroll && scroll + 480 > o.m_dY; }
}

int32_t cGameObject::IsOnScreen() const { return IsInScreenRange(0, 0); }

int32_t cGameObject::IsInScreenRange(int32_t ignoreX, int32_t ignoreY) const
{
    const cPlayScene& p = Play();
    if (!ignoreX && !OnScreenX(*this, p.Screen().AxisX().m_dPos))
        return 0;
    if (!ignoreY && !OnScreenY(*this, p.Screen().AxisY().m_dPos))
        return 0;
    return 1;
}

// Being on screen comes first and overrides everything, including the world's edge. The edge test
// includes equality because a mode 2 clamp leaves the object exactly at 0 or with its last pixel
// at m_nOuter - 1.
int32_t cGameObject::IsBeyondAutoVanish(const cEdAutoVanish& v) const
{
    if (IsOnScreen())
        return 0;
    const cPlayScene& p = Play();
    const double sx = p.Screen().AxisX().m_dPos, sy = p.Screen().AxisY().m_dPos;
    // Distances are in cells: scroll 960 and m_nLeft 2 put the line at 896, and the whole object
    // must be at or left of it.
    if (v.m_bLeftOn && static_cast<int32_t>(sx - v.m_nLeft * 32) >= m_dRight)
        return 1;
    if (v.m_bRightOn && !(static_cast<int32_t>(sx + v.m_nRight * 32 + 640) > m_dX))
        return 1;
    if (v.m_bBottomOn && !(static_cast<int32_t>(v.m_nBottom * 32 + sy + 480) > m_dY))
        return 1;
    if (v.m_bTopOn && static_cast<int32_t>(sy - v.m_nTop * 32) >= m_dBottom)
        return 1;
    // The edge of the world.
    if (m_dX <= 0 || m_dRight >= p.Screen().AxisX().m_nOuter - 1 || m_dY <= 0 || m_dBottom >= p.Screen().AxisY().m_nOuter - 1)
        return 1;
    return 0;
}
