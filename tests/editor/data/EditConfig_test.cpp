// The editor configuration "e_data\\EditConfig.dat": its layout, defaults,
// window placements clamped to the screen, values outside what the editor
// sets, older files, the palette windows' shown flags, the first start
// without the file, and safe saving.
#include <functional>
#include <string>
#include <vector>

#include "common/log/Log.h"
#include "common/platform/Sys.h"
#include "editor/data/EditConfig.h"
#include "editor/framework/EdSys.h"
#include "tests/editor/data/EdTestSupport.h"

using namespace ed_test;
using tw_test::Bytes;

namespace {

class EditConfigTest : public EditorDataTest {
protected:
    void SetUp() override
    {
        EditorDataTest::SetUp();
        m_saved = EditConfig;
    }
    void TearDown() override
    {
        EditConfig = m_saved;
        EditorDataTest::TearDown();
    }

private:
    cEditConfig m_saved;
};

struct WindowValues {
    int32_t saved = 0, x = 0, y = 0, w = 0, h = 0, shown = 1;
};

// A window record as a file of version v holds it.
void PutWindow(Bytes& f, uint32_t v, const WindowValues& w)
{
    f.u32((v >= 72 ? 1 : 0) + 4 + (v >= 122 ? 1 : 0));
    if (v >= 72)
        f.i32(w.saved);
    f.i32(w.x).i32(w.y).i32(w.w).i32(w.h);
    if (v >= 122)
        f.i32(w.shown);
    f.u32(0);
}

// Every stored value of a configuration file, and the file a writer of
// version v made from them.
struct ConfigValues {
    std::string old1 = "old1", lastStage, templateStage = "data\\stg4\\Default.stg4_***", paletteFile,
                old13 = "old13", outputFolder = "bmp\\convert";
    int32_t bar1 = 20, bar2 = 28, newStagePalette = 1, pages[3] = {0, 0, 0}, sides[2] = {0, 0};
    int32_t editIfPlaced = 0, editBefore = 1, autoWorld = 1, useTransparent = 1, transparent = 0;
    int32_t replaceLine = 0, lineIn = 1, lineOut = 15, sameAsInput = 0;
    WindowValues windows[EDWND_COUNT];
};

std::vector<uint8_t> ConfigFile(uint32_t v, const ConfigValues& c)
{
    Bytes blocks;
    int n = 0;
    auto block = [&](int32_t x) {
        blocks.i32(x);
        ++n;
    };
    if (v >= 288) {
        block(c.bar1);
        block(c.bar2);
    }
    if (v >= 130)
        block(c.newStagePalette);
    if (v >= 95)
        for (int32_t p : c.pages)
            block(p);
    if (v >= 198)
        for (int32_t s : c.sides)
            block(s);
    for (int32_t x : {c.editIfPlaced, c.editBefore, c.autoWorld, c.useTransparent, c.transparent})
        block(x);
    if (v >= 87)
        for (int32_t x : {c.replaceLine, c.lineIn, c.lineOut})
            block(x);
    block(c.sameAsInput);

    Bytes strings;
    int s = 0;
    auto str = [&](const std::string& x) {
        strings.str(x);
        ++s;
    };
    if (v < 129)
        str(c.old1);
    if (v >= 73)
        str(c.lastStage);
    if (v >= 130) {
        str(c.templateStage);
        str(c.paletteFile);
    }
    if (v == 130)
        str(c.old13);
    str(c.outputFolder);

    Bytes f;
    f.u32(v).u32(n).raw(blocks.b).u32(s).raw(strings.b);
    if (v >= 130)
        for (const auto& w : c.windows)
            PutWindow(f, v, w);
    return f.b;
}

// Every value set away from its default.
ConfigValues Changed()
{
    ConfigValues c;
    c.lastStage = "data\\stg4\\ステージ1.stg4_666";
    c.templateStage = "data\\stg4\\T.stg4_666";
    c.paletteFile = "data\\plt4\\p.plt4";
    c.outputFolder = "bmp\\out";
    c.bar1 = 31;
    c.bar2 = 44;
    c.newStagePalette = 3;
    c.pages[0] = 0;  // the block sheet has one page
    c.pages[1] = 3;
    c.pages[2] = 1;
    c.sides[0] = 1;
    c.sides[1] = 1;
    c.editIfPlaced = 1;
    c.editBefore = 0;
    c.autoWorld = 0;
    c.useTransparent = 0;
    c.transparent = 200;
    c.replaceLine = 1;
    c.lineIn = 7;
    c.lineOut = 12;
    c.sameAsInput = 1;
    for (int i = 0; i < EDWND_COUNT; ++i) {
        c.windows[i].saved = 1;
        c.windows[i].x = 10 + i;
        c.windows[i].y = 20 + i;
        c.windows[i].w = 300 + i;
        c.windows[i].h = 400 + i;
        c.windows[i].shown = i == 2 || i == 4 || i == 6 ? 0 : 1;
    }
    return c;
}

void ExpectValues(const ConfigValues& want, const cEditConfig& got)
{
    EXPECT_EQ(want.lastStage, got.m_strLastStage.c_str());
    EXPECT_EQ(want.templateStage, got.m_strTemplateStage.c_str());
    EXPECT_EQ(want.paletteFile, got.m_strStagePaletteFile.c_str());
    EXPECT_EQ(want.outputFolder, got.m_strOutputFolder.c_str());
    EXPECT_EQ(want.bar1, got.m_nBarHeight1);
    EXPECT_EQ(want.bar2, got.m_nBarHeight2);
    EXPECT_EQ(want.newStagePalette, got.m_nNewStagePalette);
    EXPECT_EQ(want.pages[0], got.m_nBlockSheetPage);
    EXPECT_EQ(want.pages[1], got.m_nCharaSheetPage);
    EXPECT_EQ(want.pages[2], got.m_nItemSheetPage);
    EXPECT_EQ(want.sides[0], got.m_nWidthSide);
    EXPECT_EQ(want.sides[1], got.m_nHeightSide);
    EXPECT_EQ(want.editIfPlaced, got.m_bEditIfPlaced);
    EXPECT_EQ(want.editBefore, got.m_bEditBeforePlacing);
    EXPECT_EQ(want.autoWorld, got.m_bAutoWorldNumber);
    EXPECT_EQ(want.useTransparent, got.m_bUseTransparent);
    EXPECT_EQ(want.transparent, got.m_nTransparentColor);
    EXPECT_EQ(want.replaceLine, got.m_bReplaceLine);
    EXPECT_EQ(want.lineIn, got.m_nLineColorIn);
    EXPECT_EQ(want.lineOut, got.m_nLineColorOut);
    EXPECT_EQ(want.sameAsInput, got.m_bOutputSameAsInput);
    ASSERT_EQ(EDWND_COUNT, got.m_Windows.Count());
    for (int i = 0; i < EDWND_COUNT; ++i) {
        SCOPED_TRACE(i);
        const cEdWindowPos& w = got.m_Windows.At(i);
        EXPECT_EQ(want.windows[i].saved, w.m_bSaved);
        EXPECT_EQ(want.windows[i].x, w.m_nX);
        EXPECT_EQ(want.windows[i].y, w.m_nY);
        EXPECT_EQ(want.windows[i].w, w.m_nWidth);
        EXPECT_EQ(want.windows[i].h, w.m_nHeight);
        EXPECT_EQ(want.windows[i].shown, w.m_bShown);
    }
}

bool LoadConfigBytes(cEditConfig& config, const std::vector<uint8_t>& fileBytes)
{
    tw_test::TempDir dir;
    return tw_test::WriteFileBytes("c.dat", fileBytes) && LoadEditConfigFile(config, "c.dat");
}

} // namespace

