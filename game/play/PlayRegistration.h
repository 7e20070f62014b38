// What the play library gives the shell, which builds on no play code: the
// play scene's creator (SetPlaySceneCreator, game/shell/Game.h). Called once
// by the program's entry before the game starts, and by tests that run the
// game's own scenes.
#pragma once

void RegisterPlay();
