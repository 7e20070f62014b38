// A stage's way from the hero's start to a goal cell, crossed with the hero's
// full jump (HeroJump.h). The hero stands on a solid cell whose cell above is
// open; it walks on to the next column's top at the same height, drops down
// the next column when that is open below it, and jumps to any top up to six
// columns on. A jump counts only when it leaves a margin of half a cell
// (16 pixels) wherever the hero could fail:
//  - the landing: taking off at the right edge of its top, the jump carries
//    the hero 16 pixels past the left edge of the landing top before its feet
//    sink below it, and its feet rise 16 pixels above it;
//  - a cell in the way between the two tops (a wall, a spike, lava): the feet
//    are over its top before its left edge and stay over it until 16 pixels
//    past its right edge, and they rise 16 pixels above it.
// The hero's own width is counted nowhere: it would only widen the margins.
#pragma once
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/data/records/EdBlock.h"
#include "game/data/records/EdStage.h"
#include "tests/tools/sample/HeroJump.h"

namespace tw_test {

class cCourse {
public:
    static constexpr double kMargin = 16;
    static constexpr int kReach = 6;  // columns a jump is tried over

    cCourse(const cEdStage& stage, const cHeroJump& jump) : m_Jump(jump), m_nW(stage.m_nWidth), m_nH(stage.m_nHeight)
    {
        for (const cEdBlock& b : stage.m_PlacedBlocks)
            m_Cells[{b.m_sCellX, b.m_sCellY}] = b.m_byBlockType;
        // The hero's body (24 pixels) and its feet at the apex.
        m_nBand = static_cast<int>(std::ceil((jump.Apex() + 24) / 32));
    }

    // 0 open, 1 solid, 2 deadly. Left and right of the stage its edges hold
    // the hero like walls; above it is open, below it the hero falls out.
    int At(int x, int y) const
    {
        if (x < 0 || x >= m_nW)
            return 1;
        if (y < 0 || y >= m_nH)
            return 0;
        const auto it = m_Cells.find({x, y});
        return it == m_Cells.end() || it->second > 2 || it->second < 0 ? 0 : it->second;
    }
    bool IsTop(int x, int y) const { return At(x, y) == 1 && At(x, y - 1) == 0; }

    // The margin of the full jump from the top of cell (a, ra) to the top of
    // (b, rb), b > a; minus infinity when the way is shut.
    double JumpMargin(int a, int ra, int b, int rb) const
    {
        const double shut = -std::numeric_limits<double>::infinity();
        const int highest = ra - m_nBand;
        // Over the take-off and the landing the body's way is open (a lower
        // landing's column down to it too).
        for (int y = highest; y < ra; ++y)
            if (At(a, y) != 0)
                return shut;
        for (int y = highest; y < rb; ++y)
            if (At(b, y) != 0)
                return shut;
        const double rise = (ra - rb) * 32.0;
        const double carry = m_Jump.Down(rise);
        if (carry < 0)
            return shut;
        double margin = std::min(carry - (b - a - 1) * 32.0, m_Jump.Apex() - rise);
        for (int i = a + 1; i < b; ++i) {
            const double left = (i - a - 1) * 32.0, right = left + 32;
            // Below the take-off's height the column must be open down to a
            // lower landing; above it its highest cell is to be cleared.
            for (int y = ra; y < rb; ++y)
                if (At(i, y) != 0)
                    return shut;
            int top = ra;
            for (int y = ra - 1; y >= highest; --y)
                if (At(i, y) != 0)
                    top = y;
            if (top == ra)
                continue;
            const double h = (ra - top) * 32.0;
            const double up = m_Jump.Up(h), down = m_Jump.Down(h);
            if (up < 0 || up > left)
                return shut;
            margin = std::min({margin, down - right, m_Jump.Apex() - h});
        }
        return margin;
    }

    // True when the top under the goal cell (gx, gy) is reached from the top
    // under the start cell (sx, sy); else why holds the farthest column
    // reached and the best jump margin onward from there.
    bool Reaches(int sx, int sy, int gx, int gy, std::string& why) const
    {
        why.clear();
        if (!IsTop(sx, sy + 1)) {
            why = "the start stands on no top";
            return false;
        }
        std::set<std::pair<int, int>> seen = {{sx, sy + 1}};
        std::vector<std::pair<int, int>> todo = {{sx, sy + 1}};
        int farthest = sx;
        while (!todo.empty()) {
            const std::pair<int, int> at = todo.back();
            todo.pop_back();
            farthest = std::max(farthest, at.first);
            if (at == std::make_pair(gx, gy + 1))
                return true;
            for (const std::pair<int, int>& next : Moves(at.first, at.second))
                if (seen.insert(next).second)
                    todo.push_back(next);
        }
        double best = -std::numeric_limits<double>::infinity();
        for (const std::pair<int, int>& s : seen)
            if (s.first == farthest)
                for (int b = s.first + 1; b <= s.first + kReach; ++b)
                    for (int rb = 0; rb < m_nH; ++rb)
                        if (IsTop(b, rb))
                            best = std::max(best, JumpMargin(s.first, s.second, b, rb));
        why = "stuck at column " + std::to_string(farthest) + ", best jump margin on " + std::to_string(best);
        return false;
    }

private:
    // The tops reached from the top of (a, ra).
    std::vector<std::pair<int, int>> Moves(int a, int ra) const
    {
        std::vector<std::pair<int, int>> out;
        // Walking on, or dropping down the next column.
        if (At(a + 1, ra - 1) == 0) {
            int y = ra;
            while (y < m_nH && At(a + 1, y) == 0)
                ++y;
            if (IsTop(a + 1, y))
                out.push_back({a + 1, y});
        }
        for (int b = a + 1; b <= a + kReach && b < m_nW; ++b)
            for (int rb = 0; rb < m_nH; ++rb)
                if (IsTop(b, rb) && JumpMargin(a, ra, b, rb) >= kMargin)
                    out.push_back({b, rb});
        return out;
    }

    const cHeroJump& m_Jump;
    int m_nW, m_nH;
    int m_nBand = 4;
    std::map<std::pair<int, int>, int> m_Cells;
};

} // namespace tw_test
