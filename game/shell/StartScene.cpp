/*
 * Draws the title picture and the game's title afresh in every state, and the fade states then
 * apply their fade step to that frame. When the fade-in completes, the scene moves to a state that
 * only draws; no handler here calls Leave, so it remains there.
 */
#include "game/shell/StartScene.h"

#include <cstring>

#include "common/render/DDBlt.h"
#include "common/render/DDRender.h"
#include "common/render/Font.h"
#include "common/util/String.h"
#include "game/data/GameGlobals.h"
#include "game/data/records/EdSystem.h"
#include "game/shell/Game.h"
#include "game/shell/Requests.h"

namespace {
constexpr int32_t kTitleImage = 47;  // "bmp\\Title.bmp" in the surface table
}

cStartScene::cStartScene()
{
    AddHandler(&cStartScene::StateFadeIn);
    AddHandler(&cStartScene::StateShow);
    AddHandler(&cStartScene::StateFadeOut);
}

void cStartScene::Init() { RequestBgm(0, 0); }

void cStartScene::Draw()
{
    DDFillSurface(&BackBuffer, 16);
    DDSURFACEDATA& title = SurfaceTable[kTitleImage];
    // A picture larger than 640 by 480 is cropped; around a smaller one colour 16 stays visible.
    DDBlt(&BackBuffer, 0, 0, title.nWidth < 640 ? title.nWidth : 640, title.nHeight < 480 ? title.nHeight : 480,
          &title, 0, 0, 0);
    // The title as letters: the large font's symbol pictures stand in for
    // "a" to "z" only in the game's own texts.
    const char* text = SystemData.m_strTitle.c_str();
    int w = 0, h = 0;
    Fonts[2].MeasureText(text, &w, &h);
    // The font is shared with other screens, so its symbol setting is put back after the draw.
    const int symbols = Fonts[2].GetSymbol();
    Fonts[2].SetSymbol(0);
    Fonts[2].Draw(&BackBuffer, (640 - w) / 2, 200, text);
    Fonts[2].SetSymbol(symbols);
}

int cStartScene::StateFadeIn()
{
    Draw();
    if (StepFadeIn())
        m_nState = 1;
    return 0;
}

int cStartScene::StateShow()
{
    Draw();
    return 0;
}

int cStartScene::StateFadeOut()
{
    Draw();
    StepFadeOut(SCENE_TITLE);
    return 0;
}
