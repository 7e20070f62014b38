// The data side of the game's start-up under Wine, in both renderer modes:
// the database and the system settings from "data\\", the renderer with the
// 71 surface definitions (palette, transparent colour, linked surfaces, every
// surface loaded), the fonts, the sound effects (one named outside the game's
// folder is refused), the world map and the common palette; then the menu
// frame image, a mirrored character sheet, a menu box and two status gauges
// are drawn and read back, and neither log holds a bad-index line.
#include <cstring>
#include <vector>

#include "common/platform/Sys.h"
#include "common/sound/DSound.h"
#include "game/data/DataPaths.h"
#include "game/data/FrameTables.h"
#include "game/data/GameGlobals.h"
#include "game/data/MenuDisplay.h"
#include "game/data/records/Database.h"
#include "game/data/records/EdPalette.h"
#include "game/data/records/EdSystem.h"
#include "game/data/records/EdWorldMap.h"
#include "game/shell/GameFonts.h"
#include "game/shell/StartUp.h"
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

// The colours of the status sheet's gauge rows: frame, bar and low bar of
// the HP column (x below 64) and of the SP column.
constexpr uint32_t kHpFrame = 0x204060, kHpBar = 0x30C030, kHpLow = 0xC03030;
constexpr uint32_t kSpFrame = 0x206040, kSpBar = 0x3030C0, kSpLow = 0xC0C030;

// The colour of palette entry i (entry 0 is the transparent magenta).
uint32_t PaletteColour(int i)
{
    return i == 0 ? 0xFF00FF : static_cast<uint32_t>(i) << 16 | static_cast<uint32_t>(255 - i) << 8 | 0x20;
}

// Pixel (x, y) of the image of surface definition i: coloured after i so
// that a wrong link shows; the status sheet's gauge rows in their colours.
uint32_t ImagePixel(int i, int x, int y)
{
    if (x < 2 && y < 2)
        return 0xFF00FF;
    if (i == 49 && y >= 128) {
        const bool hp = x < 64;
        return y < 144 ? (hp ? kHpFrame : kSpFrame) : y < 160 ? (hp ? kHpBar : kSpBar) : (hp ? kHpLow : kSpLow);
    }
    return static_cast<uint32_t>(i * 4) << 16 | static_cast<uint32_t>((x * 4) & 0xFF) << 8 | static_cast<uint32_t>(y * 8);
}

// A PCM WAVE file of 8-bit mono samples at 22050 Hz.
std::vector<uint8_t> WaveBytes()
{
    const uint32_t samples = 256;
    Bytes b;
    b.raw({'R', 'I', 'F', 'F'}).u32(36 + samples).raw({'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    b.u32(16).u16(1).u16(1).u32(22050).u32(22050).u16(1).u16(8);
    b.raw({'d', 'a', 't', 'a'}).u32(samples);
    for (uint32_t i = 0; i < samples; ++i)
        b.u8(i & 8 ? 0xC0 : 0x40);
    return b.b;
}

// Default data as the editor would leave it, and an image for every surface
// definition that names a file: each image 64 x 32 (the menu frame image 128
// x 32 and the status sheet 128 x 176, which the menu box and the gauges
// need), cell (x, y) coloured after its file's number.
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
    // The cursor sound from the game's folder; the decide sound named
    // outside it, as a damaged or hostile file might.
    system.m_SoundFiles.At(0) = "wave\\Cursor.wav";
    system.m_SoundFiles.At(1) = "..\\Decide.wav";
    ASSERT_TRUE(system.SaveFile(DataPath(PATH_SYSTEM)));
    ASSERT_TRUE(SysCreateDirectory("wave"));
    ASSERT_TRUE(WriteFileBytes("wave\\Cursor.wav", WaveBytes()));
    cEdWorldMap map;
    map.m_nStartX = 3;
    ASSERT_TRUE(map.SaveFile(DataPath(PATH_WORLD_MAP)));
    cEdPalette palette;
    ASSERT_TRUE(palette.SaveFile(DataPath(PATH_COMMON_PALETTE)));

    ASSERT_TRUE(SysCreateDirectory("bmp"));
    ASSERT_TRUE(SysCreateDirectory("bmp\\plt"));
    std::vector<uint32_t> pal(256);
    for (int i = 0; i < 256; ++i)
        pal[i] = PaletteColour(i);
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
        const int w = i == 45 || i == 49 ? 128 : 64, h = i == 49 ? 176 : 32;
        std::vector<uint32_t> px;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                px.push_back(ImagePixel(i, x, y));
        ASSERT_TRUE(WriteFileBytes(file, MakeBmp(w, h, 24, px))) << file;
    }
}

