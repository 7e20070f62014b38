// Items taken by the player (lying in the stage, dropped by a defeated
// chara, given by a block or a shot), and the actions of the block under
// the player's feet: jump, no jump, speed change and the pushes.
#include "game/play/PlayItems.h"

#include <cmath>

#include "game/data/GameGlobals.h"
#include "game/data/SoundRequest.h"
#include "game/data/records/EdPaletteEntry.h"
#include "game/data/records/EdStage.h"
#include "game/play/PlayScene.h"

namespace {
constexpr int32_t kSoundSpring = 10;
constexpr int32_t kBlockItemFrames = 60;  // a block gives its item at most this often

// A TAKE_ONCE item is erased once taken; a TAKE_PER_TOUCH item stays in the stage and is held back
// by the player's contact list; a TAKE_NEVER item is skipped by both PickUp and Take.
enum eTakeType : int32_t { TAKE_ONCE = 0, TAKE_PER_TOUCH = 1, TAKE_NEVER = 2 };
enum eFootAction : int32_t { FOOT_JUMP = 1, FOOT_NO_JUMP = 2, FOOT_SPEED = 3, FOOT_LEFT = 4, FOOT_RIGHT = 5 };

cRectD ObjectRect(const cGameObject& o) { return cRectD{o.m_dX, o.m_dY, o.m_dRight, o.m_dBottom}; }

// The player is put one pixel down, so that the next collision finds the
// block under it again.
void NudgeDown(cGamePlayerChara& p)
{
    // A rising player (negative speed) is left alone, so a jump that has just begun is not slowed.
    if (p.m_dVY >= 0)
        p.m_dVY += 1;
}

// The item clamped to the stage; false (deleted) when it does not lie
// inside it.
bool KeepInStage(cGameItem* it)
{
    it->ClampX(2);
    it->ClampY(2);
    if (it->IsInsideStage())
        return true;
    // The item is not in the item list yet, so nothing else frees it; after false the caller must
    // not touch the pointer.
    delete it;
    return false;
}
}

bool cPlayItems::SpawnPlaced(int32_t id, int32_t cellX, int32_t cellY, const cEdItem& placed)
{
    cGameItem* it = new cGameItem;
    it->InitFromDef(id, placed, 0);
    it->PlaceAtCell(cellX, cellY);
    // The offset is added after PlaceAtCell has set the position and before KeepInStage, so the
    // clamp and the stage test see the final place.
    it->m_dX += it->m_Def.m_sOffsetX;
    it->m_dY += it->m_Def.m_sOffsetY;
    if (!KeepInStage(it))
        return false;
    it->UpdateScreenRect();
    ItemList.push_back(it);
    return true;
}

bool cPlayItems::Spawn(int32_t id, double x, double y, const cEdItem& def, int32_t lifeFrames)
{
    cGameItem* it = new cGameItem;
    it->InitFromDef(id, def, 0);
    it->m_dX = x + it->m_Def.m_sOffsetX;
    it->m_dY = y + it->m_Def.m_sOffsetY;
    if (!KeepInStage(it))
        return false;
    // With 0 or less the timer stays as InitFromDef set it.
    if (lifeFrames > 0)
        it->m_nLifeTimer = lifeFrames;
    ItemList.push_back(it);
    return true;
}

void cPlayItems::Erase(cGameItem* item)
{
    if (!item)
        return;
    // The contact lists hold bare pointers. They drop the item before it is deleted, or a later
    // item at the same address would count as already touched.
    for (cGamePlayerChara* p : Players.Raw())
        if (p)
            p->m_ItemContacts.remove(item);
    ItemList.Raw().remove(item);
    delete item;
}

void cPlayItems::Clear()
{
    for (cGameItem* i : ItemList)
        delete i;
    ItemList.clear();
}

void cPlayItems::CountDownLifeTimers()
{
    auto& items = ItemList.Raw();
    for (auto it = items.begin(); it != items.end();) {
        // The iterator moves on before Erase, which removes this item's node from the same list.
        cGameItem* item = *it++;
        // The unlimited mark is tested first, so such a timer is not decremented. A timer of 2
        // survives two calls (1, then 0) and the item goes on the third.
        if (item->m_nLifeTimer != kLifeUnlimited && --item->m_nLifeTimer < 0)
            Erase(item);
    }
}

