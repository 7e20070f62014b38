// A plain game folder, made from the data model's defaults with plain
// pictures: what `game` needs to start ("data\\" and its template
// "default\\" with the ten database tables, "System.dat", "WorldMap.dat" and
// "CommonPalette.cplt4"; the palette image and every picture the surface
// table requires; a "System.ini" for a window). Written into the working
// folder through the record classes themselves. The packaging tool and the
// game's tests use it until the made game that ships with the programs
// replaces it.
#pragma once
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/platform/Sys.h"
#include "common/render/PixelFormat.h"
#include "common/util/String.h"
#include "editor/data/EdDatabase.h"
#include "game/data/DataPaths.h"
#include "game/data/GameGlobals.h"
#include "game/data/records/Database.h"
#include "game/data/records/EdPalette.h"
#include "game/data/records/EdSystem.h"
#include "game/data/records/EdWorldMap.h"

namespace plain_game {

inline bool WriteBytes(const char* path, const std::vector<uint8_t>& bytes)
{
    FILE* f = SysOpenFile(path, "wb");
    if (!f)
        return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

inline void Put16(std::vector<uint8_t>& b, uint32_t v)
{
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
inline void Put32(std::vector<uint8_t>& b, uint32_t v)
{
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

// A bottom-up BMP file: 8 bits with a 256-entry colour table (palette given)
// or 24 bits (palette null); pixel(x, y) gives an index or 0xRRGGBB.
template <class Pixel>
std::vector<uint8_t> Bmp(int w, int h, const cPalEntry* palette, Pixel pixel)
{
    const int bpp = palette ? 8 : 24;
    const uint32_t stride = static_cast<uint32_t>((w * bpp + 31) / 32 * 4);
    const uint32_t colors = palette ? 256 : 0;
    const uint32_t offset = 14 + 40 + colors * 4;
    std::vector<uint8_t> b;
    b.push_back('B');
    b.push_back('M');
    Put32(b, offset + stride * static_cast<uint32_t>(h));
    Put32(b, 0);
    Put32(b, offset);
    Put32(b, 40);
    Put32(b, static_cast<uint32_t>(w));
    Put32(b, static_cast<uint32_t>(h));
    Put16(b, 1);
    Put16(b, static_cast<uint32_t>(bpp));
    Put32(b, 0);
    Put32(b, stride * static_cast<uint32_t>(h));
    Put32(b, 2835);
    Put32(b, 2835);
    Put32(b, colors);
    Put32(b, 0);
    for (uint32_t i = 0; i < colors; ++i) {
        b.push_back(palette[i].m_cbBlue);
        b.push_back(palette[i].m_cbGreen);
        b.push_back(palette[i].m_cbRed);
        b.push_back(0);
    }
    for (int y = h - 1; y >= 0; --y) {
        size_t start = b.size();
        for (int x = 0; x < w; ++x) {
            const uint32_t v = pixel(x, y);
            if (palette) {
                b.push_back(static_cast<uint8_t>(v));
            } else {
                b.push_back(static_cast<uint8_t>(v));
                b.push_back(static_cast<uint8_t>(v >> 8));
                b.push_back(static_cast<uint8_t>(v >> 16));
            }
        }
        while (b.size() - start < stride)
            b.push_back(0);
    }
    return b;
}

// The palette: 0 the transparent magenta, 1 to 15 greys, 16 black (the
// colour of empty screen areas), 17 to 207 twelve rows of hues, 208 to 239
// eight groups of four shades that colour animation cycles, 240 white (frame
// colour), 241 light yellow (text), the rest greys.
inline void MakePalette(cPalEntry pal[256])
{
    auto set = [&](int i, int r, int g, int b) {
        pal[i] = cPalEntry{static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b), 0};
    };
    set(0, 255, 0, 255);
    for (int i = 1; i < 16; ++i)
        set(i, i * 16, i * 16, i * 16);
    set(16, 0, 0, 0);
    for (int i = 17; i < 208; ++i) {
        const int row = (i - 16) / 16, col = (i - 16) % 16;
        const int hue = row * 30, light = 40 + col * 13;
        const int r = hue < 120 ? light : hue < 240 ? light / 3 : light * 2 / 3;
        const int g = hue >= 60 && hue < 240 ? light : light / 4;
        const int b = hue >= 180 ? light : light / 5;
        set(i, r > 255 ? 255 : r, g > 255 ? 255 : g, b > 255 ? 255 : b);
    }
    for (int i = 208; i < 240; ++i) {
        const int k = (i - 208) % 4;
        set(i, 80 + k * 50, 60 + k * 40, 200 - k * 30);
    }
    set(240, 255, 255, 255);
    set(241, 255, 250, 200);
    for (int i = 242; i < 256; ++i)
        set(i, i - 100, i - 100, i - 100);
}

// The ten tables, the System record (titled), the world map and the common
// palette under "data\\", then "default\\" as their copy.
inline bool WriteDataFolders(const char* title)
{
    if (!SysCreateDirectory("data") || !SysCreateDirectory("data\\database") || !SysCreateDirectory("data\\stg4"))
        return false;
    cDatabase db;
    if (!SaveAll(db))
        return false;
    cEdSystem system;
    system.m_strTitle = title;
    cEdWorldMap map;
    cEdPalette palette;
    if (!system.SaveFile(DataPath(PATH_SYSTEM)) || !map.SaveFile(DataPath(PATH_WORLD_MAP)) ||
        !palette.SaveFile(DataPath(PATH_COMMON_PALETTE)))
        return false;
    return SysIsDirectory("default") || SysCopyTree("data", "default");
}

// The palette image and a plain picture for every picture the surface table
// requires: the title picture 640 x 480, the others 256 x 128 in cells of 32.
inline bool WritePictures()
{
    if (!SysCreateDirectory("bmp") || !SysCreateDirectory("bmp\\plt"))
        return false;
    cPalEntry pal[256];
    MakePalette(pal);
    if (!WriteBytes(SurfaceInfos[0].szFileName, Bmp(16, 16, pal, [](int x, int y) { return y * 16 + x; })))
        return false;
    for (int32_t i = 1; i < kSurfaceCount; ++i) {
        const DDSURFACEINFO& info = SurfaceInfos[i];
        if (std::strcmp(info.szFileName, "E") == 0 || info.bOptional || SysPathExists(info.szFileName))
            continue;
        std::vector<uint8_t> bytes;
        if (std::strcmp(info.szFileName, "bmp\\Title.bmp") == 0) {
            bytes = Bmp(640, 480, nullptr, [](int x, int y) {
                const uint32_t sky = static_cast<uint32_t>(20 + y / 4) << 8 | static_cast<uint32_t>(60 + y / 3);
                const bool hill = y > 380 - (x % 160 < 80 ? x % 80 : 80 - x % 80);
                return hill ? 0x206020u : sky;
            });
        } else {
            const uint32_t tint = static_cast<uint32_t>(i * 37 % 200 + 40);
            bytes = Bmp(256, 128, nullptr, [tint](int x, int y) {
                if (x % 32 == 0 || y % 32 == 0)
                    return 0xFF00FFu;  // the transparent colour between cells
                return tint << 16 | static_cast<uint32_t>(x) << 8 | static_cast<uint32_t>(y * 2);
            });
        }
        if (!WriteBytes(info.szFileName, bytes))
            return false;
    }
    return true;
}

// "System.ini": a window at the desktop's depth, paced by the game itself
// (without vertical sync, which not every display gives).
inline bool WriteWindowedIni()
{
    static const char text[] = "WindowMode=1\r\nBpp=0\r\nVSync=0\r\nExit\r\n";
    return WriteBytes("System.ini", std::vector<uint8_t>(text, text + sizeof text - 1));
}

inline bool WritePlainGameFolder(const char* title)
{
    return WriteDataFolders(title) && WritePictures() && WriteWindowedIni();
}

} // namespace plain_game
