// Drives the effect functions with arbitrary parameters on small surfaces of
// exactly their size (so that any read or write past them is caught): the
// pixel route of every effect in every mode, the layouts of the screen
// effects (each blit then drawn clipped), and the palette arithmetic.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "common/render/PixelBlit.h"
#include "common/render/PixelEffect.h"
#include "common/render/ScreenEffect.h"

namespace {

// Reads parameters from the fuzz bytes without owning them. Reads past the end give zeros, so even
// an empty input drives a complete run and no caller has to check the length.
class cInput {
public:
    cInput(const uint8_t* p, size_t n) : m_p(p), m_n(n) {}
    // The count is tested before it is decremented, because m_n is unsigned and would wrap at
    // zero.
    uint8_t Byte() { return m_n ? (--m_n, *m_p++) : 0; }
    // Builds the number from the highest byte down, in unsigned arithmetic so that the shifts
    // cannot overflow: FF FF FF FE gives -2.
    int32_t Int()
    {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v = v << 8 | Byte();
        return static_cast<int32_t>(v);
    }
    // Mostly small numbers, sometimes any: both kinds of trouble.
    int32_t Param()
    {
        const uint8_t k = Byte();
        // The small range is -128 to 127. An exhausted input has k = 0 and a second byte of 0, so
        // it gives -128 rather than 0.
        return k < 160 ? static_cast<int32_t>(Byte()) - 128 : Int();
    }
    // Any bit pattern can come out, including infinities and NaN.
    double Real()
    {
        uint64_t v = 0;
        for (int i = 0; i < 8; ++i)
            v = v << 8 | Byte();
        double d;
        std::memcpy(&d, &v, sizeof d);
        return d;
    }

private:
    const uint8_t* m_p;
    size_t m_n;
};

// Fields that a case does not set keep the defaults of cEffectMode. Each depth is a multiple of 8,
// which the caller relies on to get whole bytes per pixel.
cEffectMode ModeOf(uint8_t k)
{
    cEffectMode m;
    switch (k % 6) {
    case 0: m.m_bD3D = 1, m.m_nBpp = 32, m.m_surface = m.m_backBuffer = PixelFormatA8R8G8B8(); break;
    case 1: m.m_bD3D = 1, m.m_nBpp = 16, m.m_surface = m.m_backBuffer = PixelFormatA1R5G5B5(); break;
    case 2:
        // The one case where the surface and the back buffer differ in pixel format.
        m.m_bD3D = 1, m.m_nBpp = 16, m.m_bDirectBackBuffer = 1;
        m.m_surface = PixelFormatA1R5G5B5(), m.m_backBuffer = PixelFormatR5G6B5();
        break;
    case 3: m.m_nBpp = 32, m.m_surface = PixelFormatA8R8G8B8(), m.m_dwTransPixel = 0xFF00FF; break;
    case 4: m.m_nBpp = 16, m.m_surface = PixelFormatR5G6B5(), m.m_dwTransPixel = 0xF81F; break;
    default: m.m_nBpp = 8; break;
    }
    return m;
}

// buf points into bits, so bits must not be resized once buf is set.
struct cSurface {
    std::vector<uint8_t> bits;
    cPixelBuffer buf;
    cSurface(cInput& in, int bytes)
    {
        // Both sides are 1 to 24, so a surface is never empty.
        const int w = 1 + in.Byte() % 24, h = 1 + in.Byte() % 24;
        bits.resize(static_cast<size_t>(w) * h * bytes);
        // Takes one input byte per surface byte, up to 2304 at 24 x 24 x 4. The i * 37 term keeps
        // the pixels varied after the input runs out.
        for (size_t i = 0; i < bits.size(); ++i)
            bits[i] = static_cast<uint8_t>(i * 37 + in.Byte());
        buf = cPixelBuffer{bits.data(), w * bytes, w, h, bytes};
    }
};

// Source and destination share one size, so nothing is scaled here.
void DrawAll(const std::vector<cEffectBlit>& blits, const cSurface& dst, const cSurface& src)
{
    for (const cEffectBlit& b : blits)
        PixelBltColorKey(dst.buf, b.m_nX, b.m_nY, b.m_nWidth, b.m_nHeight, src.buf, b.m_nSrcX, b.m_nSrcY, b.m_nWidth,
                         b.m_nHeight, 0, 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static uint8_t table[65536];
    static bool tableMade = false;
    if (!tableMade) {
        // The product wraps at 32 bits and its top byte is kept: 1 gives 158, 2 gives 60. The
        // contents never depend on the input, so a run can be repeated.
        for (int i = 0; i < 65536; ++i)
            table[i] = static_cast<uint8_t>(i * 2654435761u >> 24);
        tableMade = true;
    }
    cInput in(data, size);
    // The mode is read first because its depth sets the byte size of both surfaces.
    const cEffectMode m = ModeOf(in.Byte());
    const int bytes = m.m_nBpp / 8;
    cSurface dst(in, bytes), src(in, bytes);
    const int x = in.Param(), y = in.Param(), w = in.Param(), h = in.Param();
    const int sx = in.Param(), sy = in.Param(), p = in.Param(), q = in.Param();
    const int trans = in.Byte() & 1;
    switch (in.Byte() % 16) {
    case 0: PixelBltAlpha(m, dst.buf, x, y, w, h, src.buf, sx, sy, trans, table); break;
    case 1: PixelBltColorChange(m, dst.buf, x, y, w, h, src.buf, sx, sy, trans, cPalEntry{1, 2, 3, 0}, p, q, table); break;
    case 2: PixelFade(m, dst.buf, p, 10, 20, 30, src.buf); break;
    case 3: {
        // The palette has 256 entries, while the surface may hold anything from 1 to 576 pixels.
        cPalEntry pal[256] = {};
        ReadPaletteImage(m, dst.buf, pal);
        break;
    }
    case 4: PixelBltRotate(m, dst.buf, x, y, w, h, p, q, in.Param(), src.buf, sx, sy, trans); break;
    case 5: PixelBltLens(m, dst.buf, x, y, p, q, src.buf, sx, sy, trans, in.Byte() & 1); break;
    case 6: PixelBltBlur(m, dst.buf, x, y, w, h, p, q, src.buf, sx, sy, trans); break;
    case 7: PixelBltMosaic(m, dst.buf, x, y, w, h, p, src.buf, sx, sy, trans); break;
    case 8:
        DrawAll(WaveLayout(x, y, w, h, p, in.Real(), q, in.Param(), sx, sy, trans, dst.buf.m_nWidth, dst.buf.m_nHeight),
                dst, src);
        break;
    case 9: DrawAll(SplitLayout(x, y, w, h, p, q, sx, sy, trans, dst.buf.m_nWidth, dst.buf.m_nHeight), dst, src); break;
    case 10: {
        cTurnBlit t;
        // t is used only on success. Its size may differ from w by h, in which case the blit
        // scales.
        if (TurnLayout(x, y, w, h, p, q & 1, &t))
            PixelBltColorKey(dst.buf, t.m_nX, t.m_nY, t.m_nWidth, t.m_nHeight, src.buf, sx, sy, w, h, 0, 0);
        break;
    }
    case 11: DrawAll(BurstLayout(x, y, w, h, sx, sy, p), dst, src); break;
    case 12: DrawAll(NumberLayout(x, y, w, h, sx, sy, p, q, trans), dst, src); break;
    case 13:
        DrawAll(CircleLayout(x, y, w, h, p, q, sx, sy, src.buf.m_nWidth, src.buf.m_nHeight, dst.buf.m_nWidth,
                             dst.buf.m_nHeight),
                dst, src);
        break;
    case 14: {
        cPalEntry a[256] = {}, b[256] = {};
        BlendPalette(a, x, y, w, 1, 2, 3, b);
        CyclePalette(a, sx, sy, p, q, b);
        // Passes a as both palettes, to cover cycling in place.
        CyclePalette(a, sx, sy, p, q, a);
        break;
    }
    default: {
        double out = in.Real(), inA = in.Real();
        const double step = in.Real();
        // The weights below receive whatever value the advance leaves.
        FadeOutAdvance(&out, step);
        FadeInAdvance(&inA, step);
        FadeWeight(out);
        FadeBlackAlpha(inA);
        break;
    }
    }
    return 0;
}
