/*
 * Ties blocks, charas and items to a parent entry and copies the ticked groups from it. The
 * SetInherit overloads share one template that tests the parent index, stores the link and the
 * flags, and ends in the EdApplyInherit of the record's type. That function leaves the copying to
 * the record's ApplyInherit; only the chara version adds a step, for flows.
 */
#include "editor/data/EdInherit.h"

#include <algorithm>

#include "common/util/MesBox.h"
#include "editor/data/EdDefaults.h"

namespace {

// The length of the list that a parent index of recordKind is tested in; an
// unknown record kind names no list (every index out of range).
int32_t ParentListLength(const cPaletteLists& lists, int32_t recordKind)
{
    switch (recordKind) {
    case INHERIT_RECORD_BLOCK: return lists.BlockCount();
    case INHERIT_RECORD_CHARA: return lists.CharaCount();
    case INHERIT_RECORD_ITEM: return lists.ItemCount();
    default: return 0;
    }
}

template <class T>
void SetInheritOf(T& record, int32_t recordKind, int32_t inheritKind, int32_t parentIndex,
                  const cCheckedVector<int8_t>& defaultFlags, const cPaletteContext& ctx)
{
    // Narrowed before the range test, so the test sees the same value that is stored: 65537
    // becomes 1 and is tested as 1.
    const int16_t index = static_cast<int16_t>(parentIndex);
    const cPaletteLists* lists = ctx.Select(inheritKind);
    // Select gives no lists for a kind without a palette; the test is then skipped and the link is
    // stored as given in the else branch.
    if (lists && IndexOutOfRange(index, ParentListLength(*lists, recordKind))) {
        record.m_byInheritKind = 0;
        record.m_sParentIndex = 0;
        std::fill(record.m_InheritFlags.begin(), record.m_InheritFlags.end(), 0);
    } else {
        record.m_byInheritKind = static_cast<int8_t>(inheritKind);
        record.m_sParentIndex = index;
        if (record.m_InheritFlags.size() != defaultFlags.size())
            DebugBoxF("lpData->m_bbInherit.size() != DefInheritCheck.size()\nデフォルトの継承設定がおかしい？");
        record.m_InheritFlags = defaultFlags;
    }
    // Runs after a rejected parent as well; the index is 0 by then, so nothing is copied.
    EdApplyInherit(record, ctx);
}

// True when ApplyInherit will copy from a parent: a nonzero index in range
// of the list the kind names, and not the record itself.
bool HasParent(const cEdChara& record, const cPaletteContext& ctx)
{
    if (record.m_sParentIndex == 0)
        return false;
    cCheckedVector<cEdChara>* list = ParentList<cEdChara>(ctx, record.m_byInheritKind);
    if (!list || IndexOutOfRange(record.m_sParentIndex, list->Count()))
        return false;
    // Compared by address: an entry that names itself as parent has nothing to take.
    return &list->At(record.m_sParentIndex) != &record;
}

} // namespace

void EdApplyInherit(cEdBlock& record, const cPaletteContext& ctx)
{
    record.ApplyInherit(ctx);
}

void EdApplyInherit(cEdChara& record, const cPaletteContext& ctx)
{
    constexpr int32_t kFlowGroup = kCharaGroupCount - 1;
    // Decided before ApplyInherit, which may turn the inherit kind to 0 and so change the answer.
    // InRange comes first because a record's flag list can be shorter than the group count.
    const bool takesFlows = record.m_InheritFlags.InRange(kFlowGroup) && record.m_InheritFlags.At(kFlowGroup) != 0 &&
                            HasParent(record, ctx);
    record.ApplyInherit(ctx);
    // Empty here means that the parent had no flows to give; a chara that does not inherit its
    // flows may stay without one.
    if (takesFlows && record.m_Flows.empty()) {
        cEdFlow flow;
        EdSetDefault(flow);
        record.m_Flows.push_back(flow);
    }
}

void EdApplyInherit(cEdItem& record, const cPaletteContext& ctx)
{
    record.ApplyInherit(ctx);
}

void SetInherit(cEdBlock& record, int32_t recordKind, int32_t inheritKind, int32_t parentIndex,
                cCheckedVector<int8_t> defaultFlags, const cPaletteContext& ctx)
{
    SetInheritOf(record, recordKind, inheritKind, parentIndex, defaultFlags, ctx);
}

void SetInherit(cEdChara& record, int32_t recordKind, int32_t inheritKind, int32_t parentIndex,
                cCheckedVector<int8_t> defaultFlags, const cPaletteContext& ctx)
{
    SetInheritOf(record, recordKind, inheritKind, parentIndex, defaultFlags, ctx);
}

void SetInherit(cEdItem& record, int32_t recordKind, int32_t inheritKind, int32_t parentIndex,
                cCheckedVector<int8_t> defaultFlags, const cPaletteContext& ctx)
{
    SetInheritOf(record, recordKind, inheritKind, parentIndex, defaultFlags, ctx);
}
