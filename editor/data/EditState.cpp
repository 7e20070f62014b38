#include "editor/data/EditState.h"

#include <algorithm>
#include <array>
#include <new>
#include <utility>

#include "common/log/Log.h"
#include "common/util/MesBox.h"
#include "editor/data/EdInherit.h"
#include "editor/framework/EdSys.h"

cEditState EditState;
cWorldEditState WorldEditState;

uint64_t FreePhysicalMemory() { return GetAvailPhysMemory(); }

namespace {

constexpr int32_t kLayerCount = 3;

template <class T>
bool Occupied(const T& record)
{
    return record.m_sGraphic != 0;
}

cCellGrid<cEdBlock>& Blocks(cEdStage& s) { return s.m_BlockGrid; }
cCellGrid<cEdChara>& Charas(cEdStage& s) { return s.m_CharaGrid; }
cCellGrid<cEdItem>& Items(cEdStage& s) { return s.m_ItemGrid; }
const cCellGrid<cEdBlock>& Blocks(const cEdStage& s) { return s.m_BlockGrid; }
const cCellGrid<cEdChara>& Charas(const cEdStage& s) { return s.m_CharaGrid; }
const cCellGrid<cEdItem>& Items(const cEdStage& s) { return s.m_ItemGrid; }
cCellGrid<cEdBlock>& Blocks(cStageStep& s) { return s.m_Blocks; }
cCellGrid<cEdChara>& Charas(cStageStep& s) { return s.m_Charas; }
cCellGrid<cEdItem>& Items(cStageStep& s) { return s.m_Items; }

// The layers of mask of the stage copied into a step: the copies share every
// chunk with the stage until one of them is written.
void CopyLayers(cStageStep& step, const cEdStage& stage, int32_t mask)
{
    if (mask & kUndoBlocks)
        step.m_Blocks = Blocks(stage);
    if (mask & kUndoCharas)
        step.m_Charas = Charas(stage);
    if (mask & kUndoItems)
        step.m_Items = Items(stage);
}

// The layers of mask exchanged between a step and the stage.
void SwapLayers(cStageStep& step, cEdStage& stage, int32_t mask)
{
    if (mask & kUndoBlocks)
        Blocks(step).swap(Blocks(stage));
    if (mask & kUndoCharas)
        Charas(step).swap(Charas(stage));
    if (mask & kUndoItems)
        Items(step).swap(Items(stage));
}

// The inheritance of the occupied cells of a restored layer that name a
// parent; the others are only read, so their chunks stay shared.
template <class T>
void ReapplyGrid(cCellGrid<T>& grid, const cEdStage& stage, const cPaletteContext& ctx)
{
    const cCellGrid<T>& view = grid;
    for (int32_t y = 0; y < stage.m_nHeight; ++y) {
        for (int32_t x = 0; x < stage.m_nWidth; ++x) {
            const int32_t i = (y << stage.m_nPitchExp) + x;
            const T& e = view.At(i);
            if (Occupied(e) && e.m_sParentIndex != 0 && (e.m_byInheritKind == 1 || e.m_byInheritKind == 2))
                EdApplyInherit(grid.At(i), ctx);
        }
    }
}

// The inheritance of the restored layers, from the palettes as they are now.
void ReapplyInherit(cEdStage& stage, int32_t mask)
{
    const cPaletteContext ctx = stage.Palettes();
    if (mask & kUndoBlocks)
        ReapplyGrid(stage.m_BlockGrid, stage, ctx);
    if (mask & kUndoCharas)
        ReapplyGrid(stage.m_CharaGrid, stage, ctx);
    if (mask & kUndoItems)
        ReapplyGrid(stage.m_ItemGrid, stage, ctx);
}

// On a layer change: the tools of the layer left kept in its slot, those of
// the layer entered taken from its slot.
template <class T, size_t N>
void ExchangeLayerTools(std::array<T, N>& slots, T& current, int32_t from, int32_t to)
{
    if (from == to)
        return;
    if (from >= 0 && static_cast<size_t>(from) < N)
        slots[static_cast<size_t>(from)] = current;
    if (to >= 0 && static_cast<size_t>(to) < N)
        current = slots[static_cast<size_t>(to)];
}

void ReportLoweredDepth(int32_t depth)
{
    DebugBoxF("元に戻せる回数を %d回 に強制変更！", depth);
    ReportLog("元に戻せる回数を %d回 に強制変更！", depth);
}

} // namespace

