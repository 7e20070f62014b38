/*
 * Turns a scene id into a new scene object for the caller to delete; the play scene comes from a
 * creator registered beforehand through SetPlaySceneCreator.
 */
#include "game/shell/Game.h"
#include "game/shell/OptionScene.h"
#include "game/shell/SaveScene.h"
#include "game/shell/StageSelectScene.h"
#include "game/shell/TitleScene.h"
#include "game/shell/WorldMapScene.h"

namespace {
PlaySceneCreator g_playCreator = nullptr;
}

void SetPlaySceneCreator(PlaySceneCreator creator) { g_playCreator = creator; }

cScene* CreateGameScene(int32_t id)
{
    switch (id) {
    case SCENE_TITLE:
        return new cTitleScene;
    case SCENE_WORLD_MAP:
        return new cWorldMapScene;
    case SCENE_SAVE:
        return new cSaveScene;
    case SCENE_STAGE_SELECT:
        return new cStageSelectScene;
    case SCENE_PLAY:
        // Null while no creator is set, the same answer an unknown id gets.
        return g_playCreator ? g_playCreator() : nullptr;
    case SCENE_OPTION:
        return new cOptionScene;
    default:
        return nullptr;
    }
}
