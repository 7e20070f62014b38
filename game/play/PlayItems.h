// cPlayItems: the play scene's items (the global item list, written only
// here in play) and their rules for the player: taking items it touches,
// items given by a palette reference, the block under its feet with its
// action and its item, the items' life timers and their auto-vanish.
// Owned by the play scene; game thread (or the pause thread while it owns
// the frames).
#pragma once
#include <cstdint>

class cEdAutoVanish;
class cEdItem;
class cGameChara;
class cGameItem;
class cGamePlayerChara;
class cPlayScene;

class cPlayItems {
public:
    // ---- the item list ----
    // An item of placement placed at map cell (cellX, cellY), or of def at a
    // map position (x, y) with lifeFrames sub-steps to live (0: unlimited),
    // with ID id and the definition's offset; false (nothing added) when it
    // does not lie inside the stage.
    bool SpawnPlaced(int32_t id, int32_t cellX, int32_t cellY, const cEdItem& placed);
    bool Spawn(int32_t id, double x, double y, const cEdItem& def, int32_t lifeFrames);
    // Erases an item from the item list (the players forget touching it).
    void Erase(cGameItem* item);
    // Deletes every item.
    void Clear();
    // The life timers count down; an item whose time ran out is erased.
    void CountDownLifeTimers();
    // The items beyond the auto-vanish range v are erased.
    void VanishBeyond(const cEdAutoVanish& v);

    // ---- taking ----
    // Player p takes the items it touches (trigger 8): an item taken once
    // leaves the stage, one taken once per touch is taken again only after
    // the player has left it. 0, or a taken item's answer (1 clear, 2 death).
    int32_t PickUp(cGamePlayerChara& p);
    // The item's sound and commands for chara; 0 when the item is missing,
    // has not appeared, cannot be taken or has no commands.
    static int32_t Take(const cGameItem* item, cGameChara& chara);
    // A temporary item of a palette reference (kind 1 common, 2 stage) for
    // player p; 0 when the reference names no item or there is no player.
    static int32_t TakePalette(int32_t kind, int32_t index, cGamePlayerChara* p);
    // An item's command list has shown a message (the next one continues it).
    bool MessageShown() const { return m_bMessageShown != 0; }
    void SetMessageShown(bool shown) { m_bMessageShown = shown ? 1 : 0; }

    // ---- the block under a walking player (play's block map) ----
    // Its action: jump, no jump, speed change or a push left or right for
    // one frame.
    static void ApplyFootBlockEffect(cPlayScene& play, cGamePlayerChara& p);
    // Its item, at most once a second while p keeps standing there; 0 or the
    // item's answer.
    static int32_t CheckBlockItem(cPlayScene& play, cGamePlayerChara& p);
    // The block p stands on (-1 none): the one its collision found, else,
    // while it stands (not airborne, not on its way up), the one just under
    // its feet (a standing player's bottom rests above the floor between the
    // sub-steps that stand it back on it).
    static int32_t StandingBlock(cPlayScene& play, const cGamePlayerChara& p);

private:
    int32_t m_bMessageShown = 0;
};
