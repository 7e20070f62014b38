// The bitmap converter's work, apart from its window: the list of files to
// convert (no duplicates, at most kConvertListMax), what dropping a file or
// a folder adds to it, and the conversion of one 8-bit bitmap to the game's
// colours: each pixel takes the game palette's entry nearest to its colour,
// moved off the entries the game keeps for itself (0, 1 to 15, 208 to 255),
// with an input transparent colour made 0 and a line colour replaced.
// Palettes are 256 entries of blue, green, red, reserved.
#pragma once
#include <cstdint>

#include "common/util/CheckedVector.h"
#include "common/util/String.h"

constexpr int32_t kConvertListMax = 1000;

// The options of one run (the editor settings' converter fields).
struct cBitmapConvertOptions {
    int32_t m_bUseTransparent = 1;
    int32_t m_nTransparentIndex = 0;   // input index that becomes 0
    int32_t m_bReplaceLine = 0;
    int32_t m_nLineFrom = 1;           // input index of the line colour
    int32_t m_nLineTo = 15;            // the index it becomes
};

enum eBitmapConvertResult {
    kConvertDone = 0,
    kConvertLoadFailed,   // missing, unreadable or not a bitmap
    kConvertNot256,       // not 8 bits a pixel
    kConvertWriteFailed,  // the output could not be written whole (the old file stands)
    kConvertSameName,     // without overwriting: the output is an input or an earlier output
    kConvertOutsideFolder,  // without overwriting: the output lies outside the working folder
};

// The index of the palette entry nearest to the colour (squared distance in
// RGB; the lowest index among equals).
int32_t NearestPaletteIndex(const uint8_t* lpPalette, uint8_t r, uint8_t g, uint8_t b);
// Where the nearest entry n (0 to 255) of the game palette lands: 0 -> 52,
// 1..15 and 208..254 -> 16, 255 -> 31, 16..207 as they are.
uint8_t MapNearestIndex(int32_t n);
// The output index of input index v whose colour is (r, g, b): the
// transparent colour first, then the line colour, then the nearest colour.
uint8_t ConvertPixelIndex(uint8_t v, uint8_t r, uint8_t g, uint8_t b, const cBitmapConvertOptions& options,
                          const uint8_t* lpGamePalette);
// The output colour table: the game palette with entries 10..15 and
// 208..239 taken from the editor palette (1024 bytes into lpOut).
void BuildConvertedPalette(uint8_t* lpOut, const uint8_t* lpGamePalette, const uint8_t* lpEditPalette);

// Converts the bitmap file lpIn (read through the checked bitmap reader) and
// writes it to lpOut (which may be lpIn) as an uncompressed bottom-up 8-bit
// bitmap; the target is replaced only once the new file is written whole.
eBitmapConvertResult ConvertBitmapFile(const char* lpIn, const char* lpOut, const cBitmapConvertOptions& options,
                                       const uint8_t* lpGamePalette, const uint8_t* lpEditPalette);
// The message box text of a failed result (empty for kConvertDone).
cString ConvertFailureText(eBitmapConvertResult result, const char* lpIn, const char* lpOut);

// The output path of an input: the input itself when overwriting, else the
// folder followed by the input's name from its last backslash on (the name
// alone after a backslash when the input has none).
cString ConvertOutputPath(const char* lpIn, int32_t bOverwrite, const char* lpFolder);
// Whether an output in the named output folder (not overwriting its input)
// may be written: only inside the working folder, an absolute path made
// relative first. The folder is kept in the editor's settings, which travel
// with the folder; a path outside is reported (CheckDataPath).
bool IsConvertOutputAllowed(const char* lpOut);
// Whether two paths name the same file as Windows compares them: '/' as '\\'
// and single-byte letters in either case (double-byte characters as they are).
bool SameConvertPath(const char* a, const char* b);

// Appends path unless the list holds it already (exact comparison) or is
// full. Returns 1 when added, 0 for a duplicate, -1 when the list was full.
int32_t AddConvertFile(cCheckedVector<cString>& list, const char* lpPath);
// A path dropped on the converter: made relative to the working folder
// (skipped when that fails); a folder adds the ".bmp" files directly inside
// it, a file is added when its extension is exactly "bmp". False when a
// file was left out because the list was full.
bool AddDroppedPath(cCheckedVector<cString>& list, const char* lpPath);
