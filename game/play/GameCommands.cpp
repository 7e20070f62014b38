// The game commands' bodies and their flow executors.
#include "game/play/GameCommands.h"

#include <algorithm>
#include <cmath>
#include <list>

#include "game/data/GameGlobals.h"
#include "game/data/records/EdCommand.h"
#include "game/data/records/EdItem.h"
#include "game/data/records/EdMove.h"
#include "game/data/records/EdPaletteEntry.h"
#include "game/data/records/EdStage.h"
#include "game/data/records/EdWorldMap.h"
#include "game/data/records/StorySave.h"
#include "game/play/GameChara.h"
#include "game/play/PlayScene.h"
#include "game/play/TargetSearch.h"

// Bodies can read a parameter without checking the count, but a missing one also selects whatever
// 0 means: a stage clear with an empty list leads to the next area and leaves the map cell alone.
int32_t CommandParam(const cEdCommand& cmd, int32_t i) { return cmd.m_Params.InRange(i) ? cmd.m_Params.At(i) : 0; }

// Only the destination is recorded here. The clear itself travels as the returned PLAY_CLEAR,
// which ExecStageClear passes to SetEnd.
int32_t DoStageClear(cGameChara&, const cEdCommand& cmd)
{
    cPlayScene& play = Play();
    switch (CommandParam(cmd, 0)) {
    case 0: play.Outcome().SetNextArea(PlayData.m_nArea + 1); break;
    case 1: play.Outcome().SetNextArea(CommandParam(cmd, 1)); break;
    case 2: play.Outcome().SetNextArea(0); break;
    // An unknown mode keeps the next area already set, yet the stage still counts as cleared.
    default: break;
    }
    if (CommandParam(cmd, 2)) {
        const int32_t x = CommandParam(cmd, 3), y = CommandParam(cmd, 4);
        // Cells count from 0, so a column at or past the width becomes the last one: x 25 on a map
        // 20 wide gives 19.
        PlayData.m_nMapX = x < WorldMap.m_nWidth ? x : WorldMap.m_nWidth - 1;
        PlayData.m_nMapY = y < WorldMap.m_nHeight ? y : WorldMap.m_nHeight - 1;
        PlayData.m_nMapFacing = 0;
    }
    return PLAY_CLEAR;
}

int32_t DoGetItem(cGameChara&, const cEdCommand& cmd)
{
    cPlayScene& play = Play();
    cGamePlayerChara* p = play.Player1();
    // The palette number passed is one above the parameter: p0 0 asks for 1, p0 1 for 2.
    const cEdItem* item = GetPaletteItem(static_cast<int8_t>(CommandParam(cmd, 0) + 1),
                                         static_cast<int16_t>(CommandParam(cmd, 1)));
    if (!p || !item)
        return 0;
    const int32_t r = p->RunItemCommands(item->m_Commands);
    // A later command that gives nothing must not take back a clear or a
    // death that is still to be acted on in this sub-step.
    play.Outcome().AskEnd(r);
    return r;
}

namespace {
enum eWarpMode : int32_t { WARP_DIRECTION = 0, WARP_FROM_TARGET = 1, WARP_TO_POINT = 2 };
enum eWarpCoords : int32_t { COORDS_RELATIVE = 0, COORDS_ABSOLUTE = 1, COORDS_SCREEN = 2 };
// The codes without a value follow on by one: right is 3, down 7, and the diagonals run from 8 to
// 11. MoveBy ignores every other code, 4 and 5 included.
enum eDirection : int32_t { DIR_LEFT = 2, DIR_RIGHT, DIR_UP = 6, DIR_DOWN, DIR_UP_LEFT, DIR_DOWN_LEFT, DIR_UP_RIGHT, DIR_DOWN_RIGHT };

// Moves the chara d pixels in a direction code; each axis that changed is
// brought back into range.
void MoveBy(cGameChara& c, int32_t direction, double d)
{
    // Each axis gets d / sqrt(2) so that a diagonal covers the same distance as a straight move:
    // 32 pixels become about 22.6 on x and on y.
    const double diag = d / std::sqrt(2.0);
    double dx = 0, dy = 0;
    switch (direction) {
    case DIR_LEFT: dx = -d; break;
    case DIR_RIGHT: dx = d; break;
    case DIR_UP: dy = -d; break;
    case DIR_DOWN: dy = d; break;
    case DIR_UP_LEFT: dx = -diag; dy = -diag; break;
    case DIR_DOWN_LEFT: dx = -diag; dy = diag; break;
    case DIR_UP_RIGHT: dx = diag; dy = -diag; break;
    case DIR_DOWN_RIGHT: dx = diag; dy = diag; break;
    default: return;
    }
    if (dx != 0) {
        c.m_dX += dx;
        c.UpdatePosX();
    }
    if (dy != 0) {
        c.m_dY += dy;
        c.UpdatePosY();
    }
}
}

