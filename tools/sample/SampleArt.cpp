/*
 * Draws the sample game's pictures from code and writes them under bmp, together with the palette
 * images and the blend tables. The drawing functions put palette indexes, not colours, into
 * sheets; the colours are joined to them when Save turns a sheet into a BMP with g_Pal. WriteArt
 * therefore builds that palette before it saves anything, then fills the sheets cell by cell and
 * writes them in turn. The cell positions worked out here are the layout by which a graphic number
 * is found in its sheet. CharaCell and ItemCell hand out single cells for other pictures and need
 * no palette.
 */
#include "tools/sample/SampleArt.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/platform/Sys.h"
#include "game/data/GameGlobals.h"
#include "tools/sample/SampleFiles.h"
#include "tools/sample/SampleGame.h"

namespace sample_game {

namespace {

struct cRgb {
    int r, g, b;
};

// Full colours of the twelve hue rows.
const cRgb kHues[HUE_COUNT] = {
    {220, 40, 40},  {240, 140, 30}, {250, 220, 50}, {150, 220, 50}, {40, 170, 60},  {30, 160, 140},
    {40, 200, 230}, {90, 150, 240}, {40, 60, 200},  {140, 60, 200}, {230, 90, 170}, {150, 95, 50},
};

cPalEntry Entry(int r, int g, int b)
{
    // Clamps each channel to 0 to 255 before the cast, which would otherwise wrap: 260 would come
    // out as 4.
    auto c = [](int v) { return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v); };
    return cPalEntry{c(r), c(g), c(b), 0};
}

// Shade s of a colour: 0 to 10 from dark to the full colour, 11 to 15
// toward white. Integer steps, so every build makes the same palette.
cPalEntry Shade(const cRgb& k, int s)
{
    // The factor runs from 1/91 at shade 0 to 91/91 at shade 10. For a red of 220, shade 5 gives
    // 220 * 46 / 91 = 111.
    if (s <= 10)
        return Entry(k.r * (1 + 9 * s) / 91, k.g * (1 + 9 * s) / 91, k.b * (1 + 9 * s) / 91);
    const int t = s - 10;  // 1 to 5
    // Moves t sixths of the way to white, so shade 15 still keeps a sixth of the hue: a channel of
    // 40 ends at 40 + 215 * 5 / 6 = 219.
    return Entry(k.r + (255 - k.r) * t / 6, k.g + (255 - k.g) * t / 6, k.b + (255 - k.b) * t / 6);
}

} // namespace

// Fills all 256 entries in a fixed order: the transparent magenta, 15 greys, the hue rows, the
// animated groups, then the single colours and a bluish grey ramp. A later write wins, so black
// has to be set after the hue rows. The drawing code relies on this layout, as it does arithmetic
// on indexes.
void MakePalette(cPalEntry pal[256])
{
    pal[0] = Entry(255, 0, 255);
    for (int i = 1; i < 16; ++i)
        pal[i] = Entry(i * 16, i * 16, i * 16);
    for (int h = 0; h < HUE_COUNT; ++h)
        for (int s = 0; s < 16; ++s)
            pal[Col(h, s)] = Shade(kHues[h], s);
    pal[kBlack] = Entry(0, 0, 0);
    // Eight groups of four that the colour animation turns: water, lava,
    // sky glints, grass, gold, crystal, fire, night.
    const cRgb groups[8] = {{40, 90, 220}, {230, 60, 20}, {120, 180, 250}, {60, 180, 60},
                            {240, 200, 40}, {160, 90, 230}, {250, 120, 30}, {30, 30, 90}};
    // The groups take entries 208 to 239, each with shades 6, 8, 10 and 12 of its colour. Water is
    // 208 to 211 and lava 212 to 215, the numbers that the block and map drawings use directly.
    for (int g = 0; g < 8; ++g)
        for (int k = 0; k < 4; ++k)
            pal[208 + g * 4 + k] = Shade(groups[g], 6 + k * 2);
    pal[kWhite] = Entry(255, 255, 255);
    pal[kTextYellow] = Entry(255, 250, 200);
    // A ramp with a little more blue than red and green, from (8, 8, 20) at 242 to (242, 242, 254)
    // at 255, so no channel needs clamping.
    for (int i = 242; i < 256; ++i)
        pal[i] = Entry((i - 242) * 18 + 8, (i - 242) * 18 + 8, (i - 242) * 18 + 20);
}

namespace {

// The palette that Save and the blend tables use. It is all zero until WriteArt fills it, so a
// sheet saved earlier would come out black.
cPalEntry g_Pal[256];
// The surface table's first background layer ("背景その1.bmp").
constexpr int kBackgroundLayerSurface = 55;

bool Save(const char* path, const cSheet& s)
{
    return WriteBytes(path, s.Bmp(g_Pal));
}

// A lighter copy of every pixel of a cell (the invincible flash).
void Lighten(cSheet& s, int x, int y, int w, int h)
{
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) {
            const uint8_t c = s.Get(i, j);
            // Works on the hue rows, where adding to an index brightens the colour. The step is
            // cut at shade 15 so that it can't run into the next hue: shade 9 becomes 14, shade 12
            // becomes 15. Transparent pixels, greys and the animated colours stay as they are.
            if (c >= 17 && c < 208) {
                const int shade = (c - 16) % 16;
                s.Set(i, j, static_cast<uint8_t>(c + (shade + 5 > 15 ? 15 - shade : 5)));
            } else if (c == kBlack) {
                // Black becomes a grey, so eyes and outlines brighten along with the rest of the
                // figure.
                s.Set(i, j, Grey(6));
            }
        }
}

// ---- characters, drawn facing left in a 32 x 32 cell ----

enum ePose { POSE_STAND, POSE_WALK_A, POSE_WALK_B, POSE_ATTACK, POSE_JUMP, POSE_HURT };

// Draws the two legs and boots shared by the hero and the knight. The pose sets how far apart the
// legs stand and how long they are; each boot hangs at the end of its leg, so a shorter leg also
// lifts the foot. With the full length of 5 the boot fills rows 29 and 30 of the cell.
void Legs(cSheet& s, int x, int y, ePose p, uint8_t leg, uint8_t boot)
{
    int l = 12, r = 18, lh = 5, rh = 5;
    if (p == POSE_WALK_A) {
        l = 9;
        r = 20;
    } else if (p == POSE_WALK_B) {
        l = 13;
        r = 17;
        // One pixel less lifts this foot, so the two walking frames differ in height as well as in
        // stride.
        rh = 4;
    } else if (p == POSE_JUMP) {
        l = 10;
        r = 19;
        lh = 3;
        rh = 4;
    }
    s.Fill(x + l, y + 24, 3, lh, leg);
    s.Fill(x + r, y + 24, 3, rh, leg);
    s.Fill(x + l - 1, y + 24 + lh, 4, 2, boot);
    s.Fill(x + r - 1, y + 24 + rh, 4, 2, boot);
}

// Builds the hero from back to front: each part covers the one before, so the cape must come
// before the body and the hair after the head. The figure faces left; callers that need it facing
// right mirror the finished cell.
void DrawHero(cSheet& s, int x, int y, ePose p)
{
    const uint8_t skin = Col(HUE_ORANGE, 13), hair = Col(HUE_BROWN, 6), tunic = Col(HUE_BLUE, 9);
    const uint8_t dark = Col(HUE_BLUE, 4), belt = Col(HUE_BROWN, 4), cape = Col(HUE_RED, 8);
    Legs(s, x, y, p, dark, belt);
    s.Fill(x + 19, y + 13, 5, 12, cape);                       // cape behind
    s.Fill(x + 11, y + 14, 10, 10, tunic);                     // body
    s.Fill(x + 11, y + 20, 10, 2, belt);
    s.Disc(x + 16, y + 9, 6, skin);                            // head
    s.Fill(x + 11, y + 2, 11, 4, hair);
    s.Fill(x + 19, y + 4, 3, 6, hair);
    s.Fill(x + 12, y + 8, 2, 2, kBlack);                       // eye (facing left)
    if (p == POSE_HURT) {
        s.Line(x + 11, y + 7, x + 14, y + 10, kBlack);
        s.Line(x + 14, y + 7, x + 11, y + 10, kBlack);
    }
    // The arm is either stretched out with the spark at the cell's left edge or hangs beside the
    // body, never both.
    if (p == POSE_ATTACK) {
        s.Fill(x + 3, y + 15, 9, 3, skin);                     // arm forward
        s.Fill(x + 0, y + 12, 3, 9, Col(HUE_YELLOW, 12));      // wand spark
        s.Set(x + 1, y + 11, kWhite);
    } else {
        s.Fill(x + 9, y + 15, 3, 7, skin);                     // arm down
    }
}

