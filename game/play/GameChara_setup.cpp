// Chara set-up: construction and copies, the shared set-up from a
// definition, the flow instances with their command set-up and animation
// links, the animation set, and placement on the cell grid; the set-up of
// both chara kinds with their hit layouts.
#include <algorithm>
#include <cmath>

#include "common/record/SerialData.h"
#include "game/data/GameGlobals.h"
#include "game/data/records/Database.h"
#include "game/data/records/EdMove.h"
#include "game/data/records/EdStage.h"
#include "game/data/records/EdSystem.h"
#include "game/play/GameChara.h"
#include "game/play/PlayScene.h"

namespace {
// SetupCommon gives all three flow switch tables this size.
constexpr int32_t kGroupTableSize = 27;
constexpr int32_t kCharaVarCount = 9;
constexpr int32_t kAnimeSetRecordSize = 80;
}

// Spreads a percentage over the hit sub-steps of a frame: 50 with 4 sub-steps gives 0.125. A step
// count of 0 or less counts as 1, which avoids a division by zero.
double PercentToRate(int32_t p) { return p * 0.01 / (PlayStage.m_nHitSubSteps > 0 ? PlayStage.m_nHitSubSteps : 1); }
// One unit is half a 32-dot cell, so 3 gives 48 dots.
int32_t HblToDots(int32_t n) { return n * 16; }

// ---------------------------------------------------------------- copies


cGameChara::cGameChara() = default;

// Copying goes through Assign because the flows hold pointers into their own chara's definition; a
// plain member copy would leave them pointing into the source.
cGameChara::cGameChara(const cGameChara& src) : cGameObject() { Assign(src); }

cGameChara::~cGameChara() = default;

void cGameChara::Assign(const cGameChara& s)
{
    // Copying a chara onto itself would gain nothing and would still reset state through
    // RelinkFlows.
    if (this == &s)
        return;
    CopyFrom(s);
    // The target is shared with the source, not cloned.
    m_lpTarget = s.m_lpTarget;
    m_TargetedBy = s.m_TargetedBy;
    m_AimingShots = s.m_AimingShots;
    m_Def = s.m_Def;
    // The counter goes along with the flows, so flows added to the copy later get serials that its
    // present flows do not use.
    m_nFlowCounter = s.m_nFlowCounter;
    m_Flows = s.m_Flows;
    // Must follow the copies of both m_Def and m_Flows. Until then the copied instances point at
    // the source's definitions, which would dangle once the source is gone.
    RelinkFlows();
    m_FlowSwitch = s.m_FlowSwitch;
    m_SwitchClear = s.m_SwitchClear;
    m_SwitchStarted = s.m_SwitchStarted;
    m_bSwitchChanged = s.m_bSwitchChanged;
    m_bFlowsToRemove = s.m_bFlowsToRemove;
    m_dPlaceX = s.m_dPlaceX;
    m_dPlaceY = s.m_dPlaceY;
    m_bMoved = s.m_bMoved;
    m_dKnockVX = s.m_dKnockVX;
    m_dKnockVY = s.m_dKnockVY;
    m_bKnockActive = s.m_bKnockActive;
    m_dPrevKnockVY = s.m_dPrevKnockVY;
    m_bHeld = s.m_bHeld;
    m_nWallSide = s.m_nWallSide;
    m_bAirborne = s.m_bAirborne;
    m_bJumpCut = s.m_bJumpCut;
    m_bJumping = s.m_bJumping;
    m_nUnused7 = s.m_nUnused7;
    m_bHeadHit = s.m_bHeadHit;
    m_nAirCount = s.m_nAirCount;
    m_nFootBlock = s.m_nFootBlock;
    m_nLandedBlock = s.m_nLandedBlock;
    m_nPrevLandedBlock = s.m_nPrevLandedBlock;
    m_nGrace = s.m_nGrace;
    m_bFixedScreenX = s.m_bFixedScreenX;
    m_bFixedScreenY = s.m_bFixedScreenY;
    m_dFixedScreenX = s.m_dFixedScreenX;
    m_dFixedScreenY = s.m_dFixedScreenY;
    m_bDead = s.m_bDead;
    m_nHiddenFrames = s.m_nHiddenFrames;
    m_bLeft = s.m_bLeft;
    m_bRight = s.m_bRight;
    m_bUp = s.m_bUp;
    m_bDown = s.m_bDown;
    m_bPushed = s.m_bPushed;
    m_bRiding = s.m_bRiding;
    m_nCarrierId = s.m_nCarrierId;
    m_dCarrierX = s.m_dCarrierX;
    m_dCarrierY = s.m_dCarrierY;
    m_dCarrierRight = s.m_dCarrierRight;
    m_dCarrierBottom = s.m_dCarrierBottom;
    m_dPrevX = s.m_dPrevX;
    m_dPrevY = s.m_dPrevY;
    m_dPrevRight = s.m_dPrevRight;
    m_dPrevBottom = s.m_dPrevBottom;
    m_nHp = s.m_nHp;
    m_HpGauge = s.m_HpGauge;
    m_nSp = s.m_nSp;
    m_SpGauge = s.m_SpGauge;
    m_Vars = s.m_Vars;
    m_nInvincible = s.m_nInvincible;
    m_Immunity = s.m_Immunity;
    m_nImmunityCount = s.m_nImmunityCount;
    m_CommandAnimes = s.m_CommandAnimes;
    m_nCommandAnimes = s.m_nCommandAnimes;
    m_CharaEffect = s.m_CharaEffect;
    m_bVanish = s.m_bVanish;
    m_bAwakeMark = s.m_bAwakeMark;
    m_nSight = s.m_nSight;
    m_bHide = s.m_bHide;
    m_HitChara = s.m_HitChara;
    m_HitShot = s.m_HitShot;
}

