/*
 * Paints the two dialog pictures as grids of palette indexes and returns each as the bytes of a
 * BMP file. The characters and items come from CharaCell and ItemCell and are laid by Put over a
 * background that is already painted. Colours enter only at the last step, when Bmp builds the
 * palette and hands it to the sheet.
 */
#include "tools/sample/DialogArt.h"

#include "tools/sample/SampleArt.h"
#include "tools/sample/SampleFiles.h"
#include "tools/sample/SampleGame.h"

namespace sample_game {

namespace {

// A cell's drawn pixels copied to (x, y), turned to face right when asked.
void Put(cSheet& s, const cSheet& cell, int x, int y, bool facingRight)
{
    // Index 0 counts as not drawn and is skipped, so the background stays visible around the
    // figure.
    for (int j = 0; j < cell.Height(); ++j)
        for (int i = 0; i < cell.Width(); ++i)
            if (const uint8_t v = cell.Get(facingRight ? cell.Width() - 1 - i : i, j))
                s.Set(x + i, y + j, v);
}

std::vector<uint8_t> Bmp(const cSheet& s)
{
    cPalEntry pal[256];
    MakePalette(pal);
    return s.Bmp(pal);
}

} // namespace

std::vector<uint8_t> StartDialogPicture()
{
    constexpr int w = 312, h = 60;
    cSheet s(w, h);
    for (int y = 0; y < h; ++y)
        s.Fill(0, y, w, 1, Col(HUE_SKY, 5 + y * 7 / h));
    // Rolling hills, then the meadow's grass and earth.
    for (int x = 0; x < w; ++x) {
        // A triangle wave that repeats every 24 columns and gives 38 to 48. The fill starts 10
        // higher, so at x 6 the hill's top is at y 33.
        const int hill = 38 + ((x * 5) % 120 < 60 ? (x * 5) % 60 : 60 - (x * 5) % 60) / 6;
        s.Fill(x, hill - 10, 1, h - hill + 10, Col(HUE_GREEN, 6));
    }
    s.Fill(0, 48, w, h - 48, Col(HUE_BROWN, 5));
    s.Fill(0, 48, w, 3, Col(HUE_GREEN, 9));
    const char* name = "TARNWICK";
    const int tx = (w - cSheet::TextWidth(name, 3)) / 2;
    s.Text(tx + 2, 9, name, 3, Col(HUE_BLUE, 2));
    s.Text(tx, 7, name, 3, Col(HUE_YELLOW, 12));
    Put(s, CharaCell(CHARA_HERO), 24, 17, true);
    Put(s, ItemCell(ITEM_COIN), 64, 12, false);
    Put(s, CharaCell(CHARA_SLIME), w - 56, 17, false);
    s.Frame(0, 0, w, h, Col(HUE_BLUE, 3));
    return Bmp(s);
}

std::vector<uint8_t> NameDialogPicture()
{
    constexpr int size = 32;
    cSheet s(size, size, Col(HUE_BLUE, 3));
    s.Frame(0, 0, size, size, Col(HUE_BLUE, 6));
    Put(s, ItemCell(ITEM_CROWN), 0, 2, false);
    return Bmp(s);
}

} // namespace sample_game
