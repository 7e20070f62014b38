// What the play world tests share: the sample game written into a temporary
// working folder and loaded (database, system settings, common palette), a
// stage loaded by name into the run-time globals, and a play scene that is
// deleted (with its world) at the end of each test.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/data/GameGlobals.h"
#include "game/data/StageLoader.h"
#include "game/data/records/Database.h"
#include "game/data/records/EdPalette.h"
#include "game/data/records/EdStage.h"
#include "game/data/records/EdSystem.h"
#include "game/data/records/StorySave.h"
#include "game/play/PlayScene.h"
#include "tests/game/data/records/PaletteTestSupport.h"
#include "tests/support/TestSupport.h"
#include "tools/sample/SampleGame.h"

namespace tw_test {

// The block map cell of index changed by edit, through the map's writer
// (the only way to change a cell).
template <class Edit>
inline void EditCell(int32_t index, Edit edit)
{
    cBlockCell cell = BlockMap.At(index);
    edit(cell);
    BlockMap.Write(index, cell);
}

// The first item of that name, null when the world has none.
inline cGameItem* FindItem(const char* name)
{
    for (cGameItem* it : ItemList)
        if (it->m_Def.m_strName == name)
            return it;
    return nullptr;
}

// The sample stage's goal item ("ゴール"), null when the world has none.
inline cGameItem* FindGoal() { return FindItem("ゴール"); }

// Player 1 put on the ground 40 pixels left of an item standing on the
// ground (by default the goal), with the screen on it, so that walking right
// reaches the item at once.
inline bool PutHeroBeforeGoal(const cGameItem* goal = FindGoal())
{
    cGamePlayerChara* p = Play().Player1();
    if (!goal || !p)
        return false;
    p->m_dX = goal->m_dX - 40;
    p->m_dRight = p->m_dX + p->m_nWidth - 1;
    p->m_dBottom = goal->m_dBottom;
    p->m_dY = p->m_dBottom - p->m_nHeight + 1;
    p->m_dVX = p->m_dVY = p->m_dAX = p->m_dAY = 0;
    p->SavePrevPos();
    Play().Screen().AxisX().m_dPos = p->m_dX - 320;
    Play().Screen().AxisX().Clamp();
    p->UpdatePosX();
    p->UpdatePosY();
    return true;
}

class PlayWorldTest : public ::testing::Test {
protected:
    RecordGlobalsGuard m_guard;
    TempDir m_dir;
    std::unique_ptr<cPlayScene> m_scene;
    cStorySave m_SavedPlayData;

    void SetUp() override
    {
        // Every test starts a new run: score and lives of the one before
        // would otherwise show in its world.
        m_SavedPlayData = PlayData;
        PlayData.Reset();
        ASSERT_TRUE(sample_game::WriteSampleData("テスト"));
        ASSERT_TRUE(Database.LoadAll());
        ASSERT_TRUE(SystemData.LoadFile("data\\System.dat"));
        ASSERT_TRUE(CommonPalette.LoadFile("data\\CommonPalette.cplt4"));
        m_scene.reset(new cPlayScene);
    }
    void TearDown() override
    {
        m_scene.reset();
        Stage.SetDefault();
        PlayStage.SetDefault();
        SystemData.SetDefault();
        CommonPalette = cEdPalette();
        PlayData = m_SavedPlayData;
    }
    // Loads a stage of the sample game ("Field-1", ...) and builds its world.
    void Enter(const char* name)
    {
        const std::string path = std::string("data\\stg4\\") + name + ".stg4_666";
        ASSERT_TRUE(LoadStageByName(path.c_str(), 0, &PlayStage)) << name;
        ASSERT_TRUE(m_scene->SetStage(0, 1));
    }
    // The hero of the common palette placed at a cell of a stage of w x h
    // cells with nothing else on it (Stage and PlayStage).
    static void PlainStage(int32_t w, int32_t h, int32_t heroX = 1, int32_t heroY = 1)
    {
        Stage.SetDefault();
        Stage.m_nWidth = w;
        Stage.m_nHeight = h;
        Stage.m_nPixelWidth = w * 32;
        Stage.m_nPixelHeight = h * 32;
        Stage.m_nScrollRight = w - 1;
        Stage.m_nScrollBottom = h - 1;
        cEdChara hero = Hero();
        hero.m_sCellX = static_cast<int16_t>(heroX);
        hero.m_sCellY = static_cast<int16_t>(heroY);
        Stage.m_PlacedCharas.push_back(hero);
        PlayStage.CopyHeaderFrom(Stage);
    }
    // A plain 20 x 15 stage with the hero at cell (1, 13), built with a hit
    // level (sub-steps per frame).
    void EnterPlainStage(int32_t hitLevel)
    {
        PlainStage(20, 15, 1, 13);
        PlayStage.m_nHitLevel = hitLevel;
        ASSERT_TRUE(m_scene->SetStage(0, 1));
    }
    // The common palette's first player-operated chara.
    static cEdChara Hero()
    {
        for (const cEdChara& c : CommonPalette.m_Charas)
            if (c.m_byOperation == 0 && c.m_sGraphic != 0)
                return c;
        ADD_FAILURE() << "no hero in the sample palette";
        return cEdChara();
    }
    // The common palette's first computer chara with a graphic.
    static cEdChara Enemy()
    {
        for (const cEdChara& c : CommonPalette.m_Charas)
            if (c.m_byOperation != 0 && c.m_sGraphic != 0 && !c.m_byBlock)
                return c;
        ADD_FAILURE() << "no enemy in the sample palette";
        return cEdChara();
    }
    static cEdItem Coin()
    {
        for (const cEdItem& i : CommonPalette.m_Items)
            if (i.m_sGraphic != 0)
                return i;
        ADD_FAILURE() << "no item in the sample palette";
        return cEdItem();
    }
    static int32_t CountCharas() { return CharaList.Count(); }
    // A flow of one long wait started by trigger, to see whether the
    // trigger fired (the flow then runs); its index in the chara's flows.
    static size_t WatchTrigger(cGameChara& c, int8_t trigger)
    {
        cEdFlow f;
        f.m_byTrigger = trigger;
        cEdCommand wait;
        wait.m_byKind = 1;
        f.m_Commands.push_back(wait);
        c.AddFlow(f);
        c.m_Flows.back().m_bKeyLatch = 0;
        c.m_Flows.back().m_Commands[0].m_nDuration = 1000;
        return c.m_Flows.size() - 1;
    }
    // A computer chara of the sample palette without flows or clones,
    // summoned at stage pixel (x, y); null when it was not made.
    static cGameComChara* SummonEnemy(double x, double y, int8_t flying = 0)
    {
        cEdChara e = Enemy();
        e.m_byFlying = flying;
        e.m_byCopies = 0;
        e.m_Flows.clear();
        Play().SummonChara(x, y, 0, 0, 0, e);
        return CharaList.empty() ? nullptr : CharaList.Raw().back();
    }
};

} // namespace tw_test
