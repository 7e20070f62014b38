// The two pattern dialogs that the database pages' record lists open for the
// selected record (cListCtrl::EditSel, cListCtrl::InsertEdit), made on the
// heap for one modal run. Each edits a working copy of the list's current
// record: OK (1) writes it back; Cancel and the close box (0) leave it as it
// was. Ids: DbPatternDialogIds.h.
#pragma once
#include <cstdint>

#include "common/util/CheckedVector.h"
#include "editor/database/DbLists.h"
#include "editor/database/DbPatternDialogIds.h"
#include "editor/framework/win32/RecordDialog.h"

// "アニメパターン" (IDD_DB_ANIME_PATTERN): the pattern list of an animation
// slot, with the cell, time and "実行" of the selected pattern.
class cDbAnimePatternDialog : public cRecordDialog<cDbAnime> {
public:
    cDbAnimePatternDialog(WORD wResID, cWindowBase* lpParent, int32_t nKind, cDlgManager* lpManager,
                          cListCtrl<cDbAnime>* lpList, int32_t bCenter);

    LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam) override;

    cCheckedVector<cDbAnimePattern> m_Patterns;   // the pattern list's working vector
    cDbAnimePattern m_Edit;                       // the selected pattern as shown
    cListCtrl<cDbAnimePattern>* m_lpList;

protected:
    // A value of the selected pattern: into the pattern, then into its row.
    void OnCtrlChanged(WORD wID) override;
};

// The effect pattern dialog "アニメ" (IDD_DB_EFFECT_PATTERN): the frame and
// display time of one pattern of an effect.
class cDbEffectPatternDialog : public cRecordDialog<cDbEffectPattern> {
public:
    cDbEffectPatternDialog(WORD wResID, cWindowBase* lpParent, int32_t nKind, cDlgManager* lpManager,
                           cListCtrl<cDbEffectPattern>* lpList, int32_t bCenter);

    // The base's, the corner bitmap hidden.
    LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam) override;
};
