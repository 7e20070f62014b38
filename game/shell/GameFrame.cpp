// The frame of the game object: Step, the scene switch and the steps around it.
#include <cstdio>
#include <cstring>
#include <new>

#include "common/log/Log.h"
#include "common/platform/Sys.h"
#include "common/render/DDPrimary.h"
#include "common/render/DDRender.h"
#include "common/util/MesBox.h"
#include "common/util/Timer.h"
#include "game/data/GameGlobals.h"
#include "game/data/records/EdStage.h"
#include "game/shell/Game.h"
#include "game/shell/Input.h"
#include "game/shell/Requests.h"
#include "game/shell/ShellState.h"

cGame Game;
cScene* PlayScene = nullptr;
cFpsMeter FpsMeter;

namespace {
SceneFactory g_factory = nullptr;

// Without a play scene the answer is false, whatever rate PlayStage still holds.
bool StagePacesAbove60() { return PlayScene && PlayStage.m_nFrameRate > kFrameRate; }
}

void SetSceneFactory(SceneFactory factory) { g_factory = factory; }

cGame::~cGame() { DeleteScenes(); }

void cGame::DeleteScenes()
{
    for (int32_t i = 0; i < kSceneCount; ++i) {
        cScene* s = m_lpScenes[i];
        // The table entry, and PlayScene with it, is cleared before the delete, so that nothing
        // reached from the destructor can find the dying scene through them.
        m_lpScenes[i] = nullptr;
        if (i == SCENE_PLAY)
            PlayScene = nullptr;
        delete s;
    }
}

void cGame::SetScene(int32_t id)
{
    // Old scenes go before the new one is made: a destructor such as the option scene's releases
    // shared surfaces, which the next scene may load or create again in its Init.
    for (int32_t i = 0; i < kSceneCount; ++i) {
        if (i == id || !m_lpScenes[i])
            continue;
        cScene* s = m_lpScenes[i];
        m_lpScenes[i] = nullptr;
        if (i == SCENE_PLAY)
            PlayScene = nullptr;
        delete s;
    }
    // An existing scene is kept as it is, so calling this every frame with the same id creates
    // nothing new.
    if (id < 0 || id >= kSceneCount || m_lpScenes[id])
        return;
    cScene* s = nullptr;
    try {
        s = (g_factory ? g_factory : CreateGameScene)(id);
    } catch (const std::bad_alloc&) {
        OutOfMemory();
        return;
    }
    if (!s) {
        // A scene this program does not have: closed in order, once.
        ErrorLogClose(g_hMainWnd, "Scene %d がありません", id);
        return;
    }
    m_lpScenes[id] = s;
    if (id == SCENE_PLAY)
        PlayScene = s;
}

bool cGame::Step()
{
    WaitNextFrame();
    TimerStart();
    if (!lpDTCon && !RestoreLostSurfaces())
        return false;
    PollInput(InputStates);
    try {
        SetScene(m_nScene);
    } catch (const char* text) {
        ErrorLogClose(g_hMainWnd, "%s", text ? text : "");
    }
    // Null when SetScene could not create the scene; the frame then goes on to the present without
    // a Run.
    if (cScene* s = SceneObject(m_nScene))
        s->Run();
    m_nFps = CountPerSecond(1);
    // Read after Run but before the present, with the timer started after the wait, so the figure
    // covers the frame's work and not its pacing.
    const uint32_t work = TimerElapsed(1);
    const int32_t show = IniValues.m_aValue[INI_SHOW_FPS];
    if (show != 0) {
        FpsMeter.Put(work);
        DrawFpsText(show, m_nFps, FpsMeter.m_nAverage);
    }
    PresentFrame();
    return true;
}

void cFpsMeter::Put(uint32_t work) { PutFrameSample(m_aWork, m_nIndex, m_nAverage, work); }

void FormatFpsText(char* buf, size_t n, int32_t fps, int32_t average)
{
    // 60 frames and an average of 5 give "FPS60( 5)".
    std::snprintf(buf, n, "FPS%2d(%2d)", fps, average);
}

void WaitNextFrame()
{
    // Direct3D paces in its present.
    if (lpDTCon)
        return;
    while (!IsFrameTime(static_cast<uint32_t>(Game.m_nFrameRate)))
        SysSleep(1);
}

void PresentFrame()
{
    if (lpDTCon) {
        // A failed present is passed to the window as a request, and Step still returns true, so
        // the program keeps running.
        if (!DDPresent(static_cast<unsigned>(Game.m_nFrameRate), 0, nullptr))
            SysSendMessage(g_hMainWnd, kRequestRestoreDevice, 0, 0);
        return;
    }
    if (g_bWindowed) {
        DDPresentPrimary(0, StagePacesAbove60() ? 0 : 1, &g_rcClient);
        return;
    }
    // Full screen copies when the setting asks for it or when the stage runs faster than
    // kFrameRate; otherwise it passes 1.
    const bool copy = g_bPresentByCopy || StagePacesAbove60();
    DDPresentPrimary(copy ? 0 : 1, 0, nullptr);
}

bool RestoreLostSurfaces()
{
    if (lpDTCon || !DDIsPrimaryLost())
        return true;
    // A failure here or below becomes a false from Step, which asks for the program to close.
    if (!DDRestore())
        return false;
    if (!RestoreSurface(CharaExcSurfaces) || !RestoreSurface(EffectSurfaces) || !RestoreSurface(SwordSurfaces) ||
        !RestoreSurface(PictureSurfaces) || !RestoreSurface(BackSurfaces) || !RestoreSurface(Off_Msg))
        return false;
    if (!Off_Msg.empty())
        ErrorLogF("if ( !RestoreSurface(Off_Msg) ) Off_Msg[0].bLost = %d", Off_Msg.front().bLost);
    return RestoreSurface(DigitSurfaces, Fonts, kFontCount);
}

bool RestoreSurface(DDSURFACEDATA* lpSD)
{
    // Zero means there was nothing to restore and a negative result is a failure; a positive one
    // goes on to bring the picture back.
    const int r = DDRestoreIfLost(lpSD);
    if (r == 0)
        return true;
    if (r < 0)
        return false;
    // A surface with no file name, or with the name "E", has no picture to reload, so it counts as
    // restored.
    if (!lpSD->szFileName[0] || std::strcmp(lpSD->szFileName, "E") == 0)
        return true;
    lpSD->bLost = 1;
    return DDReloadBitmap(lpSD, DDGetBpp());
}

bool RestoreSurface(cCheckedVector<DDSURFACEDATA>& surfaces)
{
    for (DDSURFACEDATA& s : surfaces)
        if (!RestoreSurface(&s))
            return false;
    return true;
}

bool RestoreSurface(std::list<DDSURFACEDATA>& surfaces)
{
    for (DDSURFACEDATA& s : surfaces)
        if (!RestoreSurface(&s))
            return false;
    return true;
}
