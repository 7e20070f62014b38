// Stage editing benchmark: the stress stage (512 x 512 cells, every cell of
// the block, chara and item layers occupied, every chara with a small flow)
// opened in the editor's data model and edited as the stage editor window
// does it: a pen press with its undo step, a fill, undo and redo of each, a
// save and a load. Each time is printed beside a baseline taken in the same
// run: a memcpy of the three grids' bytes (and of one layer's, their third),
// a plain write or a plain read of the file's bytes (the load's and the
// read's processor time too, which a busy machine moves less); and the most
// heap held beside the file's size: the loaded stage, and the whole edit
// (load, pen step, fill step, undo, redo) at the stage's undo depth and at
// depth 3.
//
//   bench_stage_edit [size] [rounds]    size: cells per side (default 512);
//                                        rounds: the median's count (default 5)
//
// Build it at -O2 without the sanitizers (see docs/benchmarks.md).
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "editor/data/EditState.h"
#include "editor/data/StageLoad.h"
#include "editor/shell/MapEdit.h"
#include "tools/bench_support.h"

using namespace bench;

namespace {

constexpr int32_t kCharaLayer = 1;

// The plain read of the file's bytes into memory the process already holds:
// its time, or -1; its processor time into cpu.
double RawRead(const char* path, std::vector<uint8_t>& into, double* cpu = nullptr)
{
    const double c = CpuMs();
    const auto a = Clock::now();
    FILE* fp = SysOpenFile(path, "rb");
    if (!fp)
        return -1;
    const size_t got = std::fread(into.data(), 1, into.size(), fp);
    std::fclose(fp);
    const double ms = Ms(a, Clock::now());
    if (cpu)
        *cpu = CpuMs() - c;
    return got == into.size() ? ms : -1;
}

// The pen of the chara layer: one chara unlike the stage's.
void ChooseCharaPen(cEditState& state)
{
    state.m_nLayer = kCharaLayer;
    state.m_Tools.m_nBrushWidth = state.m_Tools.m_nBrushHeight = 1;
    cEdChara pen = Enemy();
    pen.m_sGraphic = 7;
    state.m_BrushCharas.clear();
    state.m_BrushCharas.push_back(pen);
}

cLayerChoice CharaLayer()
{
    cLayerChoice c;
    c.m_nLayer = kCharaLayer;
    return c;
}

// What the stage editor window does on a pen press: the step of the current
// layer, then the pattern placed.
void PenPress(cEdStage& stage, int32_t x, int32_t y)
{
    const cLayerChoice layers = CharaLayer();
    EditState.PushUndo(stage, layers.Mask());
    PlacePattern(stage, EditState, x, y, layers);
}

// The fill pen's click: the step of the current layer, then the fill.
bool FillClick(cEdStage& stage, int32_t x, int32_t y)
{
    EditState.PushUndo(stage, CharaLayer().Mask());
    return FloodFill(stage, EditState, kCharaLayer, x, y);
}

// ok and cond; the first check that fails is named.
bool Check(bool ok, bool cond, const char* what)
{
    if (ok && !cond)
        std::printf("FAILED: %s\n", what);
    return ok && cond;
}

double Timed(const std::function<void()>& fn)
{
    const auto a = Clock::now();
    fn();
    return Ms(a, Clock::now());
}

// Load, the history at depth, a pen step, a fill step, an undo and a redo:
// the most heap held meanwhile beyond what was live before.
long long EditPeak(const char* path, int32_t depth, bool& ok)
{
    const long long before = StartPeak();
    {
        cEdStage stage;
        ok = Check(ok, EdLoadStageFile(stage, path), "load");
        stage.m_nUndoDepth = depth;
        EditState.SetUndoCount(stage);
        ok = Check(ok, EditState.Depth() == depth, "depth");
        PenPress(stage, 10, 10);
        ok = Check(ok, FillClick(stage, 20, 20), "fill");
        EditState.Undo(stage);
        EditState.Redo(stage);
        EditState.ClearUndo();
    }
    return g_peak.load() - before;
}

} // namespace