// ---------------------------------------------------------------- common set-up

void cGameChara::SetupCommon(const cEdChara* def, double px, double py, int32_t tag)
{
    // The tag is the clone number: CreateFlows multiplies the per-clone shares of time, speed and
    // angle by it, so it has to be set before the flows are built.
    m_sTag = static_cast<int16_t>(tag);
    m_TargetedBy.clear();
    m_AimingShots.clear();
    m_lpTarget = nullptr;
    // The first player becomes the target, and the link is entered on both sides. The search keeps
    // a chara from being listed twice if it is set up again.
    if (!Players.empty() && Players.At(0)) {
        cGamePlayerChara* p1 = Players.At(0);
        m_lpTarget = p1;
        if (std::find(p1->m_TargetedBy.begin(), p1->m_TargetedBy.end(), this) == p1->m_TargetedBy.end())
            p1->m_TargetedBy.push_back(this);
    }
    m_nFlowCounter = 0;
    m_FlowSwitch.assign(kGroupTableSize, 0);
    m_SwitchClear.assign(kGroupTableSize, 0);
    m_SwitchStarted.assign(kGroupTableSize, 0);
    // The starting place is kept apart from the current position because AimedVelocity measures
    // coordinate mode 0 from it.
    m_dPlaceX = px;
    m_dPlaceY = py;
    m_dKnockVX = m_dKnockVY = m_dPrevKnockVY = 0;
    m_bKnockActive = 0;
    m_bHeld = 0;
    m_nWallSide = -1;
    m_bAirborne = 1;
    m_bJumpCut = m_bJumping = m_nUnused7 = m_bHeadHit = m_nAirCount = 0;
    m_nFootBlock = m_nLandedBlock = m_nPrevLandedBlock = -1;
    m_nGrace = 0;
    m_bLeft = m_bRight = m_bUp = m_bDown = m_bPushed = m_bRiding = 0;
    m_nCarrierId = 0;
    m_dCarrierX = m_dCarrierY = m_dCarrierRight = m_dCarrierBottom = 0;
    m_bFixedScreenX = m_bFixedScreenY = 0;
    m_dFixedScreenX = m_dFixedScreenY = 0;
    m_bDead = 0;
    m_nHiddenFrames = 0;
    m_dPrevX = m_dPrevY = m_dPrevRight = m_dPrevBottom = 0;
    m_HpGauge = cGauge();
    m_SpGauge = cGauge();
    m_bVanish = m_bHide = 0;
    m_CharaEffect = cEffectRamp();
    m_Vars.assign(kCharaVarCount, 0);
    // With a null definition the chara keeps its present m_Def, HP and SP. The lines below read
    // m_Def instead of def, so they work in both cases.
    if (def) {
        m_Def = *def;
        m_nHp = m_Def.m_nHp;
        m_nSp = m_Def.m_nSp;
    }
    m_bScrollSync = m_Def.m_bFollowScroll;
    m_dFriction = PercentToRate(m_Def.m_sStopEase);
    m_nSight = HblToDots(m_Def.m_byViewRange);
    // The initial chara effect: its ramp runs with the chara's drawing; the
    // index is checked against the table first.
    if (m_Def.m_sInitEffect != 0 && Database.m_CharaEffects.InRange(m_Def.m_sInitEffect))
        m_CharaEffect.StartChara(m_Def.m_sInitEffect, m_Def.m_byInitEffectMode, m_Def.m_bInitEffectLoop);
    // The load has to be forced: m_Def already holds this index, so SetAnimeSet would otherwise
    // take it for unchanged and return without loading any sequences.
    SetAnimeSet(m_Def.m_sAnimeSet, 1);
}

// Lays out the body rect inside the 32-dot cell, centred or standing on its lower edge. Offsets
// count from the chara's own origin, which lies at the base draw offset in the cell, so that
// offset must be set before. Width 20 with offset 4 gives 16 - 4 - 10 = 2.
void cGameChara::SetHitRect(int32_t bottomAligned, int32_t width, int32_t height)
{
    const int32_t ox = 16 - m_nBaseDrawOffsetX - (width >> 1);
    const int32_t oy = bottomAligned ? 32 - m_nBaseDrawOffsetY - height : 16 - m_nBaseDrawOffsetY - (height >> 1);
    m_HitChara.Set(ox, oy, width, height);
}

// The definition picks which set of sizes becomes the body rect. In mode 0 the flying state and
// the alignment matter; the other modes are centred.
void cGameChara::SetBodyRange(int32_t flying, const cRangeSizes& z)
{
    switch (m_Def.m_byBodyHitRange) {
    case 0:
        if (flying)
            SetHitRect(z.flyPos, z.flyW, z.flyH);
        else
            SetHitRect(z.walkPos, z.walkW, z.walkH);
        break;
    case 1:
        SetHitRect(0, z.shotW, z.shotH);
        break;
    case 2:
        SetHitRect(0, z.shotCharaW, z.shotCharaH);
        break;
    default:
        SetHitRect(0, z.ownW, z.ownH);
        break;
    }
}

