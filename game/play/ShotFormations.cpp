// Firing loop, formations and placements of the shot and summon commands.
#include "game/play/ShotFormations.h"

#include <algorithm>
#include <cmath>

#include "common/util/Random.h"
#include "common/util/Trig.h"
#include "game/data/GameGlobals.h"
#include "game/data/records/EdPalette.h"
#include "game/data/records/EdStage.h"
#include "game/data/records/EdSystem.h"
#include "game/play/GameChara.h"
#include "game/play/GameShot.h"
#include "game/play/MoveCommands.h"
#include "game/play/PlayScene.h"
#include "game/play/Steering.h"

namespace {
constexpr double kFormationPi = 3.14159265358979323846;
constexpr double kDeg = kFormationPi / 180;

// Sub-steps per frame as a divisor; a stage value of 0 or less counts as 1, so the division in the
// aim cannot fail.
double FormationSubSteps() { return PlayStage.m_nHitSubSteps > 0 ? PlayStage.m_nHitSubSteps : 1; }

int32_t FormationTrunc(double v) { return static_cast<int32_t>(v); }

// The user's drawn rectangle and the scroll, as the placements read them.
struct cUserBox {
    // All in whole pixels. The rectangle and centre are on the screen, and adding sx, sy turns
    // them into map pixels, which the slots use. right and bottom are the last pixels inside,
    // hence the + 1 where a width is taken from them or an object is put beyond them.
    int32_t left, top, right, bottom, w, h, cx, cy, sx, sy;
    explicit cUserBox(const cGameChara& u)
    {
        left = u.m_rcScreen.left;
        top = u.m_rcScreen.top;
        right = u.m_rcScreen.right;
        bottom = u.m_rcScreen.bottom;
        w = u.m_nDrawWidth;
        h = u.m_nDrawHeight;
        cx = left + w / 2;
        cy = top + h / 2;
        sx = FormationTrunc(Play().Screen().AxisX().m_dPos);
        sy = FormationTrunc(Play().Screen().AxisY().m_dPos);
    }
};

// Speed s at angle a (degrees) in the slot.
void TurnVelocity(cShotSlot& slot, double a)
{
    // Angle 0 flies left and angles grow clockwise on the screen, where y points down: 90 gives
    // (0, -speed), straight up. DirectionAngle and AimAngleAtTarget use the same convention.
    slot.m_dVX = -TrigCos(a * kDeg) * slot.m_dSpeed;
    slot.m_dVY = -TrigSin(a * kDeg) * slot.m_dSpeed;
}

// The palette a summon takes its definition from: the common palette, or
// the stage's ("ステージパレット").
cPaletteLists SummonSource(const cEdShot& def)
{
    if (def.m_bySummonPalette == 0)
        return cPaletteLists{&CommonPalette.m_Blocks, &CommonPalette.m_Charas, &CommonPalette.m_Items};
    return PlayStage.PaletteLists();
}

// Objects of a formation are n ("発射数") of each volley.
int32_t Count(const cEdShot& def) { return def.m_byCount > 0 ? def.m_byCount : 0; }

// Moves the base by the volley's offset. The placements write the base afresh, so this must run
// after them, and once per volley.
void Offset(cShotSlot& slot)
{
    slot.m_nBaseX += slot.m_nOffsetX;
    slot.m_nBaseY += slot.m_nOffsetY;
}

// A row of n objects standing across the flight direction, centred on the
// user, gap p1 x 16 between them.
void PlaceStraightA(cShotSlot& slot, const cEdShot& def, const cGameChara& user)
{
    const cUserBox b(user);
    const int32_t n = Count(def), p1 = def.m_sFormationParam[0];
    const int32_t W = slot.m_nWidth, H = slot.m_nHeight;
    const double s = slot.m_dSpeed, k = kInvSqrt2;
    // Half of all the gaps together. With n = 3, p1 = 1 and H = 16 this is 16, so a row for
    // direction 2 starts 16 + 24 = 40 above the centre; with a step of 32 the tops lie at -40, -8
    // and 24, which is even about the centre.
    const int32_t across = (n - 1) * 8 * p1;
    // Diagonals: the user's half extents on the lower and right sides are
    // taken from the rectangle's extent.
    const double halfH = b.h / 2 + H / 2, halfHDown = b.bottom - b.top + 1 + H / 2 - b.h / 2;
    const double halfW = b.w / 2 + W / 2, halfWRight = b.right - b.left + 1 + W / 2 - b.w / 2;
    // Half the row's length along each axis, as a diagonal row lies at 45 degrees. With n = 3, p1
    // = 1 and W = 16 the first object stands 22.6 to the left of the row's middle, and the steps
    // below are 22 each.
    const double diagX = k * (n - 1) * (8 * p1 + W / 2), diagY = k * (n - 1) * (H / 2 + 8 * p1);
    const int32_t stepX = FormationTrunc(k * (16 * p1 + W)), stepY = FormationTrunc(k * (16 * p1 + H));
    switch (slot.m_nDirection) {
    case 2:
    case 3:
        slot.m_nBaseX = slot.m_nDirection == 2 ? b.left + b.sx + 1 - W : b.sx + b.right + 1;
        slot.m_nBaseY = b.sy + b.cy - across - n * H / 2;
        slot.m_dVX = slot.m_nDirection == 2 ? -s : s;
        slot.m_dVY = 0;
        slot.m_nStepX = 0;
        slot.m_nStepY = 16 * p1 + H;
        break;
    case 6:
    case 7:
        slot.m_nBaseX = b.sx + b.cx - across - n * W / 2;
        slot.m_nBaseY = slot.m_nDirection == 6 ? b.sy + b.top - H : b.sy + b.bottom + 1;
        slot.m_dVX = 0;
        slot.m_dVY = slot.m_nDirection == 6 ? -s : s;
        slot.m_nStepX = 16 * p1 + W;
        slot.m_nStepY = 0;
        break;
    case 8:
    case 9:
    case 10:
    case 11: {
        const bool rightSide = slot.m_nDirection >= 10, down = slot.m_nDirection == 9 || slot.m_nDirection == 11;
        slot.m_nBaseX = rightSide ? FormationTrunc(FormationTrunc(b.sx + b.cx - W / 2 + k * halfWRight) - diagX)
                                  : FormationTrunc(FormationTrunc(b.sx + b.cx - W / 2 - k * (halfW - 1)) - diagX);
        const int32_t y0 = down ? FormationTrunc(b.sy + b.cy - H / 2 + k * halfHDown) : FormationTrunc(b.sy + b.cy - H / 2 - k * halfH);
        // The row runs up to the right across 8 and 11, down across 9 and 10.
        const bool rowUp = slot.m_nDirection == 8 || slot.m_nDirection == 11;
        slot.m_nBaseY = FormationTrunc(rowUp ? y0 + diagY : y0 - diagY);
        slot.m_dVX = rightSide ? k * s : -k * s;
        slot.m_dVY = down ? k * s : -k * s;
        slot.m_nStepX = stepX;
        slot.m_nStepY = rowUp ? -stepY : stepY;
        break;
    }
    default:
        // No direction: the row stands still on the user's centre.
        slot.m_nBaseX = b.sx + b.cx - W / 2;
        slot.m_nBaseY = b.sy + b.cy - H / 2;
        slot.m_dVX = slot.m_dVY = 0;
        slot.m_nStepX = slot.m_nStepY = 0;
        break;
    }
}

// The first position of a row turned by angle a: beside the user in that
// direction (a = 0: the cell left of it, centred).
void FormationRowOffset(cShotSlot& slot, const cGameChara& user, double a)
{
    const cUserBox b(user);
    const int32_t W = slot.m_nWidth, H = slot.m_nHeight;
    // r and t are the user's and the object's half extents times 1/sqrt 2, which the turn by 225
    // degrees cancels. A 32 x 32 user and a 16 x 16 object give 16.97 for both, so at a = 0 the
    // object's left edge is 24 + 8 = 32 left of the centre and it ends where the user begins.
    const double r = kInvSqrt2 * (b.bottom - b.top + 1 + H / 2 - b.h / 2);
    const double t = kInvSqrt2 * (b.right - b.left + 1 + W / 2 - b.w / 2);
    const double phi = (a + 225) * kDeg;
    slot.m_nBaseX = FormationTrunc(b.cx + b.sx + r * TrigSin(phi) + t * TrigCos(phi) - W / 2);
    slot.m_nBaseY = FormationTrunc(b.cy + b.sy + t * TrigSin(phi) - r * TrigCos(phi) - H / 2);
}

// The angle aimed from the user's centre (plus the offsets) or the
// direction's angle.
int32_t UserAimAngle(cShotSlot& slot, cGameChara& user, const cEdShot& def)
{
    // Used before the slot has a base, so the offsets are added here by hand. Like the other aim
    // helper it may change the slot's speed, through AimAngleAtTarget.
    if (!def.m_bAimAtTarget)
        return DirectionAngle(slot.m_nDirection);
    const cUserBox b(user);
    return AimAngleAtTarget(b.sx + b.cx + slot.m_nOffsetX, b.sy + b.cy + slot.m_nOffsetY, user, def, slot);
}

// The angle aimed from the centre of an object at the slot's base.
int32_t BaseAimAngle(cShotSlot& slot, cGameChara& user, const cEdShot& def)
{
    // Needs the base to be placed already. Whether the volley's offset counts in the aim depends
    // on whether the caller has run Offset before this.
    if (!def.m_bAimAtTarget)
        return DirectionAngle(slot.m_nDirection);
    return AimAngleAtTarget(slot.m_nBaseX + slot.m_nWidth / 2, slot.m_nBaseY + slot.m_nHeight / 2, user, def, slot);
}

// Places a row whose flight is turned or aimed. Without m_bOffsetByAngle the row keeps the layout
// of its plain direction and just the velocity turns; with it the whole row is swung round the
// user, so that it still stands across the flight.
void PlaceStraightAAimed(cShotSlot& slot, cGameChara& user, const cEdShot& def)
{
    if (!def.m_bOffsetByAngle) {
        PlaceStraightA(slot, def, user);
        // The aim is worked out before TurnVelocity reads the slot's speed, so a speed set by the
        // aim is the one used.
        TurnVelocity(slot, BaseAimAngle(slot, user, def) + slot.m_nAngle);
        Offset(slot);
        return;
    }
    double c = UserAimAngle(slot, user, def) + slot.m_nAngle;
    FormationRowOffset(slot, user, c);
    // The first angle was taken from the user's centre and served to find the row's middle. Seen
    // from that middle the target lies at a slightly different angle, so the aim is taken again
    // there, with the offset that the base does not have yet.
    if (def.m_bAimAtTarget) {
        const int32_t x = slot.m_nBaseX + slot.m_nWidth / 2 + slot.m_nOffsetX;
        const int32_t y = slot.m_nBaseY + slot.m_nHeight / 2 + slot.m_nOffsetY;
        c = AimAngleAtTarget(x, y, user, def, slot) + slot.m_nAngle;
    }
    const int32_t n = Count(def), p1 = def.m_sFormationParam[0];
    const int32_t W = slot.m_nWidth, H = slot.m_nHeight;
    const double d = TrigSin(c * kDeg), e = TrigCos(c * kDeg);
    double x = slot.m_nBaseX, y = slot.m_nBaseY;
    // The row runs along (d, -e) or its opposite, both square to the flight (-e, -d). The base
    // goes back half the row and the steps return over it, so the middle stays put. With c = 0, n
    // = 3, p1 = 1 and H = 16 the base moves down 32 and the step is -32, giving +32, 0 and -32.
    if ((d >= 0 && e >= 0) || (d < 0 && e < 0)) {
        x -= d * (8 * p1 + W / 2) * (n - 1);
        y += e * (8 * p1 + H / 2) * (n - 1);
        slot.m_nStepX = FormationTrunc(d * (16 * p1 + W));
        slot.m_nStepY = FormationTrunc(e * (-16 * p1 - H));
    } else {
        x += d * (8 * p1 + W / 2) * (n - 1);
        y -= e * (8 * p1 + H / 2) * (n - 1);
        slot.m_nStepX = FormationTrunc(d * (-16 * p1 - W));
        slot.m_nStepY = FormationTrunc(e * (16 * p1 + H));
    }
    slot.m_nBaseX = FormationTrunc(x);
    slot.m_nBaseY = FormationTrunc(y);
    Offset(slot);
    slot.m_dVX = -e * slot.m_dSpeed;
    slot.m_dVY = -d * slot.m_dSpeed;
}

// The objects of a row from the slot's base, each one step further on.
void SpawnRow(int32_t kind, cShotSlot& slot, cGameChara& user, const cEdShot& def)
{
    // The walk is done in m_nX and m_nY, which SpawnFromFormation reads, so the base stays at the
    // first object. A count of 0 creates nothing.
    slot.m_nX = slot.m_nBaseX;
    slot.m_nY = slot.m_nBaseY;
    for (int32_t i = 0; i < Count(def); ++i) {
        SpawnFromFormation(kind, slot, user, def);
        slot.m_nX += slot.m_nStepX;
        slot.m_nY += slot.m_nStepY;
    }
}

bool Angled(const cShotSlot& slot, const cEdShot& def) { return slot.m_nAngle != 0 || def.m_bAimAtTarget; }

void FormationStraightA(int32_t kind, cGameChara& user, const cEdShot& def, cShotSlot& slot)
{
    // Both ways apply the offset themselves, so it must not be added again before the row is
    // created.
    if (Angled(slot, def)) {
        PlaceStraightAAimed(slot, user, def);
    } else {
        PlaceStraightA(slot, def, user);
        Offset(slot);
    }
    SpawnRow(kind, slot, user, def);
}

// The objects stacked upward from the user's foot line.
void PlaceStraightB(cShotSlot& slot, const cEdShot& def, const cGameChara& user)
{
    PlaceStraightA(slot, def, user);  // the velocity of the direction
    const cUserBox b(user);
    const int32_t p1 = def.m_sFormationParam[0];
    const int32_t W = slot.m_nWidth, H = slot.m_nHeight;
    // The lowest object's last pixel row is the user's bottom row. The next ones go up by their
    // height plus the gap: H = 16 and p1 = 1 give a step of -32.
    slot.m_nBaseY = b.sy + b.bottom - H + 1;
    slot.m_nStepX = 0;
    slot.m_nStepY = -16 * p1 - H;
    switch (slot.m_nDirection) {
    case 2:
    case 8:
    case 9: slot.m_nBaseX = b.left + b.sx + 1 - W; break;
    case 3:
    case 10:
    case 11: slot.m_nBaseX = b.sx + b.right + 1; break;
    // Straight up, straight down and no direction name no side, so the facing picks it: non-zero
    // is the right.
    default: slot.m_nBaseX = user.m_nFacing != 0 ? b.sx + b.right + 1 : b.sx + b.left - W + 1; break;
    }
}

void FormationStraightB(int32_t kind, cGameChara& user, const cEdShot& def, cShotSlot& slot)
{
    PlaceStraightB(slot, def, user);
    // One aim, from the lowest object before the offset, serves the whole stack, so its objects
    // fly in parallel.
    if (Angled(slot, def))
        TurnVelocity(slot, BaseAimAngle(slot, user, def) + slot.m_nAngle);
    Offset(slot);
    SpawnRow(kind, slot, user, def);
}

// One point touching the user's side in the direction.
void PlaceSpread(cShotSlot& slot, const cEdShot& def, const cGameChara& user)
{
    const cUserBox b(user);
    const int32_t W = slot.m_nWidth, H = slot.m_nHeight;
    switch (slot.m_nDirection) {
    case 2: slot.m_nBaseX = b.left + b.sx - W + 1; slot.m_nBaseY = b.sy + b.cy - H / 2; break;
    case 3: slot.m_nBaseX = b.sx + b.right + 1; slot.m_nBaseY = b.sy + b.cy - H / 2; break;
    case 6: slot.m_nBaseX = b.sx + b.cx - W / 2; slot.m_nBaseY = b.sy + b.top - H; break;
    case 7: slot.m_nBaseX = b.sx + b.cx - W / 2; slot.m_nBaseY = b.sy + b.bottom + 1; break;
    default: {
        // The diagonals' first place of a row of one.
        cEdShot one = def;
        // With a count of 1 the half row length is 0, so the base is the diagonal spot itself. The
        // count is changed in a copy, because the caller still needs the real one for its fan.
        one.m_byCount = 1;
        PlaceStraightA(slot, one, user);
        break;
    }
    }
}

void FormationSpread(int32_t kind, cGameChara& user, const cEdShot& def, cShotSlot& slot)
{
    if (Angled(slot, def) && def.m_bOffsetByAngle) {
        FormationRowOffset(slot, user, UserAimAngle(slot, user, def) + slot.m_nAngle);
    } else {
        PlaceSpread(slot, def, user);
    }
    Offset(slot);
    const int32_t n = Count(def), p1 = def.m_sFormationParam[0];
    // The offset is already in the base here, so the aim starts from where the shots really
    // appear.
    const double c = BaseAimAngle(slot, user, def) + slot.m_nAngle;
    // The fan is centred on c.
    const double half = n % 2 != 0 ? n / 2 : n / 2 - 0.5;
    slot.m_nX = slot.m_nBaseX;
    slot.m_nY = slot.m_nBaseY;
    for (int32_t i = 0; i < n; ++i) {
        // p1 is the angle between neighbours. For n = 4 and p1 = 10 half is 1.5 and the shots fly
        // at c - 15, c - 5, c + 5 and c + 15; for n = 3 half is 1 and the middle one flies at c
        // itself.
        TurnVelocity(slot, c - p1 * half + p1 * i);
        SpawnFromFormation(kind, slot, user, def);
    }
}

// Rows that come from the screen's edge opposite the flight, in line with
// the target's centre; p2 objects a row, p3 x 16 apart across the flight.
void PlaceThunder(cShotSlot& slot, const cEdShot& def, const cGameChara& user)
{
    // The caller has checked that there is a target. Its centre is in screen pixels, like the
    // rectangle in b, so the scroll is added to both.
    const cUserBox b(user);
    const cGameChara& t = *user.m_lpTarget;
    const int32_t tx = t.CentreX(), ty = t.CentreY();
    const int32_t W = slot.m_nWidth, H = slot.m_nHeight;
    const int32_t p1 = def.m_sFormationParam[0], p2 = def.m_sFormationParam[1], p3 = def.m_sFormationParam[2];
    // Rows packed edge to edge by the system's switch.
    const int32_t g = SystemData.m_bCompatThunder ? 0 : 16 * p1;
    const double s = slot.m_dSpeed, k = kInvSqrt2;
    int32_t x = 0, y = 0;
    double vx = 0, vy = 0, stepX = 0, stepY = 0;
    const int32_t dir = slot.m_nDirection;
    switch (dir) {
    // The first row stands inside the edge and the steps run with the flight, so later rows start
    // further into the screen.
    case 2: x = b.sx + 640 - W; y = b.sy + ty - H / 2; vx = -s; stepX = -W - g; break;
    case 3: x = b.sx; y = b.sy + ty - H / 2; vx = s; stepX = W + g; break;
    case 6: x = b.sx + tx - W / 2; y = b.sy + 480 - H; vy = -s; stepY = -H - g; break;
    case 7: x = b.sx + tx - W / 2; y = b.sy; vy = s; stepY = H + g; break;
    case 8:
    case 9:
    case 10:
    case 11: {
        // The diagonal through the target meets the nearer of the two far edges.
        const bool left = dir == 8 || dir == 9, up = dir == 8 || dir == 10;
        // Distances from the target back to the two edges the flight can come from. For direction
        // 8 and a target at (500, 200) they are 140 and 280: the rows start at the right edge, 140
        // below the target, and a 45 degree flight leads through it. The longer distance would put
        // the start outside the screen.
        const int32_t dX = left ? 640 - tx : tx, dY = up ? 480 - ty : ty;
        if (dX < dY) {
            x = left ? b.sx + 640 - W : b.sx;
            y = up ? b.sy + ty + dX - H : b.sy + ty - dX;
        } else {
            x = left ? b.sx + tx + dY - W : b.sx + tx - dY;
            y = up ? b.sy + 480 - H : b.sy;
        }
        vx = (left ? -k : k) * s;
        vy = (up ? -k : k) * s;
        stepX = k * (left ? -W - g : W + g);
        stepY = k * (up ? -H - g : H + g);
        break;
    }
    default: x = b.sx + tx - W / 2; y = b.sy + ty - H / 2; break;
    }
    slot.m_nColStepX = slot.m_nColStepY = 0;
    if (p2 >= 2) {
        // c is the step between neighbours in a row and f half the row's length, taken off so that
        // the target's line meets the middle. p2 = 3 and p3 = 2 give c = 32 and f = 32, so -32, 0
        // and 32.
        const int32_t c = 16 * p3, f = (p2 - 1) * 8 * p3;
        const int32_t kc = FormationTrunc(k * c), kf = FormationTrunc(k * f);
        switch (dir) {
        case 2:
        case 3: slot.m_nColStepY = c; y -= f; break;
        case 6:
        case 7: slot.m_nColStepX = c; x -= f; break;
        case 8:
        case 11: slot.m_nColStepX = kc; slot.m_nColStepY = -kc; x -= kf; y += kf; break;
        case 9:
        case 10: slot.m_nColStepX = kc; slot.m_nColStepY = kc; x -= kf; y -= kf; break;
        default: break;
        }
    }
    slot.m_nBaseX = x;
    slot.m_nBaseY = y;
    slot.m_dVX = vx;
    slot.m_dVY = vy;
    slot.m_nStepX = FormationTrunc(stepX);
    slot.m_nStepY = FormationTrunc(stepY);
}

void FormationThunder(int32_t kind, cGameChara& user, const cEdShot& def, cShotSlot& slot)
{
    if (!user.m_lpTarget)
        return;
    PlaceThunder(slot, def, user);
    // An angle turns the flight alone; the rows keep the places and steps of the plain direction.
    if (slot.m_nAngle != 0)
        TurnVelocity(slot, slot.m_nAngle + DirectionAngle(slot.m_nDirection));
    Offset(slot);
    // With p2 below 2 the column steps are 0, and one object a row is still created.
    const int32_t columns = std::max<int32_t>(1, def.m_sFormationParam[1]);
    // The row's start is kept apart from the slot's position, which the inner loop moves along the
    // columns.
    int32_t rowX = slot.m_nBaseX, rowY = slot.m_nBaseY;
    for (int32_t row = 0; row < Count(def); ++row) {
        slot.m_nX = rowX;
        slot.m_nY = rowY;
        for (int32_t c = 0; c < columns; ++c) {
            SpawnFromFormation(kind, slot, user, def);
            slot.m_nX += slot.m_nColStepX;
            slot.m_nY += slot.m_nColStepY;
        }
        rowX += slot.m_nStepX;
        rowY += slot.m_nStepY;
    }
}

// All from the user's centre, evenly round the circle.
void FormationExplosion(int32_t kind, cGameChara& user, const cEdShot& def, cShotSlot& slot)
{
    const cUserBox b(user);
    slot.m_nBaseX = b.sx + b.cx - slot.m_nWidth / 2;
    slot.m_nBaseY = b.sy + b.cy - slot.m_nHeight / 2;
    Offset(slot);
    const int32_t n = Count(def);
    // The direction and the volley's angle set where the first object flies; the others follow at
    // equal parts of the circle, so n = 4 adds 0, 90, 180 and 270. With n = 0 the loop and its
    // division are not reached.
    const double a = DirectionAngle(slot.m_nDirection) + slot.m_nAngle;
    slot.m_nX = slot.m_nBaseX;
    slot.m_nY = slot.m_nBaseY;
    for (int32_t i = 0; i < n; ++i) {
        TurnVelocity(slot, a + i * 360.0 / n);
        SpawnFromFormation(kind, slot, user, def);
    }
}

// A ring round the target, every object flying to its centre.
void FormationSurround(int32_t kind, cGameChara& user, const cEdShot& def, cShotSlot& slot)
{
    const cGameChara* t = user.m_lpTarget;
    if (!t)
        return;
    const cUserBox b(user);
    // The offset goes into the centre, so the ring and its meeting point move together and Offset
    // is not called.
    const int32_t cx = b.sx + t->CentreX() - slot.m_nWidth / 2 + slot.m_nOffsetX;
    const int32_t cy = b.sy + t->CentreY() - slot.m_nHeight / 2 + slot.m_nOffsetY;
    const double radius = 16.0 * def.m_sFormationParam[0];
    const int32_t n = Count(def);
    const double a0 = DirectionAngle(slot.m_nDirection) + slot.m_nAngle;
    for (int32_t i = 0; i < n; ++i) {
        const double a = (a0 + i * 360.0 / n) * kDeg;
        // Rounded to the nearest pixel on both sides of the centre, so that
        // the ring is even and every object meets at the centre.
        slot.m_nX = cx + static_cast<int32_t>(std::floor(radius * TrigCos(a) + 0.5));
        slot.m_nY = cy + static_cast<int32_t>(std::floor(radius * TrigSin(a) + 0.5));
        // The position lies at +cos, +sin from the centre and the velocity is the reverse: at
        // angle 0 the object stands to the right and flies left.
        slot.m_dVX = -TrigCos(a) * slot.m_dSpeed;
        slot.m_dVY = -TrigSin(a) * slot.m_dSpeed;
        SpawnFromFormation(kind, slot, user, def);
    }
}
}

