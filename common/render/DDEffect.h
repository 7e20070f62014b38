// The renderer's effect blits and screen effects, in both modes and at 8
// (DirectDraw), 16 and 32 bits: translucent and colour-changed drawing, the
// colour wash, the fade of a surface toward a colour, the blend table,
// rotation, the lens, the circle, blur and mosaic; frames, number strips,
// waves, splits, turns, bursts, palette blending and cycling, and the screen
// fades. Direct3D draws one textured quad where the destination is a
// render-target texture and the source is not in system memory (the texture
// route); otherwise, and always in DirectDraw, the surfaces are locked and the
// pixel route (common/render/PixelEffect.h) works on their pixels, clipped to
// both surfaces. An effect drawn while an unsorted draw batch is open first
// draws what the batch holds, so that it lands after it. Implementation:
// common/render/win32.
#pragma once
#include <cstdint>

#include "common/render/DDSurface.h"
#include "common/render/PixelFormat.h"

// ---- pixel effects ----

// Translucent blit: nAlpha 0 opaque to 255 invisible (texture route); the
// pixel route always draws the even mix (8 bits: lpBlendTable[dst * 256 +
// src], the renderer's table when null). bTrans 1 skips transparent source
// pixels. True; false only when a DirectDraw lock fails.
bool DDBltAlpha(DDSURFACEDATA* lpDstSD, int x, int y, int nWidth, int nHeight, DDSURFACEDATA* lpSrcSD, int nSrcX,
                int nSrcY, int bTrans, const uint8_t* lpBlendTable, int nAlpha);
// DDBltAlpha with nAlpha 128.
bool DDBltHalf(DDSURFACEDATA* lpDstSD, int x, int y, int nWidth, int nHeight, DDSURFACEDATA* lpSrcSD, int nSrcX,
               int nSrcY, int bTrans, const uint8_t* lpBlendTable);
// The source tinted toward palette entry nColorIndex (low 8 bits) with the
// strength nLevel (Direct3D: 1 to 4 stronger to weaker, other levels the plain
// colour, 0 or less nothing; DirectDraw: nLevel halvings, 0 nothing; 8 bits
// through the renderer's blend table). True; false only when a DirectDraw
// lock fails.
bool DDBltColorChange(DDSURFACEDATA* lpDstSD, int x, int y, int nWidth, int nHeight, DDSURFACEDATA* lpSrcSD,
                      int nSrcX, int nSrcY, int bTrans, const cPalEntry* lpPalette, const uint8_t* lpBlendTable,
                      int nColorIndex, int nLevel);
// Direct3D: the colour laid translucently (nAlpha as DDBltAlpha) over the
// whole destination, the source's texture modulating it (none when the source
// is the destination). DirectDraw: an error-log note. Always true.
bool DDChangeColor(DDSURFACEDATA* lpDstSD, int x, int y, int nWidth, int nHeight, int nAlpha, uint8_t bRed,
                   uint8_t bGreen, uint8_t bBlue);
bool DDChangeColorFrom(DDSURFACEDATA* lpDstSD, int x, int y, int nWidth, int nHeight, DDSURFACEDATA* lpSrcSD,
                       int nAlpha, uint8_t bRed, uint8_t bGreen, uint8_t bBlue);
// DirectDraw 16 and 32 bits: every destination pixel the colour mixed with the
// source pixel by nRate / 256 (0 all colour, 256 all source). Direct3D: an
// error-log note and true. False when a lock fails.
bool DDFade_UnPal(DDSURFACEDATA* lpDstSD, int nRate, uint8_t bRed, uint8_t bGreen, uint8_t bBlue,
                  DDSURFACEDATA* lpSrcSD);
// DirectDraw: reads the 65536-byte blend table file into lpTable and the
// renderer's table; a missing file, or one shorter than a table, is refused
// with a report line and lpTable is left unchanged. Direct3D: true, nothing
// read.
bool DDLoadBlendTable(uint8_t* lpTable, const char* lpFileName);
// The renderer's blend table (65536 bytes; zero until a table is loaded).
uint8_t* DDGetBlendTable();
// True when the descriptor is BackBuffer and the renderer is full-screen.
bool DDIsDirectBackBuffer(const DDSURFACEDATA* lpSD);

// ---- geometric and area effects ----

// The nWidth x nHeight image at (nSrcX, nSrcY) turned by nAngle degrees
// clockwise about its pivot (nCenterX, nCenterY), which lands on (x, y).
// Texture route: tinted by the draw state. False when a lock fails.
bool DDBltRotate(DDSURFACEDATA* lpDstSD, int x, int y, int nWidth, int nHeight, int nCenterX, int nCenterY,
                 int nAngle, DDSURFACEDATA* lpSrcSD, int nSrcX, int nSrcY, int bTrans);
// A magnifying circle of nRadius at (x, y) from the source around (nSrcX,
// nSrcY); smaller nDepth magnifies more. False for a negative radius or depth,
// radius 0, or a lock failure. bClear (Direct3D 32 bits) writes 0 outside it.
bool DDBltLens(DDSURFACEDATA* lpDstSD, int x, int y, int nRadius, int nDepth, DDSURFACEDATA* lpSrcSD, int nSrcX,
               int nSrcY, int bTrans, int bClear);