void cGameChara::SetAnimeSet(int32_t index, int32_t force)
{
    if (!force && index == m_Def.m_sAnimeSet)
        return;
    // The requested index is stored before the range check, so m_Def keeps it even when set 0 is
    // shown in its place.
    m_Def.m_sAnimeSet = static_cast<int16_t>(index);
    const int32_t count = Database.m_AnimeSets.Count();
    // A bad index is reported and replaced by 0. The second test further down covers a database
    // without any set, which leaves the sequences empty.
    if ((index & 0x8000) != 0 || index < 0 || index >= count) {
        ReportBadIndex('V', index, count, kAnimeSetRecordSize);
        index = 0;
    }
    cCheckedVector<cAnimeSequence> seqs;
    if (Database.m_AnimeSets.InRange(index)) {
        for (const cDbAnime& anime : Database.m_AnimeSets.At(index).m_Slots) {
            cAnimeSequence seq;
            for (const cDbAnimePattern& pat : anime.m_Patterns) {
                cAnimeFrame f;
                f.m_nValue = pat.m_nCell;
                // One time unit is six frames, as for the command times in CreateFlows: a time of
                // 5 lasts 30.
                f.m_nDuration = pat.m_nTime * 6;
                // Interruptible: the flows change the basic animation freely.
                f.m_bNoInterrupt = 0;
                seq.push_back(f);
            }
            // The restart mark closes the sequence so that it loops. A slot without patterns still
            // gets a sequence holding just the mark, which keeps sequence numbers equal to slot
            // numbers.
            cAnimeFrame restart;
            restart.m_nValue = kAnimeRestart;
            restart.m_bNoInterrupt = 0;
            seq.push_back(restart);
            seqs.push_back(seq);
        }
    }
    m_Anime.SetSequences(seqs);
}

// ---------------------------------------------------------------- flows

namespace {
// Definitions are written for a chara facing left, so mirroring applies only to facing 1, and only
// where the move asks for it.
bool Mirrored(int32_t facing, int8_t mirror) { return facing == 1 && mirror != 0; }

// Reduces from above only: 725 becomes 5 and 360 becomes 0, while a negative angle is returned
// unchanged.
int32_t ReduceAngle(int32_t a)
{
    while (a >= 360)
        a -= 360;
    return a;
}

// The aim point beside the target, in dots, mirrored with the chara's facing.
void SetupTargetOffset(cGameCommand& c, const cEdMove& m, int32_t facing)
{
    // Cells and dots are added up: 2 cells and 5 dots give 69, or -69 when mirrored.
    c.m_nTargetOffsetX = m.m_sTargetX * 32 + m.m_sTargetXDot;
    c.m_nTargetOffsetY = m.m_sTargetY * 32 + m.m_sTargetYDot;
    if (Mirrored(facing, m.m_bMirrorX))
        c.m_nTargetOffsetX = -c.m_nTargetOffsetX;
    if (Mirrored(facing, m.m_bMirrorY))
        c.m_nTargetOffsetY = -c.m_nTargetOffsetY;
}

// The command set-up routines by kind (the others have none).
void SetupStraight(cGameCommand& c, const cEdMove& m, int32_t tag, int32_t facing, bool offsetAlways)
{
    // With 15 degrees per clone and a base of 10, clone 2 gets 40, or 320 when mirrored.
    // DirectionToVelocityAngled then sends a chara facing right up or down just as its left-facing
    // twin.
    int32_t angle = m.m_sAnglePerClone * tag + m.m_sAngle;
    if (Mirrored(facing, m.m_bMirrorX))
        angle = 360 - angle;
    c.m_nAngle = ReduceAngle(angle);
    // The aim point is needed for target mode 1; command kind 5 asks for it in any mode.
    if (offsetAlways || m.m_byTargetMode == 1)
        SetupTargetOffset(c, m, facing);
}

void SetupCircle(cGameCommand& c, const cEdMove& m, int32_t tag, int32_t facing, int32_t n)
{
    int32_t added = 0;
    int8_t rotation = m.m_byDirection;
    // Mirroring swaps the two fixed senses; the two that follow the facing
    // (2 and 3) already turn with it.
    auto swap = [&rotation]() {
        if (rotation == 0 || rotation == 1)
            rotation = static_cast<int8_t>(1 - rotation);
    };
    // Mirroring x swaps the sense and moves the angles by half a turn, mirroring y only swaps the
    // sense. With both set the two swaps cancel and the half turn remains.
    if (facing == 1) {
        if (m.m_bMirrorX) {
            swap();
            added = 180;
        }
        if (m.m_bMirrorY)
            swap();
    }
    c.m_byDirOption = rotation;
    int32_t radius = m.m_sRadiusPerClone * tag + m.m_sRadius;
    // The radius is held to 0 to 20 half cells and stored multiplied by the sub-steps: 5 with 4
    // sub-steps gives 5 * 16 * 4 = 320. The angles below carry the same factor n.
    radius = std::min(20, std::max(0, radius));
    c.m_nRadiusOrDelay = radius * 16 * n;
    const int32_t startBase = m.m_sAngle, endBase = m.m_sDistance;
    c.m_nStartAngle = (added + m.m_sAnglePerClone * tag + startBase) * n;
    c.m_nEndAngle = (added + m.m_sDistancePerClone * tag + endBase) * n;
    // The angles without their clone shares decide which way the span is taken, so the clones of
    // one move agree on it.
    const int32_t span = startBase < endBase ? c.m_nEndAngle - c.m_nStartAngle : c.m_nStartAngle - c.m_nEndAngle;
    // Mode 0 derives the speed from the time, mode 1 the time from the speed. A full turn with 4
    // sub-steps has a span of 1440; over 240 sub-steps that is 1440 / 240 / 4 = 1.5 degrees per
    // sub-step. A zero divisor leaves the value as it was.
    if (m.m_bySpecMode == 0) {
        if (c.m_nDuration != 0)
            c.m_dSpeed = static_cast<double>(span) / c.m_nDuration / n;
    } else if (m.m_bySpecMode == 1) {
        if (c.m_dSpeed != 0)
            c.m_nDuration = std::abs(static_cast<int32_t>(span / c.m_dSpeed / n));
    }
}

void SetupHoming(cGameCommand& c, const cEdMove& m, int32_t tag, int32_t facing, int32_t n)
{
    SetupTargetOffset(c, m, facing);
    // Homing uses the same field as the circle's radius, but without the factor 16 and without
    // limits.
    c.m_nRadiusOrDelay = (m.m_sRadiusPerClone * tag + m.m_sRadius) * n;
}
}

