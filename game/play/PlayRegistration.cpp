/*
 * Gives the shell a function that makes a new cPlayScene.
 */
#include "game/play/PlayRegistration.h"

#include "game/play/PlayScene.h"
#include "game/shell/Game.h"

void RegisterPlay()
{
    SetPlaySceneCreator([]() -> cScene* { return new cPlayScene; });
}
