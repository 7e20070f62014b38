// The shot object: set-up from a slot, the per-sub-step flight (scroll part,
// motion, acceleration, life and range), movement, the block test, and the
// blade that follows its owner through a sword type's positions.
#include "game/play/GameShot.h"

#include <algorithm>
#include <cmath>

#include "game/data/GameGlobals.h"
#include "game/data/records/Database.h"
#include "game/data/records/DbSwordType.h"
#include "game/data/records/EdStage.h"
#include "game/play/GameChara.h"
#include "game/play/PlayScene.h"
#include "game/play/ShotFormations.h"
#include "game/play/TargetSearch.h"

namespace {
// Sequence 0 (blades): three frames of 7 ticks, then the end; sequence 1
// (shots): two frames of 8 ticks, repeating.
const int32_t kBladeSequence[] = {0, 7, 0, 1, 7, 0, 2, 7, 0, kAnimeEnd, 0, 0};
const int32_t kShotSequence[] = {0, 8, 0, 1, 8, 0, kAnimeRestart, 0, 0};
// InitFromDef passes 1 for a shot and 0 for a blade as the index into this table, so the order of
// the entries must stay.
const int32_t* const ShotAnimeTable[] = {kBladeSequence, kShotSequence, nullptr};
constexpr int32_t kShotSize = 16;

// Every per-frame speed and time is divided or multiplied by this, so a stage value of 0 or below
// counts as 1. It is a double so that those divisions keep their fractions.
double ShotSubSteps() { return PlayStage.m_nHitSubSteps > 0 ? PlayStage.m_nHitSubSteps : 1; }

// A sword position's size as a blade takes it: a size from the database
// beyond any picture is held so that scaled sizes and the block samples stay
// finite.
int32_t BladeSize(int32_t v) { return std::max(0, std::min(v, 4096)); }

// The auto-scroll speed of an axis, 0 while the axis is held at its limit.
double ScrollPart(const cScrollAxis& a) { return a.m_bLimited ? 0 : a.m_dAutoSpeed; }
}

// Gives 20, 21, 38 or 39, and any nonzero facing counts as right. The literals must stay in step
// with kShotSheet and kShotSheetAlt in GraphicRef.h.
int32_t SelectShotSheet(int32_t facing, bool alternative)
{
    // Surfaces 20 (left) and 21 (right); the alternative copies 18 further on.
    return 20 + (facing != 0 ? 1 : 0) + (alternative ? 18 : 0);
}

cGameShot::cGameShot() { m_Def.DeclareFields(kDataVersion); }

cGameShot::cGameShot(const cGameShot& src) : cGameObject(src) { CopyOwn(src); }

cGameShot& cGameShot::operator=(const cGameShot& src)
{
    if (this != &src) {
        CopyFrom(src);
        CopyOwn(src);
    }
    return *this;
}

// The target's list holds raw pointers to shots, so a shot must leave it before it goes.
// m_lpTarget is dereferenced here and so must be null or point to a live chara; a shot that was
// never listed is simply not found.
cGameShot::~cGameShot()
{
    if (m_lpTarget) {
        auto& v = m_lpTarget->m_AimingShots;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
    }
}

// Shared by the copy constructor and the assignment, which copy the base part separately. A field
// added to the class must be added here too, or copies keep its default. The hit list is copied as
// well, so a copy starts with the same charas already marked as hit.
void cGameShot::CopyOwn(const cGameShot& s)
{
    m_nShooter = s.m_nShooter;
    m_bIsShot = s.m_bIsShot;
    m_nRangeCount = s.m_nRangeCount;
    m_nLifeCount = s.m_nLifeCount;
    m_nStep = s.m_nStep;
    m_nBladePos = s.m_nBladePos;
    m_dAccel = s.m_dAccel;
    m_dOwnSpeed = s.m_dOwnSpeed;
    m_dOwnVX = s.m_dOwnVX;
    m_dOwnVY = s.m_dOwnVY;
    m_bAccelOn = s.m_bAccelOn;
    m_nMotionStart = s.m_nMotionStart;
    m_nHomingEnd = s.m_nHomingEnd;
    m_bMotionDone = s.m_bMotionDone;
    m_dWavePhase = s.m_dWavePhase;
    m_dWaveSin = s.m_dWaveSin;
    m_dWaveCos = s.m_dWaveCos;
    m_rcHit = s.m_rcHit;
    m_nHitOffsetX = s.m_nHitOffsetX;
    m_nHitOffsetY = s.m_nHitOffsetY;
    m_nHitWidth = s.m_nHitWidth;
    m_nHitHeight = s.m_nHitHeight;
    m_nBaseHitOffsetX = s.m_nBaseHitOffsetX;
    m_nBaseHitOffsetY = s.m_nBaseHitOffsetY;
    m_nBaseHitWidth = s.m_nBaseHitWidth;
    m_nBaseHitHeight = s.m_nBaseHitHeight;
    m_HitCharas = s.m_HitCharas;
    m_Def = s.m_Def;
    // A copy is not in its target's list until its maker puts it there.
    m_lpTarget = s.m_lpTarget;
}

