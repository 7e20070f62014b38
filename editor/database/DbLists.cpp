/*
 * Supplies the row texts and list settings that the database lists are set up with. Each table
 * setter passes its list id and first shown record to SetDbTableListParam, which picks the
 * DbNameRow overload by record type. The slot, pattern and position lists call Set directly,
 * because their row texts, limits and numbering differ from the tables'.
 */
#include "editor/database/DbLists.h"

#include "game/data/records/ListLimits.h"

namespace {
// Works for any record type with an m_strName; the overloads below give it one signature per type.
template <class T>
void NameRow(cString& out, const T* r)
{
    out.Format("%s", r->m_strName.c_str());
}

// Indexed by m_nDirection, so the order is part of the meaning: 0 is "前" and 3 is "下".
const char* const kSwordDirections[] = {"前", "後", "上", "下"};

// The patterns and sword positions a file's reader takes (from the first).
constexpr int32_t kMostPatterns = static_cast<int32_t>(kMaxDbPatterns);
} // namespace

// The index goes unused in these overloads; the row text comes from the record alone.
void DbNameRow(cString& out, int32_t, const cDbAnime* r) { NameRow(out, r); }
void DbNameRow(cString& out, int32_t, const cDbAnimeSet* r) { NameRow(out, r); }
void DbNameRow(cString& out, int32_t, const cDbBgm* r) { NameRow(out, r); }
void DbNameRow(cString& out, int32_t, const cDbCharaExcBmp* r) { NameRow(out, r); }
void DbNameRow(cString& out, int32_t, const cDbEffect* r) { NameRow(out, r); }
void DbNameRow(cString& out, int32_t, const cDbCharaEffect* r) { NameRow(out, r); }
void DbNameRow(cString& out, int32_t, const cDbScrEffect* r) { NameRow(out, r); }
void DbNameRow(cString& out, int32_t, const cDbPicture* r) { NameRow(out, r); }
void DbNameRow(cString& out, int32_t, const cDbSound* r) { NameRow(out, r); }
void DbNameRow(cString& out, int32_t, const cDbSwordType* r) { NameRow(out, r); }

void DbSwordPosRow(cString& out, int32_t, const cDbSwordPos* r)
{
    // A direction past the names shows none rather than reading past them.
    const char* dir = r->m_nDirection >= 0 && r->m_nDirection < 4 ? kSwordDirections[r->m_nDirection] : "";
    // Direction 1, offsets 4 and -2, size 16 by 32 and time 3 give "後(4,-2) 横16 縦32 時間3".
    out.Format("%s(%d,%d) 横%d 縦%d 時間%d", dir, r->m_nOffsetX, r->m_nOffsetY, r->m_nWidth, r->m_nHeight, r->m_nTime);
}

void DbAnimeSlotRow(cString& out, int32_t, const cDbAnime* r)
{
    // A slot named "歩き" with 3 patterns reads "歩き ×3".
    out.Format("%s ×%d", r->m_strName.c_str(), r->m_Patterns.Count());
}

void DbAnimePatternRow(cString& out, int32_t, const cDbAnimePattern* r)
{
    // Cell 2 with time 5 reads "2-5", or "実行 2-5" when the flag is set.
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
    // The last argument is the first shown record; the upper limit stays at the template's
    // default.
    SetDbTableListParam(p, kDbAnimeListID, t, w, e, 1);
}

void SetDbBgmListParam(cListParam<cDbBgm>& p, cCheckedVector<cDbBgm>* t, cCheckedVector<cDbBgm>* w, cDbBgm* e)
{
    SetDbTableListParam(p, kDbBgmListID, t, w, e, 1);
}

void SetDbCharaExcBmpListParam(cListParam<cDbCharaExcBmp>& p, cCheckedVector<cDbCharaExcBmp>* t,
                               cCheckedVector<cDbCharaExcBmp>* w, cDbCharaExcBmp* e)
{
    SetDbTableListParam(p, kDbCharaExcBmpListID, t, w, e, 1);
}

void SetDbEffectListParam(cListParam<cDbEffect>& p, cCheckedVector<cDbEffect>* t, cCheckedVector<cDbEffect>* w,
                          cDbEffect* e)
{
    SetDbTableListParam(p, kDbEffectListID, t, w, e, 1);
}

void SetDbAnimeSetListParam(cListParam<cDbAnimeSet>& p, cCheckedVector<cDbAnimeSet>* t,
                            cCheckedVector<cDbAnimeSet>* w, cDbAnimeSet* e)
{
    // 0 here, unlike the other tables set up in this group, so record 0 gets a row.
    SetDbTableListParam(p, kDbAnimeSetListID, t, w, e, 0);
}

void SetDbAnimeSlotListParam(cListParam<cDbAnime>& p, cCheckedVector<cDbAnime>* lpSlots)
{
    // Minimum and maximum are both 4, which fixes the number of rows. The list id is the one the
    // animation table uses as well.
    p.Set(kDbAnimeListID, nullptr, lpSlots, nullptr, 0, DbAnimeSlotRow, 0, 4, 4, 0, 0, 0);
}

void SetDbAnimePatternListParam(cListParam<cDbAnimePattern>& p, cCheckedVector<cDbAnimePattern>* b,
                                cCheckedVector<cDbAnimePattern>* w, cDbAnimePattern* e)
{
    // Unlike the effect patterns below, this list gets a bound list and an edit record besides its
    // working list.
    p.Set(IDC_DB_PATTERN_LIST, b, w, e, 1, DbAnimePatternRow, 0, 1, kMostPatterns, 0, 1, 0);
}

void SetDbEffectPatternListParam(cListParam<cDbEffectPattern>& p, cCheckedVector<cDbEffectPattern>* lpPatterns)
{
    // With no bound list or edit record, the list works on lpPatterns itself.
    p.Set(IDC_DB_PATTERN_LIST, nullptr, lpPatterns, nullptr, 1, DbEffectPatternRow, 0, 1, kMostPatterns, 0, 1, 0);
}

void SetDbSwordPosListParam(cListParam<cDbSwordPos>& p, cCheckedVector<cDbSwordPos>* lpPositions)
{
    p.Set(kDbSwordPosListID, nullptr, lpPositions, nullptr, 1, DbSwordPosRow, 0, 1, kMostPatterns, 0, 1, 0);
}