cEditState::cEditState() { Reset(); }

void cEditState::Reset()
{
    m_strStagePath.Empty();
    m_bPathSet = 0;
    m_bModified = 0;
    m_bPaletteModified = 0;
    m_nLayer = m_nBaseLayer = 0;
    m_nPen = m_nDrawKind = 0;
    m_nSelectMode = 0;
    m_Tools = cLayerTools();
    m_nMouseCellX = m_nMouseCellY = -1;
    m_BrushBlocks.clear();
    m_BrushBlocks.emplace_back();
    m_BrushCharas.clear();
    m_BrushCharas.emplace_back();
    m_BrushItems.clear();
    m_BrushItems.emplace_back();
    m_LayerTools.fill(cLayerTools());
    ClearSelection();
}

void cEditState::SetLayer(int32_t layer)
{
    m_nBaseLayer = layer;
    SwitchLayer(layer);
}

void cEditState::PushLayer(int32_t layer)
{
    m_nBaseLayer = m_nLayer;
    SwitchLayer(layer);
}

void cEditState::NextLayer() { SetLayer((m_nLayer + 1) % kLayerCount); }

void cEditState::SwitchLayer(int32_t layer)
{
    ExchangeLayerTools(m_LayerTools, m_Tools, m_nLayer, layer);
    m_nLayer = layer;
    if (m_fnShowLayer)
        m_fnShowLayer(layer);
    SetPen(m_nPen);
    ClearSelection();
}

void cEditState::SetPen(int32_t pen)
{
    m_nPen = pen;
    m_nDrawKind = pen >= 3 ? 3 : pen;
    if (m_fnPenChanged)
        m_fnPenChanged(m_nLayer, pen);
}

void cEditState::SetSelectMode(int32_t mode)
{
    m_nSelectMode = mode;
    ClearSelection();
}

void cEditState::ClearSelection()
{
    m_SelBlocks = std::make_shared<cCheckedVector<cEdBlock>>();
    m_SelCharas = std::make_shared<cCheckedVector<cEdChara>>();
    m_SelItems = std::make_shared<cCheckedVector<cEdItem>>();
    m_Clip.m_bValid = 0;
    m_Clip.m_bCut = 0;
}

uint64_t cEditState::SnapshotSize(int32_t pitch, int32_t height)
{
    uint64_t p = 1;
    while (p < static_cast<uint64_t>(std::max(pitch, 1)))
        p <<= 1;
    return p * static_cast<uint64_t>(std::max(height, 0)) * kUndoCellBytes;
}

void cEditState::ClearUndo()
{
    m_Undo = cStageHistory();
    m_Redo = cStageHistory();
    m_nDepth = 0;
}

void cEditState::SetUndoCount(cEdStage& stage)
{
    ClearUndo();
    m_nPitch = stage.m_nPitch;
    m_nHeight = stage.m_nHeight;
    int32_t depth = stage.m_nUndoDepth;
    if (depth <= 0)
        return;

    // The estimate against the free memory, worked out without overflow.
    const uint64_t size = SnapshotSize(stage.m_nPitch, stage.m_nHeight);
    const uint64_t available = m_fnFreeMemory ? m_fnFreeMemory() : 0;
    const uint64_t need = size + size * 2 * static_cast<uint64_t>(depth);
    if (available < need) {
        depth = available < size ? 0 : static_cast<int32_t>((available - size) / (2 * size));
        stage.m_nUndoDepth = depth;
        ReportLoweredDepth(depth);
        if (depth == 0)
            return;
    }

    // The places of the steps; a step's layers are copies that share the
    // stage's chunks, made when it is pushed.
    cStageHistory undo, redo;
    int32_t made = 0;
    try {
        undo.m_Steps.reserve(static_cast<size_t>(depth));
        redo.m_Steps.reserve(static_cast<size_t>(depth));
        for (; made < depth; ++made) {
            if (m_fnBeforeAlloc)
                m_fnBeforeAlloc(made);
            undo.m_Steps.emplace_back();
            redo.m_Steps.emplace_back();
        }
    } catch (const std::bad_alloc&) {
        // What could be allocated stays; the editor goes on with fewer steps.
        undo.m_Steps.resize(static_cast<size_t>(made));
        redo.m_Steps.resize(static_cast<size_t>(made));
        stage.m_nUndoDepth = made;
        ReportLoweredDepth(made);
    }
    m_Undo = std::move(undo);
    m_Redo = std::move(redo);
    m_nDepth = made;
}

