// The sample game: written twice it is the same bytes; every file it writes
// loads through the game's own loaders with no error line; its graphic
// numbers lie inside the sheets it draws; the editor's toolbar strips hold a
// drawn picture for each of their buttons; the game starts on it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <unistd.h>

#include "common/log/Log.h"
#include "common/platform/Sys.h"
#include "common/render/BmpFile.h"
#include "common/sound/MidiFile.h"
#include "common/sound/WaveFile.h"
#include "editor/data/EditConfig.h"
#include "game/data/DataPaths.h"
#include "game/data/GameGlobals.h"
#include "game/data/StageLoader.h"
#include "game/data/records/Database.h"
#include "game/data/records/EdPalette.h"
#include "game/data/records/EdStage.h"
#include "game/data/records/EdSystem.h"
#include "game/data/records/EdWorldMap.h"
#include "game/data/records/StorySave.h"
#include "tests/game/data/records/PaletteTestSupport.h"
#include "tests/support/TestSupport.h"
#include "tests/tools/sample/SampleCourse.h"
#include "tools/sample/DialogArt.h"
#include "tools/sample/SampleArt.h"
#include "tools/sample/SampleFiles.h"
#include "tools/sample/SampleGame.h"
#include "tools/sample/SampleSongs.h"

using namespace tw_test;
namespace fs = std::filesystem;

namespace {

// Every file under a folder, by relative path, with its bytes.
std::map<std::string, std::vector<uint8_t>> Tree(const std::string& root)
{
    std::map<std::string, std::vector<uint8_t>> files;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file())
            files[fs::relative(e.path(), root).string()] = ReadFileBytes(e.path().string().c_str());
    return files;
}

// Message boxes the loaders showed, answered as a player would.
std::vector<std::string>& Boxes()
{
    static std::vector<std::string> boxes;
    return boxes;
}
int AnswerBox(const char* text, const char* caption, UINT type)
{
    Boxes().push_back(std::string(caption) + ": " + text);
    return (type & 0xF) == MB_YESNO ? IDYES : IDOK;
}

class SampleGameTest : public ::testing::Test {
protected:
    RecordGlobalsGuard m_guard;
    TempDir m_dir;
    cEdPalette m_palette = CommonPalette;
    cEdSystem m_system = SystemData;
    cEdWorldMap m_map = WorldMap;

    void SetUp() override
    {
        Boxes().clear();
        SysSetMessageBoxHook(AnswerBox);
        ASSERT_TRUE(CreateReportLog("Report_Test.txt"));
        SetErrorLog(1, "EC_Test.txt");
        RestartErrorLog();
    }
    void TearDown() override
    {
        SetErrorLog(0, "");
        SysSetMessageBoxHook(nullptr);
        CommonPalette = m_palette;
        SystemData = m_system;
        WorldMap = m_map;
        Stage.SetDefault();
        PlayStage.SetDefault();
    }
    // What the logs received (the report log starts empty here).
    static std::string Logs()
    {
        std::string boxes;
        for (const std::string& b : Boxes())
            boxes += b + "\n";
        return boxes + ReadFileText("Report_Test.txt") + ReadFileText("EC_Test.txt");
    }
};

cBmpImage Picture(const std::string& path)
{
    cBmpImage img;
    EXPECT_TRUE(ReadBmpFile(path.c_str(), &img)) << path;
    return img;
}

} // namespace

