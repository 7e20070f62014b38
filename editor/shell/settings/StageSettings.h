// What the stage settings sheet works out without a window: the hidden
// widths its scroll-limit labels show, the memory note beside the size, and
// the resize that a committed width and height make.
#pragma once
#include <cstdint>

#include "common/util/String.h"
#include "editor/data/EditState.h"
#include "game/data/records/EdStage.h"

// The smallest size a stage is given: one screen of cells.
constexpr int32_t kStageMinWidth = 20;
constexpr int32_t kStageMinHeight = 15;

// The cells that the four scroll limits hide (left, right, top, bottom) of a
// width x height stage. The limits are clamped for the display only: left
// to at most width - 20, right to width - 1, top to height - 15, bottom to
// height - 1.
struct cHiddenWidths {
    int32_t m_nLeft = 0;
    int32_t m_nRight = 0;
    int32_t m_nTop = 0;
    int32_t m_nBottom = 0;
};
cHiddenWidths HiddenWidths(int32_t width, int32_t height, int32_t left, int32_t right, int32_t top,
                           int32_t bottom);
// "隠れる幅 %d(bl)".
cString HiddenWidthText(int32_t cells);

// The memory note of a size about to be chosen: the memory two undo steps of
// the new size take and the memory there is for them (the current step's
// size and the free memory), in KB; and how many steps the new size leaves
// room for ("※元に戻せる回数 %d → %d" when fewer than the undo depth, else
// empty). Less memory than two steps leaves room for 0.
struct cMemoryNote {
    cString m_strMemory;
    cString m_strUndo;
};
cMemoryNote MakeMemoryNote(int32_t newWidth, int32_t newHeight, int32_t curWidth, int32_t curHeight,
                           uint64_t available, int32_t undoDepth);

// What a committed size did.
enum class eStageResize {
    kUnchanged,   // the size (raised to 20 x 15) is the stage's already
    kResized,     // the stage has the new size, its objects kept by the anchors
    kNoMemory,    // a larger stage than the free memory holds: nothing changed
    kFailed,      // the size was refused: nothing changed
};
// Raises the size to at least 20 x 15; when it differs from the stage's, a
// stage that grows nowhere, or that two undo steps of the new size fit in
// the free memory (available), is resized with the anchors (1: cells added
// or cut on the left / top) and its undo history emptied (its steps are of
// the old size). lpWidth and lpHeight receive the raised size.
eStageResize ResizeStage(cEdStage& stage, cEditState& state, int32_t* lpWidth, int32_t* lpHeight, int32_t anchorX,
                         int32_t anchorY, uint64_t available);
