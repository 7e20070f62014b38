// Solid contact: block charas act as moving solid blocks. Other charas are
// stopped by them at the sides and above, stand and ride on them, are
// pushed by them, and die squeezed between two of them. Rectangles here are
// inclusive (touching edges meet) in map pixels.
#include "common/log/Log.h"
#include "game/data/GameGlobals.h"
#include "game/play/PlayScene.h"

namespace {
constexpr int32_t kUnstickSteps = 15;
constexpr double kUnstickStep = 0.1;
constexpr double kCarrierStrip = 5;  // pixels under a rider where its carrier may lie

cRectD RectOf(const cGameObject& o) { return {o.m_dX, o.m_dY, o.m_dRight, o.m_dBottom}; }
cRectD PrevRectOf(const cGameChara& c) { return {c.m_dPrevX, c.m_dPrevY, c.m_dPrevRight, c.m_dPrevBottom}; }
bool PassesBlocks(const cGameObject& c) { return c.m_bFlying && c.m_byBlockMode == 0; }

// The overlap measure of r against a block chara's rectangle b: how far r
// reaches into b on each axis, measured from the side of b that r meets
// (larger than the true overlap when b lies inside r; the rules use it so).
struct cMeasure {
    double w = 0, h = 0;
};
cMeasure Measure(const cRectD& r, const cRectD& b)
{
    cMeasure m;
    if (!r.IsOverlap(b))
        return m;
    m.w = b.left > r.left ? r.right - b.left + 1 : b.right - r.left + 1;
    m.h = b.top > r.top ? r.bottom - b.top + 1 : b.bottom - r.top + 1;
    return m;
}

// A limit on one side and the block chara that set it.
struct cLimit {
    bool set = false;
    double value = 0;
    cGameComChara* by = nullptr;
    void TakeLarger(double v, cGameComChara* k)
    {
        if (!set || v > value) {
            set = true;
            value = v;
            by = k;
        }
    }
    void TakeSmaller(double v, cGameComChara* k)
    {
        if (!set || v < value) {
            set = true;
            value = v;
            by = k;
        }
    }
};

struct cLimits {
    cLimit left, right, upper, lower;
};

// A block chara that is solid for c: appeared, not dying, not c itself.
bool IsSolidFor(const cGameComChara& k, const cGameChara& c)
{
    return k.m_Def.m_byBlock && k.m_bAppeared && !k.m_bDead && k.m_nId != c.m_nId;
}

void RememberCarrier(cGameChara& c, const cGameComChara& k)
{
    c.m_nCarrierId = k.m_nId;
    c.m_dCarrierX = k.m_dX;
    c.m_dCarrierY = k.m_dY;
    c.m_dCarrierRight = k.m_dRight;
    c.m_dCarrierBottom = k.m_dBottom;
}

// The chara of the list that c remembers as its carrier.
cGameComChara* RememberedCarrier(const cGameChara& c)
{
    for (cGameComChara* k : CharaList)
        if (k->m_nId == c.m_nCarrierId && k != &c)
            return k;
    return nullptr;
}
}

int32_t cPlayScene::SolidContact(cGameChara& c)
{
    if (PassesBlocks(c))
        return 0;
    if (c.m_bFlying)
        return SolidContactFlying(c);
    return m_Activation.BlockCharas().empty() ? SolidContactAlone(c) : SolidContactWalking(c);
}

int32_t cPlayScene::SolidContactAlone(cGameChara& c)
{
    // No block chara: of the steps of a walker's contact only the rider's
    // triggers, the squeeze, the way out of the map and the riding on are
    // left.
    if (c.m_bRiding)
        c.FireTrigger(5);
    if (c.m_bRiding)
        c.FireTrigger(6);
    if ((c.m_bLeft && c.m_bRight) || (c.m_bUp && c.m_bDown))
        return PLAY_DIE;
    if (c.m_bLeft || c.m_bRight || c.m_bUp || c.m_bDown)
        UnstickFromMap(c);
    if (c.m_bRiding)
        KeepRiding(c);
    return 0;
}

