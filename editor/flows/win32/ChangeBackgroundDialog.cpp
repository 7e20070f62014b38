#include "editor/flows/win32/ChangeBackgroundDialog.h"

#include "game/data/records/FlowVocabulary.h"

cChangeBackgroundDialog::cChangeBackgroundDialog(WORD wResID, cWindowBase* lpParent, int32_t nKind,
                                                 cCommandEditContext* lpContext, cDlgManager* lpManager,
                                                 cCtrlBase* lpAnchor, int32_t bCenter)
    : cCommandDialog(wResID, lpParent, nKind, lpContext, lpManager, lpAnchor, bCenter)
{
    cCommandParams& p = m_Work.m_Params;
    if (IsNew()) {
        m_Work.m_sTime = 0;
        m_Work.m_bParallel = 1;
        p.At(0) = 1;
    }
    BindValue(IDC_BACKGROUND_NUMBER, &p.At(0), 1, 8, IDC_BACKGROUND_NUMBER_SPIN);
    BindCombo(IDC_BACKGROUND_OPERATION, &p.At(1), BgLayerNames, 0);
}