void cGameShot::OnScaleChanged(int32_t m)
{
    m_nHitOffsetX = m * m_nBaseHitOffsetX;
    m_nHitOffsetY = m * m_nBaseHitOffsetY;
    m_nHitWidth = m * m_nBaseHitWidth;
    m_nHitHeight = m * m_nBaseHitHeight;
}

// Keeps the vertical centre in place while the height changes. With a base height of 16, going
// from scale 1 to 3 moves y up by 2 * 8 = 16; the height grows from 16 to 48, and the centre stays
// at the old y + 8.
void cGameShot::KeepFooting(int32_t newScale, int32_t oldScale)
{
    if (newScale == oldScale)
        return;
    m_dY -= static_cast<double>(newScale - oldScale) * (m_nBaseHeight / 2);
    ClampY(2);
}

// Right and bottom are inclusive, hence the - 1: x 100.7 with offset 4 and width 8 gives 104 to
// 111. The position is cut to whole pixels before the offset is added.
void cGameShot::UpdateHitRectX()
{
    m_rcHit.left = static_cast<int32_t>(m_dX) + m_nHitOffsetX;
    m_rcHit.right = m_rcHit.left + m_nHitWidth - 1;
}

void cGameShot::UpdateHitRectY()
{
    m_rcHit.top = static_cast<int32_t>(m_dY) + m_nHitOffsetY;
    m_rcHit.bottom = m_rcHit.top + m_nHitHeight - 1;
}

// The definition's motion byte doubles as the sword type index. It is signed, so the cast lets
// types above 127 be reached: -56 reads type 200.
const cDbSwordType& cGameShot::SwordType() const
{
    return Database.m_SwordTypes.At(static_cast<uint8_t>(m_Def.m_byMotion));
}