// Builds the running instances for a list of flow definitions. Mode 0 replaces what the chara has,
// other modes insert at the position, or at the end if it is out of range. m_Def.m_Flows and
// m_Flows must stay parallel, index for index.
int32_t cGameChara::CreateFlows(const cCheckedVector<cEdFlow>& list, int32_t facing, int32_t mode, int32_t position)
{
    // Counted before anything is inserted, since the list may be the chara's own and would grow.
    const int32_t given = list.Count();
    const int32_t n = PlayStage.m_nHitSubSteps > 0 ? PlayStage.m_nHitSubSteps : 1;
    int32_t start = 0;
    m_uTriedTriggers = 0;
    if (mode == 0) {
        m_Flows.clear();
        m_Flows.resize(static_cast<size_t>(given));
        // The InitFromDef methods pass the chara's own list, which is already in place and needs
        // no copy.
        if (&list != &m_Def.m_Flows)
            m_Def.m_Flows = list;
    } else {
        start = (position >= 0 && position < m_Def.m_Flows.Count()) ? position : m_Def.m_Flows.Count();
        // The list may be this chara's own: copy it before inserting.
        const cCheckedVector<cEdFlow> added = list;
        m_Def.m_Flows.Raw().insert(m_Def.m_Flows.Raw().begin() + start, added.begin(), added.end());
        // The position is held to the size of m_Flows in case there are fewer instances than
        // definitions.
        m_Flows.insert(m_Flows.begin() + std::min<size_t>(start, m_Flows.size()), static_cast<size_t>(given),
                       cGameFlow());
    }
    for (int32_t f = 0; f < given; ++f) {
        const int32_t idx = start + f;
        cGameFlow& inst = m_Flows[static_cast<size_t>(idx)];
        cEdFlow& def = m_Def.m_Flows.At(idx);
        inst = cGameFlow();
        inst.Link(&def);
        inst.m_nIndex = idx;
        // The index shifts when flows are inserted or removed, the serial does not; RemoveFlow
        // uses it to find the flow's animations.
        inst.m_nSerial = m_nFlowCounter++;
        for (const cEdKeyCond& k : def.m_KeyConds)
            inst.m_KeyConds.push_back(&k);
        for (const cEdCommand& cd : def.m_Commands) {
            cGameCommand c;
            c.m_lpDef = &cd;
            // Time units become sub-steps: time 10 plus 5 per clone for tag 2 is 20, and with 4
            // sub-steps 20 * 4 * 6 = 480.
            c.m_nDuration = (cd.m_sTimePerClone * m_sTag + cd.m_sTime) * n * 6;
            if (cd.m_pMove) {
                const cEdMove& m = *cd.m_pMove;
                // Speeds are defined in tenths of a dot per frame and kept per sub-step: 40 with 4
                // sub-steps gives 1.0.
                c.m_dSpeed = (m.m_sSpeedPerClone * m_sTag + m.m_sSpeed) * 0.1 / n;
                if (m.m_bInertia)
                    c.m_dSpeed2 = m.m_sMaxSpeed * 0.1 / n;
                c.m_byDirOption = m.m_byDirection;
                // The set-up routines run before SolveMoveTime, so angle and aim point are in
                // place by then. Kind 4 does without it because SetupCircle works out time and
                // speed itself.
                switch (cd.m_byKind) {
                case 2:
                    SetupStraight(c, m, m_sTag, facing, false);
                    c.SolveMoveTime(m_sTag);
                    break;
                case 3:
                case 7:
                    c.SolveMoveTime(m_sTag);
                    break;
                case 4:
                    SetupCircle(c, m, m_sTag, facing, n);
                    break;
                case 5:
                    SetupStraight(c, m, m_sTag, facing, true);
                    c.SolveMoveTime(m_sTag);
                    break;
                case 6:
                    SetupHoming(c, m, m_sTag, facing, n);
                    c.SolveMoveTime(m_sTag);
                    break;
                default:
                    break;
                }
            }
            // The height is parameter 2, so at least three parameters must be there; otherwise the
            // command keeps its plain duration.
            if (cd.m_byKind == 10 && cd.m_Params.Count() > 2) {
                // The jump's height: parameter 2 ("高さ", hbl).
                const int8_t h = static_cast<int8_t>(cd.m_Params.At(2));
                c.m_dJumpSpeed = JumpSpeedForHbl(h);
                c.m_nTimeParam = JumpFrames(h);
                // A jump lasts as long as its height demands, so this replaces the duration worked
                // out above, and the animation links below already count with it.
                c.m_nDuration = c.m_nTimeParam * n * 6;
            }
            inst.m_Commands.push_back(c);
        }
        // Only flows added to a chara that already has its set get the latch; a full replacement
        // starts without it.
        if (mode != 0 && !def.m_bAllowHoldRepeat)
            inst.m_bKeyLatch = 1;
        // Animation links: the marked pattern is reached when its command starts.
        int32_t s = 0;
        // In this loop s is the sub-step at which the current command starts, counted from the
        // start of the flow.
        for (size_t i = 0; i < inst.m_Commands.size(); ++i) {
            const cEdCommand& cd = *inst.m_Commands[i].m_lpDef;
            const int32_t dur = inst.m_Commands[i].m_nDuration;
            if (cd.m_sAnime != 0 && Database.m_Animes.InRange(cd.m_sAnime)) {
                const cDbAnime& a = Database.m_Animes.At(cd.m_sAnime);
                int32_t lead = 0;
                // Adds up the patterns before the marked one. Without a mark the lead is the
                // length of the whole animation.
                for (const cDbAnimePattern& p : a.m_Patterns) {
                    if (p.m_bRunCommand)
                        break;
                    lead += p.m_nTime;
                }
                lead *= 6;
                const int32_t d = lead * n;
                cFlowAnimeLink link;
                // If there is time enough the animation starts early by its lead: with s = 480, a
                // lead of 60 frames and 4 sub-steps it starts at 480 - 240 = 240. With s = 120 it
                // starts at 0 and skips (240 - 120) / 4 = 30 frames, so the mark is still reached
                // on time.
                if (s >= d) {
                    link.m_nStart = s - d;
                    link.m_sSkip = 0;
                    link.m_sFrames = static_cast<int16_t>(lead);
                } else {
                    const int32_t skip = std::min(lead, (d - s) / n);
                    link.m_nStart = 0;
                    link.m_sSkip = static_cast<int16_t>(skip);
                    link.m_sFrames = static_cast<int16_t>(lead - skip);
                }
                link.m_sAnime = cd.m_sAnime;
                link.m_sCommandTime = static_cast<int16_t>(cd.m_sTime * 6);
                link.m_bHold = (cd.m_byKind == 10 || cd.m_byKind == 12) ? 0 : 1;
                inst.m_AnimeLinks.push_back(link);
            }
            // A parallel command takes no time of its own, so the next one starts together with
            // it.
            if (!cd.m_bParallel)
                s += dur;
        }
    }
    // Inserting may move the definitions in memory and shifts the flows behind the new ones, so
    // pointers and indices of the older instances have to be renewed as well.
    RelinkFlows();
    return given;
}

