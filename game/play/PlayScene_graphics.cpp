// The images of a stage that depend on the database: the charas' special
// bitmaps, the sword images and the effect images, each loaded into its own
// surface vector with the derived surfaces (mirrors and the copies kept for
// stretched drawing) pointing at the surface they are made from; and the
// background layers' file names in the surface table.
#include <algorithm>

#include "common/log/Log.h"
#include "common/render/DDBlt.h"
#include "common/render/DDEffect.h"
#include "common/render/DDRender.h"
#include "common/util/MesBox.h"
#include "common/util/String.h"
#include "game/data/GameGlobals.h"
#include "game/data/records/Database.h"
#include "game/data/records/EdStage.h"
#include "game/play/GraphicRef.h"
#include "game/play/PlayScene.h"
#include "game/shell/ShellState.h"

namespace {
// One surface of an entry: its file, whether it is a stretch copy (system
// memory), its mirror cell width and the surface of the entry it derives
// from (-1 none).
struct cEntrySurface {
    const char* path;
    int32_t copy;
    int32_t mirrorW;
    int32_t base;
};

// Appends the entry's surfaces (the vectors were reserved, so the links
// between them stay valid), then loads them; a file that does not load
// leaves its surface empty and writes failLine with the path to the error log.
void LoadEntry(cCheckedVector<DDSURFACEDATA>& surfaces, cCheckedVector<DDSURFACEINFO>& infos,
               const cEntrySurface* parts, int32_t count, const char* failLine)
{
    const int32_t first = surfaces.Count();
    for (int32_t i = 0; i < count; ++i) {
        DDSURFACEDATA sd;
        ClearSurfaceData(&sd);
        surfaces.push_back(sd);
        DDSURFACEINFO info = {};
        CopyText(info.szFileName, sizeof info.szFileName, parts[i].path);
        info.bColorKey = 1;
        info.nDDMemType = parts[i].copy;
        info.bMirrorBase = parts[i].base >= 0 ? 1 : 0;
        info.nMirrorW = parts[i].mirrorW;
        infos.push_back(info);
    }
    for (int32_t i = 0; i < count; ++i)
        if (parts[i].base >= 0)
            surfaces.At(first + i).lpMirrorBase = &surfaces.At(first + parts[i].base);
    // The sources first: a derived surface of the Direct3D mode shows its
    // source's texture.
    for (int32_t i = 0; i < count; ++i) {
        const DDSURFACEINFO& info = infos.At(first + i);
        DDSURFACEDATA* sd = &surfaces.At(first + i);
        const int r = DDCreateSurfaceFromFile(sd, info.szFileName, 1, g_nColorDepth, info.nDDMemType, 0,
                                              sd->lpMirrorBase, 0, info.nMirrorW, 0, 0);
        if (!DDCheckSurfaceError(r) || r < 0) {
            ErrorLogF(failLine, info.szFileName);
            DDReleaseSurface(sd);
        }
    }
}

void ResetVectors(cCheckedVector<DDSURFACEDATA>& surfaces, cCheckedVector<DDSURFACEINFO>& infos, int32_t room)
{
    DDReleaseSurfaceVector(surfaces);
    surfaces.clear();
    infos.clear();
    surfaces.reserve(static_cast<size_t>(std::max(room, 0)));
    infos.reserve(static_cast<size_t>(std::max(room, 0)));
}
}

void cPlayScene::BuildShotSheets()
{
    constexpr int32_t kShotCell = 16, kColumns = 8, kRows = 30;
    for (int32_t s = 0; s < 2; ++s) {
        DDSURFACEDATA* dst = &SurfaceTable[kComposedShotSheet + s];
        DDSURFACEDATA* src = &SurfaceTable[kShotSheet + s];
        DDFillRect(dst, 0, 0, kColumns * kCell, kRows * kCell, 0);
        for (int32_t k = 0; k < kColumns; ++k)
            for (int32_t r = 0; r < kRows; ++r)
                DDBlt(dst, kCell * k + kShotCell / 2, kCell * r + kShotCell / 2, kShotCell, kShotCell, src,
                      kShotCell * k, kShotCell * r, 0);
        dst->bLost = 0;
    }
}

void cPlayScene::LoadCharaExcBmps()
{
    const cCheckedVector<cDbCharaExcBmp>& table = Database.m_CharaExcBmps;
    ResetVectors(CharaExcSurfaces, CharaExcSurfaceInfos, 4 * (table.Count() - 1));
    for (int32_t e = 1; e < table.Count(); ++e) {
        const cDbCharaExcBmp& d = table.At(e);
        const char* path = d.m_strPath.c_str();
        const int32_t cell = d.m_bGiant ? 32 * std::clamp(d.m_nGiantSize, 1, 16) : 32;
        const cEntrySurface parts[4] = {{path, 0, 0, -1}, {path, 0, cell, 0}, {path, 1, 0, 0}, {path, 1, cell, 0}};
        LoadEntry(CharaExcSurfaces, CharaExcSurfaceInfos, parts, 4, "専用bmp %s 読み込み失敗！");
    }
}

void cPlayScene::LoadSwords()
{
    const cCheckedVector<cDbSwordType>& table = Database.m_SwordTypes;
    ResetVectors(SwordSurfaces, SwordSurfaceInfos, 4 * table.Count());
    for (int32_t t = 0; t < table.Count(); ++t) {
        const cDbSwordType& d = table.At(t);
        const char* left = d.m_strLeftPath.c_str();
        const char* right = d.m_strRightPath.c_str();
        const cEntrySurface parts[4] = {{left, 0, 0, -1}, {right, 0, 0, -1}, {left, 1, 0, 0}, {right, 1, 0, 1}};
        LoadEntry(SwordSurfaces, SwordSurfaceInfos, parts, 4, "ソード %s 読み込み失敗！");
    }
}

void cPlayScene::LoadEffects()
{
    const cCheckedVector<cDbEffect>& table = Database.m_Effects;
    ResetVectors(EffectSurfaces, EffectSurfaceInfos, 2 * (table.Count() - 1));
    for (int32_t e = 1; e < table.Count(); ++e) {
        const char* path = table.At(e).m_strPath.c_str();
        const cEntrySurface parts[2] = {{path, 0, 0, -1}, {path, 1, 0, 0}};
        LoadEntry(EffectSurfaces, EffectSurfaceInfos, parts, 2, "エフェクト %s 読み込み失敗！");
    }
}

void cPlayScene::CreateSightSurfaces() { m_Screen.CreateSight(Player1()); }

void cPlayScene::DrawSightOverlay(DDSURFACEDATA* target) { m_Screen.DrawSight(target, Player1()); }

void cPlayScene::ReleaseStageGraphics()
{
    m_Screen.ReleaseSight();
    ResetVectors(CharaExcSurfaces, CharaExcSurfaceInfos, 0);
    ResetVectors(SwordSurfaces, SwordSurfaceInfos, 0);
    ResetVectors(EffectSurfaces, EffectSurfaceInfos, 0);
    for (int32_t i = 0; i < kBackLayerCount; ++i)
        DDReleaseSurface(&SurfaceTable[kBackSurface + i]);
}

void cPlayScene::SetBackgroundFiles()
{
    for (int32_t i = 0; i < kBackLayerCount; ++i) {
        DDSURFACEINFO& info = SurfaceInfos[kBackSurface + i];
        const bool image = i < PlayStage.m_Backgrounds.Count() && !PlayStage.m_Backgrounds.At(i).m_bColorFill;
        CopyText(info.szFileName, sizeof info.szFileName,
                 image ? PlayStage.m_Backgrounds.At(i).m_strImage.c_str() : "");
    }
}