int main(int argc, char** argv)
{
    const int32_t size = argc > 1 ? std::max(20, std::min(512, std::atoi(argv[1]))) : 512;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    const bool counting = StartCounting();
    SetUpDatabase();
    // The history's estimate (2273 bytes a cell, 1.8 GB a step here) would
    // lower the depth on a machine whose memory others hold; what the steps
    // really hold is what is measured.
    EditState.m_fnFreeMemory = [] { return 64ull << 30; };
    SysCreateDirectory("data");
    SysCreateDirectory("data\\work");
    const char* path = "bench_stage_edit.stg4_666";
    const char* rawPath = "bench_stage_edit_raw.stg4_666";
    bool ok = true;
    {
        std::unique_ptr<cEdStage> made(new cEdStage);
        FillStressStage(*made, size);
        ok = SaveStageFile(*made, path);
    }
    const long long bytes = FileSize(path);
    ok = ok && bytes > 0;
    if (!ok) {
        std::printf("FAILED: the stage did not save\n");
        return 1;
    }
    std::vector<uint8_t> fileBytes(static_cast<size_t>(bytes));

    // The loaded stage and what it holds.
    std::unique_ptr<cEdStage> stage(new cEdStage);
    long long before = StartPeak();
    ok = Check(ok, EdLoadStageFile(*stage, path), "first load");
    const long long held = g_live.load() - before;

    // The baselines: the three grids' bytes copied (into memory already
    // touched), the file's bytes read and written.
    const size_t gridBytes = static_cast<size_t>(stage->m_nPitch) * static_cast<size_t>(stage->m_nHeight) *
                             (sizeof(cEdBlock) + sizeof(cEdChara) + sizeof(cEdItem));
    std::vector<uint8_t> from(gridBytes, 1), to(gridBytes, 2);
    std::vector<double> copy, read, write, pen, penUndo, penRedo, fill, fillUndo, fillRedo, save, load;
    std::vector<double> readCpu, loadCpu;
    for (int r = 0; r < rounds && ok; ++r) {
        copy.push_back(Timed([&] { std::memcpy(to.data(), from.data(), gridBytes); }));
        from[static_cast<size_t>(r)] = to[gridBytes - 1 - static_cast<size_t>(r)];
        double rdCpu = 0;
        const double rd = RawRead(path, fileBytes, &rdCpu);
        const double wr = RawWrite(rawPath, static_cast<size_t>(bytes));
        ok = Check(ok, rd >= 0 && wr >= 0, "raw read and write");
        read.push_back(rd);
        readCpu.push_back(rdCpu);
        write.push_back(wr);
    }

    // The edits, at the stage's undo depth.
    EditState.SetUndoCount(*stage);
    ok = Check(ok, EditState.Depth() >= 1, "history");
    ChooseCharaPen(EditState);
    for (int r = 0; r < rounds && ok; ++r) {
        const int32_t x = 5 + 7 * r, y = 9 + 3 * r;
        pen.push_back(Timed([&] { PenPress(*stage, x, y); }));
        ok = Check(ok, stage->m_CharaGrid.At(CellIndex(*stage, x, y)).m_sGraphic == 7, "pen");
        penUndo.push_back(Timed([&] { EditState.Undo(*stage); }));
        ok = Check(ok, stage->m_CharaGrid.At(CellIndex(*stage, x, y)).m_sGraphic == 3, "pen undo");
        penRedo.push_back(Timed([&] { EditState.Redo(*stage); }));
        ok = Check(ok, stage->m_CharaGrid.At(CellIndex(*stage, x, y)).m_sGraphic == 7, "pen redo");
        // The fill from a cell of the stage's charas, each round one of the
        // ones left, and back again.
        const int32_t fx = size - 1 - r, fy = size - 1;
        fill.push_back(Timed([&] { ok = Check(ok, FillClick(*stage, fx, fy), "fill"); }));
        ok = Check(ok, stage->m_CharaGrid.At(CellIndex(*stage, fx, fy)).m_sGraphic == 7, "filled cell");
        fillUndo.push_back(Timed([&] { EditState.Undo(*stage); }));
        ok = Check(ok, stage->m_CharaGrid.At(CellIndex(*stage, fx, fy)).m_sGraphic == 3, "fill undo");
        fillRedo.push_back(Timed([&] { EditState.Redo(*stage); }));
        EditState.Undo(*stage);
    }
    EditState.ClearUndo();

    // Save (over the old file, through its kept copy and the check) and load.
    for (int r = 0; r < rounds && ok; ++r) {
        save.push_back(Timed([&] { ok = Check(ok, SaveStageFile(*stage, path), "save"); }));
        RawRead(path, fileBytes);
        std::unique_ptr<cEdStage> loaded(new cEdStage);
        const double cpu = CpuMs();
        load.push_back(Timed([&] { ok = Check(ok, EdLoadStageFile(*loaded, path), "load"); }));
        loadCpu.push_back(CpuMs() - cpu);
    }
    const int32_t stageDepth = stage->m_nUndoDepth;
    stage.reset();

    const long long peakStage = counting ? EditPeak(path, stageDepth, ok) : 0;
    const long long peak3 = counting ? EditPeak(path, 3, ok) : 0;
    SysDeleteFile(rawPath);
    SysDeleteFile(path);
    if (!ok) {
        std::printf("FAILED: an edit, save or load went wrong\n");
        return 1;
    }

    const double c3 = Median(copy), layer = c3 / 3, rd = Median(read), wr = Median(write);
    const double file = static_cast<double>(bytes);
    std::printf("stress stage %d x %d: file %lld bytes; median of %d\n", size, size, bytes, rounds);
    std::printf("  memcpy of the three grids %8.2f ms (%.1f MB; a layer %.2f ms)\n", c3,
                static_cast<double>(gridBytes) / 1e6, layer);
    const double rdCpu = Median(readCpu), ldCpu = Median(loadCpu);
    std::printf("  raw read                  %8.2f ms  (processor time %.2f ms)\n", rd, rdCpu);
    std::printf("  raw write                 %8.2f ms\n", wr);
    auto line = [&](const char* what, const std::vector<double>& v) {
        const double m = Median(v);
        std::printf("  %-25s %8.2f ms  %6.2f x memcpy of the three grids  %6.2f layer copies\n", what, m, m / c3,
                    m / layer);
    };
    line("pen press with its step", pen);
    line("undo of a pen step", penUndo);
    line("redo of a pen step", penRedo);
    line("fill with its step", fill);
    line("undo of a fill step", fillUndo);
    line("redo of a fill step", fillRedo);
    std::printf("  %-25s %8.2f ms  %6.2f x raw write\n", "save", Median(save), Median(save) / wr);
    std::printf("  %-25s %8.2f ms  %6.2f x raw read  (processor time %.2f ms", "load (warm)", Median(load),
                Median(load) / rd, ldCpu);
    // A system that counts processor time in coarse ticks may count none for the read.
    if (rdCpu > 0)
        std::printf(", %.2f x the raw read's)\n", ldCpu / rdCpu);
    else
        std::printf(")\n");
    if (counting) {
        std::printf("  %-25s %8.1f MB  %6.2f x the file\n", "loaded stage", static_cast<double>(held) / 1e6,
                    static_cast<double>(held) / file);
        std::printf("  %-25s %8.1f MB  %6.2f x the file (depth %d)\n", "peak, edits at its depth",
                    static_cast<double>(peakStage) / 1e6, static_cast<double>(peakStage) / file, stageDepth);
        std::printf("  %-25s %8.1f MB  %6.2f x the file (load, pen, fill, undo, redo)\n", "peak, edits at depth 3",
                    static_cast<double>(peak3) / 1e6, static_cast<double>(peak3) / file);
    } else {
        std::printf("  heap not counted in this build\n");
    }
    return 0;
}
