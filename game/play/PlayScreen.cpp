// The play screen. A screen effect copies the finished frame into a work
// surface and draws it back moved, shaken, split, waved, blinked, turned,
// cut to a circle, zoomed, lensed or in mosaic while its ramp runs; the
// colour change tints the whole screen last of all.
#include "game/play/PlayScreen.h"

#include <algorithm>
#include <cmath>

#include "common/log/Log.h"
#include "common/platform/Sys.h"
#include "common/render/DDBlt.h"
#include "common/render/DDEffect.h"
#include "common/render/DDPrimary.h"
#include "common/render/DDRender.h"
#include "common/util/MesBox.h"
#include "game/data/GameGlobals.h"
#include "game/data/records/DbKindEffect.h"
#include "game/data/records/EdStage.h"
#include "game/play/PlayScene.h"
#include "game/shell/ShellState.h"

namespace {
// SetAxes refuses a stage with either side above this or below 1, so the margin and pixel sums
// after its check work on small positive numbers.
constexpr int32_t kMaxStageCells = 512;
constexpr uint32_t kSightColour = 16;  // the dark of the sight overlay
constexpr int32_t kScreenFullW = 640, kScreenFullH = 480;
constexpr int32_t kScreenFillColour = 16;
constexpr int32_t kFrameCopy = 66;   // 640 x 480, no colour key: the finished frame
constexpr int32_t kSecondWork = 69;  // 1024 x 1024: the frame for turns and the lens
constexpr uint32_t kAlphaOpDisable = 1;

// These values index ScreenEffectTable and are compared with the kind stored in the effect record.
// A new kind needs its routine at the same position in the table, and SFX_KIND_COUNT must stay
// last because it is the upper bound of the check in RunScreenEffect.
enum eScreenEffectKind : int32_t {
    SFX_NONE, SFX_MOVE, SFX_SHAKE_H, SFX_SHAKE_V, SFX_SPLIT_H, SFX_SPLIT_V, SFX_WAVE_H, SFX_WAVE_V, SFX_BLINK,
    SFX_ROTATE, SFX_CIRCLE, SFX_ZOOM, SFX_LENS, SFX_MOSAIC, SFX_KIND_COUNT
};

// Rounds up, so that the parts cover the whole: 480 in 7 parts gives 486 / 7 = 69, and 7 * 69 =
// 483 reaches past the edge. A divisor of zero or less gives 0 instead of a division fault.
int32_t ScreenCeilDiv(int32_t a, int32_t b) { return b > 0 ? (a + b - 1) / b : 0; }

// Bits needed for v (v > 0).
int32_t BitsFor(int32_t v)
{
    // Counts the right shifts until nothing is left: 119 takes 7 and 128 takes 8. Zero or a
    // negative value gives 0.
    int32_t n = 0;
    while (v > 0) {
        ++n;
        v >>= 1;
    }
    return n;
}

// What every routine works with: the scene, its ramp and the running record.
struct cScreenStep {
    cPlayScene& scene;
    cEffectRamp& ramp;
    const cDbScrEffect& rec;
    // Nonzero while the effect is drawn but must not advance. The steps then return 0, so a frozen
    // effect does not end.
    int32_t frozen;
    const int32_t* p;  // the record's parameters (0: the time in 1/10 s)
    DDSURFACEDATA* back;

