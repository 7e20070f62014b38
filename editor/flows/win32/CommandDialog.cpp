/*
 * Common ground of the kind dialogs. The constructor sizes the parameter list before a derived
 * constructor binds addresses inside it; resizing it after that could leave the bound addresses
 * behind.
 */
#include "editor/flows/win32/CommandDialog.h"
#include "editor/flows/win32/KindDialogRun.h"

#include "common/util/MesBox.h"
#include "game/data/records/EdMove.h"
#include "game/data/records/EdShot.h"

cCommandDialog::cCommandDialog(WORD wResID, const Open& open)
    : cRecordDialog(wResID, open)
{
    // The copy only: a cancelled dialog leaves the command's own list as it was.
    SizeCommandParams(m_Work);
}

void cCommandDialog::BindTimeControls()
{
    BindCheck(IDC_CMD_PARALLEL, &m_Work.m_bParallel);
    BindValue(IDC_CMD_TIME, &m_Work.m_sTime, 1, 9999, IDC_CMD_TIME_SPIN);
    BindValue(IDC_CMD_TIME_CLONE, &m_Work.m_sTimePerClone, -500, 500, IDC_CMD_TIME_CLONE_SPIN);
}

cEdMove& cCommandDialog::WorkMove()
{
    // Created on the first call only; later calls return the same record, so defaults and bindings
    // meet in one object.
    if (!m_Work.m_pMove)
        m_Work.CreateEdMove();
    return *m_Work.m_pMove;
}

cEdShot& cCommandDialog::WorkShot()
{
    if (!m_Work.m_pShot)
        m_Work.CreateEdShot();
    return *m_Work.m_pShot;
}

int32_t RunCommandDialog(int32_t nKind, cWindowBase* lpParent, cCommandEditContext* lpContext,
                         cDlgManager* lpManager, cCtrlBase* lpAnchor, cCommandDialog** lppHolder)
{
    // A number that is no kind gives a null entry, for which RunKindDialog opens nothing.
    return RunKindDialog(FindCommandDialog(nKind), lpParent, lpContext, lpManager, lpAnchor, lppHolder);
}
