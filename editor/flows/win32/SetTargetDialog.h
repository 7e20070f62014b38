// The edit dialog of the target command (kind 21 "ターゲットの設定",
// IDD_SET_TARGET_COMMAND): who becomes the target (the hero, oneself, the
// nearest chara, a chara of an ID) and which charas the search leaves out,
// in parameters 0 to 9. No time fields: a new one runs in parallel with run
// time 0 and leaves out itself and the invincible charas shots pass through.
#pragma once
#include "editor/flows/win32/CommandDialog.h"
#include "editor/flows/win32/SetTargetDialogIds.h"

class cSetTargetDialog : public cCommandDialog {
public:
    static constexpr WORD kTemplate = IDD_SET_TARGET_COMMAND;
    explicit cSetTargetDialog(const Open& open);
    // The search controls only for a searched target; the range only for
    // the nearest chara; the faction without "全勢力", the ID with its box.
    void UpdateCtrls() override;

private:
    cComboCtrl<int32_t>* m_lpKind = nullptr;
    cCheckCtrl<int32_t>* m_lpAllFactions = nullptr;
    cCheckCtrl<int32_t>* m_lpById = nullptr;
};