    // The ramp of the value from parameter 1 to parameter 2.
    int32_t StepParams() { return frozen ? 0 : ramp.StepValue(p[1], p[2]); }
    // The ramp that counts the time (value 0 to the time in 1/10 s).
    int32_t StepTime() { return frozen ? 0 : ramp.StepValue(0, p[0]); }
    int32_t Value() const { return ramp.Value(); }
};

// Player 1's screen centre; the screen's centre without a player.
void PlayerCentre(const cPlayScene& scene, int32_t& cx, int32_t& cy)
{
    const cGamePlayerChara* p = scene.Player1();
    cx = p ? p->CentreX() : kScreenFullW / 2;
    cy = p ? p->CentreY() : kScreenFullH / 2;
}

// The frame is both source and target, so it has to be copied out before it is filled or redrawn.
// With fill 0 the old picture stays in the back buffer and the caller must clear whatever its
// redraw leaves uncovered.
DDSURFACEDATA* CopyFrame(DDSURFACEDATA* back, int32_t fill = 1)
{
    DDSURFACEDATA* copy = &SurfaceTable[kFrameCopy];
    DDBlt(copy, 0, 0, kScreenFullW, kScreenFullH, back, 0, 0, 0);
    if (fill)
        DDFillRect(back, 0, 0, kScreenFullW, kScreenFullH, kScreenFillColour);
    return copy;
}

// The copy drawn back with the texture's alpha operation off: the frame is
// opaque whatever alpha its pixels hold.
template <class Draw>
void DrawBack(Draw draw)
{
    DDSetAlphaOp(kAlphaOpDisable);
    draw();
    DDResetAlphaOp();
}

// Returns 0, so RunScreenEffect does not stop the record; it just keeps drawing on the real back
// buffer.
int32_t ScrEffectNone(cScreenStep&)
{
    DDSetVirtualBackBuffer(0);
    return 0;
}

// The offset drawn is the one worked out on the previous step, kept in m_nState1 and m_nState2.
// Parameters 1 and 2 are the starting point, 3 and 4 the end point.
int32_t ScrEffectMove(cScreenStep& s)
{
    DDSURFACEDATA* copy = CopyFrame(s.back);
    cEffectEntry& e = s.ramp.m_Entry;
    DrawBack([&] { DDBlt(s.back, e.m_nState1, e.m_nState2, kScreenFullW, kScreenFullH, copy, 0, 0, 0); });
    if (s.frozen)
        return 0;
    // A time of zero or less counts as 1, which keeps the divisions below valid.
    const double time = s.p[0] > 0 ? s.p[0] : 1;
    // The ramp's value is the elapsed time here. From 0 to 640 in a time of 20, value 5 gives 640
    // / 20 * 5 = 160.
    e.m_nState1 = static_cast<int32_t>((s.p[3] - s.p[1]) / time * e.m_dValue + s.p[1]);
    e.m_nState2 = static_cast<int32_t>((s.p[4] - s.p[2]) / time * e.m_dValue + s.p[2]);
    return s.StepTime();
}

// The shake's offset moves by its speed toward one edge of its width, then
// back toward the other.
void MoveShake(cScreenStep& s)
{
    // One full swing travels four amplitudes, and a tenth of a second counts as six frames. With
    // time 10, amplitude 15 and one swing, the speed is 15 * 1 * 4 / 60 = 1 pixel a frame: 15
    // frames out, 30 back across and 15 home, 60 in all.
    cEffectEntry& e = s.ramp.m_Entry;
    const double amplitude = s.p[1];
    const double frames = s.p[0] > 0 ? s.p[0] * 6.0 : 1.0;
    const double speed = amplitude * s.p[2] * 4 / frames;
    if (e.m_nState1 == 0) {
        e.m_dValue2 += speed;
        // An overshoot is cut to the edge before the direction turns, so the offset does not leave
        // the range from -amplitude to +amplitude.
        if (e.m_dValue2 >= amplitude) {
            e.m_dValue2 = amplitude;
            e.m_nState1 = 1;
        }
    } else {
        e.m_dValue2 -= speed;
        if (e.m_dValue2 <= -amplitude) {
            e.m_dValue2 = -amplitude;
            e.m_nState1 = 0;
        }
    }
}

// The strip is cleared first and the picture laid over it. The extra pixel covers the fraction
// that the cast cuts off: offset -5.5 puts the picture at -5, ending at column 634, and clears 6
// columns from 634.
int32_t ScrEffectShakeH(cScreenStep& s)
{
    DDSURFACEDATA* copy = CopyFrame(s.back, 0);
    const double offset = s.ramp.m_Entry.m_dValue2;
    // Only the strip the moved picture leaves uncovered.
    if (offset > 0)
        DDFillRect(s.back, 0, 0, static_cast<int32_t>(offset + 1), kScreenFullH, kScreenFillColour);
    else if (offset < 0)
        DDFillRect(s.back, static_cast<int32_t>(offset + kScreenFullW), 0, static_cast<int32_t>(1 - offset), kScreenFullH,
                   kScreenFillColour);
    DrawBack([&] { DDBlt(s.back, static_cast<int32_t>(offset), 0, kScreenFullW, kScreenFullH, copy, 0, 0, 0); });
    if (s.frozen)
        return 0;
    // MoveShake has no test for frozen, so it must stay behind the return above. It swings
    // m_dValue2, while StepTime runs the ramp that decides when the shake ends.
    MoveShake(s);
    return s.StepTime();
}

int32_t ScrEffectShakeV(cScreenStep& s)
{
    DDSURFACEDATA* copy = CopyFrame(s.back);
    const int32_t offset = static_cast<int32_t>(s.ramp.m_Entry.m_dValue2);
    DrawBack([&] { DDBlt(s.back, 0, offset, kScreenFullW, kScreenFullH, copy, 0, 0, 0); });
    if (s.frozen)
        return 0;
    MoveShake(s);
    return s.StepTime();
}

// Parameter 3 is the number of strips: rows when columns is 0, otherwise columns. The current
// value is drawn before StepParams advances it, so the starting value gets its own frame.
int32_t Split(cScreenStep& s, int32_t columns)
{
    DDSURFACEDATA* copy = CopyFrame(s.back);
    const int32_t strip = columns ? ScreenCeilDiv(kScreenFullW, s.p[3]) : ScreenCeilDiv(kScreenFullH, s.p[3]);
    DrawBack([&] { DDBltSplit(s.back, 0, 0, kScreenFullW, kScreenFullH, strip, s.Value(), copy, 0, 0, 0, columns); });
    return s.StepParams();
}

int32_t ScrEffectSplitH(cScreenStep& s) { return Split(s, 0); }
int32_t ScrEffectSplitV(cScreenStep& s) { return Split(s, 1); }

int32_t Wave(cScreenStep& s, int32_t columns)
{
    DDSURFACEDATA* copy = CopyFrame(s.back);
    cEffectEntry& e = s.ramp.m_Entry;
    DrawBack([&] {
        DDBltWave(s.back, 0, 0, kScreenFullW, kScreenFullH, s.p[3], e.m_dValue, e.m_nState1, s.p[4], copy, 0, 0, 0, columns);
    });
    if (s.frozen)
        return 0;
    // The phase goes from 0 to 359 and wraps, one step for each frame that is not frozen,
    // independently of the ramp that changes m_dValue.
    if (++e.m_nState1 >= 360)
        e.m_nState1 = 0;
    return s.StepParams();
}

int32_t ScrEffectWaveH(cScreenStep& s) { return Wave(s, 0); }
int32_t ScrEffectWaveV(cScreenStep& s) { return Wave(s, 1); }

// Unlike most routines this one takes no copy: the shown phase leaves the finished frame as it is.
// m_nState1 counts frames and m_nState2 is the phase, 0 for hidden.
int32_t ScrEffectBlink(cScreenStep& s)
{
    cEffectEntry& e = s.ramp.m_Entry;
    // Hidden: only the background layers show over the frame.
    if (e.m_nState2 == 0) {
        s.scene.DrawBackgrounds(s.back, 0);
        s.scene.DrawBackgrounds(s.back, 1);
    }
    // The test follows the drawing, so a flip shows on the next frame. With parameter 1 at 3 and
    // the counter starting at 0, the first phase lasts 4 frames; later ones last 3, because the
    // counter is raised to 1 in the frame of the flip.
    if (e.m_nState1 >= s.p[1]) {
        e.m_nState1 = 0;
        e.m_nState2 = !e.m_nState2;
    }
    if (s.frozen)
        return 0;
    ++e.m_nState1;
    return s.StepTime();
}

int32_t ScrEffectRotate(cScreenStep& s)
{
    // The frame must be in the work surface before the back buffer is filled. Source and target
    // share the centre (320, 240), so the picture turns in place.
    DDSURFACEDATA* work = &SurfaceTable[kSecondWork];
    DDBlt(work, 0, 0, kScreenFullW, kScreenFullH, s.back, 0, 0, 0);
    DDFillRect(s.back, 0, 0, kScreenFullW, kScreenFullH, kScreenFillColour);
    DrawBack([&] {
        DDBltRotate(s.back, kScreenFullW / 2, kScreenFullH / 2, kScreenFullW, kScreenFullH, kScreenFullW / 2, kScreenFullH / 2, s.Value(),
                    work, 0, 0, 0);
    });
    return s.StepParams();
}

int32_t ScrEffectCircle(cScreenStep& s)
{
    DDSURFACEDATA* copy = CopyFrame(s.back);
    int32_t cx, cy;
    PlayerCentre(s.scene, cx, cy);
    // The distance to the farther edge on each axis, so the range reaches the whole screen from an
    // off-centre player: cx = 100 gives 540, cx = 400 gives 400.
    const int32_t rangeX = cx >= kScreenFullW / 2 ? cx : kScreenFullW - cx;
    const int32_t rangeY = cy >= kScreenFullH / 2 ? cy : kScreenFullH - cy;
    DrawBack([&] { DDBltCircle(s.back, cx, cy, rangeX, rangeY, s.Value(), s.p[3], copy, cx, cy, 0); });
    return s.StepParams();
}

int32_t ScrEffectZoom(cScreenStep& s)
{
    // The ramp holds the width of the zoomed picture in pixels, so 1280 is double size and 320
    // half. The unrounded value is used to keep the motion smooth.
    const double z = s.ramp.m_Entry.m_dValue / kScreenFullW;
    DDSURFACEDATA* copy = CopyFrame(s.back);
    if (z >= 1) {
        // The part around player 1, kept inside the screen, over the screen.
        int32_t cx, cy;
        PlayerCentre(s.scene, cx, cy);
        const int32_t sw = static_cast<int32_t>(kScreenFullW / z), sh = static_cast<int32_t>(kScreenFullH / z);
        // At z = 2 the part is 320 wide; a player at 600 would start it at 440, which is cut to
        // 320. Since z is at least 1 here, sw and sh do not exceed the screen and the clamp's
        // bounds stay in order.
        const int32_t sx = std::clamp(cx - sw / 2, 0, kScreenFullW - sw);
        const int32_t sy = std::clamp(cy - sh / 2, 0, kScreenFullH - sh);
        DrawBack([&] { DDBltStretch(s.back, 0, 0, kScreenFullW, kScreenFullH, copy, sx, sy, sw, sh, 0); });
    } else {
        const int32_t w = static_cast<int32_t>(kScreenFullW * z), h = static_cast<int32_t>(kScreenFullH * z);
        // A size that has shrunk to nothing draws nothing, and only the fill colour from CopyFrame
        // remains.
        if (w > 0 && h > 0)
            DrawBack([&] {
                DDBltStretch(s.back, (kScreenFullW - w) / 2, (kScreenFullH - h) / 2, w, h, copy, 0, 0, kScreenFullW, kScreenFullH, 0);
            });
    }
    return s.StepParams();
}

int32_t ScrEffectLens(cScreenStep& s)
{
    int32_t cx, cy;
    PlayerCentre(s.scene, cx, cy);
    cx += s.p[3];
    cy += s.p[4];
    // Parameters 3 and 4 can push the centre off the screen, hence the absolute distances. The
    // root of 2 times the larger one reaches the farthest corner: a centre of (320, 240) gives
    // 452, and the corner is 400 away.
    const int32_t farX = std::max(std::abs(cx), std::abs(kScreenFullW - cx));
    const int32_t farY = std::max(std::abs(cy), std::abs(kScreenFullH - cy));
    const int32_t radius = static_cast<int32_t>(std::sqrt(2.0) * std::max(farX, farY));
    // The lens reads around the frame: what lies outside it is cleared.
    DDSURFACEDATA* work = &SurfaceTable[kSecondWork];
    // Clears only as much as the radius calls for, limited by the surface. Radius 452 gives 904,
    // or 1808 on a 16-bit screen, which a 1024 surface cuts to 1024. The clearing must come before
    // the frame is copied in, or it would wipe it.
    const int32_t side = std::min(2 * radius * (DDGetBpp() == 16 ? 2 : 1), std::max(work->nWidth, work->nHeight));
    DDFillRect(work, 0, 0, side, side, 0);
    DDBlt(work, 0, 0, kScreenFullW, kScreenFullH, s.back, 0, 0, 0);
    DDFillRect(s.back, 0, 0, kScreenFullW, kScreenFullH, kScreenFillColour);
    DrawBack([&] { DDBltLens(s.back, cx, cy, radius, s.Value(), work, cx, cy, 0, 0); });
    return s.StepParams();
}

int32_t ScrEffectMosaic(cScreenStep& s)
{
    DDSURFACEDATA* copy = CopyFrame(s.back);
    DrawBack([&] { DDBltMosaic(s.back, 0, 0, kScreenFullW, kScreenFullH, s.Value(), copy, 0, 0, 0); });
    return s.StepParams();
}

using tScreenEffect = int32_t (*)(cScreenStep&);
// Indexed by eScreenEffectKind, so the order must match: entry 9 is SFX_ROTATE. An entry left out
// would shift the later ones and leave a null pointer at the end.
const tScreenEffect ScreenEffectTable[SFX_KIND_COUNT] = {
    ScrEffectNone,   ScrEffectMove,   ScrEffectShakeH, ScrEffectShakeV, ScrEffectSplitH,
    ScrEffectSplitV, ScrEffectWaveH,  ScrEffectWaveV,  ScrEffectBlink,  ScrEffectRotate,
    ScrEffectCircle, ScrEffectZoom,   ScrEffectLens,   ScrEffectMosaic,
};
} // namespace