// Appends behind the existing flows; mirroring is settled with the chara's facing at this moment.
void cGameChara::AddFlow(const cEdFlow& flow)
{
    cCheckedVector<cEdFlow> one;
    one.push_back(flow);
    CreateFlows(one, m_nFacing, 1, -1);
}

void cGameChara::RemoveFlow(int32_t index)
{
    // The index must exist in both lists, because an entry is erased from each.
    if (index < 0 || static_cast<size_t>(index) >= m_Flows.size() || index >= m_Def.m_Flows.Count())
        return;
    // The flow is ended and its serial read while instance and definition still exist. Erasing
    // moves the later entries up, hence the relinking at the end.
    m_Flows[static_cast<size_t>(index)].End(*this);
    DropFlowAnimes(m_Flows[static_cast<size_t>(index)].m_nSerial);
    m_Def.m_Flows.Raw().erase(m_Def.m_Flows.Raw().begin() + index);
    m_Flows.erase(m_Flows.begin() + index);
    RelinkFlows();
}

// Id 0 deletes all flows and returns 0. Any other id returns the index of the first flow removed,
// or -1 if none matched: deleting 3 from the ids 5, 3, 3 returns 1.
int32_t cGameChara::DeleteFlows(int32_t id)
{
    const int8_t key = static_cast<int8_t>(id);
    if (key == 0) {
        // The flows are ended before the lists go, since they still refer to their definitions.
        // The command animations are then cleared in one go.
        for (cGameFlow& f : m_Flows)
            f.End(*this);
        m_Flows.clear();
        m_Def.m_Flows.clear();
        m_CommandAnimes.clear();
        m_nCommandAnimes = 0;
        return 0;
    }
    int32_t first = -1;
    for (int32_t i = 0; i < static_cast<int32_t>(m_Flows.size());) {
        if (m_Flows[static_cast<size_t>(i)].m_lpDef && m_Flows[static_cast<size_t>(i)].m_lpDef->m_byId == key) {
            if (first < 0)
                first = i;
            // The next flow moves into index i, so i must not advance here.
            RemoveFlow(i);
        } else {
            ++i;
        }
    }
    return first;
}

// Sets the index, definition, key condition and command pointers of the instances anew from m_Def.
// It has to run whenever m_Def.m_Flows or m_Flows was copied, grown or shrunk, as the old pointers
// may no longer be valid.
void cGameChara::RelinkFlows()
{
    m_uTriedTriggers = 0;
    const int32_t defs = m_Def.m_Flows.Count();
    for (size_t i = 0; i < m_Flows.size(); ++i) {
        cGameFlow& f = m_Flows[i];
        f.m_nIndex = static_cast<int32_t>(i);
        if (static_cast<int32_t>(i) >= defs) {
            // No definition of that index: nothing to point at.
            f.Link(nullptr);
            f.m_KeyConds.clear();
            for (cGameCommand& c : f.m_Commands)
                c.m_lpDef = nullptr;
            continue;
        }
        cEdFlow& def = m_Def.m_Flows.At(static_cast<int32_t>(i));
        f.Link(&def);
        f.m_KeyConds.clear();
        for (const cEdKeyCond& k : def.m_KeyConds)
            f.m_KeyConds.push_back(&k);
        // Commands are matched by position; one without a counterpart in the definition gets a
        // null pointer.
        for (size_t j = 0; j < f.m_Commands.size(); ++j)
            f.m_Commands[j].m_lpDef =
                static_cast<int32_t>(j) < def.m_Commands.Count() ? &def.m_Commands.At(static_cast<int32_t>(j)) : nullptr;
    }
}

// ---------------------------------------------------------------- placement

void cGameChara::KeepFooting(int32_t newScale, int32_t oldScale)
{
    if (newScale == oldScale)
        return;
    // Moves the chara up as it grows so that its lower edge stays put. The normal branch keeps the
    // lower edge of the drawn picture, the compatible one that of the block rect. From scale 1 to
    // 2 with draw height 32 and offset 4 it rises by 32 - 4 = 28.
    const int32_t d = newScale - oldScale;
    if (SystemData.m_bCompatGiantFlyer) {
        m_dY -= static_cast<double>(d) * m_nBaseHeight;
    } else {
        m_dY -= static_cast<double>(d) * m_nBaseDrawHeight;
        m_dY += static_cast<double>(d) * m_nBaseDrawOffsetY;
    }
    UpdatePosY();
}

