#include "editor/database/DbLists.h"

namespace {
template <class T>
void NameRow(cString& out, const T* r)
{
    out.Format("%s", r->m_strName.c_str());
}

// A fixed-size table of a page.
template <class T>
void SetTable(cListParam<T>& p, uint16_t wID, cCheckedVector<T>* lpTable, cCheckedVector<T>* lpWork, T* lpEdit,
              int32_t nFirst)
{
    p.Set(wID, lpTable, lpWork, lpEdit, 1, static_cast<ListRowFunc<T>>(DbNameRow), 1, 1, 999, nFirst, 1, 0);
}
} // namespace

void DbNameRow(cString& out, int32_t, const cDbAnime* r) { NameRow(out, r); }
void DbNameRow(cString& out, int32_t, const cDbAnimeSet* r) { NameRow(out, r); }
void DbNameRow(cString& out, int32_t, const cDbBgm* r) { NameRow(out, r); }
void DbNameRow(cString& out, int32_t, const cDbCharaExcBmp* r) { NameRow(out, r); }
void DbNameRow(cString& out, int32_t, const cDbEffect* r) { NameRow(out, r); }

void DbAnimeSlotRow(cString& out, int32_t, const cDbAnime* r)
{
    out.Format("%s ×%d", r->m_strName.c_str(), r->m_Patterns.Count());
}

void DbAnimePatternRow(cString& out, int32_t, const cDbAnimePattern* r)
{
    if (r->m_bRunCommand)
        out.Format("実行 %d-%d", r->m_nCell, r->m_nTime);
    else
        out.Format("%d-%d", r->m_nCell, r->m_nTime);
}

void DbEffectPatternRow(cString& out, int32_t, const cDbEffectPattern* r)
{
    out.Format("%d-%d", r->m_nCell, r->m_nTime);
}

void SetDbAnimeListParam(cListParam<cDbAnime>& p, cCheckedVector<cDbAnime>* t, cCheckedVector<cDbAnime>* w, cDbAnime* e)
{
    SetTable(p, kDbAnimeListID, t, w, e, 1);
}

void SetDbBgmListParam(cListParam<cDbBgm>& p, cCheckedVector<cDbBgm>* t, cCheckedVector<cDbBgm>* w, cDbBgm* e)
{
    SetTable(p, kDbBgmListID, t, w, e, 1);
}

void SetDbCharaExcBmpListParam(cListParam<cDbCharaExcBmp>& p, cCheckedVector<cDbCharaExcBmp>* t,
                               cCheckedVector<cDbCharaExcBmp>* w, cDbCharaExcBmp* e)
{
    SetTable(p, kDbCharaExcBmpListID, t, w, e, 1);
}

void SetDbEffectListParam(cListParam<cDbEffect>& p, cCheckedVector<cDbEffect>* t, cCheckedVector<cDbEffect>* w,
                          cDbEffect* e)
{
    SetTable(p, kDbEffectListID, t, w, e, 1);
}

void SetDbAnimeSetListParam(cListParam<cDbAnimeSet>& p, cCheckedVector<cDbAnimeSet>* t,
                            cCheckedVector<cDbAnimeSet>* w, cDbAnimeSet* e)
{
    SetTable(p, kDbAnimeSetListID, t, w, e, 0);
}

void SetDbAnimeSlotListParam(cListParam<cDbAnime>& p, cCheckedVector<cDbAnime>* lpSlots)
{
    p.Set(kDbAnimeListID, nullptr, lpSlots, nullptr, 0, DbAnimeSlotRow, 0, 4, 4, 0, 0, 0);
}

void SetDbAnimePatternListParam(cListParam<cDbAnimePattern>& p, cCheckedVector<cDbAnimePattern>* b,
                                cCheckedVector<cDbAnimePattern>* w, cDbAnimePattern* e)
{
    p.Set(kDbPatternListID, b, w, e, 1, DbAnimePatternRow, 0, 1, 99, 0, 1, 0);
}

void SetDbEffectPatternListParam(cListParam<cDbEffectPattern>& p, cCheckedVector<cDbEffectPattern>* lpPatterns)
{
    p.Set(kDbPatternListID, nullptr, lpPatterns, nullptr, 1, DbEffectPatternRow, 0, 1, 99, 0, 1, 0);
}