// Indexed by the definition's formation number, so the order must stay as it is. FireShots and
// Summon check the number against kFormationCount before they index.
const tShotFormation ShotFormationTable[kFormationCount] = {FormationStraightA, FormationStraightB, FormationSpread,
                                                            FormationThunder,   FormationExplosion, FormationSurround};

// The angle of a direction in whole degrees, clockwise from the left. Direction 2 and numbers that
// are not listed give 0.
int32_t DirectionAngle(int32_t direction)
{
    switch (direction) {
    case 3: return 180;
    case 6: return 90;
    case 7: return 270;
    case 8: return 45;
    case 9: return 315;
    case 10: return 135;
    case 11: return 225;
    default: return 0;
    }
}

// Turns an option into a fixed direction. 0 and 1 are ahead and behind by the facing; 4 and 5 are
// up and down for a chara facing left and swapped for one facing right. 12 reads player 1's keys
// whoever the shooter is, with 0 as the key direction when there is no player or input. Other
// options pass through unchanged.
int32_t ResolveShotDirection(const cGameChara& shooter, int32_t option)
{
    const bool right = shooter.m_nFacing != 0;
    switch (option) {
    case 0: return right ? 3 : 2;
    case 1: return right ? 2 : 3;
    case 4: return right ? 7 : 6;
    case 5: return right ? 6 : 7;
    case 12: {
        const cGamePlayerChara* p1 = Play().Player1();
        const cInputState* in = p1 ? p1->Input() : nullptr;
        return KeyDirToMoveDir(in ? cGameChara::FirstPressedDirection(*in) : 0, shooter.m_nFacing);
    }
    default: return option;
    }
}

