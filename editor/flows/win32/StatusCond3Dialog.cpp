/*
 * Edits a condition on facing, footing or being on screen, using three independent combos that
 * need no update rules.
 */
#include "editor/flows/win32/StatusCond3Dialog.h"

#include "editor/flows/ConditionText.h"

cStatusCond3Dialog::cStatusCond3Dialog(const Open& open)
    : cConditionDialog(kTemplate, open)
{
    cEdCondition& w = m_Work;
    BuildSubjectNames(m_Subjects, 0);
    // Each stored field is forced into its list before binding, so damaged data still selects an
    // entry.
    KeepIn(w.m_byOwner, 0, m_Subjects.Count() - 1);
    KeepIn(w.m_byItem, 0, LastValueOf(FacingStateNames));
    KeepIn(w.m_byCompare, 0, LastValueOf(TruthNames));
    BindCombo(IDC_STAT3COND_SUBJECT, &w.m_byOwner, &m_Subjects, 0);
    BindCombo(IDC_STAT3COND_STATE, &w.m_byItem, FacingStateNames, 0);
    BindCombo(IDC_STAT3COND_TRUTH, &w.m_byCompare, TruthNames, 0);
}
