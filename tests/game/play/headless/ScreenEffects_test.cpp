// Screen effects and the screen colour: what each of the fourteen routines
// draws at a few frames (as the headless renderer records it), how the ramp
// runs each mode to its end, where the frame runs them, and the colour
// change's levels in both renderer modes.
#include "tests/game/play/headless/PlayDrawSupport.h"

#include <string>
#include <vector>

#include "game/data/FrameTables.h"
#include "game/data/records/EdCommand.h"

using namespace tw_test;

namespace {
// Appends a screen effect record (and rebuilds the run-time entries, as the
// start-up does); its index.
int32_t AddScreenEffect(int32_t kind, std::vector<int32_t> params)
{
    cDbScrEffect e;
    e.m_nKind = kind;
    for (size_t i = 0; i < params.size() && i < 5; ++i)
        e.m_Params[i] = params[i];
    Database.m_ScrEffects.push_back(e);
    BuildDatabaseRunTimeTables();
    return Database.m_ScrEffects.Count() - 1;
}

cEdCommand ColourCommand(std::vector<int32_t> params)
{
    cEdCommand c;
    c.m_byKind = 32;
    for (int32_t v : params)
        c.m_Params.push_back(v);
    return c;
}

class ScreenEffectsTest : public PlayDrawingTest {
protected:
    // A plain stage whose hero's screen centre is (116, 216).
    void EnterStage()
    {
        EnterPlainStage(1);
        cGamePlayerChara& p = *Players.At(0);
        p.m_rcScreen.left = 100;
        p.m_rcScreen.top = 200;
        p.m_nDrawWidth = p.m_nDrawHeight = 32;
    }
    // What RunScreenEffect draws in each of the first frames.
    std::vector<std::vector<std::string>> RunFrames(int frames)
    {
        std::vector<std::vector<std::string>> out;
        for (int f = 0; f < frames; ++f)
            out.push_back(Recorded([&] { m_scene->RunScreenEffect(0); }));
        return out;
    }
};

const char* const kCopy = "Blt T66 0 0 640 480 Back 0 0 0";
const char* const kFill = "Fill Back 0 0 640 480 c16";
}