int32_t AimAngleAtTarget(int32_t x, int32_t y, cGameChara& user, const cEdShot& def, cShotSlot& slot)
{
    const cGameChara* target = user.m_lpTarget;
    // Without a target the aim is straight ahead.
    if (!target)
        return user.m_nFacing != 0 ? 180 : 0;
    const cPlayScene& play = Play();
    const double sx = FormationTrunc(play.Screen().AxisX().m_dPos), sy = FormationTrunc(play.Screen().AxisY().m_dPos);
    const double tx = sx + target->CentreX(), ty = sy + target->CentreY();
    // An axis held at its limit does not count as moving, even though its auto-scroll speed is
    // still set.
    auto moves = [](const cScrollAxis& a) { return a.m_dAutoSpeed != 0 && !a.m_bLimited; };
    if ((moves(play.Screen().AxisX()) || moves(play.Screen().AxisY())) && !def.m_bScrollSync && target->m_bScrollSync) {
        // Lead the target that the screen carries.
        cGameShot probe;
        // The probe exists for this one calculation: it takes ID 0 instead of drawing one from the
        // scene, and it is not added to the scene's shots.
        probe.InitFromDef(0, user, kCommandShot, def, slot);
        probe.m_lpTarget = nullptr;
        const double n = FormationSubSteps();
        // Speed per sub-step, from the definition and the volley's number. The slot's own speed is
        // not used, because an earlier aim may have replaced it. A speed of 40 in volley 0 with 4
        // sub-steps gives 1.
        const double s = (def.m_sSpeed + slot.m_nIndex * def.m_sSpeedPerClone) * 0.1 / n;
        double vx = 0, vy = 0;
        int32_t request = 0;
        AimVelocity(vx, vy, request, &probe, x, y, tx, ty, s, 0, 0, 0);
        // Back from sub-steps to the slot's unit, so that TurnVelocity keeps the length of the
        // leading velocity.
        slot.m_dSpeed = std::sqrt(vx * vx + vy * vy) * n;
        return FormationTrunc(TrigAtan2(vy, vx) / kDeg + 180);
    }
    // Adding 180 turns the mathematical angle into the slot's, where 0 is left: a target level on
    // the right gives 180, one straight above gives 90. The half rounds to the nearest degree, as
    // the sum is not negative.
    return FormationTrunc(TrigAtan2(ty - y, tx - x) / kDeg + 180 + 0.5);
}

