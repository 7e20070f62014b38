// One frame of the play scene drawn onto the back buffer: the background
// layers, the block map, the objects by Z layer (player 1, items, charas),
// the front layers, the status window, the time limit and the banner line.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

#include "common/render/DDBlt.h"
#include "common/render/DDEffect.h"
#include "common/render/DDRender.h"
#include "common/render/Font.h"
#include "common/util/String.h"
#include "common/util/Timer.h"
#include "game/data/GameGlobals.h"
#include "game/data/MenuDisplay.h"
#include "game/data/SoundRequest.h"
#include "game/data/records/EdFlow.h"
#include "game/data/records/EdStage.h"
#include "game/data/records/EdSystem.h"
#include "game/data/records/StorySave.h"
#include "game/play/GameShot.h"
#include "game/play/GraphicRef.h"
#include "game/play/PlayScene.h"
#include "game/shell/ShellState.h"

namespace {
// Composes a frame from back to front, with Draw as the entry that fixes the order.
// UpdateBackgrounds moves the self-scrolling layers first, then the block map's two layers are
// drawn around the objects, and the status window, time limit and banner follow the screen effect.
// Blocks, items, shots and image layers are drawn in batches keyed by their sheet. Drawing also
// changes the game: finished messages are erased, dead charas are detached once their effect ends,
// and checking a block's conditions can mark its cell.
constexpr int32_t kScreenW = 640, kScreenH = 480;
constexpr int32_t kFillColour = 16;  // empty screen areas
constexpr int32_t kMaxTiles = 1000;  // rows or columns of one background layer
constexpr int32_t kStatusFont = 1, kSmallFont = 0;
constexpr int32_t kWarningSound = 13;

const char* SystemText(int32_t n)
{
    return SystemData.m_Texts.InRange(n) ? SystemData.m_Texts.At(n).c_str() : "";
}

// v mod m made non-negative (m > 0).
int32_t Wrap(int32_t v, int32_t m)
{
    // The remainder keeps the sign of v in C++: -10 % 640 is -10, which becomes 630.
    const int32_t r = v % m;
    return r < 0 ? r + m : r;
}

// The source origin of an image layer on one axis.
int32_t LayerOrigin(double scroll, int32_t origin, double offset, double speed, int32_t autoScroll)
{
    // The speed plays two parts. A self-scrolling layer follows the camera fully and has its speed
    // worked into the offset by UpdateBackgrounds; any other layer moves by speed times the
    // scroll, rounded to whole pixels first: 100.6 at speed 0.5 and origin 0 gives 101 * 0.5, cut
    // to 50. Results can be negative, so callers wrap them.
    if (autoScroll)
        return static_cast<int32_t>(scroll + offset - origin);
    return static_cast<int32_t>((static_cast<int32_t>(scroll + 0.5) - origin) * speed);
}
}

void cPlayScene::Draw(int32_t full, int32_t frozen, int32_t sound, int32_t banner)
{
    DDSURFACEDATA* target = &BackBuffer;
    // The composed shot sheets are blank again after a device loss.
    if (SurfaceTable[kComposedShotSheet].bLost || SurfaceTable[kComposedShotSheet + 1].bLost)
        BuildShotSheets();
    // A full-screen effect reads the finished frame back: it is drawn where
    // the renderer can read it.
    if (m_Screen.EffectRuns())
        DDSetVirtualBackBuffer(1);
    // Runs once per Draw, frozen or not, and ahead of both DrawBackgrounds calls so that back and
    // front layers use the same offsets.
    UpdateBackgrounds();
    DrawBackgrounds(target, 0);
    // While paused with this setting, the frame ends here with just the layers and the screen
    // colour. A nonzero full draws the whole scene regardless.
    if (!full && m_nState == 3 && SystemData.m_bHidePlacedOnPause) {
        DrawBackgrounds(target, 1);
        DrawScreenColor(frozen);
        return;
    }
    DrawPictures(target, 0, frozen);
    DrawBlockMap(target, 0);
    DrawObjects(target, frozen);
    DrawBlockMap(target, 1);
    DrawBackgrounds(target, 1);
    DrawSightOverlay(target);
    DrawPictures(target, 1, frozen);
    m_Pictures.DrawEffects(target, frozen);
    // A message whose Update answers true is finished; erase hands back the next iterator, so the
    // loop must not step on a second time.
    for (auto it = m_Messages.begin(); it != m_Messages.end();)
        it = it->Update(target, frozen) ? m_Messages.erase(it) : std::next(it);
    // Placed before the status window, time limit and banner, which therefore stay out of the
    // effect. DrawScreenColor comes last and does cover them.
    RunScreenEffect(frozen);
    if (PlayStage.m_bStatusWindow)
        DrawHud(target);
    DrawTimeLimit(target, sound);
    if (banner && (g_bStageFilePlay || g_bTestPlay)) {
        const char* text = SystemText(g_bStageFilePlay ? 26 : 25);
        // Centres the line at 16 pixels a character: 10 characters start at 320 - 80 = 240.
        Fonts[kStatusFont].Draw(target, 320 - 8 * CountChars(text), 456, text);
    }
    DrawScreenColor(frozen);
}