void DrawSlime(cSheet& s, int x, int y, ePose p)
{
    const uint8_t body = Col(HUE_GREEN, 9), light = Col(HUE_GREEN, 13), dark = Col(HUE_GREEN, 4);
    // Positive values make the body wider and flatter, negative ones narrower and taller. At 2 the
    // dark outline has radii 15 and 6 instead of 13 and 8, while the eyes and the highlight keep
    // their places.
    const int squash = p == POSE_WALK_A ? 2 : p == POSE_WALK_B ? -1 : p == POSE_JUMP ? -3 : 0;
    s.Ellipse(x + 16, y + 23 + squash / 2, 13 + squash, 8 - squash, dark);
    s.Ellipse(x + 16, y + 22 + squash / 2, 12 + squash, 7 - squash, body);
    s.Disc(x + 11, y + 18, 2, light);
    s.Fill(x + 9, y + 21, 3, 3, kWhite);
    s.Fill(x + 9, y + 22, 2, 2, kBlack);
    s.Fill(x + 16, y + 21, 3, 3, kWhite);
    s.Fill(x + 16, y + 22, 2, 2, kBlack);
    if (p == POSE_HURT)
        s.Line(x + 8, y + 26, x + 20, y + 26, kBlack);
}

void DrawFrog(cSheet& s, int x, int y, ePose p)
{
    const uint8_t body = Col(HUE_LIME, 8), belly = Col(HUE_YELLOW, 13), dark = Col(HUE_LIME, 3);
    // Negative is up. The lift is added to the body, belly, eyes and mouth but not to the legs, so
    // in a jump the body rises by 5 while the stretched legs stay below it.
    const int lift = p == POSE_JUMP ? -5 : p == POSE_WALK_A ? -1 : 0;
    if (p == POSE_JUMP) {
        s.Fill(x + 18, y + 22, 4, 9, dark);  // legs stretched
        s.Fill(x + 24, y + 22, 4, 9, dark);
    } else {
        s.Ellipse(x + 22, y + 27, 6, 3, dark);
    }
    s.Ellipse(x + 16, y + 22 + lift, 11, 7, body);
    s.Ellipse(x + 14, y + 25 + lift, 7, 3, belly);
    s.Disc(x + 9, y + 14 + lift, 4, body);
    s.Disc(x + 17, y + 14 + lift, 4, body);
    s.Disc(x + 9, y + 14 + lift, 2, kBlack);
    s.Disc(x + 17, y + 14 + lift, 2, kBlack);
    s.Line(x + 6, y + 21 + lift, x + 12, y + 22 + lift, kBlack);
}

void DrawTurret(cSheet& s, int x, int y, ePose p)
{
    const uint8_t shell = Col(HUE_VIOLET, 7), rim = Col(HUE_VIOLET, 3), metal = Grey(9);
    // Pushes the barrel 3 pixels toward the body when firing. The barrel is drawn before the
    // shell, so the shell hides the end that slides in.
    const int recoil = p == POSE_ATTACK ? 3 : 0;
    s.Fill(x + 2 + recoil, y + 14, 12, 6, metal);  // barrel pointing left
    s.Fill(x + 2 + recoil, y + 13, 2, 8, Grey(5));
    if (p == POSE_ATTACK)
        s.Disc(x + 2, y + 17, 3, Col(HUE_ORANGE, 12));
    s.Ellipse(x + 18, y + 20, 11, 9, rim);
    s.Ellipse(x + 18, y + 19, 10, 8, shell);
    s.Fill(x + 8, y + 27, 20, 4, Grey(4));  // base
    s.Fill(x + 15, y + 15, 3, 3, Col(HUE_YELLOW, 12));
    // A dark mark on the base jumps 3 pixels between the two walking frames, which is the turret's
    // only sign of movement.
    if (p == POSE_WALK_A || p == POSE_WALK_B)
        s.Fill(x + 9 + (p == POSE_WALK_A ? 0 : 3), y + 29, 3, 2, kBlack);
}

void DrawKnight(cSheet& s, int x, int y, ePose p)
{
    const uint8_t armour = Col(HUE_VIOLET, 5), plate = Col(HUE_VIOLET, 9), eye = Col(HUE_RED, 12);
    Legs(s, x, y, p, Grey(4), Grey(2));
    s.Fill(x + 9, y + 12, 14, 13, armour);
    s.Fill(x + 11, y + 14, 10, 4, plate);
    s.Fill(x + 10, y + 1, 12, 11, plate);          // helmet
    s.Fill(x + 10, y + 6, 12, 2, kBlack);          // visor
    s.Fill(x + 11, y + 6, 3, 2, eye);
    s.Fill(x + 20, y + 0, 3, 4, Col(HUE_RED, 8));  // plume
    // The distance the arm is held back. Attacking drops it to 0, which moves the sword from x + 5
    // to x + 1.
    const int arm = p == POSE_ATTACK ? 0 : 4;
    // The width shrinks by as much as the start moves, so the shoulder end stays at x + 10 and the
    // arm does not come off the body.
    s.Fill(x + 2 + arm, y + 15, 8 - arm, 4, armour);
    s.Fill(x + 1 + arm, y + 4, 2, 16, Grey(12));   // sword
    s.Fill(x + arm, y + 18, 4, 2, Col(HUE_YELLOW, 9));
    if (p == POSE_HURT)
        s.Fill(x + 11, y + 6, 3, 2, kWhite);
}

void DrawBat(cSheet& s, int x, int y, ePose p)
{
    const uint8_t body = Col(HUE_PINK, 5), wing = Col(HUE_PINK, 3);
    // Raises the wing tips by 6 and the lower wing edge by half of that. One walking pose has it
    // and the other does not, so alternating the two makes the wings flap.
    const int up = (p == POSE_WALK_A || p == POSE_JUMP) ? -6 : 0;
    s.Line(x + 14, y + 16, x + 2, y + 10 + up, wing);
    s.Line(x + 14, y + 17, x + 3, y + 18 + up / 2, wing);
    s.Line(x + 18, y + 16, x + 30, y + 10 + up, wing);
    s.Line(x + 18, y + 17, x + 29, y + 18 + up / 2, wing);
    // Four lines fanning out from each shoulder fill the wing between its edges. The body disc
    // comes afterwards and covers the wing roots.
    for (int k = 0; k < 4; ++k) {
        s.Line(x + 14, y + 16 + k / 2, x + 3 + k, y + 11 + up + k, wing);
        s.Line(x + 18, y + 16 + k / 2, x + 29 - k, y + 11 + up + k, wing);
    }
    s.Disc(x + 16, y + 17, 6, body);
    s.Set(x + 13, y + 16, kWhite);
    s.Set(x + 17, y + 16, kWhite);
    s.Fill(x + 13, y + 11, 2, 2, body);
    s.Fill(x + 18, y + 11, 2, 2, body);
}

using DrawFn = void (*)(cSheet&, int, int, ePose);
// By chara graphic.
const DrawFn kCharaDraw[kCharaGraphics] = {nullptr, DrawHero, DrawSlime, DrawFrog, DrawTurret, DrawKnight, DrawBat};

