/*
 * Keeps the time limit, shown score and ranking places within their ranges; StartSession sizes the
 * ranking lists, and SetPlace ignores a category beyond that size.
 */
#include "game/play/PlayOutcome.h"

#include <algorithm>

#include "game/data/records/Ranking.h"

cPlayOutcome::cPlayOutcome() { StartSession(); }

bool cPlayOutcome::ChangeTimeLimit(int32_t delta)
{
    // A limit of 5 changed by -8 becomes -3, which is then set to 0 and reported as run out.
    m_nTimeLimit = std::min(kMaxTimeLimit, m_nTimeLimit + delta);
    if (m_nTimeLimit > 0)
        return false;
    m_nTimeLimit = 0;
    return true;
}

int32_t cPlayOutcome::ShownStageScore(int32_t stageScore, int32_t areaScore) const
{
    // Added in 64 bits, so large scores cannot overflow before the clamp.
    const int64_t sum = static_cast<int64_t>(stageScore) + (m_bAreaScoreAdded ? 0 : areaScore);
    return static_cast<int32_t>(std::min<int64_t>(std::max<int64_t>(sum, 0), kMaxShownScore));
}

void cPlayOutcome::StartSession()
{
    m_Places.assign(kRankingCategoryCount, 0);
    m_Values.assign(kRankingCategoryCount, 0);
}

void cPlayOutcome::StartClear()
{
    m_bResultShown = 0;
    m_bRanked = 0;
    m_Places.assign(kRankingCategoryCount, -1);
}

void cPlayOutcome::SetPlace(int32_t category, int32_t place)
{
    if (category < 0 || static_cast<size_t>(category) >= m_Places.size())
        return;
    m_Places[static_cast<size_t>(category)] = place;
    if (place != -1)
        m_bRanked = 1;
}
