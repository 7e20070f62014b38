/*
 * Keeps running effects in one list and pictures in three parallel lists: the picture, its surface
 * and its surface definition share one index. A new picture needs InsertSurface first and
 * InsertPicture with the same index next. Whatever removes a picture, by time or by command, takes
 * its entry out of all three lists, and a surface is released before its entry goes.
 */
#include "game/play/PlayPictures.h"

#include <iterator>

#include "common/render/DDBlt.h"
#include "game/data/GameGlobals.h"

namespace {
template <class T>
int32_t IndexIn(const std::list<T>& list, const T* entry)
{
    // Addresses are compared and entry is not dereferenced, so a pointer to an element already
    // removed may be passed.
    int32_t i = 0;
    for (const T& e : list) {
        if (&e == entry)
            return i;
        ++i;
    }
    return -1;
}

// The place to insert at: at, within 0..size.
template <class List>
typename List::iterator At(List& list, int32_t at)
{
    const int32_t size = static_cast<int32_t>(list.size());
    // Anything out of range appends: with 3 elements, -1 and 7 both mean the end, while 1 means
    // before the second.
    return std::next(list.begin(), at < 0 || at > size ? size : at);
}
}

cEffectInstance& cPlayPictures::AddEffect()
{
    // List elements do not move, so the reference stays valid while other effects come and go.
    m_Effects.emplace_back();
    return m_Effects.back();
}

void cPlayPictures::RemoveEffect(const cEffectInstance* effect)
{
    const int32_t at = IndexIn(m_Effects, effect);
    if (at >= 0)
        m_Effects.erase(std::next(m_Effects.begin(), at));
}

void cPlayPictures::DrawEffects(DDSURFACEDATA* target, int32_t frozen)
{
    DDBeginBatch(1);
    for (auto it = m_Effects.begin(); it != m_Effects.end();) {
        // A true answer means the effect has finished.
        if (it->Draw(target, frozen))
            it = m_Effects.erase(it);
        else
            ++it;
    }
    DDEndBatch();
}

int32_t cPlayPictures::FindPicture(int32_t id) const
{
    int32_t i = 0;
    for (const cPictureObj& p : m_Pictures) {
        // The ID is compared only when m_bIdUsed is set, so a picture without an ID cannot match
        // by its number.
        if (p.m_bIdUsed && p.m_nId == id)
            return i;
        ++i;
    }
    return -1;
}

int32_t cPlayPictures::IndexOf(const cPictureObj* picture) const { return IndexIn(m_Pictures, picture); }

// Until InsertPicture follows, the surface lists are one entry longer than the picture list and
// the indices from at onwards do not match, so nothing should be drawn or removed in between.
DDSURFACEDATA& cPlayPictures::InsertSurface(int32_t at, const DDSURFACEINFO& info)
{
    DDSURFACEDATA sd;
    ClearSurfaceData(&sd);
    PictureSurfaceInfos.insert(At(PictureSurfaceInfos, at), info);
    return *PictureSurfaces.insert(At(PictureSurfaces, at), sd);
}

const cPictureObj& cPlayPictures::InsertPicture(int32_t at, const cPictureObj& picture)
{
    return *m_Pictures.insert(At(m_Pictures, at), picture);
}

void cPlayPictures::DrawPictures(DDSURFACEDATA* target, int32_t layer, int32_t frozen)
{
    auto surface = PictureSurfaces.begin();
    for (auto it = m_Pictures.begin(); it != m_Pictures.end();) {
        DDSURFACEDATA* picture = surface != PictureSurfaces.end() ? &*surface : nullptr;
        // Pictures of the other layer are not drawn, but the surface iterator still steps past
        // them; otherwise later pictures would be drawn with the wrong surface.
        if (it->m_nLayer != layer || !it->Draw(target, picture, frozen)) {
            ++it;
            if (surface != PictureSurfaces.end())
                ++surface;
            continue;
        }
        // Its time is over: the picture goes with its surface.
        it = m_Pictures.erase(it);
        if (surface != PictureSurfaces.end()) {
            // The definition is found by the surface's distance from the start, which must be
            // taken before the surface is erased.
            auto info = std::next(PictureSurfaceInfos.begin(), std::distance(PictureSurfaces.begin(), surface));
            DDReleaseSurface(&*surface);
            surface = PictureSurfaces.erase(surface);
            if (info != PictureSurfaceInfos.end())
                PictureSurfaceInfos.erase(info);
        }
    }
}

cPictureObj* cPlayPictures::Picture(int32_t i)
{
    if (i < 0 || i >= static_cast<int32_t>(m_Pictures.size()))
        return nullptr;
    return &*std::next(m_Pictures.begin(), i);
}

bool cPlayPictures::RemovePicture(int32_t i)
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

void cPlayPictures::ReleasePictures()
{
    DDReleaseSurfaceList(PictureSurfaces);
    PictureSurfaces.clear();
    PictureSurfaceInfos.clear();
    m_Pictures.clear();
}
