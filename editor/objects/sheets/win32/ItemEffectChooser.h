// The item effect chooser (dialog 216, "コマンド") and the flow change
// effect's dialog (217), run by the effect list of item page 2
// (ItemDataSheet.h) as the edit dialog of its effects.
//
// An item effect is a command with the item flag 1: effect 1 "フローの変更"
// adds, replaces or deletes flows of the taker (cFlowChangeDialog); effects
// 2 .. 21 run the flow command kinds 17 .. 36 and open the same dialogs as
// those kinds (CommandDialog.h), their parameters sized by the item effect
// table. For a new effect the author picks one of the 21 buttons; for an
// existing effect the chooser presses its button while it is set up, so only
// the effect's dialog is seen. The chooser ends with that dialog's result:
// 1 confirmed (the effect holds what it stored), 0 otherwise (the effect as
// it was). Window thread only.
#pragma once
#include <cstdint>

#include "WinTypes.h"
#include "editor/flows/win32/CommandDialog.h"
#include "editor/framework/win32/ComboCtrl.h"
#include "editor/framework/win32/ListCtrl.h"
#include "editor/objects/sheets/win32/ItemEffectChooserIds.h"

class cItemEffectChooser : public cRecordDialog<cEdCommand> {
public:
    // Button entries: 0 none, 1..21 the effects, 22..45 buttons never shown.
    static constexpr int32_t kEntryCount = 46;

    static constexpr WORD kTemplate = IDD_ITEM_EFFECT_CHOOSER;
    explicit cItemEffectChooser(const Open& open);

    // The 21 buttons named, the others hidden; an existing effect's button
    // pressed at once.
    LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam) override;

    // Entry i: its button (m_wID), the dialog of effect i (m_wDialogID) and
    // whether it is shown (m_nArg2).
    cChoiceParam m_Choices[kEntryCount];
    cCommandDialog* m_lpEffectDialog = nullptr;   // the effect's dialog while it runs

private:
    // Effect k chosen: its dialog on the working copy, then the end.
    void Choose(int32_t nEffect);
    // The dialog of effect k run modally on the working copy: 1 OK, 0 otherwise.
    int32_t OpenEffectDialog(int32_t nEffect, cCommandEditContext* lpContext);
};

// The flow change effect: "操作" (parameter 0: "追加", "変更", "削除"),
// "削除ID" (parameter 1: "全て削除", "A" .. "Z") and "フローの設定", which
// runs the flow page over the effect's flows (CharaDataPage4.h, item mode).
// "追加" offers no ID to delete, "削除" no flows to set.
class cFlowChangeDialog : public cCommandDialog {
public:
    static constexpr WORD kTemplate = IDD_FLOW_CHANGE_EFFECT;
    explicit cFlowChangeDialog(const Open& open);

    LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam) override;

protected:
    void UpdateCtrls() override;

private:
    // The flow page over the working copy's flows, this dialog disabled meanwhile.
    void EditFlows();
};
