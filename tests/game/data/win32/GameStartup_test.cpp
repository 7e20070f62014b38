// The data side of the game's start-up under Wine, in both renderer modes:
// the database and the system settings from "data\\", the renderer with the
// 71 surface definitions (palette, transparent colour, linked surfaces, every
// surface loaded), the world map and the common palette; then the menu frame
// image and a mirrored character sheet are drawn and read back, and neither
// log holds a bad-index line.
#include <cstring>
#include <vector>

#include "common/platform/Sys.h"
#include "game/data/DataPaths.h"
#include "game/data/FrameTables.h"
#include "game/data/GameGlobals.h"
#include "game/data/records/Database.h"
#include "game/data/records/EdPalette.h"
#include "game/data/records/EdSystem.h"
#include "game/data/records/EdWorldMap.h"
#include "tests/common/render/win32/RenderFixture.h"
#include "tests/game/data/records/PaletteTestSupport.h"

using namespace tw_test;

namespace {

template <class T>
void WriteTable(eDbTable t, cCheckedVector<T>& table)
{
    cDataFile* f = OpenDataFileForWrite(DatabasePath(t));
    ASSERT_NE(nullptr, f);
    f->WriteU32(static_cast<uint32_t>(table.size()));
    for (auto& r : table)
        ASSERT_TRUE(r.Save(*f));
    ASSERT_TRUE(CloseDataFile(f));
}

// Default data as the editor would leave it, and an image for every surface
// definition that names a file: each image 64 x 32, cell (x, y) coloured
// after its file's number so that a wrong link shows.
void WriteDefaultData()
{
    ASSERT_TRUE(SysCreateDirectory("data"));
    ASSERT_TRUE(SysCreateDirectory("data\\database"));
    cDatabase db;
    db.SetDefault();
    WriteTable(DB_ANIMESET, db.m_AnimeSets);
    WriteTable(DB_ANIME, db.m_Animes);
    WriteTable(DB_CHARAEXCBMP, db.m_CharaExcBmps);
    WriteTable(DB_SWORDTYPE, db.m_SwordTypes);
    WriteTable(DB_EFFECT, db.m_Effects);
    WriteTable(DB_CHARAEFFECT, db.m_CharaEffects);
    WriteTable(DB_SCREFFECT, db.m_ScrEffects);
    WriteTable(DB_PICTURE, db.m_Pictures);
    WriteTable(DB_SOUND, db.m_Sounds);
    WriteTable(DB_BGM, db.m_Bgms);
    cEdSystem system;
    ASSERT_TRUE(system.SaveFile(DataPath(PATH_SYSTEM)));
    cEdWorldMap map;
    map.m_nStartX = 3;
    ASSERT_TRUE(map.SaveFile(DataPath(PATH_WORLD_MAP)));
    cEdPalette palette;
    ASSERT_TRUE(palette.SaveFile(DataPath(PATH_COMMON_PALETTE)));

    ASSERT_TRUE(SysCreateDirectory("bmp"));
    ASSERT_TRUE(SysCreateDirectory("bmp\\plt"));
    std::vector<uint32_t> pal(256);
    for (int i = 0; i < 256; ++i)
        pal[i] = i == 0 ? 0xFF00FF : static_cast<uint32_t>(i) << 16 | static_cast<uint32_t>(255 - i) << 8 | 0x20;
    std::vector<uint32_t> idx(16 * 16);
    for (int i = 0; i < 256; ++i)
        idx[i] = static_cast<uint32_t>(i);
    ASSERT_TRUE(WriteFileBytes(SurfaceInfos[0].szFileName, MakeBmp(16, 16, 8, idx, pal)));
    for (int32_t i = 1; i < kSurfaceCount; ++i) {
        const char* file = SurfaceInfos[i].szFileName;
        if (std::strcmp(file, "E") == 0 || SysPathExists(file))
            continue;
        // Only the required images: the optional ones are left out, as a
        // made game without a second character sheet would.
        if (SurfaceInfos[i].bOptional)
            continue;
        std::vector<uint32_t> px;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 64; ++x)
                px.push_back(x < 2 && y < 2 ? 0xFF00FF : static_cast<uint32_t>(i * 4) << 16 | static_cast<uint32_t>(x * 4) << 8 | (y * 8));
        ASSERT_TRUE(WriteFileBytes(file, MakeBmp(64, 32, 24, px))) << file;
    }
}

class GameStartupTest : public RenderTest, public ::testing::WithParamInterface<int> {
protected:
    RecordGlobalsGuard m_guard;
    void TearDown() override
    {
        for (auto& s : SurfaceTable)
            DDReleaseSurface(&s);
        for (auto& s : SurfaceTable)
            ClearSurfaceData(&s);
        RenderTest::TearDown();
        WorldMap.SetDefault();
        CommonPalette = cEdPalette();
        SystemData.SetDefault();
    }
};

} // namespace

