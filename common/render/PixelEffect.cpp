// Pixel rules of the translucent and colour-changed blits, the fade and the
// palette image.
#include "common/render/PixelEffect.h"

#include "common/render/PixelEffectLocal.h"

using namespace tw_fx;

// Trims two rectangles of one size against their own buffers while keeping their pixels paired. A
// step survives only if it is visible on both sides, so both starts move by the same amount. With
// x -4, srcX 10, width 20, a destination 100 wide and a source 24 wide, steps 4 to 13 remain: x 0,
// srcX 14, width 10.
bool ClipPairRect(const cPixelBuffer& dst, const cPixelBuffer& src, int* x, int* y, int* w, int* h, int* srcX,
                  int* srcY)
{
    int64_t c0, c1, d0, d1, r0, r1, s0, s1;
    Span(*x, *w, dst.m_nWidth, &c0, &c1);
    Span(*srcX, *w, src.m_nWidth, &d0, &d1);
    Span(*y, *h, dst.m_nHeight, &r0, &r1);
    Span(*srcY, *h, src.m_nHeight, &s0, &s1);
    const int64_t k0 = std::max(c0, d0), k1 = std::min(c1, d1);
    const int64_t j0 = std::max(r0, s0), j1 = std::min(r1, s1);
    // On failure the sizes become 0 and the positions are left alone.
    if (k1 <= k0 || j1 <= j0) {
        *w = *h = 0;
        return false;
    }
    *x = static_cast<int>(*x + k0);
    *srcX = static_cast<int>(*srcX + k0);
    *w = static_cast<int>(k1 - k0);
    *y = static_cast<int>(*y + j0);
    *srcY = static_cast<int>(*srcY + j0);
    *h = static_cast<int>(j1 - j0);
    return true;
}

