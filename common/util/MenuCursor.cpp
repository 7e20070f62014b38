/*
 * Keeps the menu levels in a vector and caches pointers to its top two elements. Changes to the
 * vector end in Renew, because growing or copying it can leave those pointers aimed at old
 * storage. Both moves write through the current pointer, so they affect the top level alone.
 */
#include "common/util/MenuCursor.h"

#include <algorithm>

cMenuCursor::cMenuCursor()
{
    Reset();
}

cMenuCursor::cMenuCursor(const cMenuCursor& other) : m_Levels(other.m_Levels)
{
    Renew();
}

cMenuCursor& cMenuCursor::operator=(const cMenuCursor& other)
{
    m_Levels = other.m_Levels;
    Renew();
    return *this;
}

// Needs at least one level; Reset pushes one and Pop refuses to remove the last.
void cMenuCursor::Renew()
{
    // The array may have moved its elements: the pointers are taken again.
    int32_t n = m_Levels.Count();
    m_pCurrent = &m_Levels.At(n - 1);
    m_pPrevious = n >= 2 ? &m_Levels.At(n - 2) : nullptr;
}

void cMenuCursor::Reset()
{
    m_Levels.clear();
    m_Levels.push_back(cMenuCursorLevel());
    Renew();
}

void cMenuCursor::Push(int mode)
{
    cMenuCursorLevel level;
    if (mode == 1 && !m_Levels.empty())
        level = m_Levels.At(m_Levels.Count() - 1);
    m_Levels.push_back(level);
    Renew();
}

void cMenuCursor::Pop(int mode)
{
    if (m_Levels.Count() < 2)
        return;
    // Copied out first, since RemoveAt destroys the element that mode 2 still needs.
    cMenuCursorLevel removed = m_Levels.At(m_Levels.Count() - 1);
    m_Levels.RemoveAt(m_Levels.Count() - 1);
    Renew();
    if (mode == 0)
        *m_pCurrent = cMenuCursorLevel();
    else if (mode == 2)
        *m_pCurrent = removed;
}

void cMenuCursor::Move(uint16_t keys, int32_t x0, int32_t y0, int32_t dx, int32_t dy, int32_t columns, int32_t rows)
{
    if (columns < 0 || rows < 0)
        return;
    cMenuCursorLevel& c = *m_pCurrent;
    if (keys & kMenuKeyLeft)
        --c.m_nColumn;
    else if (keys & kMenuKeyRight)
        ++c.m_nColumn;
    if (keys & kMenuKeyUp)
        --c.m_nRow;
    else if (keys & kMenuKeyDown)
        ++c.m_nRow;

    if (c.m_nRow < 0)
        c.m_nRow = rows - 1;
    else if (c.m_nRow >= rows)
        c.m_nRow = 0;
    if (c.m_nColumn < 0)
        c.m_nColumn = columns - 1;
    else if (c.m_nColumn >= columns)
        c.m_nColumn = 0;

    c.m_nX = x0 + dx * c.m_nColumn;
    c.m_nY = y0 + dy * c.m_nRow;
}

void cMenuCursor::MoveList(uint16_t keys, int vertical, int32_t& top, int32_t start, int32_t step, int32_t other,
                           int32_t visible, int32_t total, int paging)
{
    cMenuCursorLevel& c = *m_pCurrent;
    int32_t& index = vertical ? c.m_nRow : c.m_nColumn;

    // The window scrolls only when the cursor leaves its edge: with visible 5, top 0 and index 4,
    // down gives top 1 and index 5.
    if (keys & kMenuKeyUp) {
        if (index - top < 1)
            --top;
        --index;
    } else if (keys & kMenuKeyDown) {
        if (index - top >= visible - 1)
            ++top;
        ++index;
    }

    if (paging) {
        if (keys & kMenuKeyRight) {
            if (top == total - visible) {
                index = total - 1;
            } else {
                // Pages overlap by one entry. With total 20, visible 5, top 14 and index 16, this
                // gives 18 and 20, which the limits below cut to 15 and 19.
                top += visible - 1;
                index += visible - 1;
            }
        } else if (keys & kMenuKeyLeft) {
            if (top == 0) {
                index = 0;
            } else {
                top -= visible - 1;
                index -= visible - 1;
            }
        }
    }

    // The lower limit comes last so that an empty list, where total - 1 is -1, still ends at index
    // 0.
    index = std::min(index, total - 1);
    index = std::max(index, 0);
    top = std::min(top, std::max(total - visible, 0));
    top = std::max(top, 0);

    int32_t along = start + step * (index - top);
    if (vertical) {
        c.m_nY = along;
        c.m_nX = other;
    } else {
        c.m_nX = along;
        c.m_nY = other;
    }
}
