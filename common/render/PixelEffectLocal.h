// Helpers shared by the pixel-route files of the effects (not a public
// header): pixel access through memcpy (any pitch, any alignment), channel
// reading and packing, and the transparency tests of the modes.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "common/render/PixelEffect.h"

namespace tw_fx {

inline uint8_t* Addr(const cPixelBuffer& b, int64_t x, int64_t y)
{
    return b.m_pBits + static_cast<ptrdiff_t>(y) * b.m_nPitch + static_cast<ptrdiff_t>(x) * b.m_nBytesPerPixel;
}

template <class T>
inline T Load(const uint8_t* p)
{
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
template <class T>
inline void Store(uint8_t* p, T v)
{
    std::memcpy(p, &v, sizeof v);
}

// A pixel of the mode's depth (1, 2 or 4 bytes).
inline uint32_t Get(int bytes, const uint8_t* p)
{
    return bytes == 4 ? Load<uint32_t>(p) : bytes == 2 ? Load<uint16_t>(p) : *p;
}
inline void Put(int bytes, uint8_t* p, uint32_t v)
{
    if (bytes == 4)
        Store<uint32_t>(p, v);
    else if (bytes == 2)
        Store<uint16_t>(p, static_cast<uint16_t>(v));
    else
        *p = static_cast<uint8_t>(v);
}

// True when the buffer can take the mode's pixels: bits present, a positive
// size and the mode's bytes per pixel (8, 16 or 32 bits).
inline bool Usable(const cEffectMode& m, const cPixelBuffer& b)
{
    if (m.m_nBpp != 8 && m.m_nBpp != 16 && m.m_nBpp != 32)
        return false;
    return b.m_pBits && b.m_nWidth > 0 && b.m_nHeight > 0 && b.m_nBytesPerPixel == m.m_nBpp / 8;
}

// PixelChannel and PlaceChannel, inlined for the per-pixel loops.
inline uint32_t ChannelOf(uint32_t p, uint32_t shift, uint32_t max) { return shift >= 32 ? 0 : (p >> shift) & max; }
inline uint32_t Placed(uint32_t v, uint32_t shift) { return shift >= 32 ? 0 : v << shift; }

struct cRGB {
    uint32_t r, g, b;
};
inline cRGB Channels(const cPixelFormat& f, uint32_t p)
{
    return {ChannelOf(p, f.m_dwRShift, f.m_dwRMax), ChannelOf(p, f.m_dwGShift, f.m_dwGMax),
            ChannelOf(p, f.m_dwBShift, f.m_dwBMax)};
}
// Each channel masked with its maximum and placed; no alpha.
inline uint32_t Pack(const cPixelFormat& f, uint32_t r, uint32_t g, uint32_t b)
{
    return Placed(r & f.m_dwRMax, f.m_dwRShift) | Placed(g & f.m_dwGMax, f.m_dwGShift) |
           Placed(b & f.m_dwBMax, f.m_dwBShift);
}
// The alpha bit of a 16-bit Direct3D surface pixel.
inline uint32_t AlphaBit(const cPixelFormat& f) { return Placed(f.m_dwAMax & 1, f.m_dwAShift); }
// Channel widened to 0-255 and narrowed back (integer, as the DirectDraw rules say).
inline uint32_t Widen(uint32_t v, uint32_t max) { return max ? v * 255 / max : 0; }
inline uint32_t Narrow(uint32_t v, uint32_t max) { return v * max / 255; }

// The Direct3D tests of a transparent source pixel; DirectDraw compares with
// the transparent pixel value.
inline bool TransparentD3D(int bpp, uint32_t p) { return bpp == 32 ? (p >> 24) == 0 : (p & 0xA000u) == 0; }
inline bool TransparentByMode(const cEffectMode& m, uint32_t p)
{
    return m.m_bD3D ? TransparentD3D(m.m_nBpp, p) : p == m.m_dwTransPixel;
}

// [first, end) of offsets k in [0, len) with 0 <= pos + k < limit.
inline void Span(int64_t pos, int64_t len, int64_t limit, int64_t* first, int64_t* end)
{
    *first = std::max<int64_t>(0, -pos);
    *end = std::max(*first, std::min<int64_t>(len, limit - pos));
}

} // namespace tw_fx
