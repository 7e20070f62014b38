// cPlayPictures: the effects and pictures the play scene shows. Effects
// (hit sparks and the effect command's) play their frames once and go;
// pictures stand behind (layer 0) or in front of (layer 1) the charas until
// their time is over or a command takes them away. A picture's surface and
// its definition sit at the picture's position in PictureSurfaces and
// PictureSurfaceInfos, which only this class changes while a scene exists.
// Owned by the play scene; game thread (or the pause thread while it draws).
#pragma once
#include <cstdint>
#include <list>

#include "game/play/EffectInstance.h"
#include "game/play/PictureObj.h"

struct DDSURFACEDATA;
struct DDSURFACEINFO;

class cPlayPictures {
public:
    // ---- effects ----
    // A new effect at the end of the list, for the caller to create.
    cEffectInstance& AddEffect();
    // The effect taken out of the list, unless it has gone already.
    void RemoveEffect(const cEffectInstance* effect);
    void ClearEffects() { m_Effects.clear(); }
    // Every running effect (one batch); finished ones are removed.
    void DrawEffects(DDSURFACEDATA* target, int32_t frozen);
    const std::list<cEffectInstance>& Effects() const { return m_Effects; }

    // ---- pictures ----
    // The index of the picture shown under ID id; -1 when there is none.
    int32_t FindPicture(int32_t id) const;
    // The index of a shown picture; -1 once it has gone (its own display
    // rule may end it during the wait it started).
    int32_t IndexOf(const cPictureObj* picture) const;
    // An empty surface and its definition at index at (0..count), for the
    // caller to load; the picture goes to the same index next.
    DDSURFACEDATA& InsertSurface(int32_t at, const DDSURFACEINFO& info);
    const cPictureObj& InsertPicture(int32_t at, const cPictureObj& picture);
    // The shown pictures of a layer (0 behind the charas, 1 in front); one
    // whose time is over is removed with its surface.
    void DrawPictures(DDSURFACEDATA* target, int32_t layer, int32_t frozen);
    // Picture i; null when there is none.
    cPictureObj* Picture(int32_t i);
    // Picture i with its surface and definition; false when there is none.
    bool RemovePicture(int32_t i);
    // Every picture with its surface and definition.
    void ReleasePictures();
    const std::list<cPictureObj>& ShownPictures() const { return m_Pictures; }

private:
    std::list<cEffectInstance> m_Effects;
    std::list<cPictureObj> m_Pictures;  // parallel to PictureSurfaces and PictureSurfaceInfos
};
