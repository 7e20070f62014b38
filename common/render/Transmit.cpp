/*
 * Stores the transparent colour in a cTransmit in the forms drawing needs. The Direct3D path keeps
 * the colour bytes, an opaque 32-bit key and a 16-bit key; the other path makes a packed pixel for
 * the surface's depth.
 */
#include "common/render/Transmit.h"

#include "common/log/Log.h"
#include "common/util/MesBox.h"

namespace {
// Scales a channel back to 0 to 255, with a maximum of 0 answered first to avoid dividing by it.
// 15 of 31 gives 123.
int ReadBack255(uint32_t pixel, uint32_t shift, uint32_t max)
{
    return max == 0 ? 0 : static_cast<int>(PixelChannel(pixel, shift, max) * 255 / max);
}
}

void ApplyTransmit(cTransmit* t, int d3d, int bpp, const cPixelFormat& f, uint8_t red, uint8_t green, uint8_t blue)
{
    if (d3d) {
        // The bytes are kept in the order blue, green, red.
        t->m_rgbTransmit[0] = blue;
        t->m_rgbTransmit[1] = green;
        t->m_rgbTransmit[2] = red;
        ErrorLogF("SetTrans lpDTCon->rgbTransmit.rgbtRed = %d,lpDTCon->rgbTransmit.rgbtGreen = %d,"
                  "lpDTCon->rgbTransmit.rgbtBlue = %d",
                  red, green, blue);
        // At other depths the colour bytes above are already stored, but the keys keep their
        // former values.
        if (bpp != 16 && bpp != 32)
            return;
        t->m_dwFillColor = 0;
        // The same opaque layout that ImageColor builds for bitmap pixels.
        t->m_dwColorKey = 0xFF000000u | static_cast<uint32_t>(red) << 16 | static_cast<uint32_t>(green) << 8 | blue;
        t->m_wTransmit16 = 0;
        if (bpp == 32) {
            t->m_dwColorKey16 = 0;
            t->m_dwPixel = t->m_dwFillColor;
        } else {
            // The 16-bit caller (SetTrans) passes channels already in the
            // 5-bit range, so they are masked, not scaled.
            t->m_dwColorKey16 = PlaceChannel(blue & f.m_dwBMax, f.m_dwBShift) |
                                PlaceChannel(green & f.m_dwGMax, f.m_dwGShift) |
                                PlaceChannel(red & f.m_dwRMax, f.m_dwRShift) |
                                PlaceChannel(f.m_dwAMax & 1, f.m_dwAShift);
        }
        return;
    }
    if (bpp == 32) {
        t->m_dwPixel = static_cast<uint32_t>(red) << 16 | static_cast<uint32_t>(green) << 8 | blue;
        t->m_rgbTransmit[0] = blue;
        t->m_rgbTransmit[1] = green;
        t->m_rgbTransmit[2] = red;
    } else if (bpp == 16) {
        // Scaling loses precision, which the message below shows: with a maximum of 31, 128 is
        // stored as 15 and reads back as 123.
        uint32_t v = RGB255ToPixel(f, red, green, blue);
        t->m_dwPixel = v;
        ErrorLog("※16bit色で　DDSetTransmit(BYTE cbRed,BYTE cbGreen,BYTE cbBlue)　は未対応！");
        DebugBoxF("Tr %d RGB32(%d,%d,%d) -> RGB16(%d,%d,%d)", static_cast<int>(v), red, green, blue,
                  ReadBack255(v, f.m_dwRShift, f.m_dwRMax), ReadBack255(v, f.m_dwGShift, f.m_dwGMax),
                  ReadBack255(v, f.m_dwBShift, f.m_dwBMax));
    }
}
