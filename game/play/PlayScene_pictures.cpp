// The play scene's effects and pictures: drawn every frame (effects in one
// batch over the objects, pictures behind or in front of the charas) and
// removed when they end. A picture's surface and its definition sit at the
// picture's position in PictureSurfaces and PictureSurfaceInfos.
#include <iterator>

#include "common/render/DDBlt.h"
#include "game/data/GameGlobals.h"
#include "game/play/PlayScene.h"

void cPlayScene::DrawEffects(DDSURFACEDATA* target, int32_t frozen)
{
    DDBeginBatch(1);
    for (auto it = m_Effects.begin(); it != m_Effects.end();) {
        if (it->Draw(target, frozen))
            it = m_Effects.erase(it);
        else
            ++it;
    }
    DDEndBatch();
}

void cPlayScene::DrawPictures(DDSURFACEDATA* target, int32_t layer, int32_t frozen)
{
    auto surface = PictureSurfaces.begin();
    for (auto it = m_Pictures.begin(); it != m_Pictures.end();) {
        DDSURFACEDATA* picture = surface != PictureSurfaces.end() ? &*surface : nullptr;
        if (it->m_nLayer != layer || !it->Draw(target, picture, frozen)) {
            ++it;
            if (surface != PictureSurfaces.end())
                ++surface;
            continue;
        }
        // Its time is over: the picture goes with its surface.
        it = m_Pictures.erase(it);
        if (surface != PictureSurfaces.end()) {
            auto info = std::next(PictureSurfaceInfos.begin(), std::distance(PictureSurfaces.begin(), surface));
            DDReleaseSurface(&*surface);
            surface = PictureSurfaces.erase(surface);
            if (info != PictureSurfaceInfos.end())
                PictureSurfaceInfos.erase(info);
        }
    }
}

bool cPlayScene::RemovePicture(int32_t i)
{
    if (i < 0 || i >= static_cast<int32_t>(m_Pictures.size()))
        return false;
    m_Pictures.erase(std::next(m_Pictures.begin(), i));
    if (i < static_cast<int32_t>(PictureSurfaces.size())) {
        auto surface = std::next(PictureSurfaces.begin(), i);
        DDReleaseSurface(&*surface);
        PictureSurfaces.erase(surface);
    }
    if (i < static_cast<int32_t>(PictureSurfaceInfos.size()))
        PictureSurfaceInfos.erase(std::next(PictureSurfaceInfos.begin(), i));
    return true;
}

void cPlayScene::ReleasePictures()
{
    DDReleaseSurfaceList(PictureSurfaces);
    PictureSurfaces.clear();
    PictureSurfaceInfos.clear();
    m_Pictures.clear();
}
