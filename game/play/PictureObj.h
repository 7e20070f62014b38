// cPictureObj: one image of the database's Picture table shown for a time,
// behind (layer 0) or in front of (layer 1) the charas, at a stage position
// or pinned to the screen. The play scene keeps them in its picture list,
// each with its own surface at the same position of PictureSurfaces (and
// its definition, which names the file, in PictureSurfaceInfos). Game
// thread (or the pause thread while it draws).
#pragma once
#include <cstdint>

struct DDSURFACEDATA;

class cPictureObj {
public:
    // Fills the picture: index, stage position, shown size, pinned to the
    // screen, layer, magnification (%), display time mode (2: frames), the
    // frames, whether the time runs while the game waits, its ID.
    void Set(int32_t picture, double x, double y, int32_t w, int32_t h, int32_t followScreen, int32_t layer,
             int32_t percent, int32_t timeMode, int32_t frames, int32_t countWhilePaused, int32_t idUsed, int32_t id);
    // Draws it from its surface; frozen: its time stands still unless it
    // counts while paused. 1 when its time is over (nothing drawn then).
    int32_t Draw(DDSURFACEDATA* target, DDSURFACEDATA* picture, int32_t frozen);

    int32_t m_nPicture = 0;
    double m_dX = 0, m_dY = 0;
    int32_t m_nWidth = 0, m_nHeight = 0;
    int32_t m_bScaled = 0;
    int32_t m_nLayer = 0;
    int32_t m_nTimeMode = 0;      // 2: shown for m_nFramesLeft frames
    int32_t m_nFramesLeft = 0;
    int32_t m_bCountWhilePaused = 0;
    int32_t m_bFollowScreen = 0;
    int32_t m_bPositionFixed = 0;
    int32_t m_nScreenX = 0, m_nScreenY = 0;
    int32_t m_bIdUsed = 0, m_nId = 0;
};
