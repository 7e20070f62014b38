// Block collision: the hit attribute of a cell for a faction, the edge
// samples of a chara against the block map, the wall tests that push charas
// out of solid cells (or kill them), and the screen-edge limits of players.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "game/data/GameGlobals.h"
#include "game/play/PlayConditions.h"
#include "game/play/PlayScene.h"

namespace {
// Decides how charas meet the block map and what follows. The left, right, top and bottom tests
// each ask CharaEdge for the attribute along one edge; it answers from the chara's m_EdgeScans
// while the map version and the scan's inputs are unchanged, and otherwise has ScanEdge read the
// cells again. Attribute 0 leaves the chara free, 1 stops it, and 2 kills a chara whose
// m_nOperator is 0 but stops the others. CollideX and CollideY put two such tests in order, pass
// PLAY_DIE up to the caller, and rely on the first test having moved the chara before the second
// one samples.
int32_t Trunc(double v) { return static_cast<int32_t>(v); }

// A positive m_byGiant is the multiplier itself, 0 counts as 1, and a negative value gives -1.
// ScanEdge takes -1 as "no samples", while FindBlockUnderFeet raises it to 1.
int32_t Multiplier(const cGameChara& c) { return c.m_Def.m_byGiant > 0 ? c.m_Def.m_byGiant : (c.m_Def.m_byGiant == 0 ? 1 : -1); }

// The choice among the samples of a horizontal edge: the stronger attribute,
// or an equally strong one strictly nearer to the middle.
struct cEdgeChoice {
    // attr starts below 0, so the first sample with an attribute of 0 or more is taken whatever
    // its distance. On a full tie the earlier sample stays.
    int32_t best = 0, attr = -1, dist = 0;
    void Offer(int32_t index, int32_t a, int32_t d)
    {
        if (a > attr || (a == attr && d < dist)) {
            attr = a;
            best = index;
            dist = d;
        }
    }
};

// A flying chara has three modes here: 0 ignores blocks, 2 dies on touching one, and 1 is stopped
// like a walking chara but fixes the test order in CollideX and CollideY.
bool PassesBlocks(const cGameChara& c) { return c.m_bFlying && c.m_byBlockMode == 0; }
bool DestroyedByBlocks(const cGameChara& c) { return c.m_bFlying && c.m_byBlockMode == 2; }
}

bool cPlayScene::CheckBlockConditions(int32_t index)
{
    // The index is used unchecked, so callers have to rule out cells beyond the map first, as
    // HitAttrInPlace does with its bounds test.
    const cBlockCell& cell = BlockMap.Cell(index);
    const cEdBlock& b = cell.m_Block;
    if (b.m_Conditions.empty())
        return true;
    // For a block whose conditions need to hold just once, a set m_byFlag answers without running
    // the list again.
    if (b.m_bConditionOnce && cell.m_byFlag)
        return true;
    if (!CheckConditionList(b.m_Conditions, b.m_byConditionMode, Player1()))
        return false;
    // Asking is not free of effects: a passed check marks the cell, so calling this for a cell
    // nobody needs changes state.
    BlockMap.MarkHeld(index);
    return true;
}