// The size is checked before either axis is touched, so a false return leaves the old axes as they
// were.
bool cPlayScreen::SetAxes(const cEdStage& st, int32_t n)
{
    const int32_t w = st.m_nWidth, h = st.m_nHeight;
    if (w < 1 || h < 1 || w > kMaxStageCells || h > kMaxStageCells) {
        ErrorLogClose(g_hMainWnd, "ステージの大きさが正しくありません (%d x %d)", w, h);
        return false;
    }
    // The row pitch is the next power of two that holds the cells with both margins. 120 cells
    // give 119, 7 bits and a pitch of 128; the -1 keeps exactly 128 cells at 128 instead of 256.
    const int32_t shift = BitsFor(w + 2 * kMapMargin - 1);
    const int32_t pitch = 1 << shift;
    cScrollAxis& ax = m_AxisX;
    ax = cScrollAxis();
    ax.m_nIndex = 0;
    ax.m_nScreen = 640;
    ax.m_nCells = w + 2 * kMapMargin;
    ax.m_nOuter = st.m_nPixelWidth + 640;
    ax.m_nShift = shift;
    ax.m_nPitch = pitch;
    ax.m_nExtent = std::max(0, (w + kMapMargin) * 32);
    ax.SetAutoScroll(st.m_nScrollModeX, st.m_nAutoScrollX, n);
    ax.SetRange(st.m_nScrollLeft, st.m_nScrollRight, st.m_bScrollLeftOn, st.m_bScrollRightOn);
    cScrollAxis& ay = m_AxisY;
    ay = cScrollAxis();
    ay.m_nIndex = 1;
    ay.m_nScreen = 480;
    // The vertical pitch is the plain cell count; only the horizontal one is rounded to a power of
    // two.
    ay.m_nCells = ay.m_nPitch = h + 2 * kMapMargin;
    ay.m_nOuter = st.m_nPixelHeight + 640;
    ay.m_nExtent = std::max(0, (h + kMapMargin) * 32);
    ay.SetAutoScroll(st.m_nScrollModeY, st.m_nAutoScrollY, n);
    ay.SetRange(st.m_nScrollTop, st.m_nScrollBottom, st.m_bScrollTopOn, st.m_bScrollBottomOn);
    return true;
}

