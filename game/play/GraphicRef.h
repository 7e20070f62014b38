// cGraphicRef: where the cell an object shows lies: the surfaces of its sheet
// (the image and its mirror, in the normal and in the alternative set), the
// selected pair, the size of a cell and the source position. Sheets are the
// entries of the surface table (block, chara, item and shot sheets) and the
// special bitmaps of the stage (CharaExcSurfaces). Game thread only.
#pragma once
#include <cstdint>

#include "common/render/DDBlt.h"

class cEdBlock;
class cGameObject;

// Graphic source kinds and the object kinds a reference is selected for.
enum eGraphicSource : int32_t { GRAPHIC_BLOCK = 0, GRAPHIC_CHARA = 1, GRAPHIC_ITEM = 2, GRAPHIC_SHOT = 3,
                                GRAPHIC_SPECIAL = 4 };
enum eObjectKind : int32_t { OBJECT_BLOCK = 0, OBJECT_CHARA = 1, OBJECT_ITEM = 2 };

// Surface table entries of the sheets (their alternative set follows each
// group as the table lists them).
constexpr int32_t kBlockSheet = 2, kBlockSheetAlt = 3;
constexpr int32_t kCharaSheet = 4, kCharaSheetAlt = 22, kCharaSheetCount = 8;
constexpr int32_t kShotSheet = 20, kShotSheetAlt = 38;  // shots' own 16-pixel cells
// The shot sheets composed of 32-pixel slots (normal, mirrored), each shot
// cell centred in its slot: what charas, items and icons show of a shot.
constexpr int32_t kComposedShotSheet = 63;
constexpr int32_t kItemSheet = 40, kItemSheetAlt = 41, kItemMiniSheet = 42;
constexpr int32_t kMarkSheet = 43, kMarkSheetAlt = 44;
constexpr int32_t kStatusSheet = 49;  // "bmp\\Accessory.bmp": status symbols and gauges
constexpr int32_t kStatusBar = 46;    // "bmp\\StatusWindow.bmp", 640 x 20
constexpr int32_t kWordSheet = 51;    // "bmp\\Word.bmp": banners and the large digits
constexpr int32_t kCell = 32;

struct cGraphicRef {
    DDSURFACEDATA* m_lpSet[2][2] = {};   // [normal, alternative][image, mirror]
    DDSURFACEDATA* m_lpImage = nullptr;  // the selected set's image
    DDSURFACEDATA* m_lpMirror = nullptr; // and its mirror
    DDSURFACEDATA* m_lpShown = nullptr;  // the one the cell is taken from
    int32_t m_bMultiSize = 0;            // a special bitmap of giant cells
    int32_t m_nScale = 1;                // cell side / 32
    int32_t m_nSrcX = 0, m_nSrcY = 0;
    int32_t m_bColour = 0;               // the blits apply m_Colour (Direct3D)
    DDCOLORPAIR m_Colour = {};

    // Selects the cell of graphic index of a source kind at frame (plus
    // extra, the animation value, for charas and items); obj (may be null)
    // gives the facing of a chara. A chara cell outside its sheet shows the
    // first sheet's cell (0, 0).
    void Select(int32_t objKind, int32_t source, int32_t index, int32_t frame, const cGameObject* obj,
                int32_t extra);
    // The cell at (x, y) as w x h: stretched from the cell's size when
    // stretch is set, else a plain blit of that size; transparent.
    void Blit(DDSURFACEDATA* lpDst, int32_t x, int32_t y, int32_t w, int32_t h, bool stretch) const;
};

// A cell is drawn scaled: a normal reference for an object of size
// multiplier above 1, or a giant-cell reference whose multiplier differs.
bool IsCellScaled(const cGraphicRef& ref, int32_t multiplier);
// The alternative sheet set is used: DirectDraw with the video-memory
// stretch option of System.ini on.
bool UseAlternativeSheets();
// The set of sheets of a surface table pair (normal entry, alternative entry).
DDSURFACEDATA* SheetOf(int32_t normal, int32_t alternative);
// A 16 x 16 icon of a cell (message windows, the drop-item mark).
void DrawGraphicCell(DDSURFACEDATA* lpDst, int32_t x, int32_t y, int32_t source, int32_t index, int32_t frame);
// Mark n of the mark sheet over a 32 x 32 cell at (x, y), or stretched to
// w x h for a giant object.
void DrawMarkCell(DDSURFACEDATA* lpDst, int32_t x, int32_t y, int32_t w, int32_t h, int32_t mark);
// A block cell's graphic as a 32 x 32 cell at (x, y), with its mark when shown.
void DrawBlockCell(DDSURFACEDATA* lpDst, const cEdBlock& block, int32_t x, int32_t y);