namespace {

// Calls f(destination address, source pixel) for every pair of the clipped
// rectangle, row by row.
template <class F>
void ForPairs(int bytes, const cPixelBuffer& dst, int x, int y, int w, int h, const cPixelBuffer& src, int sx,
              int sy, F f)
{
    // There is no bounds test here, so the rectangle must already have passed ClipPairRect.
    // Addresses are worked out anew for each row, which leaves the pitch to Addr, and the source
    // pixel is read before f writes the destination.
    for (int j = 0; j < h; ++j) {
        uint8_t* d = Addr(dst, x, y + j);
        const uint8_t* s = Addr(src, sx, sy + j);
        for (int i = 0; i < w; ++i, d += bytes, s += bytes)
            f(d, Get(bytes, s));
    }
}

// Masks for halving every channel of a packed pixel at once: low holds each
// channel's lowest bit, keep the channels without it. False unless every
// channel is a field of 1 to 8 bits inside 16 bits, apart from the others.
bool HalvingMasks(const cPixelFormat& f, uint32_t* low, uint32_t* keep)
{
    // Gathers the bits taken so far, so that a channel overlapping an earlier one is refused.
    uint32_t all = 0;
    *low = 0;
    const uint32_t shifts[3] = {f.m_dwRShift, f.m_dwGShift, f.m_dwBShift}, maxes[3] = {f.m_dwRMax, f.m_dwGMax, f.m_dwBMax};
    for (int i = 0; i < 3; ++i) {
        const uint32_t max = maxes[i];
        // max & (max + 1) is 0 only for a solid run of low bits: 31 & 32 is 0, 30 & 31 is not. The
        // shift is tested before it is used, since shifting by 32 or more is undefined.
        if (max == 0 || max > 255 || (max & (max + 1)) != 0 || shifts[i] >= 16 || (max << shifts[i]) > 0xFFFFu ||
            (all & (max << shifts[i])) != 0)
            return false;
        all |= max << shifts[i];
        *low |= 1u << shifts[i];
    }
    *keep = all & ~*low;
    // For 5-5-5 with shifts 10, 5 and 0, low is 0x0421 and keep is 0x7BDE. After a false return
    // the outputs must not be used.
    return true;
}

// DirectDraw 16 bits: each channel's even mix through 8 bits (widened,
// mixed, narrowed) looked up instead of divided, for channels of up to 6
// bits; wider ones are worked out pixel by pixel.
class cMixTables {
public:
    // Fills one table per channel, indexed by a x 64 + b. A 5-6-5 format takes 1024 + 4096 + 1024
    // entries, and the work is repeated for every object built, so build one per blit and not one
    // per pixel.
    explicit cMixTables(const cPixelFormat& f) : m_f(f)
    {
        const uint32_t maxes[3] = {f.m_dwRMax, f.m_dwGMax, f.m_dwBMax};
        m_bTables = true;
        for (int c = 0; c < 3; ++c) {
            // Values above 63 would run over the 64-wide rows. Leaving early may leave some tables
            // unfilled, which is harmless because Mix then ignores them all.
            if (maxes[c] > 63) {
                m_bTables = false;
                return;
            }
            for (uint32_t a = 0; a <= maxes[c]; ++a)
                for (uint32_t b = 0; b <= maxes[c]; ++b)
                    m_mix[c][a * 64 + b] = static_cast<uint8_t>(Narrow((Widen(a, maxes[c]) + Widen(b, maxes[c])) >> 1, maxes[c]));
        }
    }
    uint32_t Mix(uint32_t s, uint32_t d) const
    {
        const cRGB a = Channels(m_f, s), b = Channels(m_f, d);
        if (m_bTables)
            return Pack(m_f, m_mix[0][a.r * 64 + b.r], m_mix[1][a.g * 64 + b.g], m_mix[2][a.b * 64 + b.b]);
        // The same formula as the tables use, so both routes give equal results.
        auto mix = [](uint32_t p, uint32_t q, uint32_t max) { return Narrow((Widen(p, max) + Widen(q, max)) >> 1, max); };
        return Pack(m_f, mix(a.r, b.r, m_f.m_dwRMax), mix(a.g, b.g, m_f.m_dwGMax), mix(a.b, b.b, m_f.m_dwBMax));
    }

private:
    cPixelFormat m_f;
    bool m_bTables;
    // 12288 bytes held inside the object, and so on the stack when it is a local variable.
    uint8_t m_mix[3][64 * 64];
};

// The mean of two 8-8-8 colours, channel by channel (rounded down).
inline uint32_t Mean888(uint32_t a, uint32_t b) { return ((a & 0xFEFEFEu) >> 1) + ((b & 0xFEFEFEu) >> 1) + (a & b & 0x010101u); }

} // namespace