void cGameShot::InitFromDef(int32_t id, const cGameChara& shooter, int32_t kind, const cEdShot& def,
                            const cShotSlot& slot)
{
    m_Def = def;
    if (m_Def.m_byGiant <= 0)
        m_Def.m_byGiant = 1;
    const int32_t giant = Giant();
    const double n = ShotSubSteps();
    int32_t w = kShotSize, h = kShotSize;
    m_bIsShot = kind == kCommandSword ? 0 : 1;
    if (!m_bIsShot) {
        const cDbSwordPos& pos = SwordType().m_Positions.At(0);
        w = BladeSize(pos.m_nWidth);
        h = BladeSize(pos.m_nHeight);
    }
    // A shot faces the way it flies; one fired straight up or down, or with no speed, takes the
    // shooter's facing.
    const int32_t facing = slot.m_dVX > 0 ? 1 : (slot.m_dVX == 0 ? shooter.m_nFacing : 0);
    SetupGraphic(id, shooter.m_nOperator, shooter.m_nKind2, m_Def.m_byFaction, m_Def.m_sGraphic, ShotAnimeTable,
                 m_bIsShot ? 1 : 0, 0, 0, w, h, kShotSize, kShotSize, facing, 1, slot.m_nIndex);
    m_nShooter = shooter.m_nId;
    // Done after SetupGraphic, which was given the definition's own faction. Both the object and
    // its copy of the definition take the shooter's faction, so the two agree.
    if (m_Def.m_bUserFaction) {
        m_nFaction = shooter.m_nFaction;
        m_Def.m_byFaction = static_cast<int8_t>(shooter.m_nFaction);
    }
    m_bScrollSync = m_Def.m_bScrollSync;
    if (!m_bIsShot) {
        m_nBaseHitOffsetX = m_nBaseHitOffsetY = 0;
        m_nBaseHitWidth = w;
        m_nBaseHitHeight = h;
    } else {
        const cEdStage& st = PlayStage;
        const bool hero = shooter.m_nOperator == 0;
        const int32_t hw = hero ? st.m_nHeroShotCharaW : st.m_nEnemyShotCharaW;
        const int32_t hh = hero ? st.m_nHeroShotCharaH : st.m_nEnemyShotCharaH;
        // Centres the hit area in the 16-pixel cell: a width of 8 gives offset 4, and a width of
        // 24 gives -4, reaching past the cell on both sides.
        m_nBaseHitOffsetX = kShotSize / 2 - hw / 2;
        m_nBaseHitOffsetY = kShotSize / 2 - hh / 2;
        m_nBaseHitWidth = hw;
        m_nBaseHitHeight = hh;
    }
    // Derives the current hit sizes from the base ones, so the base fields must be filled before
    // this.
    OnScaleChanged(1);
    SetScale(giant, 1);

    m_dX = slot.m_nX;
    ClampX(2);
    m_dY = slot.m_nY;
    ClampY(2);

    m_dOwnVX = slot.m_dVX / n;
    m_dOwnVY = slot.m_dVY / n;
    m_bAccelOn = m_Def.m_bAccelOn;
    if (m_bAccelOn) {
        // The division by n here turns a gain in pixels per frame into one in pixels per sub-step;
        // VelocityToward divides by n again to spread the gain over the sub-steps. A sum of 30 at
        // n = 2 gives m_dAccel 1.5, then 1.5 / 2 / 60 = 0.0125 per sub-step. m_dAccel must be set
        // first because VelocityToward reads it.
        m_dAccel = (m_Def.m_sAccel + slot.m_nIndex * m_Def.m_sAccelPerClone) * 0.1 / n;
        VelocityToward(m_dAX, m_dAY, slot.m_dVX, slot.m_dVY);
    } else {
        m_dAccel = 0;
        m_dAX = m_dAY = 0;
    }
    m_dVX = m_dVY = 0;
    // A tenth of a second is 6 frames: a life of 15 at n = 2 gives 15 * 6 * 2 = 180 sub-steps.
    if (m_Def.m_bLifetimeOn)
        m_nLifeCount = static_cast<int32_t>(slot.m_nLife * 6 * n);
    if (m_Def.m_bRangeOn)
        SetupRange(slot, n);
    m_nStep = m_nBladePos = m_nMotionStart = m_nHomingEnd = m_bMotionDone = 0;
    m_lpTarget = shooter.m_lpTarget;
}

// Turns the range into a number of sub-steps at the starting speed; later acceleration does not
// change the count. The shot's own width is taken off, so its front edge ends at the range: range
// 5, width 16 and speed 4 at n = 1 leave 80 - 16 = 64 pixels, or 16 sub-steps.
void cGameShot::SetupRange(const cShotSlot& slot, double n)
{
    const double b = std::max(0, slot.m_nRange * 16 - m_nWidth);
    const double e = std::fabs(slot.m_dSpeed) / n;
    if (b > 0 && e > 0)
        m_nRangeCount = static_cast<int32_t>(b / e);
    else if (m_nWidth < e * n)
        m_nRangeCount = static_cast<int32_t>(m_nWidth / e);
    else
        m_nRangeCount = static_cast<int32_t>(n);
    // Range 2, width 16 and speed 20 at n = 1 leave 16 pixels, less than one step. The speed is
    // then cut to 16 and the count raised to 1. The cut is shared between the axes by their part
    // of |vx| + |vy|, and the signs are kept; with nothing left to fly, the speed becomes 0.
    if (m_nRangeCount < n) {
        // Shorter than one frame's flight: the whole range in one frame.
        const double sum = std::fabs(m_dOwnVX) + std::fabs(m_dOwnVY);
        const double vx = m_dOwnVX, vy = m_dOwnVY;
        m_dOwnVX = sum != 0 ? (b / n) * vx / sum : 0;
        m_dOwnVY = sum != 0 ? (b / n) * vy / sum : 0;
        m_nRangeCount = static_cast<int32_t>(n);
    }
}

