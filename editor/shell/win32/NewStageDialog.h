// cNewStageDialog: "ステージの新規作成" (dialog 247), run modally by the stage
// editor window for each new stage. The author chooses a template stage file
// and where the new stage palette comes from (NewStage.h); the dialog shows
// the choices of the last new stage (kept in the editor settings) and stores
// them only on OK. OK replaces the open stage (after asking, when one is
// open) with the new, untitled stage and ends with IDOK; a stage that cannot
// be made is reported and leaves the open stage as it was, its undo history
// included (0).
#pragma once
#include <cstdint>

#include "WinTypes.h"
#include "common/util/String.h"
#include "editor/data/EditConfig.h"
#include "editor/framework/win32/RecordDialog.h"
#include "editor/shell/win32/NewStageDialogIds.h"

class cStageEditWindow;

// Its record is the editor settings, of which it binds the three choices.
class cNewStageDialog : public cRecordDialog<cEditConfig> {
public:
    cNewStageDialog(cStageEditWindow* lpStageEdit, cDlgManager* lpManager);

    // The palette file and its button are enabled only for the palette file
    // choice.
    void UpdateCtrls() override;

protected:
    void OnOK() override;

private:
    // The open-file dialog for one of the two paths; a chosen file that
    // cannot be named relative to the working folder (another drive) is
    // refused with an error box, the edit keeping its text.
    void Browse(WORD wEditID, cString& path, const char* lpTitle, const char* lpFilter, const char* lpDefExt,
                const char* lpFolder);

    cStageEditWindow* m_lpStageEdit;
};
