// The transparent colour of the renderer in every mode and depth, without a
// device: DDSetTransmit's values.
#pragma once
#include <cstdint>

#include "common/render/PixelFormat.h"

// The transparent-colour values the renderer state holds. Direct3D keeps
// every field; DirectDraw the pixel value and the colour.
struct cTransmit {
    uint32_t m_dwPixel;        // transparent pixel value (palette index at 8 bits)
    uint8_t m_rgbTransmit[3];  // blue, green, red (Direct3D rgbTransmit, DirectDraw context colour)
    uint32_t m_dwColorKey;     // Direct3D: 0xFF000000 | red << 16 | green << 8 | blue
    uint32_t m_dwColorKey16;   // Direct3D 16 bits: the colour key as a pixel, alpha bit set
    uint32_t m_dwFillColor;    // Direct3D: the colour fills write for transparency (0)
    uint16_t m_wTransmit16;    // Direct3D: 16-bit transparent fill value (0)
};

// DDSetTransmit(red, green, blue) on t for the mode (d3d non-zero: Direct3D)
// at bitsPerPixel with the surface pixel format; changes only what that mode
// and depth set, and writes the mode's error-log line (Direct3D) or the
// DirectDraw 16-bit note and debug box. Other depths change nothing.
void ApplyTransmit(cTransmit* t, int d3d, int bitsPerPixel, const cPixelFormat& surface, uint8_t red,
                   uint8_t green, uint8_t blue);
