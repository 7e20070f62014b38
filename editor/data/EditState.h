// The editor's two edit states, one global object each for the whole run:
// EditState for the stage editor and WorldEditState for the world map
// editor. Besides the working state the windows share (layer, pen, brush,
// selections), each holds an undo and a redo history of snapshots.
//
// The stage history keeps, per step, copies of the placement grids of a
// stage for the layers named by the step's mask (1 blocks, 2 charas, 4
// items). A step's copy shares the chunks of cells that did not change with
// the stage and the other steps (CellGrid.h), so a push copies no records and
// an edit after it copies only the chunks it writes; an undo or redo
// exchanges the step's layers with the stage's. Steps move between the two
// sides and are never copied. Its depth is the stage's undo depth (0 to 9);
// SetUndoCount makes the steps' places, and the depth is lowered, and said
// so, when the free physical memory cannot hold it by the estimate or the
// places cannot be allocated.
// The world map history keeps copies of the map's cells and placed events,
// at most three steps a side, and is dropped whole when memory runs short.
//
// Everything runs on the editor's window thread.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "game/data/records/EdBlock.h"
#include "game/data/records/EdChara.h"
#include "game/data/records/EdItem.h"
#include "game/data/records/EdStage.h"
#include "game/data/records/EdWorldMap.h"

class cWindowBase;

// The layers of a stage step's mask.
constexpr int32_t kUndoBlocks = 1;
constexpr int32_t kUndoCharas = 2;
constexpr int32_t kUndoItems = 4;
constexpr int32_t kUndoAll = 7;
// The estimate of one cell of a stage step: a block, a chara and an item.
constexpr uint64_t kUndoCellBytes = 459 + 1361 + 453;
// The steps a side of the world map history.
constexpr int32_t kWorldUndoSteps = 3;

// The free physical memory in bytes, as the operating system reports it.
uint64_t FreePhysicalMemory();

// One stage step: a copy of each layer of its mask (pitch x height records;
// the other layers empty) and the mask.
struct cStageStep {
    cCellGrid<cEdBlock> m_Blocks;
    cCellGrid<cEdChara> m_Charas;
    cCellGrid<cEdItem> m_Items;
    int32_t m_nMask = 0;
};

// One side of the stage history: a place for each step of the depth, of
// which the first m_nCount hold steps, step 0 the newest (the others are
// empty).
struct cStageHistory {
    cCheckedVector<cStageStep> m_Steps;
    int32_t m_nCount = 0;
};

class cEditState {
public:
    // The tools a layer keeps while another layer is edited.
    struct cLayerTools {
        int32_t m_nSelPalette = 0;   // the chosen palette entry, -1 none
        int32_t m_nSelSide = 0;      // its palette: 0 common, 1 stage
        int32_t m_nBrushWidth = 1;
        int32_t m_nBrushHeight = 1;
    };

    // The palette clipboard: a copy of one entry per kind (block, chara,
    // item), the entry it was taken from (index and palette side: 0 common,
    // 1 stage) and whether it was cut (the entry leaves its place when the
    // copy is inserted elsewhere).
    struct cPaletteClip {
        std::shared_ptr<cEdBlock> m_Block;
        std::shared_ptr<cEdChara> m_Chara;
        std::shared_ptr<cEdItem> m_Item;
        int32_t m_bValid = 0;
        int32_t m_nIndex = 0;
        int32_t m_nSide = 0;
        int32_t m_bCut = 0;
    };

    cEditState();

    // Path "", nothing modified, layer, pen and palette entry 0, the mouse
    // tools' cell (-1, -1), a 1 x 1 brush of one default record per layer,
    // the layer slots at their start and the selections emptied. The
    // history is left as it is.
    void Reset();
    // The author's layer (0 blocks, 1 charas, 2 items), switched to.
    void SetLayer(int32_t layer);
    // A layer for the moment; the current one stays the base layer.
    void PushLayer(int32_t layer);
    // Blocks -> charas -> items -> blocks.
    void NextLayer();
    // Saves the old layer's tools and restores the new one's when the layer
    // changes, then tells the windows (m_fnShowLayer), applies the pen again
    // and empties the selection.
    void SwitchLayer(int32_t layer);
    // The pen (0 to 4) and the drawing kind it gives (0, 1, 2, then 3 for
    // pens 3 and 4); the windows are told (m_fnPenChanged).
    void SetPen(int32_t pen);
    // The selection mode; the selection is emptied.
    void SetSelectMode(int32_t mode);
    // Each layer's selection buffer replaced by an empty one; the palette
    // clipboard no longer valid nor cut.
    void ClearSelection();

