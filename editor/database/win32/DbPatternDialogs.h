// The two pattern dialogs that the database pages' record lists open for the
// selected record (cListCtrl::EditSel, cListCtrl::InsertEdit), made on the
// heap for one modal run. Each receives the list that opened it and finds
// the record to edit itself: the list's current record. OK (1) stores the
// edit into it; Cancel (0) leaves it as it was.
#pragma once
#include <cstdint>

#include "common/util/CheckedVector.h"
#include "common/window/win32/DialogBase.h"
#include "editor/database/DbLists.h"
#include "editor/framework/win32/DlgItems.h"
#include "editor/framework/win32/EdControls.h"
#include "editor/framework/win32/EditValCtrl.h"
#include "editor/framework/win32/ListCtrl.h"

// Control ids of the pattern dialogs.
enum : WORD {
    kDbPatternCellID = 1207,   // graphic cell
    kDbPatternTimeID = 1208,   // display time (1/10 s)
    kDbPatternRunID = 1209,    // "実行" check box
};

// What both pattern dialogs share: the place on the list that opened them
// (centred on it with bCenter; null and 0 at the dialog's default place),
// the cell and time edits, and WM_CLOSE ending the dialog with 0.
class cDbPatternDialogBase : public cDialogBase {
public:
    cDbPatternDialogBase(WORD wResID, cWindowBase* lpParent, int32_t nKind, cDlgManager* lpManager,
                         cCtrlBase* lpList, int32_t bCenter);

    LRESULT MsgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) override;

    cCheckedVector<cEditValItem<int32_t>> m_Values;  // cell and time of the pattern being edited

protected:
    // Binds the cell and time edits to a pattern's members.
    void BindCellAndTime(int32_t* lpCell, int32_t* lpTime);
};

// "アニメパターン" (resource 221): the pattern list of an animation slot.
class cDbAnimePatternDialog : public cDbPatternDialogBase {
public:
    cDbAnimePatternDialog(WORD wResID, cWindowBase* lpParent, int32_t nKind, cDlgManager* lpManager,
                          cListCtrl<cDbAnime>* lpList, int32_t bCenter);

    LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;

    cListCtrl<cDbAnime>* m_lpList;
    cDbAnime* m_lpRecord = nullptr;           // the list's current record
    cCheckedVector<cDbAnimePattern> m_Work;   // the dialog's copy of its patterns
    cDbAnimePattern m_Edit;
    cListItem<cDbAnimePattern> m_Patterns;
    cCheckedVector<cCheckItem<int32_t>> m_Checks;
};

// The effect pattern dialog "アニメ" (resource 236): one pattern of an effect.
class cDbEffectPatternDialog : public cDbPatternDialogBase {
public:
    cDbEffectPatternDialog(WORD wResID, cWindowBase* lpParent, int32_t nKind, cDlgManager* lpManager,
                           cListCtrl<cDbEffectPattern>* lpList, int32_t bCenter);

    LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;

    cListCtrl<cDbEffectPattern>* m_lpList;
    cDbEffectPattern m_Edit;                  // the copy being edited
};
