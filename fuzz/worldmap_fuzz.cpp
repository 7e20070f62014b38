// Feeds arbitrary bytes to the world map reader as a "data\\WorldMap.dat" of
// any version: the first four bytes are the file's version word. What loads
// must save and load again to the same bytes, and the world-map scene draws
// it (the map, its chips and event pages, the marker and the world's texts)
// with the marker on the start cell, on each of the first events and on the
// corners, some worlds cleared.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "common/platform/headless/SysHeadless.h"
#include "common/render/DDRender.h"
#include "common/render/DDSurface.h"
#include "game/data/GameGlobals.h"
#include "game/data/records/EdSystem.h"
#include "game/data/records/EdWorldMap.h"
#include "game/data/records/StorySave.h"
#include "game/shell/FrontEnd.h"
#include "game/shell/Game.h"
#include "game/shell/WorldMapScene.h"

namespace {

// The headless renderer with the game's surface table; the scene's six
// surfaces are blank ones of the sizes of the sample game's pictures.
bool StartRenderer()
{
    struct Blank {
        int index, width, height;
    };
    const Blank blanks[] = {{kWorldBackImage, 640, 480}, {kWorldChipImage, 160, 320}, {kWorldEventImage, 64, 640},
                            {kAccessoryImage, 128, 128}, {kWindowImage, 64, 64},     {kMapWorkImage, 640, 480}};
    for (const Blank& b : blanks) {
        std::strcpy(SurfaceInfos[b.index].szFileName, "E");
        SurfaceInfos[b.index].nWidth = b.width;
        SurfaceInfos[b.index].nHeight = b.height;
    }
    DDInit(0, nullptr, 640, 480, 32, 0, 1, 1, 60, 0, SurfaceTable, SurfaceInfos, kSurfaceCount, 0);
    InitSurfaceTable();
    return true;
}

// The scene set up with the marker on (x, y) and drawn, texts included.
void DrawAt(int32_t x, int32_t y)
{
    PlayData.m_nMapX = x;
    PlayData.m_nMapY = y;
    cWorldMapScene scene;
    scene.Init();
    scene.FadeOut();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool once = StartRenderer();
    (void)once;
    if (size < 4)
        return 0;
    uint32_t version;
    std::memcpy(&version, data, 4);
    g_nDataVersion = 666;
    g_nFileVersion = version;
    cDataFile f = cDataFile::FromBytes(data + 4, size - 4);
    cEdWorldMap map;
    if (!map.Load(f))
        return 0;
    // A loaded map keeps its start and events inside and its grid fits.
    if (map.m_nStartX < 0 || map.m_nStartX >= map.m_nWidth || map.m_nStartY < 0 || map.m_nStartY >= map.m_nHeight ||
        map.m_Cells.Count() != map.m_nPitch * map.m_nHeight)
        __builtin_trap();
    for (auto& e : map.m_Events)
        if (map.FindEventAt(e.m_nX, e.m_nY) == nullptr)
            __builtin_trap();
    cDataFile w = cDataFile::ToMemory();
    map.Save(w);
    g_nFileVersion = g_nDataVersion;
    cDataFile r = cDataFile::FromBytes(w.Bytes());
    cEdWorldMap again;
    if (!again.Load(r) || r.Remaining() != 0)
        __builtin_trap();
    cDataFile w2 = cDataFile::ToMemory();
    again.Save(w2);
    if (w2.Bytes() != w.Bytes())
        __builtin_trap();

    // The scene over the map as the game holds it.
    WorldMap = map;
    NewGameData(PlayData);
    for (int32_t world = 1; world < PlayData.m_WorldCleared.Count(); world += 2)
        PlayData.m_WorldCleared.At(world) = 1;
    PlayData.m_nTotalScore = 500;
    SystemData.m_bLivesOnMap = 1;
    SystemData.m_bStoryHighScore = 1;
    Game.m_nPlayMode = PLAY_STORY;
    Game.m_nPrevScene = SCENE_SAVE;  // no stage starts, no slot is written
    Game.m_bRankingOn = 0;
    std::vector<std::pair<int32_t, int32_t>> cells = {
        {map.m_nStartX, map.m_nStartY}, {0, 0}, {map.m_nWidth - 1, map.m_nHeight - 1}};
    for (int32_t i = 0; i < map.m_Events.Count() && i < 6; ++i)
        cells.emplace_back(map.m_Events.At(i).m_nX, map.m_Events.At(i).m_nY);
    for (const auto& c : cells)
        DrawAt(c.first, c.second);
    WorldMap = cEdWorldMap();
    // The headless renderer records what it draws: forgotten after each input.
    SysHeadlessClearRecords();
    return 0;
}
