// What the flow engine tests share: a plain stage of one sub-step per frame
// with the hero, computer charas summoned without flows, flows made from
// short command lists (durations set in sub-steps directly), start
// conditions, and scripted frames of player 1's input.
#pragma once
#include <vector>

#include "game/data/records/EdFlow.h"
#include "game/data/records/EdItem.h"
#include "game/data/records/EdMove.h"
#include "game/shell/Input.h"
#include "tests/game/play/PlayWorldSupport.h"

namespace tw_test {

// One command of a test flow: kind, duration in sub-steps, "並列実行", parameters.
struct cCmdSpec {
    int32_t kind = 1;
    int32_t duration = 0;
    bool parallel = false;
    std::vector<int32_t> params;
};

// An item command in the items' numbering (flow kind 17 is item kind 2).
inline cEdCommand ItemCmd(int32_t kind, std::vector<int32_t> params)
{
    cEdCommand c;
    c.m_bItemCommand = 1;
    c.m_byKind = static_cast<int8_t>(kind);
    for (int32_t p : params)
        c.m_Params.push_back(p);
    return c;
}
constexpr int32_t kChangeFlow = 1, kStageClear = 2, kStatus = 7, kGetItem = 9;
// "ステータスの操作" adding to the system's score (subject 2, item 3).
inline cEdCommand AddScore(int32_t n) { return ItemCmd(kStatus, {0, 0, 0, 2, 3, 1, 0, n}); }
// Adding to the taker's own HP.
inline cEdCommand AddHp(int32_t n) { return ItemCmd(kStatus, {0, 0, 0, 0, 1, 1, 0, n}); }
inline cEdCommand Clear(int32_t how, int32_t area = 0) { return ItemCmd(kStageClear, {how, area, 0, 0, 0}); }

inline cEdItem MakeItem(int8_t take, std::initializer_list<cEdCommand> cmds)
{
    cEdItem it;
    it.m_sGraphic = 1;
    it.m_byTakeType = take;
    for (const cEdCommand& c : cmds)
        it.m_Commands.push_back(c);
    return it;
}

class PlayFlowTest : public PlayWorldTest {
protected:
    void SetUp() override
    {
        PlayWorldTest::SetUp();
        EnterPlainStage(1);
        ASSERT_EQ(1, Play().SubSteps());
        PlayerInput(InputStates).InitKeyLog();
    }
    // A computer chara of the sample palette without flows.
    static cGameComChara* Chara(double x = 8 * 32, double y = 8 * 32) { return SummonEnemy(x, y); }
    // Appends a flow; its index in the chara's flow vector.
    static int32_t AddFlowOf(cGameChara& c, int8_t trigger, const std::vector<cCmdSpec>& cmds, int8_t id = 0,
                             int8_t group = 0)
    {
        cEdFlow f;
        f.m_byTrigger = trigger;
        f.m_byId = id;
        f.m_byGroup = group;
        for (const cCmdSpec& s : cmds) {
            cEdCommand cmd;
            cmd.m_byKind = static_cast<int8_t>(s.kind);
            cmd.m_bParallel = s.parallel ? 1 : 0;
            for (int32_t p : s.params)
                cmd.m_Params.push_back(p);
            f.m_Commands.push_back(cmd);
        }
        c.AddFlow(f);
        const int32_t index = static_cast<int32_t>(c.m_Flows.size()) - 1;
        cGameFlow& inst = c.m_Flows[static_cast<size_t>(index)];
        inst.m_bKeyLatch = 0;
        for (size_t i = 0; i < cmds.size(); ++i)
            inst.m_Commands[i].m_nDuration = cmds[i].duration;
        return index;
    }
    // Chara variable condition: variable [index] op value.
    static cEdCondition VarCondition(int16_t index, int8_t op, int32_t value)
    {
        cEdCondition c;
        c.m_byKind = 3;
        c.m_sIndex = index;
        c.m_byCompare = op;
        c.m_nValue = value;
        return c;
    }
    static cEdCondition KindCondition(int8_t kind, int8_t owner = 0, int8_t item = 0, int8_t op = 0,
                                      int32_t value = 0, int8_t mode = 0)
    {
        cEdCondition c;
        c.m_byKind = kind;
        c.m_byOwner = owner;
        c.m_byItem = item;
        c.m_byCompare = op;
        c.m_nValue = value;
        c.m_byDistanceMode = mode;
        return c;
    }
    // One frame of player 1's input into the key logs.
    static void Frame(uint16_t dirs, uint16_t buttons)
    {
        cInputState& in = PlayerInput(InputStates);
        in.m_wDirection = dirs;
        in.m_wButtons = buttons;
        in.UpdateKeyLog();
    }
};

} // namespace tw_test