void cPlayScreen::CentreOn(const cGameObject& o)
{
    // Puts the object's middle at the screen's middle: x = 1000 and width 32 give 1000 - 320 + 16
    // = 696. Clamp then pulls the position back into the axis range, so near a stage edge the
    // object is off centre.
    m_AxisX.m_dPos = o.m_dX - 320 + o.m_nWidth / 2;
    m_AxisY.m_dPos = o.m_dY - 240 + o.m_nHeight / 2;
    m_AxisX.Clamp();
    m_AxisY.Clamp();
}

void cPlayScreen::StartScreenEffect(int32_t index, int32_t mode, int32_t loop)
{
    m_ScreenEffect.StartScreen(index, mode, loop);
    // Nothing runs: drawing goes back to the real back buffer.
    if (m_ScreenEffect.m_nIndex == 0)
        DDSetVirtualBackBuffer(0);
}

void cPlayScreen::RunScreenEffect(cPlayScene& scene, int32_t frozen)
{
    const cDbScrEffect* rec = m_ScreenEffect.ScreenRecord();
    if (!rec)
        return;
    const int32_t kind = rec->m_nKind;
    // A kind no routine draws (a damaged record) ends at once.
    int32_t done = 1;
    if (kind >= 0 && kind < SFX_KIND_COUNT) {
        // The step is built anew for each call; what must last between frames lives in the ramp's
        // entry.
        cScreenStep step{scene, m_ScreenEffect, *rec, frozen, rec->m_Params, &BackBuffer};
        done = ScreenEffectTable[kind](step);
    }
    // Nonzero means the ramp has run out. The effect is stopped and drawing returns to the real
    // back buffer together, so that later frames do not go to the virtual one.
    if (done) {
        m_ScreenEffect.Stop();
        DDSetVirtualBackBuffer(0);
    }
}

