/*
 * Binds a distance condition's four fields to their controls, once a new condition has its default
 * and the stored choices fit their lists.
 */
#include "editor/flows/win32/DistanceCondDialog.h"

cDistanceCondDialog::cDistanceCondDialog(const Open& open)
    : cConditionDialog(kTemplate, open)
{
    cEdCondition& w = m_Work;
    if (IsNew())
        w.m_nValue = 10;
    // A damaged record may hold a choice past its name list, so all three are brought into range
    // before a combo uses them.
    KeepIn(w.m_byOwner, 0, LastValueOf(DistanceOwnerNames));
    KeepIn(w.m_byDistanceMode, 0, LastValueOf(DistanceModeNames));
    KeepIn(w.m_byCompare, 0, LastValueOf(InsideOutsideNames));
    BindCombo(IDC_DISTCOND_TARGET, &w.m_byOwner, DistanceOwnerNames, 0);
    BindCombo(IDC_DISTCOND_AXIS, &w.m_byDistanceMode, DistanceModeNames, 0);
    BindValue(IDC_DISTCOND_VALUE, &w.m_nValue, 0, 40, IDC_DISTCOND_VALUE_SPIN);
    BindCombo(IDC_DISTCOND_INSIDE, &w.m_byCompare, InsideOutsideNames, 0);
}
