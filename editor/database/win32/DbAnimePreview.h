// The 32 x 32 preview of an animation's sample graphic that the two
// animation pages and the animation pattern dialog show: one character chip
// at a frame, drawn into the picture's back buffer and copied to its item.
// Window thread only.
#pragma once
#include <cstdint>

#include "WinTypes.h"
#include "common/window/win32/PictureCtrl.h"
#include "editor/framework/win32/RecordDialog.h"

// The preview picture wID of the dialog, bound at 32 x 32 (BindPreview).
cPictureCtrl* BindDbAnimePreview(cBoundDialog& dialog, WORD wID);
// Colour 0, then the chip of graphic kind nKind (0 block .. 4 special
// bitmap), number nNumber at frame nFrame at (0, 0), shown on the item.
// Nothing while the picture has no window or device context.
void DrawDbAnimePreview(cPictureCtrl* lpPreview, int32_t nKind, int32_t nNumber, int32_t nFrame);