TEST_F(EditConfigTest, DefaultsAndTheCurrentLayout)
{
    cEditConfig c;
    ExpectValues(ConfigValues(), c);
    EXPECT_STREQ("data\\stg4\\Default.stg4_***", c.m_strTemplateStage.c_str());
    EXPECT_STREQ("bmp\\convert", c.m_strOutputFolder.c_str());

    // 17 blocks, 4 strings, then eleven records of six blocks.
    tw_test::TempDir dir;
    ASSERT_TRUE(SaveEditConfigFile(c, "d.dat"));
    const std::vector<uint8_t> saved = tw_test::ReadFileBytes("d.dat");
    EXPECT_EQ(ConfigFile(666, ConfigValues()), saved) << tw_test::Hex(saved);
    EXPECT_EQ(4u + 4 + 17 * 4 + 4 + (4 + 4 + 27) + 4 + (4 + 12) + 11 * (4 + 24 + 4), saved.size());
}

TEST_F(EditConfigTest, ACurrentFileReadsAndSavesByteForByte)
{
    const std::vector<uint8_t> file = ConfigFile(666, Changed());
    cEditConfig c;
    ASSERT_TRUE(LoadConfigBytes(c, file));
    ExpectValues(Changed(), c);
    tw_test::TempDir dir;
    ASSERT_TRUE(SaveEditConfigFile(c, "again.dat"));
    EXPECT_EQ(file, tw_test::ReadFileBytes("again.dat"));
}