// The part of the source within nRadius of (nSrcX, nSrcY) and the ranges,
// drawn around (x, y) in strips nStep high (blit flags nFlags). 0 for a radius
// or step of 0 or less, else the draw batch's result.
long DDBltCircle(DDSURFACEDATA* lpDstSD, int x, int y, int nRangeX, int nRangeY, int nRadius, int nStep,
                 DDSURFACEDATA* lpSrcSD, int nSrcX, int nSrcY, int nFlags);
// Box blur of the rectangle (window 2 nBlurX x 2 nBlurY); nothing at 8 bits
// (error-log note) or for an extent of 0 or less. False when a lock fails.
bool DDBltBlur(DDSURFACEDATA* lpDstSD, int x, int y, int nWidth, int nHeight, int nBlurX, int nBlurY,
               DDSURFACEDATA* lpSrcSD, int nSrcX, int nSrcY, int bTrans);
// The rectangle in square cells of one colour; nothing for a cell size of 0 or
// less. False when a lock fails.
bool DDBltMosaic(DDSURFACEDATA* lpDstSD, int x, int y, int nWidth, int nHeight, int nCellSize,
                 DDSURFACEDATA* lpSrcSD, int nSrcX, int nSrcY, int bTrans);

// ---- screen and palette effects ----

// A frame of the thickness inside the rectangle, in palette entry dwPalNum.
void DDFrameRect(DDSURFACEDATA* lpDstSD, int x, int y, int nWidth, int nHeight, int nThick, uint32_t dwPalNum);
// The source's top-left nWidth x nHeight drawn opaque at (x, y) with a frame
// of the thickness just outside it.
void DDBltFramed(DDSURFACEDATA* lpDstSD, int x, int y, int nWidth, int nHeight, DDSURFACEDATA* lpSrcSD,
                 int nThick, uint32_t dwPalNum);
// The decimal digits of nValue (not negative) from a strip of the cells 0 to 9
// at (nSrcX, nSrcY), right-aligned (bCenter: centred) in nMinDigits cells.
void DDBltNumber(DDSURFACEDATA* lpDstSD, int x, int y, int nCellW, int nCellH, DDSURFACEDATA* lpDigits, int nSrcX,
                 int nSrcY, int nFlags, int nValue, int nMinDigits, int bCenter, int nUnused);
// The image with its columns (bColumns) or rows displaced along a sine of
// nWaves waves over the image, shifted by nPhase degrees; nothing for a strip
// size of 0 or less.
void DDBltWave(DDSURFACEDATA* lpDstSD, int x, int y, int nWidth, int nHeight, int nWaves, double dAmplitude,
               int nPhase, int nStrip, DDSURFACEDATA* lpSrcSD, int nSrcX, int nSrcY, int nFlags, int bColumns);
// The image cut into strips moved apart alternately by nOffset (strip size 0:
// a plain blit). The draw batch's result (the blit's for strip size 0).
long DDBltSplit(DDSURFACEDATA* lpDstSD, int x, int y, int nWidth, int nHeight, int nStrip, int nOffset,
                DDSURFACEDATA* lpSrcSD, int nSrcX, int nSrcY, int nFlags, int bColumns);
// One frame nStep of a card turn between two images around the vertical
// (nMode 0) or horizontal (1) axis: the blit's result; another mode draws
// nothing and gives nMode - 1; a turning side below 2 draws nothing.
long DDBltTurn(DDSURFACEDATA* lpDstSD, int x, int y, int nWidth, int nHeight, DDSURFACEDATA* lpSrc1, int nSrcX1,
               int nSrcY1, DDSURFACEDATA* lpSrc2, int nSrcX2, int nSrcY2, int nSrcWidth, int nSrcHeight, int nFlags,
               int nStep, int nMode);
// Entries first to last: the source colour mixed with the given colour by
// nWeight / 256 (256 the source, 0 the colour).
void DDBlendPalette(cPalEntry* lpDst, int nFirst, int nLast, int nWeight, uint8_t bRed, uint8_t bGreen,
                    uint8_t bBlue, const cPalEntry* lpSrc);
// One step of a fade of the screen out to the colour (Direct3D: to black) or
// in from it; the angle moves by dStep degrees a call. True on the call that
// finishes the fade (which re-arms it); bRestart finishes at once.
bool DDFadeOut(cPalEntry* lpPalette, int nFirst, int nLast, uint8_t bRed, uint8_t bGreen, uint8_t bBlue,
               double dStep, const cPalEntry* lpSrcPalette, uint8_t bRestart);
bool DDFadeIn(cPalEntry* lpPalette, int nFirst, int nLast, uint8_t bRed, uint8_t bGreen, uint8_t bBlue,
              double dStep, const cPalEntry* lpSrcPalette, uint8_t bRestart);
// All 256 entries copied from the source, then entries first to last rotated
// by nCount (nDirection 0 up, 1 down). Nothing at depths other than 8, 16, 32.
void DDCyclePalette(cPalEntry* lpDst, int nFirst, int nLast, int nCount, int nDirection, const cPalEntry* lpSrc);
// The four quarters of the image drawn moved apart by nOffset.
void DDBltBurst(DDSURFACEDATA* lpDstSD, int x, int y, int nWidth, int nHeight, DDSURFACEDATA* lpSrcSD, int nSrcX,
                int nSrcY, int nOffset, int nFlags);
