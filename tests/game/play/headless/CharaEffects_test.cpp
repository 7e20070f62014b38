// Chara effects: the ramp that runs an effect from its start to its end in
// each run mode, the routine of each kind as the headless renderer records
// it, the blink's rhythm, and the death display that keeps a defeated chara
// on screen until its effect ends.
#include "tests/game/play/headless/PlayDrawSupport.h"

#include <cstring>
#include <functional>

#include "common/platform/headless/SysHeadless.h"
#include "common/render/DDRender.h"
#include "game/play/EffectRamp.h"
#include "tools/sample/SampleArt.h"

using namespace tw_test;

namespace {
// Appends a chara effect record to the database; its index.
int32_t AddEffect(int32_t kind, int32_t time, int32_t start, int32_t end, int32_t p3 = 0, int32_t p4 = 0)
{
    cDbCharaEffect e;
    e.m_nKind = kind;
    e.m_Params[0] = time;
    e.m_Params[1] = start;
    e.m_Params[2] = end;
    e.m_Params[3] = p3;
    e.m_Params[4] = p4;
    Database.m_CharaEffects.push_back(e);
    return Database.m_CharaEffects.Count() - 1;
}

// Steps until the ramp finishes (at most limit); the steps taken, 0 when it
// did not finish.
int StepsToFinish(cEffectRamp& r, int limit = 200)
{
    for (int i = 1; i <= limit; ++i)
        if (r.Step())
            return i;
    return 0;
}

class CharaEffectsTest : public PlayDrawingTest {};
}

TEST_F(CharaEffectsTest, RampRunsEachModeToItsEnd)
{
    // 1/10 s = 6 frames: 0 to 12 in steps of 2; the leg ends on the step
    // that passes the end.
    const int32_t burst = AddEffect(1, 1, 0, 12);
    const struct {
        const char* name;
        int32_t index, mode, loop;
        int steps;       // 0: never finishes
        double first;    // value after the first step
    } cases[] = {
        {"plain", burst, 0, 0, 7, 2},
        {"reversed", burst, 1, 0, 7, 10},
        {"there and back", burst, 2, 0, 14, 2},
        {"looped", burst, 0, 1, 0, 2},
        {"there and back, looped", burst, 2, 1, 0, 2},
    };
    for (const auto& c : cases) {
        cEffectRamp r;
        r.StartChara(c.index, c.mode, c.loop);
        ASSERT_EQ(c.index, r.m_nIndex) << c.name;
        cEffectRamp probe = r;
        probe.Step();
        EXPECT_DOUBLE_EQ(c.first, probe.m_Entry.m_dValue) << c.name;
        EXPECT_EQ(c.steps, StepsToFinish(r)) << c.name;
    }
    cEffectRamp none;
    none.StartChara(0, 0, 0);
    EXPECT_EQ(0, none.Kind());
}

TEST_F(CharaEffectsTest, EachKindDrawsThroughItsRendererOperation)
{
    EnterPlainStage(10);
    cGameComChara* c = SummonEnemy(320 + 200, 320 + 100, 1);
    ASSERT_NE(nullptr, c);
    const struct {
        int32_t kind;
        const char* record;  // first word of the drawn record
    } cases[] = {
        {1, "BltBurst"}, {2, "BltSplit"}, {3, "BltSplit"}, {4, "BltWave"}, {5, "BltWave"}, {7, "BltRotate"},
        {8, "BltRotate"}, {9, "BltTurn"}, {10, "BltCircle"}, {11, "Stretch"}, {12, "BltLens"},
        {13, "BltColorChange"}, {14, "BltHalf"}, {15, "BltMosaic"}, {16, "BltBlur"},
    };
    for (const auto& k : cases) {
        const int32_t index = AddEffect(k.kind, 10, 4, 20, 4, 2);
        c->m_CharaEffect.StartChara(index, 0, 0);
        c->UpdateScreenRect();
        const std::vector<std::string> r = Recorded([&] { c->Draw(&BackBuffer, 0); });
        bool found = false;
        for (const std::string& line : r)
            found = found || line.compare(0, std::strlen(k.record) + 1, std::string(k.record) + " ") == 0;
        EXPECT_TRUE(found) << k.kind << ": " << (r.empty() ? "nothing" : r[0]);
        // Frozen, the ramp stands still.
        const double v = c->m_CharaEffect.m_Entry.m_dValue;
        c->Draw(&BackBuffer, 1);
        EXPECT_DOUBLE_EQ(v, c->m_CharaEffect.m_Entry.m_dValue) << k.kind;
    }
}

TEST_F(CharaEffectsTest, BlinkHidesTheFirstElevenFramesThenTurnsEveryTen)
{
    EnterPlainStage(10);
    cGameComChara* c = SummonEnemy(320 + 200, 320 + 100, 1);
    ASSERT_NE(nullptr, c);
    c->m_CharaEffect.StartChara(AddEffect(6, 100, 10, 0), 0, 0);
    std::string shown;
    for (int f = 0; f < 41; ++f) {
        c->UpdateScreenRect();
        shown += Recorded([&] { c->Draw(&BackBuffer, 0); }).empty() ? '.' : '#';
    }
    EXPECT_EQ(std::string(11, '.') + std::string(10, '#') + std::string(10, '.') + std::string(10, '#'), shown);
}

TEST_F(CharaEffectsTest, DeathDisplayKeepsTheCharaUntilItsEffectEnds)
{
    EnterPlainStage(10);
    cGameComChara* c = SummonEnemy(320 + 200, 320 + 100, 1);
    ASSERT_NE(nullptr, c);
    c->m_Def.m_sDeathEffect = static_cast<int16_t>(AddEffect(1, 1, 0, 12));
    c->m_Def.m_byDeathEffectMode = 0;
    ASSERT_EQ(0, c->Die());
    ASSERT_EQ(1, c->m_bDead);
    // Seven drawn frames of the burst (six steps and the one that ends it),
    // each drawn; frozen frames do not count.
    int frames = 0;
    while (CharaList.Count() == 1 && frames < 100) {
        const std::vector<std::string> r = Recorded([&] { m_scene->Draw(1, 0, 0, 0); });
        if (CharaList.Count() == 1) {
            m_scene->Draw(0, 1, 0, 0);
            EXPECT_EQ(1, CharaList.Count());
        }
        bool burst = false;
        for (const std::string& line : r)
            burst = burst || line.compare(0, 9, "BltBurst ") == 0;
        EXPECT_TRUE(burst) << frames;
        ++frames;
    }
    EXPECT_EQ(7, frames);
    EXPECT_EQ(0, CharaList.Count());
}

TEST_F(CharaEffectsTest, DeadPlayerWithoutDisplayStaysHiddenForOneSecond)
{
    EnterPlainStage(10);
    cGamePlayerChara& p = *Players.At(0);
    p.m_CharaEffect.Stop();
    p.m_bDead = 1;
    int frames = 0;
    while (!p.DrawWithEffect(&BackBuffer, 0) && frames < 500)
        ++frames;
    EXPECT_EQ(PlayStage.m_nFrameRate, frames);
}