void cGameShot::VelocityToward(double& ox, double& oy, double dx, double dy) const
{
    const double m = m_dAccel;
    if (dx != 0 && dy != 0) {
        const double d = std::sqrt(dx * dx + dy * dy);
        ox = dx / d * m;
        oy = dy / d * m;
    } else if (dx != 0) {
        ox = dx > 0 ? m : -m;
        oy = 0;
    } else if (dy != 0) {
        ox = 0;
        oy = dy > 0 ? m : -m;
    } else {
        ox = oy = 0;
    }
    // Gained per second: per sub-step of a frame of 60.
    const double n = ShotSubSteps();
    ox = ox / n / 60;
    oy = oy / n / 60;
}

// Restarts the moving speed for this sub-step, so that own velocity can be added without piling
// up. A falling shot keeps its vy, because its fall builds up there from one sub-step to the next;
// stopping clears it too, but only for a shot that is not synchronised.
void cGameShot::TakeScrollSpeed(bool stopping)
{
    const cPlayScene& play = Play();
    if (m_bScrollSync) {
        m_dVX = ScrollPart(play.Screen().AxisX());
        if (m_bFlying)
            m_dVY = ScrollPart(play.Screen().AxisY());
    } else {
        m_dVX = 0;
        if (m_bFlying || stopping)
            m_dVY = 0;
    }
}

void cGameShot::StopAtRangeEnd()
{
    m_dOwnVX = m_dOwnVY = 0;
    m_Def.m_byMotion = 0;
    TakeScrollSpeed(true);
}

// Rebuilds the moving speed as scroll part plus own velocity, then counts down life and range. It
// does not change the position: MoveX and MoveY move by the speed left here.
int32_t cGameShot::Update()
{
    if (!m_bIsShot)
        return FollowSwordOwner();
    // The screen's part of the speed; a shot that fell keeps its vy.
    TakeScrollSpeed(false);
    // Runs before own velocity is added below, so a change it makes to that velocity counts in
    // this same sub-step.
    RunShotMotion(*this);
    if (m_bAccelOn) {
        m_dOwnVX += m_dAX;
        // In flight vy is rebuilt from own velocity each time, so the gain has to go there. A
        // falling shot's vy is carried over, so it takes the gain directly.
        if (m_bFlying)
            m_dOwnVY += m_dAY;
        else
            m_dVY += m_dAY;
    }
    m_dVX += m_dOwnVX;
    if (m_bFlying)
        m_dVY += m_dOwnVY;
    if (m_Def.m_bLifetimeOn) {
        // A count of N lets N sub-steps pass and removes the shot on the next one.
        if (m_nLifeCount <= 0)
            return 1;
        --m_nLifeCount;
    }
    // Uses the whole moving speed, scroll included. At 0 the last facing stays.
    if (m_dVX != 0)
        m_nFacing = m_dVX >= 0 ? 1 : 0;
    if (m_Def.m_bRangeOn) {
        if (m_nRangeCount > 0) {
            --m_nRangeCount;
        } else {
            if (!m_Def.m_bStayAtEnd)
                return 1;
            // The count stays at 0, so this runs again on each later sub-step and clears the own
            // velocity that acceleration has just added.
            StopAtRangeEnd();
        }
    }
    return 0;
}

void cGameShot::MoveX()
{
    if (m_dAX != 0)
        m_dVX += m_dAX;
    if (m_dVX == 0)
        return;
    StepX(2);
}

void cGameShot::MoveY()
{
    if (m_dAY != 0)
        m_dVY += m_dAY;
    if (m_dVY != 0)
        StepY(2);
}

int32_t cGameShot::HitsBlock() const
{
    if (m_Def.m_bPassBlocks)
        return 0;
    cPlayScene& play = Play();
    // A large shot samples every 32 pixels and its last pixel on each axis;
    // a small one its four corners.
    const bool grid = m_nWidth > 32;
    // Gives the next sample offset along an axis. With the grid on, a size of 48 is sampled at 0,
    // 32 and 47; without it, a size of 16 at 0 and 15. After the last pixel it returns a value at
    // or past the loop's limit, so sizes 0 and 1 take one sample and end.
    auto next = [grid](int32_t o, int32_t size) {
        if (o >= size - 1)
            return std::max(size, o + 1);  // done
        if (grid && o + 32 < size - 1)
            return o + 32;
        return size - 1;
    };
    // Samples past the world's far edges find no cells.
    const int32_t w = std::min(m_nWidth, play.Screen().AxisX().m_nOuter), h = std::min(m_nHeight, play.Screen().AxisY().m_nOuter);
    for (int32_t oy = 0; oy < std::max(1, h); oy = next(oy, h))
        for (int32_t ox = 0; ox < std::max(1, w); ox = next(ox, w)) {
            const int32_t index = play.CellIndexAt(m_dX + ox, m_dY + oy);
            if (play.GetHitAttr(index, m_nFaction) != 0)
                return 1;
        }
    return 0;
}

