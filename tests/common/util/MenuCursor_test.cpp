/*
 * Checks a menu cursor that keeps a stack of levels, each with a column, a row and the screen
 * position worked out from them. Push and Pop change which level is current, and their argument
 * decides which values that level starts or continues with. Move steps the current level through a
 * wrapping grid, while MoveList steps it through a scrolling list that stops at its ends. The
 * tests set a level's cell directly, send keys, then compare cell and position together.
 */
#include <gtest/gtest.h>

#include "common/util/MenuCursor.h"

namespace {

void ExpectLevel(const cMenuCursorLevel& l, int32_t column, int32_t row, int32_t x, int32_t y)
{
    EXPECT_EQ(column, l.m_nColumn);
    EXPECT_EQ(row, l.m_nRow);
    EXPECT_EQ(x, l.m_nX);
    EXPECT_EQ(y, l.m_nY);
}

} // namespace

TEST(MenuCursor, PushAndPopKeepTheStackAndItsPointers)
{
    cMenuCursor c;
    EXPECT_EQ(1, c.LevelCount());
    EXPECT_EQ(nullptr, c.Previous());
    ExpectLevel(c.Current(), 0, 0, 0, 0);
    c.Pop(0);  // fewer than two levels: nothing
    EXPECT_EQ(1, c.LevelCount());

    // One column and five rows: down takes row 0 to 1, and y becomes 50 + 20 * 1 = 70.
    c.Move(kMenuKeyDown, 100, 50, 0, 20, 1, 5);
    ExpectLevel(c.Current(), 0, 1, 100, 70);

    c.Push(0);
    EXPECT_EQ(2, c.LevelCount());
    ExpectLevel(c.Current(), 0, 0, 0, 0);
    ASSERT_NE(nullptr, c.Previous());
    // The level below keeps its cell and position while the new one starts from zero.
    ExpectLevel(*c.Previous(), 0, 1, 100, 70);

    c.Push(1);  // starts as a copy of the level below
    ExpectLevel(c.Current(), 0, 0, 0, 0);
    c.Pop(1);
    c.Push(1);
    c.Move(kMenuKeyDown, 10, 10, 0, 16, 1, 4);
    ExpectLevel(c.Current(), 0, 1, 10, 26);

    // Pop(2) gives the level below the values the removed level had.
    c.Pop(2);
    EXPECT_EQ(2, c.LevelCount());
    ExpectLevel(c.Current(), 0, 1, 10, 26);
    // Pop(1) keeps the level's own values, Pop(0) zeroes them.
    c.Push(0);
    c.Pop(1);
    ExpectLevel(c.Current(), 0, 1, 10, 26);
    c.Pop(0);
    EXPECT_EQ(1, c.LevelCount());
    EXPECT_EQ(nullptr, c.Previous());
    ExpectLevel(c.Current(), 0, 0, 0, 0);

    // Many levels: the array moves, the current and previous levels follow.
    for (int i = 1; i <= 40; ++i) {
        c.Push(1);
        c.Current().m_nColumn = i;
        // Each pushed copy is renumbered, so the level below must still hold the number from the
        // previous round; a pointer left behind in a moved array would fail here.
        ASSERT_EQ(i - 1, c.Previous()->m_nColumn);
    }
    c.Reset();
    EXPECT_EQ(1, c.LevelCount());
    EXPECT_EQ(nullptr, c.Previous());
    ExpectLevel(c.Current(), 0, 0, 0, 0);

    // A copy refers to its own levels.
    c.Push(0);
    cMenuCursor copy(c);
    copy.Current().m_nRow = 9;
    EXPECT_EQ(0, c.Current().m_nRow);
    // Levels lie next to each other, so the copy's previous level must sit directly before its
    // current one, not in the array of the original.
    EXPECT_EQ(&copy.Current() - 1, copy.Previous());
}