void DoWarp(cGameChara& chara, const cEdCommand& cmd)
{
    // The screen pin is released before any test, so a warp that finds no target or is undone
    // still leaves the chara unpinned.
    chara.m_bFixedScreenX = chara.m_bFixedScreenY = 0;
    if (!cmd.m_pMove)
        return;
    const cEdMove& m = *cmd.m_pMove;
    // Taken before any mode moves the chara, because the undo below needs the old place.
    const double x = chara.m_dX, y = chara.m_dY, right = chara.m_dRight, bottom = chara.m_dBottom;
    // Distances are stored in units of 16 pixels, with a share for the chara's tag: distance 4, 2
    // per clone and tag 3 give (2 * 3 + 4) * 16 = 160.
    const double d = (static_cast<double>(m.m_sDistancePerClone) * chara.m_sTag + m.m_sDistance) * 16;
    const int32_t mode = m.m_byTargetMode;
    switch (mode) {
    case WARP_DIRECTION: MoveBy(chara, chara.ResolveMoveDirection(m.m_byDirection), d); break;
    case WARP_FROM_TARGET: {
        const cGameChara* t = chara.m_lpTarget;
        if (!t)
            return;
        // Puts the centre of the chara's drawn area on the target's. With the target at 100,
        // offset 8 and width 48, that centre is 116; a chara with offset 4 and width 32 then goes
        // to 116 + 4 - 16 = 104.
        chara.m_dX = t->m_dX - t->m_nDrawOffsetX + t->m_nDrawWidth / 2 + chara.m_nDrawOffsetX - chara.m_nDrawWidth / 2;
        chara.m_dY = t->m_dY - t->m_nDrawOffsetY + t->m_nDrawHeight / 2 + chara.m_nDrawOffsetY - chara.m_nDrawHeight / 2;
        // The direction is resolved by the target, not by the chara that warps.
        MoveBy(chara, t->ResolveMoveDirection(m.m_byDirection), d);
        // MoveBy updates just the axes it changed, so both are updated here for the centring as
        // well.
        chara.UpdatePosX();
        chara.UpdatePosY();
        break;
    }
    case WARP_TO_POINT: {
        const bool mirror = chara.m_nFacing != 0;
        // Cells are 32 pixels and the dots are added before mirroring, so the whole offset flips:
        // cell 3 and dot 8 give 104, or -104 when mirrored.
        const int32_t tx = (m.m_sTargetXDot + m.m_sTargetX * 32) * (mirror && m.m_bMirrorX ? -1 : 1);
        const int32_t ty = (m.m_sTargetYDot + m.m_sTargetY * 32) * (mirror && m.m_bMirrorY ? -1 : 1);
        const cPlayScene& play = Play();
        switch (m.m_byCoordMode) {
        case COORDS_RELATIVE:
            chara.m_dX += tx;
            chara.m_dY += ty;
            chara.UpdatePosX();
            chara.UpdatePosY();
            break;
        case COORDS_ABSOLUTE:
            // An absolute place uses the cell and dots directly, so mirroring has no effect on it.
            chara.SetCellX(m.m_sTargetX);
            chara.SetCellY(m.m_sTargetY);
            chara.m_dX += m.m_sTargetXDot;
            chara.m_dY += m.m_sTargetYDot;
            chara.UpdatePosX();
            chara.UpdatePosY();
            break;
        case COORDS_SCREEN:
            // Adding the scroll position and the draw offset places the drawn left edge tx pixels
            // from the screen's left edge.
            chara.m_dX = chara.m_nDrawOffsetX + play.Screen().AxisX().m_dPos + tx;
            chara.m_dY = chara.m_nDrawOffsetY + play.Screen().AxisY().m_dPos + ty;
            chara.UpdatePosX();
            chara.UpdatePosY();
            break;
        default: break;
        }
        break;
    }
    default: return;
    }
    // Must follow the last move: the pin below copies its corner from this rectangle.
    chara.UpdateScreenRect();
    if (!chara.IsInsideStage() || Play().IsBlockedAt(chara)) {
        chara.m_dX = x;
        chara.m_dY = y;
        chara.m_dRight = right;
        chara.m_dBottom = bottom;
        chara.UpdatePosY();
        chara.UpdatePosX();
        chara.UpdateScreenRect();
        return;
    }
    // Otherwise a walker would carry the fall or jump from the old place into the new one.
    if (!chara.m_bFlying)
        chara.m_dVY = chara.m_dAY = 0;
    // Pinned only after the place was accepted, so an undone warp never pins the chara.
    if (mode == WARP_TO_POINT && m.m_byCoordMode == COORDS_SCREEN) {
        chara.m_bFixedScreenX = chara.m_bFixedScreenY = 1;
        chara.m_dFixedScreenX = chara.m_rcScreen.left;
        chara.m_dFixedScreenY = chara.m_rcScreen.top;
    }
}

