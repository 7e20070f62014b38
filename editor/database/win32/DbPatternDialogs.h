// The two pattern dialogs that the database pages' record lists open for the
// selected record (cListCtrl::EditSel, cListCtrl::InsertEdit), made on the
// heap for one modal run. Each edits a working copy of the list's current
// record: OK (1) writes it back; Cancel and the close box (0) leave it as it
// was. Ids: DbPatternDialogIds.h.
#pragma once
#include <cstdint>

#include "common/util/CheckedVector.h"
#include "common/window/win32/PictureCtrl.h"
#include "editor/database/DbLists.h"
#include "editor/database/DbPatternDialogIds.h"
#include "editor/framework/win32/RecordDialog.h"

// "アニメパターン" (IDD_DB_ANIME_PATTERN): the pattern list of an animation
// (1 to 99 patterns; "挿入" puts a default pattern before the current one,
// "削除" removes the selected ones but never the last), the frame, time and
// "コマンドを実行する" of the current pattern, and a preview of the animation's
// sample graphic at that pattern's frame. Opened from the animation-set page
// it edits a slot: "コマンドを実行する" is disabled there, and the flying
// slots ("飛行", "飛行移動") show the page's flying offset too.
class cDbAnimePatternDialog : public cRecordDialog<cDbAnime> {
public:
    static constexpr WORD kTemplate = IDD_DB_ANIME_PATTERN;
    explicit cDbAnimePatternDialog(const Open& open);

    LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    // The base's; a right click on the list picks the row under it and opens
    // its popup menu; the preview is drawn again after every message.
    LRESULT MsgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) override;

    // The sample graphic at its start frame plus the frame shown in "コマ"
    // (and the flying offset on a flying slot).
    void DrawPreview();

    cCheckedVector<cDbAnimePattern> m_Patterns;   // the pattern list's working vector
    cDbAnimePattern m_Edit;                       // the selected pattern as shown
    cListCtrl<cDbAnimePattern>* m_lpList;
    cPictureCtrl* m_lpPreview = nullptr;
    cEditValCtrl<int32_t>* m_lpCell = nullptr;
    // The slot of the animation set whose patterns are edited, read when the
    // dialog is made; -1 when it was not opened from the animation-set page.
    int32_t m_nSlot = -1;
    // The page's flying offset on the flying slots (2, 3), read with the
    // slot; 0 otherwise.
    int32_t m_nFlyShift = 0;

protected:
    // A value of the selected pattern typed: every value into the pattern,
    // then into its row (each keystroke, so OK has nothing left to store).
    // Not while values are being shown, nor for "挿入" and "削除": those are
    // no edits.
    void OnCtrlChanged(WORD wID) override;

private:
    // Loads the current pattern into the controls after the list changed.
    void ShowPattern();
};

// The effect pattern dialog "アニメ" (IDD_DB_EFFECT_PATTERN): the frame and
// display time of one pattern of an effect.
class cDbEffectPatternDialog : public cRecordDialog<cDbEffectPattern> {
public:
    static constexpr WORD kTemplate = IDD_DB_EFFECT_PATTERN;
    explicit cDbEffectPatternDialog(const Open& open);

    // The base's, the corner bitmap hidden.
    LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam) override;
};
