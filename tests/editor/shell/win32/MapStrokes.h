// Strokes of the left button over a map view of 32-pixel cells (the stage
// editor's and the world map's), and the cells each must paint: a table of
// strokes sent to the window as messages, with points outside the view, and
// one stroke of real mouse input that leaves the window and is let go
// outside it. The tests of both windows run them and read their map back.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <set>
#include <utility>
#include <vector>

#include "WinTypes.h"
#include "tests/common/window/win32/WindowTestSupport.h"

namespace map_strokes {

using CellSet = std::set<std::pair<int, int>>;

// The cells of row y from x0 to x1, of column x from y0 to y1, and the
// cells of several sets together.
inline CellSet CellRow(int y, int x0, int x1)
{
    CellSet s;
    for (int x = x0; x <= x1; ++x)
        s.emplace(x, y);
    return s;
}
inline CellSet CellColumn(int x, int y0, int y1)
{
    CellSet s;
    for (int y = y0; y <= y1; ++y)
        s.emplace(x, y);
    return s;
}
inline CellSet CellJoin(std::initializer_list<CellSet> parts)
{
    CellSet s;
    for (const CellSet& p : parts)
        s.insert(p.begin(), p.end());
    return s;
}

// The middle of a cell of a view shown from its first cell.
inline POINT CellMiddle(int x, int y) { return POINT{x * 32 + 16, y * 32 + 16}; }

// A stroke: the press, the moves with the button held and the release, in
// pixels of the view; the cells it paints and the undo steps it leaves; and
// what breaks into it after the point breakAfter: another window takes the
// mouse, or the window's undo command comes.
enum eBreak { kNoBreak, kMouseTaken, kUndone };
struct cStroke {
    const char* what;
    std::vector<POINT> points;
    CellSet painted;
    eBreak breaks = kNoBreak;
    int breakAfter = -1;
    int steps = 1;
};

// The strokes over a view shown from its first cell, at least 14 columns
// and 11 rows, of viewW pixels across, on a map larger than the view, whose
// top-left is at viewOrigin of its window's client area. What they show:
// where the mouse went outside the view a stroke joins nothing; the cells
// passed between two messages are painted, and so is the way to a release
// that came without a move before it, in the view or beyond its edge, but
// not the cells beyond; points above and left of the client area (negative
// in the messages) are outside too; another window taking the mouse, or an
// undo, ends the stroke there (a move that comes with the button still held
// starts one of its own).
inline std::vector<cStroke> ViewStrokes(int viewW, POINT viewOrigin)
{
    const int last = (viewW - 1) / 32;   // the view's last column, whole or not
    const auto at = CellMiddle;
    // Above and left of the client area, in pixels of the view.
    const int above = -viewOrigin.y - 20, leftOf = -viewOrigin.x - 20;
    return {
        {"left over the window's top and came back",
         {at(2, 5), at(4, 5), {4 * 32 + 16, above}, {8 * 32 + 16, above}, at(8, 5), at(9, 5)},
         CellJoin({CellRow(5, 2, 4), CellColumn(4, 0, 4), CellColumn(8, 0, 5), {{9, 5}}})},
        {"let go without the move before", {at(1, 8), at(4, 8), at(7, 8)}, CellRow(8, 1, 7)},
        {"two columns for one row between two moves", {at(10, 1), at(12, 2), at(12, 2)},
         {{10, 1}, {11, 1}, {11, 2}, {12, 2}}},
        {"let go right of the view", {at(last - 2, 10), {viewW + 30, 10 * 32 + 16}}, CellRow(10, last - 2, last)},
        {"let go left of the window", {at(3, 6), {leftOf, 6 * 32 + 16}}, CellRow(6, 0, 3)},
        {"another window took the mouse", {at(2, 9), at(4, 9), at(8, 9), at(9, 9)},
         CellJoin({CellRow(9, 2, 4), CellRow(9, 8, 9)}), kMouseTaken, 1, 2},
        {"undone on the way", {at(2, 7), at(4, 7), at(8, 7), at(9, 7)}, CellRow(7, 8, 9), kUndone, 1, 1},
    };
}

// Whether a view of w x h pixels shown from its cell (col, row), on a map
// of mapW cells across, takes the strokes: shown from its first cell, at
// least 14 columns and 11 rows, and narrower than the map.
inline ::testing::AssertionResult ViewTakesStrokes(int col, int row, int w, int h, int mapW)
{
    if (col != 0 || row != 0 || w < 14 * 32 || h < 11 * 32 || w >= mapW * 32)
        return ::testing::AssertionFailure() << "view from " << col << "," << row << " of " << w << " x " << h;
    return ::testing::AssertionSuccess();
}

// The stroke sent to the window whose view's top-left is at viewOrigin of
// its client area; other takes the mouse, or the command undo comes, where
// the stroke says. The window holds the mouse from the press to the release.
inline void SendStroke(HWND window, POINT viewOrigin, HWND other, WORD undo, const cStroke& s)
{
    const auto send = [&](UINT message, POINT p, WPARAM keys) {
        SendMessageW(window, message, keys, MAKELPARAM(viewOrigin.x + p.x, viewOrigin.y + p.y));
        tw_test::PumpMessages();
    };
    send(WM_LBUTTONDOWN, s.points.front(), MK_LBUTTON);
    EXPECT_EQ(window, GetCapture());
    for (size_t i = 1; i + 1 < s.points.size(); ++i) {
        send(WM_MOUSEMOVE, s.points[i], MK_LBUTTON);
        if (static_cast<int>(i) != s.breakAfter)
            continue;
        if (s.breaks == kMouseTaken) {
            SetCapture(other);
            ReleaseCapture();
        } else if (s.breaks == kUndone) {
            SendMessageW(window, WM_COMMAND, undo, 0);
        }
    }
    send(WM_LBUTTONUP, s.points.back(), 0);
    EXPECT_EQ(nullptr, GetCapture());
}

// Real mouse input over a map window (m_hWnd; its view of m_nDrawW x
// m_nDrawH pixels at m_nDrawX, m_nDrawY of its client area, shown from its
// first cell), its frame moved to the screen's top-left part and made small
// enough to leave room beside and below it (the screen a test program sees
// may be smaller than the display: a virtual desktop an earlier program of
// the session made leaves its size behind), keeping at least 14 columns and
// 7 rows in view: a stroke pressed on the view leaves the window to its
// right, comes back on another row, then goes below the window and is let go
// there. The window holds the mouse meanwhile, so it hears every move and
// the release (false, a failure said, when it did not). painted: the cells
// the stroke must have painted.
template <class MapWindow>
bool RealStrokeLeavingTheWindow(const MapWindow& map, CellSet& painted)
{
    const HWND window = map.m_hWnd;
    RECT frame;
    GetWindowRect(window, &frame);
    const int room = 10 + 40 + 10;  // the frame's place, the way outside, a margin
    const int w = std::min<int>(frame.right - frame.left, GetSystemMetrics(SM_CXSCREEN) - room);
    const int h = std::min<int>(frame.bottom - frame.top, GetSystemMetrics(SM_CYSCREEN) - room);
    SetWindowPos(window, HWND_TOP, 10, 10, w, h, SWP_SHOWWINDOW);
    tw_test::PumpMessages();
    GetWindowRect(window, &frame);
    const POINT viewOrigin = {map.m_nDrawX, map.m_nDrawY};
    const int lastCol = (map.m_nDrawW - 1) / 32, lastRow = (map.m_nDrawH - 1) / 32;
    if (lastCol < 13 || lastRow < 6 || frame.right + 40 >= GetSystemMetrics(SM_CXSCREEN) ||
        frame.bottom + 40 >= GetSystemMetrics(SM_CYSCREEN)) {
        ADD_FAILURE() << "the window does not fit the stroke";
        return false;
    }
    const auto at = [&](int x, int y) {
        POINT p = {viewOrigin.x + x * 32 + 16, viewOrigin.y + y * 32 + 16};
        ClientToScreen(window, &p);
        return p;
    };
    const auto rightOf = [&](int y) { return POINT{frame.right + 40, at(0, y).y}; };
    const auto below = [&](int x) { return POINT{at(x, 0).x, frame.bottom + 40}; };
    tw_test::cRealMouse mouse;
    bool heard = mouse.Hooked() && mouse.MoveTo(at(2, 3)) && mouse.Left(true);
    EXPECT_EQ(window, GetCapture());
    for (POINT p : {at(5, 3), rightOf(3), rightOf(6), at(12, 6), below(12)}) {
        if (heard && !mouse.MoveTo(p)) {
            ADD_FAILURE() << "no move to " << p.x << "," << p.y << " came";
            heard = false;
        }
    }
    if (heard && !mouse.Left(false)) {
        ADD_FAILURE() << "no release came";
        heard = false;
    }
    EXPECT_EQ(nullptr, GetCapture());
    painted = CellJoin({CellRow(3, 2, lastCol), CellRow(6, 12, lastCol), CellColumn(12, 6, lastRow)});
    return heard;
}

} // namespace map_strokes
