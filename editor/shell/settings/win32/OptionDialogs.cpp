/*
 * Binds the stage option controls to a working copy and, on OK, applies the stored values to the
 * global stage and its edit state; the edit option dialog binds nothing.
 */
#include "editor/shell/settings/win32/OptionDialogs.h"

#include "common/util/MesBox.h"
#include "editor/data/EditState.h"
#include "editor/data/StageDocument.h"

namespace {
// The position in the list is the stored wheel direction.
const char* const kWheelNames[] = {"水平方向", "垂直方向", ""};
// The edit options have no settings: their dialog edits this.
int32_t g_nNoEditOptions = 0;
} // namespace

cEditOptionDialog::cEditOptionDialog(cWindowBase* lpParent, cDlgManager* lpManager)
    : cRecordDialog(&g_nNoEditOptions, IDD_EDIT_OPTION, lpParent, lpManager, nullptr, 0)
{
}

cStageOptionDialog::cStageOptionDialog(cStageOptions* lpOptions, cWindowBase* lpParent, cDlgManager* lpManager)
    : cRecordDialog(lpOptions, IDD_STAGE_OPTION, lpParent, lpManager, nullptr, 0)
{
    BindValue(IDC_STAGE_OPTION_UNDO, &m_Work.m_nUndoDepth, 0, 9, IDC_STAGE_OPTION_UNDO_SPIN);
    BindCombo(IDC_STAGE_OPTION_WHEEL, &m_Work.m_nWheelDir, kWheelNames, 0);
}

void cStageOptionDialog::OnOK()
{
    // When storing fails, the dialog ends as if cancelled and the stage stays untouched.
    if (!Store())
        return End(0);
    // A refused depth still ends with IDOK, as the wheel direction has been applied.
    if (!ApplyStageOptions(*m_lpRecord, Stage, EditState))
        ErrBox("メモリ不足により、「元に戻せる回数」が変更できませんでした！");
    End(IDOK);
}
