// The effect pages of the database window: "エフェクト" (animated graphics cut
// from one bitmap, played as a list of frame-time patterns, each edited in
// the pattern dialog "アニメ") and the two pages of kind effects,
// "キャラエフェクト" and "画面エフェクト" (a kind and five numbers whose
// labels, ranges and defaults come from the kind). Ids: DbEffectPageIds.h.
// Window thread only.
#pragma once
#include <cstdint>

#include "common/window/win32/PictureCtrl.h"
#include "editor/database/DbEffectPageIds.h"
#include "editor/database/DbPageRules.h"
#include "editor/database/win32/DbPage.h"
#include "editor/database/win32/DbPatternDialogs.h"
#include "game/data/records/DbEffect.h"
#include "game/data/records/DbKindEffect.h"

class cDbEffectPage : public cDbTablePage<cDbEffect> {
public:
    explicit cDbEffectPage(cDatabaseSheet* lpSheet);

    // The frame's, then the pattern list's popup menu and accelerators.
    LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;

    // The row text of the pattern list: "frame-time".
    static void FormatPatternRow(cString& out, int32_t nIndex, const cDbEffectPattern* lpPattern);

    // "編集" (and a double click): the current pattern in the pattern dialog
    // (a beep without one); "挿入": a default pattern inserted and edited (removed again when the
    // dialog is cancelled; refused with a beep at 99); "削除": the selected
    // patterns, never the last one. Each ends with the edit record stored.
    void EditPattern();
    void InsertPattern();
    void DeletePatterns();

    cListCtrl<cDbEffectPattern>* m_lpPatterns = nullptr;
    cDbEffectPatternDialog* m_lpPatternDialog = nullptr;   // while it runs

protected:
    // A right click on a record row shows that record from its first pattern.
    void OnRowPicked(cListCtrlBase* lpList) override;

private:
    // Another effect became current: its first pattern is current.
    void FollowRecord();
    int32_t m_nPatternsOf = -1;   // the record whose patterns the list shows
};

// A page over a table of kind effects: the kind combo relabels, enables and
// ranges the five number edits and shows the kind's note; choosing another
// kind writes its defaults (the kind first shown, or chosen again, keeps the
// values). A greyed number is never read back: a parameter its kind does not
// use keeps its stored value, and a kind no entry stands for (a stale number)
// greys all five, so such a record keeps its values (shown held to -9999 ..
// 9999) whatever else of it the author edits.
template <class T>
class cDbKindEffectPage : public cDbTablePage<T> {
public:
    cDbKindEffectPage(WORD wResID, cDatabaseSheet* lpSheet, cCheckedVector<T>* lpTable, WORD wListID,
                      const cDbEffectKinds& kinds, bool bSwatch);

    LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;

    // The five edits ranged -9999 .. 9999, so that a record about to be shown
    // is not clamped by the ranges of the kind shown before.
    void ResetParamRanges();
    // The kind the combo shows: labels, enables, the note, the swatch; with
    // bRanges the edits take the kind's ranges and clamp what they show (not
    // stored); with bDefaults another kind than the remembered one writes its
    // defaults into the edits. The remembered kind becomes the kind shown.
    void OnEffectKindChanged(bool bRanges, bool bDefaults);
    // The record list's current record may have changed (its selection, a
    // right click on it, "データ数", any of its menu and key commands,
    // taken or refused): ranges reset, the current record loaded and shown,
    // its kind applied without defaults and remembered.
    void OnRecordSelected();
    // The swatch in the editor palette's colour of the number edit 4 shows.
    void DrawPreview();

    // The kind the combo shows; the edit record's own when it shows none.
    int32_t ShownKind();
    int32_t RememberedKind() const { return m_nRememberedKind; }
    cPictureCtrl* Swatch() const { return m_lpSwatch; }
    cEditValCtrl<int32_t>* Param(int32_t i) const { return m_lpParams[i]; }

protected:
    void AfterCommand() override { DrawPreview(); }
    void OnRowPicked(cListCtrlBase* lpList) override;
    bool ReadsBack(const cCtrlBase* lpCtrl) override;

private:
    const cDbEffectKinds& m_Kinds;
    WORD m_wListID;
    cComboCtrl<int32_t>* m_lpKind = nullptr;
    cEditValCtrl<int32_t>* m_lpParams[kEffectParamCount] = {};
    cPictureCtrl* m_lpSwatch = nullptr;
    int32_t m_nRememberedKind = -1;   // -1 until the page is made
};

class cDbCharaEffectPage : public cDbKindEffectPage<cDbCharaEffect> {
public:
    explicit cDbCharaEffectPage(cDatabaseSheet* lpSheet);
};

class cDbScrEffectPage : public cDbKindEffectPage<cDbScrEffect> {
public:
    explicit cDbScrEffectPage(cDatabaseSheet* lpSheet);
};
