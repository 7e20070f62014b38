// The editor's toolbar pictures under "e_bmp\\": strips of 16 x 15 pixel
// buttons side by side, in the order the editor's toolbars take them, drawn
// over the toolbar's face grey (the top-left pixel of every button).
//   ToolBar_Pen.bmp      the five pens: normal, line, rectangle, fill,
//                        parameter editing
//   ToolBar_PltEdit.bmp  what the palette's right button does: the entry's
//                        data sheet, the menu
//   ToolBar_Palette.bmp  the edit layers: blocks, charas, items
//   ToolBar_TestPlay.bmp the test play of the stage, of the whole game
//   ToolBar_WorldPalette.bmp the world map's layers: chips, events
#include "tools/sample/SampleArt.h"
#include "tools/sample/SampleFiles.h"
#include "tools/sample/SampleGame.h"

#include "common/platform/Sys.h"

namespace sample_game {

namespace {

constexpr int kButtonW = 16, kButtonH = 15;
const uint8_t kFace = Grey(12);  // 192, 192, 192

// One button's drawing, at x of the strip.
typedef void (*ButtonFn)(cSheet& s, int x);

void NormalPen(cSheet& s, int x)
{
    // A pencil from the bottom left to the top right.
    for (int i = 0; i < 8; ++i) {
        s.Fill(x + 4 + i, 9 - i, 2, 2, Col(HUE_YELLOW, 9));
        s.Set(x + 4 + i, 11 - i, kBlack);
        s.Set(x + 6 + i, 9 - i, kBlack);
    }
    s.Fill(x + 12, 1, 2, 2, Col(HUE_PINK, 8));
    s.Line(x + 2, 13, x + 4, 11, kBlack);
}

void LinePen(cSheet& s, int x)
{
    s.Line(x + 2, 12, x + 13, 2, Col(HUE_BLUE, 8));
    s.Line(x + 3, 12, x + 13, 3, Col(HUE_BLUE, 8));
    s.Fill(x + 1, 11, 3, 3, Col(HUE_RED, 9));
    s.Fill(x + 12, 1, 3, 3, Col(HUE_RED, 9));
}

void RectPen(cSheet& s, int x)
{
    s.Frame(x + 2, 3, 12, 9, Col(HUE_BLUE, 8));
    s.Frame(x + 3, 4, 10, 7, Col(HUE_SKY, 10));
}

void FillPen(cSheet& s, int x)
{
    s.Fill(x + 2, 3, 12, 9, Col(HUE_GREEN, 9));
    s.Frame(x + 2, 3, 12, 9, kBlack);
    s.Fill(x + 5, 6, 3, 3, Col(HUE_LIME, 13));
}

void ParamPen(cSheet& s, int x)
{
    // A data sheet with its lines, and a red mark being written.
    s.Fill(x + 3, 1, 10, 13, kWhite);
    s.Frame(x + 3, 1, 10, 13, kBlack);
    for (int y = 4; y <= 10; y += 3)
        s.Line(x + 5, y, x + 10, y, Col(HUE_BLUE, 7));
    s.Fill(x + 9, 9, 3, 3, Col(HUE_RED, 9));
}

// A mouse with its right button lit, on the left half of the button.
void Mouse(cSheet& s, int x)
{
    s.Fill(x + 1, 4, 7, 9, kWhite);
    s.Frame(x + 1, 4, 7, 9, kBlack);
    s.Line(x + 4, 4, x + 4, 7, kBlack);
    s.Line(x + 1, 7, x + 7, 7, kBlack);
    s.Fill(x + 5, 5, 2, 2, Col(HUE_RED, 9));
    s.Line(x + 4, 1, x + 4, 3, kBlack);
}

void RightClickSheet(cSheet& s, int x)
{
    Mouse(s, x);
    s.Fill(x + 9, 2, 6, 11, kWhite);
    s.Frame(x + 9, 2, 6, 11, kBlack);
    s.Line(x + 10, 5, x + 13, 5, Col(HUE_BLUE, 7));
    s.Line(x + 10, 8, x + 13, 8, Col(HUE_BLUE, 7));
}

void RightClickMenu(cSheet& s, int x)
{
    Mouse(s, x);
    s.Fill(x + 9, 3, 6, 10, Col(HUE_SKY, 13));
    s.Frame(x + 9, 3, 6, 10, kBlack);
    s.Fill(x + 10, 5, 4, 2, Col(HUE_BLUE, 8));
    s.Line(x + 10, 8, x + 13, 8, kBlack);
    s.Line(x + 10, 10, x + 13, 10, kBlack);
}

void BlockLayer(cSheet& s, int x)
{
    s.Fill(x + 1, 2, 14, 11, Col(HUE_BROWN, 8));
    s.Frame(x + 1, 2, 14, 11, kBlack);
    for (int y = 5; y <= 9; y += 4)
        s.Line(x + 1, y, x + 14, y, kBlack);
    s.Line(x + 7, 2, x + 7, 5, kBlack);
    s.Line(x + 4, 5, x + 4, 9, kBlack);
    s.Line(x + 11, 5, x + 11, 9, kBlack);
    s.Line(x + 7, 9, x + 7, 12, kBlack);
}

void CharaLayer(cSheet& s, int x)
{
    s.Disc(x + 8, 3, 2, Col(HUE_ORANGE, 12));
    s.Fill(x + 5, 6, 7, 5, Col(HUE_BLUE, 8));
    s.Line(x + 6, 11, x + 5, 13, Col(HUE_BROWN, 5));
    s.Line(x + 10, 11, x + 11, 13, Col(HUE_BROWN, 5));
}

void ItemLayer(cSheet& s, int x)
{
    s.Disc(x + 8, 7, 6, kBlack);
    s.Disc(x + 8, 7, 5, Col(HUE_YELLOW, 9));
    s.Fill(x + 7, 4, 2, 7, Col(HUE_ORANGE, 7));
}

// The "play" triangle pointing right, its left edge at x0.
void Triangle(cSheet& s, int x0, int h, uint8_t c)
{
    for (int i = 0; i <= h / 2; ++i)
        s.Line(x0 + i, 7 - (h / 2 - i), x0 + i, 7 + (h / 2 - i), c);
}

void PlayStage(cSheet& s, int x)
{
    Triangle(s, x + 4, 12, Col(HUE_GREEN, 9));
}

void PlayWholeGame(cSheet& s, int x)
{
    Triangle(s, x + 1, 10, Col(HUE_BLUE, 9));
    Triangle(s, x + 8, 10, Col(HUE_BLUE, 9));
}

// The world map's layers: a chip of grass and water, an event marker.
void WorldChipLayer(cSheet& s, int x)
{
    s.Fill(x + 1, 1, 14, 13, Col(HUE_GREEN, 8));
    s.Fill(x + 8, 7, 7, 7, Col(HUE_BLUE, 9));
    s.Frame(x + 1, 1, 14, 13, kBlack);
}

void WorldEventLayer(cSheet& s, int x)
{
    s.Disc(x + 8, 7, 6, kBlack);
    s.Disc(x + 8, 7, 5, Col(HUE_RED, 9));
    s.Fill(x + 7, 4, 2, 7, Col(HUE_YELLOW, 11));
}

bool WriteStrip(const char* path, const ButtonFn* buttons, int count, const cPalEntry pal[256])
{
    cSheet strip(kButtonW * count, kButtonH, kFace);
    for (int i = 0; i < count; ++i)
        buttons[i](strip, i * kButtonW);
    return WriteBytes(path, strip.Bmp(pal));
}

} // namespace

bool WriteEditorToolbars()
{
    if (!SysCreateDirectory("e_bmp"))
        return false;
    cPalEntry pal[256];
    MakePalette(pal);
    const ButtonFn pens[] = {NormalPen, LinePen, RectPen, FillPen, ParamPen};
    const ButtonFn modes[] = {RightClickSheet, RightClickMenu};
    const ButtonFn layers[] = {BlockLayer, CharaLayer, ItemLayer};
    const ButtonFn plays[] = {PlayStage, PlayWholeGame};
    const ButtonFn worldLayers[] = {WorldChipLayer, WorldEventLayer};
    return WriteStrip("e_bmp\\ToolBar_Pen.bmp", pens, 5, pal) &&
           WriteStrip("e_bmp\\ToolBar_PltEdit.bmp", modes, 2, pal) &&
           WriteStrip("e_bmp\\ToolBar_Palette.bmp", layers, 3, pal) &&
           WriteStrip("e_bmp\\ToolBar_TestPlay.bmp", plays, 2, pal) &&
           WriteStrip("e_bmp\\ToolBar_WorldPalette.bmp", worldLayers, 2, pal);
}

} // namespace sample_game
