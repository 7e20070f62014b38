/*
 * Recolours an 8-bit bitmap file to the game's palette, and handles the lists and names of files
 * to convert. A conversion reads the input whole, works out one new index for each of the 256 old
 * ones, builds headers, colour table and rows in a single buffer and saves that at the end. The
 * path functions gather inputs, derive output names and compare them; they share no state with the
 * conversion, so the caller joins the two.
 */
#include "editor/shell/BitmapConvert.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/platform/Sys.h"
#include "common/record/SafeSave.h"
#include "common/render/BmpFile.h"
#include "common/util/Path.h"
#include "editor/framework/FileUtils.h"

namespace {

// These three parts precede the pixels of the output: 14 + 40 + 1024 puts the first row at byte
// 1078.
constexpr size_t kFileHeader = 14, kInfoHeader = 40, kTableBytes = 256 * 4;
// The largest 8-bit bitmap the reader takes, with its headers and table.
constexpr long kMaxInputBytes = 16384L * 16384L + 64L * 1024L;

// Stores the low byte first, as bitmap headers need. The buffer must already reach past the last
// byte written, since nothing here grows it.
void Put16(std::vector<uint8_t>& out, size_t at, uint32_t v)
{
    out[at] = static_cast<uint8_t>(v);
    out[at + 1] = static_cast<uint8_t>(v >> 8);
}
void Put32(std::vector<uint8_t>& out, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// The whole file; false when it cannot be opened or read, or is larger than
// any bitmap the reader takes.
bool ReadWholeFile(const char* path, std::vector<uint8_t>& out)
{
    FILE* f = SysOpenFile(path, "rb");
    if (!f)
        return false;
    bool ok = std::fseek(f, 0, SEEK_END) == 0;
    const long size = ok ? std::ftell(f) : -1;
    // The size is judged before the buffer is allocated, so an oversized file costs no memory. A
    // failed ftell gives -1 and is refused here too.
    ok = ok && size >= 0 && size <= kMaxInputBytes && std::fseek(f, 0, SEEK_SET) == 0;
    if (ok) {
        out.resize(static_cast<size_t>(size));
        // An empty file counts as read; it is left to the bitmap reader to judge zero bytes.
        ok = size == 0 || std::fread(out.data(), 1, out.size(), f) == out.size();
    }
    std::fclose(f);
    return ok;
}

} // namespace

int32_t NearestPaletteIndex(const uint8_t* lpPalette, uint8_t r, uint8_t g, uint8_t b)
{
    int32_t best = 0;
    int32_t bestDist = 0x7fffffff;
    for (int32_t i = 0; i < 256; ++i) {
        const uint8_t* e = lpPalette + i * 4;
        const int32_t db = e[0] - b, dg = e[1] - g, dr = e[2] - r;
        // The largest possible sum is 3 * 255 * 255 = 195075, so it fits in 32 bits and entry 0
        // always replaces the starting distance.
        const int32_t d = dr * dr + dg * dg + db * db;
        if (d < bestDist) {
            bestDist = d;
            best = i;
        }
    }
    return best;
}

uint8_t MapNearestIndex(int32_t n)
{
    if (n == 0)
        return 52;
    if (n == 255)
        return 31;
    // The substitutes 52, 31 and 16 lie within this range themselves, so whatever n is, the result
    // is from 16 to 207.
    if (n >= 16 && n <= 207)
        return static_cast<uint8_t>(n);
    return 16;
}

uint8_t ConvertPixelIndex(uint8_t v, uint8_t r, uint8_t g, uint8_t b, const cBitmapConvertOptions& options,
                          const uint8_t* lpGamePalette)
{
    // This and the line colour bypass MapNearestIndex, so only they can yield an index outside 16
    // to 207. With the default numbers and both options on, input 0 stays 0 and input 1 becomes
    // 15. If both name the same input index, transparency wins.
    if (options.m_bUseTransparent && v == options.m_nTransparentIndex)
        return 0;
    if (options.m_bReplaceLine && v == options.m_nLineFrom)
        return static_cast<uint8_t>(options.m_nLineTo);
    return MapNearestIndex(NearestPaletteIndex(lpGamePalette, r, g, b));
}

void BuildConvertedPalette(uint8_t* lpOut, const uint8_t* lpGamePalette, const uint8_t* lpEditPalette)
{
    std::memcpy(lpOut, lpGamePalette, kTableBytes);
    // The line colours and the system's own entries stay the editor's, so
    // that the game can recolour them.
    std::memcpy(lpOut + 10 * 4, lpEditPalette + 10 * 4, 6 * 4);
    // Entries take four bytes, so this replaces bytes 832 to 959. Entries 240 to 255 keep the
    // game's colours.
    std::memcpy(lpOut + 208 * 4, lpEditPalette + 208 * 4, 32 * 4);
}

eBitmapConvertResult ConvertBitmapFile(const char* lpIn, const char* lpOut, const cBitmapConvertOptions& options,
                                       const uint8_t* lpGamePalette, const uint8_t* lpEditPalette)
{
    std::vector<uint8_t> bytes;
    if (!lpIn || !ReadWholeFile(lpIn, bytes))
        return kConvertLoadFailed;
    cBmpImage image;
    if (!ReadBmpMemory(bytes.data(), bytes.size(), lpIn, &image))
        return kConvertLoadFailed;
    // A bitmap that loads but has another depth gets its own result, so that the user is told the
    // real reason.
    if (image.m_nFileBitCount != 8)
        return kConvertNot256;

    // The new index depends only on the old one and its colour, so 256 palette searches serve a
    // picture of any size.
    uint8_t map[256];
    for (int32_t v = 0; v < 256; ++v) {
        const cPalEntry& c = image.m_aPalette[v];
        map[v] = ConvertPixelIndex(static_cast<uint8_t>(v), c.m_cbRed, c.m_cbGreen, c.m_cbBlue, options,
                                   lpGamePalette);
    }

    const size_t w = static_cast<size_t>(image.m_nWidth), h = static_cast<size_t>(image.m_nHeight);
    // Rows are padded to a multiple of four bytes: a width of 5 gives (40 + 31) / 32 * 4 = 8.
    const size_t stride = (8 * w + 31) / 32 * 4;
    const size_t bitsAt = kFileHeader + kInfoHeader + kTableBytes;
    // The zero fill matters: the row padding, the reserved fields and the compression field (0 is
    // uncompressed) are not written later.
    std::vector<uint8_t> out(bitsAt + stride * h, 0);
    out[0] = 'B';
    out[1] = 'M';
    Put32(out, 2, static_cast<uint32_t>(out.size()));
    Put32(out, 10, static_cast<uint32_t>(bitsAt));
    Put32(out, 14, kInfoHeader);
    Put32(out, 18, static_cast<uint32_t>(w));
    Put32(out, 22, static_cast<uint32_t>(h));   // bottom-up
    Put16(out, 26, 1);
    Put16(out, 28, 8);
    Put32(out, 34, static_cast<uint32_t>(stride * h));
    // The resolution of a header that has one is kept.
    if (bytes.size() >= 46 && (bytes[14] | bytes[15] << 8) >= 40)
        std::memcpy(out.data() + 38, bytes.data() + 38, 8);
    Put32(out, 46, 256);
    BuildConvertedPalette(out.data() + kFileHeader + kInfoHeader, lpGamePalette, lpEditPalette);
    for (size_t y = 0; y < h; ++y) {
        // Source rows run from the top and file rows from the bottom: with h = 3, row 0 is written
        // to row 2. The two sides step by their own row sizes, m_nPitch and stride.
        const uint8_t* src = image.m_bits.data() + y * static_cast<size_t>(image.m_nPitch);
        uint8_t* dst = out.data() + bitsAt + (h - 1 - y) * stride;
        for (size_t x = 0; x < w; ++x)
            dst[x] = map[src[x]];
    }
    // The input was read whole and closed long before this, which is why lpOut may name the same
    // file.
    if (!lpOut || !SaveBytesSafely(lpOut, out.data(), out.size()))
        return kConvertWriteFailed;
    return kConvertDone;
}

// Input failures name lpIn and output failures name lpOut. ConvertBitmapFile never returns the
// same-name and outside-folder results; they are for a caller that checks the output path itself.
cString ConvertFailureText(eBitmapConvertResult result, const char* lpIn, const char* lpOut)
{
    cString text;
    switch (result) {
    case kConvertLoadFailed:
        text.Format("%s のロードに失敗！", lpIn);
        break;
    case kConvertNot256:
        text.Format("%s は256色ではありません！", lpIn);
        break;
    case kConvertWriteFailed:
        text.Format("%s のオープンに失敗！", lpOut);
        break;
    case kConvertSameName:
        text.Format("%s は変換するファイルか先に書いたファイルと同じ名前なので、書き込みませんでした！", lpOut);
        break;
    case kConvertOutsideFolder:
        text.Format("%s は作業フォルダの外なので、書き込みませんでした！", lpOut);
        break;
    case kConvertDone:
        break;
    }
    return text;
}

cString ConvertOutputPath(const char* lpIn, int32_t bOverwrite, const char* lpFolder)
{
    if (bOverwrite)
        return cString(lpIn);
    // The whole path's name: an absolute path may be longer than a buffer.
    cString name(lpIn);
    StripDirectory(name);
    cString out;
    out.Format("%s\\%s", lpFolder, name.c_str());
    return out;
}

bool IsConvertOutputAllowed(const char* lpOut)
{
    // A null or empty path is refused before CheckStoredPath is asked.
    return lpOut && lpOut[0] && CheckStoredPath(lpOut);
}

namespace {
// One byte of a path as Windows compares it, the lead byte of a double-byte
// character and its trail kept as they are.
bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }
} // namespace

