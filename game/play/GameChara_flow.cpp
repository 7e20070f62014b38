// A chara's side of the flow engine: triggers and their once-per-frame
// guard, the key-condition matcher over player 1's key history, the
// animations linked to commands, and the end of a flow pass.
#include <algorithm>
#include <climits>

#include "game/data/GameGlobals.h"
#include "game/data/records/Database.h"
#include "game/data/records/EdFlow.h"
#include "game/data/records/EdSystem.h"
#include "game/play/GameChara.h"
#include "game/play/PlayConditions.h"
#include "game/play/PlayScene.h"

namespace {
// Key states 0..9 read the direction logs, 10..18 the button logs.
const cCheckedVector<cKeyLogEntry>& KeyLog(const cInputState& in, int32_t key)
{
    // The button logs count from 0 again, so state 10 reads button log 0 and state 18 reads button
    // log 8. Callers keep the key below kKeyStateCount.
    return key < kDirectionLogCount ? in.m_DirectionLogs.At(key) : in.m_ButtonLogs.At(key - kDirectionLogCount);
}

// ← and →, ←↑ and →↑, ←↓ and →↓ swap for a chara facing left.
int32_t MirrorKey(int32_t key)
{
    // The swap is its own inverse. States without a left or right part, and the buttons, map to
    // themselves.
    switch (key) {
    case 1: return 2;
    case 2: return 1;
    case 5: return 7;
    case 7: return 5;
    case 6: return 8;
    case 8: return 6;
    default: return key;
    }
}

const cKeyLogEntry& RunAt(const cCheckedVector<cKeyLogEntry>& log, int32_t run)
{
    // Static because a reference to it is returned. A run beyond the end of the log reads as this
    // default entry, so callers need no range check.
    static const cKeyLogEntry none;
    return log.InRange(run) ? log.At(run) : none;
}

const cInputState* Player1Input()
{
    const cGamePlayerChara* p1 = Players.empty() ? nullptr : Players.At(0);
    return p1 ? p1->Input() : nullptr;
}

// The key-condition states a record holds (19 in a valid one).
int32_t KeyStates(const cEdKeyCond& cond) { return std::min(cond.m_KeyStates.Count(), kKeyStateCount); }

// Judgement of a key condition's mode from its true and false keys.
bool ModeHolds(int32_t mode, int32_t trues, int32_t falses)
{
    // Mode 0 wants every checked key, mode 1 at least one and mode 2 exactly one. With no key
    // checked at all, mode 0 holds and the other two fail.
    switch (mode) {
    case 0: return falses == 0;
    case 1: return trues > 0;
    case 2: return trues == 1;
    default: return false;
    }
}

// The scene's current chara, flow and command, put back as they were when
// a trigger fires in the middle of another chara's pass.
struct cCurrentGuard {
    cGameChara* chara = nullptr;
    cGameFlow* flow = nullptr;
    cGameCommand* command = nullptr;
    explicit cCurrentGuard(cGameChara* c)
    {
        if (!HasPlay())
            return;
        cPlayScene& p = Play();
        chara = p.Running().chara;
        flow = p.Running().flow;
        command = p.Running().command;
        // Only the chara is replaced here. The destructor puts all three back on whichever path
        // the trigger leaves by.
        p.Running().chara = c;
    }
    ~cCurrentGuard()
    {
        if (!HasPlay())
            return;
        cPlayScene& p = Play();
        p.Running().chara = chara;
        p.Running().flow = flow;
        p.Running().command = command;
    }
};
}

// ---------------------------------------------------------------- triggers

const cInputState* cGameChara::StartInput() const { return Player1Input(); }

// FireTrigger takes a flow's start direction from this input, whereas MatchKeySequence reads
// player 1's input whichever chara asks.
const cInputState* cGamePlayerChara::StartInput() const { return Input(); }

// Sizes the table on first use, so an empty table reads as all zero. A group out of range shares
// entry 0, which stands for no group; callers test for group 0 themselves.
uint8_t& cGameChara::SwitchEntry(std::vector<uint8_t>& table, int32_t group)
{
    if (table.size() < static_cast<size_t>(kFlowGroupCount))
        table.resize(static_cast<size_t>(kFlowGroupCount), 0);
    return table[static_cast<size_t>(group > 0 && group < kFlowGroupCount ? group : 0)];
}

