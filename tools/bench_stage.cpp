// Stage file benchmark: builds the largest stage the editor allows (512 x 512
// cells with every cell of the block, character and item layers occupied),
// saves it, then loads it, and reports each against a plain read of the same
// file's bytes measured in the same run.
//
//   bench_stage [size] [rounds]      size: cells per side (default 512)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "common/platform/Sys.h"
#include "common/record/SerialData.h"
#include "game/data/records/Database.h"
#include "game/data/records/EdPalette.h"
#include "game/data/records/EdStage.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

void Fill(cEdStage& s, int32_t size)
{
    s.m_nWidth = size;
    s.m_nHeight = size;
    int32_t exp = 0;
    while ((1 << exp) < size)
        ++exp;
    s.m_nPitchExp = exp;
    s.m_nPitch = 1 << exp;
    s.m_nPixelWidth = size * 32;
    s.m_nPixelHeight = size * 32;
    s.m_strName = "最大のステージ";
    s.m_ValInfos.resize(255);
    for (int i = 0; i < 8; ++i)
        s.m_Backgrounds.emplace_back().m_strImage = "bmp\\back\\背景.bmp";
    EnsurePaletteMinimum(s.m_Blocks, s.m_Charas, s.m_Items);

    // Placed characters carry a small flow, as enemies do.
    cEdChara enemy;
    enemy.m_sGraphic = 3;
    enemy.m_nHeldItem = -1;
    enemy.m_Flows.resize(1);
    enemy.m_Flows.At(0).m_Conditions.resize(1);
    enemy.m_Flows.At(0).m_Commands.resize(2);
    enemy.m_Flows.At(0).m_Commands.At(0).m_byKind = 1;
    enemy.m_Flows.At(0).m_Commands.At(0).m_sTime = 10;
    enemy.m_Flows.At(0).m_Commands.At(1).m_byKind = 9;
    cEdBlock block;
    block.m_sGraphic = 1;
    cEdItem item;
    item.m_sGraphic = 1;

    const size_t cells = static_cast<size_t>(size) * static_cast<size_t>(size);
    s.m_PlacedBlocks.reserve(cells);
    s.m_PlacedCharas.reserve(cells);
    s.m_PlacedItems.reserve(cells);
    for (int32_t y = 0; y < size; ++y) {
        for (int32_t x = 0; x < size; ++x) {
            block.m_sCellX = enemy.m_sCellX = item.m_sCellX = static_cast<int16_t>(x);
            block.m_sCellY = enemy.m_sCellY = item.m_sCellY = static_cast<int16_t>(y);
            enemy.m_byOperation = x == 0 && y == 0 ? 0 : 1;
            s.m_PlacedBlocks.push_back(block);
            s.m_PlacedCharas.push_back(enemy);
            s.m_PlacedItems.push_back(item);
        }
    }
}

// The baseline: the file's bytes into memory, as the loader's first step does.
size_t RawRead(const char* path)
{
    FILE* fp = SysOpenFile(path, "rb");
    if (!fp)
        return 0;
    std::fseek(fp, 0, SEEK_END);
    long n = std::ftell(fp);
    std::fseek(fp, 0, SEEK_SET);
    std::vector<uint8_t> bytes(static_cast<size_t>(n));
    size_t got = std::fread(bytes.data(), 1, bytes.size(), fp);
    std::fclose(fp);
    return got;
}

} // namespace

int main(int argc, char** argv)
{
    const int32_t size = argc > 1 ? std::max(20, std::min(512, std::atoi(argv[1]))) : 512;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    const char* path = "bench_stage.stg4_666";
    Database.m_AnimeSets.resize(4);
    Database.m_CharaEffects.resize(4);
    Database.m_Effects.resize(4);
    Database.m_Sounds.resize(4);
    Database.m_Bgms.resize(4);
    Database.m_Animes.resize(4);

    auto t0 = Clock::now();
    std::unique_ptr<cEdStage> stage(new cEdStage);
    Fill(*stage, size);
    auto t1 = Clock::now();
    std::printf("stage %d x %d: %zu blocks, %zu characters, %zu items placed (built in %.0f ms)\n", size, size,
                stage->m_PlacedBlocks.size(), stage->m_PlacedCharas.size(), stage->m_PlacedItems.size(), Ms(t0, t1));

    double bestSave = 1e300, bestLoad = 1e300, bestRaw = 1e300;
    size_t bytes = 0;
    bool ok = true;
    for (int r = 0; r < rounds; ++r) {
        auto a = Clock::now();
        ok = stage->SaveFile(path) && ok;
        auto b = Clock::now();
        bytes = RawRead(path);
        auto c = Clock::now();
        std::unique_ptr<cEdStage> loaded(new cEdStage);
        ok = loaded->LoadFile(path) && ok;
        auto d = Clock::now();
        ok = ok && loaded->m_PlacedCharas.size() == stage->m_PlacedCharas.size();
        loaded.reset();
        bestSave = std::min(bestSave, Ms(a, b));
        bestRaw = std::min(bestRaw, Ms(b, c));
        bestLoad = std::min(bestLoad, Ms(c, d));
    }
    SysDeleteFile(path);
    if (!ok || bytes == 0) {
        std::printf("FAILED: the stage did not save and load\n");
        return 1;
    }
    std::printf("file: %zu bytes; best of %d rounds\n", bytes, rounds);
    std::printf("raw read  %9.1f ms\n", bestRaw);
    std::printf("load      %9.1f ms   ratio %.1f x raw read\n", bestLoad, bestLoad / bestRaw);
    std::printf("save      %9.1f ms   ratio %.1f x raw read\n", bestSave, bestSave / bestRaw);
    return 0;
}
