// The stage editor's two small option dialogs, each run modally for one
// command: "エディットオプション" (cEditOptionDialog, dialog 194), which
// carries no settings, and "ステージオプション" (cStageOptionDialog,
// dialog 195) over the open stage's undo depth and wheel direction.
#pragma once
#include <cstdint>

#include "WinTypes.h"
#include "editor/framework/win32/RecordDialog.h"
#include "editor/shell/settings/StageOptions.h"
#include "editor/shell/settings/win32/OptionDialogIds.h"

// Nothing bound: OK ends with IDOK, Cancel with 0, nothing stored.
class cEditOptionDialog : public cRecordDialog<int32_t> {
public:
    cEditOptionDialog(cWindowBase* lpParent, cDlgManager* lpManager);
};

// Over the caller's copy of the stage's two options (StageOptionsOf(Stage));
// OK stores them into it, applies them to Stage and EditState
// (ApplyStageOptions), telling the author when the free memory refused a
// deeper history, and ends with IDOK.
class cStageOptionDialog : public cRecordDialog<cStageOptions> {
public:
    cStageOptionDialog(cStageOptions* lpOptions, cWindowBase* lpParent, cDlgManager* lpManager);

protected:
    void OnOK() override;
};