void cGameChara::SetCellX(int32_t column)
{
    m_dX = (column + Play().Screen().AxisX().m_nMargin) * 32 + m_nBaseDrawOffsetX + 0.5;
    // The extra width of a giant is shared between both sides: at scale 3 with a base width of 32
    // it starts 32 dots further left.
    m_dX -= static_cast<double>(Giant() - 1) * (m_nBaseWidth / 2);
    ClampX(2);
    UpdatePosX();
}

void cGameChara::SetCellY(int32_t row)
{
    // The row is first set as for scale 1; KeepFooting then raises a giant so that it stands in
    // the same row.
    m_dY = (row + Play().Screen().AxisY().m_nMargin) * 32 + m_nBaseDrawOffsetY;
    KeepFooting(Giant(), 1);
    // Still needed after KeepFooting, which returns without an update when the scale is 1.
    UpdatePosY();
}

void cGameChara::SetCell(int32_t column, int32_t row)
{
    SetCellX(column);
    SetCellY(row);
}

// Unlike SetCell, it sets both coordinates before the first clamp and update, so neither update
// runs with one new and one old coordinate.
void cGameChara::PlaceAtCell(int32_t cx, int32_t cy)
{
    m_dX = (cx + Play().Screen().AxisX().m_nMargin) * 32 + m_nBaseDrawOffsetX + 0.5;
    m_dY = (cy + Play().Screen().AxisY().m_nMargin) * 32 + m_nBaseDrawOffsetY;
    m_dX -= static_cast<double>(Giant() - 1) * (m_nBaseWidth / 2);
    ClampX(2);
    KeepFooting(Giant(), 1);
    UpdatePosX();
    UpdatePosY();
}

void cGameChara::SetCenterX(double cx)
{
    // The point is given in screen coordinates and the chara is moved by the difference, so
    // m_rcScreen must be current. With left 100 and width 32 the centre is 116, and a cx of 120
    // moves it by 4.
    const double centre = m_rcScreen.left + m_nDrawWidth / 2;
    m_dX += cx - centre;
    UpdatePosX();
}

void cGameChara::SetCenterY(double cy)
{
    const double centre = m_rcScreen.top + m_nDrawHeight / 2;
    m_dY += cy - centre;
    UpdatePosY();
}

void cGameChara::SetCenter(double cx, double cy)
{
    SetCenterX(cx);
    SetCenterY(cy);
}

// Puts the chara exactly on its goal and clears the command's speed, which would otherwise carry
// it past. The command may be null.
void cGameChara::ArriveAt(double cx, double cy, cGameCommand* cmd)
{
    SetCenter(cx, cy);
    if (cmd)
        cmd->m_dVX = cmd->m_dVY = 0;
}

// Only x is placed, yet both speeds are cleared, so the command's vertical motion ends as well.
void cGameChara::ArriveAtX(double cx, cGameCommand* cmd)
{
    SetCenterX(cx);
    if (cmd)
        cmd->m_dVX = cmd->m_dVY = 0;
}

// The counterpart for y: the horizontal speed is cleared too.
void cGameChara::ArriveAtY(double cy, cGameCommand* cmd)
{
    SetCenterY(cy);
    if (cmd)
        cmd->m_dVX = cmd->m_dVY = 0;
}

// ---------------------------------------------------------------- computer charas

void cGameComChara::InitFromDef(int32_t id, const cEdChara& defIn, const cGameItem* drop, double px, double py,
                                int32_t tag)
{
    // Works on a copy, so the caller's definition keeps its giant value of 0 while this chara
    // takes 1, the normal size.
    cEdChara def = defIn;
    if (def.m_byGiant == 0)
        def.m_byGiant = 1;
    // Comes first because it fills m_Def, from which the rest of the set-up reads.
    SetupCommon(&def, px, py, tag);
    const cEdStage& st = PlayStage;
    const int32_t moveType = m_Def.m_byFlying;
    const bool flying = moveType >= 1 && moveType <= 3;
    // A block chara fills the whole cell. Others are centred in it or stand on its lower edge:
    // height 24 gives an offset of 8 when standing and 4 when centred.
    int32_t w = 32, h = 32, ox = 0, oy = 0;
    if (!m_Def.m_byBlock) {
        w = flying ? st.m_nEnemyBlockFlyW : st.m_nEnemyBlockWalkW;
        h = flying ? st.m_nEnemyBlockFlyH : st.m_nEnemyBlockWalkH;
        const int32_t pos = flying ? st.m_nEnemyBlockFlyPos : st.m_nEnemyBlockWalkPos;
        ox = (32 - w) / 2;
        oy = pos ? 32 - h : (32 - h) / 2;
    }
    SetupGraphic(id, m_Def.m_byOperation, m_Def.m_byPlayerNumber, m_Def.m_byFaction, m_Def.m_sGraphic, nullptr, 0, ox,
                 oy, w, h, 32, 32, m_Def.m_bFacingRight, moveType, tag);
    if (m_Def.m_byBlock) {
        m_HitChara.Set(0, 0, 32, 32);
        m_HitShot.Set(0, 0, 32, 32);
    } else {
        // Has to follow SetupGraphic, as SetHitRect needs the base draw offsets and the last sizes
        // are the draw size.
        SetBodyRange(flying, {st.m_nEnemyCharaFlyPos, st.m_nEnemyCharaFlyW, st.m_nEnemyCharaFlyH,
                              st.m_nEnemyCharaWalkPos, st.m_nEnemyCharaWalkW, st.m_nEnemyCharaWalkH, st.m_nEnemyShotW,
                              st.m_nEnemyShotH, st.m_nEnemyShotCharaW, st.m_nEnemyShotCharaH, m_nDrawWidth,
                              m_nDrawHeight});
        m_HitShot.Set(16 - st.m_nEnemyShotW / 2 - m_nDrawOffsetX, 16 - st.m_nEnemyShotH / 2 - m_nDrawOffsetY,
                      st.m_nEnemyShotW, st.m_nEnemyShotH);
    }
    // The rects above are laid out for scale 1, so the scale is applied after them.
    SetScale(Giant(), 1);
    m_nDropIndicator = 0;
    m_nUnused1 = 0;
    if (drop) {
        m_DropItem = *drop;
    } else {
        m_DropItem.m_nGraphic = 0;
    }
    // Range 1 ignores y, range 2 ignores x and range 3 ignores both.
    const int32_t range = m_Def.m_byActivityRange;
    m_bIgnoreY = (range == 1 || range == 3) ? 1 : 0;
    m_bIgnoreX = (range == 2 || range == 3) ? 1 : 0;
    m_bAwake = 0;
    m_nUnused2 = 0;
    m_Anime.Start(m_bFlying ? 0 : 1, 1);
    // Comes last because the flows need the tag, the facing and m_Def.
    CreateFlows(m_Def.m_Flows, m_nFacing, 0, -1);
}