TEST_P(GameStartupTest, DataRendererSurfacesWorldMapAndPaletteStartAndDraw)
{
    const int d3d = GetParam();
    WriteDefaultData();

    // Database, then the system settings (validated against it).
    ASSERT_TRUE(Database.LoadAll());
    BuildDatabaseRunTimeTables();
    cEdSystem system;
    ASSERT_TRUE(system.LoadFile(DataPath(PATH_SYSTEM)));
    SystemData = system;

    // The renderer over the surface table, the palette and transparent
    // colour from the first definition, the links, then every surface.
    ASSERT_TRUE(Start(d3d, 32, 1, 0, SurfaceTable, SurfaceInfos, kSurfaceCount));
    ASSERT_TRUE(DDLoadPaletteFromFile(DDCurrentPalette(), SurfaceInfos[0].szFileName, 1));
    ASSERT_EQ(1, SetTrans(SurfaceInfos[0].szFileName));
    InitSurfaceTable();
    std::vector<int> all(kSurfaceCount);
    for (int i = 0; i < kSurfaceCount; ++i)
        all[i] = i;
    ASSERT_TRUE(DDLoadSurfaces(SurfaceTable, all.data(), kSurfaceCount)) << Report();
    EXPECT_TRUE(g_boxes.empty());
    EXPECT_EQ(64, SurfaceTable[45].nWidth);
    EXPECT_EQ(1024, SurfaceTable[70].nWidth);
    EXPECT_EQ(640, SurfaceTable[68].nWidth);
    // Optional surfaces without their image stay empty.
    EXPECT_EQ(0, SurfaceTable[6].nWidth);
    EXPECT_EQ(0, SurfaceTable[55].nWidth);

    ASSERT_TRUE(WorldMap.LoadFile(DataPath(PATH_WORLD_MAP)));
    EXPECT_EQ(3, WorldMap.m_nStartX);
    ASSERT_TRUE(CommonPalette.LoadFile(DataPath(PATH_COMMON_PALETTE)));

    // The menu frame image at (0, 0) and the two cells of the mirrored first
    // character sheet (32-pixel cells, drawn a cell at a time as characters
    // are) at (100, 0), opaque, then read back.
    DDFillRectRGB(&BackBuffer, 0, 0, 640, 480, d3d ? 0xFF000000u : 0u);
    DDBlt(&BackBuffer, 0, 0, 64, 32, &SurfaceTable[45], 0, 0, 0);
    DDBlt(&BackBuffer, 100, 0, 32, 32, &SurfaceTable[5], 0, 0, 0);
    DDBlt(&BackBuffer, 132, 0, 32, 32, &SurfaceTable[5], 32, 0, 0);
    EXPECT_EQ(0xB40000u | (10 * 4) << 8 | (5 * 8), ReadRGB(&BackBuffer, 10, 5));
    // Column x of a mirrored cell shows column 31 - x of the same cell.
    EXPECT_EQ(0x100000u | (31 - 3) * 4 << 8 | (7 * 8), ReadRGB(&BackBuffer, 100 + 3, 7));
    EXPECT_EQ(0x100000u | (32 + 31 - 20) * 4 << 8 | (9 * 8), ReadRGB(&BackBuffer, 100 + 32 + 20, 9));

    const std::string logs = Report() + Errors();
    EXPECT_EQ(std::string::npos, logs.find("err V")) << logs;
    EXPECT_EQ(std::string::npos, logs.find("err L")) << logs;
}

INSTANTIATE_TEST_SUITE_P(Modes, GameStartupTest, ::testing::Values(1, 0));

TEST_P(GameStartupTest, AMissingRequiredSheetStopsTheSurfaceLoad)
{
    WriteDefaultData();
    ASSERT_TRUE(SysDeleteFile("bmp\\Character1.bmp"));
    ASSERT_TRUE(Start(GetParam(), 32, 1, 0, SurfaceTable, SurfaceInfos, kSurfaceCount));
    ASSERT_EQ(1, SetTrans(SurfaceInfos[0].szFileName));
    InitSurfaceTable();
    std::vector<int> all(kSurfaceCount);
    for (int i = 0; i < kSurfaceCount; ++i)
        all[i] = i;
    EXPECT_FALSE(DDLoadSurfaces(SurfaceTable, all.data(), kSurfaceCount));
    ASSERT_EQ(1u, g_boxes.size());
    EXPECT_EQ("エラー: bmp\\Character1.bmp の読み込みに失敗！", g_boxes[0]);
}
