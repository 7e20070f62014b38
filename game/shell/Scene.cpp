/*
 * Steps a scene frame by frame: Run prepares the input, calls Init while the state is -1, then
 * calls the handler whose index is the state. Leave only notes the next scene and jumps to the
 * last handler; the scene number changes when StepFadeOut finishes.
 */
#include "game/shell/Scene.h"

#include "common/log/Log.h"
#include "common/platform/Sys.h"
#include "common/render/DDEffect.h"
#include "common/render/DDRender.h"
#include "game/data/GameGlobals.h"
#include "game/shell/Game.h"
#include "game/shell/Input.h"

int cScene::Run()
{
    cInputState& in = PlayerInput(InputStates);
    in.ApplyRepeat();
    in.WaitRelease(m_wReleaseMask);
    if (m_nState == -1) {
        try {
            Init();
        } catch (const char* text) {
            ErrorLogClose(g_hMainWnd, "%s", text ? text : "");
        }
        // Set even when Init threw, so Init is not run again and handler 0 runs in this same
        // frame.
        m_nState = 0;
    }
    return CallHandler();
}

int cScene::CallHandler()
{
    if (m_nState < 0 || static_cast<size_t>(m_nState) >= m_Handlers.size() || !m_Handlers[m_nState])
        return 0;
    return (this->*m_Handlers[m_nState])();
}

void cScene::Leave(int32_t nNextScene)
{
    Game.m_nNextScene = nNextScene;
    m_nState = m_Handlers.empty() ? 0 : static_cast<int32_t>(m_Handlers.size()) - 1;
}

bool cScene::StepFadeOut(int32_t nOwnId)
{
    if (!DDFadeOut(DDCurrentPalette(), 0, 255, 0, 0, 0, Game.m_nFadeSpeed, DDSavedPalette(), 0))
        return false;
    DDFillSurface(&BackBuffer, 16);
    MenuCursor.Reset();
    // Both numbers change together, as the music request compares them to decide whether the
    // world-map song goes on.
    Game.m_nPrevScene = nOwnId;
    Game.m_nScene = Game.m_nNextScene;
    return true;
}

bool cScene::StepFadeIn()
{
    return DDFadeIn(DDCurrentPalette(), 0, 255, 0, 0, 0, Game.m_nFadeSpeed, DDSavedPalette(), 0);
}