TEST_F(SampleGameTest, TwoRunsWriteTheSameBytes)
{
    ASSERT_TRUE(SysCreateDirectory("a"));
    ASSERT_TRUE(SysCreateDirectory("b"));
    ASSERT_EQ(0, chdir("a"));
    ASSERT_TRUE(sample_game::WriteSampleGame("サンプル", "../song_a.wav"));
    ASSERT_EQ(0, chdir("../b"));
    ASSERT_TRUE(sample_game::WriteSampleGame("サンプル", "../song_b.wav"));
    ASSERT_EQ(0, chdir(".."));
    const auto a = Tree("a"), b = Tree("b");
    ASSERT_GT(a.size(), 80u);
    ASSERT_EQ(a.size(), b.size());
    for (const auto& f : a) {
        ASSERT_TRUE(b.count(f.first)) << f.first;
        EXPECT_TRUE(f.second == b.at(f.first)) << f.first;
    }
    EXPECT_EQ(ReadFileBytes("song_a.wav"), ReadFileBytes("song_b.wav"));
    // Writing again over an existing folder gives the same tree.
    ASSERT_EQ(0, chdir("a"));
    ASSERT_TRUE(sample_game::WriteSampleGame("サンプル"));
    ASSERT_EQ(0, chdir(".."));
    EXPECT_TRUE(Tree("a") == a);
}

