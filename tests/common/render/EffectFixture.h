// Surfaces in memory for the effect tests: a pixel buffer with a guard band
// of known bytes around it (a write outside the surface shows there), and the
// renderer's modes as the pixel rules see them.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "common/render/PixelEffect.h"

namespace tw_test {

class cTestSurface {
public:
    static constexpr int kGuard = 8;
    static constexpr uint8_t kGuardByte = 0xA5;

    cTestSurface(int w, int h, int bytes) : m_w(w), m_h(h), m_bytes(bytes)
    {
        m_pitch = (w + 2 * kGuard) * bytes;
        m_mem.assign(static_cast<size_t>(m_pitch) * (h + 2 * kGuard), kGuardByte);
        Fill(0);
    }
    cPixelBuffer Buf()
    {
        return cPixelBuffer{m_mem.data() + static_cast<size_t>(kGuard) * m_pitch + kGuard * m_bytes, m_pitch, m_w, m_h,
                            m_bytes};
    }
    uint32_t At(int x, int y) { return GetPixel(Buf(), x, y); }
    void Set(int x, int y, uint32_t v) { PutPixel(Buf(), x, y, v); }
    void Fill(uint32_t v)
    {
        for (int y = 0; y < m_h; ++y)
            for (int x = 0; x < m_w; ++x)
                Set(x, y, v);
    }
    void Fill(const std::function<uint32_t(int, int)>& f)
    {
        for (int y = 0; y < m_h; ++y)
            for (int x = 0; x < m_w; ++x)
                Set(x, y, f(x, y));
    }
    // True while every byte of the guard band is as it was made.
    bool GuardIntact() const
    {
        for (int y = 0; y < m_h + 2 * kGuard; ++y)
            for (int b = 0; b < m_pitch; ++b) {
                const bool inside = y >= kGuard && y < kGuard + m_h && b >= kGuard * m_bytes &&
                                    b < (kGuard + m_w) * m_bytes;
                if (!inside && m_mem[static_cast<size_t>(y) * m_pitch + b] != kGuardByte)
                    return false;
            }
        return true;
    }
    int W() const { return m_w; }
    int H() const { return m_h; }

private:
    int m_w, m_h, m_bytes, m_pitch;
    std::vector<uint8_t> m_mem;
};

// The modes of the renderer: Direct3D 32 and 16 bits (16 also onto the
// full-screen back buffer), DirectDraw 32, 16 (5-6-5) and 8 bits, with the
// transparent colour magenta (index 0 at 8 bits).
inline cEffectMode D3D32()
{
    cEffectMode m;
    m.m_bD3D = 1;
    m.m_nBpp = 32;
    m.m_surface = m.m_backBuffer = PixelFormatA8R8G8B8();
    return m;
}
inline cEffectMode D3D16(bool direct = false)
{
    cEffectMode m;
    m.m_bD3D = 1;
    m.m_nBpp = 16;
    m.m_bDirectBackBuffer = direct;
    m.m_surface = PixelFormatA1R5G5B5();
    m.m_backBuffer = direct ? PixelFormatR5G6B5() : PixelFormatA1R5G5B5();
    return m;
}
inline cEffectMode DD32()
{
    cEffectMode m;
    m.m_nBpp = 32;
    m.m_surface = PixelFormatA8R8G8B8();
    m.m_surface.m_dwAMax = 0;
    m.m_dwTransPixel = 0xFF00FF;
    return m;
}
inline cEffectMode DD16()
{
    cEffectMode m;
    m.m_nBpp = 16;
    m.m_surface = PixelFormatR5G6B5();
    m.m_dwTransPixel = 0xF81F;
    return m;
}
inline cEffectMode DD8()
{
    cEffectMode m;
    m.m_nBpp = 8;
    m.m_dwTransPixel = 0;
    return m;
}

// 16-bit pixels of the formats from channels.
inline uint32_t P555(uint32_t r, uint32_t g, uint32_t b, bool alpha = true)
{
    return (alpha ? 0x8000u : 0u) | r << 10 | g << 5 | b;
}
inline uint32_t P565(uint32_t r, uint32_t g, uint32_t b) { return r << 11 | g << 5 | b; }

} // namespace tw_test
