#include "game/play/PlayScene.h"
#include "game/shell/Game.h"
#include "game/shell/StartScene.h"

cScene* CreateGameScene(int32_t id)
{
    switch (id) {
    case SCENE_TITLE:
        return new cStartScene;
    case SCENE_PLAY:
        return new cPlayScene;
    default:
        return nullptr;
    }
}