// Starts each flow of this trigger whose conditions hold. Outside the compatibility mode two
// guards limit the work to one try per frame: a bit for the whole trigger and a mark on each flow.
// ClearTriggerGuards resets both.
void cGameChara::FireTrigger(int32_t trigger)
{
    if (trigger < 0 || trigger >= kTriggerCount) {
        ReportUnknownKind(KIND_TRIGGER, trigger);
        return;
    }
    const bool everySubStep = SystemData.m_bCompatFlowCheck != 0;
    // One bit per trigger, trigger 3 giving 8, so the trigger count must not exceed the 32 bits of
    // the mask.
    const uint32_t bit = 1u << trigger;
    if (!everySubStep && (m_uTriedTriggers & bit))
        return;
    cCurrentGuard current(this);
    bool started = false;
    // Starting never adds or removes flows, so indices stay valid.
    for (size_t i = 0; i < m_Flows.size(); ++i) {
        cGameFlow& f = m_Flows[i];
        // A flow tried this frame waits for the next whatever its trigger.
        if (!everySubStep && f.m_bTried)
            continue;
        if (f.Trigger() != trigger)
            continue;
        // Marked before the state tests, so a flow that is running or paused now is not tried
        // again later in the frame, even if it stops in between.
        if (!everySubStep)
            f.m_bTried = 1;
        if (f.m_bRunning || f.m_bPaused || f.m_bStopped || f.m_bStartedThisFrame)
            continue;
        const int32_t group = f.Group();
        // For a grouped flow of this trigger, a closed switch or a start already noted for the
        // group blocks the flow. Group 0 is exempt.
        if (trigger == kTriggerAlways && group != 0 &&
            (SwitchEntry(m_FlowSwitch, group) || SwitchEntry(m_SwitchStarted, group)))
            continue;
        // The order matters: the key check changes the flow's latch, so it runs only after the
        // other conditions hold. While they fail, the latch stays as it was.
        if (!CheckFlowConditions(f, *this))
            continue;
        if (!CheckFlowKeyConditions(f))
            continue;
        const cInputState* in = StartInput();
        // Recorded before Start so that the flow has its start direction from the outset. It is 0
        // when there is no input.
        f.m_nStartKeyDir = in ? FirstPressedDirection(*in) : 0;
        f.Start(*this);
        started = true;
    }
    // Every flow of the trigger is marked tried now; a started one could
    // have changed the flows, so the bit waits for a walk that starts none.
    if (!everySubStep && !started)
        m_uTriedTriggers |= bit;
}

// Opens a new frame for FireTrigger. The group switches in m_FlowSwitch are left alone;
// FinishFlowPass reopens those marked for it.
void cGameChara::ClearTriggerGuards()
{
    for (cGameFlow& f : m_Flows)
        f.m_bTried = f.m_bStartedThisFrame = 0;
    m_uTriedTriggers = 0;
    std::fill(m_SwitchStarted.begin(), m_SwitchStarted.end(), 0);
}

void cGameChara::FinishFlowPass()
{
    // Flows are only marked during a pass and removed here, so indices into the list hold until
    // the pass ends. After a removal i stays put, because the next flow has moved into that slot.
    if (m_bFlowsToRemove) {
        for (int32_t i = 0; i < static_cast<int32_t>(m_Flows.size());) {
            if (m_Flows[static_cast<size_t>(i)].m_bDeleteMark)
                RemoveFlow(i);
            else
                ++i;
        }
        m_bFlowsToRemove = 0;
    }
    if (m_bSwitchChanged) {
        // Only groups marked in m_SwitchClear are reopened; a switch closed in another way stays
        // closed. The loop starts at 1 because group 0 means no group.
        for (int32_t g = 1; g < kFlowGroupCount; ++g)
            if (SwitchEntry(m_SwitchClear, g)) {
                SwitchEntry(m_SwitchClear, g) = 0;
                SwitchEntry(m_FlowSwitch, g) = 0;
            }
        m_bSwitchChanged = 0;
    }
}

// ---------------------------------------------------------------- key conditions