bool cEditState::FitsStage(const cEdStage& stage) const
{
    return stage.m_nPitch == m_nPitch && stage.m_nHeight == m_nHeight && stage.m_nPitchExp >= 0 &&
           stage.m_nPitchExp < 31 && (1 << stage.m_nPitchExp) == stage.m_nPitch && stage.m_nWidth <= stage.m_nPitch &&
           stage.m_BlockGrid.size() == static_cast<size_t>(m_nPitch) * static_cast<size_t>(std::max(m_nHeight, 0)) &&
           stage.m_CharaGrid.size() == stage.m_BlockGrid.size() && stage.m_ItemGrid.size() == stage.m_BlockGrid.size();
}

bool cEditState::Records(const cEdStage& stage) const
{
    // Grids of another size than the history's (or a stage without grids)
    // are not recorded.
    return m_nDepth > 0 && stage.m_nUndoDepth > 0 && !m_bTestPlaying && FitsStage(stage);
}

void cEditState::PushSnapshot(const cEdStage& stage, int32_t mask, cStageHistory& target)
{
    if (!Records(stage))
        return;
    // The oldest step's place becomes the newest step's: the steps between
    // move one place back without a copy, and what the oldest held is freed.
    auto& steps = target.m_Steps.Raw();
    std::rotate(steps.begin(), steps.end() - 1, steps.end());
    cStageStep& newest = steps.front();
    newest = cStageStep();
    newest.m_nMask = mask;
    CopyLayers(newest, stage, mask);
    target.m_nCount = std::min(target.m_nCount + 1, m_nDepth);
}

bool cEditState::PushUndo(const cEdStage& stage, int32_t mask)
{
    PushSnapshot(stage, mask, m_Undo);
    // What could be redone is gone, and its chunks with it.
    for (int32_t i = 0; i < m_Redo.m_nCount && i < m_Redo.m_Steps.Count(); ++i)
        m_Redo.m_Steps.At(i) = cStageStep();
    m_Redo.m_nCount = 0;
    return Records(stage);
}

void cEditState::WidenUndo(const cEdStage& stage, int32_t mask)
{
    if (!Records(stage) || m_Undo.m_nCount <= 0 || m_Undo.m_Steps.Count() <= 0)
        return;
    cStageStep& newest = m_Undo.m_Steps.At(0);
    const int32_t added = mask & kUndoAll & ~newest.m_nMask;
    CopyLayers(newest, stage, added);
    newest.m_nMask |= added;
}

void cEditState::Step(cEdStage& stage, cStageHistory& from, cStageHistory& to)
{
    if (m_nDepth <= 0 || from.m_nCount <= 0 || !FitsStage(stage))
        return;
    auto& steps = from.m_Steps.Raw();
    cStageStep& step = steps.front();
    const int32_t mask = step.m_nMask;
    // The stage has the step's layers back, and the step holds what the
    // stage had: the other side's newest step.
    SwapLayers(step, stage, mask);
    ReapplyInherit(stage, mask);
    if (Records(stage)) {
        auto& others = to.m_Steps.Raw();
        std::rotate(others.begin(), others.end() - 1, others.end());
        std::swap(others.front(), step);
        to.m_nCount = std::min(to.m_nCount + 1, m_nDepth);
    }
    // Step 0's place goes to the end, emptied; the others move one place
    // forward.
    step = cStageStep();
    std::rotate(steps.begin(), steps.begin() + 1, steps.end());
    --from.m_nCount;
}

void cEditState::Undo(cEdStage& stage) { Step(stage, m_Undo, m_Redo); }
void cEditState::Redo(cEdStage& stage) { Step(stage, m_Redo, m_Undo); }

cWorldEditState::cWorldEditState() = default;

void cWorldEditState::Reset(const cEdWorldMap& map)
{
    // Each layer keeps its tools for the next session, the current one's
    // too: the event palette opens again on the template chosen last. (The
    // chip layer's are written over before they could come back: a session
    // starts on that layer, with the chip the palette shows chosen.)
    ExchangeLayerTools(m_LayerTools, m_Tools, m_nLayer, -1);
    m_nLayer = 0;
    m_Tools = cLayerTools();
    ChooseChip(0);
    m_nDragState = 0;
    m_nDragX = m_nDragY = -1;
    if (!map.m_Events.empty() && !map.m_Templates.empty())
        m_CurTemplate = map.m_Templates.At(0);
    ClearUndo();
}

