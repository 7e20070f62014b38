// Play frame benchmark: a stress stage made here — the largest map (512 x
// 512 cells), floors across it and 1,000 computer charas of the sample game
// (slimes and frogs with their flows, every tenth a turret that fires at the
// hero every 1.5 s, its shots flying their range) that are active
// everywhere — stepped for 600 frames of
// play at a hit level (default 10), then the same stage with a slime or a
// frog in each turret's place (no shots). It prints the world update time
// per frame, mean and worst, as a fraction of a 60 fps frame (16.7 ms) and
// as a ratio to the plain loop, and the shots in flight at the end, beside
// two baselines measured in the same run: the same map with the hero alone,
// and a plain loop that moves 1,000 points by their speeds N times a frame.
//
// With a folder as third argument it writes the world dump of each stage
// there every 100 frames and at the end, so that a change to the play code
// can be checked to leave the run unchanged.
//
//   bench_play [hit level] [frames] [dump folder]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/data/GameGlobals.h"
#include "game/data/records/Database.h"
#include "game/data/records/EdPalette.h"
#include "game/data/records/EdStage.h"
#include "game/data/records/EdSystem.h"
#include "game/data/records/InputState.h"
#include "game/play/PlayScene.h"
#include "game/shell/Input.h"
#include "tools/sample/SampleGame.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrameMs = 1000.0 / 60.0;
constexpr int32_t kSize = 512;
constexpr int32_t kCharas = 1000;
constexpr int32_t kPerRow = 50;

double Ms(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

struct Times {
    double mean = 0, worst = 0;
};

// The largest stage: floors every 24 rows; with charas, 1,000 of them in
// rows of 50 standing on the floors, active wherever the screen is; without
// turrets a slime or a frog stands where each turret would.
enum class Charas { None, NoTurrets, WithTurrets };
void MakeStage(int32_t level, Charas charas)
{
    Stage.SetDefault();
    Stage.m_nWidth = Stage.m_nHeight = kSize;
    Stage.m_nPixelWidth = Stage.m_nPixelHeight = kSize * 32;
    Stage.m_nScrollRight = Stage.m_nScrollBottom = kSize - 1;
    Stage.m_nHitLevel = level;
    const cEdBlock* solid = nullptr;
    for (const cEdBlock& b : CommonPalette.m_Blocks)
        if (!solid && b.m_sGraphic != 0 && b.m_byBlockType == 1 && b.m_Conditions.empty())
            solid = &b;
    const int32_t rows = kCharas / kPerRow;
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t x = 0; x < kSize && solid; ++x) {
            cEdBlock b = *solid;
            b.m_sCellX = static_cast<int16_t>(x);
            b.m_sCellY = static_cast<int16_t>(20 + r * 24);
            Stage.m_PlacedBlocks.push_back(b);
        }
    cEdChara hero = CommonPalette.m_Charas.At(1);
    hero.m_sCellX = 2;
    hero.m_sCellY = 19;
    Stage.m_PlacedCharas.push_back(hero);
    if (charas != Charas::None) {
        for (int32_t i = 0; i < kCharas; ++i) {
            // A slime, a frog; every tenth a turret.
            const bool turret = i % 10 == 9 && charas == Charas::WithTurrets;
            cEdChara c = CommonPalette.m_Charas.At(turret ? 4 : 2 + i % 2);
            c.m_byActivityRange = 3;
            c.m_byCopies = 0;
            c.m_nHeldItem = -1;
            c.m_sCellX = static_cast<int16_t>(6 + (i % kPerRow) * 10);
            c.m_sCellY = static_cast<int16_t>(19 + (i / kPerRow) * 24);
            Stage.m_PlacedCharas.push_back(c);
        }
    }
    // Enemy shots fly their whole range wherever they are (off screen they
    // would vanish at once).
    Stage.m_AutoVanish[4] = cEdAutoVanish();
    PlayStage.CopyHeaderFrom(Stage);
}

// shots: those fired (every new object of the run is a shot) and those in
// flight at the end.
Times RunFrames(int32_t frames, int32_t* awake, int32_t* fired, size_t* shots, const std::string& dumpFile)
{
    std::ofstream dump;
    if (!dumpFile.empty())
        dump.open(dumpFile, std::ios::binary);
    cPlayScene scene;
    if (!scene.SetStage(0, 1)) {
        std::printf("the stage could not be set up\n");
        std::exit(1);
    }
    scene.m_nState = 2;
    const int32_t firstId = scene.NextId();
    Times t;
    for (int32_t f = 0; f < frames; ++f) {
        cInputState& in = PlayerInput(InputStates);
        in.m_wDirection = in.m_wButtons = 0;
        in.m_nDirectionCode = 5;
        const auto a = Clock::now();
        scene.UpdatePlay();
        const double ms = Ms(a, Clock::now());
        t.mean += ms;
        t.worst = std::max(t.worst, ms);
        if (f == 0 && awake) {
            *awake = 0;
            for (const cGameComChara* c : CharaList)
                *awake += c->m_bAwake;
        }
        if (dump.is_open() && ((f + 1) % 100 == 0 || f + 1 == frames))
            dump << scene.DumpWorld();
    }
    t.mean /= frames > 0 ? frames : 1;
    if (shots) {
        *fired = scene.NextId() - firstId;
        *shots = scene.Shots().All().size();
    }
    return t;
}

