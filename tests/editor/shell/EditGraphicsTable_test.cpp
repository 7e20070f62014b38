// The editor's graphic sheets as a table: which file each loads and how, and
// the copies that compose the chip picker's five sources.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "editor/shell/graphics/EditGraphicsTable.h"
#include "tests/support/TestSupport.h"

// Chara sheets come in pairs, the plain one at an even offset and its mirrored copy right after
// it, both from one file: offsets 14 and 15 give 14 / 2 + 1 = 8, Character8.bmp.
TEST(EditGraphicsTable, SheetsLoadTheirFilesWithMasksAndMirrors)
{
    const struct {
        int32_t index;
        const char* file;
        // cellW is 0 for a sheet used as loaded; only the mirrored copies carry a cell width, 32
        // for charas and 16 for shots.
        int32_t mask, cellW;
    } cases[] = {
        {kSheetBack, "bmp\\Back.bmp", 0, 0},
        {kSheetBlock, "bmp\\Block.bmp", 0, 0},
        {kSheetChara, "bmp\\Character1.bmp", 1, 0},
        {kSheetChara + 1, "bmp\\Character1.bmp", 1, 32},
        {kSheetChara + 14, "bmp\\Character8.bmp", 1, 0},
        {kSheetChara + 15, "bmp\\Character8.bmp", 1, 32},
        {kSheetItem, "bmp\\Item.bmp", 1, 0},
        {kSheetItemMini, "bmp\\Item_Mini.bmp", 1, 0},
        {kSheetShot, "bmp\\Shot.bmp", 1, 0},
        {kSheetShotMirror, "bmp\\Shot.bmp", 1, 16},
        {kSheetMark, "bmp\\Mark.bmp", 1, 0},
        {kSheetWorldBack, "bmp\\WorldBack.bmp", 0, 0},
        {kSheetWorldChip, "bmp\\WorldMapChip.bmp", 1, 0},
        {kSheetWorldEvent, "bmp\\WorldEvent.bmp", 1, 0},
        {kSheetSymbol, "bmp\\Symbol.bmp", 1, 0},
        {kSheetAccessory, "bmp\\Accessory.bmp", 1, 0},
    };
    for (const auto& c : cases) {
        const cEditSheetDef& d = EditSheetDef(c.index);
        EXPECT_STREQ(c.file, d.m_lpFile) << c.index;
        EXPECT_EQ(c.mask, d.m_bMask) << c.index;
        EXPECT_EQ(c.cellW, d.m_nCellW) << c.index;
        EXPECT_EQ(0, d.m_nCellH) << c.index;
    }
    // This loop relies on the picker's sheets being the last indices. They have no file, since
    // their pixels are copied from the other sheets.
    for (int32_t i = kSheetPickBlock; i < kEditSheetCount; ++i) {
        const cEditSheetDef& d = EditSheetDef(i);
        EXPECT_STREQ("", d.m_lpFile);
        EXPECT_EQ(1, d.m_bMask);
        EXPECT_EQ(8, d.m_nBits);
        EXPECT_EQ(256, d.m_nWidth);
        EXPECT_EQ(480, d.m_nHeight);
    }
    // The counter must exist before the lookup: an index one past the end still returns an entry,
    // the block sheet's, and has to be counted once.
    tw_test::CloseCounter closes;
    EXPECT_STREQ("bmp\\Block.bmp", EditSheetDef(kEditSheetCount).m_lpFile);
    EXPECT_EQ(1, closes.Count());
}

TEST(EditGraphicsTable, PickerSourcesTakeTheirCellsFromTheSheets)
{
    EXPECT_EQ((std::vector<cSheetCopy>{{kSheetBlock, 0, 0, 256, 480, 0, 0}}), PickerSourceCopies(kSheetPickBlock));
    EXPECT_EQ((std::vector<cSheetCopy>{{kSheetMark, 0, 0, 256, 480, 0, 0}}), PickerSourceCopies(kSheetPickMark));

    // The standing column of every plain chara sheet, side by side.
    const std::vector<cSheetCopy> charas = PickerSourceCopies(kSheetPickChara);
    // Eight 32-pixel columns fill the 256-pixel width, so plain sheet k lands at x = 32 * k: the
    // eighth at 7 * 32 = 224.
    ASSERT_EQ(8u, charas.size());
    EXPECT_EQ((cSheetCopy{kSheetChara, 0, 0, 32, 480, 0, 0}), charas[0]);
    EXPECT_EQ((cSheetCopy{kSheetChara + 14, 0, 0, 32, 480, 224, 0}), charas[7]);

    // The first frame of each item pair.
    const std::vector<cSheetCopy> items = PickerSourceCopies(kSheetPickItem);
    // A pair is 64 pixels wide in the sheet but takes 32 here: pair 7 goes from x = 448 to x =
    // 224.
    ASSERT_EQ(8u, items.size());
    EXPECT_EQ((cSheetCopy{kSheetItem, 64, 0, 32, 480, 32, 0}), items[1]);
    EXPECT_EQ((cSheetCopy{kSheetItem, 448, 0, 32, 480, 224, 0}), items[7]);

    // 4 columns of 30 shot chips, each centred in its own cell: chip 17 of
    // column 2 lies in the second cell column of that column's pair.
    const std::vector<cSheetCopy> shots = PickerSourceCopies(kSheetPickShot);
    ASSERT_EQ(120u, shots.size());
    // Source: x = 2 * 32, y = 17 * 16 = 272. Target: chip 17 is 15 + 2, so second cell column, row
    // 2: x = 2 * 64 + 32 + 8 = 168, y = 2 * 32 + 8 = 72.
    EXPECT_EQ((cSheetCopy{kSheetShot, 64, 272, 16, 16, 168, 72}), shots[2 * 30 + 17]);
    // Collects the target corners; insert reports false for a corner already taken, which would
    // mean one chip hides another.
    std::set<std::pair<int32_t, int32_t>> cells;
    for (const cSheetCopy& c : shots) {
        EXPECT_GE(c.m_nDstX, 0);
        EXPECT_LE(c.m_nDstX + c.m_nWidth, kPickWidth);
        EXPECT_LE(c.m_nDstY + c.m_nHeight, kPickHeight);
        EXPECT_TRUE(cells.insert({c.m_nDstX, c.m_nDstY}).second) << "two chips on one cell";
    }

    // Ordinary sheets and an index past the end have nothing to compose, so they give an empty
    // list.
    for (int32_t other : {kSheetBack, kSheetBlock, kSheetShot, kEditSheetCount})
        EXPECT_TRUE(PickerSourceCopies(other).empty()) << other;
}