// Blends source and destination half and half. The mode is settled once, outside the pixel loops,
// because each combination of depth and device has its own key test and its own treatment of the
// alpha bits.
void PixelBltAlpha(const cEffectMode& m, const cPixelBuffer& dst, int x, int y, int w, int h,
                   const cPixelBuffer& src, int srcX, int srcY, int bTrans, const uint8_t* table)
{
    // The order matters: clipping reads the buffer sizes only after both buffers have passed
    // Usable.
    if (!Usable(m, dst) || !Usable(m, src) || !ClipPairRect(dst, src, &x, &y, &w, &h, &srcX, &srcY))
        return;
    // Any value other than 1 draws every source pixel.
    const bool keyed = bTrans == 1;
    const cPixelFormat& sf = m.m_surface;
    const cPixelFormat& bf = m.m_backBuffer;
    if (m.m_nBpp == 32) {
        if (m.m_bD3D) {
            ForPairs(4, dst, x, y, w, h, src, srcX, srcY, [&](uint8_t* d, uint32_t s) {
                if (keyed && (s >> 24) == 0)
                    return;
                // Mean888 ignores the top bytes, so the result is given full alpha whatever the
                // two pixels held.
                Store<uint32_t>(d, 0xFF000000u | Mean888(s, Load<uint32_t>(d)));
            });
        } else {
            // DirectDraw has a key colour in place of alpha, and all 32 bits must match it.
            const uint32_t trans = m.m_dwTransPixel;
            ForPairs(4, dst, x, y, w, h, src, srcX, srcY, [&](uint8_t* d, uint32_t s) {
                if (keyed && s == trans)
                    return;
                const uint32_t dv = Load<uint32_t>(d);
                // A destination of the transparent colour takes the source unmixed.
                const uint32_t rgb = dv == trans ? (s & 0xFFFFFFu) : Mean888(s, dv);
                // The destination's top byte is carried over, not blended.
                Store<uint32_t>(d, (dv & 0xFF000000u) | rgb);
            });
        }
    } else if (m.m_nBpp == 16) {
        // The two sides differ in format here: the source is read by the surface's layout, the
        // destination by the back buffer's. A source green of 10 over a destination green of 30
        // gives (30 + 20) >> 1 = 25.
        if (m.m_bD3D && m.m_bDirectBackBuffer) {
            ForPairs(2, dst, x, y, w, h, src, srcX, srcY, [&](uint8_t* d, uint32_t s) {
                if (keyed && TransparentD3D(16, s))
                    return;
                const cRGB a = Channels(sf, s), b = Channels(bf, Load<uint16_t>(d));
                // 5-bit source green widened to the back buffer's 6 bits.
                Store<uint16_t>(d, static_cast<uint16_t>(
                                       Pack(bf, (a.r + b.r) >> 1, (b.g + 2 * a.g) >> 1, (a.b + b.b) >> 1)));
            });
        } else if (m.m_bD3D) {
            // Added to each result below, so that a blended pixel doesn't count as transparent
            // when it is later used as a source.
            const uint32_t alpha = AlphaBit(sf);
            uint32_t low, keep;
            if (HalvingMasks(sf, &low, &keep)) {
                // Every channel halved at once: no carry crosses a channel.
                ForPairs(2, dst, x, y, w, h, src, srcX, srcY, [&](uint8_t* d, uint32_t s) {
                    if (keyed && TransparentD3D(16, s))
                        return;
                    const uint32_t dv = Load<uint16_t>(d);
                    // Dropping each low bit before the shift stops it from falling into the
                    // channel below; the last term gives back the 1 lost when both were odd. For 5
                    // and 7 that is 2 + 3 + 1 = 6.
                    Store<uint16_t>(d, static_cast<uint16_t>((((s & keep) >> 1) + ((dv & keep) >> 1) + (s & dv & low)) |
                                                             alpha));
                });
                return;
            }
            // Formats that HalvingMasks refuses are averaged channel by channel, with the same
            // rounding down.
            ForPairs(2, dst, x, y, w, h, src, srcX, srcY, [&](uint8_t* d, uint32_t s) {
                if (keyed && TransparentD3D(16, s))
                    return;
                const cRGB a = Channels(sf, s), b = Channels(sf, Load<uint16_t>(d));
                Store<uint16_t>(d, static_cast<uint16_t>(
                                       Pack(sf, (a.r + b.r) >> 1, (a.g + b.g) >> 1, (a.b + b.b) >> 1) | alpha));
            });
        } else {
            const uint32_t trans = m.m_dwTransPixel;
            // The mixes through 8 bits, worked out once per channel value pair.
            cMixTables mix(sf);
            ForPairs(2, dst, x, y, w, h, src, srcX, srcY, [&](uint8_t* d, uint32_t s) {
                if (keyed && s == trans)
                    return;
                const uint32_t dv = Load<uint16_t>(d);
                // A destination still holding the key colour counts as empty, so the source is
                // copied whole and the key colour doesn't tint it.
                if (dv == trans) {
                    Store<uint16_t>(d, static_cast<uint16_t>(s));
                    return;
                }
                Store<uint16_t>(d, static_cast<uint16_t>(mix.Mix(s, dv)));
            });
        }
    } else if (!m.m_bD3D && table) {
        // The destination picks the row of 256 and the source the column, so the table needs 65536
        // entries: destination 2 and source 5 read entry 517. Index 0 is the empty colour here,
        // not m_dwTransPixel. At 8 bits Direct3D, or a missing table, draws nothing.
        ForPairs(1, dst, x, y, w, h, src, srcX, srcY, [&](uint8_t* d, uint32_t s) {
            if (keyed && s == 0)
                return;
            *d = *d == 0 ? static_cast<uint8_t>(s) : table[*d * 256u + s];
        });
    }
}

