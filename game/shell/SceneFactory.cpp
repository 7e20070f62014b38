#include "game/play/PlayScene.h"
#include "game/shell/Game.h"
#include "game/shell/TitleScene.h"
#include "game/shell/WorldMapScene.h"

cScene* CreateGameScene(int32_t id)
{
    switch (id) {
    case SCENE_TITLE:
        return new cTitleScene;
    case SCENE_WORLD_MAP:
        return new cWorldMapScene;
    case SCENE_PLAY:
        return new cPlayScene;
    default:
        return nullptr;
    }
}
