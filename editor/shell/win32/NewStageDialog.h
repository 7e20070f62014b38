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
#include "common/util/CheckedVector.h"
#include "common/util/String.h"
#include "common/window/win32/DialogBase.h"
#include "common/window/win32/EditCtrl.h"
#include "editor/framework/win32/ComboCtrl.h"

class cStageEditWindow;

constexpr WORD kNewStageDialogID = 247;
enum : WORD {
    kNewStageTemplateID = 1247,
    kNewStageTemplateBrowseID = 1248,
    kNewStagePaletteID = 1310,
    kNewStagePaletteFileID = 1311,
    kNewStagePaletteBrowseID = 1312,
};

class cNewStageDialog : public cDialogBase {
public:
    cNewStageDialog(cStageEditWindow* lpStageEdit, cDlgManager* lpManager);
    LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT MsgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) override;

    // The palette file and its button are enabled only for the palette file
    // choice.
    void UpdateCtrls();

    // The choices while the dialog runs (the editor settings take them on OK).
    cString m_strTemplate;
    int32_t m_nPaletteMode = 1;
    cString m_strPaletteFile;
    cCheckedVector<cEditItem> m_Edits;
    cCheckedVector<cComboItem<int32_t>> m_Combos;

private:
    void OnOK();
    // The open-file dialog for one of the two paths; a chosen file that
    // cannot be named relative to the working folder (another drive) is
    // refused with an error box, the edit keeping its text.
    void Browse(WORD wEditID, cString& path, const char* lpTitle, const char* lpFilter, const char* lpDefExt,
                const char* lpFolder);

    cStageEditWindow* m_lpStageEdit;
};