// Copies the source while pulling it toward one colour; the destination's colour doesn't enter the
// mix. Direct3D uses a weight chosen by level, DirectDraw repeats a halving step level times.
void PixelBltColorChange(const cEffectMode& m, const cPixelBuffer& dst, int x, int y, int w, int h,
                         const cPixelBuffer& src, int srcX, int srcY, int bTrans, const cPalEntry& color,
                         int colorIndex, int level, const uint8_t* table)
{
    // Level 0 draws nothing in either mode. A negative level draws nothing in Direct3D, but in
    // DirectDraw it goes on with no steps and copies the source colours.
    if ((m.m_bD3D ? level <= 0 : level == 0) || !Usable(m, dst) || !Usable(m, src) ||
        !ClipPairRect(dst, src, &x, &y, &w, &h, &srcX, &srcY))
        return;
    const bool keyed = bTrans == 1;
    const cPixelFormat& sf = m.m_surface;
    const int bytes = m.m_nBpp / 8;
    if (m.m_bD3D) {
        if (m.m_nBpp == 8)
            return;
        // The source's weight halves with each level, and from level 5 on it is 0, leaving the
        // pure colour. At level 2 a source of 200 and a colour of 100 give 200 x 64/255 + 100 x
        // 191/255, or 125 after truncation.
        const int factor = level == 1 ? 128 : level == 2 ? 64 : level == 3 ? 32 : level == 4 ? 16 : 0;
        const float f = static_cast<float>(factor) / 255.0f;
        const cPixelFormat f32 = PixelFormatA8R8G8B8();
        const cPixelFormat& rf = m.m_nBpp == 32 ? f32 : sf;
        // The colour reduced to the surface's range.
        const uint32_t c[3] = {color.m_cbRed * rf.m_dwRMax / 255, color.m_cbGreen * rf.m_dwGMax / 255,
                               color.m_cbBlue * rf.m_dwBMax / 255};
        auto mix = [&](uint32_t s, uint32_t col) -> uint32_t {
            // Level 1 is an exact integer mean and doesn't use the factor.
            if (level == 1)
                return (s + col) >> 1;
            const double v = static_cast<double>(static_cast<float>(s) * f + static_cast<float>(col) * (1.0f - f));
            // Limited before the cast, because converting a double outside the range of uint32_t
            // is undefined.
            return v <= 0 ? 0u : v >= 4294967295.0 ? 0xFFFFFFFFu : static_cast<uint32_t>(v);
        };
        const bool direct = m.m_nBpp == 16 && m.m_bDirectBackBuffer;
        const uint32_t alpha = AlphaBit(sf);
        ForPairs(bytes, dst, x, y, w, h, src, srcX, srcY, [&](uint8_t* d, uint32_t s) {
            if (keyed && TransparentD3D(m.m_nBpp, s))
                return;
            const cRGB a = Channels(rf, s);
            const uint32_t r = mix(a.r, c[0]), b = mix(a.b, c[2]);
            if (m.m_nBpp == 32) {
                Put(4, d, 0xFF000000u | (r & 255) << 16 | (mix(a.g, c[1]) & 255) << 8 | (b & 255));
            } else if (direct) {
                // Level 1: the halving and the widening to 6 bits cancel.
                const uint32_t g = level == 1 ? a.g + c[1] : mix(a.g, c[1]) * 2;
                // Greens of 10 and 5 at level 1 give 15; halving first and doubling afterwards
                // would lose the low bit and give 14. No alpha bit is added, as this pixel is in
                // the back buffer's format.
                Put(2, d, Pack(m.m_backBuffer, r, g, b));
            } else {
                Put(2, d, Pack(sf, r, mix(a.g, c[1]), b) | alpha);
            }
        });
        return;
    }
    // DirectDraw: level halvings toward the colour (a negative level none).
    // The halvings settle within 9 steps, and an 8-bit lookup chain within
    // 256 + its cycle: the result of every value is worked out once.
    const int64_t steps = level < 0 ? 0 : level;
    if (m.m_nBpp == 8) {
        if (!table)
            return;
        const uint32_t ci = static_cast<uint32_t>(colorIndex) & 255;
        // The outcome depends only on the source index, so 256 chains are followed once and the
        // pixel loop is a plain lookup.
        uint8_t result[256];
        for (int v0 = 0; v0 < 256; ++v0) {
            // seen holds the step at which a value first turned up, or -1; seq holds the value at
            // each step. A chain has at most 256 different values, so seq needs 257 places to take
            // the first repeat as well.
            int16_t seen[256];
            std::fill(seen, seen + 256, static_cast<int16_t>(-1));
            uint8_t seq[257];
            int v = v0;
            int64_t n = 0;
            // Stops when all steps are done or a value comes round again, which bounds the work
            // even for a huge level.
            while (n < steps && seen[v] < 0) {
                seen[v] = static_cast<int16_t>(n);
                seq[n] = static_cast<uint8_t>(v);
                v = table[static_cast<uint32_t>(v) * 256 + ci];
                ++n;
            }
            // The remaining steps are taken modulo the cycle length. For the chain 3, 7, 9, 7 the
            // cycle starts at 1 and is 2 long, so step 10 is seq[1 + 9 % 2] = 9.
            if (n < steps) {  // entered a cycle at position seen[v]
                const int64_t mu = seen[v], lambda = n - mu;
                seq[n] = static_cast<uint8_t>(v);
                v = seq[mu + (steps - mu) % lambda];
            }
            result[v0] = static_cast<uint8_t>(v);
        }
        ForPairs(1, dst, x, y, w, h, src, srcX, srcY, [&](uint8_t* d, uint32_t s) {
            // The key is m_dwTransPixel here, while PixelBltAlpha tests 8-bit sources against 0.
            if (keyed && s == m.m_dwTransPixel)
                return;
            *d = result[s & 255];
        });
        return;
    }
    // The cap lies above the 9 steps after which nothing changes, so it saves time without
    // altering the result.
    const int halvings = static_cast<int>(std::min<int64_t>(steps, 16));
    auto settle = [&](uint32_t v, uint32_t col) {
        // Each step rounds down, so a value coming from below stops one short: from 0 toward 255
        // it goes 127, 191, 223 and so on to 254, and stays there.
        for (int k = 0; k < halvings; ++k)
            v = (v + col) >> 1;
        return v;
    };
    if (m.m_nBpp == 32) {
        ForPairs(4, dst, x, y, w, h, src, srcX, srcY, [&](uint8_t* d, uint32_t s) {
            if (keyed && s == m.m_dwTransPixel)
                return;
            const uint32_t r = settle(s >> 16 & 255, color.m_cbRed), g = settle(s >> 8 & 255, color.m_cbGreen),
                           b = settle(s & 255, color.m_cbBlue);
            Store<uint32_t>(d, (Load<uint32_t>(d) & 0xFF000000u) | r << 16 | g << 8 | b);
        });
    } else {
        // The palette bytes hold the surface's range in this mode.
        const uint32_t cr = Widen(color.m_cbRed, sf.m_dwRMax), cg = Widen(color.m_cbGreen, sf.m_dwGMax),
                       cb = Widen(color.m_cbBlue, sf.m_dwBMax);
        // Channels are widened to match the colour, stepped there and narrowed once at the end, so
        // rounding to the surface's range happens once and not at every step.
        ForPairs(2, dst, x, y, w, h, src, srcX, srcY, [&](uint8_t* d, uint32_t s) {
            if (keyed && s == m.m_dwTransPixel)
                return;
            const cRGB a = Channels(sf, s);
            Store<uint16_t>(d, static_cast<uint16_t>(Pack(
                                   sf, Narrow(settle(Widen(a.r, sf.m_dwRMax), cr), sf.m_dwRMax),
                                   Narrow(settle(Widen(a.g, sf.m_dwGMax), cg), sf.m_dwGMax),
                                   Narrow(settle(Widen(a.b, sf.m_dwBMax), cb), sf.m_dwBMax))));
        });
    }
}

