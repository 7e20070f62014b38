// The flow engine: commands stepped by sub-steps with their durations, the
// alongside flag, start, end, pause and stop, stage-start flows, flow
// groups and the once-per-frame guard of triggers, flow operations, and
// the dispatch of unknown command kinds.
#include "tests/game/play/PlayFlowSupport.h"

using namespace tw_test;

namespace {
struct cStepCase {
    const char* name;
    std::vector<cCmdSpec> commands;
    int32_t finishStep;  // sub-step (1-based) in which Step reports the end
    int32_t elapsed;     // elapsed count at the end
};

TEST_F(PlayFlowTest, CommandsRunForTheirDurationsOneAfterAnother)
{
    const cStepCase cases[] = {
        {"durations 2, 0, 1", {{1, 2}, {1, 0}, {1, 1}}, 4, 3},
        {"duration 0 finishes in its first step", {{1, 0}}, 1, 0},
        {"duration 1 finishes in its first step", {{1, 1}}, 1, 0},
        {"alongside A(5) with B(2), then C(3)", {{1, 5, true}, {1, 2}, {1, 3}}, 5, 4},
        {"last command alongside ends the flow early", {{1, 5, true}, {1, 1, true}}, 1, 0},
        {"alongside commands all start in one sub-step", {{1, 3, true}, {1, 3, true}, {1, 3}}, 3, 2},
        {"unknown kinds only count down", {{99, 2}, {-5, 1}}, 3, 2},
    };
    for (const cStepCase& k : cases) {
        SCOPED_TRACE(k.name);
        cGameComChara* c = Chara();
        ASSERT_NE(nullptr, c);
        const int32_t f = AddFlowOf(*c, 19, k.commands);
        c->m_Flows[f].Start(*c);
        int32_t finished = 0;
        for (int32_t step = 1; step <= 50 && !finished; ++step)
            if (c->m_Flows[f].Step(*c))
                finished = step;
        EXPECT_EQ(k.finishStep, finished);
        EXPECT_EQ(k.elapsed, c->m_Flows[f].m_nElapsed);
        c->m_Flows[f].End(*c);
        EXPECT_EQ(0, c->m_Flows[f].m_bRunning);
        for (const cGameCommand& cmd : c->m_Flows[f].m_Commands)
            EXPECT_EQ(0, cmd.m_nCountdown);
    }
}

TEST_F(PlayFlowTest, AlongsideCommandKeepsRunningBeforeTheCurrentOne)
{
    cGameComChara* c = Chara();
    ASSERT_NE(nullptr, c);
    const int32_t f = AddFlowOf(*c, 19, {{1, 5, true}, {1, 2}, {1, 3}});
    cGameFlow& flow = c->m_Flows[f];
    flow.Start(*c);
    flow.Step(*c);  // A and B start together
    EXPECT_EQ(1, flow.m_nCurrent);
    EXPECT_EQ(4, flow.m_Commands[0].m_nCountdown);
    EXPECT_EQ(1, flow.m_Commands[1].m_nCountdown);
    flow.Step(*c);  // B done: the third command starts in the next sub-step
    EXPECT_EQ(2, flow.m_nCurrent);
    EXPECT_EQ(1, flow.m_Commands[1].m_bDone);
    EXPECT_EQ(0, flow.m_Commands[0].m_bDone);
    flow.Step(*c);
    EXPECT_EQ(2, flow.m_Commands[0].m_nCountdown);
    EXPECT_EQ(2, flow.m_Commands[2].m_nCountdown);
}

TEST_F(PlayFlowTest, AFlowWithoutCommandsFinishesAtOnce)
{
    cGameComChara* c = Chara();
    ASSERT_NE(nullptr, c);
    const int32_t f = AddFlowOf(*c, 19, {});
    c->m_Flows[f].Start(*c);
    EXPECT_EQ(1, c->m_Flows[f].Step(*c));
}

TEST_F(PlayFlowTest, AFlowPausesItselfAndGoesOnWhenResumed)
{
    cGameComChara* c = Chara();
    ASSERT_NE(nullptr, c);
    // Pause this flow (alongside, time 0), then a wait of 3.
    const int32_t f = AddFlowOf(*c, 19, {{16, 0, true, {2, 0, 0}}, {1, 3}});
    cGameFlow& flow = c->m_Flows[f];
    flow.Start(*c);
    EXPECT_EQ(0, flow.Step(*c));
    EXPECT_EQ(1, flow.m_bPaused);
    EXPECT_EQ(1, flow.m_bRunning);
    EXPECT_EQ(1, flow.m_nCurrent);
    EXPECT_EQ(0, flow.m_Commands[1].m_nCountdown);  // the wait has not begun
    // A paused flow does not start by its trigger either.
    flow.m_bRunning = 0;
    c->FireTrigger(19);
    EXPECT_EQ(0, flow.m_bRunning);
    flow.m_bRunning = 1;
    flow.Resume();
    EXPECT_EQ(0, flow.Step(*c));
    EXPECT_EQ(0, flow.Step(*c));
    EXPECT_EQ(1, flow.Step(*c));

    // As the last command the pause ends the flow, which keeps the mark.
    const int32_t g = AddFlowOf(*c, 19, {{1, 1}, {16, 0, true, {2, 0, 0}}});
    cGameFlow& last = c->m_Flows[g];
    last.Start(*c);
    EXPECT_EQ(0, last.Step(*c));
    EXPECT_EQ(1, last.Step(*c));
    last.End(*c);
    EXPECT_EQ(1, last.m_bPaused);
    EXPECT_EQ(0, last.m_bRunning);
}

TEST_F(PlayFlowTest, FlowOperationsOnOtherFlows)
{
    cGameComChara* c = Chara();
    ASSERT_NE(nullptr, c);
    // Flow 1 (ID "B") waits; flow 0 stops it for good, flow 2 deletes by ID.
    const int32_t stopper = AddFlowOf(*c, 19, {{16, 0, true, {5, 1, 0}}});
    const int32_t waiter = AddFlowOf(*c, 19, {{1, 10}}, 2);
    c->m_Flows[waiter].Start(*c);
    c->m_Flows[waiter].Step(*c);
    c->m_Flows[stopper].Start(*c);
    EXPECT_EQ(1, c->m_Flows[stopper].Step(*c));
    EXPECT_EQ(1, c->m_Flows[waiter].m_bStopped);
    EXPECT_EQ(0, c->m_Flows[waiter].m_Commands[0].m_nCountdown);
    c->FireTrigger(19);
    c->ClearTriggerGuards();
    c->m_Flows[waiter].m_bRunning = 0;
    c->FireTrigger(19);
    EXPECT_EQ(0, c->m_Flows[waiter].m_bRunning);  // never starts again

    const int32_t deleter = AddFlowOf(*c, 19, {{16, 0, true, {4, 2, 2}}});
    c->m_Flows[deleter].Start(*c);
    c->m_Flows[deleter].Step(*c);
    const size_t before = c->m_Flows.size();
    c->FinishFlowPass();
    ASSERT_EQ(before - 1, c->m_Flows.size());
    EXPECT_EQ(stopper, c->m_Flows[0].m_nIndex);
    EXPECT_EQ(16, c->m_Flows[1].m_Commands[0].m_lpDef->m_byKind);  // the others keep their order
    // ID 0 selects no flow.
    const int32_t none = AddFlowOf(*c, 19, {{16, 0, true, {1, 2, 0}}, {1, 5}});
    c->m_Flows[none].Start(*c);
    c->m_Flows[none].Step(*c);
    EXPECT_EQ(1, c->m_Flows[none].m_bRunning);
}

TEST_F(PlayFlowTest, AFlowThatRestartsItselfBeginsCleanInTheNextSubStep)
{
    cGameComChara* c = Chara();
    ASSERT_NE(nullptr, c);
    const int32_t f = AddFlowOf(*c, 19, {{1, 1}, {16, 0, true, {0, 0, 0}}, {1, 4}});
    cGameFlow& flow = c->m_Flows[f];
    flow.Start(*c);
    EXPECT_EQ(0, flow.Step(*c));  // the wait of 1
    EXPECT_EQ(0, flow.Step(*c));  // the restart
    EXPECT_EQ(0, flow.m_nCurrent);
    EXPECT_EQ(0, flow.m_nElapsed);
    for (const cGameCommand& cmd : flow.m_Commands)
        EXPECT_EQ(0, cmd.m_bDone);
    EXPECT_EQ(0, flow.Step(*c));
    EXPECT_EQ(1, flow.m_Commands[0].m_bDone);
    // A stage-start flow that restarts itself does not recurse.
    const int32_t s = AddFlowOf(*c, 18, {{16, 0, true, {0, 0, 0}}, {16, 0, true, {0, 0, 0}}});
    c->m_Flows[s].Start(*c);
    EXPECT_EQ(0, c->m_Flows[s].m_bRunning);
}

TEST_F(PlayFlowTest, StageStartFlowRunsItsInstantCommandsAtOnce)
{
    cGameComChara* c = Chara();
    ASSERT_NE(nullptr, c);
    // A wait (passed over), a message stored alongside (run once), a flow
    // operation that ends the chara's other flows.
    const int32_t other = AddFlowOf(*c, 19, {{1, 10}});
    c->m_Flows[other].Start(*c);
    const int32_t f = AddFlowOf(*c, 18, {{1, 60}, {19, 0, true}, {16, 0, true, {1, 1, 0}}});
    Play().Running().flow = nullptr;
    c->FireTrigger(18);
    const cGameFlow& flow = c->m_Flows[f];
    EXPECT_EQ(0, flow.m_bRunning);
    EXPECT_EQ(0, flow.m_Commands[0].m_bDone);
    EXPECT_EQ(1, flow.m_Commands[1].m_bDone);
    EXPECT_EQ(0, c->m_Flows[other].m_bRunning);
    // The scene's current flow, chara and command are as they were.
    EXPECT_EQ(nullptr, Play().Running().flow);
    EXPECT_EQ(nullptr, Play().Running().chara);
    EXPECT_EQ(nullptr, Play().Running().command);
}

TEST_F(PlayFlowTest, GroupsLetOneAlwaysFlowRunAndReopenTheNextFrame)
{
    cGameComChara* c = Chara();
    ASSERT_NE(nullptr, c);
    // Two 常時 flows of group 3; the first holds while variable 0 is 0.
    const int32_t a = AddFlowOf(*c, 0, {{1, 2}}, 0, 3);
    const int32_t b = AddFlowOf(*c, 0, {{1, 2}}, 0, 3);
    c->m_Def.m_Flows.At(a).m_Conditions.push_back(VarCondition(0, 0, 0));
    c->RelinkFlows();
    c->FireTrigger(0);
    EXPECT_EQ(1, c->m_Flows[a].m_bRunning);
    EXPECT_EQ(0, c->m_Flows[b].m_bRunning);
    // The first ends within the frame: the group stays closed until the next.
    c->m_Vars[0] = 1;
    for (int32_t i = 0; i < 2; ++i)
        if (c->m_Flows[a].Step(*c))
            c->m_Flows[a].End(*c);
    c->FinishFlowPass();
    EXPECT_EQ(0, c->m_Flows[a].m_bRunning);
    EXPECT_EQ(0, c->m_FlowSwitch[3]);
    EXPECT_EQ(1, c->m_SwitchStarted[3]);
    c->FireTrigger(0);
    EXPECT_EQ(0, c->m_Flows[b].m_bRunning);
    c->ClearTriggerGuards();
    c->FireTrigger(0);
    EXPECT_EQ(0, c->m_Flows[a].m_bRunning);
    EXPECT_EQ(1, c->m_Flows[b].m_bRunning);
    EXPECT_EQ(1, c->m_FlowSwitch[3]);
}

TEST_F(PlayFlowTest, AlwaysFlowsAreTestedOncePerFrameUnlessTheOldRuleIsChosen)
{
    for (int32_t compat = 0; compat <= 1; ++compat) {
        SCOPED_TRACE(compat);
        SystemData.m_bCompatFlowCheck = compat;
        cGameComChara* c = Chara();
        ASSERT_NE(nullptr, c);
        const int32_t f = AddFlowOf(*c, 0, {{1, 0}});
        c->m_Def.m_Flows.At(f).m_Conditions.push_back(VarCondition(0, 0, 1));
        c->RelinkFlows();
        c->FireTrigger(0);  // false: variable 0 is 0
        c->m_Vars[0] = 1;
        c->FireTrigger(0);  // a later sub-step of the same frame
        EXPECT_EQ(compat, c->m_Flows[f].m_bRunning);
        // Ended in the frame it started: it is not started again in that frame.
        if (c->m_Flows[f].Step(*c))
            c->m_Flows[f].End(*c);
        c->FireTrigger(0);
        EXPECT_EQ(0, c->m_Flows[f].m_bRunning);
        c->ClearTriggerGuards();
        c->FireTrigger(0);
        EXPECT_EQ(1, c->m_Flows[f].m_bRunning);
    }
    SystemData.m_bCompatFlowCheck = 0;
}

TEST_F(PlayFlowTest, StartConditionsByModeAndTheHeldForGoodOption)
{
    cGameComChara* c = Chara();
    ASSERT_NE(nullptr, c);
    struct {
        const char* name;
        int8_t mode;
        std::vector<cEdCondition> conds;
        bool starts;
    } cases[] = {
        {"empty list with mode 1", 1, {}, true},
        {"empty list with mode 2", 2, {}, true},
        {"mode 2 never", 2, {VarCondition(0, 0, 0)}, false},
        {"mode 0 all true", 0, {VarCondition(0, 0, 0), VarCondition(1, 3, 0)}, true},
        {"mode 0 one false", 0, {VarCondition(0, 0, 0), VarCondition(1, 0, 1)}, false},
        {"mode 1 one true", 1, {VarCondition(0, 1, 0), VarCondition(1, 0, 0)}, true},
        {"operator 6 never", 0, {VarCondition(0, 6, 0)}, false},
        {"unknown kind never", 0, {KindCondition(9)}, false},
        {"variable outside the table", 0, {VarCondition(9, 0, 0)}, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const int32_t f = AddFlowOf(*c, 19, {{1, 5}});
        c->m_Def.m_Flows.At(f).m_byConditionMode = k.mode;
        for (const cEdCondition& cond : k.conds)
            c->m_Def.m_Flows.At(f).m_Conditions.push_back(cond);
        c->RelinkFlows();
        c->FireTrigger(19);
        EXPECT_EQ(k.starts ? 1 : 0, c->m_Flows[f].m_bRunning);
        c->m_Flows[f].End(*c);
        c->ClearTriggerGuards();
    }
    // Held for good: after the first start a false condition no longer matters.
    const int32_t f = AddFlowOf(*c, 19, {{1, 0}});
    c->m_Def.m_Flows.At(f).m_bOnceSatisfied = 1;
    c->m_Def.m_Flows.At(f).m_Conditions.push_back(VarCondition(2, 0, 0));
    c->RelinkFlows();
    c->FireTrigger(19);
    ASSERT_EQ(1, c->m_Flows[f].m_bRunning);
    c->m_Flows[f].End(*c);
    c->ClearTriggerGuards();
    c->m_Vars[2] = 7;
    c->FireTrigger(19);
    EXPECT_EQ(1, c->m_Flows[f].m_bRunning);
}

TEST_F(PlayFlowTest, LinkedAnimationsStartWhenTheirCommandIsDue)
{
    cGameComChara* c = Chara();
    ASSERT_NE(nullptr, c);
    const int32_t f = AddFlowOf(*c, 19, {{1, 3}, {1, 2}});
    cFlowAnimeLink link;
    link.m_nStart = 2;
    link.m_sAnime = 0;
    link.m_sFrames = 4;
    link.m_sCommandTime = 12;
    link.m_bHold = 1;
    c->m_Flows[f].m_AnimeLinks.push_back(link);
    cGameFlow& flow = c->m_Flows[f];
    flow.Start(*c);
    for (int32_t i = 0; i < 4; ++i) {
        c->UpdateFlowAnimes();
        EXPECT_EQ(i < 2 ? 0 : 1, c->m_nCommandAnimes) << i;
        flow.Step(*c);
    }
    EXPECT_EQ(flow.m_nSerial, c->m_CommandAnimes.front().m_nSerial);
    EXPECT_EQ(12, c->m_CommandAnimes.front().m_nCommandTime);
    c->PauseFlowAnimes(flow.m_nSerial);
    EXPECT_EQ(1, c->m_CommandAnimes.front().m_bPaused);
    c->ResumeFlowAnimes(flow.m_nSerial);
    EXPECT_EQ(0, c->m_CommandAnimes.front().m_bPaused);
    c->DropFlowAnimes(flow.m_nSerial);
    EXPECT_EQ(0, c->m_nCommandAnimes);
    // A paused flow starts none.
    flow.Pause();
    flow.m_nElapsed = 2;
    c->UpdateFlowAnimes();
    EXPECT_EQ(0, c->m_nCommandAnimes);
}

TEST_F(PlayFlowTest, SolveMoveTimeGuardsZeroAndHugeResults)
{
    cEdCommand def;
    def.m_byKind = 2;
    def.m_pMove.reset(new cEdMove);
    def.m_pMove->m_sDistance = 10;
    def.m_pMove->m_byDistanceUnit = 0;  // hbl: 160 dots
    cGameCommand cmd;
    cmd.m_lpDef = &def;
    struct {
        int8_t mode;
        int32_t duration;
        double speed;
        int32_t wantDuration;
        double wantSpeed;
    } cases[] = {
        {1, 40, 1.0, 40, 4.0},        // time and distance: speed solved
        {1, 0, 1.5, 0, 1.5},          // no duration: speed kept
        {2, 7, 2.0, 80, 2.0},         // speed and distance: duration solved
        {2, 7, 0.0, 7, 0.0},          // no speed: duration kept
        {2, 7, 1e-9, INT32_MAX, 1e-9},  // held to the int range
        {2, 7, -3.0, -53, -3.0},      // truncated toward zero
        {0, 5, 1.0, 5, 1.0},
    };
    for (const auto& k : cases) {
        def.m_pMove->m_bySpecMode = k.mode;
        cmd.m_nDuration = k.duration;
        cmd.m_dSpeed = k.speed;
        cmd.SolveMoveTime(0);
        EXPECT_EQ(k.wantDuration, cmd.m_nDuration) << int(k.mode) << " " << k.speed;
        EXPECT_DOUBLE_EQ(k.wantSpeed, cmd.m_dSpeed);
    }
}
}