void cWorldEditState::ChooseChip(int32_t chip)
{
    m_Tools.m_nSelIndex = chip;
    m_Tools.m_nSelWidth = 1;
    m_Tools.m_nSelHeight = 1;
    m_ChipBuffer.Raw().assign(1, chip);
}

void cWorldEditState::SetLayer(int32_t layer)
{
    ExchangeLayerTools(m_LayerTools, m_Tools, m_nLayer, layer);
    m_nLayer = layer;
    if (m_fnShowLayer)
        m_fnShowLayer(layer);
}

void cWorldEditState::NextLayer() { SetLayer(m_nLayer == 0 ? 1 : 0); }

void cWorldEditState::SetPen(int32_t pen)
{
    m_Tools.m_nPen = pen;
    if (pen == 0)
        m_Tools.m_nPen2 = 0;
}

uint64_t cWorldEditState::SnapshotSize(const cCheckedVector<int32_t>& grid, const cCheckedVector<cEdWorldEvent>& placed)
{
    uint64_t bytes = 4 * static_cast<uint64_t>(grid.size());
    for (const cEdWorldEvent& e : placed)
        bytes += 76 + 16 * static_cast<uint64_t>(e.m_Pages.size());
    return bytes;
}

void cWorldEditState::ClearUndo()
{
    m_UndoGrids.clear();
    m_UndoEvents.clear();
    m_RedoGrids.clear();
    m_RedoEvents.clear();
}

bool cWorldEditState::PushUndo(cCheckedVector<cCheckedVector<int32_t>>& grids,
                               cCheckedVector<cCheckedVector<cEdWorldEvent>>& events,
                               const cCheckedVector<int32_t>& grid, const cCheckedVector<cEdWorldEvent>& placed)
{
    const uint64_t available = m_fnFreeMemory ? m_fnFreeMemory() : 0;
    if (SnapshotSize(grid, placed) >= available) {
        ClearUndo();
        return false;
    }
    try {
        while (grids.Count() >= kWorldUndoSteps) {
            grids.RemoveAt(0);
            events.RemoveAt(0);
        }
        grids.push_back(grid);
        events.push_back(placed);
    } catch (const std::bad_alloc&) {
        // No step is better than a half one; the edit itself goes on.
        ClearUndo();
        return false;
    }
    return true;
}

bool cWorldEditState::Push(const cEdWorldMap& map)
{
    const bool ok = PushUndo(m_UndoGrids, m_UndoEvents, map.m_Cells, map.m_Events);
    // A new edit ends what could be redone: those steps were made from a
    // state the map no longer has.
    m_RedoGrids.clear();
    m_RedoEvents.clear();
    return ok;
}

void cWorldEditState::Step(cEdWorldMap& map, cCheckedVector<cCheckedVector<int32_t>>& fromGrids,
                           cCheckedVector<cCheckedVector<cEdWorldEvent>>& fromEvents,
                           cCheckedVector<cCheckedVector<int32_t>>& toGrids,
                           cCheckedVector<cCheckedVector<cEdWorldEvent>>& toEvents)
{
    if (fromGrids.empty() || fromEvents.Count() != fromGrids.Count())
        return;
    // A step taken at another map size would leave the grid unfit for the
    // map's size: the history is dropped instead.
    if (fromGrids.At(fromGrids.Count() - 1).size() != map.m_Cells.size()) {
        ClearUndo();
        return;
    }
    if (!PushUndo(toGrids, toEvents, map.m_Cells, map.m_Events))
        return;
    const int32_t last = fromGrids.Count() - 1;
    map.m_Cells.swap(fromGrids.At(last));
    map.m_Events.swap(fromEvents.At(last));
    fromGrids.RemoveAt(last);
    fromEvents.RemoveAt(last);
}

void cWorldEditState::Undo(cEdWorldMap& map) { Step(map, m_UndoGrids, m_UndoEvents, m_RedoGrids, m_RedoEvents); }
void cWorldEditState::Redo(cEdWorldMap& map) { Step(map, m_RedoGrids, m_RedoEvents, m_UndoGrids, m_UndoEvents); }