void cGameComChara::OnScaleChanged(int32_t m)
{
    // The rects of a block chara take over its scaled size, so they go on covering it exactly;
    // other charas have their rects multiplied.
    if (m_Def.m_byBlock) {
        m_HitChara.m_nOffsetX = m_HitChara.m_nOffsetY = 0;
        m_HitChara.m_nWidth = m_nWidth;
        m_HitChara.m_nHeight = m_nHeight;
        m_HitShot.m_nOffsetX = m_HitShot.m_nOffsetY = 0;
        m_HitShot.m_nWidth = m_nWidth;
        m_HitShot.m_nHeight = m_nHeight;
        return;
    }
    m_HitChara.Scale(m);
    m_HitShot.Scale(m);
}

void cGameComChara::UpdateHitRectX()
{
    m_HitChara.UpdateX(m_dX);
    m_HitShot.UpdateX(m_dX);
}

void cGameComChara::UpdateHitRectY()
{
    m_HitChara.UpdateY(m_dY);
    m_HitShot.UpdateY(m_dY);
}

// ---------------------------------------------------------------- player charas

void cGamePlayerChara::GetHitLayout(int32_t flying, int32_t& ox, int32_t& oy, int32_t& w, int32_t& h) const
{
    // The offsets serve as draw offsets too: SetPlayerMoveType stores them as the distance from
    // the picture's corner to the block rect.
    const cEdStage& st = PlayStage;
    w = flying ? st.m_nHeroBlockFlyW : st.m_nHeroBlockWalkW;
    h = flying ? st.m_nHeroBlockFlyH : st.m_nHeroBlockWalkH;
    const int32_t pos = flying ? st.m_nHeroBlockFlyPos : st.m_nHeroBlockWalkPos;
    ox = (32 - w) / 2;
    oy = pos ? 32 - h : (32 - h) / 2;
}

void cGamePlayerChara::InitFromDef(int32_t id, const cEdChara& defIn, double px, double py)
{
    cEdChara def = defIn;
    if (def.m_byGiant == 0)
        def.m_byGiant = 1;
    SetupCommon(&def, px, py, 0);
    int32_t ox, oy, w, h;
    // The graphic is set up with the walking layout; SetPlayerMoveType then switches to the
    // defined type and lays out the rects.
    GetHitLayout(0, ox, oy, w, h);
    SetupGraphic(id, m_Def.m_byOperation, m_Def.m_byPlayerNumber, m_Def.m_byFaction, m_Def.m_sGraphic, nullptr, 0, ox,
                 oy, w, h, 32, 32, 1, 0, 0);
    m_nInput = m_nKind2;
    // Passed without rescaling, because SetScale on the next line applies the scale; doing both
    // would enlarge the rects twice.
    SetPlayerMoveType(m_Def.m_byFlying, 0);
    SetScale(Giant(), 1);
    m_nFacing = m_nPrevFacing = m_Def.m_bFacingRight;
    m_bHeadHit = m_bJumpBlocked = m_nHoldCount = 0;
    m_bIgnoreDir = m_bIgnoreButtons = 0;
    m_nFootEffect = 0;
    m_dFootFactor = 0;
    m_nFootCount = 0;
    m_nBlockItemState = 0;
    m_bJumpReady = 1;
    // Four per frame, spread over the sub-steps: with 4 of them the rate is 1.
    m_dBaseRate = 4.0 / (PlayStage.m_nHitSubSteps > 0 ? PlayStage.m_nHitSubSteps : 1);
    BuildHitRangeMarks();
    m_ItemContacts.clear();
    CreateFlows(m_Def.m_Flows, m_nFacing, 0, -1);
}

// Returns null when the player's input number has no state, so callers must check.
cInputState* cGamePlayerChara::Input() const
{
    return InputStates.InRange(m_nInput) ? &InputStates.At(m_nInput) : nullptr;
}