TEST(MenuCursor, MoveWrapsColumnsAndRows)
{
    // Columns and rows wrap independently, so one call can change both; on each axis, left wins
    // over right and up over down.
    struct Case {
        uint16_t keys;
        int32_t column, row;          // before
        int32_t wantColumn, wantRow;  // after
    } cases[] = {
        {kMenuKeyRight, 2, 1, 0, 1},                 // last column wraps to 0
        {kMenuKeyLeft, 0, 1, 2, 1},                  // column 0 wraps to the last
        {kMenuKeyUp, 1, 0, 1, 3},                    // row 0 wraps to the last row
        {kMenuKeyDown, 1, 3, 1, 0},
        {kMenuKeyLeft | kMenuKeyRight, 1, 1, 0, 1},  // left wins
        {kMenuKeyUp | kMenuKeyDown | kMenuKeyRight, 0, 2, 1, 1},
        {0, 5, 7, 0, 0},                             // out of the grid: back to 0
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(testing::Message() << t.keys << " " << t.column << "," << t.row);
        cMenuCursor c;
        c.Current().m_nColumn = t.column;
        c.Current().m_nRow = t.row;
        // A grid of 3 columns by 4 rows. Position follows the new cell, even without a key: up
        // from column 1, row 0 gives row 3, so x = 140 and y = 30 + 24 * 3 = 102.
        c.Move(t.keys, 40, 30, 100, 24, 3, 4);
        ExpectLevel(c.Current(), t.wantColumn, t.wantRow, 40 + 100 * t.wantColumn, 30 + 24 * t.wantRow);
    }

    cMenuCursor c;
    c.Current().m_nColumn = 2;
    c.Move(kMenuKeyRight, 1, 1, 1, 1, -1, 4);  // negative size: nothing
    ExpectLevel(c.Current(), 2, 0, 0, 0);
}

TEST(MenuCursor, MoveListStepsScrollsAndPages)
{
    // 5 visible lines of 20 unless given.
    struct Case {
        // Paging moves index and top by one line less than the visible count, here 4, so one line
        // stays in view. Each is then clamped by itself: from index 14, top 12, the index reaches
        // 18 but top stops at 20 - 5 = 15.
        const char* name;
        uint16_t keys;
        int paging;
        int32_t index, top;
        int32_t wantIndex, wantTop;
        int32_t visible = 5, total = 20;
    } cases[] = {
        {"down at the last visible line scrolls", kMenuKeyDown, 0, 4, 0, 5, 1},
        {"down inside the window", kMenuKeyDown, 0, 2, 0, 3, 0},
        {"up at the top line scrolls", kMenuKeyUp, 0, 6, 6, 5, 5},
        {"up at line 0 stays", kMenuKeyUp, 0, 0, 0, 0, 0},
        {"down at the last line stays", kMenuKeyDown, 0, 19, 15, 19, 15},
        {"page forward on the last page", kMenuKeyRight, 1, 16, 15, 19, 15},
        {"page forward", kMenuKeyRight, 1, 2, 0, 6, 4},
        {"page forward past the end is clamped", kMenuKeyRight, 1, 14, 12, 18, 15},
        {"page back on the first page", kMenuKeyLeft, 1, 3, 0, 0, 0},
        {"page back", kMenuKeyLeft, 1, 10, 8, 6, 4},
        {"page back past the start is clamped", kMenuKeyLeft, 1, 3, 2, 0, 0},
        {"paging off ignores left and right", kMenuKeyRight, 0, 2, 0, 2, 0},
        {"short list keeps top 0", kMenuKeyDown, 0, 2, 0, 2, 0, 5, 3},
        {"empty list", kMenuKeyDown, 1, 0, 0, 0, 0, 5, 0},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        // Up and down step through the list in both orientations; the flag only selects whether
        // the index lives in the row or the column.
        for (int vertical = 0; vertical <= 1; ++vertical) {
            cMenuCursor c;
            (vertical ? c.Current().m_nRow : c.Current().m_nColumn) = t.index;
            // A fresh copy for each orientation, because MoveList changes the top it is given.
            int32_t top = t.top;
            c.MoveList(t.keys, vertical, top, 100, 16, 300, t.visible, t.total, t.paging);
            EXPECT_EQ(t.wantTop, top);
            // Position counts from the first visible line, not from the start of the list: index 5
            // with top 1 gives 100 + 16 * 4 = 164.
            int32_t along = 100 + 16 * (t.wantIndex - t.wantTop);
            if (vertical)
                ExpectLevel(c.Current(), 0, t.wantIndex, 300, along);
            else
                ExpectLevel(c.Current(), t.wantIndex, 0, along, 300);
        }
    }
}