namespace {
// The block map as the edge scans read it: the cells' attributes in place,
// the bounds taken once per scan.
struct cMapView {
    // A bare pointer into the map's attributes. Make a new view for each scan rather than keeping
    // one across changes to the map.
    const cBlockMap::cAttr* attrs;
    uint32_t count;
    cMapView() : attrs(BlockMap.Attrs()), count(BlockMap.AttrCount()) {}
};

// GetHitAttr's answer read in place; conditional tells that the cell has
// appearance conditions (they were checked).
inline int32_t HitAttrInPlace(cPlayScene& play, const cMapView& map, int32_t index, int32_t faction,
                              bool& conditional)
{
    conditional = false;
    // The unsigned cast lets one compare reject both ends: CellAt's -1 becomes 4294967295, which
    // is beyond any count.
    if (static_cast<uint32_t>(index) >= map.count)
        return 0;
    const cBlockMap::cAttr a = map.attrs[index];
#ifndef NDEBUG
    BlockMap.CheckAttr(a, index);
#endif
    // The flag is raised before the check, so the caller learns of the conditions even when they
    // fail and the cell reads as 0.
    if (a.conditional) {
        conditional = true;
        if (!play.CheckBlockConditions(index))
            return 0;
    }
    // Tested after the conditions, so a cell may be marked as held even by a chara of the exempt
    // faction.
    if (faction == a.exempt)
        return 0;
    return a.type;
}

// CellIndexAt for whole pixels.
inline int32_t CellAt(const cPlayScene& play, int32_t x, int32_t y)
{
    // Negative pixels are turned away before the shift. Otherwise x >> 5 gives the column of a
    // 32-pixel cell: 95 is in column 2, 96 in column 3.
    if (x < 0 || y < 0)
        return -1;
    return play.CellIndex(x >> 5, y >> 5);
}

// The edge samples of FindBlockOnEdge, answered into out.
void ScanEdge(cPlayScene& play, const cGameChara& c, int32_t x1, int32_t y1, int32_t x2, int32_t y2, cEdgeHit& out)
{
    out = cEdgeHit();
    const int32_t m = Multiplier(c);
    // With a negative multiplier no cell is read and the caller gets the default cEdgeHit.
    if (m < 0)
        return;
    const cMapView map;
    const int32_t samples = m + 1;
    const int32_t faction = c.m_nFaction;
    bool conditional = false;
    if (x1 == x2) {
        // Samples are spaced by the base size, not by y2: a base height of 32 and a multiplier of
        // 2 read y1, y1 + 31 and y1 + 62. The step of 31 stays below the cell size, so no cell
        // between them is skipped.
        const int32_t step = c.m_nBaseHeight - 1;
        for (int32_t i = 0; i < samples; ++i) {
            const int32_t idx = CellAt(play, x1, y1 + i * step);
            const int32_t a = HitAttrInPlace(play, map, idx, faction, conditional);
            // Each sample of a vertical edge is offered at distance 0; nearness to the middle
            // counts for horizontal edges alone.
            out.Offer(idx, a, 0, conditional);
            out.conditions = out.conditions || conditional;
        }
        return;
    }
    if (y1 == y2) {
        const int32_t middle = (x1 + x2) / 2;
        const int32_t step = c.m_nBaseWidth - 1;
        for (int32_t i = 0; i < samples; ++i) {
            const int32_t x = x1 + i * step;
            const int32_t idx = CellAt(play, x, y1);
            const int32_t a = HitAttrInPlace(play, map, idx, faction, conditional);
            out.Offer(idx, a, std::abs(x - middle), conditional);
            // One conditional cell marks the whole scan, even if another cell is chosen, because
            // its conditions could turn out differently next time.
            out.conditions = out.conditions || conditional;
        }
    }
}

int32_t EdgeAttr(cPlayScene& play, const cEdgeHit& hit, int32_t faction)
{
    // With reread set, the chosen cell is asked again through GetHitAttr instead of using the
    // attribute seen during the scan.
    return hit.reread ? play.GetHitAttr(hit.index, faction) : hit.attr;
}

bool SameScan(const cEdgeScanMemo& m, uint64_t version, const cGameChara& c, int32_t x1, int32_t y1, int32_t x2,
              int32_t y2)
{
    // The key has to hold whatever ScanEdge reads: the map version, the coordinates, and the
    // chara's faction, multiplier and base sizes. If the scan starts to use another field, add it
    // here and in ScanAndKeepEdge, or old answers will be returned.
    return m.version == version && m.x1 == x1 && m.y1 == y1 && m.x2 == x2 && m.y2 == y2 &&
           m.faction == c.m_nFaction && m.giant == c.m_Def.m_byGiant && m.baseWidth == c.m_nBaseWidth &&
           m.baseHeight == c.m_nBaseHeight;
}
}

// Kept out of line so that the memo's answer costs a few compares.
__attribute__((noinline)) cPlayScene::cEdgeAnswer cPlayScene::ScanAndKeepEdge(const cGameChara& c, int32_t edge,
                                                                              int32_t x1, int32_t y1, int32_t x2,
                                                                              int32_t y2)
{
    // Each edge has its own slot (0 left, 1 right, 2 top, 3 bottom), so testing one side does not
    // push out the answer of another. The slot is written although the chara is const.
    cEdgeScanMemo& m = c.m_EdgeScans[static_cast<size_t>(edge)];
    cEdgeHit hit;
    ScanEdge(*this, c, x1, y1, x2, y2, hit);
    // A scan that read a cell with conditions is not kept: they are to be
    // checked again (and the chosen cell's once more, as its answer).
    if (hit.reread || hit.conditions) {
        // Version 0 voids the slot, which depends on the map never reporting 0 as its own version.
        m.version = 0;
        return {hit.index, EdgeAttr(*this, hit, c.m_nFaction)};
    }
    m.version = BlockMap.Version();
    m.x1 = x1;
    m.y1 = y1;
    m.x2 = x2;
    m.y2 = y2;
    m.faction = c.m_nFaction;
    m.giant = c.m_Def.m_byGiant;
    m.baseWidth = c.m_nBaseWidth;
    m.baseHeight = c.m_nBaseHeight;
    m.index = hit.index;
    m.attr = hit.attr;
    return {hit.index, hit.attr};
}