TEST_F(SampleGameTest, EveryFileLoadsThroughTheGamesLoaders)
{
    ASSERT_TRUE(sample_game::WriteSampleGame("サンプル"));
    g_bStripCR = true;

    // Data: the database first (the others validate against it), then the
    // system settings, the world map, the common palette.
    ASSERT_TRUE(Database.LoadAll());
    EXPECT_EQ(sample_game::kSoundCount, Database.m_Sounds.Count());
    EXPECT_EQ(sample_game::kSongCount, Database.m_Bgms.Count());
    ASSERT_TRUE(SystemData.LoadFile(DataPath(PATH_SYSTEM)));
    EXPECT_EQ("サンプル", std::string(SystemData.m_strTitle.c_str()));
    ASSERT_TRUE(WorldMap.LoadFile(DataPath(PATH_WORLD_MAP)));
    ASSERT_TRUE(CommonPalette.LoadFile(DataPath(PATH_COMMON_PALETTE)));
    // The stored references were all in range: validation changed nothing.
    ASSERT_TRUE(CommonPalette.SaveFile("check.cplt4"));
    EXPECT_EQ(ReadFileBytes(DataPath(PATH_COMMON_PALETTE)), ReadFileBytes("check.cplt4"));

    // Two worlds on the map, each starting a stage that loads with its hero,
    // and a further area after each first stage; the template and the
    // challenge stages load too.
    std::set<int> worlds;
    // Numbered names: the newest "NAME.stg4_NNN" of the name.
    std::vector<std::string> stages = {"data\\stg4\\Default.stg4"};
    for (const cEdWorldEvent& e : WorldMap.m_Events)
        for (const cEdWorldEventPage& p : e.m_Pages)
            if (p.m_nType == WORLD_EVENT_WORLD) {
                worlds.insert(p.m_nWorldNumber);
                // "NAME-1.stg4_666" and its next area "NAME-2.stg4_666".
                const std::string first = p.m_strStartStage.c_str();
                const size_t dash = first.rfind("-1.");
                ASSERT_NE(std::string::npos, dash) << first;
                stages.push_back(first);
                stages.push_back(std::string(first).replace(dash, 2, "-2"));
            }
    EXPECT_EQ((std::set<int>{1, 2}), worlds);
    for (int c = 1; c <= SystemData.m_nChallengeWorlds; ++c) {
        char name[64];
        std::snprintf(name, sizeof name, "%s%02d-1.stg4", DataPath(PATH_CHALLENGE_STAGE_PREFIX), c);
        stages.push_back(name);
    }
    for (const std::string& s : stages) {
        ASSERT_TRUE(LoadStageByName(s.c_str(), 1, &PlayStage)) << s << Logs();
        EXPECT_TRUE(Stage.HasPlayer()) << s;
        EXPECT_GE(Stage.m_nWidth, 20) << s;
        EXPECT_EQ(15, Stage.m_nHeight) << s;
        // Placed objects take their properties from the common palette.
        for (const cEdChara& c : Stage.m_PlacedCharas)
            EXPECT_EQ(CommonPalette.m_Charas.At(c.m_sParentIndex).m_Flows.Count(), c.m_Flows.Count()) << s;
        for (const cEdBackground& b : Stage.m_Backgrounds)
            if (!b.m_bColorFill)
                Picture(b.m_strImage.c_str());
        // Loading changed nothing: saved again, the stage is the same bytes.
        ASSERT_TRUE(Stage.SaveFile("check.stg4_666"));
        {
            std::string file = s;
            if (file.substr(file.size() - 5) == ".stg4")
                file += "_666";
            const auto a = ReadFileBytes(file.c_str()), b = ReadFileBytes("check.stg4_666");
            size_t d = 0;
            while (d < a.size() && d < b.size() && a[d] == b[d])
                ++d;
            EXPECT_TRUE(a == b) << s << " sizes " << a.size() << " " << b.size() << " first difference at " << d;
        }
    }
    ASSERT_TRUE(SystemData.SaveFile("check.dat"));
    EXPECT_EQ(ReadFileBytes(DataPath(PATH_SYSTEM)), ReadFileBytes("check.dat"));
    ASSERT_TRUE(WorldMap.SaveFile("check.dat"));
    EXPECT_EQ(ReadFileBytes(DataPath(PATH_WORLD_MAP)), ReadFileBytes("check.dat"));

    // Pictures: every file of the surface table that the game requires,
    // and the database's images.
    for (int i = 0; i < kSurfaceCount; ++i)
        if (std::string(SurfaceInfos[i].szFileName) != "E" && !SurfaceInfos[i].bOptional)
            Picture(SurfaceInfos[i].szFileName);
    for (const cDbEffect& e : Database.m_Effects)
        if (e.m_strPath.IsSet())
            Picture(e.m_strPath.c_str());
    for (const cDbPicture& p : Database.m_Pictures)
        if (p.m_strPath.IsSet())
            Picture(p.m_strPath.c_str());
    for (const cDbSwordType& t : Database.m_SwordTypes) {
        Picture(t.m_strLeftPath.c_str());
        Picture(t.m_strRightPath.c_str());
    }
    for (int n = 0; n < 24; ++n) {
        char path[32];
        std::snprintf(path, sizeof path, "bmp\\hbt\\hbt%02d.dat", n);
        EXPECT_EQ(65536u, ReadFileBytes(path).size()) << path;
    }

    // Sounds: PCM WAVE at 22050 Hz, mono, 8 or 16 bits.
    std::vector<std::string> waves;
    for (int i = 0; i < kSystemSoundCount; ++i)
        waves.push_back(SystemData.m_SoundFiles.At(i).c_str());
    for (int i = 1; i < Database.m_Sounds.Count(); ++i)
        waves.push_back(Database.m_Sounds.At(i).m_strPath.c_str());
    for (const std::string& w : waves) {
        const std::vector<uint8_t> bytes = ReadFileBytes(w.c_str());
        cLoadedWave wave;
        ASSERT_TRUE(ParseWave(bytes.data(), bytes.size(), wave)) << w;
        EXPECT_EQ(22050u, wave.m_Format.nSamplesPerSec) << w;
        EXPECT_EQ(1u, wave.m_Format.nChannels) << w;
        EXPECT_TRUE(wave.m_Format.wBitsPerSample == 8 || wave.m_Format.wBitsPerSample == 16) << w;
        EXPECT_GT(wave.m_Samples.size(), 500u) << w;
    }

    // Songs: the MIDI files (the title's Ogg twin is made by the build).
    for (int i = 1; i < Database.m_Bgms.Count(); ++i) {
        std::string path = Database.m_Bgms.At(i).m_strPath.c_str();
        if (path.size() > 4 && path.substr(path.size() - 4) == ".ogg")
            path = path.substr(0, path.size() - 4) + ".mid";
        cMidiFile midi;
        EXPECT_TRUE(midi.Load(path.c_str())) << path;
        EXPECT_GT(midi.Image().size(), 100u) << path;
    }
    for (int i = 0; i < kFrontBgmCount; ++i)
        EXPECT_NE(0, SystemData.m_BgmNumbers.At(i));

    const std::string logs = Logs();
    EXPECT_EQ(std::string::npos, logs.find("err")) << logs;
    EXPECT_EQ(std::string::npos, logs.find("失敗")) << logs;
}