void cPlayScene::UpdateBackgrounds()
{
    const int32_t layers = std::min(PlayStage.m_Backgrounds.Count(), kBackLayerCount);
    for (int32_t i = 0; i < layers; ++i) {
        // A reference into PlayStage itself, so the offsets carry over from frame to frame.
        cEdBackground& l = PlayStage.m_Backgrounds.At(i);
        const DDSURFACEDATA& image = SurfaceTable[kBackSurface + i];
        if (l.m_bAutoX && image.nWidth > 0) {
            l.m_dOffsetX -= l.m_dSpeedX;
            // One correction per frame keeps the offset inside the image as long as the speed does
            // not exceed its width: at width 640, offset 1 and speed 3 give -2, then 638. The
            // vertical axis works the same way.
            if (l.m_dOffsetX < 0)
                l.m_dOffsetX += image.nWidth;
            else if (l.m_dOffsetX >= image.nWidth)
                l.m_dOffsetX -= image.nWidth;
        }
        if (l.m_bAutoY && image.nHeight > 0) {
            l.m_dOffsetY -= l.m_dSpeedY;
            if (l.m_dOffsetY < 0)
                l.m_dOffsetY += image.nHeight;
            else if (l.m_dOffsetY >= image.nHeight)
                l.m_dOffsetY -= image.nHeight;
        }
    }
}

void cPlayScene::DrawBackgrounds(DDSURFACEDATA* target, int32_t front)
{
    const int32_t layers = std::min(PlayStage.m_Backgrounds.Count(), kBackLayerCount);
    bool drew = false;
    for (int32_t i = 0; i < layers; ++i) {
        const cEdBackground& l = PlayStage.m_Backgrounds.At(i);
        if (!l.m_bVisible || (l.m_bFront != 0) != (front != 0))
            continue;
        // The first back layer covers the screen; every later one, and the
        // front layers, let the ones below show through.
        const int32_t flags = !front && !drew ? 0 : 1;
        if (l.m_bColorFill) {
            // The fill covers the whole screen, hiding the layers drawn before it, and counts as
            // the opaque base for later ones.
            DDFillRect(target, 0, 0, kScreenW, kScreenH, static_cast<uint32_t>(l.m_nColor));
            drew = true;
            continue;
        }
        DDSURFACEDATA* image = &SurfaceTable[kBackSurface + i];
        const int32_t w = image->nWidth, h = image->nHeight;
        // A layer without an image leaves drew untouched, so the next back layer still becomes the
        // opaque base.
        if (w <= 0 || h <= 0)
            continue;
        const cScrollAxis& ax = m_Screen.AxisX();
        const cScrollAxis& ay = m_Screen.AxisY();
        const int32_t x0 = Wrap(LayerOrigin(ax.m_dPos, ax.m_nOrigin, l.m_dOffsetX, l.m_dSpeedX, l.m_bAutoX), w);
        const int32_t y0 = Wrap(LayerOrigin(ay.m_dPos, ay.m_nOrigin, l.m_dOffsetY, l.m_dSpeedY, l.m_bAutoY), h);
        DDBeginBatch(1);
        DDBatchKey(image);
        int32_t sy = y0;
        // The first tile shows the rest of the image from the origin, the following ones start at
        // 0: with w = 256 and x0 = 200 the tiles begin at 0, 56, 312 and 568. Wrap keeps sx below
        // w, so each step gains at least one pixel and the screen is filled well before kMaxTiles.
        for (int32_t y = 0, row = 0; y < kScreenH && row < kMaxTiles; ++row) {
            int32_t sx = x0;
            for (int32_t x = 0, col = 0; x < kScreenW && col < kMaxTiles; ++col) {
                DDBlt(target, x, y, w - sx, h - sy, image, sx, sy, flags);
                x += w - sx;
                sx = 0;
            }
            y += h - sy;
            sy = 0;
        }
        DDEndBatch();
        drew = true;
    }
    // Without any back layer the screen would keep what was there before, so it is filled here.
    if (!front && !drew)
        DDFillRect(target, 0, 0, kScreenW, kScreenH, kFillColour);
}

