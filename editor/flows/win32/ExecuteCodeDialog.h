// The edit dialog of the code command (kind 36 "コードの実行"; also item
// effect 21): one line of code of at most 100 bytes in the command's text,
// checked on OK (the checker shows every error; a line with errors is not
// taken), and the common and stage variables listed for reference and
// renaming. No time fields: a new one runs in parallel with run time 0.
#pragma once
#include "editor/flows/win32/CommandDialog.h"
#include "editor/flows/win32/ExecuteCodeDialogIds.h"
#include "game/data/records/EdStageParts.h"

class cExecuteCodeDialog : public cCommandDialog {
public:
    static constexpr WORD kTemplate = IDD_EXECUTE_CODE_COMMAND;
    explicit cExecuteCodeDialog(const Open& open);

    cCheckedVector<cString> m_CommonNames;   // the rows of the two variable lists
    cCheckedVector<cString> m_StageNames;

protected:
    // The line checked first; with errors the dialog stays open.
    void OnOK() override;

private:
    int32_t Rename(WORD wComboID, WORD wButtonID, cCheckedVector<cEdValInfo>& names, cCheckedVector<cString>& list);

    int16_t m_sCommonVar = 1;   // the variables chosen in the lists (not stored)
    int16_t m_sStageVar = 1;
};