#ifndef NDEBUG
// Whatever the scan reads and the memo's key leaves out would show here.
void cPlayScene::CheckEdgeMemo(const cGameChara& c, int32_t edge, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    const cEdgeScanMemo& m = c.m_EdgeScans[static_cast<size_t>(edge)];
    cEdgeHit fresh;
    ScanEdge(*this, c, x1, y1, x2, y2, fresh);
    // A fresh scan with reread or conditions is an error too, since such a scan should never have
    // been stored.
    if (fresh.index != m.index || fresh.attr != m.attr || fresh.reread || fresh.conditions) {
        std::fprintf(stderr, "edge memo of edge %d answered %d %d, the map %d %d\n", edge, m.index, m.attr,
                     fresh.index, fresh.attr);
        std::abort();
    }
}
#endif

inline cPlayScene::cEdgeAnswer cPlayScene::CharaEdge(const cGameChara& c, int32_t edge, int32_t x1, int32_t y1,
                                                     int32_t x2, int32_t y2)
{
    const cEdgeScanMemo& m = c.m_EdgeScans[static_cast<size_t>(edge)];
    if (!SameScan(m, BlockMap.Version(), c, x1, y1, x2, y2))
        return ScanAndKeepEdge(c, edge, x1, y1, x2, y2);
#ifndef NDEBUG
    CheckEdgeMemo(c, edge, x1, y1, x2, y2);
#endif
    return {m.index, m.attr};
}

int32_t cPlayScene::ConditionalHitAttr(int32_t index, int32_t faction)
{
    bool conditional = false;
    return HitAttrInPlace(*this, cMapView(), index, faction, conditional);
}

int32_t cPlayScene::FindBlockOnEdge(const cGameChara& c, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    cEdgeHit hit;
    ScanEdge(*this, c, x1, y1, x2, y2, hit);
    return hit.index;
}

int32_t cPlayScene::FindBlockUnderFeet(const cGameChara& c, int32_t dy)
{
    // The count of samples comes out odd (multipliers 1 and 2 give 3, 3 and 4 give 5), so one lies
    // near the middle. With left 100, right 131 and width 32 they are 100, 116 and 131; if all
    // three cells are equally strong, 116 wins, being 1 pixel from the middle at 115.
    const int32_t m = Multiplier(c) < 1 ? 1 : Multiplier(c);
    const int32_t count = (m % 2) ? m + 2 : m + 1;
    const int32_t left = Trunc(c.m_dX), right = Trunc(c.m_dRight), y = Trunc(c.m_dBottom) + dy;
    const int32_t step = c.m_nWidth / (count - 1);
    const int32_t middle = (left + right) / 2;
    cEdgeChoice choice;
    for (int32_t i = 0; i < count; ++i) {
        // The last sample takes the right edge itself, so the rounding of step cannot leave the
        // far foot untested.
        const int32_t x = i == count - 1 ? right : left + i * step;
        const int32_t idx = CellIndexAt(x, y);
        choice.Offer(idx, GetHitAttr(idx, c.m_nFaction), std::abs(x - middle));
    }
    return choice.best;
}

int32_t cPlayScene::FindBlockAtCorners(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t faction)
{
    const int32_t idx[4] = {CellIndexAt(x1, y1), CellIndexAt(x2, y1), CellIndexAt(x1, y2), CellIndexAt(x2, y2)};
    int32_t best = 0, bestAttr = -1;
    for (int32_t i : idx) {
        const int32_t a = GetHitAttr(i, faction);
        // Strictly greater, so among equal corners the first in the order top left, top right,
        // bottom left, bottom right is answered.
        if (a > bestAttr) {
            bestAttr = a;
            best = i;
        }
    }
    return best;
}

namespace {
// The deciding attribute along a side edge (scan answers it): -1 nothing to
// do, PLAY_DIE, or 1 when the chara is to be pushed out (a killing block
// stops a computer chara like a solid one).
template <class Scan>
int32_t SideWall(const cGameChara& c, Scan scan)
{
    // Decided before scan() runs, so a chara that ignores blocks does not trigger condition checks
    // either.
    if (PassesBlocks(c))
        return -1;
    const int32_t a = scan();
    if (a == 2 && c.m_nOperator == 0)
        return PLAY_DIE;
    if (a != 1 && a != 2)
        return -1;
    return DestroyedByBlocks(c) ? PLAY_DIE : 1;
}

void PushedFromWall(cGameChara& c, int32_t side)
{
    // The position and m_nWallSide are brought up to date before the triggers fire. Triggers 9 and
    // 10 fire for both sides, then 11 for the left or 12 for the right.
    c.UpdatePosX();
    c.m_nWallSide = side;
    c.FireTrigger(9);
    c.FireTrigger(10);
    c.FireTrigger(side == 0 ? 11 : 12);
}
}