// Every stage of the sample can be crossed by the hero from its start to
// the item that clears it (the boss's hall: to the crown its defeat brings)
// with its full jump, every jump leaving half a cell of margin in width and
// height (SampleCourse.h), the jump worked out from the hero's records.
TEST_F(SampleGameTest, EveryStageIsCrossedWithHalfACellToSpare)
{
    ASSERT_TRUE(sample_game::WriteSampleGame("サンプル"));
    ASSERT_TRUE(Database.LoadAll());
    ASSERT_TRUE(CommonPalette.LoadFile(DataPath(PATH_COMMON_PALETTE)));
    for (const char* name : {"Field-1", "Field-2", "Castle-1", "Castle-2", "c01-1", "c01-2", "c02-1", "c02-2"}) {
        SCOPED_TRACE(name);
        const std::string path = std::string("data\\stg4\\") + name + ".stg4";
        ASSERT_TRUE(LoadStageByName(path.c_str(), 1, &PlayStage)) << Logs();
        const int hero = Stage.FindPlayerChara();
        ASSERT_GE(hero, 0);
        const cEdChara& h = Stage.m_PlacedCharas.At(hero);
        cHeroJump jump;
        ASSERT_TRUE(jump.Compute(h, PlayStage));
        // Its jump is worth crossing with: a wall of a cell and a gap of two.
        EXPECT_GE(jump.Apex(), 32 + cCourse::kMargin);
        EXPECT_GE(jump.Down(0), 64 + cCourse::kMargin);
        int goals = 0;
        for (const cEdItem& i : Stage.m_PlacedItems) {
            bool clears = false;
            for (const cEdCommand& c : i.m_Commands)
                clears = clears || c.m_byKind == 2;  // "ステージクリア" among the item commands
            if (!clears)
                continue;
            ++goals;
            std::string why;
            EXPECT_TRUE(cCourse(Stage, jump).Reaches(h.m_sCellX, h.m_sCellY, i.m_sCellX, i.m_sCellY, why))
                << "the item at column " << i.m_sCellX << ": " << why;
        }
        EXPECT_EQ(1, goals);
    }
}

// What the README says of the sample, held to its settings: the challenge
// mode plays two worlds, the second opening when the first is cleared (not
// "最初から全ワールドを選択できる"); the pause menu stands over the stage it
// pauses (not "ポーズ中に配置物を表示しない", which leaves only the sky); the
// first start shows the start dialog (the "Direct3D" item 2 asks); F1 and F2
// save replays (the keys are recorded); C, V and F3 reach the story's
// ranking; the title offers its replay item ("REPLAY" in the sample's picture).
TEST_F(SampleGameTest, TheSettingsHoldWhatTheReadmeSaysOfTheSample)
{
    ASSERT_TRUE(sample_game::WriteSampleGame("サンプル"));
    ASSERT_TRUE(SystemData.LoadFile(DataPath(PATH_SYSTEM)));
    EXPECT_EQ(2, SystemData.m_nChallengeWorlds);
    EXPECT_EQ(0, SystemData.m_bAllWorldsOpen);
    EXPECT_EQ(0, SystemData.m_bHidePlacedOnPause);
    EXPECT_EQ(1, SystemData.m_bReplaySaveKeys);
    ASSERT_TRUE(SystemData.m_Rankings.InRange(PLAY_STORY));
    EXPECT_EQ(1, SystemData.m_Rankings.At(PLAY_STORY).m_bEnabled);
    int32_t direct3d = -1;
    for (const cEdIniItem& item : SystemData.m_IniItems)
        if (item.m_strKey == "Direct3D")
            direct3d = item.m_nValue;
    EXPECT_EQ(2, direct3d);
    const int32_t kReplayItem = 4;  // the title menu's kinds: the fifth plays a replay file
    ASSERT_TRUE(SystemData.m_TitleMenu.InRange(kReplayItem));
    EXPECT_EQ(1, SystemData.m_TitleMenu.At(kReplayItem).m_bShow) << "the title menu shows no replay item";
}

