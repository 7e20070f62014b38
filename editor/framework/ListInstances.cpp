/*
 * Fills a cListParam for each list box of the editor: box id, vectors, edit record, row callback,
 * numbering and record limits. The lists go through SetMulti except the converter's, which calls
 * p.Set itself. World events, event pages, backgrounds and converter files use the row functions
 * at the end; the other lists take theirs from the caller.
 */
#include "editor/framework/ListInstances.h"

#include "game/data/records/ListLimits.h"

namespace {
// Only the binding decides the record type (the others may be null).
template <class T>
struct cSame {
    using type = T;
};

// Multi-selection, a separator, no empty selection: every list here but the converter's.
template <class T>
void SetMulti(cListParam<T>& p, uint16_t wID, typename cSame<cCheckedVector<T>>::type* lpBound,
              typename cSame<cCheckedVector<T>>::type* lpWork, typename cSame<T>::type* lpEdit,
              typename cSame<ListRowFunc<T>>::type lpRow, int32_t bNumber, int32_t nMin, int32_t nMax)
{
    // The lone 1 near the end switches the separator row on; the zeros around it mean first shown
    // record 0 and no empty selection.
    p.Set(wID, lpBound, lpWork, lpEdit, 1, lpRow, bNumber, nMin, nMax, 0, 1, 0);
}

// A list's maximum: the most its file's reader takes (the lists here show
// their records from the first).
int32_t Most(uint32_t limit) { return static_cast<int32_t>(limit); }
} // namespace

void SetConditionListParam(cListParam<cEdCondition>& p, cCheckedVector<cEdCondition>* c, ListRowFunc<cEdCondition> r)
{
    // No bound vector is given, so the owner's vector goes in as the working one and edits reach
    // it at once.
    SetMulti(p, kConditionListID, nullptr, c, nullptr, r, 0, 0, Most(kMaxConditions));
}

void SetFlowConditionListParam(cListParam<cEdCondition>& p, cCheckedVector<cEdCondition>* c,
                               ListRowFunc<cEdCondition> r)
{
    SetMulti(p, kFlowConditionListID, nullptr, c, nullptr, r, 0, 0, Most(kMaxConditions));
}

void SetFlowListParam(cListParam<cEdFlow>& p, cCheckedVector<cEdFlow>* f, cCheckedVector<cEdFlow>* w, cEdFlow* e,
                      ListRowFunc<cEdFlow> r)
{
    SetMulti(p, kFlowListID, f, w, e, r, 1, 1, Most(kMaxFlows));
}

void SetKeyCondListParam(cListParam<cEdKeyCond>& p, cCheckedVector<cEdKeyCond>* k, ListRowFunc<cEdKeyCond> r)
{
    // Shares kMaxConditions with both condition lists, so changing that limit moves all three.
    SetMulti(p, kKeyCondListID, nullptr, k, nullptr, r, 0, 0, Most(kMaxConditions));
}

void SetCommandListParam(cListParam<cEdCommand>& p, cCheckedVector<cEdCommand>* c, ListRowFunc<cEdCommand> r)
{
    SetMulti(p, kCommandListID, nullptr, c, nullptr, r, 0, 0, Most(kMaxCommands));
}

void SetWorldEventListParam(cListParam<cEdWorldEvent>& p, cCheckedVector<cEdWorldEvent>* e)
{
    SetMulti(p, kWorldEventListID, nullptr, e, nullptr, WorldEventRow, 1, 1, Most(kMaxWorldTemplates));
}

void SetWorldEventPageListParam(cListParam<cEdWorldEventPage>& p, cCheckedVector<cEdWorldEventPage>* pages,
                                cCheckedVector<cEdWorldEventPage>* w, cEdWorldEventPage* e)
{
    SetMulti(p, kWorldEventPageListID, pages, w, e, WorldEventPageRow, 1, 1, Most(kMaxEventPages));
}

void SetBackgroundListParam(cListParam<cEdBackground>& p, cCheckedVector<cEdBackground>* l,
                            cCheckedVector<cEdBackground>* w)
{
    SetMulti(p, kBackgroundListID, l, w, nullptr, BackgroundRow, 1, 0, Most(kMaxBackgrounds));
}

void SetConverterListParam(cListParam<cString>& p, cCheckedVector<cString>* f)
{
    // Set directly because SetMulti fixes the selection kind to 1; here it is 0, single selection.
    // The maximum is a plain 1000, not a file reader's limit.
    p.Set(kConverterListID, nullptr, f, nullptr, 0, ConverterRow, 0, 0, 1000, 0, 1, 0);
}

// The name is an argument, not the format, so a '%' in it is shown as typed.
void WorldEventRow(cString& out, int32_t, const cEdWorldEvent* r) { out.Format("%s", r->m_strName.c_str()); }

void WorldEventPageRow(cString& out, int32_t, const cEdWorldEventPage* r)
{
    out.Format("ワールド番号 %d", r->m_nWorldNumber);
}

void BackgroundRow(cString& out, int32_t, const cEdBackground* r)
{
    const char* shown = r->m_bVisible ? "○" : "‐";
    // A visible fill of colour 3 reads "○ 色番号3"; a hidden image layer a.bmp reads "‐ a.bmp". The
    // image name is not shown for a fill.
    if (r->m_bColorFill)
        out.Format("%s 色番号%d", shown, r->m_nColor);
    else
        out.Format("%s %s", shown, r->m_strImage.c_str());
}

void ConverterRow(cString& out, int32_t, const cString* r) { out.Format("%s", r->c_str()); }