bool cGameChara::CheckFlowKeyConditions(cGameFlow& flow)
{
    // Without key conditions the check passes and the latch is not used.
    if (flow.m_KeyConds.empty())
        return true;
    const int32_t leniency = flow.m_lpDef ? flow.m_lpDef->m_byKeyTolerance : 0;
    // A flow that allows repeats bypasses the latch, so it passes on each check for as long as the
    // keys match.
    if (flow.m_lpDef && flow.m_lpDef->m_bAllowHoldRepeat)
        return MatchKeySequence(flow.m_KeyConds, leniency);
    // The latch lets one continuous match start the flow once. Checks that match, match, fail and
    // match return true, false, false and true; only the failed match re-arms it.
    if (!MatchKeySequence(flow.m_KeyConds, leniency)) {
        flow.m_bKeyLatch = 0;
        return false;
    }
    if (flow.m_bKeyLatch) {
        // Still the match found before (the keys are held): a 常時 flow's
        // group stays closed for the rest of this pass.
        const int32_t group = flow.Group();
        if (flow.Trigger() == kTriggerAlways && group != 0) {
            SwitchEntry(m_FlowSwitch, group) = 1;
            SwitchEntry(m_SwitchClear, group) = 1;
            m_bSwitchChanged = 1;
        }
        return false;
    }
    flow.m_bKeyLatch = 1;
    return true;
}

// Puts each cursor at the present: run 0 is the newest, and the remainder is how many of its
// frames lie at or before the cursor.
void cGameChara::ResetKeyCursors(const cInputState& in, cKeyCursors& cursors)
{
    for (int32_t k = 0; k < kKeyStateCount; ++k)
        cursors[static_cast<size_t>(k)] = cKeyCursor{0, RunAt(KeyLog(in, k), 0).nFrames};
}

// Moves the cursors through time, back for a negative n and forward for a positive one. All keys
// move by the same n, so they keep describing one moment.
void cGameChara::AdvanceKeyHistory(const cInputState& in, cKeyCursors& cursors, int32_t n)
{
    const int32_t lastRun = kKeyLogLength - 1;
    for (int32_t k = 0; k < kKeyStateCount; ++k) {
        const cCheckedVector<cKeyLogEntry>& log = KeyLog(in, k);
        cKeyCursor& c = cursors[static_cast<size_t>(k)];
        // Remainders stay far from the int limits: runs are at most 2^31 - 1
        // frames and a step moves a few frames, so sums are taken in 64 bits.
        int64_t rem = static_cast<int64_t>(c.m_nRemain) + n;
        if (n <= 0) {
            // Going back 5 frames from a remainder of 3 gives -2; an older run of 10 frames then
            // leaves 8. At the last run the shortfall stays in the remainder, so moving forward
            // again returns to the same place.
            while (rem < 0 && c.m_nRun < lastRun) {
                ++c.m_nRun;
                rem += RunAt(log, c.m_nRun).nFrames;
            }
            // A remainder of 0 means the run is used up. A key released exactly 4 frames ago and
            // moved back 4 must land on the end of its held run, not on an empty rest of the
            // released one.
            if (rem == 0 && c.m_nRun < lastRun) {
                ++c.m_nRun;
                rem = RunAt(log, c.m_nRun).nFrames;
            }
        } else {
            // The reverse of the step back: 8 of 10 frames plus 5 gives 13, which is 3 frames into
            // the next newer run.
            while (c.m_nRun > 0 && rem > RunAt(log, c.m_nRun).nFrames) {
                rem -= RunAt(log, c.m_nRun).nFrames;
                --c.m_nRun;
            }
        }
        c.m_nRemain = static_cast<int32_t>(std::max<int64_t>(INT_MIN, std::min<int64_t>(INT_MAX, rem)));
    }
}

bool cGameChara::KeyStateMatches(const cKeyLogEntry& run, int32_t remain, const cEdKeyCond& cond, int32_t wanted)
{
    // The remainder is how long the key had been held at the cursor's moment. Both limits are
    // inclusive: with 1 to 8, a hold of 8 matches and one of 9 does not. Any wanted state other
    // than 1 or 2 fails.
    if (wanted == 1)
        return run.bPressed && (cond.m_bPressAnyLength ? remain >= 1 : cond.m_sPressMin <= remain && remain <= cond.m_sPressMax);
    if (wanted == 2)
        return !run.bPressed && remain >= 1;
    return false;
}