int32_t cGameShot::FollowSwordOwner()
{
    // Looked up by id on every sub-step instead of keeping a pointer, so a blade whose owner is
    // gone ends itself here.
    cGameChara* owner = FindCharaById(m_nShooter);
    if (!owner)
        return 1;
    // PlaceBlade works from the owner's screen rectangle, so it has to be current first.
    owner->UpdateScreenRect();
    m_nFacing = owner->m_nFacing;
    const cDbSwordType& type = SwordType();
    const cDbSwordPos& pos = type.m_Positions.At(m_nBladePos);
    // Each position can have its own size, so the sizes are set again on its first sub-step,
    // before PlaceBlade uses them to align the blade.
    if (m_nStep == 0) {
        const int32_t giant = Giant();
        const int32_t w = BladeSize(pos.m_nWidth), h = BladeSize(pos.m_nHeight);
        m_nBaseWidth = m_nBaseDrawWidth = m_nBaseHitWidth = w;
        m_nBaseHeight = m_nBaseDrawHeight = m_nBaseHitHeight = h;
        m_nWidth = m_nDrawWidth = m_nHitWidth = giant * w;
        m_nHeight = m_nDrawHeight = m_nHitHeight = giant * h;
    }
    PlaceBlade(*owner);
    ++m_nStep;
    // With time 2 and one sub-step a frame the limit is 12: calls 1 to 12 stay, and the 13th moves
    // on. A position of time 0 is still placed once.
    if (m_nStep <= pos.m_nTime * 6.0 * ShotSubSteps())
        return 0;
    m_nStep = 0;
    ++m_nBladePos;
    return m_nBladePos >= type.m_Positions.Count() ? 1 : 0;
}

void cGameShot::PlaceBlade(const cGameChara& owner)
{
    const cDbSwordPos& pos = SwordType().m_Positions.At(m_nBladePos);
    const cPlayScene& play = Play();
    // The owner's drawn rectangle in map pixels.
    const double sx = static_cast<int32_t>(play.Screen().AxisX().m_dPos), sy = static_cast<int32_t>(play.Screen().AxisY().m_dPos);
    const double left = sx + owner.m_rcScreen.left, right = sx + owner.m_rcScreen.right;
    const double top = sy + owner.m_rcScreen.top, bottom = sy + owner.m_rcScreen.bottom;
    const double cx = sx + owner.CentreX(), cy = sy + owner.CentreY();
    const bool right_ = owner.m_nFacing != 0;
    switch (pos.m_nDirection) {
    case 0:
    case 1: {
        // Behind: the blade turns round and takes the other side.
        const bool toRight = pos.m_nDirection == 0 ? right_ : !right_;
        if (pos.m_nDirection == 1)
            m_nFacing = right_ ? 0 : 1;
        // The blade touches the owner without overlapping: with the owner at 100 to 131 and a
        // blade 16 wide, it starts at 132 on the right or covers 84 to 99 on the left.
        m_dX = toRight ? right + 1 : left - m_nWidth;
        m_dY = cy - m_nHeight / 2;
        break;
    }
    case 2:
        // Its bottom on the owner's top.
        m_dX = cx - m_nWidth / 2;
        m_dY = top - m_nHeight + 1;
        break;
    default:
        m_dX = cx - m_nWidth / 2;
        m_dY = bottom + 1;
        break;
    }
    const int32_t giant = Giant();
    const double ox = giant * pos.m_nOffsetX, oy = giant * pos.m_nOffsetY;
    // Offsets apply as stored while the owner faces left; facing right negates those whose flip
    // flag is set. They grow with the blade: offset 5 at giant 2, flipped, gives -10.
    m_dX += right_ && pos.m_bFlipX ? -ox : ox;
    m_dY += right_ && pos.m_bFlipY ? -oy : oy;
    ClampX(2);
    ClampY(2);
}
