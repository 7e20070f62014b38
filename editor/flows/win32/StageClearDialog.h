// The edit dialog of the stage clear command (kind 17 "ステージクリア",
// IDD_STAGE_CLEAR_COMMAND): where play goes on (the next stage, a numbered
// one, the world's clear) and an optional warp on the world map, in
// parameters 0 to 4. No time fields: a new one is not parallel, run time 0.
#pragma once
#include "editor/flows/win32/CommandDialog.h"
#include "editor/flows/win32/StageClearDialogIds.h"

class cStageClearDialog : public cCommandDialog {
public:
    static constexpr WORD kTemplate = IDD_STAGE_CLEAR_COMMAND;
    explicit cStageClearDialog(const Open& open);
    // The number only for "番号で指定", X and Y only with the warp.
    void UpdateCtrls() override;

private:
    cComboCtrl<int32_t>* m_lpMode = nullptr;
    cCheckCtrl<int32_t>* m_lpWarp = nullptr;
};