// Writes a mix of one fixed colour and the source into the destination; rate is the source's share
// out of 256.
void PixelFade(const cEffectMode& m, const cPixelBuffer& dst, int rate, uint8_t red, uint8_t green, uint8_t blue,
               const cPixelBuffer& src)
{
    if ((m.m_nBpp != 16 && m.m_nBpp != 32) || !Usable(m, dst) || !Usable(m, src))
        return;
    // The two weights add up to 256, so a channel can't pass 255 and spill into its neighbour.
    // Rate 0 gives the plain colour and 256 the source unchanged at 32 bits; at rate 64 a red of
    // 200 over a source of 100 gives (200 x 192 + 100 x 64) >> 8 = 175.
    const uint32_t rt = static_cast<uint32_t>(std::clamp(rate, 0, 256)), u = 256 - rt;
    // Starts from the whole destination. A smaller source shortens the area, and the pixels beyond
    // it are left untouched.
    int x = 0, y = 0, sx = 0, sy = 0, w = dst.m_nWidth, h = dst.m_nHeight;
    if (!ClipPairRect(dst, src, &x, &y, &w, &h, &sx, &sy))
        return;
    const cPixelFormat& sf = m.m_surface;
    if (m.m_nBpp == 32) {
        ForPairs(4, dst, x, y, w, h, src, sx, sy, [&](uint8_t* d, uint32_t s) {
            const uint32_t r = (red * u + (s >> 16 & 255) * rt) >> 8, g = (green * u + (s >> 8 & 255) * rt) >> 8,
                           b = (blue * u + (s & 255) * rt) >> 8;
            Store<uint32_t>(d, (Load<uint32_t>(d) & 0xFF000000u) | r << 16 | g << 8 | b);
        });
    } else {
        ForPairs(2, dst, x, y, w, h, src, sx, sy, [&](uint8_t* d, uint32_t s) {
            const cRGB a = Channels(sf, s);
            // The fade colour comes in 0 to 255, so the surface's channel is widened to that range
            // before mixing and narrowed afterwards.
            auto mix = [&](uint32_t col, uint32_t v, uint32_t max) {
                return Narrow((col * u + Widen(v, max) * rt) >> 8, max);
            };
            Store<uint16_t>(d, static_cast<uint16_t>(Pack(sf, mix(red, a.r, sf.m_dwRMax), mix(green, a.g, sf.m_dwGMax),
                                                          mix(blue, a.b, sf.m_dwBMax))));
        });
    }
}

