#include "editor/objects/sheets/SheetRecord.h"

#include "editor/data/EdDefaults.h"
#include "editor/framework/TextHelpers.h"
#include "editor/objects/palettes/PaletteKinds.h"

using namespace palette_kinds;

namespace {

// A chara's flow page needs a flow to show.
void GiveFlow(cEdBlock&) {}
void GiveFlow(cEdItem&) {}
void GiveFlow(cEdChara& chara)
{
    if (chara.m_Flows.Count() == 0) {
        cEdFlow flow;
        EdSetDefault(flow);
        chara.m_Flows.push_back(flow);
    }
}

} // namespace

template <class T>
bool cSheetRecord<T>::Open()
{
    using K = Kind<T>;
    T* source = K::Sheet();
    const int32_t context = EditState.m_nSheetContext;
    if (!source || context < 0 || context > 3)
        return false;
    const bool navigable = context == 1 || context == 2;
    const cCheckedVector<T>& list = K::List(context == 2 ? kPaletteCommon : kPaletteStage);
    if (navigable && (EditState.m_nSheetIndex < 0 || EditState.m_nSheetIndex >= list.Count()))
        return false;
    m_List.clear();
    if (navigable)
        m_List = list;
    m_nIndex = navigable ? EditState.m_nSheetIndex : -1;
    m_nContext = context;
    m_nCell = context == 0 ? EditState.m_nSheetCell : -1;
    EditState.m_nSheetCell = -1;
    m_lpSource = Navigable() ? &m_List.At(m_nIndex) : source;
    m_Work = *m_lpSource;
    // Only the working copy: a sheet opened and cancelled leaves the chara
    // as it was.
    GiveFlow(m_Work);
    return true;
}

template <class T>
void cSheetRecord<T>::Step(int32_t step)
{
    if (!Navigable() || m_List.Count() < 2)
        return;
    m_List.At(m_nIndex) = m_Work;
    AddWrap(m_nIndex, step, 1, m_List.Count() - 1);
    m_lpSource = &m_List.At(m_nIndex);
    m_Work = *m_lpSource;
    GiveFlow(m_Work);
}

template <class T>
void cSheetRecord<T>::Apply(const std::function<void(int32_t mask)>& pushUndo)
{
    using K = Kind<T>;
    switch (m_nContext) {
    case 0:
        if (pushUndo)
            pushUndo(K::kUndoMask);
        // The step shares the grid's chunks: the cell is taken again, its
        // chunk the grid's own, so that the step keeps the record as it was.
        if (m_nCell >= 0 && K::Grid().InRange(m_nCell))
            m_lpSource = &K::Grid().At(m_nCell);
        if (m_lpSource)
            *m_lpSource = m_Work;
        EditState.m_bModified = 1;
        break;
    case 1:
    case 2: {
        m_List.At(m_nIndex) = m_Work;
        const bool common = m_nContext == 2;
        K::List(common ? kPaletteCommon : kPaletteStage) = m_List;
        if (common) {
            K::ApplyAll();
            EditState.m_bPaletteModified = 1;
        } else {
            K::ApplyStage();
            EditState.m_bModified = 1;
        }
        // The list was replaced: the record the sheet points at is the copy's.
        m_lpSource = &m_List.At(m_nIndex);
        break;
    }
    case 3:
        K::Default() = m_Work;
        break;
    default:
        break;
    }
}

template class cSheetRecord<cEdBlock>;
template class cSheetRecord<cEdChara>;
template class cSheetRecord<cEdItem>;
