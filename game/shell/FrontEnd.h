// What the front-end scenes (title, world map, save slots, stage select)
// share: the entries of the surface table they draw from, their work
// surfaces, the System texts and ranking switches they read, and the small
// cursor picture of their menus.
#pragma once
#include <cstdint>

#include "game/shell/Scene.h"

struct DDSURFACEDATA;

// Entries of the surface table.
constexpr int kWindowImage = 45;      // "bmp\\Window.bmp"
constexpr int kTitleImage = 47;       // "bmp\\Title.bmp"
constexpr int kModeImage = 48;        // "bmp\\GameMode.bmp": one 32-pixel row per title item kind
constexpr int kAccessoryImage = 49;   // "bmp\\Accessory.bmp": cursors, marks, icons, the map marker
constexpr int kWorldChipImage = 52;   // "bmp\\WorldMapChip.bmp": 5 columns of 32 x 32 chips
constexpr int kWorldEventImage = 53;  // "bmp\\WorldEvent.bmp": rows by graphic, column 1 cleared
constexpr int kWorldBackImage = 54;   // "bmp\\WorldBack.bmp": the world map's background picture
constexpr int kMapWorkImage = 66;     // 640 x 480 blank: the drawn world map

// The scene's first work surface (BackSurfaces); null when it has none.
DDSURFACEDATA* SceneWork();
// Releases and forgets the scene work surfaces.
void ReleaseSceneWork();
// Ranking registration of a play mode's run (its System ranking setting).
int32_t RankingOn(int32_t mode);
// System term text n; "" for an index the record lacks.
const char* TermText(int32_t n);
// The 16 x 16 cell (sx, sy) of "bmp\\Accessory.bmp" on the back buffer at (x, y).
void DrawAccessory(int32_t x, int32_t y, int32_t sx, int32_t sy);

// A front-end scene whose screen is one 640 x 480 work surface drawn by
// DrawBack (stage select, options).
class cWorkSurfaceScene : public cScene {
protected:
    virtual void DrawBack(DDSURFACEDATA* lpSurface) = 0;
    // The work surface anew and drawn; WM_CLOSE when it cannot be made.
    void CreateBack();
    // Drawn again when its content was lost, shown, palette step.
    void ShowBack();
    // One frame of the fade-in (8-bit screens draw the work surface first);
    // state 1 when it completes.
    void StepFadeInShown();
};