// Creates one object at the slot's m_nX, m_nY in map pixels. The shot case takes the rest of the
// slot as well, while the summons use the position alone. The summon index must already be
// checked, which Summon does before it runs a formation.
void SpawnFromFormation(int32_t kind, const cShotSlot& slot, cGameChara& user, const cEdShot& def)
{
    cPlayScene& play = Play();
    switch (kind) {
    case kCommandShot: {
        cGameShot shot;
        shot.InitFromDef(play.TakeId(), user, kCommandShot, def, slot);
        cGameShot* added = play.Shots().AddShot(shot);
        shot.m_lpTarget = nullptr;
        // Only the target-aiming motions keep the target, listed with it.
        if ((def.m_byMotion == 3 || def.m_byMotion == 6) && added->m_lpTarget) {
            auto& v = added->m_lpTarget->m_AimingShots;
            // The search keeps a shot from being listed twice with the same target.
            if (std::find(v.begin(), v.end(), added) == v.end())
                v.push_back(added);
        } else {
            added->m_lpTarget = nullptr;
        }
        break;
    }
    case kCommandSummonBlock: {
        const cCheckedVector<cEdBlock>& list = *SummonSource(def).pBlocks;
        play.SummonBlock(slot.m_nX, slot.m_nY, def.m_bySummonAction, def.m_bFailIfHero, def.m_bFailIfEnemy,
                         list.At(def.m_sSummonIndex));
        break;
    }
    case kCommandSummonChara: {
        // A copy, so that the faction and score set below stay out of the palette.
        cEdChara chara = SummonSource(def).pCharas->At(def.m_sSummonIndex);
        if (def.m_bySummonFaction == 1)
            chara.m_byFaction = static_cast<int8_t>(user.m_nFaction);
        else if (def.m_bySummonFaction == 2)
            chara.m_byFaction = def.m_byFaction;
        if (def.m_bNoScore)
            chara.m_nScore = 0;
        // Any non-zero facing becomes 1 here, then the reverse option swaps 0 and 1.
        const int32_t facing = def.m_bReverseFacing ? (user.m_nFacing != 0 ? 0 : 1) : (user.m_nFacing != 0 ? 1 : 0);
        // The summon takes stage pixels: the chara's picture then covers the slot.
        play.SummonChara(slot.m_nX - kMapMargin * 32, slot.m_nY - kMapMargin * 32, facing, 0,
                         def.m_bLifetimeOn ? def.m_sLifetime : 0, chara);
        break;
    }
    case kCommandSummonItem:
        play.SpawnItem(slot.m_nX, slot.m_nY, SummonSource(def).pItems->At(def.m_sSummonIndex),
                       def.m_bLifetimeOn ? def.m_sLifetime : 0);
        break;
    default: break;
    }
}

