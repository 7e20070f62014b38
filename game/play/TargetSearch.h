// Finding charas: by id, the first one that passes a search's filters, and
// the nearest one to a point (Manhattan distance between centres, screen
// pixels). Game thread.
#pragma once
#include <cstdint>
#include <list>

class cGameChara;

// The filters of a search: a definition "キャラID" (when useCharaId), never
// a dead chara, not the chara with excludeId (when excludeOn), not the
// "無敵" values 1 or 2 when switched, not block charas when switched.
struct cCharaFilter {
    int32_t m_bUseCharaId = 0;
    int32_t m_nCharaId = 0;
    int32_t m_bExcludeId = 0;
    int32_t m_nExcludeId = 0;
    int32_t m_bExcludeInvincible1 = 0;
    int32_t m_bExcludeInvincible2 = 0;
    int32_t m_bExcludeBlocks = 0;
    bool Passes(const cGameChara& c) const;
};

// Player 1 and the other players first, then the chara list; null when no
// chara has that id.
cGameChara* FindCharaById(int32_t id);

// The first chara of the list (in its order) that passes the filter.
cGameChara* FindFirstMatch(const std::list<cGameChara*>& list, const cCharaFilter& filter);

// The nearest chara that has appeared and passes the filter; a tie goes to
// the earlier one. mode 0: among those on screen, else among the others;
// 1: among all; 2: on screen only; other modes: none.
cGameChara* FindNearestEx(int32_t x, int32_t y, const std::list<cGameChara*>& list, int32_t mode,
                          const cCharaFilter& filter);

// The nearest chara that shots do not pass (mode 2 when the stage spares
// charas off screen, else 0).
cGameChara* FindNearestChara(int32_t x, int32_t y, const std::list<cGameChara*>& list);
