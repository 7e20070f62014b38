// cPlayOutcome: how the stage being played ends and what its clear scores:
// the end a command asked for (a clear or player 1's death, acted on after
// the flows of the sub-step), the area a clear leads to, the mark that
// charas may have reached HP 0, the time limit, and the clear's places in
// the ranking lists with the values they were found for. Owned by the play
// scene; game thread (or the pause thread while it owns the frames).
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

class cPlayOutcome {
public:
    cPlayOutcome();

    // ---- the end asked for ----
    // A new stage or retry: no end asked, no next area.
    void StartStage()
    {
        m_nEndRequest = 0;
        m_nNextArea = 0;
        m_bAreaScoreAdded = 0;
    }
    // 0 none, 1 a clear, 2 player 1's death.
    int32_t EndRequest() const { return m_nEndRequest; }
    void SetEnd(int32_t request) { m_nEndRequest = request; }
    // An answer of a later command: a command that gives nothing never takes
    // back an end still to be acted on.
    void AskEnd(int32_t request)
    {
        if (request != 0 && m_nEndRequest == 0)
            m_nEndRequest = request;
    }
    // The area a clear leads to; 0 none (the world is cleared).
    int32_t NextArea() const { return m_nNextArea; }
    void SetNextArea(int32_t area) { m_nNextArea = area; }

    // ---- the area's score ----
    // The clear adds the area's score into the stage's; until the next
    // start the stage's holds it, and the status must not count it twice.
    void MarkAreaScoreAdded() { m_bAreaScoreAdded = 1; }
    // The stage's score as the status shows it: the areas cleared and,
    // until its clear, the one in play; 0 to 999999.
    int32_t ShownStageScore(int32_t stageScore, int32_t areaScore) const;

    // ---- charas at HP 0 ----
    // A command may have brought a chara to HP 0: the frame looks for the
    // dead after the flows that ran.
    void MarkDeaths() { m_bDeadCheck = 1; }
    void ClearDeathMark() { m_bDeadCheck = 0; }
    int32_t DeathsMarked() const { return m_bDeadCheck; }

    // ---- the time limit ----
    // The stage's limit; a stage without one shows 999 and never counts down.
    void StartTimeLimit(bool on, int32_t limit)
    {
        m_nTimeLimit = on ? limit : kMaxTimeLimit;
        m_bTimeLimitOff = on ? 0 : 1;
    }
    int32_t TimeLimit() const { return m_nTimeLimit; }
    bool TimeLimitOff() const { return m_bTimeLimitOff != 0; }
    // The limit as the status reads it: 0 without one.
    int32_t ShownTimeLimit() const { return m_bTimeLimitOff ? 0 : m_nTimeLimit; }
    void SetTimeLimit(int32_t limit) { m_nTimeLimit = limit; }
    // The limit changed by delta, at most 999; true (the limit at 0) when
    // it ran out.
    bool ChangeTimeLimit(int32_t delta);

    // ---- the clear's ranking ----
    // A new session: no places, no values, no result shown.
    void StartSession();
    // A clear: no place yet in any list, its result not yet shown.
    void StartClear();
    // The values the clear is ranked by, one a category.
    void SetValues(const int32_t* values, int32_t count) { m_Values.assign(values, values + count); }
    int32_t Value(int32_t category) const { return At(m_Values, category, 0); }
    // The clear's place in a category's list (-1 none); a place marks the
    // clear as ranked.
    void SetPlace(int32_t category, int32_t place);
    // -1 for a category out of range.
    int32_t Place(int32_t category) const { return At(m_Places, category, -1); }
    const std::vector<int32_t>& Places() const { return m_Places; }
    bool Ranked() const { return m_bRanked != 0; }
    // The clear's result was shown (and registered) once.
    bool ResultShown() const { return m_bResultShown != 0; }
    void SetResultShown(bool shown) { m_bResultShown = shown ? 1 : 0; }

    static constexpr int32_t kMaxTimeLimit = 999;
    static constexpr int32_t kMaxShownScore = 999999;

private:
    static int32_t At(const std::vector<int32_t>& v, int32_t i, int32_t none)
    {
        return i >= 0 && static_cast<size_t>(i) < v.size() ? v[static_cast<size_t>(i)] : none;
    }
    int32_t m_nEndRequest = 0;
    int32_t m_nNextArea = 0;
    int32_t m_bAreaScoreAdded = 0;
    int32_t m_bDeadCheck = 0;
    int32_t m_nTimeLimit = 0, m_bTimeLimitOff = 0;
    std::vector<int32_t> m_Places, m_Values;
    int32_t m_bRanked = 0;
    int32_t m_bResultShown = 0;
};
