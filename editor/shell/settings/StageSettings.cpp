/*
 * Works out the numbers and texts of the stage size settings and carries out a resize. Memory is
 * counted in undo snapshots of a given stage size, both for the note shown beforehand and for the
 * check when the size is committed. The two differ: the note adds the current snapshot to the free
 * memory, the resize compares free memory alone.
 */
#include "editor/shell/settings/StageSettings.h"

#include <algorithm>

#include "editor/data/StageDocument.h"

cHiddenWidths HiddenWidths(int32_t width, int32_t height, int32_t left, int32_t right, int32_t top,
                           int32_t bottom)
{
    cHiddenWidths h;
    h.m_nLeft = std::min(left, width - kStageMinWidth);
    // The right and bottom limits are cell positions, turned into counts from the far edge: width
    // 100 and limit 79 hide 20 cells, a limit of 99 or more hides none.
    h.m_nRight = width - std::min(right, width - 1) - 1;
    h.m_nTop = std::min(top, height - kStageMinHeight);
    h.m_nBottom = height - std::min(bottom, height - 1) - 1;
    return h;
}

cString HiddenWidthText(int32_t cells)
{
    cString s;
    s.Format("隠れる幅 %d(bl)", cells);
    return s;
}

cMemoryNote MakeMemoryNote(int32_t newWidth, int32_t newHeight, int32_t curWidth, int32_t curHeight,
                           uint64_t available, int32_t undoDepth)
{
    const uint64_t sNew = cEditState::SnapshotSize(newWidth, newHeight);
    const uint64_t sCur = cEditState::SnapshotSize(curWidth, curHeight);
    const uint64_t room = sCur + available;
    cMemoryNote note;
    note.m_strMemory.Format("%9llu KB\r\n%9llu KB\r\n", static_cast<unsigned long long>(2 * sNew / 1024),
                            static_cast<unsigned long long>(room / 1024));
    uint64_t fits = 0;
    // The test keeps the unsigned subtraction from wrapping and the divisor from being 0. With
    // room for 650 KB and steps of 100 KB, (650 - 200) / 100 gives 4.
    if (sNew > 0 && room > 2 * sNew)
        fits = (room - 2 * sNew) / sNew;
    if (fits < static_cast<uint64_t>(std::max(undoDepth, 0)))
        note.m_strUndo.Format("※元に戻せる回数 %d → %d", undoDepth, static_cast<int32_t>(fits));
    return note;
}

eStageResize ResizeStage(cEdStage& stage, cEditState& state, int32_t* lpWidth, int32_t* lpHeight, int32_t anchorX,
                         int32_t anchorY, uint64_t available)
{
    const int32_t width = std::max(*lpWidth, kStageMinWidth);
    const int32_t height = std::max(*lpHeight, kStageMinHeight);
    *lpWidth = width;
    *lpHeight = height;
    if (width == stage.m_nWidth && height == stage.m_nHeight)
        return eStageResize::kUnchanged;
    const uint64_t size = cEditState::SnapshotSize(width, height);
    const bool grows = width > stage.m_nWidth || height > stage.m_nHeight;
    if (grows && available < 2 * size)
        return eStageResize::kNoMemory;
    // A refused size returns before the history is cleared, so undo still works.
    if (!SetSize(stage, width, height, anchorX ? 1 : 0, anchorY ? 1 : 0))
        return eStageResize::kFailed;
    // The history's steps are of the old size: they cannot come back.
    state.ClearUndo();
    return eStageResize::kResized;
}
