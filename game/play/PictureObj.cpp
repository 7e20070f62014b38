/*
 * Shows one picture for a time: Set fills the state, and each Draw then counts the time down,
 * works out the screen position and blits, answering 1 once the time has run out.
 */
#include "game/play/PictureObj.h"

#include "common/render/DDBlt.h"
#include "game/play/PlayScene.h"

namespace {
constexpr int32_t kTimedMode = 2;
}

void cPictureObj::Set(int32_t picture, double x, double y, int32_t w, int32_t h, int32_t followScreen, int32_t layer,
                      int32_t percent, int32_t timeMode, int32_t frames, int32_t countWhilePaused, int32_t idUsed,
                      int32_t id)
{
    m_nPicture = picture;
    m_dX = x;
    m_dY = y;
    m_nWidth = w;
    m_nHeight = h;
    m_bFollowScreen = followScreen;
    m_nLayer = layer;
    m_bScaled = percent != 100 ? 1 : 0;
    m_nTimeMode = timeMode;
    m_nFramesLeft = frames;
    m_bCountWhilePaused = countWhilePaused;
    m_bIdUsed = idUsed;
    m_nId = id;
    // Makes the next Draw take the pinned position afresh, also when an object is filled again.
    m_bPositionFixed = 0;
}

int32_t cPictureObj::Draw(DDSURFACEDATA* target, DDSURFACEDATA* picture, int32_t frozen)
{
    // The count drops before the test: with 2 frames, two calls draw at 1 and 0, and the third
    // ends at -1.
    if (m_nTimeMode == kTimedMode && (!frozen || m_bCountWhilePaused) && --m_nFramesLeft < 0)
        return 1;
    const cPlayScene& play = Play();
    int32_t x = static_cast<int32_t>(m_dX) - static_cast<int32_t>(play.Screen().AxisX().m_dPos);
    int32_t y = static_cast<int32_t>(m_dY) - static_cast<int32_t>(play.Screen().AxisY().m_dPos);
    // Pinned to the screen: where it showed first, however the stage scrolls.
    if (m_bFollowScreen) {
        if (!m_bPositionFixed) {
            m_nScreenX = x;
            m_nScreenY = y;
            m_bPositionFixed = 1;
        }
        x = m_nScreenX;
        y = m_nScreenY;
    }
    // Tested only here, so a picture without a surface still uses up its time and fixes its pinned
    // position.
    if (!picture)
        return 0;
    if (m_bScaled)
        DDBltStretch(target, x, y, m_nWidth, m_nHeight, picture, 0, 0, picture->nWidth, picture->nHeight, 1);
    else
        DDBlt(target, x, y, m_nWidth, m_nHeight, picture, 0, 0, 1);
    return 0;
}