// One row of a character sheet: 20 frames (layout in SampleArt.h).
void CharaRow(cSheet& s, int row, DrawFn draw)
{
    const int y = row * 32;
    const ePose poses[6] = {POSE_STAND, POSE_WALK_A, POSE_WALK_B, POSE_ATTACK, POSE_JUMP, POSE_HURT};
    // Each pose goes to frame f and again to frame f + 10, where it is lightened. Pose 2, for
    // instance, lands at x 64 and x 384. Frames 6 to 9 and 16 to 19 are not drawn here.
    for (int f = 0; f < 6; ++f) {
        draw(s, f * 32, y, poses[f]);
        draw(s, (f + 10) * 32, y, poses[f]);
        Lighten(s, (f + 10) * 32, y, 32, 32);
    }
}

// ---- blocks ----

void Speckle(cSheet& s, int x, int y, uint8_t c, int seed)
{
    // Scatters nine 2 x 2 specks by arithmetic instead of random numbers, so each run gives the
    // same picture. Offsets are 1 to 29, which keeps a speck inside the 32-pixel cell. Seed 1 puts
    // the first at (8, 6).
    for (int k = 0; k < 9; ++k) {
        const int px = (seed * 7 + k * 11) % 29 + 1, py = (seed * 5 + k * 13) % 29 + 1;
        s.Fill(x + px, y + py, 2, 2, c);
    }
}

void Bevel(cSheet& s, int x, int y, uint8_t face, uint8_t light, uint8_t dark)
{
    s.Fill(x, y, 32, 32, face);
    s.Fill(x, y, 32, 2, light);
    s.Fill(x, y, 2, 32, light);
    // The dark edges come last and so own the two corners where they meet the light ones.
    s.Fill(x, y + 30, 32, 2, dark);
    s.Fill(x + 30, y, 2, 32, dark);
}

void Bricks(cSheet& s, int x, int y, uint8_t face, uint8_t mortar)
{
    s.Fill(x, y, 32, 32, face);
    for (int r = 0; r < 4; ++r) {
        s.Fill(x, y + r * 8 + 7, 32, 1, mortar);
        // Odd courses shift by half a brick, so the joints stagger: at 0 and 16 in one course, at
        // 8 and 24 in the next.
        const int off = (r % 2) * 8;
        for (int c = 0; c < 3; ++c)
            s.Fill(x + off + c * 16, y + r * 8, 1, 7, mortar);
    }
}

void DrawBlock(cSheet& s, int g)
{
    // Graphics run down columns of 15 cells: 3 is at (0, 96) and 16 at (32, 32). The game can only
    // find a block if this matches how it reads the sheet.
    const int x = (g / 15) * 32, y = (g % 15) * 32;
    switch (g) {
    case BLOCK_GRASS:
        s.Fill(x, y, 32, 32, Col(HUE_BROWN, 6));
        Speckle(s, x, y, Col(HUE_BROWN, 3), 1);
        s.Fill(x, y, 32, 8, Col(HUE_GREEN, 9));
        // The tufts cycle through lengths 2, 3 and 4, which breaks up the lower edge of the grass.
        for (int k = 0; k < 8; ++k)
            s.Fill(x + k * 4 + 1, y + 8, 2, 2 + k % 3, Col(HUE_GREEN, 7));
        s.Fill(x, y, 32, 2, Col(HUE_GREEN, 13));
        break;
    case BLOCK_DIRT:
        s.Fill(x, y, 32, 32, Col(HUE_BROWN, 6));
        Speckle(s, x, y, Col(HUE_BROWN, 3), 2);
        Speckle(s, x, y, Col(HUE_BROWN, 8), 5);
        break;
    case BLOCK_BRICK:
        Bricks(s, x, y, Col(HUE_ORANGE, 6), Col(HUE_BROWN, 3));
        break;
    case BLOCK_STONE:
        Bevel(s, x, y, Grey(8), Grey(12), Grey(4));
        s.Frame(x + 6, y + 6, 20, 20, Grey(6));
        break;
    case BLOCK_CASTLE_WALL:
        Bricks(s, x, y, Col(HUE_VIOLET, 2), Col(HUE_VIOLET, 1));
        break;
    case BLOCK_ITEM_BOX:
        Bevel(s, x, y, Col(HUE_YELLOW, 9), Col(HUE_YELLOW, 13), Col(HUE_ORANGE, 4));
        s.Text(x + 11, y + 6, "?", 2, Col(HUE_BROWN, 3));
        break;
    case BLOCK_USED_BOX:
        Bevel(s, x, y, Col(HUE_BROWN, 5), Col(HUE_BROWN, 8), Col(HUE_BROWN, 2));
        break;
    case BLOCK_SPIKES:
        for (int k = 0; k < 4; ++k)
            for (int j = 0; j < 16; ++j)
                s.Fill(x + k * 8 + j / 4, y + 16 + j, 8 - (j / 4) * 2, 1, j < 2 ? Grey(14) : Grey(9));
        s.Fill(x, y + 30, 32, 2, Grey(5));
        break;
    case BLOCK_SPRING:
        s.Fill(x + 2, y + 4, 28, 5, Col(HUE_RED, 9));
        for (int k = 0; k < 4; ++k)
            s.Line(x + 6, y + 10 + k * 5, x + 26, y + 12 + k * 5, Grey(11));
        s.Fill(x + 2, y + 28, 28, 4, Grey(6));
        break;
    case BLOCK_CLOUD:
        s.Ellipse(x + 16, y + 10, 15, 8, Grey(13));
        s.Ellipse(x + 16, y + 9, 14, 7, kWhite);
        break;
    case BLOCK_ICE:
        Bevel(s, x, y, Col(HUE_CYAN, 11), Col(HUE_CYAN, 14), Col(HUE_CYAN, 6));
        s.Line(x + 6, y + 24, x + 14, y + 8, kWhite);
        break;
    case BLOCK_BRIDGE:
        s.Fill(x, y, 32, 10, Col(HUE_BROWN, 8));
        for (int k = 0; k < 4; ++k)
            s.Fill(x + k * 8, y, 1, 10, Col(HUE_BROWN, 3));
        s.Fill(x, y + 10, 32, 1, Col(HUE_BROWN, 2));
        break;
    case BLOCK_LAVA:
        // Diagonal bands over the four lava entries, 212 to 215. The pixels hold the animated
        // indexes themselves, so turning those colours makes the lava flow without a second frame.
        // At i 9, j 13 the sum is 2 + 2, which wraps to 212.
        for (int j = 0; j < 32; ++j)
            for (int i = 0; i < 32; ++i)
                s.Set(x + i, y + j, static_cast<uint8_t>(212 + ((i / 4 + j / 6) % 4)));
        break;
    case BLOCK_WATER:
        // The same banding over the water entries, 208 to 211, with other band sizes.
        for (int j = 0; j < 32; ++j)
            for (int i = 0; i < 32; ++i)
                s.Set(x + i, y + j, static_cast<uint8_t>(208 + ((i / 5 + j / 4) % 4)));
        break;
    case BLOCK_GOAL_BASE:
        Bevel(s, x, y, Col(HUE_TEAL, 8), Col(HUE_TEAL, 12), Col(HUE_TEAL, 3));
        s.Text(x + 4, y + 12, "END", 1, kWhite);
        break;
    // A graphic without a drawing leaves its cell as the sheet was, without an error.
    default:
        break;
    }
}

// ---- items (two frames of 32 x 32 per item) ----

