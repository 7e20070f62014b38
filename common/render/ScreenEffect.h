// The layouts and palette arithmetic of the screen effects, without a
// device: which blits a frame, a number strip, a wave, a split, a turn, a
// burst and a circle draw; palette blending and rotation; the fade angles.
// The renderer's DD... effects draw what these compute. Layouts leave out
// blits that cannot reach the destination, so a huge size or offset costs no
// more than the surface.
#pragma once
#include <cstdint>
#include <vector>

#include "common/render/PixelFormat.h"

// One blit of a layout: destination rectangle and source position (source
// size equal to the destination's).
struct cEffectBlit {
    int32_t m_nX, m_nY, m_nWidth, m_nHeight;
    int32_t m_nSrcX, m_nSrcY;
};

// A rectangle (fills of DDFrameRect).
struct cEffectRect {
    int32_t m_nX, m_nY, m_nWidth, m_nHeight;
};

// DDFrameRect's bars: top, bottom, left, right of the given thickness inside
// the rectangle (corners twice).
void FrameBars(int x, int y, int w, int h, int thickness, cEffectRect out[4]);

// DDBltNumber: the digits of value (most significant first) from a strip of
// ten cells at (srcX, srcY), right-aligned in (centre: centred on) a field of
// minDigits cells. Empty for a negative value.
std::vector<cEffectBlit> NumberLayout(int x, int y, int cellW, int cellH, int srcX, int srcY, int value,
                                      int minDigits, int centre);

// DDBltWave: strips of the size (columns, or rows when columns is 0)
// displaced by trunc(amplitude x sin(waves x pi / 180 x (phase + s))), the
// angle sum s advanced by 360 / size x strip before each strip. Empty for a
// strip size of 0 or less. dstW, dstH: the destination's size.
std::vector<cEffectBlit> WaveLayout(int x, int y, int w, int h, int waves, double amplitude, int phase, int strip,
                                    int srcX, int srcY, int columns, int dstW, int dstH);

// DDBltSplit with a strip size other than 0: the odd strips moved up (rows:
// left) by offset, then the even ones down (right); a remainder narrower than
// a strip is not drawn.
std::vector<cEffectBlit> SplitLayout(int x, int y, int w, int h, int strip, int offset, int srcX, int srcY,
                                     int columns, int dstW, int dstH);

// DDBltTurn: the destination rectangle of the step and which source (0 the
// first, 1 the second). False for a mode other than 0 and 1, or a turning
// side below 2.
struct cTurnBlit {
    int32_t m_nX, m_nY, m_nWidth, m_nHeight;
    int32_t m_nSource;
};
bool TurnLayout(int x, int y, int w, int h, int step, int mode, cTurnBlit* out);

// DDBltBurst: the four quarters (w >> 1) x (h >> 1) moved apart by offset:
// top-left, top-right, bottom-left, bottom-right.
std::vector<cEffectBlit> BurstLayout(int x, int y, int w, int h, int srcX, int srcY, int offset);

// DDBltCircle's strips (height step) of the source around (srcX, srcY) that
// lie inside the circle, the ranges and the source's width, each cut to both
// surfaces. Empty for a radius or step of 0 or less.
std::vector<cEffectBlit> CircleLayout(int x, int y, int rangeX, int rangeY, int radius, int step, int srcX,
                                      int srcY, int srcW, int srcH, int dstW, int dstH);

// DDBlendPalette: entries first to last of dst = the given colour mixed with
// src by weight / 256 (the weight taken as a 16-bit value), flags
// PC_RESERVED (1). Entries outside 0 to 255 are left alone.
void BlendPalette(cPalEntry* dst, int first, int last, int weight, uint8_t red, uint8_t green, uint8_t blue,
                  const cPalEntry* src);

// DDCyclePalette: all 256 entries copied from src, then entries first to
// last rotated by count (direction 0 up, 1 down; any other only copies).
void CyclePalette(cPalEntry* dst, int first, int last, int count, int direction, const cPalEntry* src);

// The fade angles in degrees (out: 90 between fades, in: 0).
constexpr double kFadeOutStart = 90.0;
constexpr double kFadeInStart = 0.0;
// Ends a fade-out call that drew *angle: at 0 or less it re-arms (90) and
// says the fade is finished; else the angle falls by step, not below 0.
bool FadeOutAdvance(double* angle, double step);
// Ends a fade-in call: below 90 the angle rises by step, not above 90; at 90
// it re-arms (0) and says the fade is finished.
bool FadeInAdvance(double* angle, double step);
// trunc(256 x sin(angle)): the DirectDraw fade's weight of the picture.
int FadeWeight(double angle);
// 255 - trunc(255 x sin(angle)): the Direct3D fade's black alpha.
uint32_t FadeBlackAlpha(double angle);