// Fires the first volley and one more per clone. A single slot runs through all of them, gaining
// the per-clone amounts after each volley, and the chosen formation places and creates that
// volley's shots.
void FireShots(cGameChara& shooter, cGameCommand&, const cEdShot& def)
{
    cShotSlot slot;
    slot.m_nDirection = ResolveShotDirection(shooter, def.m_byDirection);
    // The formations place by the drawn rectangles, so those of the shooter and its target are
    // brought up to date before the first volley; a chara whose operator is 0 keeps the one it
    // has.
    if (shooter.m_nOperator != 0)
        shooter.UpdateScreenRect();
    if (shooter.m_lpTarget && shooter.m_lpTarget->m_nOperator != 0)
        shooter.m_lpTarget->UpdateScreenRect();
    const bool mirrored = def.m_bMirrorRotation && shooter.m_nFacing != 0;
    // The volley's angle with its random spread.
    auto angle = [&](int32_t i) {
        // An angle of 30 becomes 330 when mirrored, which added to 180 for a flight to the right
        // is 150, the mirror image of 30 to the left. A spread of 10 then adds Rand() % 21 - 10.
        const int32_t a = def.m_sAngle + i * def.m_sAnglePerClone;
        int32_t r = mirrored ? 360 - a : a;
        if (def.m_sSpread != 0)
            r += Rand() % (2 * def.m_sSpread + 1) - def.m_sSpread;
        return r;
    };
    const int32_t giant = def.m_byGiant > 0 ? def.m_byGiant : 1;
    slot.m_dSpeed = def.m_sSpeed * 0.1;
    slot.m_nAngle = angle(0);
    slot.m_nRange = def.m_sRange;
    slot.m_nLife = def.m_sLifetime;
    slot.m_nWidth = slot.m_nHeight = 16 * giant;
    slot.m_nGiant = giant;
    const int32_t formation = def.m_byFormation;
    for (int32_t i = 0; i <= def.m_byClones; ++i) {
        slot.m_nIndex = i;
        slot.m_nOffsetX = FormationTrunc(def.GetOffsetX(i, shooter.m_nFacing));
        slot.m_nOffsetY = FormationTrunc(def.GetOffsetY(i, shooter.m_nFacing));
        // (An aim that leads a carried target sets the slot's speed.)
        if (formation >= 0 && formation < kFormationCount)
            ShotFormationTable[formation](kCommandShot, shooter, def, slot);
        // The step is added to whatever speed the slot now holds, including one that an aim has
        // put there.
        slot.m_dSpeed += def.m_sSpeedPerClone * 0.1;
        // This also runs after the last volley, so with a spread Rand is called once more than
        // there are volleys. Moving it would change the random numbers that later code gets.
        slot.m_nAngle = angle(i + 1);
        slot.m_nRange += def.m_sRangePerClone;
        slot.m_nLife += def.m_sLifetimePerClone;
    }
}