    // Frees both histories and makes stage.m_nUndoDepth places a side for
    // steps of stage's grid size. A depth that the free memory (size + 2 x
    // size x depth bytes, size = SnapshotSize) cannot hold, or whose places
    // cannot be allocated, is lowered and stored as the stage's undo depth,
    // with the message "元に戻せる回数を %d回 に強制変更！" (DebugBoxF) and a
    // report line.
    void SetUndoCount(cEdStage& stage);
    // Records stage's layers of mask as the newest step of target (the
    // oldest falls off at the depth). Nothing while the depth is 0 or a test
    // play runs.
    void PushSnapshot(const cEdStage& stage, int32_t mask, cStageHistory& target);
    // The stage editor's push before an edit: a step onto the undo side, and
    // the redo side emptied. False when no step was recorded (no history, or
    // a test play runs).
    bool PushUndo(const cEdStage& stage, int32_t mask);
    // The layers of mask that the newest undo step lacks, added to it as
    // stage holds them now: an edit under way (the step pushed before it is
    // still the newest) that reaches further layers stays one step. Nothing
    // while no step is recorded.
    void WidenUndo(const cEdStage& stage, int32_t mask);
    // One step back (forward): the layers of the step and stage's change
    // places, so that what stage held is the newest step of the other side,
    // and the restored layers get their inheritance again. Nothing when the
    // side is empty or the depth is 0.
    void Undo(cEdStage& stage);
    void Redo(cEdStage& stage);
    // Both histories freed, both counts 0.
    void ClearUndo();
    // Bytes of one step by the estimate: pitch (made a power of two) x
    // height x 2273.
    static uint64_t SnapshotSize(int32_t pitch, int32_t height);
    // Steps allocated a side.
    int32_t Depth() const { return m_nDepth; }
    int32_t UndoCount() const { return m_Undo.m_nCount; }
    int32_t RedoCount() const { return m_Redo.m_nCount; }

    // Working state.
    cString m_strStagePath;
    int32_t m_bPathSet = 0;
    int32_t m_bModified = 0;
    // The common palette changed since it was saved (the save questions ask).
    int32_t m_bPaletteModified = 0;
    // The world map changed since it was saved or read (the world map
    // window's close question asks).
    int32_t m_bWorldMapModified = 0;
    int32_t m_nLayer = 0;
    int32_t m_nBaseLayer = 0;
    int32_t m_nPen = 0;
    int32_t m_nDrawKind = 0;
    int32_t m_nSelectMode = 0;
    cCheckedVector<cEdBlock> m_BrushBlocks;
    cCheckedVector<cEdChara> m_BrushCharas;
    cCheckedVector<cEdItem> m_BrushItems;
    cLayerTools m_Tools;  // the current layer's palette entry and brush size
    std::array<cLayerTools, 3> m_LayerTools;
    std::shared_ptr<cCheckedVector<cEdBlock>> m_SelBlocks;
    std::shared_ptr<cCheckedVector<cEdChara>> m_SelCharas;
    std::shared_ptr<cCheckedVector<cEdItem>> m_SelItems;
    cPaletteClip m_Clip;
    // What a data sheet edits: 0 a placed element, 1 a stage palette entry,
    // 2 a common palette entry, 3 a default record of the project options;
    // the record per kind (not owned; null none) and its palette index (-1
    // none).
    int32_t m_nSheetContext = 0;
    cEdBlock* m_lpSheetBlock = nullptr;
    cEdChara* m_lpSheetChara = nullptr;
    cEdItem* m_lpSheetItem = nullptr;
    int32_t m_nSheetIndex = -1;
    // A placed record's cell (context 0), -1 none: the sheet takes the
    // record again from its grid when it writes it back, as the undo step
    // pushed first shares the grid's chunks.
    int32_t m_nSheetCell = -1;
    // The data sheet that is open, one at a time (a sheet records itself
    // when it is made and clears this when it goes): 0 none, 1 block,
    // 2 chara, 3 item; its window (not owned), the parent of the condition
    // and command dialogs opened from it, which word their subjects by its
    // kind; and whether the item sheet's effect page is current with its
    // effect chooser open (conditions then speak of the item's user).
    int32_t m_nOpenSheetKind = 0;
    cWindowBase* m_lpOpenSheet = nullptr;
    int32_t m_bItemEffectsOpen = 0;
    int32_t m_nMouseCellX = -1;
    int32_t m_nMouseCellY = -1;
    // Set while a test play runs: no step is recorded.
    int32_t m_bTestPlaying = 0;

    cStageHistory m_Undo;
    cStageHistory m_Redo;