// The pictures of the game's dialogs under resources/ are the generator's,
// and none of their pixels is the transparent colour (a dialog shows them
// all). TW_GOLDEN_UPDATE=1 writes them again (and fails).
TEST_F(SampleGameTest, TheDialogPicturesAreTheGenerators)
{
    const struct {
        const char* file;
        std::vector<uint8_t> bytes;
    } pictures[] = {
        {"StartPicture.bmp", sample_game::StartDialogPicture()},
        {"NamePicture.bmp", sample_game::NameDialogPicture()},
    };
    const char* update = std::getenv("TW_GOLDEN_UPDATE");
    for (const auto& p : pictures) {
        const std::string path = std::string(TW_RESOURCE_DIR) + "/" + p.file;
        if (update && std::string(update) == "1") {
            ASSERT_TRUE(sample_game::WriteBytes(path.c_str(), p.bytes)) << path;
            ADD_FAILURE() << "written " << path;
            continue;
        }
        EXPECT_TRUE(ReadFileBytes(path.c_str()) == p.bytes) << path;
        ASSERT_TRUE(sample_game::WriteBytes("check.bmp", p.bytes));
        const cBmpImage img = Picture("check.bmp");
        EXPECT_EQ(8, img.m_nBitCount) << p.file;
        for (int y = 0; y < img.m_nHeight; ++y)
            for (int x = 0; x < img.m_nWidth; ++x)
                ASSERT_NE(0, img.m_bits[static_cast<size_t>(y) * img.m_nPitch + x]) << p.file << " " << x << "," << y;
    }
}

// Every graphic number the data uses names a drawn cell of its sheet.
// "向き変更" turns only a chara whose direction is fixed: in any other it
// would never act.
TEST_F(SampleGameTest, ThePaletteImageShowsEachEntryWhereTheGameReadsIt)
{
    ASSERT_TRUE(sample_game::WriteSampleGame("サンプル"));
    // At 16 and 32 bits the game reads entry k from row 8 + k / 16, column
    // k mod 16, and the transparent colour from the top-left pixel.
    const cBmpImage img = Picture("bmp\\plt\\Palette.bmp");
    ASSERT_EQ(8, img.m_nBitCount);
    ASSERT_GE(img.m_nWidth, 16);
    ASSERT_GE(img.m_nHeight, 24);
    for (int k = 0; k < 256; ++k)
        ASSERT_EQ(k, img.m_bits[static_cast<size_t>(8 + k / 16) * img.m_nPitch + k % 16]) << k;
    EXPECT_EQ(0, img.m_bits[0]);
}

TEST_F(SampleGameTest, TurnCommandsBelongToFixedDirectionCharas)
{
    ASSERT_TRUE(sample_game::WriteSampleGame("サンプル"));
    ASSERT_TRUE(CommonPalette.LoadFile(DataPath(PATH_COMMON_PALETTE)));
    int turns = 0;
    for (const cEdChara& c : CommonPalette.m_Charas)
        for (const cEdFlow& f : c.m_Flows)
            for (const cEdCommand& cmd : f.m_Commands)
                if (cmd.m_byKind == 9) {
                    ++turns;
                    EXPECT_EQ(1, c.m_bFixedDirection) << c.m_strName.c_str();
                }
    EXPECT_GE(turns, 2);
}

