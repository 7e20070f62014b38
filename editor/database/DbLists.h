// The record lists of the database pages and of the two pattern dialogs:
// the row text of each record type and the binding each owner gives its
// list (limits, first shown record, separator, selection kind), with the two
// command configurations (fixed-size tables: accelerators 105, menu 112,
// append and clear; pattern lists: accelerators 108, menu 115, insert and
// delete).
#pragma once
#include <cstdint>

#include "common/util/CheckedVector.h"
#include "common/util/String.h"
#include "editor/database/DatabaseSheetIds.h"
#include "editor/database/DbPatternDialogIds.h"
#include "editor/framework/ListCommandIds.h"
#include "editor/framework/ListCore.h"
#include "game/data/records/DbAnime.h"
#include "game/data/records/DbAnimeSet.h"
#include "game/data/records/DbCharaExcBmp.h"
#include "game/data/records/DbEffect.h"
#include "game/data/records/DbFileEntry.h"
#include "game/data/records/DbKindEffect.h"
#include "game/data/records/ListLimits.h"
#include "game/data/records/DbSwordType.h"

// List box ids of the owners (the pattern dialogs' own: DbPatternDialogIds.h).
enum : uint16_t {
    kDbAnimeListID = IDC_DB_ANIME_LIST,   // "アニメ" table; also the slot list of "基本アニメセット"
    kDbAnimeSetListID = IDC_DB_ANIMESET_LIST,
    kDbBgmListID = IDC_DB_BGM_LIST,
    kDbCharaExcBmpListID = IDC_DB_CHARAEXCBMP_LIST,
    kDbEffectListID = IDC_DB_EFFECT_LIST,
    kDbCharaEffectListID = IDC_DB_CHARAEFFECT_LIST,
    kDbPictureListID = IDC_DB_PICTURE_LIST,
    kDbScrEffectListID = IDC_DB_SCREFFECT_LIST,
    kDbSoundListID = IDC_DB_SOUND_LIST,
    kDbSwordTypeListID = IDC_DB_SWORDTYPE_LIST,
    kDbSwordPosListID = IDC_DB_SWORD_POS_LIST,
    kDbSlotEditButtonID = IDC_DB_SLOT_EDIT,   // "編集" of the slot list
    kDbEffectPatternEditID = 1228,    // "編集" of the effect patterns
    kDbEffectPatternInsertID = 1227,  // "挿入" of the effect patterns
};

// Dialog resources of the owners.
enum : uint16_t {
    kDbAnimePageRes = IDD_DB_ANIME_PAGE, kDbAnimeSetPageRes = IDD_DB_ANIMESET_PAGE, kDbBgmPageRes = IDD_DB_BGM_PAGE,
    kDbCharaExcBmpPageRes = IDD_DB_CHARAEXCBMP_PAGE, kDbEffectPageRes = IDD_DB_EFFECT_PAGE,
    kDbCharaEffectPageRes = IDD_DB_CHARAEFFECT_PAGE, kDbPicturePageRes = IDD_DB_PICTURE_PAGE,
    kDbScrEffectPageRes = IDD_DB_SCREFFECT_PAGE, kDbSoundPageRes = IDD_DB_SOUND_PAGE,
    kDbSwordTypePageRes = IDD_DB_SWORDTYPE_PAGE, kDbSwordPosDialogRes = IDD_DB_SWORD_POS,
};

// The command configurations the lists are given (SetCommands).
constexpr cListCommands kDbTableCommands = {IDR_LIST1_KEYS, IDR_LIST1_MENU, 0, 1, {}, {}};
constexpr cListCommands kDbPatternCommands = {108, 115, 1, 1, {}, {}};