TEST_F(ScreenEffectsTest, EachRoutineDrawsTheFrameTransformed)
{
    EnterStage();
    using L = std::vector<std::string>;
    const struct {
        const char* name;
        int32_t kind;
        std::vector<int32_t> params;
        int frame;
        L lines;
    } cases[] = {
        {"move: starts at its start", 1, {10, 0, 0, 500, 0}, 0, {kCopy, kFill, "Blt Back 0 0 640 480 T66 0 0 0"}},
        {"move: 50 dots a tenth", 1, {10, 0, 0, 500, 0}, 2, {kCopy, kFill, "Blt Back 8 0 640 480 T66 0 0 0"}},
        {"move: both axes", 1, {10, 0, 0, 500, -290}, 8, {kCopy, kFill, "Blt Back 58 -33 640 480 T66 0 0 0"}},
        {"shake sideways: still", 2, {10, 4, 4}, 0, {kCopy, "Blt Back 0 0 640 480 T66 0 0 0"}},
        {"shake sideways: 64/60 a frame", 2, {10, 4, 4}, 3,
         {kCopy, "Fill Back 0 0 4 480 c16", "Blt Back 3 0 640 480 T66 0 0 0"}},
        {"shake sideways: held at its width", 2, {10, 4, 4}, 4,
         {kCopy, "Fill Back 0 0 5 480 c16", "Blt Back 4 0 640 480 T66 0 0 0"}},
        {"shake sideways: back past the middle", 2, {10, 4, 4}, 8,
         {kCopy, "Fill Back 639 0 1 480 c16", "Blt Back 0 0 640 480 T66 0 0 0"}},
        {"shake up and down", 3, {10, 4, 4}, 3, {kCopy, kFill, "Blt Back 0 3 640 480 T66 0 0 0"}},
        {"split in rows", 4, {10, 0, 640, 15}, 2, {kCopy, kFill, "BltSplit Back 0 0 640 480 T66 0 0 rows s32 o21"}},
        {"split in columns", 5, {10, 0, 400, 20}, 2, {kCopy, kFill, "BltSplit Back 0 0 640 480 T66 0 0 cols s32 o13"}},
        {"wave of rows", 6, {10, 0, 600, 4, 8}, 2,
         {kCopy, kFill, "BltWave Back 0 0 640 480 T66 0 0 rows n4 a20 p2 s8"}},
        {"wave of columns", 7, {10, 0, 480, 4, 10}, 3,
         {kCopy, kFill, "BltWave Back 0 0 640 480 T66 0 0 cols n4 a24 p3 s10"}},
        {"rotation", 9, {10, 0, 1440}, 2,
         {"Blt T69 0 0 640 480 Back 0 0 0", kFill, "BltRotate Back 320 240 640 480 T69 0 0 r48"}},
        {"circle around the hero", 10, {10, 640, 0, 8}, 2,
         {kCopy, kFill, "BltCircle Back 116 216 524 264 T66 116 216 r618 s8"}},
        {"zoom 1: the whole screen", 11, {10, 640, 1280}, 0,
         {kCopy, kFill, "Stretch Back 0 0 640 480 T66 0 0 640 480 0"}},
        {"zoom 2: the quarter around the hero, inside the screen", 11, {10, 1280, 1280}, 0,
         {kCopy, kFill, "Stretch Back 0 0 640 480 T66 0 96 320 240 0"}},
        {"zoom 1/2: the picture in the middle", 11, {10, 320, 320}, 0,
         {kCopy, kFill, "Stretch Back 160 120 320 240 T66 0 0 640 480 0"}},
        {"lens", 12, {10, 1500, 5, 0, 0}, 0,
         {"Fill T69 0 0 1024 1024 c0", "Blt T69 0 0 640 480 Back 0 0 0", kFill,
          "BltLens Back 116 216 741 741 T69 116 216 d1500"}},
        {"lens moved off the hero", 12, {10, 1500, 5, 300, -100}, 0,
         {"Fill T69 0 0 1024 1024 c0", "Blt T69 0 0 640 480 Back 0 0 0", kFill,
          "BltLens Back 416 116 588 588 T69 416 116 d1500"}},
        {"mosaic", 13, {10, 1, 60}, 3, {kCopy, kFill, "BltMosaic Back 0 0 640 480 T66 0 0 c3"}},
    };
    for (const auto& c : cases) {
        m_scene->Screen().StartScreenEffect(AddScreenEffect(c.kind, c.params), 0, 0);
        const std::vector<std::vector<std::string>> frames = RunFrames(c.frame + 1);
        EXPECT_EQ(c.lines, frames.back()) << c.name;
        // Frozen, the picture stays as it is.
        const std::vector<std::string> frozen = Recorded([&] { m_scene->RunScreenEffect(1); });
        EXPECT_EQ(frozen, Recorded([&] { m_scene->RunScreenEffect(1); })) << c.name;
    }
}

TEST_F(ScreenEffectsTest, BlinkShowsOnlyTheBackgroundsForItsFirstInterval)
{
    EnterStage();
    m_scene->Screen().StartScreenEffect(AddScreenEffect(8, {10, 2}), 0, 0);
    std::string shown;
    for (const std::vector<std::string>& f : RunFrames(11))
        shown += f.empty() ? '.' : '#';
    // Hidden frames draw the back layers again (colour 16 on this stage).
    EXPECT_EQ("###..##..##", shown);
    m_scene->Screen().StartScreenEffect(AddScreenEffect(8, {10, 2}), 0, 0);
    EXPECT_EQ(std::vector<std::string>{kFill}, RunFrames(1)[0]);
}

TEST_F(ScreenEffectsTest, RampRunsEachModeToItsEnd)
{
    EnterStage();
    // Mosaic 1 to 61 in one tenth: 10 a frame, the leg ends on the frame
    // that passes its end.
    const int32_t index = AddScreenEffect(13, {1, 1, 61});
    const struct {
        const char* name;
        int32_t mode, loop;
        int frames;  // frames drawn until the effect ends; 0: it never ends
        const char* first, *last;  // cell sizes of the first and last frame
    } cases[] = {
        {"plain", 0, 0, 7, " c1", " c61"},
        {"reversed", 1, 0, 7, " c61", " c1"},
        {"there and back", 2, 0, 14, " c1", " c1"},
        {"looped", 0, 1, 0, " c1", nullptr},
        {"there and back, looped", 2, 1, 0, " c1", nullptr},
    };
    for (const auto& c : cases) {
        m_scene->Screen().StartScreenEffect(index, c.mode, c.loop);
        std::vector<std::string> cells;
        int frames = 0;
        while (m_scene->Screen().ScreenEffect().m_nIndex != 0 && frames < 100) {
            const std::vector<std::string> r = Recorded([&] { m_scene->RunScreenEffect(0); });
            cells.push_back(r.back().substr(r.back().rfind(' ')));
            ++frames;
        }
        EXPECT_EQ(c.frames ? c.frames : 100, frames) << c.name;
        EXPECT_EQ(c.first, cells.front()) << c.name;
        if (c.last)
            EXPECT_EQ(c.last, cells.back()) << c.name;
    }
}

