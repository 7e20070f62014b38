// cPlayActivation: the activation pass at the start of each sub-step and the
// chara walks that follow it. The pass marks what appeared, what is on the
// screen and which charas are awake (a chara in range wakes its group), and
// gathers the block charas that appeared; a walk of the chara list goes on
// past any chara removed while it runs. Its prefetching reads the charas a
// few places ahead (a stage's charas do not fit in the second-level cache).
// Owned by the play scene; game thread (or the pause thread while it owns
// the frames).
#pragma once
#include <cstdint>
#include <iterator>
#include <list>
#include <vector>

class cGameComChara;
class cPlayScene;

class cPlayActivation {
public:
    using cCharaList = std::list<cGameComChara*>;

    // A new stage: no group awake.
    void StartStage();
    // The world emptied: no block chara (the awake marks are kept).
    void Clear() { m_BlockCharas.clear(); }

    // The pass over play's world: player 1 appeared, on screen and awake;
    // each chara whose conditions hold appeared, its screen mark and its
    // group's awake mark set, the others hidden; then, in a second walk so
    // that a chara early in the list wakes with a group mate later in it,
    // each chara's awake mark, the block charas gathered; the items by their
    // conditions; the shots appeared and marked on screen.
    void Update(cPlayScene& play);

    // The awake groups (a chara on screen wakes its group).
    const std::vector<uint8_t>& AwakeMarks() const { return m_AwakeMarks; }
    // The block charas that appeared, in list order (a removed one leaves at once).
    const std::vector<cGameComChara*>& BlockCharas() const { return m_BlockCharas; }

    // Walks l calling step for each chara (answer nonzero: stop, answered);
    // the walk survives removals (Remove) of the current chara and of any
    // other, and reaches charas added at the end while it runs, but for
    // those the last chara's step adds (the walk has ended there).
    template <class Step>
    int32_t Walk(cCharaList& l, Step step)
    {
        m_lpWalkList = &l;
        int32_t answer = 0;
        for (auto it = l.begin(); it != l.end();) {
            m_itWalkNext = std::next(it);
            m_lpWalkChara = *it;
            answer = step(m_lpWalkChara);
            if (answer)
                break;
            it = m_itWalkNext;
        }
        m_lpWalkList = nullptr;
        m_lpWalkChara = nullptr;
        return answer;
    }
    // The chara the walk is at; null between walks and once it was removed.
    cGameComChara* WalkChara() const { return m_lpWalkChara; }
    // The chara the walk goes on with; null at the end of the list.
    const cGameComChara* WalkNext() const
    {
        return m_lpWalkList && m_itWalkNext != m_lpWalkList->end() ? *m_itWalkNext : nullptr;
    }
    // c leaves l (not deleted): out of the block charas, and a walk in
    // progress moves past its node.
    void Remove(cCharaList& l, cGameComChara* c);

private:
    std::vector<uint8_t> m_AwakeMarks;
    std::vector<cGameComChara*> m_BlockCharas;
    // The walk in progress: its list (null between walks), the current chara
    // (null once removed) and the node to go on with.
    cCharaList* m_lpWalkList = nullptr;
    cGameComChara* m_lpWalkChara = nullptr;
    cCharaList::iterator m_itWalkNext;
};