void cPlayScreen::DrawScreenColor(int32_t frozen)
{
    cScreenColor& c = m_ScreenColor;
    if (!c.m_bActive)
        return;
    const int32_t bpp = DDGetBpp();
    if (!lpDTCon) {
        // DirectDraw tints through the palette, which only 8-bit screens have.
        if (bpp != 8) {
            // The tint is switched off for good here, not just skipped for this frame.
            c.m_bActive = 0;
            return;
        }
        // The palette set on an earlier frame stays in force, so a frozen tint needs no work.
        if (frozen)
            return;
        int32_t unblended = 0;
        const int32_t level = c.FrameLevel(0, &unblended);
        if (unblended) {
            DDSetPaletteEntries(0, 256, DDSavedPalette());
            return;
        }
        cPalEntry blended[256];
        // Blends from the saved palette and not from the current one; otherwise the tint would
        // build up frame after frame.
        DDBlendPalette(blended, 0, 255, level, c.m_byRed, c.m_byGreen, c.m_byBlue, DDSavedPalette());
        DDSetPaletteEntries(0, 256, blended);
        return;
    }
    int32_t unblended = 0;
    const int32_t level = c.FrameLevel(frozen, &unblended);
    if (unblended || level >= 255)
        return;
    if (m_ScreenEffect.m_nIndex != 0) {
        // The virtual back buffer cannot tint itself: a surface of the colour
        // is laid over it.
        DDSURFACEDATA* colour = &SurfaceTable[kFrameCopy];
        // This overwrites the surface that CopyFrame uses, so the tint must come after the effect
        // has drawn its copy back. Red 255, green 128 and blue 0 make 0xFFFF8000.
        DDFillSurfaceRGB(colour, 0xFF000000u | (uint32_t(c.m_byRed) << 16) | (uint32_t(c.m_byGreen) << 8) | c.m_byBlue);
        DDBltAlpha(&BackBuffer, 0, 0, kScreenFullW, kScreenFullH, colour, 0, 0, 0, nullptr, level);
    } else {
        DDChangeColor(&BackBuffer, 0, 0, kScreenFullW, kScreenFullH, level, c.m_byRed, c.m_byGreen, c.m_byBlue);
    }
}