int32_t cPlayScene::SolidContactFlying(cGameChara& c)
{
    cLimits lim;
    const cRectD s = RectOf(c);
    bool contact = false;
    for (cGameComChara* k : m_Activation.BlockCharas()) {
        if (!IsSolidFor(*k, c))
            continue;
        const cRectD b = RectOf(*k);
        const cMeasure m = Measure(s, b);
        if (m.w == 0)
            continue;
        if (m.w <= m.h) {
            if (b.IsOverlap({s.left, s.top + 1, s.left, s.bottom - 1})) {
                c.m_bLeft = 1;
                lim.left.TakeLarger(b.right + 1, k);
                contact = true;
            }
            if (b.IsOverlap({s.right, s.top + 1, s.right, s.bottom - 1})) {
                c.m_bRight = 1;
                lim.right.TakeSmaller(b.left - c.m_nWidth, k);
                contact = true;
            }
        } else {
            if (b.IsOverlap({s.left + 1, s.top, s.right - 1, s.top})) {
                c.m_bUp = 1;
                lim.upper.TakeLarger(b.bottom + 1, k);
                contact = true;
            }
            if (b.IsOverlap({s.left + 1, s.bottom, s.right - 1, s.bottom})) {
                c.m_bDown = 1;
                lim.lower.TakeSmaller(b.top - c.m_nHeight, k);
                contact = true;
            }
        }
    }
    if (contact)
        c.FireTrigger(5);
    const bool any = lim.left.set || lim.right.set || lim.upper.set || lim.lower.set;
    if (c.m_byBlockMode == 2)
        return any ? PLAY_DIE : 0;
    // A block chara moving away from a chara that does not follow it lets go
    // on that side: the chara is settled against the others instead.
    const struct {
        const cLimit& limit;
        int32_t& contact;
        double away;  // the sign of a speed away from the chara on that side
        bool horizontal;
    } sides[] = {{lim.left, c.m_bLeft, -1, true},
                 {lim.right, c.m_bRight, 1, true},
                 {lim.upper, c.m_bUp, -1, false},
                 {lim.lower, c.m_bDown, 1, false}};
    for (const auto& side : sides) {
        if (!side.limit.set)
            continue;
        const cGameComChara& k = *side.limit.by;
        (side.horizontal ? c.m_dAX : c.m_dAY) = 0;
        const double kv = side.horizontal ? k.m_dVX : k.m_dVY;
        const double v = side.horizontal ? c.m_dVX : c.m_dVY;
        if (kv * side.away > 0 && v * side.away <= 0) {
            side.contact = 0;
            ResolveCharaContacts(c, side.horizontal ? 1 : 0);
        } else if (side.horizontal) {
            c.m_dX = side.limit.value;
            c.m_bPushed = 1;
            c.UpdatePosX();
        } else {
            c.m_dY = side.limit.value;
            c.UpdatePosY();
        }
    }
    return 0;
}

void cPlayScene::UnstickFromMap(cGameChara& c)
{
    if (!c.m_bLeft && !c.m_bRight && !c.m_bUp && !c.m_bDown)
        return;
    const struct {
        int32_t contact;
        double dx, dy;
    } unstick[] = {{c.m_bLeft, -kUnstickStep, 0}, {c.m_bRight, kUnstickStep, 0}, {c.m_bUp, 0, -kUnstickStep},
                   {c.m_bDown, 0, kUnstickStep}};
    for (const auto& u : unstick) {
        if (!u.contact)
            continue;
        for (int32_t i = 0; i < kUnstickSteps && BlockedByMap(c); ++i) {
            if (u.dx != 0) {
                c.m_dX += u.dx;
                c.UpdatePosX();
            } else {
                c.m_dY += u.dy;
                c.UpdatePosY();
            }
        }
    }
}

// What a walking chara meets among the block charas in one contact test:
// its rectangles (now, its upper half, its feet, the strip its move swept
// and where it was), the limits the block charas set on each side and the
// one it stands on.
struct cPlayScene::cWalkerContact {
    cGameChara& c;
    const double landSpeed, headDepth;
    const double startX;
    const cRectD s, upper, foot, trail, prev;
    cLimits lim;
    cGameComChara* carrier = nullptr;
    bool touched = false, landed = false;

    cWalkerContact(cGameChara& chara, int32_t subSteps)
        : c(chara), landSpeed(2.0 / subSteps), headDepth(0.4 / subSteps), startX(chara.m_dX), s(RectOf(chara)),
          upper{s.left, s.top, s.right, s.top + chara.m_nHeight / 2},
          foot{s.left + 1, s.bottom - chara.m_nHeight / 3, s.right - 1, s.bottom},
          trail{chara.m_dPrevX, s.top, chara.m_dPrevRight, s.bottom}, prev(PrevRectOf(chara))
    {
    }
    bool BothSides() const { return lim.left.set && lim.right.set; }