// Tests one step at the moment the cursors describe and reports in matched how many frames it took
// up, which is how far the caller then moves back. It stays 0 if no key matches.
bool cGameChara::MatchKeyStep(const cEdKeyCond& cond, const cKeyCursors& cursors, int32_t& matched) const
{
    const cInputState* in = Player1Input();
    if (!in)
        return false;
    // Only the log that is read gets mirrored; the wanted state still comes from the unmirrored
    // index.
    const bool mirror = cond.m_bFacingRelative && m_nFacing == 0;
    int32_t trues = 0, falses = 0;
    matched = 0;
    for (int32_t i = 0; i < KeyStates(cond); ++i) {
        const int32_t state = cond.m_KeyStates.At(i);
        if (state == 0)
            continue;
        const int32_t key = mirror ? MirrorKey(i) : i;
        const cKeyCursor& c = cursors[static_cast<size_t>(key)];
        if (!KeyStateMatches(RunAt(KeyLog(*in, key), c.m_nRun), c.m_nRemain, cond, state)) {
            ++falses;
            continue;
        }
        // Keys matched for 5 and 3 frames give 3 in mode 0, the time they all overlap, and 5 in
        // mode 1, the longest. The first match sets the value, since the initial 0 would otherwise
        // win each minimum.
        switch (cond.m_byMode) {
        case 0: matched = trues == 0 ? c.m_nRemain : std::min(matched, c.m_nRemain); break;
        case 1: matched = trues == 0 ? c.m_nRemain : std::max(matched, c.m_nRemain); break;
        default: matched = c.m_nRemain; break;
        }
        ++trues;
    }
    return ModeHolds(cond.m_byMode, trues, falses);
}

// Walks the conditions from the last to the first, moving back through the key history by what
// each step took up. The first failure ends the walk.
bool cGameChara::MatchKeySequence(const std::vector<const cEdKeyCond*>& conds, int32_t leniency)
{
    const cInputState* in = Player1Input();
    if (!in || conds.empty())
        return false;
    cKeyCursors cursors;
    ResetKeyCursors(*in, cursors);
    int32_t matched = 0;
    // The newest input first, with no leniency.
    const int32_t last = static_cast<int32_t>(conds.size()) - 1;
    // The last condition has to match the present moment, so an old, finished input does not
    // count.
    if (!conds.back() || !MatchKeyStep(*conds.back(), cursors, matched))
        return false;
    AdvanceKeyHistory(*in, cursors, -matched);
    for (int32_t i = last - 1; i >= 0; --i) {
        const cEdKeyCond* cond = conds[static_cast<size_t>(i)];
        if (!cond)
            return false;
        bool ok = MatchKeyStep(*cond, cursors, matched);
        if (!ok) {
            if (leniency <= 0)
                return false;
            int32_t moved = 0;
            // The leniency allows a gap between two steps: the cursors go back one frame at a
            // time, up to that many frames, until the older step matches.
            while (!ok && moved < leniency) {
                AdvanceKeyHistory(*in, cursors, -1);
                ++moved;
                ok = MatchKeyStep(*cond, cursors, matched);
            }
            if (!ok) {
                // One frame of overlap with the step after it.
                AdvanceKeyHistory(*in, cursors, moved + 1);
                ok = MatchKeyStep(*cond, cursors, matched);
            }
            if (!ok)
                return false;
        }
        AdvanceKeyHistory(*in, cursors, -matched);
    }
    return true;
}

// The lowest pressed index wins. The result 0 covers both a pressed direction 0 and no pressed
// direction.
int32_t cGameChara::FirstPressedDirection(const cInputState& in)
{
    for (int32_t i = 0; i < kDirectionLogCount; ++i)
        if (RunAt(in.m_DirectionLogs.At(i), 0).bPressed)
            return i;
    return 0;
}

