// The chara effects: the routine of the running effect's kind draws the
// chara's cell transformed (burst, split, wave, blink, rotation, turn, circle,
// enlargement, lens, colour change, translucency, mosaic, blur) and steps the
// effect's ramp. A giant chara's cell is first stretched into a work surface
// and the effect's sizes grow with it.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "common/render/DDBlt.h"
#include "common/render/DDEffect.h"
#include "common/render/DDRender.h"
#include "game/data/GameGlobals.h"
#include "game/data/records/DbKindEffect.h"
#include "game/play/GameChara.h"
#include "game/play/GraphicRef.h"

namespace {
constexpr int32_t kWorkSurface = 65;  // 640 x 480, keyed: the stretched cell of a giant
constexpr int32_t kBlurColour = 31;   // the colour change that stands for blur at 8 bits

enum eCharaEffectKind : int32_t {
    FX_NONE, FX_BURST, FX_SPLIT_H, FX_SPLIT_V, FX_WAVE_H, FX_WAVE_V, FX_BLINK, FX_ROTATE_A, FX_ROTATE_B, FX_TURN,
    FX_CIRCLE, FX_ENLARGE, FX_LENS, FX_COLOUR, FX_HALF, FX_MOSAIC, FX_BLUR
};

int32_t CeilDiv(int32_t a, int32_t b) { return b > 0 ? (a + b - 1) / b : 0; }
}

int32_t cGameChara::RunEffect(DDSURFACEDATA* target, const cGraphicRef& ref, int32_t hold, int32_t draw)
{
    const int32_t giant = Giant();
    const bool scaled = IsCellScaled(ref, giant);
    const int32_t x = m_rcScreen.left, y = m_rcScreen.top, w = m_nDrawWidth, h = m_nDrawHeight;
    const bool show = draw && target;
    const cDbCharaEffect* rec = m_CharaEffect.Record();
    const int32_t kind = rec ? rec->m_nKind : FX_NONE;
    if (kind <= FX_NONE || kind > FX_BLUR) {
        if (show)
            ref.Blit(target, x, y, w, h, scaled);
        return 0;
    }
    auto advance = [&]() -> int32_t { return hold ? 0 : m_CharaEffect.Step(); };
    cEffectEntry& e = m_CharaEffect.m_Entry;
    // The source of the effect: the sheet's cell, or a giant's cell stretched
    // into the work surface; sizes grow with the giant.
    DDSURFACEDATA* src = ref.m_lpShown;
    int32_t sx = ref.m_nSrcX, sy = ref.m_nSrcY;
    int32_t m = 1;
    if (show && scaled && kind != FX_ENLARGE && kind != FX_BLINK) {
        DDSURFACEDATA* work = &SurfaceTable[kWorkSurface];
        DDFillRect(work, 0, 0, w, h, 0);
        ref.Blit(work, 0, 0, w, h, true);
        src = work;
        sx = sy = 0;
        m = giant;
    }
    // The blinking kinds count frames and draw the cell (or its translucent
    // form) while visible.
    if (kind == FX_BLINK || kind == FX_HALF) {
        const bool visible = kind == FX_BLINK ? e.m_nState2 == 1 : e.m_nState2 == 0;
        if (show && visible) {
            if (kind == FX_BLINK)
                ref.Blit(target, x, y, w, h, scaled);
            else
                DDBltHalf(target, x, y, w, h, src, sx, sy, 1, DDGetBlendTable());
        }
        if (e.m_nState1 >= rec->m_Params[1]) {
            e.m_nState1 = 0;
            e.m_nState2 = !e.m_nState2;
        }
        if (hold)
            return 0;
        ++e.m_nState1;
        return m_CharaEffect.Step();
    }
    if (!show) {
        if ((kind == FX_WAVE_H || kind == FX_WAVE_V) && !hold && ++e.m_nState1 >= 360)
            e.m_nState1 = 0;
        return advance();
    }
    const int32_t value = m_CharaEffect.Value() * m;
    const int32_t cx = x + w / 2, cy = y + h / 2;
    switch (kind) {
    case FX_BURST:
        DDBltBurst(target, x, y, w, h, src, sx, sy, value, 1);
        break;
    case FX_SPLIT_H:
        DDBltSplit(target, x, y, w, h, CeilDiv(h, rec->m_Params[3]), value, src, sx, sy, 1, 0);
        break;
    case FX_SPLIT_V:
        DDBltSplit(target, x, y, w, h, CeilDiv(w, rec->m_Params[3]), value, src, sx, sy, 1, 1);
        break;
    case FX_WAVE_H:
    case FX_WAVE_V:
        DDBltWave(target, x, y, w, h, rec->m_Params[3], e.m_dValue * m, e.m_nState1, rec->m_Params[4] * m, src, sx,
                  sy, 1, kind == FX_WAVE_V ? 1 : 0);
        if (!hold && ++e.m_nState1 >= 360)
            e.m_nState1 = 0;
        break;
    case FX_ROTATE_A:
    case FX_ROTATE_B:
        DDBltRotate(target, cx, cy, w, h, w / 2, h / 2, value, src, sx, sy, 1);
        break;
    case FX_TURN: {
        // Between the cell and its mirrored cell.
        DDSURFACEDATA* other = ref.m_lpShown == ref.m_lpImage ? ref.m_lpMirror : ref.m_lpImage;
        if (scaled)
            other = src;
        DDBltTurn(target, x, y, w, h, src, sx, sy, other, sx, sy, w, h, 1, value, 0);
        break;
    }
    case FX_CIRCLE:
        DDBltCircle(target, cx, cy, w / 2, h / 2, value, rec->m_Params[3] * m, src, sx + w / 2, sy + h / 2, 1);
        break;
    case FX_ENLARGE: {
        const int32_t grow = scaled ? static_cast<int32_t>((e.m_dValue - 32) * giant) / 2
                                    : static_cast<int32_t>(e.m_dValue - 32);
        ref.Blit(target, x - grow / 2, y - grow / 2, w + grow, h + grow, true);
        break;
    }
    case FX_LENS: {
        const int32_t dx = rec->m_Params[3] * m, dy = rec->m_Params[4] * m;
        const int32_t r = static_cast<int32_t>(std::sqrt(2.0) * (std::max(std::abs(dx), std::abs(dy)) + w / 2));
        DDBlt(target, x, y, w, h, src, sx, sy, 1);
        DDBltLens(target, cx + dx, cy + dy, r, value, src, sx + w / 2 + dx, sy + h / 2 + dy, 1, 0);
        break;
    }
    case FX_COLOUR:
        DDBltColorChange(target, x, y, w, h, src, sx, sy, 1, DDCurrentPalette(), DDGetBlendTable(),
                         rec->m_Params[3], value);
        break;
    case FX_MOSAIC:
        DDBltMosaic(target, x, y, w, h, value, src, sx, sy, 1);
        break;
    case FX_BLUR:
        if (DDGetBpp() == 8)
            DDBltColorChange(target, x, y, w, h, src, sx, sy, 1, DDCurrentPalette(), DDGetBlendTable(), kBlurColour,
                             value);
        else
            DDBltBlur(target, x, y, w, h, value, value, src, sx, sy, 1);
        break;
    default:
        break;
    }
    return advance();
}