    // k carries the chara: the highest standing place wins.
    void Stand(cGameComChara* k)
    {
        const double v = k->m_dY - c.m_nHeight;
        if (lim.lower.set && v >= lim.lower.value)
            return;
        lim.lower.TakeSmaller(v, k);
        carrier = k;
        RememberCarrier(c, *k);
    }
    void LeftSide(cGameComChara* k)
    {
        c.m_bLeft = 1;
        lim.left.TakeLarger(k->m_dRight + 1.5, k);
    }
    void RightSide(cGameComChara* k)
    {
        c.m_bRight = 1;
        lim.right.TakeSmaller(k->m_dX - c.m_nWidth - 0.5, k);
    }

    // The contacts of a block chara over the chara's upper half: landed on
    // from above, hit with the head, or met at the side the chara moves to.
    void MeetUpper(cGameComChara* k, const cRectD& b)
    {
        const cRectD kPrev = PrevRectOf(*k);
        const cMeasure mu = Measure(upper, b);
        if (c.m_dVY > landSpeed && trail.IsOverlap(kPrev) && c.m_dPrevY < k->m_dPrevY) {
            ErrorLog("D Hit");
            if (k->m_dVY < 0)
                c.m_bDown = 1;
            Stand(k);
        } else if ((mu.w - mu.h > headDepth && s.bottom > b.bottom) ||
                   (trail.IsOverlap(kPrev) && c.m_dPrevY > k->m_dPrevY && !prev.IsOverlap(b))) {
            if (k->m_dVY > 0)
                c.m_bUp = 1;
            lim.upper.TakeLarger(b.bottom + 1, k);
            if (c.m_bRiding && c.m_dVY < 0)
                c.m_bDown = 1;
        } else {
            const cRectD leftEdge{s.left, s.top, s.left, upper.bottom};
            const cRectD rightEdge{s.right, s.top, s.right, upper.bottom};
            const bool leftFirst = c.m_dVX < 0;
            const cRectD& first = leftFirst ? leftEdge : rightEdge;
            const cRectD& second = leftFirst ? rightEdge : leftEdge;
            // Only the first edge that meets it counts.
            if (first.IsOverlap(b))
                leftFirst ? LeftSide(k) : RightSide(k);
            else if (second.IsOverlap(b))
                leftFirst ? RightSide(k) : LeftSide(k);
        }
    }
    // The contacts of one lower down: at the sides, or under the feet.
    void MeetLower(cGameComChara* k, const cRectD& b)
    {
        const cMeasure m = Measure(s, b);
        if (m.h > m.w) {
            if (b.IsOverlap({s.right, s.top, s.right, s.bottom}))
                RightSide(k);
            if (b.IsOverlap({s.left, s.top, s.left, s.bottom}))
                LeftSide(k);
        } else if (foot.IsOverlap(b)) {
            if (k->m_dVY < 0)
                c.m_bDown = 1;
            Stand(k);
        }
    }
};

int32_t cPlayScene::SolidContactWalking(cGameChara& c)
{
    if (m_Activation.BlockCharas().empty())
        return SolidContactAlone(c);
    cWalkerContact w(c, SubSteps());
    GatherWalkerContacts(w);
    if (SettleVertically(w))
        ApplySideLimits(w);
    return FinishWalkerContact(w);
}

void cPlayScene::GatherWalkerContacts(cWalkerContact& w)
{
    for (cGameComChara* k : m_Activation.BlockCharas()) {
        if (!IsSolidFor(*k, w.c))
            continue;
        const cRectD b = RectOf(*k);
        if (!w.s.IsOverlap(b))
            continue;
        w.touched = true;
        if (w.upper.IsOverlap(b))
            w.MeetUpper(k, b);
        else
            w.MeetLower(k, b);
    }
}

void cPlayScene::PutUnderBlockChara(cWalkerContact& w, bool upContact)
{
    cGameChara& c = w.c;
    for (cGameComChara* k : m_Activation.BlockCharas()) {
        if (!IsSolidFor(*k, c) || !w.upper.IsOverlap(RectOf(*k)))
            continue;
        c.m_dY = k->m_dBottom + 1;
        c.m_bJumping = c.m_bJumpCut = c.m_bHeadHit = 1;
        c.m_dAY = 0;
        c.m_dVY = k->m_dVY;
        c.UpdatePosY();
        if (upContact && k->m_dVY > 0)
            c.m_bUp = 1;
        break;
    }
    c.m_bLeft = c.m_bRight = 0;
}

