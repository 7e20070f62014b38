#include "editor/objects/palettes/DataMove.h"

#include <algorithm>

bool cDataMovePlan::Changes() const
{
    for (size_t i = 0; i < m_Order.size(); ++i)
        if (m_Order[i] != static_cast<int32_t>(i))
            return true;
    return m_Order.size() != m_NewIndex.size();
}

cDataMovePlan PlanDataMove(int32_t count, int32_t mode, int32_t from, int32_t to, int32_t dest)
{
    cDataMovePlan plan;
    count = std::max(count, 0);
    for (int32_t i = 0; i < count; ++i)
        plan.m_Order.push_back(i);
    // The range held inside the list; entry 0 never moves.
    from = std::max(from, 1);
    to = std::min(to, count - 1);
    const int32_t n = to - from + 1;
    if (n > 0) {
        std::vector<int32_t>& order = plan.m_Order;
        switch (mode) {
        case kDataMove:
            // Into the range itself or just after it: where it already is.
            if (dest >= from && dest <= to + 1)
                break;
            dest = std::clamp(dest, 1, count);
            order.erase(order.begin() + from, order.begin() + to + 1);
            // Before the entry that had the number dest (at the end for
            // dest = count), counted in the list after the erase.
            for (int32_t i = 0; i < n; ++i)
                order.insert(order.begin() + (dest < from ? dest : dest - n) + i, from + i);
            break;
        case kDataCopyInsert: {
            const int32_t room = std::max(0, kDataMoveMaxSize - count);
            const int32_t copies = std::min(n, room);
            dest = std::clamp(dest, 1, count);
            for (int32_t i = 0; i < copies; ++i)
                order.insert(order.begin() + dest + i, from + i);
            break;
        }
        case kDataDelete:
            order.erase(order.begin() + from, order.begin() + to + 1);
            break;
        default:
            break;
        }
    }
    plan.m_NewIndex.assign(static_cast<size_t>(count), -1);
    // Where each old entry went; copies (the inserted range) are not the
    // entries their originals' numbers name.
    std::vector<bool> copy(plan.m_Order.size(), false);
    if (mode == kDataCopyInsert && n > 0) {
        const int32_t copies = static_cast<int32_t>(plan.m_Order.size()) - count;
        for (int32_t i = 0; i < copies; ++i)
            copy[static_cast<size_t>(std::clamp(dest, 1, count) + i)] = true;
    }
    for (size_t i = 0; i < plan.m_Order.size(); ++i)
        if (!copy[i])
            plan.m_NewIndex[static_cast<size_t>(plan.m_Order[i])] = static_cast<int32_t>(i);
    return plan;
}
