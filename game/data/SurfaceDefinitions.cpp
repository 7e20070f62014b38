// The game's 71 surface definitions, its font definitions and the linking of
// the shared surfaces.
#include <cstring>

#include "common/util/String.h"
#include "game/data/GameGlobals.h"

namespace {

// One surface definition: file ("E": a blank surface of w x h), colour key,
// DirectDraw memory (0 video, 1 system), Direct3D memory kind, the surface
// whose image it shares (-1 none), optional, mirror cell width.
struct cSurfaceRow {
    // Row 5, for example, reads: Character1.bmp, colour key on, video memory, image shared with
    // row 4, not optional, mirrored in cells 32 wide.
    const char* file;
    // base is a row index into this same table, so inserting or moving a row means renumbering the
    // bases that point past it. Each base used names an earlier row whose own base is -1, so a
    // link is never more than one step long. w and h are 0 for rows that name an image file and
    // set only for the "E" rows.
    int32_t colorKey, ddMem, d3dMem, base, optional, mirrorW, w, h;
};

// Groups: 2-3 block sheet; 4-21 character and shot sheets, each followed by
// its mirrored twin; 22-39 system-memory copies of them, plain and mirrored;
// 40-44 item and mark sheets; 45-54 fixed images; 55-62 background layers of
// the play scene (optional); 63-70 blank work surfaces.
const cSurfaceRow kRows[kSurfaceCount] = {
    {"bmp\\plt\\Palette.bmp", 0, 1, 0, -1, 0, 0, 0, 0},
    {"bmp\\Debug.bmp", 1, 0, 0, -1, 0, 0, 0, 0},
    {"bmp\\Block.bmp", 1, 0, 0, -1, 0, 0, 0, 0},
    {"bmp\\Block.bmp", 1, 1, 0, 2, 0, 0, 0, 0},
    {"bmp\\Character1.bmp", 1, 0, 0, -1, 0, 0, 0, 0},
    {"bmp\\Character1.bmp", 1, 0, 0, 4, 0, 32, 0, 0},
    {"bmp\\Character2.bmp", 1, 0, 0, -1, 1, 0, 0, 0},
    {"bmp\\Character2.bmp", 1, 0, 0, 6, 1, 32, 0, 0},
    {"bmp\\Character3.bmp", 1, 0, 0, -1, 1, 0, 0, 0},
    {"bmp\\Character3.bmp", 1, 0, 0, 8, 1, 32, 0, 0},
    {"bmp\\Character4.bmp", 1, 0, 0, -1, 1, 0, 0, 0},
    {"bmp\\Character4.bmp", 1, 0, 0, 10, 1, 32, 0, 0},
    {"bmp\\Character5.bmp", 1, 0, 0, -1, 1, 0, 0, 0},
    {"bmp\\Character5.bmp", 1, 0, 0, 12, 1, 32, 0, 0},
    {"bmp\\Character6.bmp", 1, 0, 0, -1, 1, 0, 0, 0},
    {"bmp\\Character6.bmp", 1, 0, 0, 14, 1, 32, 0, 0},
    {"bmp\\Character7.bmp", 1, 0, 0, -1, 1, 0, 0, 0},
    {"bmp\\Character7.bmp", 1, 0, 0, 16, 1, 32, 0, 0},
    {"bmp\\Character8.bmp", 1, 0, 0, -1, 1, 0, 0, 0},
    {"bmp\\Character8.bmp", 1, 0, 0, 18, 1, 32, 0, 0},
    {"bmp\\Shot.bmp", 1, 0, 0, -1, 0, 0, 0, 0},
    {"bmp\\Shot.bmp", 1, 0, 0, 20, 0, 16, 0, 0},
    {"bmp\\Character1.bmp", 1, 1, 0, 4, 0, 0, 0, 0},
    {"bmp\\Character1.bmp", 1, 1, 0, 4, 0, 32, 0, 0},
    {"bmp\\Character2.bmp", 1, 1, 0, 6, 1, 0, 0, 0},
    {"bmp\\Character2.bmp", 1, 1, 0, 6, 1, 32, 0, 0},
    {"bmp\\Character3.bmp", 1, 1, 0, 8, 1, 0, 0, 0},
    {"bmp\\Character3.bmp", 1, 1, 0, 8, 1, 32, 0, 0},
    {"bmp\\Character4.bmp", 1, 1, 0, 10, 1, 0, 0, 0},
    {"bmp\\Character4.bmp", 1, 1, 0, 10, 1, 32, 0, 0},
    {"bmp\\Character5.bmp", 1, 1, 0, 12, 1, 0, 0, 0},
    {"bmp\\Character5.bmp", 1, 1, 0, 12, 1, 32, 0, 0},
    {"bmp\\Character6.bmp", 1, 1, 0, 14, 1, 0, 0, 0},
    {"bmp\\Character6.bmp", 1, 1, 0, 14, 1, 32, 0, 0},
    {"bmp\\Character7.bmp", 1, 1, 0, 16, 1, 0, 0, 0},
    {"bmp\\Character7.bmp", 1, 1, 0, 16, 1, 32, 0, 0},
    {"bmp\\Character8.bmp", 1, 1, 0, 18, 1, 0, 0, 0},
    {"bmp\\Character8.bmp", 1, 1, 0, 18, 1, 32, 0, 0},
    {"bmp\\Shot.bmp", 1, 1, 0, 20, 0, 0, 0, 0},
    {"bmp\\Shot.bmp", 1, 1, 0, 20, 0, 16, 0, 0},
    {"bmp\\Item.bmp", 1, 0, 0, -1, 0, 0, 0, 0},
    {"bmp\\Item.bmp", 1, 1, 0, 40, 0, 0, 0, 0},
    {"bmp\\Item_Mini.bmp", 1, 0, 0, -1, 0, 0, 0, 0},
    {"bmp\\Mark.bmp", 1, 0, 0, -1, 0, 0, 0, 0},
    {"bmp\\Mark.bmp", 1, 1, 0, 43, 0, 0, 0, 0},
    {"bmp\\Window.bmp", 0, 0, 0, -1, 0, 0, 0, 0},
    {"bmp\\StatusWindow.bmp", 0, 0, 0, -1, 0, 0, 0, 0},
    {"bmp\\Title.bmp", 0, 0, 0, -1, 0, 0, 0, 0},
    {"bmp\\GameMode.bmp", 1, 0, 0, -1, 1, 0, 0, 0},
    {"bmp\\Accessory.bmp", 1, 0, 0, -1, 0, 0, 0, 0},
    {"bmp\\Symbol.bmp", 1, 0, 0, -1, 0, 0, 0, 0},
    {"bmp\\Word.bmp", 1, 0, 0, -1, 0, 0, 0, 0},
    {"bmp\\WorldMapChip.bmp", 1, 0, 0, -1, 0, 0, 0, 0},
    {"bmp\\WorldEvent.bmp", 1, 1, 0, -1, 0, 0, 0, 0},
    {"bmp\\WorldBack.bmp", 0, 1, 0, -1, 1, 0, 0, 0},
    {"背景その1.bmp", 1, 0, 0, -1, 1, 0, 0, 0},
    {"背景その2.bmp", 1, 0, 0, -1, 1, 0, 0, 0},
    {"背景その3.bmp", 1, 0, 0, -1, 1, 0, 0, 0},
    {"背景その4.bmp", 1, 0, 0, -1, 1, 0, 0, 0},
    {"背景その5.bmp", 1, 0, 0, -1, 1, 0, 0, 0},
    {"背景その6.bmp", 1, 0, 0, -1, 1, 0, 0, 0},
    {"背景その7.bmp", 1, 0, 0, -1, 1, 0, 0, 0},
    {"背景その8.bmp", 1, 0, 0, -1, 1, 0, 0, 0},
    {"E", 1, 1, 0, -1, 0, 0, 256, 960},
    {"E", 1, 1, 0, -1, 0, 0, 256, 960},
    {"E", 1, 1, 0, -1, 0, 0, 640, 480},
    {"E", 0, 1, 0, -1, 0, 0, 640, 480},
    {"E", 1, 0, 0, -1, 0, 0, 640, 480},
    {"E", 1, 1, 0, 67, 0, 0, 640, 480},
    {"E", 1, 0, DTMEMORYTYPE_VIDEO_NORT, -1, 0, 0, 1024, 1024},
    {"E", 1, 1, DTMEMORYTYPE_SYSTEM, -1, 0, 0, 1024, 1024},
};

} // namespace