bool cPlayScene::SettleVertically(cWalkerContact& w)
{
    const cLimits& lim = w.lim;
    if (lim.upper.set && !lim.lower.set) {
        PushDownFromAbove(w);
    } else if (!lim.upper.set && !lim.lower.set && w.BothSides()) {
        // Between two side limits only: neither applies.
        PutUnderBlockChara(w, false);
        return false;
    } else if (lim.lower.set && !w.BothSides()) {
        StandOnCarrier(w);
    }
    return true;
}

void cPlayScene::PushDownFromAbove(cWalkerContact& w)
{
    // Not into the map or into another block chara while the one above rises.
    cGameChara& c = w.c;
    const cGameComChara* k = w.lim.upper.by;
    const cRectD below{w.s.left, w.lim.upper.value, w.s.right, w.s.bottom};
    if (k->m_dVY < 0 && (BlockedByMap(c) || FindSolidCharaAt(c, below, k->m_nId)))
        return;
    c.m_dY = w.lim.upper.value;
    c.m_bJumping = c.m_bJumpCut = c.m_bHeadHit = 1;
    c.m_dAY = 0;
    c.m_dVY = k->m_dVY;
    c.UpdatePosY();
    CollideYBoth(c);
}

void cPlayScene::StandOnCarrier(cWalkerContact& w)
{
    cGameChara& c = w.c;
    cGameComChara* carrier = w.carrier;
    if (carrier->m_dVY > 0 && BlockedByMap(c)) {
        c.m_bRiding = 0;
        return;
    }
    c.m_dAY = 0;
    w.landed = true;
    if (!c.m_bRiding) {
        c.m_bRiding = 1;
        if (c.m_nOperator == 0)
            carrier->FireTrigger(16);
        carrier->FireTrigger(17);
    }
    c.m_dY = w.lim.lower.value;
    c.UpdatePosY();
    c.m_dVY = 0;
    c.m_nAirCount = 0;
    c.m_bKnockActive = c.m_bAirborne = c.m_bJumping = c.m_bJumpCut = 0;
    if (c.m_nOperator != 0)
        c.m_bHeadHit = 0;
    else if (cGamePlayerChara* p1 = Player1())
        p1->m_bJumpBlocked = 0;
}

void cPlayScene::ApplySideLimits(cWalkerContact& w)
{
    cGameChara& c = w.c;
    for (const cLimit* l : {&w.lim.left, &w.lim.right}) {
        if (!l->set)
            continue;
        c.m_dAX = 0;
        if (!(c.m_bRiding && l->by->m_nId == c.m_nCarrierId))
            c.m_bPushed = 1;
        c.m_dX = l->value;
        c.UpdatePosX();
    }
    // Pushed from both sides with something above: back where it was on x,
    // and below the block chara over it.
    if (w.BothSides() && !w.lim.lower.set) {
        c.m_dX = w.startX;
        c.UpdatePosX();
        PutUnderBlockChara(w, true);
    }
}

int32_t cPlayScene::FinishWalkerContact(cWalkerContact& w)
{
    cGameChara& c = w.c;
    if (w.touched || c.m_bRiding)
        c.FireTrigger(5);
    if (c.m_bRiding)
        c.FireTrigger(6);
    // Squeezed.
    if ((c.m_bLeft && c.m_bRight) || (c.m_bUp && c.m_bDown))
        return PLAY_DIE;
    if (PushOutOfBlockCharas(c, w.s))
        return PLAY_DIE;
    // Out of the map, a little toward the block chara that pushed it in.
    UnstickFromMap(c);
    // Riding on without a landing in this call.
    if (c.m_bRiding && !w.landed)
        KeepRiding(c);
    return 0;
}

void cPlayScene::KeepRiding(cGameChara& c)
{
    if (c.m_dKnockVY < 0) {
        c.ResetVerticalMotion(0);
        return;
    }
    const cGameComChara* k = IsTouchingBlockChara(c) ? RememberedCarrier(c) : FindCarrierBelow(c);
    if (!k) {
        c.m_bRiding = 0;
        return;
    }
    c.m_nAirCount = 0;
    c.m_bKnockActive = 0;
    RememberCarrier(c, *k);
}