int32_t ExecWarp(cGameChara& chara, cGameCommand& cmd)
{
    if (cmd.m_lpDef)
        DoWarp(chara, *cmd.m_lpDef);
    // DispatchCommand drops this value; the command's countdown alone decides when it is finished.
    return 0;
}

void DoSetTarget(cGameChara& chara, const cEdCommand& cmd)
{
    // The link is kept on both sides, so the chara leaves the old target's list before m_lpTarget
    // changes; afterwards the old target could no longer be reached from here.
    if (cGameChara* old = chara.m_lpTarget) {
        auto& v = old->m_TargetedBy;
        v.erase(std::remove(v.begin(), v.end(), &chara), v.end());
    }
    cPlayScene& play = Play();
    cCharaFilter filter;
    filter.m_bUseCharaId = CommandParam(cmd, 8);
    filter.m_nCharaId = static_cast<uint8_t>(CommandParam(cmd, 9));
    filter.m_bExcludeId = CommandParam(cmd, 4);
    filter.m_nExcludeId = chara.m_nId;
    filter.m_bExcludeInvincible1 = CommandParam(cmd, 5);
    filter.m_bExcludeInvincible2 = CommandParam(cmd, 6);
    filter.m_bExcludeBlocks = CommandParam(cmd, 7);
    const int32_t faction = CommandParam(cmd, 1), all = CommandParam(cmd, 2), range = CommandParam(cmd, 3);
    // Checked before the number is used as an index; a faction out of range finds no target.
    const bool oneList = faction >= 0 && faction < kFactionCount;
    cGameChara* target = nullptr;
    switch (CommandParam(cmd, 0)) {
    case 0: target = play.Player1(); break;
    case 1: target = &chara; break;
    case 2: {
        const int32_t x = chara.CentreX(), y = chara.CentreY();
        if (all) {
            // Two rounds: the nearest of each faction, then the nearest of those winners. Winners
            // at distances 80, 50 and 120 give the one at 50.
            std::list<cGameChara*> winners;
            for (const std::list<cGameChara*>& l : play.Factions())
                if (cGameChara* w = l.empty() ? nullptr : FindNearestEx(x, y, l, range, filter))
                    winners.push_back(w);
            target = FindNearestEx(x, y, winners, range, filter);
        } else if (oneList) {
            target = FindNearestEx(x, y, play.FactionCharas(static_cast<size_t>(faction)), range, filter);
        }
        break;
    }
    case 3:
        if (all) {
            // The order of the factions decides here, not distance: once one yields a match, the
            // rest are not searched.
            for (const std::list<cGameChara*>& l : play.Factions())
                if (!target)
                    target = FindFirstMatch(l, filter);
        } else if (oneList) {
            target = FindFirstMatch(play.FactionCharas(static_cast<size_t>(faction)), filter);
        }
        break;
    default: break;
    }
    chara.m_lpTarget = target;
    // Keeps the chara at most once in the list, also when it picks the same target again.
    if (target && std::find(target->m_TargetedBy.begin(), target->m_TargetedBy.end(), &chara) ==
                      target->m_TargetedBy.end())
        target->m_TargetedBy.push_back(&chara);
}