// 1,000 points moved by their speeds and held inside the map N times a frame.
Times PlainLoop(int32_t frames, int32_t n)
{
    struct Point {
        double x, y, vx, vy;
    };
    std::vector<Point> pts(kCharas);
    for (int32_t i = 0; i < kCharas; ++i)
        pts[static_cast<size_t>(i)] = {i * 10.0, i * 3.0, 0.1 + i % 7 * 0.01, 0.05};
    Times t;
    double sum = 0;
    for (int32_t f = 0; f < frames; ++f) {
        const auto a = Clock::now();
        for (int32_t s = 0; s < n; ++s)
            for (Point& p : pts) {
                p.x += p.vx;
                p.y += p.vy;
                if (p.x < 0 || p.x > kSize * 32)
                    p.vx = -p.vx;
                if (p.y < 0 || p.y > kSize * 32)
                    p.vy = -p.vy;
            }
        const double ms = Ms(a, Clock::now());
        t.mean += ms;
        t.worst = std::max(t.worst, ms);
        sum += pts[static_cast<size_t>(f % kCharas)].x;
    }
    t.mean /= frames > 0 ? frames : 1;
    if (sum == 1e300)
        std::printf(" ");
    return t;
}

void Print(const char* what, const Times& t, const Times& plain)
{
    std::printf("%-34s mean %8.4f ms = %7.4f frame = %7.2f x plain   worst %8.4f ms = %7.4f frame\n", what,
                t.mean, t.mean / kFrameMs, plain.mean > 0 ? t.mean / plain.mean : 0.0, t.worst,
                t.worst / kFrameMs);
}

} // namespace

int main(int argc, char** argv)
{
    const int32_t level = argc > 1 ? std::atoi(argv[1]) : 10;
    const int32_t frames = argc > 2 ? std::atoi(argv[2]) : 600;
    std::filesystem::path dumps;
    if (argc > 3)
        dumps = std::filesystem::absolute(argv[3]);
    const auto dumpFile = [&](const char* name) { return dumps.empty() ? std::string() : (dumps / name).string(); };
    // The sample game's data in a folder of its own.
    std::error_code ec;
    const std::filesystem::path dir = std::filesystem::temp_directory_path(ec) / "tw_bench_play";
    std::filesystem::create_directories(dir, ec);
    std::filesystem::current_path(dir, ec);
    if (ec || !sample_game::WriteSampleData("ベンチ") || !Database.LoadAll() ||
        !SystemData.LoadFile("data\\System.dat") || !CommonPalette.LoadFile("data\\CommonPalette.cplt4")) {
        std::printf("the sample game could not be written and loaded\n");
        return 1;
    }
    SystemData.m_bReplaySaveKeys = 0;
    int32_t awake = 0;
    MakeStage(level, Charas::WithTurrets);
    int32_t fired = 0;
    size_t shots = 0;
    const Times stress = RunFrames(frames, &awake, &fired, &shots, dumpFile("stress.txt"));
    const int32_t n = PlayStage.m_nHitSubSteps;
    MakeStage(level, Charas::NoTurrets);
    int32_t quietFired = 0;
    size_t quietShots = 0;
    const Times quiet = RunFrames(frames, nullptr, &quietFired, &quietShots, dumpFile("quiet.txt"));
    MakeStage(level, Charas::None);
    const Times empty = RunFrames(frames, nullptr, nullptr, nullptr, dumpFile("empty.txt"));
    const Times plain = PlainLoop(frames, n);
    std::printf("play frame, %d x %d cells, hit level %d (%d sub-steps), %d frames\n", kSize, kSize, level, n,
                frames);
    std::printf("shots fired: %d, in flight at the end: %zu (without turrets: %d fired)\n", fired, shots,
                quietFired);
    std::printf("charas awake in the first frame: %d of %d\n", awake, kCharas);
    Print("stress stage (1,000 charas)", stress, plain);
    Print("the same without turrets", quiet, plain);
    Print("baseline: the hero alone", empty, plain);
    Print("baseline: 1,000 points moved", plain, plain);
    return 0;
}
