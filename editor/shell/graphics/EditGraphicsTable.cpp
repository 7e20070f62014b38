/*
 * Keeps a constant table of sheet definitions, indexed by eEditSheet, and works out which
 * rectangles make up each of the chip picker's sources. EditSheetDef hands out references into the
 * table. PickerSourceCopies turns a composed index into a list of copies, whose sheet numbers
 * index the same table. The table never changes, so the two can be called in any order.
 */
#include "editor/shell/graphics/EditGraphicsTable.h"

#include "common/util/CheckedVector.h"

namespace {

constexpr cEditSheetDef File(const char* file, int32_t mask, int32_t cellW)
{
    return {file, 8, mask, cellW, 0, 0, 0};
}
constexpr cEditSheetDef Composed() { return {"", kPickBits, 1, 0, 0, kPickWidth, kPickHeight}; }

// The position in this list is the only link to eEditSheet, so a row moved or inserted here shifts
// what the later indices load. A mirrored entry directly follows its plain one, because
// MapDraw.cpp adds 1 to reach a chara's mirrored sheet.
const cEditSheetDef kSheets[kEditSheetCount] = {
    File("bmp\\Back.bmp", 0, 0),
    File("bmp\\Block.bmp", 0, 0),
    File("bmp\\Character1.bmp", 1, 0), File("bmp\\Character1.bmp", 1, 32),
    File("bmp\\Character2.bmp", 1, 0), File("bmp\\Character2.bmp", 1, 32),
    File("bmp\\Character3.bmp", 1, 0), File("bmp\\Character3.bmp", 1, 32),
    File("bmp\\Character4.bmp", 1, 0), File("bmp\\Character4.bmp", 1, 32),
    File("bmp\\Character5.bmp", 1, 0), File("bmp\\Character5.bmp", 1, 32),
    File("bmp\\Character6.bmp", 1, 0), File("bmp\\Character6.bmp", 1, 32),
    File("bmp\\Character7.bmp", 1, 0), File("bmp\\Character7.bmp", 1, 32),
    File("bmp\\Character8.bmp", 1, 0), File("bmp\\Character8.bmp", 1, 32),
    File("bmp\\Item.bmp", 1, 0),
    File("bmp\\Item_Mini.bmp", 1, 0),
    File("bmp\\Shot.bmp", 1, 0), File("bmp\\Shot.bmp", 1, 16),
    File("bmp\\Mark.bmp", 1, 0),
    File("bmp\\WorldBack.bmp", 0, 0),
    File("bmp\\WorldMapChip.bmp", 1, 0),
    File("bmp\\WorldEvent.bmp", 1, 0),
    File("bmp\\Symbol.bmp", 1, 0),
    File("bmp\\Accessory.bmp", 1, 0),
    Composed(), Composed(), Composed(), Composed(), Composed(),
};

constexpr int32_t kCell = 32;
constexpr int32_t kShotChip = 16;
constexpr int32_t kShotColumns = 4;
constexpr int32_t kShotChipsPerColumn = 30;
constexpr int32_t kCellsPerColumn = 15;
constexpr int32_t kItemPairs = 8;

} // namespace

bool cSheetCopy::operator==(const cSheetCopy& o) const
{
    return m_nSheet == o.m_nSheet && m_nSrcX == o.m_nSrcX && m_nSrcY == o.m_nSrcY && m_nWidth == o.m_nWidth &&
           m_nHeight == o.m_nHeight && m_nDstX == o.m_nDstX && m_nDstY == o.m_nDstY;
}

const cEditSheetDef& EditSheetDef(int32_t index)
{
    if (index < 0 || index >= kEditSheetCount) {
        ReportBadIndex('V', index, kEditSheetCount, static_cast<int32_t>(sizeof(cEditSheetDef)));
        // The caller gets a reference, so a bad index still needs a real entry to refer to.
        return kSheets[kSheetBlock];
    }
    return kSheets[index];
}

std::vector<cSheetCopy> PickerSourceCopies(int32_t index)
{
    std::vector<cSheetCopy> out;
    switch (index) {
    case kSheetPickBlock:
        out.push_back({kSheetBlock, 0, 0, kPickWidth, kPickHeight, 0, 0});
        break;
    // The step of 2 passes over the mirrored sheets: k = 7 copies from sheet 16 to x 224, the last
    // cell of the 256 pixel width.
    case kSheetPickChara:
        // The first column of each chara sheet: the standing cells.
        for (int32_t k = 0; k < kCharaSheetCount; ++k)
            out.push_back({kSheetChara + 2 * k, 0, 0, kCell, kPickHeight, kCell * k, 0});
        break;
    case kSheetPickItem:
        // The item sheet holds two frames a graphic side by side: the first of each.
        for (int32_t k = 0; k < kItemPairs; ++k)
            out.push_back({kSheetItem, 2 * kCell * k, 0, kCell, kPickHeight, kCell * k, 0});
        break;
    // The layout keeps the cell number equal to the shot number. Shot 47 is j = 1, k = 17: it
    // comes from (32, 272) and lands at (104, 72), which is cell column 3, row 2, and 3 x 15 + 2 =
    // 47.
    case kSheetPickShot:
        // Each 16 x 16 shot chip centred in a cell of its own, two cell
        // columns for each column of the shot sheet.
        for (int32_t j = 0; j < kShotColumns; ++j)
            for (int32_t k = 0; k < kShotChipsPerColumn; ++k)
                out.push_back({kSheetShot, kCell * j, kShotChip * k, kShotChip, kShotChip,
                               kCell * (k / kCellsPerColumn) + 2 * kCell * j + 8, kCell * (k % kCellsPerColumn) + 8});
        break;
    case kSheetPickMark:
        out.push_back({kSheetMark, 0, 0, kPickWidth, kPickHeight, 0, 0});
        break;
    default:
        break;
    }
    return out;
}
