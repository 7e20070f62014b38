// Golden runs of the play frame: a stage stepped frame by frame, headless,
// with scripted input; the world dumps (cPlayScene::DumpWorld) taken after
// chosen frames are compared with golden files kept beside the tests in
// tests/game/play/golden/. The same test program runs in the host build and
// in the Windows build under Wine, against the same files: the play code
// must give the same numbers in both.
//
// Adding a golden run (a test of a fixture derived from GoldenRunTest):
//  1. Make the stage: PlainStage (w, h, hero x, hero y) and Solid (...) for
//     blocks, Place (...) for charas and items, settings on PlayStage; or
//     Enter ("Field-1") for a stage of the sample game. Then Start () builds
//     the world (SetStage) and enters the Play state.
//  2. Script the input: spans of frames {first, last, direction word,
//     button word} (kInputLeft ... kInputDown; button n is bit n - 1).
//     Frames count from 1; a frame with no span has nothing pressed.
//  3. ExpectGolden ("name", Run (spans, {60, 600})): the dumps after
//     frames 60 and 600 against golden/name.txt. Set m_bDumpBits first for a
//     run through angles, aiming or trigonometry: a "bits" line after each
//     dump then holds the exact positions and speeds.
//  4. Write the file once: run the host test with TW_GOLDEN_UPDATE=1 in the
//     environment. It writes golden/name.txt (and fails, so that a run that
//     writes is never taken for a pass); read the file, then commit it. The
//     Windows test program under Wine must then pass against it unchanged.
#pragma once
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/data/records/InputState.h"
#include "game/shell/Input.h"
#include "tests/game/play/PlayWorldSupport.h"
#include "tests/game/play/WorldBits.h"

namespace tw_test {

// Frames first..last (from 1) press the direction and button words.
struct cKeySpan {
    int first, last;
    uint16_t direction, buttons;
};

inline std::string GoldenPath(const std::string& name)
{
    return std::string(TW_PLAY_GOLDEN_DIR) + "/" + name + ".txt";
}

inline bool ReadGolden(const std::string& name, std::string& text)
{
    std::FILE* f = std::fopen(GoldenPath(name).c_str(), "rb");
    if (!f)
        return false;
    char buf[4096];
    size_t n;
    text.clear();
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        text.append(buf, n);
    std::fclose(f);
    return true;
}

class GoldenRunTest : public PlayWorldTest {
protected:
    int m_nFrame = 0;  // frames run since Start
    // Each dump followed by the exact bits of positions and speeds (the dump
    // rounds them): for runs whose numbers go through angles, where only the
    // bits show that both builds compute alike.
    bool m_bDumpBits = false;

    void SetUp() override
    {
        PlayWorldTest::SetUp();
        // A new seed per stage start would follow the clock.
        SystemData.m_bReplaySaveKeys = 0;
        InputStates.clear();
        PlayerInput(InputStates);
    }
    void TearDown() override
    {
        InputStates.clear();
        PlayWorldTest::TearDown();
    }
    // The palette's first plain solid block put on cells x0..x1 x y0..y1 of
    // Stage (inclusive).
    static void Solid(int x0, int x1, int y0, int y1, int8_t type = 1)
    {
        const cEdBlock* solid = nullptr;
        for (const cEdBlock& b : CommonPalette.m_Blocks)
            if (b.m_sGraphic != 0 && b.m_byBlockType == 1 && b.m_Conditions.empty() && !solid)
                solid = &b;
        ASSERT_NE(nullptr, solid);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                cEdBlock b = *solid;
                b.m_byBlockType = type;
                b.m_sCellX = static_cast<int16_t>(x);
                b.m_sCellY = static_cast<int16_t>(y);
                Stage.m_PlacedBlocks.push_back(b);
            }
    }
    // A chara placed on cell (x, y) of Stage.
    static void Place(cEdChara c, int x, int y)
    {
        c.m_sCellX = static_cast<int16_t>(x);
        c.m_sCellY = static_cast<int16_t>(y);
        Stage.m_PlacedCharas.push_back(c);
    }
    // The world built from Stage and PlayStage, in the Play state.
    void Start()
    {
        ASSERT_TRUE(Play().SetStage(0, 1));
        Play().m_nState = 2;
        Play().m_nSubState = 0;
        m_nFrame = 0;
    }
    // A stage of the sample game, in the Play state.
    void StartSample(const char* name)
    {
        Enter(name);
        Play().m_nState = 2;
        Play().m_nSubState = 0;
        m_nFrame = 0;
    }
    // Steps the frames after the last one run up to the last dump frame
    // (frames count from 1 since Start); after each frame in dumpAt the dump
    // is added under a "== frame N ==" line. Only the Play state steps the
    // world, as in the scene.
    std::string Run(const std::vector<cKeySpan>& keys, std::initializer_list<int> dumpAt)
    {
        std::string out;
        const int last = std::max(dumpAt);
        while (m_nFrame < last) {
            const int f = ++m_nFrame;
            cInputState& in = PlayerInput(InputStates);
            in.m_wDirection = in.m_wButtons = 0;
            for (const cKeySpan& k : keys)
                if (f >= k.first && f <= k.last) {
                    in.m_wDirection = static_cast<uint16_t>(in.m_wDirection | k.direction);
                    in.m_wButtons = static_cast<uint16_t>(in.m_wButtons | k.buttons);
                }
            in.m_nDirectionCode = in.GetDirection();
            if (Play().m_nState == 2)
                Play().UpdatePlay();
            if (std::find(dumpAt.begin(), dumpAt.end(), f) != dumpAt.end())
                out += "== frame " + std::to_string(f) + " ==\n" + Play().DumpWorld() +
                       (m_bDumpBits ? WorldBits(Play()) : std::string());
        }
        return out;
    }
    // Compares with golden/name.txt; with TW_GOLDEN_UPDATE=1 writes it instead (and fails).
    static void ExpectGolden(const std::string& name, const std::string& text)
    {
        const char* update = std::getenv("TW_GOLDEN_UPDATE");
        if (update && std::string(update) == "1") {
            std::FILE* f = std::fopen(GoldenPath(name).c_str(), "wb");
            ASSERT_NE(nullptr, f) << GoldenPath(name);
            std::fwrite(text.data(), 1, text.size(), f);
            std::fclose(f);
            ADD_FAILURE() << "written " << GoldenPath(name);
            return;
        }
        std::string golden;
        ASSERT_TRUE(ReadGolden(name, golden)) << "no golden file " << GoldenPath(name);
        EXPECT_EQ(golden, text) << name;
    }
};

} // namespace tw_test
