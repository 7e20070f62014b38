/*
 * Gives a new command its defaults, then binds parameters 0 and 1 to their controls.
 */
#include "editor/flows/win32/ChangeBackgroundDialog.h"

#include "game/data/records/FlowVocabulary.h"

cChangeBackgroundDialog::cChangeBackgroundDialog(const Open& open)
    : cCommandDialog(kTemplate, open)
{
    cCommandParams& p = m_Work.m_Params;
    if (IsNew()) {
        m_Work.m_sTime = 0;
        m_Work.m_bParallel = 1;
        // The number field accepts 1 to 8, so 0 would be out of range.
        p.At(0) = 1;
    }
    BindValue(IDC_BACKGROUND_NUMBER, &p.At(0), 1, 8, IDC_BACKGROUND_NUMBER_SPIN);
    BindCombo(IDC_BACKGROUND_OPERATION, &p.At(1), BgLayerNames, 0);
}