TEST_F(EditConfigTest, PlacementsAreClampedToTheScreen)
{
    int32_t width = 0, height = 0;
    GetFullScreenSize(width, height);
    ASSERT_GT(width, 0);
    ASSERT_GT(height, 0);
    struct Case {
        int32_t x, y, wantX, wantY;
    } cases[] = {
        {-30, 5000, 0, height},
        {width + 1, -1, width, 0},
        {width, height, width, height},
        {0, 0, 0, 0},
        {17, 23, 17, 23},
        {INT32_MIN, INT32_MAX, 0, height},
    };
    for (const auto& k : cases) {
        ConfigValues v = Changed();
        v.windows[8].x = k.x;
        v.windows[8].y = k.y;
        cEditConfig c;
        ASSERT_TRUE(LoadConfigBytes(c, ConfigFile(666, v)));
        EXPECT_EQ(k.wantX, c.m_Windows.At(8).m_nX) << k.x;
        EXPECT_EQ(k.wantY, c.m_Windows.At(8).m_nY) << k.y;
        EXPECT_EQ(308, c.m_Windows.At(8).m_nWidth);  // sizes are not clamped
    }
}

// A number the editor could not have set is put back to its default, each
// told by one report line, and the rest of the file reads as it stands.
TEST_F(EditConfigTest, ValuesOutsideWhatTheEditorSetsTakeTheirDefaults)
{
    struct Case {
        const char* name;
        std::function<void(ConfigValues&)> put;     // into a file of Changed()
        std::function<void(ConfigValues&)> expect;  // what reads back
        int lines;                                  // report lines
    } cases[] = {
        {"bar heights", [](ConfigValues& v) { v.bar1 = 7; v.bar2 = 101; },
         [](ConfigValues& v) { v.bar1 = 20; v.bar2 = 28; }, 2},
        {"palette choice", [](ConfigValues& v) { v.newStagePalette = 4; },
         [](ConfigValues& v) { v.newStagePalette = 1; }, 1},
        {"sheet pages", [](ConfigValues& v) { v.pages[0] = 1; v.pages[1] = 4; v.pages[2] = -1; },
         [](ConfigValues& v) { v.pages[0] = v.pages[1] = v.pages[2] = 0; }, 3},
        {"sides", [](ConfigValues& v) { v.sides[0] = 2; v.sides[1] = INT32_MIN; },
         [](ConfigValues& v) { v.sides[0] = v.sides[1] = 0; }, 2},
        {"colours", [](ConfigValues& v) { v.transparent = 256; v.lineIn = -1; v.lineOut = 1000; },
         [](ConfigValues& v) { v.transparent = 0; v.lineIn = 1; v.lineOut = 15; }, 3},
        {"flags", [](ConfigValues& v) { v.editIfPlaced = 2; v.autoWorld = -1; v.sameAsInput = 7; },
         [](ConfigValues& v) { v.editIfPlaced = 0; v.autoWorld = 1; v.sameAsInput = 0; }, 3},
        // A shown flag of 2 would never hide its window (the menu toggles
        // the lowest bit); the stage palette windows follow the common ones.
        {"window flags", [](ConfigValues& v) { v.windows[1].shown = 2; v.windows[8].saved = 3; },
         [](ConfigValues& v) {
             v.windows[1].shown = v.windows[3].shown = v.windows[5].shown = 1;
             v.windows[8].saved = 0;
         },
         2},
        // A placement of negative size is dropped: the window takes its own.
        {"window size", [](ConfigValues& v) { v.windows[0].w = -1; },
         [](ConfigValues& v) {
             v.windows[0].saved = 0;
             v.windows[0].w = -1;
         },
         1},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        tw_test::TempDir dir;
        ASSERT_TRUE(CreateReportLog("Report.txt"));
        ConfigValues v = Changed();
        k.put(v);
        ASSERT_TRUE(tw_test::WriteFileBytes("c.dat", ConfigFile(666, v)));
        cEditConfig c;
        ASSERT_TRUE(LoadEditConfigFile(c, "c.dat"));
        ConfigValues want = Changed();
        k.expect(want);
        ExpectValues(want, c);
        const std::string report = tw_test::ReadFileText("Report.txt");
        int lines = 0;
        for (size_t at = report.find("EditConfig : "); at != std::string::npos; at = report.find("EditConfig : ", at + 1))
            ++lines;
        EXPECT_EQ(k.lines, lines) << report;
    }
    // The ends of each range read as they stand, with no report line.
    tw_test::TempDir dir;
    ASSERT_TRUE(CreateReportLog("Report.txt"));
    ConfigValues edges = Changed();
    edges.bar1 = 8;
    edges.bar2 = 100;
    edges.newStagePalette = 0;
    edges.transparent = 255;
    edges.lineIn = 0;
    edges.lineOut = 255;
    ASSERT_TRUE(tw_test::WriteFileBytes("c.dat", ConfigFile(666, edges)));
    cEditConfig c;
    ASSERT_TRUE(LoadEditConfigFile(c, "c.dat"));
    ExpectValues(edges, c);
    EXPECT_EQ("", tw_test::ReadFileText("Report.txt"));
}