TEST_F(ScreenEffectsTest, FrameDrawsTheEffectIntoTheVirtualBackBufferUntilItEnds)
{
    EnterStage();
    m_scene->Screen().StartScreenEffect(AddScreenEffect(13, {1, 1, 61}), 0, 0);
    const auto find = [](const std::vector<std::string>& r, const std::string& prefix) {
        for (size_t i = 0; i < r.size(); ++i)
            if (r[i].compare(0, prefix.size(), prefix) == 0)
                return static_cast<int>(i);
        return -1;
    };
    std::vector<std::string> r = Recorded([&] { m_scene->Draw(1, 0, 1, 1); });
    ASSERT_FALSE(r.empty());
    EXPECT_EQ("VirtualBack 1", r.front());
    // Over the stage and the sight overlay, under the status window.
    const int mosaic = find(r, "BltMosaic Back");
    ASSERT_GE(mosaic, 0);
    EXPECT_EQ(kCopy, r[static_cast<size_t>(mosaic - 2)]);
    if (PlayStage.m_bStatusWindow) {
        EXPECT_GT(find(r, "Blt Back 0 0 640 20"), mosaic);
    }
    for (int f = 1; f < 7; ++f)
        r = Recorded([&] { m_scene->Draw(1, 0, 1, 1); });
    // The last frame of the effect returns to the real back buffer after it.
    EXPECT_GT(find(r, "VirtualBack 0"), find(r, "BltMosaic Back"));
    EXPECT_EQ(0, m_scene->Screen().ScreenEffect().m_nIndex);
    EXPECT_EQ(-1, find(Recorded([&] { m_scene->Draw(1, 0, 1, 1); }), "BltMosaic"));
    // Effect 0 stops a running one at once; a bad index is refused.
    m_scene->Screen().StartScreenEffect(AddScreenEffect(13, {1, 1, 61}), 0, 1);
    Recorded([&] { m_scene->Draw(1, 0, 1, 1); });
    EXPECT_EQ(std::vector<std::string>{"VirtualBack 0"}, Recorded([&] { m_scene->Screen().StartScreenEffect(0, 0, 0); }));
    m_scene->Screen().StartScreenEffect(Database.m_ScrEffects.Count(), 0, 0);
    EXPECT_EQ(0, m_scene->Screen().ScreenEffect().m_nIndex);
    // A new stage starts without the running effect.
    m_scene->Screen().StartScreenEffect(AddScreenEffect(13, {1, 1, 61}), 0, 1);
    EnterStage();
    EXPECT_EQ(0, m_scene->Screen().ScreenEffect().m_nIndex);
}

