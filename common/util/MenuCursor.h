// cMenuCursor: a stack of cursor positions for nested menus. The top level is
// the current one; it moves through grids with wrap-around (Move) or through
// scrolled lists with paging (MoveList).
#pragma once
#include <cstdint>

#include "common/util/CheckedVector.h"

// Key bits of the 16-bit key state that the moves read.
constexpr uint16_t kMenuKeyLeft = 1;
constexpr uint16_t kMenuKeyRight = 2;
constexpr uint16_t kMenuKeyUp = 4;
constexpr uint16_t kMenuKeyDown = 8;

struct cMenuCursorLevel {
    int32_t m_nColumn = 0;  // position across (list index of a horizontal list)
    int32_t m_nRow = 0;     // position down (list index of a vertical list)
    int32_t m_nX = 0;       // screen x of the cursor
    int32_t m_nY = 0;       // screen y of the cursor
};

class cMenuCursor {
public:
    // One level, all zero.
    cMenuCursor();
    // Makes a copy whose level pointers refer into its own levels.
    cMenuCursor(const cMenuCursor& other);
    cMenuCursor& operator=(const cMenuCursor& other);

    // Back to exactly one level, set to zero.
    void Reset();
    // Opens a level set to zero; with mode 1 it starts as a copy of the level below.
    void Push(int mode);
    // Closes the top level (nothing with fewer than two). The level below becomes
    // current: mode 0 zeroes it, mode 2 gives it the closed level's values,
    // any other mode keeps its own.
    void Pop(int mode);
    // Grid move of the current level: keys step and wrap column and row within
    // columns x rows, then x = x0 + dx * column, y = y0 + dy * row. Nothing when
    // columns or rows is negative.
    void Move(uint16_t keys, int32_t x0, int32_t y0, int32_t dx, int32_t dy, int32_t columns, int32_t rows);
    // Scrolled-list move of the current level (row when vertical, else column):
    // up/down step the index and scroll top, with paging right/left turn a page;
    // index kept in 0..total-1, top in 0..max(total-visible, 0); the coordinate
    // along the list = start + step * (index - top), the other = other.
    void MoveList(uint16_t keys, int vertical, int32_t& top, int32_t start, int32_t step, int32_t other,
                  int32_t visible, int32_t total, int paging);

    cMenuCursorLevel& Current() { return *m_pCurrent; }
    const cMenuCursorLevel& Current() const { return *m_pCurrent; }
    // The level below the current one; null when the current level is the only one.
    cMenuCursorLevel* Previous() { return m_pPrevious; }
    int32_t LevelCount() const { return m_Levels.Count(); }

private:
    // Points current and previous into the levels again.
    void Renew();

    cMenuCursorLevel* m_pCurrent = nullptr;
    cMenuCursorLevel* m_pPrevious = nullptr;
    cCheckedVector<cMenuCursorLevel> m_Levels;
};