// The three rows differ only in the three numbers after the first 0 and in the last one; face,
// colours and frame values are the same. The face name is spelled in full-width letters because
// that is the name Windows lists this font under.
const cFontDefinition FontDefinitions[kFontCount] = {
    {"ＭＳ ゴシック", 0, 9, 10, 10, 241, 45, 1, 240, 50, 2},
    {"ＭＳ ゴシック", 0, 16, 16, 16, 241, 45, 1, 240, 50, 2},
    {"ＭＳ ゴシック", 0, 30, 32, 32, 241, 45, 1, 240, 50, 0},
};

// Copies kRows into the caller's array, entry i from row i, so lpInfos must have room for
// kSurfaceCount entries. Of a shared image only the fact that there is one is recorded here; which
// surface it is gets set in SurfaceTable by InitSurfaceTable.
void FillSurfaceDefinitions(DDSURFACEINFO* lpInfos)
{
    for (int32_t i = 0; i < kSurfaceCount; ++i) {
        const cSurfaceRow& r = kRows[i];
        DDSURFACEINFO& info = lpInfos[i];
        // Clears the whole entry first, so that fields the table does not cover hold zero rather
        // than what the caller's array had before.
        info = DDSURFACEINFO{};
        CopyText(info.szFileName, sizeof info.szFileName, r.file);
        info.bColorKey = r.colorKey;
        info.nDDMemType = r.ddMem;
        info.nD3DMemType = r.d3dMem;
        // The test is >= 0 and not > 0 because row 0 would be a valid base; row 5 (base 4) gives
        // 1, row 4 (base -1) gives 0.
        info.bMirrorBase = r.base >= 0 ? 1 : 0;
        info.bIndexImage = 0;
        info.bOptional = r.optional;
        info.nMirrorW = r.mirrorW;
        // The table has a mirror cell width only; the height is 0 for each surface, mirrored or
        // not.
        info.nMirrorH = 0;
        info.nWidth = r.w;
        info.nHeight = r.h;
    }
}