TEST_F(ScreenEffectsTest, ColourChangeTintsFadesBackAndFlashes)
{
    EnterStage();
    const auto tint = [](int alpha, const char* colour) {
        return std::vector<std::string>{"ChangeColor Back 0 0 640 480 - 0 0 a" + std::to_string(alpha) + " " + colour};
    };
    const std::vector<std::string> none;
    const cScreenColor& sc = m_scene->Screen().ScreenColor();
    const auto frame = [&](int32_t frozen = 0) { return Recorded([&] { m_scene->DrawScreenColor(frozen); }); };

    // A restore right after the start has nothing to restore.
    m_scene->Screen().StartScreenColor(ColourCommand({0, 0, 0, 100, 1, 10}));
    EXPECT_EQ(0, sc.m_bActive);

    // Red at 100 % over one tenth: 255 - 255 t / 6, then held at full.
    m_scene->Screen().StartScreenColor(ColourCommand({255, 0, 0, 100, 0, 1}));
    EXPECT_EQ(none, frame());                    // t 0: unchanged
    EXPECT_EQ(tint(212, "#ff0000"), frame());     // t 1
    EXPECT_EQ(tint(170, "#ff0000"), frame(1));   // frozen: drawn at t 2 ...
    EXPECT_EQ(tint(170, "#ff0000"), frame(1));   // ... which does not advance
    for (int t = 2; t < 6; ++t)
        frame();
    EXPECT_EQ(tint(0, "#ff0000"), frame());       // t 6: full
    EXPECT_EQ(tint(0, "#ff0000"), frame());       // and it stays
    EXPECT_EQ(1, sc.m_bActive);

    // The restore goes from there back to the picture over two tenths.
    m_scene->Screen().StartScreenColor(ColourCommand({0, 0, 255, 50, 1, 2}));
    EXPECT_EQ(tint(0, "#ff0000"), frame());
    for (int t = 1; t < 6; ++t)
        frame();
    EXPECT_EQ(tint(127, "#ff0000"), frame());     // t 6 of 12
    for (int t = 7; t < 12; ++t)
        frame();
    EXPECT_EQ(none, frame());                    // t 12: unchanged, then it ends
    EXPECT_EQ(0, sc.m_bActive);

    // Time 0 jumps to the full tint; a change to 0 % ends once reached.
    m_scene->Screen().StartScreenColor(ColourCommand({0, 255, 0, 50, 0, 0}));
    EXPECT_EQ(tint(127, "#00ff00"), frame());
    m_scene->Screen().StartScreenColor(ColourCommand({0, 255, 0, 0, 0, 0}));
    EXPECT_EQ(none, frame());
    EXPECT_EQ(0, sc.m_bActive);

    // Two flashes of a tenth: six tinted frames, one unchanged, twice.
    m_scene->Screen().StartScreenColor(ColourCommand({255, 255, 255, 100, 0, 1, 1, 2}));
    std::string flashes;
    for (int f = 0; f < 16 && sc.m_bActive; ++f)
        flashes += frame().empty() ? '.' : '#';
    EXPECT_EQ(".#####..#####.", flashes);
    EXPECT_EQ(0, sc.m_bActive);
}

TEST_F(ScreenEffectsTest, ColourChangeUnderAScreenEffectIsLaidOverTheVirtualBackBuffer)
{
    EnterStage();
    m_scene->Screen().StartScreenEffect(AddScreenEffect(13, {10, 1, 60}), 0, 0);
    m_scene->Screen().StartScreenColor(ColourCommand({255, 0, 0, 50, 0, 0}));
    const std::vector<std::string> want = {"FillRGB T66 0 0 640 480 #ffff0000",
                                           "BltAlpha Back 0 0 640 480 T66 0 0 a127"};
    EXPECT_EQ(want, Recorded([&] { m_scene->DrawScreenColor(0); }));
}

TEST_F(ScreenEffectsTest, DirectDrawTintsThePaletteOnlyAtEightBits)
{
    const struct {
        int bpp;
        const char* first;  // the first frame's record, "" none
        int32_t active;     // still active afterwards
    } cases[] = {{8, "Palette 0 256", 1}, {16, "", 0}, {32, "", 0}};
    for (const auto& c : cases) {
        ASSERT_TRUE(DDInit(0, nullptr, 640, 480, c.bpp, 1, 1, 1, 60, 1, SurfaceTable, SurfaceInfos, kSurfaceCount, 0));
        EnterStage();
        const cScreenColor& sc = m_scene->Screen().ScreenColor();
        // No colour set yet: at 8 bits a restore does nothing.
        if (c.bpp == 8) {
            m_scene->Screen().StartScreenColor(ColourCommand({0, 0, 0, 100, 1, 10}));
            EXPECT_EQ(0, sc.m_bActive);
        }
        m_scene->Screen().StartScreenColor(ColourCommand({255, 0, 0, 100, 0, 0}));
        const std::vector<std::string> r = Recorded([&] { m_scene->DrawScreenColor(0); });
        EXPECT_EQ(*c.first ? std::vector<std::string>{c.first} : std::vector<std::string>{}, r) << c.bpp;
        EXPECT_EQ(c.active, sc.m_bActive) << c.bpp;
        // Frozen, the palette is left alone.
        EXPECT_TRUE(Recorded([&] { m_scene->DrawScreenColor(1); }).empty()) << c.bpp;
    }
}