    // What the windows do on a layer or pen change (the stage editor window
    // and the palette windows install them); may be empty.
    std::function<void(int32_t layer)> m_fnShowLayer;
    std::function<void(int32_t layer, int32_t pen)> m_fnPenChanged;
    // The free physical memory the depth is measured against.
    std::function<uint64_t()> m_fnFreeMemory = FreePhysicalMemory;
    // Called before the places of each step are allocated (tests stand in a
    // failing allocation by throwing std::bad_alloc); may be empty.
    std::function<void(int32_t step)> m_fnBeforeAlloc;

private:
    // The history's grids no longer fit the stage (it was resized without
    // SetUndoCount): rebuilt empty for its size.
    bool FitsStage(const cEdStage& stage) const;
    // Whether a step is recorded now (a depth, and no test play).
    bool Records(const cEdStage& stage) const;
    void Step(cEdStage& stage, cStageHistory& from, cStageHistory& to);

    int32_t m_nDepth = 0;
    int32_t m_nPitch = 0;
    int32_t m_nHeight = 0;
};

class cWorldEditState {
public:
    // The tools a layer keeps while the other is edited.
    struct cLayerTools {
        int32_t m_nPen = 0;
        int32_t m_nPen2 = 0;
        int32_t m_nSelIndex = 0;
        int32_t m_nSelTemplate = 0;
        int32_t m_nSelWidth = 1;
        int32_t m_nSelHeight = 1;
    };

    cWorldEditState();

    // Layer, pens, selections and drag state 0, chip 0 chosen as the chip
    // palette chooses it (pattern 1 x 1 holding 0), drag cell (-1, -1); the
    // current template a copy of map's template 0 when map has placed
    // events; the history cleared. Each layer's kept tools stay, the
    // current layer's stored first.
    void Reset(const cEdWorldMap& map);
    // A chip chosen in the chip palette: the chosen index, and the pattern
    // 1 x 1 holding it.
    void ChooseChip(int32_t chip);
    // Saves the old layer's tools and restores the new one's when the layer
    // changes (0 chips, 1 events); the window is told (m_fnShowLayer).
    void SetLayer(int32_t layer);
    void NextLayer();
    // The pen; pen 0 also resets the secondary pen mode.
    void SetPen(int32_t pen);

    // Appends a copy of grid and events to the target lists, dropping the
    // oldest step beyond three. False, with the whole history dropped, when
    // the step (SnapshotSize) is not below the free memory.
    bool PushUndo(cCheckedVector<cCheckedVector<int32_t>>& grids,
                  cCheckedVector<cCheckedVector<cEdWorldEvent>>& events, const cCheckedVector<int32_t>& grid,
                  const cCheckedVector<cEdWorldEvent>& placed);
    // The world map window's push before an edit: a step of map onto the
    // undo side, and the redo side emptied.
    bool Push(const cEdWorldMap& map);
    // One step back (forward) on map's cells and placed events; the current
    // ones go to the other side first. A step whose grid no longer fits the
    // map's size (the map was resized) drops the history instead.
    void Undo(cEdWorldMap& map);
    void Redo(cEdWorldMap& map);
    void ClearUndo();
    // 4 bytes a cell, plus 76 + 16 x its pages for each placed event.
    static uint64_t SnapshotSize(const cCheckedVector<int32_t>& grid, const cCheckedVector<cEdWorldEvent>& placed);
    int32_t UndoCount() const { return m_UndoGrids.Count(); }
    int32_t RedoCount() const { return m_RedoGrids.Count(); }

    int32_t m_nLayer = 0;
    cLayerTools m_Tools;  // the current layer's pens and selection
    int32_t m_nDragState = 0;
    int32_t m_nDragX = -1;
    int32_t m_nDragY = -1;
    cEdWorldEvent m_CurTemplate;
    cEdWorldEvent m_Event;
    // The world map window's event clipboard (cut or copied events, and
    // templates copied in the event palette) and whether it holds one.
    cEdWorldEvent m_Clipboard;
    int32_t m_bClipboardValid = 0;
    cCheckedVector<int32_t> m_ChipBuffer;
    std::array<cLayerTools, 2> m_LayerTools;

    cCheckedVector<cCheckedVector<int32_t>> m_UndoGrids;
    cCheckedVector<cCheckedVector<cEdWorldEvent>> m_UndoEvents;
    cCheckedVector<cCheckedVector<int32_t>> m_RedoGrids;
    cCheckedVector<cCheckedVector<cEdWorldEvent>> m_RedoEvents;

    // What the world map window does on a layer change; may be empty.
    std::function<void(int32_t layer)> m_fnShowLayer;
    std::function<uint64_t()> m_fnFreeMemory = FreePhysicalMemory;

private:
    void Step(cEdWorldMap& map, cCheckedVector<cCheckedVector<int32_t>>& fromGrids,
              cCheckedVector<cCheckedVector<cEdWorldEvent>>& fromEvents,
              cCheckedVector<cCheckedVector<int32_t>>& toGrids, cCheckedVector<cCheckedVector<cEdWorldEvent>>& toEvents);
};

extern cEditState EditState;
extern cWorldEditState WorldEditState;