void cPlayScreen::StopEffects()
{
    m_ScreenEffect.Stop();
    m_ScreenColor = cScreenColor();
    DDSetVirtualBackBuffer(0);
    // An 8-bit tint lives in the palette, not in the frame, so clearing the colour record alone
    // would leave the screen tinted.
    if (!lpDTCon && DDIsReady() && DDGetBpp() == 8)
        DDSetPaletteEntries(0, 256, DDSavedPalette());
}

void cPlayScreen::CreateSight(const cGamePlayerChara* p)
{
    ReleaseSight();
    // Without a player the mode is 0 and the return below comes before p is used.
    const int32_t mode = p ? p->m_Def.m_byView : 0;
    if (mode == 0)
        return;
    const int32_t r = std::max(p->m_nSight, 0);
    // The overlay is two screens plus the window in each direction, so a 640 x 480 cut can place
    // the window anywhere on the screen. A sight of 100 gives 1480 x 1160 with its centre at (740,
    // 580).
    if (!DDCreateSurface(&m_SightOverlay, 1280 + 2 * r, 960 + 2 * r, 1, 1, DTMEMORYTYPE_VIDEO_RT, nullptr, 0)) {
        OutOfMemory();
        return;
    }
    DDFillSurface(&m_SightOverlay, kSightColour);
    // With no sight the overlay stays dark all over, without a window.
    if (r == 0)
        return;
    // The clear window at the overlay's centre (640 + r, 480 + r).
    if (mode != 1 && mode != 2) {
        DDFillRect(&m_SightOverlay, 640, 480, 2 * r, 2 * r, 0);
        return;
    }
    if (!DDCreateSurface(&m_SightMask, 2 * r, 2 * r, 1, 1, DTMEMORYTYPE_VIDEO_RT, nullptr, 0)) {
        OutOfMemory();
        return;
    }
    DDFillSurface(&m_SightMask, 0);
    // Stamps a disc of the zero-filled mask into the dark overlay, which makes the window round;
    // modes other than 1 and 2 got a square above.
    DDBltCircle(&m_SightOverlay, 640 + r, 480 + r, r, r, r, 1, &m_SightMask, r, r, 0);
}