namespace {
// One volley of a summon: the slot of volley 0 with the placed object's
// size; nothing when the index is past the chosen list.
void Summon(int32_t kind, cGameChara& user, const cEdShot& def, int32_t count, int32_t size)
{
    // This guards the unchecked At calls made when the objects are created.
    if (def.m_sSummonIndex < 0 || def.m_sSummonIndex >= count)
        return;
    cShotSlot slot;
    // The placements need a speed to work with, but the summon cases do not read the velocity.
    slot.m_dSpeed = 1.0;
    slot.m_nWidth = slot.m_nHeight = size;
    slot.m_nDirection = ResolveShotDirection(user, def.m_byDirection);
    slot.m_nOffsetX = FormationTrunc(def.GetOffsetX(0, user.m_nFacing));
    slot.m_nOffsetY = FormationTrunc(def.GetOffsetY(0, user.m_nFacing));
    user.UpdateScreenRect();
    const int32_t formation = def.m_byFormation;
    if (formation >= 0 && formation < kFormationCount)
        ShotFormationTable[formation](kind, user, def, slot);
}
}

void SummonBlocks(cGameChara& user, cGameCommand&, const cEdShot& def)
{
    // One volley of the toggle turns each cell once.
    if (def.m_bySummonAction == 2)
        Play().ForgetToggledCells();
    // A block fills one map cell, 32 pixels wide and high.
    Summon(kCommandSummonBlock, user, def, SummonSource(def).BlockCount(), 32);
}

