/*
 * Edits one variable condition; the scope chooses both the combo's id and the names behind it. The
 * constructor brings the working copy into range before binding it to the controls.
 */
#include "editor/flows/win32/VarCondDialog.h"

#include "editor/data/CommonVarNames.h"

namespace {
constexpr int32_t kVarValueLimit = 999999;
}

cVariableCondDialog::cVariableCondDialog(int32_t nScope, WORD wResID, const Open& open)
    : cConditionDialog(wResID, open), m_nScope(nScope)
{
    m_wVarID = nScope == 0 ? IDC_VARCOND_COMMON : nScope == 1 ? IDC_VARCOND_STAGE : IDC_VARCOND_CHARA;
    if (IsNew())
        m_Work.m_sIndex = 1;
    KeepIn(m_Work.m_byCompare, 0, LastValueOf(CompareNames));
    if (nScope == 2) {
        KeepIn(m_Work.m_sIndex, 1, LastValueOf(CharaVariableNames, 1));
        // Character variables take their names from a fixed table, so this branch builds no list
        // and wires no rename button.
        BindCombo(m_wVarID, &m_Work.m_sIndex, CharaVariableNames, 1);
    } else {
        // The list has to be filled first, because its count is the upper limit for the index.
        // Values start at 1, so combo position 0 stands for variable 1.
        MakeVariableList(m_VarNames, nScope, m_Work.m_sIndex);
        KeepIn(m_Work.m_sIndex, 1, m_VarNames.Count());
        BindCombo(m_wVarID, &m_Work.m_sIndex, &m_VarNames, 1);
        OnClick(IDC_VARCOND_RENAME, [this] { Rename(); });
    }
    BindValue(IDC_VARCOND_VALUE, &m_Work.m_nValue, -kVarValueLimit, kVarValueLimit, IDC_VARCOND_VALUE_SPIN);
    BindCombo(IDC_VARCOND_COMPARE, &m_Work.m_byCompare, CompareNames, 0);
}

void cVariableCondDialog::Rename()
{
    // The common names are the project's: written at once, whatever becomes
    // of this condition (a failed write is retried at exit).
    if (RenameVariable(m_wVarID, IDC_VARCOND_RENAME, VariableNamesOf(m_nScope), m_VarNames) && m_nScope == 0)
        SaveCommonVarNames();
}