class GameStartupTest : public RenderTest, public ::testing::WithParamInterface<int> {
protected:
    RecordGlobalsGuard m_guard;
    void TearDown() override
    {
        DS_Release();
        ReleaseGameFonts();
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
    EXPECT_EQ(128, SurfaceTable[45].nWidth);
    EXPECT_EQ(1024, SurfaceTable[70].nWidth);
    EXPECT_EQ(640, SurfaceTable[68].nWidth);
    // Optional surfaces without their image stay empty.
    EXPECT_EQ(0, SurfaceTable[6].nWidth);
    EXPECT_EQ(0, SurfaceTable[55].nWidth);

    // The fonts with the made game's face, then the sound effects: the one
    // named outside the folder is refused with a report line and stays
    // unloaded, the others load.
    ASSERT_TRUE(CreateGameFonts(1));
    BuildSoundTables();
    ASSERT_TRUE(DS_Init(Wnd(), 22050, 8, 1));
    ASSERT_TRUE(DS_LoadSounds(&SoundList, &SoundDefinitions, 0));
    EXPECT_TRUE(SoundList.At(0).IsLoaded());
    EXPECT_FALSE(SoundList.At(1).IsLoaded());
    EXPECT_NE(std::string::npos, Report().find("..\\Decide.wav はゲームのフォルダの外を指すため開きません"));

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

    // The pause menu ("しゅうりょう", "つづける", with the cursor column) at
    // its left edge: a box of 7 x 2 cells from the frame image, a line of
    // frame colour around it, the texts in the text colour.
    const int mx = GetMenuLeft(320, 19, 2, 1), my = 200;
    ASSERT_EQ(264, mx);
    DrawMenuText(mx, my, 19, 2, 1);
    const uint32_t frame = PaletteColour(240), ink = PaletteColour(241);
    EXPECT_EQ(frame, ReadRGB(&BackBuffer, mx - 1, my + 10));
    EXPECT_EQ(frame, ReadRGB(&BackBuffer, mx + 7 * 16, my + 10));
    EXPECT_EQ(frame, ReadRGB(&BackBuffer, mx + 50, my - 1));
    EXPECT_EQ(frame, ReadRGB(&BackBuffer, mx + 50, my + 2 * 16));
    EXPECT_EQ(0u, ReadRGB(&BackBuffer, mx + 50, my + 2 * 16 + 1));
    // Right of "つづける" (a space and four characters) lies the frame image.
    EXPECT_EQ(ImagePixel(45, 100, 24), ReadRGB(&BackBuffer, mx + 100, my + 24));
    int inked = 0, inkedCursorColumn = 0;
    for (int y = my; y < my + 32; ++y)
        for (int x = mx; x < mx + 7 * 16; ++x)
            if (ReadRGB(&BackBuffer, x, y) == ink)
                (x < mx + 16 ? inkedCursorColumn : inked)++;
    EXPECT_GT(inked, 60);
    EXPECT_EQ(0, inkedCursorColumn);

    // The HP gauge at 80 of 100 (above the default 33 per cent) and the SP
    // gauge at 10 of 100 (low) from the status sheet.
    DrawStatusGauge(&BackBuffer, &SurfaceTable[49], 40, 300, 2, 80, 100);
    DrawStatusGauge(&BackBuffer, &SurfaceTable[49], 120, 300, 3, 10, 100);
    EXPECT_EQ(kHpBar, ReadRGB(&BackBuffer, 40 + 2, 305));
    EXPECT_EQ(kHpBar, ReadRGB(&BackBuffer, 40 + 39, 305));
    EXPECT_EQ(kHpFrame, ReadRGB(&BackBuffer, 40 + 40, 305));
    EXPECT_EQ(kHpFrame, ReadRGB(&BackBuffer, 40 + 49, 315));
    EXPECT_EQ(0u, ReadRGB(&BackBuffer, 40 + 50, 305));
    EXPECT_EQ(kSpLow, ReadRGB(&BackBuffer, 120 + 4, 305));
    EXPECT_EQ(kSpFrame, ReadRGB(&BackBuffer, 120 + 5, 305));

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
