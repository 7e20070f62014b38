// The game's global objects: built in the fixed order before main, destroyed
// in reverse after it, at their initial states; the surface and font
// definitions; the linking of shared surfaces; the sound requests.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "common/platform/Sys.h"
#include "game/data/BlockMap.h"
#include "game/data/GameGlobals.h"
#include "game/data/SoundRequest.h"
#include "game/data/records/EdWorldMap.h"

#ifdef _WIN32
#include "game/shell/win32/GlobalWindows.h"
#include "game/shell/win32/MainWindow.h"
#endif

namespace {

// The objects built today, by their number in the fixed order.
std::vector<int32_t> BuiltObjects()
{
    std::vector<int32_t> n;
#ifdef _WIN32
    n = {1, 2, 3, 4, 5, 6};  // the dialog manager, the main window, the thread objects
#endif
    // Numbers 7 to 53 are expected on every platform and 1 to 6 on Windows alone, so the list is
    // 53 long there and 47 elsewhere. It is in ascending order because the order is part of what
    // the tests compare.
    for (int32_t i = 7; i <= 51; ++i)
        n.push_back(i);
    n.push_back(52);
    n.push_back(53);
    return n;
}

TEST(GameGlobals, BuiltInTheFixedOrderBeforeMain)
{
    std::vector<int32_t> trace;
    for (int32_t i = 0; i < GlobalTraceCount(); ++i)
        trace.push_back(GlobalTraceAt(i));
    // Whole vectors are compared, so an object that is missing, extra, built twice or out of place
    // fails the test.
    EXPECT_EQ(BuiltObjects(), trace);
}

TEST(GameGlobals, DestroyedInReverseAfterMain)
{
    // The trace line written after the last destruction: every object built
    // in order, then every one destroyed in the reverse order.
    std::string expect = "globals:";
    const std::vector<int32_t> built = BuiltObjects();
    // The text is matched as a regular expression, where a bare plus would mean repetition, hence
    // the backslash. Object 7 adds " \+7" here, which matches " +7" in the output. The minus below
    // needs no escape.
    for (int32_t n : built)
        expect += " \\+" + std::to_string(n);
    for (auto it = built.rbegin(); it != built.rend(); ++it)
        expect += " -" + std::to_string(*it);
    expect += "\n";
    // The statement runs in a child process, so neither the switched-on trace output nor the exit
    // reaches the other tests. std::exit is needed because it runs the destructors of the static
    // objects, which abort or _exit would skip. The expected text is looked for in the child's
    // stderr.
    EXPECT_EXIT(
        {
            SetGlobalTraceOutput(true);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), expect);
}

// The objects belong to the whole process, so these checks hold only while no earlier test has
// left one of them changed. A test that alters a global object has to put it back.
TEST(GameGlobals, ObjectsStartAtTheirInitialStates)
{
#ifdef _WIN32
    // The main window object exists before its window.
    EXPECT_EQ(nullptr, MainWindow.m_hWnd);
    EXPECT_EQ(0, DialogManager.Unregister(nullptr) ? 1 : 0);
#endif
    EXPECT_EQ(1, InputStates.Count());
    EXPECT_EQ(kDirectionLogCount, InputStates.At(0).m_DirectionLogs.Count());
    ASSERT_EQ(kSaveSlotCount, SaveSlots.Count());
    for (const auto& s : SaveSlots)
        EXPECT_EQ(0, s.m_bExists);
    EXPECT_EQ(kRankingCategoryCount, Ranking.m_Lists.Count());
    EXPECT_EQ(0, Ranking.m_Lists.At(RANKING_CLEAR_TIME).m_nOrder);
    for (const auto& r : Replay)
        EXPECT_TRUE(r.Empty());
    EXPECT_TRUE(Players.empty());
    EXPECT_TRUE(SoundList.empty());
    EXPECT_TRUE(SoundDefinitions.empty());
    EXPECT_FALSE(BgmManager.IsEnabled());
    EXPECT_EQ(-1, BgmManager.CurrentSong());
    EXPECT_TRUE(BlockMap.empty());
    EXPECT_EQ(0, CharaList.Count());
    EXPECT_EQ(0, ItemList.Count());
    EXPECT_TRUE(CharaExcSurfaces.empty() && SwordSurfaces.empty() && EffectSurfaces.empty() && BackSurfaces.empty());
    EXPECT_TRUE(PictureSurfaces.empty() && Off_Msg.empty());
    EXPECT_EQ(20, WorldMap.m_nWidth);
    for (const auto& d : DigitSurfaces)
        EXPECT_EQ(nullptr, d.lpDT);
}

TEST(GameGlobals, SurfaceDefinitions)
{
    // A sample of the table, with full rows for chosen indices. Several entries name the same
    // file: 4, 5 and 23 all use Character1.bmp, but only 5 and 23 have the sharing flag, and 5 and
    // 23 differ in ddMem.
    const struct {
        int32_t index;
        const char* file;
        int32_t colorKey, ddMem, d3dMem, mirrorBase, optional, mirrorW, w, h;
    } rows[] = {
        {0, "bmp\\plt\\Palette.bmp", 0, 1, 0, 0, 0, 0, 0, 0},
        {1, "bmp\\Debug.bmp", 1, 0, 0, 0, 0, 0, 0, 0},
        {3, "bmp\\Block.bmp", 1, 1, 0, 1, 0, 0, 0, 0},
        {4, "bmp\\Character1.bmp", 1, 0, 0, 0, 0, 0, 0, 0},
        {5, "bmp\\Character1.bmp", 1, 0, 0, 1, 0, 32, 0, 0},
        {6, "bmp\\Character2.bmp", 1, 0, 0, 0, 1, 0, 0, 0},
        {21, "bmp\\Shot.bmp", 1, 0, 0, 1, 0, 16, 0, 0},
        {23, "bmp\\Character1.bmp", 1, 1, 0, 1, 0, 32, 0, 0},
        {24, "bmp\\Character2.bmp", 1, 1, 0, 1, 1, 0, 0, 0},
        {39, "bmp\\Shot.bmp", 1, 1, 0, 1, 0, 16, 0, 0},
        {42, "bmp\\Item_Mini.bmp", 1, 0, 0, 0, 0, 0, 0, 0},
        {45, "bmp\\Window.bmp", 0, 0, 0, 0, 0, 0, 0, 0},
        {48, "bmp\\GameMode.bmp", 1, 0, 0, 0, 1, 0, 0, 0},
        {53, "bmp\\WorldEvent.bmp", 1, 1, 0, 0, 0, 0, 0, 0},
        {54, "bmp\\WorldBack.bmp", 0, 1, 0, 0, 1, 0, 0, 0},
        {55, "背景その1.bmp", 1, 0, 0, 0, 1, 0, 0, 0},
        {62, "背景その8.bmp", 1, 0, 0, 0, 1, 0, 0, 0},
        {63, "E", 1, 1, 0, 0, 0, 0, 256, 960},
        {66, "E", 0, 1, 0, 0, 0, 0, 640, 480},
        {67, "E", 1, 0, 0, 0, 0, 0, 640, 480},
        {68, "E", 1, 1, 0, 1, 0, 0, 640, 480},
        {69, "E", 1, 0, DTMEMORYTYPE_VIDEO_NORT, 0, 0, 0, 1024, 1024},
        {70, "E", 1, 1, DTMEMORYTYPE_SYSTEM, 0, 0, 0, 1024, 1024},
    };
    for (const auto& r : rows) {
        const DDSURFACEINFO& s = SurfaceInfos[r.index];
        EXPECT_STREQ(r.file, s.szFileName) << r.index;
        EXPECT_EQ(r.colorKey, s.bColorKey) << r.index;
        EXPECT_EQ(r.ddMem, s.nDDMemType) << r.index;
        EXPECT_EQ(r.d3dMem, s.nD3DMemType) << r.index;
        EXPECT_EQ(r.mirrorBase, s.bMirrorBase) << r.index;
        EXPECT_EQ(r.optional, s.bOptional) << r.index;
        EXPECT_EQ(r.mirrorW, s.nMirrorW) << r.index;
        EXPECT_EQ(r.w, s.nWidth) << r.index;
        EXPECT_EQ(r.h, s.nHeight) << r.index;
    }
    // Adding up the flags also covers the entries left out of the sample above: a flag set or lost
    // in any of them changes a total. The expected sums are 38 optional entries and 31 sharing
    // ones.
    int32_t optional = 0, bases = 0;
    for (const auto& s : SurfaceInfos) {
        EXPECT_EQ(0, s.bIndexImage);
        EXPECT_EQ(0, s.nMirrorH);
        optional += s.bOptional;
        bases += s.bMirrorBase;
    }
    EXPECT_EQ(7 * 4 + 2 + 8, optional);  // characters 2-8 (four entries each), two images, eight layers
    EXPECT_EQ(1 + 9 + 18 + 3, bases);
    for (const auto& d : DigitSurfaceInfos) {
        EXPECT_STREQ("", d.szFileName);
        EXPECT_EQ(1, d.bColorKey);
        EXPECT_EQ(0, d.nDDMemType + d.nD3DMemType + d.bOptional + d.nWidth + d.nHeight);
    }
}

TEST(GameGlobals, SharedSurfacesAreLinkedToTheirBase)
{
    InitSurfaceTable();
    // Entry 5 names the same file and lies nearer, but it shares a surface itself, so the link
    // must go to 4.
    EXPECT_EQ(&SurfaceTable[4], SurfaceTable[23].lpMirrorBase);
    EXPECT_EQ(nullptr, SurfaceTable[4].lpMirrorBase);
    EXPECT_EQ(&SurfaceTable[2], SurfaceTable[3].lpMirrorBase);
    // The file name alone does not settle this one: 63 and 66 are also named "E" and have no
    // sharing flag, yet the base has to be 67.
    EXPECT_EQ(&SurfaceTable[67], SurfaceTable[68].lpMirrorBase);
    // Every linked surface shows an image of the same file that has no base
    // of its own, and only definitions marked as sharing are linked.
    for (int32_t i = 0; i < kSurfaceCount; ++i) {
        const DDSURFACEDATA* base = SurfaceTable[i].lpMirrorBase;
        // Checked both ways: a flagged entry without a link fails just as an unflagged entry with
        // one does.
        EXPECT_EQ(SurfaceInfos[i].bMirrorBase != 0, base != nullptr) << i;
        if (!base)
            continue;
        // The subtraction gives an index only because the base points into SurfaceTable itself.
        const int32_t b = static_cast<int32_t>(base - SurfaceTable);
        // A base comes before the entries that share it, so going through the table in ascending
        // order meets the base first.
        EXPECT_LT(b, i) << i;
        EXPECT_STREQ(SurfaceInfos[b].szFileName, SurfaceInfos[i].szFileName) << i;
        EXPECT_EQ(nullptr, base->lpMirrorBase) << i;
    }
    // The table is global, so the links are cleared again for whichever test runs next in this
    // process.
    for (auto& s : SurfaceTable)
        s.lpMirrorBase = nullptr;
}

TEST(GameGlobals, FontDefinitions)
{
    // One row per font, in the order of FontDefinitions. The loop indexes this array up to
    // kFontCount, so a new font needs a row here too.
    const struct {
        int32_t height, spacing, lineHeight, cache;
    } fonts[] = {{9, 10, 10, 2}, {16, 16, 16, 2}, {30, 32, 32, 0}};
    for (int32_t i = 0; i < kFontCount; ++i) {
        const cFontDefinition& f = FontDefinitions[i];
        EXPECT_STREQ("ＭＳ ゴシック", f.lpFaceName);
        EXPECT_EQ(0, f.nWidth);
        EXPECT_EQ(fonts[i].height, f.nHeight);
        EXPECT_EQ(fonts[i].spacing, f.nSpacing);
        EXPECT_EQ(fonts[i].lineHeight, f.nLineHeight);
        EXPECT_EQ(241, f.nColor);
        EXPECT_EQ(45, f.nFrameImage);
        EXPECT_EQ(1, f.nFrameThickness);
        EXPECT_EQ(240, f.nFrameColor);
        EXPECT_EQ(50, f.nSymbolImage);
        EXPECT_EQ(fonts[i].cache, f.nCacheMode);
    }
    // The image numbers in a font definition are indices into SurfaceInfos: 45 and 50 must still
    // lead to these files if surfaces are inserted or moved. Checking the first font is enough, as
    // the loop found the same numbers in all of them.
    EXPECT_STREQ("bmp\\Window.bmp", SurfaceInfos[FontDefinitions[0].nFrameImage].szFileName);
    EXPECT_STREQ("bmp\\Symbol.bmp", SurfaceInfos[FontDefinitions[0].nSymbolImage].szFileName);
}

// Guards g_sent, because the hook runs for requests made on other threads as well.
std::mutex g_sentLock;
std::vector<std::pair<UINT, WPARAM>> g_sent;

// Takes the place of the real send and keeps only the message and its wParam, in order of arrival.
intptr_t RecordSend(HWND, UINT msg, WPARAM wParam, LPARAM lParam)
{
    std::lock_guard<std::mutex> lock(g_sentLock);
    g_sent.emplace_back(msg, wParam);
    return 0;
}

TEST(GameGlobals, SoundRequestsSendTheirNumbers)
{
    // The list outlives the test, so entries from a repeated run would otherwise come first and
    // break the comparison.
    g_sent.clear();
    SysSetSendHook(RecordSend);
    PlaySe(0);
    PlaySe(16);
    PlayDbSe(0);
    PlayDbSe(1);
    PlayDbSe(32767);
    // From other threads too.
    std::thread a([] { PlaySe(3); });
    // Joining before the next thread starts fixes the order of the two entries. It also means that
    // no thread is still writing when g_sent is read without the lock below.
    a.join();
    std::thread b([] { PlayDbSe(5); });
    b.join();
    SysSetSendHook(nullptr);
    // PlaySe sends its number as it is and PlayDbSe adds 16: 1 gives 17, 5 gives 21 and 32767
    // gives 32783. Seven calls leave six entries, since PlaySe(16) and PlayDbSe(0) would both come
    // to 16 and just one such entry is expected.
    const std::vector<std::pair<UINT, WPARAM>> expect = {
        {1029, 0}, {1029, 16}, {1029, 17}, {1029, 32783}, {1029, 3}, {1029, 21}};
    EXPECT_EQ(expect, g_sent);
}

} // namespace