TEST_F(EditConfigTest, OlderFiles)
{
    struct Case {
        uint32_t version;
        std::function<void(ConfigValues&)> expect;  // from what the file holds
    } cases[] = {
        // Before 288 the bar heights were not stored: 20 and 28 whatever the
        // object held.
        {287, [](ConfigValues& w) { w.bar1 = 20; w.bar2 = 28; }},
        {197, [](ConfigValues& w) { w.bar1 = 20; w.bar2 = 28; w.sides[0] = w.sides[1] = 0; }},
        // The last version with the dropped string of 130; window records.
        {130, [](ConfigValues& w) { w.bar1 = 20; w.bar2 = 28; w.sides[0] = w.sides[1] = 0; }},
        // No window records before 130 (they lived in the project options),
        // no template, palette choice or palette file.
        {129,
         [](ConfigValues& w) {
             w.bar1 = 20;
             w.bar2 = 28;
             w.sides[0] = w.sides[1] = 0;
             w.templateStage = "data\\stg4\\Default.stg4_***";
             w.newStagePalette = 1;
             w.paletteFile = "";
             for (auto& x : w.windows)
                 x = WindowValues();
         }},
        // The first dropped string; no sheet pages before 95, no line
        // colours before 87, no last stage before 73.
        {90,
         [](ConfigValues& w) {
             w = ConfigValues();
             ConfigValues c = Changed();
             w.lastStage = c.lastStage;
             w.editIfPlaced = 1, w.editBefore = 0, w.autoWorld = 0, w.useTransparent = 0;
             w.transparent = 200, w.replaceLine = 1, w.lineIn = 7, w.lineOut = 12, w.sameAsInput = 1;
             w.outputFolder = c.outputFolder;
         }},
        {72,
         [](ConfigValues& w) {
             w = ConfigValues();
             ConfigValues c = Changed();
             w.editIfPlaced = 1, w.editBefore = 0, w.autoWorld = 0, w.useTransparent = 0;
             w.transparent = 200, w.sameAsInput = 1;
             w.outputFolder = c.outputFolder;
         }},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.version);
        // The object held other values before: only defaults and the file count.
        cEditConfig c;
        c.m_nBarHeight1 = 1;
        c.m_nBarHeight2 = 2;
        c.m_nWidthSide = c.m_nHeightSide = 1;
        ConfigValues want = Changed();
        k.expect(want);
        const std::vector<uint8_t> file = ConfigFile(k.version, Changed());
        ASSERT_TRUE(LoadBytes(c, std::vector<uint8_t>(file.begin() + 4, file.end()), k.version));
        ExpectValues(want, c);
    }
}

