// cPlayShots: the play scene's shots and sword blades. The shot list owns
// them; each also sits in the list of its faction (0..7), which the faction
// hits walk. Owned by the play scene; game thread (or the pause thread
// while it owns the frames).
#pragma once
#include <cstddef>
#include <cstdint>
#include <list>
#include <vector>

class cGameChara;
class cGameShot;

class cPlayShots {
public:
    cPlayShots();
    ~cPlayShots();
    cPlayShots(const cPlayShots&) = delete;
    cPlayShots& operator=(const cPlayShots&) = delete;

    // A copy of a set-up shot or blade into the shot list, a pointer to it in
    // its faction's list (a faction outside 0..7 is reported as a bad index
    // and the shot is kept in the shot list alone). The copy is answered.
    cGameShot* AddShot(const cGameShot& shot);
    // Takes a shot out of its faction's list and the shot list and deletes it.
    void RemoveShot(cGameShot* shot);
    // Deletes every shot.
    void Clear();
    // The shots' part of sub-step i: update (removal on 1), gravity, moves,
    // the auto-vanish of shots in sub-step 1, the block test.
    void Update(int32_t i);
    // Shots of factions j < k that meet: of two that vanish on shots the
    // weaker goes (both when equal); one without that switch stays.
    void HitEachOther();
    // A chara that dies: the shots aimed at it fly on without a target.
    void ForgetTarget(const cGameChara* chara);
    // A chara that leaves the world: besides, a chara made later in its place
    // is not one the shots already hit.
    void ForgetChara(const cGameChara* chara);

    // Every shot in the order they were added; the shots of faction f.
    const std::list<cGameShot*>& All() const { return m_Shots; }
    const std::list<cGameShot*>& OfFaction(size_t f) const { return m_FactionShots[f]; }
    size_t FactionCount() const { return m_FactionShots.size(); }

private:
    std::list<cGameShot*> m_Shots;                      // owned
    std::vector<std::list<cGameShot*>> m_FactionShots;  // always 8 lists
};