void cPlayItems::VanishBeyond(const cEdAutoVanish& v)
{
    auto& items = ItemList.Raw();
    for (auto it = items.begin(); it != items.end();) {
        cGameItem* item = *it++;
        if (item->IsBeyondAutoVanish(v))
            Erase(item);
    }
}

// Stops at the first item whose commands answer something other than 0; the items after it wait
// for a later call.
int32_t cPlayItems::PickUp(cGamePlayerChara& p)
{
    auto& items = ItemList.Raw();
    for (auto it = items.begin(); it != items.end();) {
        cGameItem* item = *it;
        ++it;
        const int32_t type = item->m_Def.m_byTakeType;
        if (!item->m_bAppeared || type == TAKE_NEVER)
            continue;
        if (!ObjectRect(*item).IsOverlap(p.m_HitItem.m_Rect)) {
            // The overlap has ended, so the contact is forgotten and the next touch counts as a
            // new one.
            if (type == TAKE_PER_TOUCH)
                p.m_ItemContacts.remove(item);
            continue;
        }
        p.FireTrigger(8);
        if (type == TAKE_PER_TOUCH) {
            bool touching = false;
            for (const cGameItem* c : p.m_ItemContacts)
                touching = touching || c == item;
            if (touching)
                continue;
            // Noted before the commands run, so the touch counts as used whatever Take answers.
            p.m_ItemContacts.push_back(item);
        }
        // The answer is kept in r because a TAKE_ONCE item is gone before it is returned. Such an
        // item is erased even when Take answers 0.
        const int32_t r = Take(item, p);
        if (type == TAKE_ONCE)
            Erase(item);
        if (r != 0)
            return r;
    }
    return 0;
}

// The message, the sound and the commands come in that order. An item without commands is turned
// away before all three, so it is silent too.
int32_t cPlayItems::Take(const cGameItem* item, cGameChara& chara)
{
    if (!item || !item->m_bAppeared || item->m_Def.m_byTakeType == TAKE_NEVER || item->m_Def.m_Commands.empty())
        return 0;
    if (item->m_Def.m_bShowWhenTaken)
        chara.PopupItemMessage(item->m_Def.m_byGraphicSource, item->m_nGraphic, item->m_Def.m_sFrame);
    PlayDbSe(item->m_Def.m_sSound);
    return chara.RunItemCommands(item->m_Def.m_Commands);
}

int32_t cPlayItems::TakePalette(int32_t kind, int32_t index, cGamePlayerChara* p)
{
    const cEdItem* def = GetPaletteItem(static_cast<int8_t>(kind), static_cast<int16_t>(index));
    if (!def || !p)
        return 0;
    // A temporary item that is there at once, only to carry the commands.
    cGameItem temp;
    // Take refuses an item that has not appeared, hence the 1 here where the spawns pass 0.
    temp.InitFromDef(0, *def, 1);
    return Take(&temp, *p);
}