void cPlayScreen::DrawSight(DDSURFACEDATA* target, const cGamePlayerChara* p)
{
    if (!p || p->m_Def.m_byView == 0 || m_SightOverlay.nWidth <= 0)
        return;
    const int32_t w = m_SightOverlay.nWidth, h = m_SightOverlay.nHeight;
    // Chooses the cut so that the overlay's centre falls on the chara's. With an overlay 1480 wide
    // and a chara 32 wide at 304, sx = 740 - 16 - 304 = 420, and column 740 lands on screen column
    // 320.
    int32_t sx = w / 2 - p->m_nDrawWidth / 2 - p->m_rcScreen.left;
    if (p->m_Def.m_byView == 2 || p->m_Def.m_byView == 4) {
        // The window lies ahead of the chara.
        const int32_t sign = p->FacingSign();
        // Facing right with a sight of 100, the example becomes 420 + 16 - 100 = 336. The window
        // then spans 304 to 504, starting at the chara's back edge.
        sx += sign * (p->m_nDrawWidth / 2) - sign * p->m_nSight;
    }
    // Keeps the cut inside the overlay when the chara is far off screen. The inner max keeps the
    // upper bound from falling below 0, which std::clamp requires.
    sx = std::clamp(sx, 0, std::max(0, w - 640));
    const int32_t sy = std::clamp(h / 2 - p->m_nDrawHeight / 2 - p->m_rcScreen.top, 0, std::max(0, h - 480));
    DDBlt(target, 0, 0, 640, 480, &m_SightOverlay, sx, sy, 1);
}

void cPlayScreen::ReleaseSight()
{
    // Both are released whatever the present mode is, since the surfaces may date from an earlier
    // one; CreateSight relies on this before it builds new ones.
    DDReleaseSurface(&m_SightOverlay);
    DDReleaseSurface(&m_SightMask);
}