// Prepares one entry per font, so lpInfos needs room for kFontCount entries. Apart from the colour
// key everything stays zero: no file name and no size are given here.
void FillDigitSurfaceDefinitions(DDSURFACEINFO* lpInfos)
{
    for (int32_t i = 0; i < kFontCount; ++i) {
        lpInfos[i] = DDSURFACEINFO{};
        lpInfos[i].bColorKey = 1;
    }
}

// Entry i is built from FontDefinitions[i], so the order of that table decides the font numbers.
// lpData needs room for kFontCount entries.
void FillFontData(FONTDATA* lpData)
{
    for (int32_t i = 0; i < kFontCount; ++i) {
        const cFontDefinition& f = FontDefinitions[i];
        FONTDATA& d = lpData[i];
        d = FONTDATA{};
        CopyText(d.szFaceName, sizeof d.szFaceName, f.lpFaceName);
        d.nWidth = f.nWidth;
        d.nHeight = f.nHeight;
        d.nSpacing = f.nSpacing;
        d.nLineHeight = f.nLineHeight;
        d.nColor = f.nColor;
        d.nFrameImage = f.nFrameImage;
        // The one field whose name differs between the two records: the definition's frame
        // thickness becomes the frame size.
        d.nFrameSize = f.nFrameThickness;
        d.nFrameColor = f.nFrameColor;
        d.nSymbolImage = f.nSymbolImage;
        d.nCacheMode = f.nCacheMode;
    }
}

// Turns the base indices of kRows into pointers within SurfaceTable; row 41 with base 40, for
// example, gets the address of SurfaceTable[40]. Only addresses are taken, so the base surface
// need not be loaded yet, but the entries must stay where they are afterwards. Rows without a base
// are skipped, and their lpMirrorBase keeps the value it had.
void InitSurfaceTable()
{
    for (int32_t i = 0; i < kSurfaceCount; ++i)
        if (kRows[i].base >= 0)
            SurfaceTable[i].lpMirrorBase = &SurfaceTable[kRows[i].base];
}