void DrawItem(cSheet& s, int g, int frame, int size)
{
    // An item takes two cells side by side, one per frame, so a column of 15 items is two cells
    // wide. At size 16, graphic 3 in frame 1 is at (16, 48).
    const int cell = size, x = (g / 15) * cell * 2 + frame * cell, y = (g % 15) * cell;
    const int c = cell / 2, k = cell / 32 ? 1 : 0;  // k: full size
    // Measures are given for the 32-pixel cell and halved for the small one, rounding down: px(5)
    // is 2 and px(1) is 0. This is why some thin parts add 1 after scaling.
    auto px = [&](int v) { return k ? v : v / 2; };
    switch (g) {
    case ITEM_COIN: {
        const int rx = frame ? px(5) : px(10);
        s.Ellipse(x + c, y + c, rx, px(11), Col(HUE_ORANGE, 8));
        // The small coin's second frame has a radius of 2, where taking off the rim would leave 0;
        // the test keeps the inner ellipse at 1.
        s.Ellipse(x + c, y + c, rx > 2 ? rx - 2 : 1, px(9), Col(HUE_YELLOW, 11));
        s.Fill(x + c - px(1), y + c - px(5), px(2) + 1, px(10), Col(HUE_YELLOW, 14));
        break;
    }
    case ITEM_HEART: {
        // The heart beats by one pixel of radius. In the small size both 7 and 6 halve to 3, so
        // its two frames are alike.
        const int r = frame ? px(6) : px(7);
        s.Disc(x + c - r + 1, y + c - px(3), r, Col(HUE_RED, 9));
        s.Disc(x + c + r - 1, y + c - px(3), r, Col(HUE_RED, 9));
        // The rows below the discs lose a pixel at each side to form the point. With radius 7 they
        // shrink from 26 to 4 pixels; with radius 6 the last one reaches 0, so the width does not
        // go negative.
        for (int j = 0; j < px(12); ++j)
            s.Fill(x + c - 2 * r + j + 1, y + c - px(1) + j, 4 * r - 2 * j - 2, 1, Col(HUE_RED, 9));
        s.Disc(x + c - r, y + c - px(5), px(2), Col(HUE_RED, 13));
        break;
    }
    case ITEM_GOAL: {
        s.Fill(x + px(8), y + px(2), px(3) + 1, cell - px(2), Grey(12));
        s.Disc(x + px(9), y + px(3), px(3), Col(HUE_YELLOW, 11));
        const int wave = frame ? px(2) : 0;
        s.Fill(x + px(11), y + px(5) + wave, px(17), px(11), Col(HUE_GREEN, 9));
        s.Fill(x + px(11), y + px(5) + wave, px(17), px(2) + 1, Col(HUE_GREEN, 13));
        break;
    }
    case ITEM_LIFE: {
        s.Ellipse(x + c, y + c - px(2), px(12), px(9), Col(HUE_GREEN, 8));
        s.Disc(x + c - px(5), y + c - px(5), px(3), kWhite);
        s.Disc(x + c + px(6), y + c - px(4), px(2), kWhite);
        s.Fill(x + c - px(6), y + c + px(5), px(12), px(8), Col(HUE_ORANGE, 13));
        // The label's position and font size are not scaled by px, so it is drawn on the full-size
        // item only.
        if (k)
            s.Text(x + 7, y + 21, frame ? "UP" : "1UP", 1, Col(HUE_GREEN, 3));
        break;
    }
    case ITEM_GEM: {
        const int w = frame ? px(8) : px(10);
        // The upper half widens from a single pixel and the lower half narrows again from 2 * w +
        // 1. With w 8 the row at j 5 reaches 4 pixels to each side, 9 in all. The smaller w of the
        // second frame makes the gem seem to turn.
        for (int j = 0; j < px(10); ++j)
            s.Fill(x + c - j * w / px(10), y + c - px(10) + j, 2 * (j * w / px(10)) + 1, 1, Col(HUE_CYAN, 9));
        for (int j = 0; j < px(10); ++j)
            s.Fill(x + c - (px(10) - j) * w / px(10), y + c + j, 2 * ((px(10) - j) * w / px(10)) + 1, 1,
                   Col(HUE_CYAN, 6));
        s.Set(x + c - px(3), y + c - px(3), kWhite);
        break;
    }
    case ITEM_CROWN: {
        // A gold band with three points, a jewel in the middle one that
        // glints in the second frame.
        const uint8_t gold = Col(HUE_YELLOW, 10), shade = Col(HUE_ORANGE, 7);
        s.Fill(x + px(6), y + px(18), px(21), px(7), gold);
        s.Fill(x + px(6), y + px(24), px(21), px(2) + 1, shade);
        for (int p = 0; p < 3; ++p) {
            const int tip = x + px(6) + p * px(8);
            for (int j = 0; j < px(10); ++j)
                s.Fill(tip + j / 3, y + px(18) - j, px(4) - 2 * (j / 3) + 1, 1, gold);
            s.Disc(tip + px(2), y + px(7), px(2), Col(HUE_YELLOW, 14));
        }
        s.Disc(x + c, y + px(21), px(2), frame ? kWhite : Col(HUE_RED, 9));
        break;
    }
    default:
        break;
    }
}

// ---- shots (16 x 16, two frames) ----

void DrawShot(cSheet& s, int g, int frame)
{
    // Shots stand 30 to a column, not 15, as their cells are 16 pixels high, and each column holds
    // both frames. Graphic 31 in frame 1 would be at (48, 16).
    const int x = (frame + (g / 30) * 2) * 16, y = (g % 30) * 16;
    switch (g) {
    case SHOT_HERO:
        s.Disc(x + 8, y + 8, frame ? 4 : 5, Col(HUE_YELLOW, 12));
        s.Disc(x + 8, y + 8, 2, kWhite);
        s.Line(x + 1, y + 8, x + 15, y + 8, Col(HUE_YELLOW, 14));
        // The upright ray is in the second frame only, so the shot twinkles between a bar and a
        // cross.
        if (frame)
            s.Line(x + 8, y + 1, x + 8, y + 15, Col(HUE_YELLOW, 14));
        break;
    case SHOT_FIRE:
        s.Disc(x + 8, y + 8, 6, Col(HUE_RED, 8));
        s.Disc(x + 7 + frame, y + 7, 4, Col(HUE_ORANGE, 11));
        s.Disc(x + 6 + frame, y + 7, 2, Col(HUE_YELLOW, 14));
        break;
    case SHOT_ORB:
        s.Disc(x + 8, y + 8, 7, Col(HUE_VIOLET, 5));
        s.Disc(x + 8, y + 8, frame ? 4 : 5, Col(HUE_PINK, 11));
        s.Set(x + 6, y + 6, kWhite);
        break;
    default:
        break;
    }
}

} // namespace

cSheet CharaCell(int graphic)
{
    cSheet s(32, 32);
    // Graphic 0 has a null entry in the drawing table, so it must be kept out along with numbers
    // beyond the table; either gives an empty cell.
    if (graphic > 0 && graphic < kCharaGraphics)
        kCharaDraw[graphic](s, 0, 0, POSE_STAND);
    return s;
}

cSheet ItemCell(int graphic)
{
    // DrawItem places an item by its number in a whole sheet, so it needs one of full height here,
    // from which a single cell is then cut.
    cSheet sheet(64, 480), s(32, 32);
    if (graphic > 0 && graphic < kItemGraphics) {
        DrawItem(sheet, graphic, 0, 32);
        // The source position repeats DrawItem's arithmetic for frame 0 at size 32 and has to
        // change with it. Graphic 2, for example, is cut from (0, 64).
        s.Paste(sheet, (graphic / 15) * 64, (graphic % 15) * 32, 32, 32, 0, 0);
    }
    return s;
}