void cPlayScene::DrawBlockMap(DDSURFACEDATA* target, int32_t layer)
{
    if (BlockMap.empty())
        return;
    const cScrollAxis& ax = m_Screen.AxisX();
    const cScrollAxis& ay = m_Screen.AxisY();
    // Cut to whole pixels once, so the cell choice and the shift inside the cell agree for the
    // entire map.
    const int32_t sx = static_cast<int32_t>(ax.m_dPos), sy = static_cast<int32_t>(ay.m_dPos);
    const int32_t col0 = sx / kCell, row0 = sy / kCell;
    DDBeginBatch(1);
    DDBatchKey(SheetOf(kBlockSheet, kBlockSheetAlt));
    // 16 rows and 21 columns are one more than fit on 480 by 640 pixels, as a scroll within a cell
    // shows part of an extra one at the far side.
    for (int32_t r = 0; r < 16; ++r) {
        const int32_t row = row0 + r;
        if (row < 0 || row >= ay.m_nCells)
            continue;
        for (int32_t c = 0; c < 21; ++c) {
            const int32_t col = col0 + c;
            if (col < 0 || col >= ax.m_nCells)
                continue;
            const int32_t index = CellIndex(col, row);
            const cEdBlock& b = Cell(index).m_Block;
            // The plain tests come before the conditions, so a cell's conditions are not run for
            // the layer it does not belong to, nor for a block that shows nothing.
            if (b.m_sGraphic == 0 || (b.m_bFront != 0) != (layer != 0) || b.m_bTransparent)
                continue;
            if (!CheckBlockConditions(index))
                continue;
            // At a scroll of 70 the first column is 2 and is drawn at 0 - 6 = -6, partly off the
            // screen.
            DrawBlockCell(target, b, c * kCell - (sx & 31), r * kCell - (sy & 31));
        }
    }
    DDEndBatch();
}

void cPlayScene::DrawObjects(DDSURFACEDATA* target, int32_t frozen)
{
    const bool byZ = PlayStage.m_bZOn != 0;
    // With Z order on there are eight passes and an object appears in the one matching its m_byZ,
    // so values outside 0 to 7 are not drawn. With it off, a single pass takes everything. Within
    // a pass, player 1 is lowest, then items, charas and shots.
    for (int32_t z = 0; z < (byZ ? 8 : 1); ++z) {
        cGamePlayerChara* p = Player1();
        if (p && (!byZ || p->m_Def.m_byZ == z))
            DrawPlayer(frozen);
        DDBeginBatch(1);
        DDBatchKey(SheetOf(kItemSheet, kItemSheetAlt));
        for (cGameItem* item : ItemList) {
            if ((byZ && item->m_Def.m_byZ != z) || !item->m_bAppeared)
                continue;
            item->UpdateScreenRect();
            item->Draw(target, !frozen);
        }
        // The item batch is closed before the charas, which draw outside any batch opened here.
        DDEndBatch();
        auto& l = CharaList.Raw();
        for (auto it = l.begin(); it != l.end();) {
            // The iterator steps on before the chara is drawn, because DrawCharaAll may detach
            // that very chara from the list.
            cGameComChara* c = *it++;
            if (!byZ || c->m_Def.m_byZ == z)
                DrawCharaAll(c, frozen);
        }
        DDBeginBatch(1);
        DDBatchKey(SheetOf(kShotSheet, kShotSheetAlt));
        for (cGameShot* s : m_Shots.All()) {
            if ((byZ && s->m_Def.m_byZ != z) || !s->IsOnScreen())
                continue;
            s->UpdateScreenRect();
            s->Draw(target, frozen);
        }
        DDEndBatch();
    }
}