// Walks both strings in step, folding slashes and ASCII case, so "Data/A.bmp" matches
// "data\a.BMP".
bool SameConvertPath(const char* a, const char* b)
{
    if (!a || !b)
        return false;
    for (;;) {
        unsigned char x = static_cast<unsigned char>(*a), y = static_cast<unsigned char>(*b);
        if (IsLeadByte(x) || IsLeadByte(y)) {
            // Both bytes must match exactly, because a trail byte can have the value of a
            // backslash or a letter and must not be folded. A lead byte with no trail never
            // matches, which also keeps the step of two from passing the terminator.
            if (x != y || !a[1] || a[1] != b[1])
                return false;
            a += 2;
            b += 2;
            continue;
        }
        if (x == '/')
            x = '\\';
        if (y == '/')
            y = '\\';
        if (x >= 'A' && x <= 'Z')
            x = static_cast<unsigned char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<unsigned char>(y - 'A' + 'a');
        if (x != y)
            return false;
        // Strings of different length have already differed above, so a zero here means that both
        // ended together.
        if (!x)
            return true;
        ++a;
        ++b;
    }
}

// Duplicates are looked for before the limit is tested, so a path already listed gives 0 even when
// the list is full.
int32_t AddConvertFile(cCheckedVector<cString>& list, const char* lpPath)
{
    for (int32_t i = 0; i < list.Count(); ++i)
        if (std::strcmp(list.At(i).c_str(), lpPath) == 0)
            return 0;
    if (list.Count() >= kConvertListMax)
        return -1;
    list.push_back(cString(lpPath));
    return 1;
}

bool AddDroppedPath(cCheckedVector<cString>& list, const char* lpPath)
{
    char path[kPathBufferSize];
    // The result reports only a full list, so a path skipped for another reason returns true. This
    // length test is also what lets strcpy fill the fixed buffer.
    if (!lpPath || std::strlen(lpPath) >= sizeof path)
        return true;
    std::strcpy(path, lpPath);
    if (!MakeRelativePath(path))
        return true;
    if (!SysIsDirectory(path))
        return !HasExtension(path, "bmp") || AddConvertFile(list, path) >= 0;
    cCheckedVector<cString> found;
    ListFiles(found, path, "bmp");
    bool fitted = true;
    for (int32_t i = 0; i < found.Count(); ++i) {
        // Only files: a sub-folder whose name ends in ".bmp" is not a bitmap.
        if (!SysIsDirectory(found.At(i).c_str()) && AddConvertFile(list, found.At(i).c_str()) < 0)
            fitted = false;
    }
    return fitted;
}