// Works in two stages: while no effect runs (count 0) the block under the feet may start one, then
// a running effect is applied for this sub-step and its count goes down. A started effect lasts n
// calls, even if the player leaves the block meanwhile.
void cPlayItems::ApplyFootBlockEffect(cPlayScene& play, cGamePlayerChara& p)
{
    if (p.m_bFlying)
        return;
    // Kept at 1 or more because the push below divides by it.
    const int32_t n = play.SubSteps() > 0 ? play.SubSteps() : 1;
    const int32_t foot = p.m_nFootCount == 0 ? StandingBlock(play, p) : -1;
    if (foot >= 0) {
        const cEdBlock& b = play.Cell(foot).m_Block;
        const int32_t x = b.m_nActionValue;
        // Standing on any other block lifts the jump ban. With no block found, or while an effect
        // runs, the ban stays as it was.
        if (b.m_byAction != FOOT_NO_JUMP)
            p.m_bJumpBlocked = 0;
        switch (b.m_byAction) {
        case FOOT_JUMP: {
            PlaySe(kSoundSpring);
            // The action value counts units of 16: a value of 3 asks for a jump height of 48.
            p.m_dVY = p.JumpSpeedForHeight(x * 16.0);
            p.m_bJumping = p.m_bJumpCut = 1;
            p.m_bJumpReady = 0;
            const double g = PlayStage.m_dGravityPerStep;
            // Upward speed is negative, so the quotient adds to n: with n 4, speed -8 and gravity
            // 0.5 the count is 4 + 16 = 20. Without gravity the division is left out and n is
            // used.
            p.m_nHoldCount = g != 0 ? static_cast<int32_t>(std::trunc(n - p.m_dVY / g)) : n;
            break;
        }
        case FOOT_NO_JUMP: p.m_bJumpBlocked = 1; break;
        case FOOT_SPEED:
            p.m_nFootEffect = FOOT_SPEED;
            // The value is a percentage: 150 gives the factor 1.5.
            p.m_dFootFactor = x * 0.01;
            p.m_nFootCount = n;
            break;
        case FOOT_LEFT:
        case FOOT_RIGHT:
            p.m_nFootEffect = b.m_byAction;
            // The push is shared out over the frame's sub-steps: a value of 20 with n 4 adds 0.5 a
            // call, 2.0 in all.
            p.m_dFootFactor = x * 0.1 / n;
            p.m_nFootCount = n;
            break;
        default: break;
        }
    }
    if (p.m_nFootCount <= 0)
        return;
    switch (p.m_nFootEffect) {
    case FOOT_SPEED: p.m_dVX *= p.m_dFootFactor; break;
    case FOOT_LEFT:
        p.m_dVX -= p.m_dFootFactor;
        // An acceleration against the push is cancelled, so the player's own movement does not
        // work against it.
        if (p.m_dAX > 0)
            p.m_dAX = 0;
        break;
    case FOOT_RIGHT:
        p.m_dVX += p.m_dFootFactor;
        if (p.m_dAX < 0)
            p.m_dAX = 0;
        break;
    default: break;
    }
    // At 0 the next call looks for a block again, which is when the collision has to find it.
    if (--p.m_nFootCount == 0)
        NudgeDown(p);
}

// m_nBlockItemState is the wait, in calls, until the block may give again; 0 means ready.
int32_t cPlayItems::CheckBlockItem(cPlayScene& play, cGamePlayerChara& p)
{
    if (p.m_bFlying)
        return 0;
    if (p.m_nBlockItemState > 0) {
        // Leaving the ground or landing on another block ends the wait early. This call still
        // gives nothing, so the new block's item comes on the next call at the earliest.
        if (p.m_bAirborne) {
            p.m_nBlockItemState = 0;
        } else if (p.m_nLandedBlock != p.m_nPrevLandedBlock) {
            p.m_nBlockItemState = 0;
            NudgeDown(p);
        } else {
            --p.m_nBlockItemState;
        }
        return 0;
    }
    const int32_t foot = StandingBlock(play, p);
    if (foot < 0)
        return 0;
    const cEdBlock& b = play.Cell(foot).m_Block;
    if (!GetPaletteItem(b.m_byItemPalette, b.m_sItemIndex))
        return 0;
    // The wait starts before the commands run. With 4 sub-steps it is 240 calls.
    p.m_nBlockItemState = play.SubSteps() * kBlockItemFrames;
    return TakePalette(b.m_byItemPalette, b.m_sItemIndex, play.Player1());
}

int32_t cPlayItems::StandingBlock(cPlayScene& play, const cGamePlayerChara& p)
{
    // A block whose hit attribute is 0 for the player's faction does not count as ground, so the
    // search goes on below the feet.
    if (p.m_nFootBlock >= 0 && play.GetHitAttr(p.m_nFootBlock, p.m_nFaction) != 0)
        return p.m_nFootBlock;
    if (p.m_bFlying || p.m_bAirborne || p.m_bJumping || p.m_dVY < 0)
        return -1;
    const int32_t below = play.FindBlockUnderFeet(p, 1);
    return play.GetHitAttr(below, p.m_nFaction) != 0 ? below : -1;
}
