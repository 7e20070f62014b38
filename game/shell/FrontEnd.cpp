/*
 * Helpers shared by the menu scenes, built around one 640 x 480 work surface at element 0 of
 * BackSurfaces. A scene draws its whole screen there once, and each frame only copies it to the
 * back buffer. Index lookups answer null, 0 or an empty text when out of range.
 */
#include "game/shell/FrontEnd.h"

#include "common/platform/Sys.h"
#include "common/render/DDBlt.h"
#include "common/render/DDRender.h"
#include "common/render/DDSurface.h"
#include "game/data/GameGlobals.h"
#include "game/data/records/EdSystem.h"
#include "game/shell/Game.h"
#include "game/shell/ShellState.h"

DDSURFACEDATA* SceneWork() { return BackSurfaces.empty() ? nullptr : &BackSurfaces.At(0); }

void ReleaseSceneWork()
{
    DDReleaseSurfaceVector(BackSurfaces);
    BackSurfaces.clear();
    BackSurfaceInfos.clear();
}

int32_t RankingOn(int32_t mode)
{
    return SystemData.m_Rankings.InRange(mode) ? SystemData.m_Rankings.At(mode).m_bEnabled : 0;
}

const char* TermText(int32_t n) { return SystemData.m_Texts.InRange(n) ? SystemData.m_Texts.At(n).c_str() : ""; }

void DrawAccessory(int32_t x, int32_t y, int32_t sx, int32_t sy)
{
    DDBlt(&BackBuffer, x, y, 16, 16, &SurfaceTable[kAccessoryImage], sx, sy, 1);
}

void cWorkSurfaceScene::CreateBack()
{
    // Emptying the list first makes the new surface element 0, the one SceneWork returns.
    ReleaseSceneWork();
    if (!DDAddSurface(BackSurfaces, BackSurfaceInfos, 640, 480, 0, 0, DTMEMORYTYPE_VIDEO_RT, nullptr)) {
        SysPostClose(g_hMainWnd);
        return;
    }
    DrawBack(SceneWork());
}

void cWorkSurfaceScene::ShowBack()
{
    if (DDSURFACEDATA* work = SceneWork()) {
        // The flag is cleared only after drawing, so a lost surface is redrawn once and then just
        // copied.
        if (work->bLost) {
            DrawBack(work);
            work->bLost = 0;
        }
        DDBlt(&BackBuffer, 0, 0, 640, 480, work, 0, 0, 0);
    }
    CyclePalette();
}

void cWorkSurfaceScene::StepFadeInShown()
{
    if (g_nColorDepth == 8)
        DrawBack(SceneWork());
    ShowBack();
    if (StepFadeIn())
        m_nState = 1;
}
