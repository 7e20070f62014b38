// The first scene of the game until the title menu exists: the title picture
// ("bmp\\Title.bmp") with the made game's title, faded in from black. It
// asks for the title music as the title does and stays until the program
// closes.
#pragma once
#include "game/shell/Scene.h"

class cStartScene : public cScene {
public:
    cStartScene();
    void Init() override;

private:
    void Draw();
    int StateFadeIn();
    int StateShow();
    int StateFadeOut();
};