int32_t cPlayScene::DrawCharaAll(cGameComChara* c, int32_t frozen)
{
    DDSURFACEDATA* target = &BackBuffer;
    c->UpdateScreenRect();
    // A dead chara stays in the list, without gauges or mark, until DrawWithEffect reports its
    // effect as over. It is then detached and 1 is returned; do not use c after that.
    if (c->m_bDead) {
        if (!c->DrawWithEffect(target, frozen))
            return 0;
        DetachChara(c);
        return 1;
    }
    c->Draw(target, frozen);
    c->DrawHpGauge(target);
    c->DrawSpGauge(target);
    c->DrawMark(target);
    return 0;
}

void cPlayScene::DrawHud(DDSURFACEDATA* target)
{
    const cCheckedVector<cEdStatusItem>& items = SystemData.m_StatusItems;
    DDSURFACEDATA* sheet = &SurfaceTable[kStatusSheet];
    // The meaning of an item is its position: 0 total score, 1 stage score, 2 and 3 the gauges, 4
    // lives. Entries past the fifth are ignored.
    const int32_t count = std::min(items.Count(), 5);
    int32_t shown = 0, widths = 0;
    for (int32_t k = 0; k < count; ++k) {
        const cEdStatusItem& s = items.At(k);
        if (!s.m_bShow)
            continue;
        ++shown;
        // This first pass just measures. Its widths must match the steps of x in the second pass,
        // or the spacing goes wrong.
        widths += s.m_bSymbol ? 16 : 16 * CountChars(s.m_strLabel.c_str());
        widths += (k == 2 || k == 3) ? kGaugeWidth : 16 * s.m_nDigits;
    }
    if (shown == 0 || sheet->nWidth <= 0)
        return;
    // The free space is shared evenly, including both ends: five items 500 wide in total leave 138
    // / 6 = 23 pixels for each gap.
    const int32_t gap = (638 - widths) / (shown + 1);
    DDBlt(target, 0, 0, kScreenW, 20, &SurfaceTable[kStatusBar], 0, 0, 0);
    const cGamePlayerChara* p = Player1();
    cFont& font = Fonts[kStatusFont];
    int32_t x = gap;
    for (int32_t k = 0; k < count; ++k) {
        const cEdStatusItem& s = items.At(k);
        if (!s.m_bShow)
            continue;
        const char* label = s.m_strLabel.c_str();
        const int32_t head = s.m_bSymbol ? 16 : 16 * CountChars(label);
        if (s.m_bSymbol)
            DDBlt(target, x, 3, 16, 16, sheet, 16 * k, 32, 1);
        else
            font.Draw(target, x, 3, label);
        if (k == 2 || k == 3) {
            // Without a player 1 the gauge is still drawn, with value and maximum 0. The maximum
            // comes from the chara's m_Def, the value from its current state.
            const int32_t value = p ? (k == 2 ? p->m_nHp : p->m_nSp) : 0;
            const int32_t maximum = p ? (k == 2 ? p->m_Def.m_nHp : p->m_Def.m_nSp) : 0;
            DrawStatusGauge(target, sheet, x + head, 3, k, value, maximum);
            if (s.m_bShowValue)
                Fonts[kSmallFont].DrawF(target, x + head, 6, "%d", value);
            x += head + kGaugeWidth + gap;
            continue;
        }
        int32_t value = 0;
        if (k == 0)
            value = PlayData.m_nTotalScore;
        else if (k == 1)
            // Grows with every defeat; a retry shows it as the stage started.
            value = m_Outcome.ShownStageScore(PlayData.m_nStageScore, PlayData.m_nScore);
        else
            value = PlayData.m_nLives;
        if (k == 4 && value == kInfiniteLives)
            font.Draw(target, x + head, 3, "∞");
        else
            font.DrawF(target, x + head, 3, "%d", value);
        // Steps by the full digit field, not the digits in use, so the items to the right stay put
        // when a number grows.
        x += head + 16 * s.m_nDigits + gap;
    }
}

void cPlayScene::DrawTimeLimit(DDSURFACEDATA* target, int32_t sound)
{
    if (!PlayStage.m_bTimeLimitOn)
        return;
    DDBltNumber(target, 272, 24, 32, 32, &SurfaceTable[kWordSheet], 0, 160, 1, m_Outcome.TimeLimit(), 3, 1, 0);
    // Silent at 0 and above the warning time. CountEvery is asked last, so it is not called unless
    // the warning applies.
    if (sound && m_Outcome.TimeLimit() > 0 && m_Outcome.TimeLimit() <= PlayStage.m_nWarningTime && CountEvery(2, 60))
        PlaySe(kWarningSound);
}