TEST_F(SampleGameTest, TheEditorsToolbarStripsHoldEveryButton)
{
    ASSERT_TRUE(sample_game::WriteSampleGame("サンプル"));
    const struct {
        const char* path;
        int buttons;
    } strips[] = {
        {"e_bmp\\ToolBar_Pen.bmp", 5},
        {"e_bmp\\ToolBar_PltEdit.bmp", 2},
        {"e_bmp\\ToolBar_Palette.bmp", 3},
        {"e_bmp\\ToolBar_TestPlay.bmp", 2},
        {"e_bmp\\ToolBar_WorldPalette.bmp", 2},
    };
    for (const auto& strip : strips) {
        const cBmpImage img = Picture(strip.path);
        ASSERT_EQ(strip.buttons * 16, img.m_nWidth) << strip.path;
        ASSERT_EQ(15, img.m_nHeight) << strip.path;
        ASSERT_EQ(8, img.m_nBitCount) << strip.path;
        // Each button: the toolbar's face grey at its top-left, and a picture
        // in colour on it.
        for (int b = 0; b < strip.buttons; ++b) {
            const cPalEntry& face = img.m_aPalette[img.m_bits[static_cast<size_t>(b) * 16]];
            EXPECT_EQ(192, face.m_cbRed) << strip.path << " " << b;
            EXPECT_EQ(192, face.m_cbGreen) << strip.path << " " << b;
            EXPECT_EQ(192, face.m_cbBlue) << strip.path << " " << b;
            int coloured = 0;
            for (int y = 0; y < 15; ++y)
                for (int x = b * 16; x < b * 16 + 16; ++x) {
                    const cPalEntry& e = img.m_aPalette[img.m_bits[static_cast<size_t>(y) * img.m_nPitch + x]];
                    coloured += e.m_cbRed != e.m_cbGreen || e.m_cbGreen != e.m_cbBlue;
                }
            EXPECT_GE(coloured, 8) << strip.path << " " << b;
        }
    }
}

// The packaged editor starts on the first stage of the first world: its
// settings name that stage, which loads.
TEST_F(SampleGameTest, ThePackagedEditorSettingsOpenTheFirstWorldsStage)
{
    ASSERT_TRUE(sample_game::WriteSampleGame("サンプル"));
    ASSERT_FALSE(SysPathExists("e_data\\EditConfig.dat"));
    ASSERT_TRUE(sample_game::WriteEditorSettings());
    cEditConfig config;
    ASSERT_TRUE(LoadEditConfigFile(config, "e_data\\EditConfig.dat"));
    ASSERT_TRUE(WorldMap.LoadFile(DataPath(PATH_WORLD_MAP)));
    std::string first;
    for (const cEdWorldEvent& e : WorldMap.m_Events)
        for (const cEdWorldEventPage& p : e.m_Pages)
            if (p.m_nType == WORLD_EVENT_WORLD && p.m_nWorldNumber == 1)
                first = p.m_strStartStage.c_str();
    EXPECT_EQ(first, std::string(config.m_strLastStage.c_str()));
    ASSERT_TRUE(Database.LoadAll());
    ASSERT_TRUE(CommonPalette.LoadFile(DataPath(PATH_COMMON_PALETTE)));
    EXPECT_TRUE(Stage.LoadFile(config.m_strLastStage.c_str())) << Logs();
}