void SummonCharas(cGameChara& user, cGameCommand&, const cEdShot& def)
{
    const cPaletteLists lists = SummonSource(def);
    // Only computer charas are summoned.
    if (def.m_sSummonIndex >= 0 && def.m_sSummonIndex < lists.CharaCount() &&
        lists.pCharas->At(def.m_sSummonIndex).m_byOperation != 1)
        return;
    const int32_t index = def.m_sSummonIndex;
    // The list is read before Summon has checked the index, so the range is tested here too. A
    // wrong index gets size 1, and Summon then creates nothing.
    const int32_t giant = index >= 0 && index < lists.CharaCount() ? lists.pCharas->At(index).m_byGiant : 1;
    // A giant value of 2 makes a slot of 64 pixels, and 0 or less counts as 1.
    Summon(kCommandSummonChara, user, def, lists.CharaCount(), 32 * std::max(1, static_cast<int32_t>(giant)));
}

void SummonItems(cGameChara& user, cGameCommand&, const cEdShot& def)
{
    const cPaletteLists lists = SummonSource(def);
    const int32_t index = def.m_sSummonIndex;
    // Guarded like the charas' size, since this read also comes ahead of Summon's own check.
    const int32_t giant = index >= 0 && index < lists.ItemCount() ? lists.pItems->At(index).m_byGiant : 1;
    Summon(kCommandSummonItem, user, def, lists.ItemCount(), 32 * std::max(1, static_cast<int32_t>(giant)));
}