inline int32_t cPlayScene::SideAttr(const cGameChara& c, int32_t edge, int32_t x)
{
    return CharaEdge(c, edge, x, Trunc(c.m_dY), x, Trunc(c.m_dBottom)).attr;
}

int32_t cPlayScene::CollideLeft(cGameChara& c)
{
    const int32_t r = SideWall(c, [&] { return SideAttr(c, 0, Trunc(c.m_dX)); });
    if (r != 1)
        return r == PLAY_DIE ? PLAY_DIE : 0;
    c.m_bLeft = 1;
    c.m_dAX = 0;
    // Moves the left edge to the start of the next cell: 70.5 lies 6.5 into its cell, so 25.5 is
    // added and it lands on 96.
    c.m_dX += 32 - std::fmod(c.m_dX, 32.0);
    PushedFromWall(c, 0);
    return 0;
}

int32_t cPlayScene::CollideRight(cGameChara& c)
{
    const int32_t r = SideWall(c, [&] { return SideAttr(c, 1, Trunc(c.m_dRight)); });
    if (r != 1)
        return r == PLAY_DIE ? PLAY_DIE : 0;
    c.m_bRight = 1;
    c.m_dAX = 0;
    // Shifts the chara so that its right edge ends on the last pixel before the wall: 130.5 is 2.5
    // into its cell, so it moves back 3.5, to 127.
    c.m_dX -= std::fmod(c.m_dRight, 32.0) + 1;
    PushedFromWall(c, 1);
    return 0;
}

int32_t cPlayScene::CollideTop(cGameChara& c)
{
    if (PassesBlocks(c))
        return 0;
    const int32_t y = Trunc(c.m_dY);
    const int32_t a = CharaEdge(c, 2, Trunc(c.m_dX), y, Trunc(c.m_dRight), y).attr;
    if (a == 2 && c.m_nOperator == 0)
        return PLAY_DIE;
    if (a != 1 && a != 2)
        return 0;
    if (DestroyedByBlocks(c))
        return PLAY_DIE;
    c.OnBlockAbove();
    return 0;
}

int32_t cPlayScene::CollideBottom(cGameChara& c, bool countAirborne)
{
    if (PassesBlocks(c))
        return 0;
    const int32_t y = Trunc(c.m_dBottom);
    const cEdgeAnswer hit = CharaEdge(c, 3, Trunc(c.m_dX), y, Trunc(c.m_dRight), y);
    // Stored before the attribute is judged; the branches below refine it for attributes 1 and 2
    // and reset it to -1 for 0.
    c.m_nFootBlock = hit.index;
    const int32_t a = hit.attr;
    if (a == 1) {
        if (DestroyedByBlocks(c))
            return PLAY_DIE;
        // For operator 0 the cell is chosen again with the finer samples of FindBlockUnderFeet,
        // which favour the one under the chara's middle.
        if (c.m_nOperator == 0)
            c.m_nFootBlock = FindBlockUnderFeet(c);
        // Set before OnBlockBelow, so the landing is handled with the new block already in place.
        c.m_nLandedBlock = c.m_nFootBlock;
        c.OnBlockBelow();
        return 0;
    }
    if (a == 2) {
        if (c.m_nOperator == 0)
            c.m_nFootBlock = FindBlockUnderFeet(c);
        c.m_nLandedBlock = c.m_nFootBlock;
        if (c.m_nOperator == 0 || DestroyedByBlocks(c))
            return PLAY_DIE;
        c.OnBlockBelow();
        return 0;
    }
    // Any other attribute neither lands the chara nor counts as air; m_nFootBlock keeps the cell
    // found.
    if (a != 0)
        return 0;
    c.m_nFootBlock = -1;
    if (!countAirborne)
        return 0;
    ++c.m_nAirCount;
    // The count grows per call, so the limit scales with the sub-steps: at 4 sub-steps it takes 32
    // calls without ground.
    if (c.m_nAirCount >= 8 * SubSteps()) {
        if (c.m_nOperator != 0) {
            c.m_bAirborne = 1;
        } else if (!c.m_bRiding) {
            c.m_bAirborne = 1;
            if (cGamePlayerChara* p1 = Player1())
                p1->m_bJumpReady = 1;
        }
    }
    return 0;
}