// Row texts.
void DbNameRow(cString& out, int32_t nIndex, const cDbAnime* lpRecord);
void DbNameRow(cString& out, int32_t nIndex, const cDbAnimeSet* lpRecord);
void DbNameRow(cString& out, int32_t nIndex, const cDbBgm* lpRecord);
void DbNameRow(cString& out, int32_t nIndex, const cDbCharaExcBmp* lpRecord);
void DbNameRow(cString& out, int32_t nIndex, const cDbEffect* lpRecord);
void DbNameRow(cString& out, int32_t nIndex, const cDbCharaEffect* lpRecord);
void DbNameRow(cString& out, int32_t nIndex, const cDbScrEffect* lpRecord);
void DbNameRow(cString& out, int32_t nIndex, const cDbPicture* lpRecord);
void DbNameRow(cString& out, int32_t nIndex, const cDbSound* lpRecord);
void DbNameRow(cString& out, int32_t nIndex, const cDbSwordType* lpRecord);
// "前(x,y) 横w 縦h 時間t": a sword position by its direction name
// ("前", "後", "上", "下"), offsets, size and time.
void DbSwordPosRow(cString& out, int32_t nIndex, const cDbSwordPos* lpRecord);
// "名前 ×n": a slot of an animation set with its number of patterns.
void DbAnimeSlotRow(cString& out, int32_t nIndex, const cDbAnime* lpRecord);
// "実行 cell-time" for a pattern from which the animation runs to its end, else "cell-time".
void DbAnimePatternRow(cString& out, int32_t nIndex, const cDbAnimePattern* lpRecord);
// "cell-time".
void DbEffectPatternRow(cString& out, int32_t nIndex, const cDbEffectPattern* lpRecord);

// The tables of the pages: multi-selection, numbered, 1 to 999 records from
// record 1 (record 0 stays in the table, never shown), a separator row.
void SetDbAnimeListParam(cListParam<cDbAnime>& p, cCheckedVector<cDbAnime>* lpTable, cCheckedVector<cDbAnime>* lpWork,
                         cDbAnime* lpEdit);
void SetDbBgmListParam(cListParam<cDbBgm>& p, cCheckedVector<cDbBgm>* lpTable, cCheckedVector<cDbBgm>* lpWork,
                       cDbBgm* lpEdit);
void SetDbCharaExcBmpListParam(cListParam<cDbCharaExcBmp>& p, cCheckedVector<cDbCharaExcBmp>* lpTable,
                               cCheckedVector<cDbCharaExcBmp>* lpWork, cDbCharaExcBmp* lpEdit);
void SetDbEffectListParam(cListParam<cDbEffect>& p, cCheckedVector<cDbEffect>* lpTable,
                          cCheckedVector<cDbEffect>* lpWork, cDbEffect* lpEdit);
// The table of any other database page, by its list id: the same settings,
// records from nFirst, at most nMax (the chara effects 1157, pictures 1232,
// screen effects 1224 and sounds 1057 from record 1; the sword types 1207
// from record 0 and at most 99).
template <class T>
void SetDbTableListParam(cListParam<T>& p, uint16_t wID, cCheckedVector<T>* lpTable, cCheckedVector<T>* lpWork,
                         T* lpEdit, int32_t nFirst = 1,
                         int32_t nMax = static_cast<int32_t>(kMaxDbRecords) - 1)
{
    p.Set(wID, lpTable, lpWork, lpEdit, 1, static_cast<ListRowFunc<T>>(DbNameRow), 1, 1, nMax, nFirst, 1, 0);
}
// The positions of the sword type being edited, edited directly: 1 to 99,
// not numbered, a separator, no edit record (the position dialog edits them).
void SetDbSwordPosListParam(cListParam<cDbSwordPos>& p, cCheckedVector<cDbSwordPos>* lpPositions);
// The animation sets list their record 0 (first shown record 0).
void SetDbAnimeSetListParam(cListParam<cDbAnimeSet>& p, cCheckedVector<cDbAnimeSet>* lpTable,
                            cCheckedVector<cDbAnimeSet>* lpWork, cDbAnimeSet* lpEdit);
// The four slots of the edited animation set: single selection, exactly 4
// rows, no edit record, no bound table.
void SetDbAnimeSlotListParam(cListParam<cDbAnime>& p, cCheckedVector<cDbAnime>* lpSlots);
// The patterns of an animation being edited (a copy in the dialog): 1 to 99, a separator.
void SetDbAnimePatternListParam(cListParam<cDbAnimePattern>& p, cCheckedVector<cDbAnimePattern>* lpBound,
                                cCheckedVector<cDbAnimePattern>* lpWork, cDbAnimePattern* lpEdit);
// The patterns of the effect page's edit record: 1 to 99, a separator, no edit record.
void SetDbEffectPatternListParam(cListParam<cDbEffectPattern>& p, cCheckedVector<cDbEffectPattern>* lpPatterns);