// Looks only at the newest run of each key: hold lengths, earlier input and facing play no part. A
// state that is neither 0, 1 nor 2 counts as false.
bool cGameChara::CheckKeyCondition(const cInputState& in, const cEdKeyCond& cond) const
{
    int32_t trues = 0, falses = 0;
    for (int32_t i = 0; i < KeyStates(cond); ++i) {
        const int32_t state = cond.m_KeyStates.At(i);
        if (state == 0)
            continue;
        const int32_t pressed = RunAt(KeyLog(in, i), 0).bPressed;
        if ((state == 1 && pressed) || (state == 2 && !pressed)) {
            ++trues;
            // One true key settles mode 1. The other modes need the full counts.
            if (cond.m_byMode == 1)
                break;
        } else {
            ++falses;
        }
    }
    return ModeHolds(cond.m_byMode, trues, falses);
}

// ---------------------------------------------------------------- linked animations

void cGameChara::UpdateFlowAnimes()
{
    for (const cGameFlow& f : m_Flows) {
        if (!f.m_bRunning || f.m_bPaused)
            continue;
        for (const cFlowAnimeLink& link : f.m_AnimeLinks) {
            // The link fires on the exact elapsed frame. This has to run once for each value: a
            // second call would add the animation twice, and a skipped value would never start it.
            if (link.m_nStart != f.m_nElapsed)
                continue;
            const cDbAnime& a = Database.m_Animes.At(link.m_sAnime);
            cAnimeSequence seq;
            for (const cDbAnimePattern& p : a.m_Patterns)
                seq.push_back(cAnimeFrame{p.m_nCell, p.m_nTime * 6, p.m_bRunCommand ? 1 : 0});
            // The marked pattern is held while the command runs.
            if (link.m_sCommandTime > 1 && link.m_bHold)
                for (cAnimeFrame& fr : seq)
                    if (fr.m_bNoInterrupt == 1) {
                        // Only the first marked pattern is stretched, and the command time is not
                        // scaled as the pattern time is: a pattern time of 2 gives 12, and a
                        // command time of 10 makes it 21.
                        fr.m_nDuration += link.m_sCommandTime - 1;
                        break;
                    }
            // Closes the sequence, so that UpdateAnimation sees the end and erases the animation.
            seq.push_back(cAnimeFrame{kAnimeEnd, 0, 0});
            cCommandAnime ca;
            cCheckedVector<cAnimeSequence> seqs;
            seqs.push_back(seq);
            ca.m_Anime.SetSequences(seqs);
            // Steps the new animation past its first frames before it is ever shown.
            for (int32_t s = 0; s < link.m_sSkip; ++s)
                ca.m_Anime.Update();
            ca.m_bHold = link.m_bHold;
            ca.m_nFrames = link.m_sFrames;
            ca.m_nCommandTime = link.m_sCommandTime;
            // The serial ties the animation to its flow, so that it can be dropped, paused or
            // resumed with it.
            ca.m_nSerial = f.m_nSerial;
            m_CommandAnimes.push_back(ca);
        }
    }
    m_nCommandAnimes = static_cast<int32_t>(m_CommandAnimes.size());
}

void cGameChara::DropFlowAnimes(int32_t serial)
{
    m_CommandAnimes.remove_if([serial](const cCommandAnime& a) { return a.m_nSerial == serial; });
    m_nCommandAnimes = static_cast<int32_t>(m_CommandAnimes.size());
}

void cGameChara::PauseFlowAnimes(int32_t serial)
{
    m_CommandAnimes.remove_if([serial](const cCommandAnime& a) {
        // Removes an animation whose command time is over instead of freezing it. With a command
        // time of 10, a count of -9 gives 0 and stays, while -10 gives -1 and goes.
        return a.m_nSerial == serial && a.m_nFrames + a.m_nCommandTime - 1 < 0;
    });
    for (cCommandAnime& a : m_CommandAnimes)
        if (a.m_nSerial == serial)
            a.m_bPaused = 1;
    m_nCommandAnimes = static_cast<int32_t>(m_CommandAnimes.size());
}

// Clearing the flag is enough, because UpdateAnimation left both the sequence and the frame count
// untouched during the pause.
void cGameChara::ResumeFlowAnimes(int32_t serial)
{
    for (cCommandAnime& a : m_CommandAnimes)
        if (a.m_nSerial == serial)
            a.m_bPaused = 0;
}