// The two tests in order; the first death answers without the second.
template <class First, class Second>
int32_t UntilDeath(First first, Second second)
{
    return first() == PLAY_DIE ? PLAY_DIE : second();
}

int32_t cPlayScene::CollideX(cGameChara& c)
{
    auto left = [&] { return CollideLeft(c); };
    auto right = [&] { return CollideRight(c); };
    // The side the chara moves towards goes first, so its push is already applied when the other
    // side is sampled. At a speed of 0 the left side comes first.
    if ((c.m_bFlying && c.m_byBlockMode == 1) || c.m_dVX > 0)
        return UntilDeath(right, left);
    return UntilDeath(left, right);
}

int32_t cPlayScene::CollideY(cGameChara& c)
{
    // Cleared up front because CollideBottom may not reach its own assignment: a death at the top
    // skips it, and a chara that passes blocks returns early.
    c.m_nFootBlock = -1;
    auto top = [&] { return CollideTop(c); };
    auto bottom = [&] { return CollideBottom(c); };
    if ((c.m_bFlying && c.m_byBlockMode == 1) || c.m_dVY > 0)
        return UntilDeath(bottom, top);
    return UntilDeath(top, bottom);
}

int32_t cPlayScene::CollideXBoth(cGameChara& c)
{
    // Unlike CollideX, both sides are tested even if the first one kills, so pushes and triggers
    // of the second still happen.
    const int32_t r = CollideRight(c);
    const int32_t l = CollideLeft(c);
    return (r == PLAY_DIE || l == PLAY_DIE) ? PLAY_DIE : 0;
}

int32_t cPlayScene::CollideYBoth(cGameChara& c)
{
    // Passing false keeps this extra test from adding to m_nAirCount.
    const int32_t b = CollideBottom(c, false);
    const int32_t t = CollideTop(c);
    return (b == PLAY_DIE || t == PLAY_DIE) ? PLAY_DIE : 0;
}

void cPlayScene::KeepInScreenX(cGamePlayerChara& p)
{
    // The limit applies on an axis that scrolls by itself, or to a flying player; otherwise the
    // player is left alone.
    if (!m_Screen.AxisX().m_bAuto && !p.m_bFlying)
        return;
    p.UpdatePlayerScreenRect();
    const int32_t left = p.m_rcScreen.left + p.m_nDrawOffsetX;
    if (left < 0) {
        p.m_bLeft = 1;
        p.m_dX = m_Screen.AxisX().m_dPos;
    } else if (left + p.m_nWidth - 1 + 1 >= 640) {
        p.m_bRight = 1;
        // One pixel further in than the test needs: at width 32 the limit trips from 608 on and
        // puts the player at 607, where it no longer trips.
        p.m_dX = m_Screen.AxisX().m_dPos + 640 - p.m_nWidth - 1;
    }
    p.UpdatePosX();
}

int32_t cPlayScene::KeepInScreenY(cGamePlayerChara& p)
{
    if (!m_Screen.AxisY().m_bAuto && !p.m_bFlying)
        return 0;
    p.UpdatePlayerScreenRect();
    const int32_t top = p.m_rcScreen.top + p.m_nDrawOffsetY;
    if (top < 0) {
        p.m_bUp = 1;
        p.m_dY = m_Screen.AxisY().m_dPos;
        p.UpdatePosY();
    } else if (top + p.m_nHeight - 1 + 1 >= 480) {
        p.m_bDown = 1;
        p.m_dY = m_Screen.AxisY().m_dPos + 480 - p.m_nHeight - 1;
        p.UpdatePosY();
        // A flying player is held at the bottom edge, while one that is not flying dies there,
        // after having been moved back.
        if (!p.m_bFlying)
            return PLAY_DIE;
    }
    return 0;
}

bool cPlayScene::BlockedByMap(const cGameChara& c)
{
    const int32_t idx = FindBlockAtCorners(Trunc(c.m_dX), Trunc(c.m_dY), Trunc(c.m_dRight), Trunc(c.m_dBottom),
                                           c.m_nFaction);
    // The strongest corner speaks for the four: if it reads 0, none of the others is higher.
    return GetHitAttr(idx, c.m_nFaction) != 0;
}

int32_t cPlayScene::IsBlockedAt(const cGameChara& c)
{
    // This also skips the test against solid charas, so such a chara is stopped by neither.
    if (PassesBlocks(c))
        return 0;
    return BlockedByMap(c) ? 1 : IsBlockedBySolidChara(c);
}