TEST_F(EditConfigTest, StagePaletteWindowsFollowTheCommonOnes)
{
    // Window 1 hidden, 3 shown: saved with 3 hidden. Window 2 shown, 6
    // hidden: saved with 6 shown.
    cEditConfig c;
    c.m_Windows.At(EDWND_COMMON_BLOCKS).m_bShown = 0;
    c.m_Windows.At(EDWND_COMMON_CHARAS).m_bShown = 1;
    c.m_Windows.At(EDWND_STAGE_ITEMS).m_bShown = 0;
    c.m_Windows.At(EDWND_CHARA_GROUP).m_bShown = 0;
    tw_test::TempDir dir;
    ASSERT_TRUE(SaveEditConfigFile(c, "s.dat"));
    cEditConfig back;
    ASSERT_TRUE(LoadEditConfigFile(back, "s.dat"));
    const int32_t want[EDWND_COUNT] = {1, 0, 1, 0, 1, 0, 1, 0, 1, 1, 1};
    for (int i = 0; i < EDWND_COUNT; ++i)
        EXPECT_EQ(want[i], back.m_Windows.At(i).m_bShown) << i;

    // A file that disagrees is brought in line when it is read.
    ConfigValues v = Changed();
    v.windows[1].shown = 0;
    v.windows[3].shown = 1;
    v.windows[2].shown = 1;
    ASSERT_TRUE(LoadConfigBytes(back, ConfigFile(666, v)));
    EXPECT_EQ(0, back.m_Windows.At(3).m_bShown);
    EXPECT_EQ(1, back.m_Windows.At(4).m_bShown);
    EXPECT_EQ(1, back.m_Windows.At(6).m_bShown);

    // Placing a window marks it saved.
    back.m_Windows.At(7).Set(-5, 6, 7, 8);
    EXPECT_EQ(1, back.m_Windows.At(7).m_bSaved);
    EXPECT_EQ(-5, back.m_Windows.At(7).m_nX);
    EXPECT_EQ(8, back.m_Windows.At(7).m_nHeight);
}

TEST_F(EditConfigTest, FirstStartWithoutTheFile)
{
    tw_test::TempDir dir;
    SetErrorLog(1, "EC_Editor.txt");
    RestartErrorLog();
    EditConfig.m_strLastStage = "data\\stg4\\x.stg4_666";
    EXPECT_FALSE(LoadEditConfig());
    SetErrorLog(0, "");
    EXPECT_NE(std::string::npos, tw_test::ReadFileText("EC_Editor.txt").find("EditConfig.Load 失敗"));
    // The object keeps what it held: at start-up, the defaults.
    EXPECT_STREQ("data\\stg4\\x.stg4_666", EditConfig.m_strLastStage.c_str());
    EditConfig = cEditConfig();
    EXPECT_STREQ("", EditConfig.m_strLastStage.c_str());
    for (const auto& w : EditConfig.m_Windows)
        EXPECT_EQ(1, w.m_bShown);

    // Exit writes the file; the next start reads it back.
    EditConfig.m_strLastStage = "data\\stg4\\y.stg4_666";
    ASSERT_TRUE(SysCreateDirectory("e_data"));
    ASSERT_TRUE(SaveEditConfig());
    EditConfig = cEditConfig();
    ASSERT_TRUE(LoadEditConfig());
    EXPECT_STREQ("data\\stg4\\y.stg4_666", EditConfig.m_strLastStage.c_str());
}

TEST_F(EditConfigTest, DamagedFilesAndFailedSavesChangeNothing)
{
    tw_test::TempDir dir;
    const std::vector<uint8_t> good = ConfigFile(666, Changed());
    ASSERT_TRUE(tw_test::WriteFileBytes("c.dat", good));
    cEditConfig c;
    c.m_strLastStage = "kept";
    // Cut anywhere, the file is refused and the object keeps its values.
    for (size_t cut : {size_t(4), size_t(10), good.size() / 2, good.size() - 1}) {
        ASSERT_TRUE(tw_test::WriteFileBytes("cut.dat", std::vector<uint8_t>(good.begin(), good.begin() + cut)));
        EXPECT_FALSE(LoadEditConfigFile(c, "cut.dat")) << cut;
        EXPECT_STREQ("kept", c.m_strLastStage.c_str());
        EXPECT_EQ(20, c.m_nBarHeight1);
    }
    // A new file that cannot be made leaves the old one whole.
    ASSERT_TRUE(SysCreateDirectory("c.dat.new"));
    EXPECT_FALSE(SaveEditConfigFile(c, "c.dat"));
    EXPECT_EQ(good, tw_test::ReadFileBytes("c.dat"));
}