namespace {

// ---- fixed pictures ----

cSheet TitlePicture()
{
    cSheet s(640, 480);
    for (int y = 0; y < 480; ++y)
        s.Fill(0, y, 640, 1, Col(HUE_SKY, 4 + y * 8 / 480));
    // Multiplying and wrapping spreads 40 stars over the top 200 rows, the same ones in each run:
    // star 5 is at (105, 15).
    for (int k = 0; k < 40; ++k)
        s.Set((k * 149) % 640, (k * 83) % 200, kWhite);
    // Hills, a castle on the right, the ground.
    for (int x = 0; x < 640; ++x) {
        // Both ridges are triangle waves filled down to the bottom edge. The far one runs from y
        // 300 to 340, the near one from 350 to 383, and the near one is painted second so that it
        // covers the far one.
        const int h1 = 300 + ((x * 7) % 160 < 80 ? (x * 7) % 80 : 80 - (x * 7) % 80) / 2;
        s.Fill(x, h1, 1, 480 - h1, Col(HUE_GREEN, 5));
        const int h2 = 350 + ((x * 3 + 40) % 200 < 100 ? (x * 3 + 40) % 100 : 100 - (x * 3 + 40) % 100) / 3;
        s.Fill(x, h2, 1, 480 - h2, Col(HUE_GREEN, 8));
    }
    s.Fill(470, 220, 120, 130, Col(HUE_VIOLET, 3));
    for (int k = 0; k < 6; ++k)
        s.Fill(470 + k * 22, 208, 12, 12, Col(HUE_VIOLET, 3));
    s.Fill(510, 160, 40, 70, Col(HUE_VIOLET, 4));
    s.Fill(522, 300, 16, 50, kBlack);
    s.Fill(0, 420, 640, 60, Col(HUE_BROWN, 5));
    s.Fill(0, 420, 640, 6, Col(HUE_GREEN, 9));
    const char* name = "TARNWICK";
    // The dark copy, 4 pixels right and down, goes first so that the yellow name lies over its own
    // shadow.
    s.Text(320 - cSheet::TextWidth(name, 8) / 2 + 4, 84, name, 8, Col(HUE_BLUE, 2));
    s.Text(320 - cSheet::TextWidth(name, 8) / 2, 80, name, 8, Col(HUE_YELLOW, 12));
    const char* sub = "ADVENTURE";
    s.Text(320 - cSheet::TextWidth(sub, 4) / 2, 150, sub, 4, kWhite);
    // The hero and a slime on the ground.
    cSheet c(32, 32);
    DrawHero(c, 0, 0, POSE_WALK_A);
    // Draws the cell at double size by reading each source pixel twice in both directions. The
    // column is counted from 31 downward, which turns the hero to the right, toward the slime. The
    // 64 rows end at y 420, where the ground starts.
    for (int j = 0; j < 64; ++j)
        for (int i = 0; i < 64; ++i)
            if (const uint8_t v = c.Get(31 - i / 2, j / 2))
                s.Set(120 + i, 356 + j, v);
    cSheet e(32, 32);
    DrawSlime(e, 0, 0, POSE_STAND);
    for (int j = 0; j < 64; ++j)
        for (int i = 0; i < 64; ++i)
            if (const uint8_t v = e.Get(i / 2, j / 2))
                s.Set(300 + i, 356 + j, v);
    return s;
}

cSheet Sky(int hue, int top, int hills)
{
    cSheet s(640, 480);
    for (int y = 0; y < 480; ++y)
        s.Fill(0, y, 640, 1, Col(hue, top + y * 5 / 480));
    for (int x = 0; x < 640; ++x) {
        // The divisor sets how steep the hills are: 3 gives tops between y 330 and 383, 2 reaches
        // down to 410. A larger value makes them flatter.
        const int h = 330 + ((x + 50) % 320 < 160 ? (x + 50) % 160 : 160 - (x + 50) % 160) / hills;
        s.Fill(x, h, 1, 480 - h, Col(HUE_TEAL, 4));
    }
    for (int k = 0; k < 5; ++k) {
        // Odd clouds hang 50 pixels lower than even ones, and each gets a smaller white puff over
        // its tinted base.
        s.Ellipse(60 + k * 130, 80 + (k % 2) * 50, 40, 14, Col(hue, 14));
        s.Ellipse(80 + k * 130, 72 + (k % 2) * 50, 24, 12, kWhite);
    }
    return s;
}

cSheet CastleBack()
{
    cSheet s(640, 480);
    for (int y = 0; y < 480; ++y)
        s.Fill(0, y, 640, 1, Col(HUE_VIOLET, 1 + y * 2 / 480));
    for (int k = 0; k < 8; ++k) {
        s.Fill(k * 80 + 30, 60, 20, 120, Col(HUE_VIOLET, 4));  // windows
        // An ellipse centred on the window's top edge rounds it into an arch.
        s.Ellipse(k * 80 + 40, 60, 10, 10, Col(HUE_VIOLET, 4));
        s.Disc(k * 80 + 40, 260, 6, 220 + (k % 4));           // torches (colour animation)
        s.Fill(k * 80 + 38, 266, 4, 14, Col(HUE_BROWN, 4));
    }
    return s;
}

// Boxes show the sheet's top-left part at their size, up to the whole screen.
cSheet Window()
{
    cSheet s(640, 480);
    // Four flat bands of 120 rows, shades 2 to 5. As boxes show the top-left part, one of up to
    // 120 pixels in height is a single colour.
    for (int y = 0; y < 480; ++y)
        s.Fill(0, y, 640, 1, Col(HUE_BLUE, 2 + y / 120));
    return s;
}

cSheet StatusWindow()
{
    cSheet s(640, 20, Col(HUE_BLUE, 1));
    s.Fill(0, 0, 640, 1, Col(HUE_BLUE, 6));
    s.Fill(0, 19, 640, 1, kBlack);
    return s;
}

// One row of the title menu picture per menu kind.
cSheet GameMode()
{
    // The position in this list is the row in the picture, so the order has to follow the menu
    // kinds. If the count grew without a new label, the last pointer would be null and reach
    // TextWidth.
    const char* labels[kTitleMenuKinds] = {"NEW GAME", "CONTINUE", "CHALLENGE", "FREE PLAY", "REPLAY", "OPTION", "EXIT"};
    cSheet s(192, 32 * kTitleMenuKinds);
    for (int i = 0; i < kTitleMenuKinds; ++i) {
        s.Fill(2, i * 32 + 2, 188, 28, Col(HUE_BLUE, 3));
        s.Frame(2, i * 32 + 2, 188, 28, Col(HUE_SKY, 12));
        s.Text(96 - cSheet::TextWidth(labels[i], 2) / 2, i * 32 + 9, labels[i], 2, kTextYellow);
    }
    return s;
}

void Marker(cSheet& s, int x, int y, int facing, int step)
{
    // The hero in small, on the world map: facing 0 down, 1 up, 2 left, 3 right.
    cSheet c(32, 32);
    DrawHero(c, 0, 0, step ? POSE_WALK_A : POSE_STAND);
    for (int j = 0; j < 32; ++j)
        for (int i = 0; i < 32; ++i) {
            // The hero is drawn facing left, so only facing 3 needs mirroring. Facing 0 and 1
            // start from the same side view and are changed by the fills below.
            const int sx = facing == 3 ? 31 - i : i;
            if (const uint8_t v = c.Get(sx, j))
                s.Set(x + i, y + j, v);
        }
    // The patch covers the eye at (12, 8), so that the figure seems to look away.
    if (facing == 1)
        s.Fill(x + 11, y + 5, 11, 6, Col(HUE_BROWN, 6));  // back of the head
    // The side view has one eye; this adds the second one 6 pixels to its right.
    if (facing == 0)
        s.Fill(x + 18, y + 8, 2, 2, kBlack);              // both eyes
}

cSheet Accessory()
{
    cSheet s(256, 256);
    // Cursors.
    for (int j = 0; j < 20; ++j)
        s.Fill(6 + j / 2, 6 + j, 20 - j, 1, j < 2 ? kWhite : Col(HUE_YELLOW, 11));
    for (int j = 0; j < 12; ++j)
        s.Fill(64 + 2, 2 + j, 12 - j, 1, Col(HUE_YELLOW, 11));
    // Status symbols at y 32: total score, stage score, HP, SP, lives.
    s.Disc(8, 40, 6, Col(HUE_ORANGE, 10));
    s.Text(4, 37, "W", 1, kBlack);
    s.Disc(24, 40, 6, Col(HUE_YELLOW, 11));
    s.Text(20, 37, "S", 1, kBlack);
    s.Disc(36, 39, 3, Col(HUE_RED, 9));
    s.Disc(43, 39, 3, Col(HUE_RED, 9));
    s.Fill(34, 40, 12, 3, Col(HUE_RED, 9));
    s.Fill(36, 43, 8, 2, Col(HUE_RED, 9));
    s.Disc(56, 40, 6, Col(HUE_SKY, 10));
    s.Text(52, 37, "P", 1, kWhite);
    Marker(s, 64, 24, 0, 0);  // lives symbol (top half, clipped below)
    // Marker draws 32 rows from y 24 and so reaches down to y 55. This square has to be emptied
    // after it, or the feet would show there.
    s.Fill(64, 48, 16, 16, kTransparent);
    // Life icon at (0, 48).
    s.Disc(8, 55, 6, Col(HUE_ORANGE, 13));
    s.Fill(2, 48, 12, 4, Col(HUE_BROWN, 6));
    s.Fill(5, 54, 2, 2, kBlack);
    s.Fill(10, 54, 2, 2, kBlack);
    // World-map marker: down (0,64), up (64,64), right (0,96), left (64,96).
    const int cells[4][3] = {{0, 64, 0}, {64, 64, 1}, {0, 96, 3}, {64, 96, 2}};
    // Each facing has two frames side by side, standing and walking. The right-facing pair, for
    // example, is at (0, 96) and (32, 96).
    for (const auto& c : cells) {
        Marker(s, c[0], c[1], c[2], 0);
        Marker(s, c[0] + 32, c[1], c[2], 1);
    }
    // Gauges: frames (0,128) and (64,128), bars at y 144 and low bars at 160.
    for (int g = 0; g < 2; ++g) {
        // The first gauge is green and the second, 64 pixels to the right, is sky blue. Both use
        // the same red for the low bar.
        const int x = g * 64;
        s.Fill(x, 128, 50, 16, kBlack);
        s.Frame(x, 128, 50, 16, kWhite);
        s.Fill(x, 144, 50, 16, g ? Col(HUE_SKY, 10) : Col(HUE_GREEN, 10));
        s.Fill(x, 144, 50, 3, g ? Col(HUE_SKY, 13) : Col(HUE_GREEN, 13));
        s.Fill(x, 160, 50, 16, Col(HUE_RED, 9));
        s.Fill(x, 160, 50, 3, Col(HUE_RED, 12));
    }
    // Popup gauges over charas, 2 pixels a row from y 208: background, bar,
    // low bar, the part lost and the part gained.
    for (int g = 0; g < 2; ++g) {
        // The columns match the large gauges above, green at x 0 and sky blue at x 64, and so does
        // the width of 50.
        const int x = g * 64;
        s.Fill(x, 208, 50, 2, kBlack);
        s.Fill(x, 210, 50, 2, g ? Col(HUE_SKY, 12) : Col(HUE_GREEN, 12));
        s.Fill(x, 212, 50, 2, Col(HUE_RED, 10));
        s.Fill(x, 214, 50, 2, Col(HUE_ORANGE, 13));
        s.Fill(x, 216, 50, 2, kWhite);
    }
    return s;
}

// Symbol cells for the letters "a" to "z" in texts: 16 x 16 at 16-pixel steps
// (the symbol font's spacing), in a strip wide enough for the largest font.
cSheet Symbols()
{
    cSheet s(26 * 32, 32);
    for (int k = 0; k < 26; ++k) {
        // The strip is 832 pixels wide, but at 16-pixel steps the letters fill only the first 416.
        // Colours repeat after the twelve hues, so "m" has the colour of "a".
        const int x = k * 16;
        s.Disc(x + 8, 8, 7, Col(k % HUE_COUNT, 8));
        char t[2] = {static_cast<char>('A' + k), 0};
        s.Text(x + 6, 5, t, 1, kWhite);
    }
    return s;
}

cSheet Marks()
{
    cSheet s(160, 192);
    for (int k = 0; k < 120; ++k) {
        const int x = (k % 10) * 16, y = (k / 10) * 16;
        const uint8_t c = Col(k % HUE_COUNT, 10);
        // The shape changes every twelve marks and the hue with each mark, which gives 48
        // different ones. Mark 48 looks like mark 0 again.
        switch ((k / HUE_COUNT) % 4) {
        case 0: s.Disc(x + 8, y + 8, 5, c); break;
        case 1: s.Fill(x + 3, y + 3, 10, 10, c); break;
        case 2: s.Line(x + 3, y + 3, x + 12, y + 12, c); s.Line(x + 12, y + 3, x + 3, y + 12, c); break;
        default: s.Frame(x + 3, y + 3, 10, 10, c); break;
        }
    }
    return s;
}

cSheet Words()
{
    cSheet s(320, 160);
    auto banner = [&](int x, int y, int w, const char* text, uint8_t c) {
        // Centres the text in a cell of width w and draws the shadow first, 2 pixels right and
        // down, so that the coloured text covers it.
        s.Text(x + (w - cSheet::TextWidth(text, 3)) / 2 + 2, y + 7, text, 3, kBlack);
        s.Text(x + (w - cSheet::TextWidth(text, 3)) / 2, y + 5, text, 3, c);
    };
    banner(0, 0, 128, "STAGE", kWhite);
    banner(160, 0, 80, "READY", Col(HUE_YELLOW, 12));
    banner(0, 32, 128, "REPLAY", Col(HUE_SKY, 12));
    banner(0, 64, 128, "CLEAR!", Col(HUE_YELLOW, 12));
    banner(0, 96, 144, "GAMEOVER", Col(HUE_RED, 11));
    for (int d = 0; d < 10; ++d) {
        char t[2] = {static_cast<char>('0' + d), 0};
        // The digits have cells of 32 pixels in the last row, so digit d is found at x d * 32.
        s.Text(d * 32 + 10, 128 + 5, t, 3, kWhite);
    }
    return s;
}

cSheet Debug()
{
    cSheet s(160, 16);
    for (int d = 0; d < 10; ++d) {
        char t[2] = {static_cast<char>('0' + d), 0};
        s.Text(d * 16 + 5, 4, t, 1, kWhite);
    }
    return s;
}

void WorldChip(cSheet& s, int g)
{
    // Chips run along rows of five, not down columns as blocks do: chip 7 is at (64, 32).
    const int x = (g % 5) * 32, y = (g / 5) * 32;
    switch (g) {
    case CHIP_SEA:
        for (int j = 0; j < 32; ++j)
            for (int i = 0; i < 32; ++i)
                s.Set(x + i, y + j, static_cast<uint8_t>(208 + ((i / 6 + j / 5) % 4)));
        break;
    case CHIP_MOUNTAIN:
        s.Fill(x, y, 32, 32, Col(HUE_GREEN, 8));
        // Each row reaches two thirds of j to both sides of column 16, so at j 12 it covers
        // columns 8 to 24. The last row spans 1 to 31 and stays in the cell. The snow cap is laid
        // over the finished peak.
        for (int j = 0; j < 24; ++j)
            s.Fill(x + 16 - j * 2 / 3, y + 6 + j, j * 4 / 3 + 1, 1, Col(HUE_BROWN, 5));
        s.Fill(x + 14, y + 6, 5, 4, kWhite);
        break;
    case CHIP_FOREST:
        s.Fill(x, y, 32, 32, Col(HUE_GREEN, 8));
        s.Disc(x + 9, y + 11, 7, Col(HUE_GREEN, 4));
        s.Disc(x + 22, y + 17, 7, Col(HUE_GREEN, 5));
        s.Fill(x + 8, y + 18, 2, 6, Col(HUE_BROWN, 4));
        s.Fill(x + 21, y + 24, 2, 6, Col(HUE_BROWN, 4));
        break;
    case CHIP_CLIFF:
        s.Fill(x, y, 32, 32, Grey(6));
        s.Line(x + 4, y + 8, x + 28, y + 12, Grey(3));
        s.Line(x + 2, y + 22, x + 26, y + 18, Grey(3));
        break;
    case CHIP_LAVA:
        for (int j = 0; j < 32; ++j)
            for (int i = 0; i < 32; ++i)
                s.Set(x + i, y + j, static_cast<uint8_t>(212 + ((i / 5 + j / 7) % 4)));
        break;
    case CHIP_GRASS:
        s.Fill(x, y, 32, 32, Col(HUE_GREEN, 9));
        for (int k = 0; k < 6; ++k)
            s.Fill(x + (k * 11) % 29, y + (k * 7) % 29, 2, 2, Col(HUE_GREEN, 11));
        break;
    case CHIP_ROAD:
        s.Fill(x, y, 32, 32, Col(HUE_GREEN, 9));
        // The two bands cross and run to all four edges, so neighbouring road chips join in any
        // direction without separate corner pieces.
        s.Fill(x + 8, y, 16, 32, Col(HUE_YELLOW, 8));
        s.Fill(x, y + 8, 32, 16, Col(HUE_YELLOW, 8));
        break;
    case CHIP_SAND:
        s.Fill(x, y, 32, 32, Col(HUE_YELLOW, 12));
        break;
    case CHIP_BRIDGE:
        s.Fill(x, y, 32, 32, Col(HUE_BROWN, 8));
        for (int k = 0; k < 4; ++k)
            s.Fill(x + k * 8, y, 1, 32, Col(HUE_BROWN, 3));
        break;
    case CHIP_FLOOR:
        s.Fill(x, y, 32, 32, Grey(9));
        s.Frame(x, y, 32, 32, Grey(6));
        break;
    default:
        break;
    }
}

cSheet WorldEvents()
{
    cSheet s(64, 32 * kWorldEventGraphics);
    // The left column shows an event not yet cleared, the right one the same event cleared, told
    // apart by colour.
    for (int cleared = 0; cleared < 2; ++cleared) {
        const int x = cleared * 32;
        const uint8_t dot = cleared ? Col(HUE_SKY, 10) : Col(HUE_RED, 9);
        // Row 0: a world; row 1: a castle; row 2: a gate (wall); row 3: a signpost (road).
        s.Disc(x + 16, 16, 9, kBlack);
        s.Disc(x + 16, 16, 8, dot);
        s.Disc(x + 14, 13, 3, kWhite);
        s.Fill(x + 6, 32 + 10, 20, 18, cleared ? Col(HUE_VIOLET, 9) : Col(HUE_VIOLET, 4));
        for (int k = 0; k < 3; ++k)
            s.Fill(x + 6 + k * 8, 32 + 6, 4, 4, cleared ? Col(HUE_VIOLET, 9) : Col(HUE_VIOLET, 4));
        s.Fill(x + 13, 32 + 20, 6, 8, kBlack);
        s.Fill(x + 4, 64 + 4, 24, 24, cleared ? Col(HUE_GREEN, 9) : Grey(5));
        s.Frame(x + 4, 64 + 4, 24, 24, kBlack);
        // The signpost looks the same in both columns.
        s.Fill(x + 15, 96 + 10, 2, 18, Col(HUE_BROWN, 4));
        s.Fill(x + 8, 96 + 6, 16, 8, Col(HUE_BROWN, 8));
    }
    return s;
}

// Two small effect strips of the database: a hit spark and a puff.
cSheet SparkEffect()
{
    cSheet s(32 * 4, 32);
    for (int f = 0; f < 4; ++f) {
        // The rays grow through lengths 4, 7, 10 and 13 and start at half their length, so the
        // middle opens as the spark spreads. 13 is still within the 16 pixels from centre to cell
        // edge.
        const int r = 4 + f * 3;
        for (int k = 0; k < 8; ++k) {
            const int dx[8] = {1, 1, 0, -1, -1, -1, 0, 1}, dy[8] = {0, 1, 1, 1, 0, -1, -1, -1};
            s.Line(f * 32 + 16 + dx[k] * (r / 2), 16 + dy[k] * (r / 2), f * 32 + 16 + dx[k] * r, 16 + dy[k] * r,
                   f < 2 ? Col(HUE_YELLOW, 13) : Col(HUE_ORANGE, 9));
        }
    }
    return s;
}

cSheet PuffEffect()
{
    cSheet s(32 * 4, 32);
    for (int f = 0; f < 4; ++f) {
        s.Disc(f * 32 + 16, 16, 5 + f * 3, Grey(13 - f * 2));
        // In the last two frames the inner disc erases instead of painting, which turns the puff
        // into a ring 3 pixels thick. It has to follow the grey disc for that.
        s.Disc(f * 32 + 16, 16, 2 + f * 3, f > 1 ? kTransparent : kWhite);
    }
    return s;
}

cSheet ClearPicture()
{
    cSheet s(320, 96, Col(HUE_BLUE, 2));
    s.Frame(0, 0, 320, 96, kWhite);
    s.Frame(3, 3, 314, 90, Col(HUE_SKY, 10));
    s.Text(160 - cSheet::TextWidth("THE END", 5) / 2, 16, "THE END", 5, Col(HUE_YELLOW, 12));
    s.Text(160 - cSheet::TextWidth("THANK YOU FOR PLAYING", 2) / 2, 66, "THANK YOU FOR PLAYING", 2, kWhite);
    return s;
}

// A sword blade image (left-facing and right-facing) for the database's sword type.
cSheet Sword(bool right)
{
    cSheet s(64, 32);
    for (int k = 0; k < 2; ++k) {
        const int x = k * 32;
        s.Fill(x + 2, 14, 24, 4, Grey(13));
        s.Fill(x + 26, 11, 3, 10, Col(HUE_YELLOW, 9));
        s.Fill(x + 29, 14, 3, 4, Col(HUE_BROWN, 5));
        // The second frame adds a white gleam above the blade.
        if (k)
            s.Line(x + 2, 12, x + 24, 12, kWhite);
    }
    if (!right)
        return s;
    cSheet m(64, 32);
    // Mirrors each 32-pixel cell by itself. Turning the whole sheet would also swap the two
    // frames. Column 40 is read from 32 + 31 - 8 = 55.
    for (int j = 0; j < 32; ++j)
        for (int i = 0; i < 64; ++i)
            m.Set(i, j, s.Get((i / 32) * 32 + 31 - i % 32, j));
    return m;
}

// Blend table: the palette index nearest to colour b drawn half over colour
// a, found through a 16-level colour cube of the palette.
std::vector<uint8_t> BlendTable(const cPalEntry pal[256])
{
    std::vector<uint8_t> cube(16 * 16 * 16);
    for (int r = 0; r < 16; ++r)
        for (int g = 0; g < 16; ++g)
            for (int b = 0; b < 16; ++b) {
                // Multiplying by 17 spreads levels 0 to 15 evenly over 0 to 255.
                const int cr = r * 17, cg = g * 17, cb = b * 17;
                int best = 1, bestD = 1 << 30;
                for (int i = 1; i < 256; ++i) {  // 0 is the transparent colour
                    const int dr = pal[i].m_cbRed - cr, dg = pal[i].m_cbGreen - cg, db = pal[i].m_cbBlue - cb;
                    // A weighted squared distance in which green counts most and blue least. Its
                    // largest value is 9 * 255 * 255, well below the starting bestD. On a tie the
                    // lower index stays.
                    const int d = dr * dr * 3 + dg * dg * 4 + db * db * 2;
                    if (d < bestD) {
                        bestD = d;
                        best = i;
                    }
                }
                cube[(r * 16 + g) * 16 + b] = static_cast<uint8_t>(best);
            }
    std::vector<uint8_t> t(65536);
    for (int a = 0; a < 256; ++a)
        for (int b = 0; b < 256; ++b) {
            // The plain average of both colours, so the table reads the same with a and b swapped.
            // Index 0 is mixed like any other colour here, although the result is never 0.
            const int r = (pal[a].m_cbRed + pal[b].m_cbRed) / 2, g = (pal[a].m_cbGreen + pal[b].m_cbGreen) / 2,
                      bl = (pal[a].m_cbBlue + pal[b].m_cbBlue) / 2;
            // Rounds each channel to the nearest of the 16 levels before the look-up: 100 gives
            // 1627 / 255 = 6, which stands for 102. This way the palette is searched 4096 times
            // and not 65536.
            t[a * 256 + b] = cube[((r * 15 + 127) / 255 * 16 + (g * 15 + 127) / 255) * 16 + (bl * 15 + 127) / 255];
        }
    return t;
}

// The palette of palette choice n as the game builds it from the image: 0 to
// 11 the twelve hue rows turned by n rows, 12 to 23 one row everywhere.
void PaletteChoice(const cPalEntry base[256], int n, cPalEntry out[256])
{
    // Copies everything first, so the greys below 16 and the entries from 208 stay the same in
    // each choice. The two arrays must not overlap, as base is still read while out is written.
    std::memcpy(out, base, 256 * sizeof(cPalEntry));
    for (int i = 16; i < 208; ++i) {
        const int k = i - 16;
        // Turning by whole rows keeps each entry's shade. Choice 1 takes entry 16 from 32, and its
        // last row wraps round to the first. Choice 12 uses entries 16 to 31 everywhere and choice
        // 23 entries 192 to 207; a choice of 24 would read past the hue rows.
        if (n < 12)
            out[i] = base[16 + (k + n * 16) % 192];
        else
            out[i] = base[(n - 11) * 16 + k % 16];
    }
}

} // namespace

