// What the shot, sword and summon command dialogs (kinds 11 to 15) share:
// the command's shot record, made for a new command in the dialog's copy;
// the animation and sound choices; the item (summoned entry) lists of a
// palette; and the three parameter edits of a formation or motion, which
// the chosen entry relabels, re-ranges and, on a change, resets to its
// defaults (editor/flows/ShotParams.h).
#pragma once
#include <cstdint>

#include "editor/flows/ShotParams.h"
#include "editor/flows/win32/CommandDialog.h"
#include "editor/flows/win32/ShotDialogIds.h"
#include "game/data/records/EdShot.h"

// The three parameter edits and their labels.
class cShotParamEdits {
public:
    // Binds the edits (0..999 until the first set-up) over values[0..2].
    void Bind(cBoundDialog& dialog, int16_t* values, const WORD (&edits)[3], const WORD (&spins)[3],
              const WORD (&labels)[3], ShotParamDefOf defOf);
    // The edits set up for entry `chosen` (-1: nothing chosen), which is
    // remembered.
    void SetUp(int32_t chosen);

private:
    cBoundDialog* m_lpDialog = nullptr;
    cEditValCtrl<int16_t>* m_lpEdits[3] = {};
    cLabelCtrl* m_lpLabels[3] = {};
    WORD m_wEdits[3] = {};
    ShotParamDefOf m_fnDefOf = nullptr;
    int32_t m_nRemembered = -1;   // none yet
};

class cShotCommandDialog : public cCommandDialog {
public:
    using cCommandDialog::cCommandDialog;

protected:
    // The copy's shot record (made when the command has none).
    cEdShot& Shot() { return WorkShot(); }
    // 1263 "アニメ", 1131 "効果音" (a choice plays it), 1435.
    void BindAnimeAndSound();
    // 1230 "エフェクト".
    void BindEffect();
    // 1270 "取得アイテム" (no stage palette inside a common palette entry)
    // and 12640 its items from 1.
    void BindItemChoice();
    // 12640 follows 1270: greyed for "なし", else refilled.
    void UpdateItemRule();
    // The check state of a bound check box.
    int32_t Checked(WORD wID);
    // Fills a combo with the entries 1 and up of a palette list (none for
    // null), choosing again the number it showed (the stored one while it
    // showed none) by EntryPos.
    template <class T, class V>
    static void RefillEntries(cComboCtrl<V>* lpCombo, cCheckedVector<cString>& names, const cCheckedVector<T>* lpList);

    cCheckedVector<cString> m_AnimeNames, m_SoundNames, m_EffectNames, m_ItemNames;
    cComboCtrl<int8_t>* m_lpItemPalette = nullptr;
    cComboCtrl<int16_t>* m_lpItem = nullptr;
};

// True while the open data sheet edits a common palette entry: its shots
// and summons name no stage palette.
bool EditingCommonEntry();
