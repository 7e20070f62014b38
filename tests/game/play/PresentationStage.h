// Stages of the sample game written as stage files for runs of the whole
// game (headless and under Wine): one whose hero runs presentation commands
// when the stage starts (trigger 18), one cleared in its first frame of play.
#pragma once
#include <initializer_list>
#include <vector>

#include "game/data/StageLoader.h"
#include "game/data/records/Database.h"
#include "game/data/records/EdCommand.h"
#include "game/data/records/EdFlow.h"
#include "game/data/records/EdPalette.h"
#include "game/data/records/EdStage.h"
#include "game/data/GameGlobals.h"

namespace tw_test {

// A command of a kind with its parameters.
inline cEdCommand KindCommand(int8_t kind, std::initializer_list<int32_t> params)
{
    cEdCommand c;
    c.m_byKind = kind;
    for (int32_t v : params)
        c.m_Params.push_back(v);
    return c;
}

// The sample's first stage into Stage, with the database and palette it
// needs; false when it cannot be loaded.
inline bool LoadSampleFirstStage()
{
    return Database.LoadAll() && CommonPalette.LoadFile("data\\CommonPalette.cplt4") &&
           LoadStageByName("data\\stg4\\Field-1.stg4_666", 0, nullptr);
}

// The sample's first stage with its goal moved onto the hero's cell, saved
// as path; false when it cannot be loaded or saved.
inline bool WriteGoalStage(const char* path)
{
    if (!LoadSampleFirstStage())
        return false;
    const int32_t hero = Stage.FindPlayerChara();
    bool moved = false;
    for (cEdItem& it : Stage.m_PlacedItems)
        if (it.m_strName == "ゴール" && hero >= 0) {
            it.m_sCellX = Stage.m_PlacedCharas.At(hero).m_sCellX;
            it.m_sCellY = Stage.m_PlacedCharas.At(hero).m_sCellY;
            moved = true;
        }
    return moved && Stage.SaveFile(path);
}

// The sample's first stage with a stage-start flow of the commands on its
// hero, saved as path; false when it cannot be loaded or saved.
inline bool WriteStageWithStartFlow(const char* path, const std::vector<cEdCommand>& commands)
{
    if (!LoadSampleFirstStage())
        return false;
    const int32_t hero = Stage.FindPlayerChara();
    if (hero < 0)
        return false;
    cEdFlow flow;
    flow.m_byTrigger = 18;  // "ステージ開始前"
    // A stage-start flow runs at once the commands stored to run alongside.
    for (cEdCommand c : commands) {
        c.m_bParallel = 1;
        flow.m_Commands.push_back(c);
    }
    // The hero keeps its own flows: without inheritance the palette's do
    // not replace them when the stage loads.
    cEdChara& c = Stage.m_PlacedCharas.At(hero);
    c.m_byInheritKind = 0;
    c.m_Flows.push_back(flow);
    return Stage.SaveFile(path);
}

} // namespace tw_test