int32_t ExecSetTarget(cGameChara& chara, cGameCommand& cmd)
{
    if (cmd.m_lpDef)
        DoSetTarget(chara, *cmd.m_lpDef);
    return 0;
}

namespace {
enum eStatus2 : int32_t {
    ST2_VANISH = 0, ST2_TRANSPARENT, ST2_FIXED_DIRECTION, ST2_FLYING, ST2_INVINCIBLE, ST2_GIANT, ST2_SCROLL_SYNC
};
constexpr int32_t kMaxGiant = 10;
}

void DoStatusOperation2(cGameChara& chara, const cEdCommand& cmd)
{
    cPlayScene& play = Play();
    const int32_t subject = CommandParam(cmd, 0), item = CommandParam(cmd, 1), v = CommandParam(cmd, 2);
    if (subject == 2) {
        if (item != 0 && item != 1)
            return;
        cScrollAxis& axis = item == 0 ? play.Screen().AxisX() : play.Screen().AxisY();
        // A reference, so the switch is stored in the stage's own data as well as applied to the
        // axis.
        int32_t& sw = item == 0 ? PlayStage.m_nScrollModeX : PlayStage.m_nScrollModeY;
        sw = v;
        axis.SetAutoScroll(v != 0, item == 0 ? PlayStage.m_nAutoScrollX : PlayStage.m_nAutoScrollY, play.SubSteps());
        return;
    }
    cGameChara* c = subject == 0 ? &chara : subject == 1 ? chara.m_lpTarget : nullptr;
    if (!c)
        return;
    cEdChara& d = c->m_Def;
    switch (item) {
    case ST2_VANISH:
        if (c->m_nOperator != 0)
            c->m_bVanish = 1;
        else
            c->m_nHp = 0;
        if (c != &chara)
            play.Outcome().MarkDeaths();
        break;
    case ST2_TRANSPARENT: d.m_bTransparent = static_cast<int8_t>(v); break;
    case ST2_FIXED_DIRECTION: d.m_bFixedDirection = static_cast<int8_t>(v); break;
    // ChangeHp reads this field: while it is not 0, losses are refused unless the caller ignores
    // invincibility.
    case ST2_INVINCIBLE: d.m_byInvincible = static_cast<int8_t>(v); break;
    case ST2_FLYING:
        // "※「飛行」の変更は主人公のみ有効"
        if (c->m_nOperator == 0 && play.Player1() && v >= 0 && v <= 3)
            play.Player1()->SetPlayerMoveType(v, 1);
        break;
    case ST2_GIANT: {
        // The sizes are multiples of the value: one outside 1 to 10 would
        // make a chara of no size or a huge one.
        if (v < 1 || v > kMaxGiant)
            break;
        // SetScale takes the new and the present size, so the present one is read before the new
        // one is stored.
        c->SetScale(v, c->Giant());
        d.m_byGiant = static_cast<int8_t>(v);
        if (c->m_nOperator == 0)
            if (cGamePlayerChara* p = play.Player1())
                p->BuildHitRangeMarks();
        break;
    }
    case ST2_SCROLL_SYNC:
        d.m_bFollowScroll = static_cast<int8_t>(v);
        // The live copy is what AimVelocity and HomeStep test when they correct for the auto
        // scroll. Just the low byte counts: 256 switches it off.
        c->m_bScrollSync = v & 0xFF;
        break;
    default: break;
    }
}

int32_t ExecStatusOperation2(cGameChara& chara, cGameCommand& cmd)
{
    if (cmd.m_lpDef)
        DoStatusOperation2(chara, *cmd.m_lpDef);
    return 0;
}

int32_t ExecStageClear(cGameChara& chara, cGameCommand& cmd)
{
    // A flow's clear is set outright, while one brought by an item goes through AskEnd and gives
    // way to an end already pending.
    if (cmd.m_lpDef)
        Play().Outcome().SetEnd(DoStageClear(chara, *cmd.m_lpDef));
    return 0;
}

int32_t ExecGetItem(cGameChara& chara, cGameCommand& cmd)
{
    // The answer can be dropped because DoGetItem has already handed it to AskEnd.
    if (cmd.m_lpDef)
        DoGetItem(chara, *cmd.m_lpDef);
    return 0;
}