// Writes everything relative to the current folder and stops with false at the first folder or
// file that fails, leaving what was written before it in place. The order matters in two spots:
// the palette comes before any save, and the finished character sheet is used again for the
// recoloured ones.
bool WriteArt()
{
    MakePalette(g_Pal);
    for (const char* d : {"bmp", "bmp\\plt", "bmp\\back", "bmp\\effect", "bmp\\picture", "bmp\\sword", "bmp\\hbt",
                          "bmp\\chara_sp"})
        if (!SysCreateDirectory(d))
            return false;

    // The palette image, 16 x 24 pixels: rows 8 to 23 show each entry (the
    // game reads its colours there at 16 and 32 bits per pixel); the rows
    // above are entry 0, so the top-left pixel gives the transparent colour.
    cSheet plt(16, 24);
    // Sixteen entries to a row: entry 35 is the pixel at (3, 10), entry 255 the last one at (15,
    // 23).
    for (int i = 0; i < 256; ++i)
        plt.Set(i % 16, 8 + i / 16, static_cast<uint8_t>(i));
    if (!Save("bmp\\plt\\Palette.bmp", plt))
        return false;
    // The editor's bitmap converter turns pictures to the game's colours:
    // the same palette.
    if (!Save("bmp\\plt\\Palette2.bmp", plt))
        return false;

    cSheet blocks(64, 480);
    // Graphics count from 1 here and in the next three sheets, so cell 0 stays empty. For
    // characters it must, as entry 0 of the drawing table is null.
    for (int g = 1; g < kBlockGraphics; ++g)
        DrawBlock(blocks, g);

    cSheet charas(640, 480);
    for (int g = 1; g < kCharaGraphics; ++g)
        CharaRow(charas, g, kCharaDraw[g]);

    // The small sheet has half the size in both directions and the same arrangement, so one
    // DrawItem call per size fills both.
    cSheet items(64, 480), mini(32, 240);
    for (int g = 1; g < kItemGraphics; ++g)
        for (int f = 0; f < 2; ++f) {
            DrawItem(items, g, f, 32);
            DrawItem(mini, g, f, 16);
        }

    cSheet shots(32, 480);
    for (int g = 1; g < kShotGraphics; ++g)
        for (int f = 0; f < 2; ++f)
            DrawShot(shots, g, f);

    cSheet chips(160, 64);
    // World chips start at 0, unlike the graphics above: the first cell holds a real chip.
    for (int g = 0; g < kWorldChipGraphics; ++g)
        WorldChip(chips, g);

    const struct {
        const char* path;
        cSheet sheet;
    } files[] = {
        {"bmp\\Debug.bmp", Debug()},
        {"bmp\\Block.bmp", blocks},
        {"bmp\\Character1.bmp", charas},
        {"bmp\\Shot.bmp", shots},
        {"bmp\\Item.bmp", items},
        {"bmp\\Item_Mini.bmp", mini},
        {"bmp\\Mark.bmp", Marks()},
        {"bmp\\Window.bmp", Window()},
        {"bmp\\StatusWindow.bmp", StatusWindow()},
        {"bmp\\Title.bmp", TitlePicture()},
        {"bmp\\GameMode.bmp", GameMode()},
        {"bmp\\Accessory.bmp", Accessory()},
        {"bmp\\Symbol.bmp", Symbols()},
        {"bmp\\Word.bmp", Words()},
        {"bmp\\WorldMapChip.bmp", chips},
        {"bmp\\WorldEvent.bmp", WorldEvents()},
        {"bmp\\back\\Sky.bmp", Sky(HUE_SKY, 9, 3)},
        {"bmp\\back\\Dusk.bmp", Sky(HUE_ORANGE, 8, 2)},
        {"bmp\\back\\Castle.bmp", CastleBack()},
        {"bmp\\effect\\Spark.bmp", SparkEffect()},
        {"bmp\\effect\\Puff.bmp", PuffEffect()},
        {"bmp\\picture\\TheEnd.bmp", ClearPicture()},
        {"bmp\\sword\\SwordL.bmp", Sword(false)},
        {"bmp\\sword\\SwordR.bmp", Sword(true)},
    };
    // The list holds its sheets by value, so all of them are complete before the first one is
    // written.
    for (const auto& f : files)
        if (!Save(f.path, f.sheet))
            return false;

    // The optional pictures of the surface table, so that the game finds
    // every file it looks for: further character sheets (the first one in
    // other colours, for authors to use), the world map's background and the
    // placeholders of the eight background layers.
    for (int sheet = 2; sheet <= 8; ++sheet) {
        // Starts from the original sheet each time, so the colour shifts do not add up from one
        // sheet to the next.
        cSheet other = charas;
        for (int y = 0; y < other.Height(); ++y)
            for (int x = 0; x < other.Width(); ++x) {
                const uint8_t c = other.Get(x, y);
                // Moves the hue by whole rows and keeps the shade, wrapping inside the 192 hue
                // entries: in sheet 2, entry 50 becomes 66 and entry 207 becomes 31. Black is left
                // out so that eyes and outlines stay black.
                if (c >= 16 && c < 208 && c != kBlack)
                    other.Set(x, y, static_cast<uint8_t>(16 + (c - 16 + (sheet - 1) * 16) % 192));
            }
        char path[32];
        std::snprintf(path, sizeof path, "bmp\\Character%d.bmp", sheet);
        if (!Save(path, other))
            return false;
    }
    cSheet sea(640, 480);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            sea.Set(x, y, static_cast<uint8_t>(208 + ((x / 16 + y / 12) % 4)));
    if (!Save("bmp\\WorldBack.bmp", sea))
        return false;
    // The built definitions: the play scene renames the layers of the
    // global table after the stage it plays.
    static DDSURFACEINFO defs[kSurfaceCount];
    // Has to run before the loop below, which takes the file names from this table.
    FillSurfaceDefinitions(defs);
    // Surfaces 55 to 62, one for each layer, get an empty 32 x 32 picture.
    for (int i = kBackgroundLayerSurface; i < kBackgroundLayerSurface + 8; ++i)
        if (!Save(defs[i].szFileName, cSheet(32, 32)))
            return false;

    // Blend tables of the 24 palette choices.
    for (int n = 0; n < 24; ++n) {
        // Each choice needs its own table, because the entry nearest to a blended colour depends
        // on the palette. A table has 65536 bytes, one for each pair of indexes, and choice 7 goes
        // to hbt07.dat.
        cPalEntry p[256];
        PaletteChoice(g_Pal, n, p);
        char path[32];
        std::snprintf(path, sizeof path, "bmp\\hbt\\hbt%02d.dat", n);
        if (!WriteBytes(path, BlendTable(p)))
            return false;
    }
    return true;
}

} // namespace sample_game
