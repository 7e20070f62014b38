// Blits, the Direct3D scene and render target, the draw batches, bitmap text,
// the DirectDraw lock and message boxes over the full-screen renderer.
// Flags of every blit: 1 transparent (source pixels of the transparent colour
// are skipped), 0 (or any other value) opaque.
#pragma once
#include <cstdint>

#include "common/render/DDSurface.h"

// Same-size blit. Result: the device call's (0 when nothing remained).
long DDBlt(DDSURFACEDATA* lpDst, int x, int y, int w, int h, DDSURFACEDATA* lpSrc, int sx, int sy,
           int nFlags);
// The general blit: stretches, and mirrors for a negative source width/height.
long DDBltStretch(DDSURFACEDATA* lpDst, int x, int y, int w, int h, DDSURFACEDATA* lpSrc, int sx, int sy,
                  int sw, int sh, int nFlags);

// A vertex colour and colour operation for one Direct3D blit.
struct DDCOLORPAIR {
    uint32_t dwDiffuse;
    uint32_t dwColorOp;
};
// Direct3D: the blit drawn with the pair's diffuse colour and colour
// operation (set back afterwards); DirectDraw: the pair is ignored.
long DDBltColor(DDSURFACEDATA* lpDst, int x, int y, int w, int h, DDSURFACEDATA* lpSrc, int sx, int sy,
                int nFlags, DDCOLORPAIR pair);
long DDBltStretchColor(DDSURFACEDATA* lpDst, int x, int y, int w, int h, DDSURFACEDATA* lpSrc, int sx,
                       int sy, int sw, int sh, int nFlags, DDCOLORPAIR pair);

// Direct3D: a descriptor with a mirror base is replaced by its mirror base.
void DDResolveMirror(DDSURFACEDATA** lplpSD);
// Direct3D: turns the source rectangle of a mirror-based source into its
// mirrored form on the base's texture.
void DDAdjustMirror(DDSURFACEDATA* lpSrc, int* sx, int* sy, int* sw, int* sh);

// 1 when a Direct3D scene is open (opened now or before); 0 on failure.
int DDBeginScene();
// Ends an open scene.
void DDEndScene();
// 1 when the destination (a render target) became target 0, else 0.
int DDSetRenderTarget(int nIndex, DDSURFACEDATA* lpDst);

// Sorted draw batch (Direct3D): blits between begin and end are collected and
// drawn grouped; with bSort, by registered source (DDBatchKey) in call order.
void DDBeginBatch(int bSort);
void DDBatchKey(DDSURFACEDATA* lpSrc);
long DDEndBatch();
// Fill batch (Direct3D): coloured rectangle fills collected and drawn together.
void DDBeginFillBatch();
void DDEndFillBatch();

// Draws a text with a bitmap font image of 16 cells a row (cells drawn
// transparent); a line feed starts a new line. Direct3D: the batch's result.
long DDBltText(DDSURFACEDATA* lpDst, int x, int y, int cw, int ch, DDSURFACEDATA* lpFont, const char* text);
// printf into at most 255 bytes, then DDBltText.
long DDBltTextF(DDSURFACEDATA* lpDst, int x, int y, int cw, int ch, DDSURFACEDATA* lpFont, const char* fmt,
                ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 7, 8)))
#endif
    ;

// A message box over the renderer (installed as MesBox's full-screen box):
// the button the player chose, 0 when the box could not be shown.
int DDMesBox(const char* text, const char* caption, unsigned type);
// Lets GDI windows show over the full-screen renderer (on) and back; 1 on success.
int DDDialogMode(int bOn);