void cPlayScene::ResolveCharaContacts(cGameChara& c, int32_t vertical)
{
    cLimits lim;
    const cRectD s = RectOf(c);
    for (cGameComChara* k : m_Activation.BlockCharas()) {
        if (!IsSolidFor(*k, c))
            continue;
        const cRectD b = RectOf(*k);
        if (Measure(s, b).w == 0)
            continue;
        if (vertical) {
            if (b.IsOverlap({s.left + 1, s.top, s.right - 1, s.top})) {
                c.m_bUp = 1;
                lim.upper.TakeLarger(b.bottom + 1, k);
            }
            if (b.IsOverlap({s.left, s.bottom, s.right, s.bottom})) {
                c.m_bDown = 1;
                lim.lower.TakeSmaller(b.top - c.m_nHeight, k);
            }
        } else {
            if (b.IsOverlap({s.left, s.top + 1, s.left, s.bottom - 1})) {
                c.m_bLeft = 1;
                lim.left.TakeLarger(b.right + 1, k);
            }
            if (b.IsOverlap({s.right, s.top, s.right, s.bottom})) {
                c.m_bRight = 1;
                lim.right.TakeSmaller(b.left - c.m_nWidth, k);
            }
        }
    }
    for (const cLimit* l : {&lim.upper, &lim.lower})
        if (l->set) {
            c.m_dY = l->value;
            c.UpdatePosY();
        }
    for (const cLimit* l : {&lim.left, &lim.right})
        if (l->set) {
            c.m_dX = l->value;
            c.UpdatePosX();
            if (!(c.m_bRiding && l->by->m_nId == c.m_nCarrierId))
                c.m_bPushed = 1;
        }
}

int32_t cPlayScene::IsTouchingBlockChara(const cGameChara& c) const
{
    const cRectD strip{c.m_dX, c.m_dBottom, c.m_dRight, c.m_dBottom + kCarrierStrip};
    for (const cGameComChara* k : m_Activation.BlockCharas())
        if (k != &c && k->m_nId == c.m_nCarrierId && k->m_Def.m_byBlock && strip.IsOverlap(RectOf(*k)))
            return 1;
    return 0;
}

const cGameComChara* cPlayScene::FindCarrierBelow(const cGameChara& c) const
{
    const cRectD strip{c.m_dX, c.m_dBottom, c.m_dRight, c.m_dBottom + kCarrierStrip};
    for (const cGameComChara* k : m_Activation.BlockCharas())
        if (k != &c && IsSolidFor(*k, c) && strip.IsOverlap(RectOf(*k)))
            return k;
    return nullptr;
}

int32_t cPlayScene::PushOutOfBlockCharas(const cGameChara& c, const cRectD& r) const
{
    if (PassesBlocks(c))
        return 0;
    const cRectD now = RectOf(c);
    auto corners = [](const cRectD& q, int32_t i, double& x, double& y) {
        x = (i & 1) ? q.right : q.left;
        y = (i & 2) ? q.bottom - 1 : q.top;
    };
    auto inside = [&](double x, double y) {
        for (const cGameComChara* k : m_Activation.BlockCharas())
            if (IsSolidFor(*k, c) && RectOf(*k).IsOverlap({x, y, x, y}))
                return true;
        return false;
    };
    for (int32_t i = 0; i < 4; ++i) {
        double x1, y1, x2, y2;
        corners(now, i, x1, y1);
        corners(r, i, x2, y2);
        if (!inside(x1, y1) && !inside(x2, y2))
            return 0;
    }
    return 1;
}

void cPlayScene::MoveWithCarrier(cGameChara& c)
{
    if (c.m_bFlying)
        return;
    cGameComChara* k = RememberedCarrier(c);
    if (!k)
        return;
    c.m_dVX += k->m_dX - c.m_dCarrierX;
    if (k->m_bFlying || k->m_bAirborne)
        c.m_dVY = k->m_dY - c.m_dCarrierY;
    if (c.m_nOperator == 0)
        k->FireTrigger(16);
    k->FireTrigger(17);
}

int32_t cPlayScene::IsBlockedBySolidChara(const cGameChara& c) const
{
    return FindSolidCharaAt(c, RectOf(c), c.m_nId);
}

int32_t cPlayScene::FindSolidCharaAt(const cGameChara& c, const cRectD& r, int32_t ignoredId) const
{
    if (PassesBlocks(c))
        return 0;
    for (const cGameComChara* k : m_Activation.BlockCharas())
        if (IsSolidFor(*k, c) && k->m_nId != ignoredId && r.IsOverlap(RectOf(*k)))
            return 1;
    return 0;
}