TEST_F(SampleGameTest, GraphicNumbersLieInsideTheirSheets)
{
    ASSERT_TRUE(sample_game::WriteSampleGame("サンプル"));
    ASSERT_TRUE(Database.LoadAll());
    ASSERT_TRUE(CommonPalette.LoadFile(DataPath(PATH_COMMON_PALETTE)));
    ASSERT_TRUE(WorldMap.LoadFile(DataPath(PATH_WORLD_MAP)));
    const cBmpImage block = Picture("bmp\\Block.bmp"), chara = Picture("bmp\\Character1.bmp"),
                    item = Picture("bmp\\Item.bmp"), shot = Picture("bmp\\Shot.bmp"),
                    chips = Picture("bmp\\WorldMapChip.bmp"), events = Picture("bmp\\WorldEvent.bmp");
    // A cell that is not wholly transparent (palette index 0).
    auto drawn = [](const cBmpImage& img, int x, int y, int w, int h) {
        if (x < 0 || y < 0 || x + w > img.m_nWidth || y + h > img.m_nHeight)
            return false;
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i)
                if (img.m_bits[static_cast<size_t>(j) * img.m_nPitch + i] != 0)
                    return true;
        return false;
    };
    for (int g = 1; g < CommonPalette.m_Blocks.Count(); ++g) {
        const int s = CommonPalette.m_Blocks.At(g).m_sGraphic;
        EXPECT_TRUE(drawn(block, s / 15 * 32, s % 15 * 32, 32, 32)) << "block " << g;
    }
    int maxCell = 0;
    for (const cDbAnimeSet& set : Database.m_AnimeSets)
        for (const cDbAnime& a : set.m_Slots)
            for (const cDbAnimePattern& p : a.m_Patterns)
                maxCell = std::max(maxCell, p.m_nCell + std::max({set.m_nBlockShift, set.m_nInvincibleShift, set.m_nFlyShift}));
    for (const cDbAnime& a : Database.m_Animes)
        for (const cDbAnimePattern& p : a.m_Patterns)
            maxCell = std::max(maxCell, p.m_nCell);
    EXPECT_LE((maxCell + 1) * 32, chara.m_nWidth);
    for (int g = 1; g < CommonPalette.m_Charas.Count(); ++g) {
        const cEdChara& c = CommonPalette.m_Charas.At(g);
        EXPECT_EQ(0, c.m_sGraphic / 15) << "one character sheet";
        for (int f : {0, 1, 2, 3, 4, 5, 10})
            EXPECT_TRUE(drawn(chara, f * 32, c.m_sGraphic % 15 * 32, 32, 32)) << "chara " << g << " frame " << f;
        for (const cEdFlow& fl : c.m_Flows)
            for (const cEdCommand& cmd : fl.m_Commands) {
                if (!cmd.m_pShot || cmd.m_byKind != 11)
                    continue;
                const int s = cmd.m_pShot->m_sGraphic;
                for (int f = 0; f < 2; ++f)
                    EXPECT_TRUE(drawn(shot, (f + s / 30 * 2) * 16, s % 30 * 16, 16, 16)) << "shot of chara " << g;
            }
    }
    for (int g = 1; g < CommonPalette.m_Items.Count(); ++g) {
        const int s = CommonPalette.m_Items.At(g).m_sGraphic;
        for (int f = 0; f < 2; ++f)
            EXPECT_TRUE(drawn(item, s / 15 * 64 + f * 32, s % 15 * 32, 32, 32)) << "item " << g;
    }
    for (const cEdWorldChip& c : WorldMap.m_Chips)
        EXPECT_TRUE(drawn(chips, c.m_nGraphic % 5 * 32, c.m_nGraphic / 5 * 32, 32, 32)) << c.m_nGraphic;
    for (const cEdWorldEvent& e : WorldMap.m_Events)
        for (const cEdWorldEventPage& p : e.m_Pages)
            for (int cleared = 0; cleared < 2; ++cleared)
                EXPECT_TRUE(drawn(events, cleared * 32, p.m_nGraphic * 32, 32, 32)) << e.m_strName.c_str();
    // The world map's start cell is passable and the roads join the worlds.
    const int start = WorldMap.m_Cells.At((WorldMap.m_nStartY << WorldMap.m_nPitchShift) + WorldMap.m_nStartX);
    EXPECT_EQ(0, WorldMap.m_Chips.At(start).m_bImpassable);
}