// Switches between walking and flying and lays out all rects anew at scale 1. With rescale set it
// then brings them to the chara's current scale.
void cGamePlayerChara::SetPlayerMoveType(int32_t type, int32_t rescale)
{
    // Must be read before SetMoveType, which may change m_bFlying.
    const int32_t wasFlying = m_bFlying;
    m_Def.m_byFlying = static_cast<int8_t>(type);
    SetMoveType(type);
    if (m_bFlying != wasFlying) {
        m_nGrace = 2;
        // Only the end of a flight drops speeds and accelerations; taking off keeps them.
        if (wasFlying)
            m_dVX = m_dVY = m_dAX = m_dAY = 0;
    }
    int32_t ox, oy, w, h;
    GetHitLayout(m_bFlying, ox, oy, w, h);
    // Base and current sizes both start again from the unscaled layout. The rects below subtract
    // these offsets, so they have to be set first and must not be scaled yet.
    m_nWidth = m_nBaseWidth = w;
    m_nHeight = m_nBaseHeight = h;
    m_nDrawWidth = m_nBaseDrawWidth = 32;
    m_nDrawHeight = m_nBaseDrawHeight = 32;
    m_nDrawOffsetX = m_nBaseDrawOffsetX = ox;
    m_nDrawOffsetY = m_nBaseDrawOffsetY = oy;
    const cEdStage& st = PlayStage;
    SetBodyRange(m_bFlying, {st.m_nHeroCharaFlyPos, st.m_nHeroCharaFlyW, st.m_nHeroCharaFlyH, st.m_nHeroCharaWalkPos,
                             st.m_nHeroCharaWalkW, st.m_nHeroCharaWalkH, st.m_nHeroShotW, st.m_nHeroShotH,
                             st.m_nHeroShotCharaW, st.m_nHeroShotCharaH, 32, 32});
    m_HitShot.Set(16 - st.m_nHeroShotW / 2 - m_nDrawOffsetX, 16 - st.m_nHeroShotH / 2 - m_nDrawOffsetY,
                  st.m_nHeroShotW, st.m_nHeroShotH);
    m_HitItem.Set(16 - st.m_nHeroItemW / 2 - m_nDrawOffsetX, 16 - st.m_nHeroItemH / 2 - m_nDrawOffsetY,
                  st.m_nHeroItemW, st.m_nHeroItemH);
    // The base values stay unscaled: width 24 at scale 2 gives m_nWidth 48 and leaves m_nBaseWidth
    // at 24.
    if (rescale) {
        const int32_t m = Giant();
        m_nWidth *= m;
        m_nHeight *= m;
        m_nDrawOffsetX *= m;
        m_nDrawOffsetY *= m;
        m_nDrawWidth *= m;
        m_nDrawHeight *= m;
        m_HitChara.Scale(m);
        m_HitShot.Scale(m);
        m_HitItem.Scale(m);
    }
    BuildHitRangeMarks();
}

void cGamePlayerChara::OnScaleChanged(int32_t m)
{
    m_HitChara.Scale(m);
    m_HitShot.Scale(m);
    m_HitItem.Scale(m);
}

void cGamePlayerChara::UpdateHitRectX()
{
    m_HitChara.UpdateX(m_dX);
    m_HitShot.UpdateX(m_dX);
    m_HitItem.UpdateX(m_dX);
}

void cGamePlayerChara::UpdateHitRectY()
{
    m_HitChara.UpdateY(m_dY);
    m_HitShot.UpdateY(m_dY);
    m_HitItem.UpdateY(m_dY);
}

namespace {
// The screen follows a player on an axis that does not scroll by itself:
// the player's centre in the middle, within the visible range.
void FollowPlayer(cScrollAxis& a, double pos, int32_t size)
{
    if (a.m_bAuto)
        return;
    // With a screen of 640 and a player 24 wide at 1000, the screen starts at 1000 - (320 - 12) =
    // 692.
    a.m_dPos = pos - (a.m_nScreen / 2 - size / 2);
    // The upper limit is applied before the lower one, so on an area smaller than the screen
    // m_nMin wins.
    if (a.m_dPos > a.m_nMax - a.m_nScreen)
        a.m_dPos = a.m_nMax - a.m_nScreen;
    if (a.m_dPos < a.m_nMin)
        a.m_dPos = a.m_nMin;
}
}

// Moving the player also moves the screen, so a change to m_dX has to be followed by this call.
// The result is that of ClampX.
int32_t cGamePlayerChara::UpdatePosX()
{
    FollowPlayer(Play().Screen().AxisX(), m_dX, m_nWidth);
    return ClampX(m_bFlying ? 0 : 1);
}

int32_t cGamePlayerChara::UpdatePosY()
{
    FollowPlayer(Play().Screen().AxisY(), m_dY, m_nHeight);
    return ClampY(m_bFlying ? 0 : 1);
}

void cGamePlayerChara::UpdatePlayerScreenRect()
{
    const cPlayScene& p = Play();
    // On a self-scrolling axis position and scroll are cut to whole dots separately, otherwise
    // their difference is cut. For 100.2 and 50.9 that gives 100 - 50 = 50 against 49.
    if (p.Screen().AxisX().m_bAuto)
        m_rcScreen.left = static_cast<int32_t>(m_dX) - static_cast<int32_t>(p.Screen().AxisX().m_dPos) - m_nDrawOffsetX;
    else
        m_rcScreen.left = static_cast<int32_t>(m_dX - p.Screen().AxisX().m_dPos - m_nDrawOffsetX);
    if (p.Screen().AxisY().m_bAuto)
        m_rcScreen.top = static_cast<int32_t>(m_dY) - static_cast<int32_t>(p.Screen().AxisY().m_dPos) - m_nDrawOffsetY;
    else
        m_rcScreen.top = static_cast<int32_t>(m_dY - p.Screen().AxisY().m_dPos - m_nDrawOffsetY);
    // Right and bottom belong to the rect, hence the -1: left 100 and width 32 give right 131.
    m_rcScreen.right = m_rcScreen.left + m_nDrawWidth - 1;
    m_rcScreen.bottom = m_rcScreen.top + m_nDrawHeight - 1;
}