// Reads 256 colours from a 16 x 16 block of pixels that starts at row 8, one pixel per entry.
void ReadPaletteImage(const cEffectMode& m, const cPixelBuffer& b, cPalEntry* palette)
{
    // Rows 8 to 23 are read, which is why 24 rows are required. An image that is too small leaves
    // the palette as it was.
    if (!palette || (m.m_nBpp != 16 && m.m_nBpp != 32) || !Usable(m, b) || b.m_nWidth < 16 || b.m_nHeight < 24)
        return;
    const cPixelFormat& f = m.m_surface;
    for (int k = 0; k < 256; ++k) {
        // Entry 37 comes from column 5, row 10.
        const uint32_t p = Get(b.m_nBytesPerPixel, Addr(b, k % 16, 8 + k / 16));
        cPalEntry& e = palette[k];
        if (m.m_nBpp == 16) {
            cRGB c = Channels(f, p);
            if (m.m_bD3D) {
                // Only opaque pixels, widened to 0-255.
                if (!PixelChannel(p, f.m_dwAShift, f.m_dwAMax))
                    continue;
                c = {Widen(c.r, f.m_dwRMax), Widen(c.g, f.m_dwGMax), Widen(c.b, f.m_dwBMax)};
            }
            // In DirectDraw the raw channel values are stored, for example 0 to 31, and
            // PixelBltColorChange relies on this when it widens the colour itself. The entry's
            // fourth byte isn't written at 16 bits.
            e.m_cbRed = static_cast<uint8_t>(c.r);
            e.m_cbGreen = static_cast<uint8_t>(c.g);
            e.m_cbBlue = static_cast<uint8_t>(c.b);
        } else {
            if (m.m_bD3D && (p >> 24) == 0)
                continue;
            // At 32 bits all four bytes are replaced, the pixel's top byte going into the fourth.
            e = cPalEntry{static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p),
                          static_cast<uint8_t>(p >> 24)};
        }
    }
}
