// The editor's 33 graphic sheets, described without a device: which file
// each one loads and how (mask, mirroring by cells), and how the five
// sources of the graphic chip picker are composed from the loaded sheets.
// The surfaces themselves are win32/EditGraphics.h beside it. Sheet cells
// are 32 x 32 pixels, numbered down the columns, 15 to a column.
#pragma once
#include <cstdint>
#include <vector>

// Indices of the sheets.
enum eEditSheet : int32_t {
    kSheetBack = 0,          // the stage's first background (none while its name is empty)
    kSheetBlock = 1,
    kSheetChara = 2,         // chara sheet k (0 to 7) at 2 + 2k, its mirrored copy at 3 + 2k
    kCharaSheetCount = 8,
    kSheetItem = 18,
    kSheetItemMini = 19,     // half-size item chips
    kSheetShot = 20,
    kSheetShotMirror = 21,   // mirrored by cells of 16
    kSheetMark = 22,
    kSheetWorldBack = 23,    // the world map's background (none while its name is empty)
    kSheetWorldChip = 24,
    kSheetWorldEvent = 25,
    kSheetSymbol = 26,
    kSheetAccessory = 27,
    kSheetPickBlock = 28,    // the chip picker's five composed sources
    kSheetPickChara = 29,
    kSheetPickItem = 30,
    kSheetPickShot = 31,
    kSheetPickMark = 32,
    kEditSheetCount = 33,
};

// Size and depth of a composed picker source.
constexpr int32_t kPickWidth = 256;
constexpr int32_t kPickHeight = 480;
constexpr int32_t kPickBits = 8;

struct cEditSheetDef {
    const char* m_lpFile;    // file under the working folder; "" for a composed source
    int32_t m_nBits;         // 8: the depth of a composed source
    int32_t m_bMask;         // colour-key mask
    int32_t m_nCellW;        // mirror each column strip of this width (0: not mirrored)
    int32_t m_nCellH;        // flip each row strip of this height (0: not flipped)
    int32_t m_nWidth;        // composed sources: size
    int32_t m_nHeight;
};

// The definition of sheet 0 to 32; a bad index is reported as a bad
// container index and gives sheet 1's.
const cEditSheetDef& EditSheetDef(int32_t index);

// One rectangle copied from a loaded sheet into a composed source (clipped
// to both at copy time).
struct cSheetCopy {
    int32_t m_nSheet;
    int32_t m_nSrcX, m_nSrcY, m_nWidth, m_nHeight;
    int32_t m_nDstX, m_nDstY;
    bool operator==(const cSheetCopy& o) const;
};

// The copies that make the composed source (kSheetPickBlock to
// kSheetPickMark) after it was cleared to colour 0; empty for other sheets.
std::vector<cSheetCopy> PickerSourceCopies(int32_t index);
