/*
 * Edits a target command by tying its controls to parameters 0 to 9 of the working copy.
 * UpdateCtrls then greys the search filters according to the chosen kind and two of the check
 * boxes, whose control pointers the constructor keeps for that purpose.
 */
#include "editor/flows/win32/SetTargetDialog.h"

#include "game/data/records/FlowVocabulary.h"

namespace {
constexpr int32_t kNearest = 2;   // "最も近いキャラ"
constexpr int32_t kById = 3;      // "キャラ(キャラIDで指定)"
}

cSetTargetDialog::cSetTargetDialog(const Open& open)
    : cCommandDialog(kTemplate, open)
{
    cCommandParams& p = m_Work.m_Params;
    // An existing command skips this and keeps its stored parameters.
    if (IsNew()) {
        m_Work.m_sTime = 0;
        m_Work.m_bParallel = 1;
        p.At(4) = 1;
        p.At(6) = 1;
    }
    m_lpKind = BindCombo(IDC_TARGET_KIND, &p.At(0), NewTargetNames, 0);
    BindCombo(IDC_TARGET_RANGE, &p.At(3), TargetRangeNames, 0);
    BindValue(IDC_TARGET_FACTION, &p.At(1), 0, 7, IDC_TARGET_FACTION_SPIN);
    m_lpAllFactions = BindCheck(IDC_TARGET_ALL_FACTIONS, &p.At(2));
    m_lpById = BindCheck(IDC_TARGET_BY_ID, &p.At(8));
    BindValue(IDC_TARGET_ID, &p.At(9), 0, 99, IDC_TARGET_ID_SPIN);
    BindCheck(IDC_TARGET_NOT_SELF, &p.At(4));
    BindCheck(IDC_TARGET_NOT_SHOT_HIT, &p.At(5));
    BindCheck(IDC_TARGET_NOT_SHOT_PASS, &p.At(6));
    BindCheck(IDC_TARGET_NOT_BLOCK, &p.At(7));
}

void cSetTargetDialog::UpdateCtrls()
{
    const int32_t kind = m_lpKind->GetCurSel();
    const int32_t search = kind == kNearest || kind == kById;
    EnableItem(IDC_TARGET_RANGE, kind == kNearest);
    for (WORD id : {IDC_TARGET_ALL_FACTIONS, IDC_TARGET_BY_ID, IDC_TARGET_NOT_SELF, IDC_TARGET_NOT_SHOT_HIT,
                    IDC_TARGET_NOT_SHOT_PASS, IDC_TARGET_NOT_BLOCK})
        EnableItem(id, search);
    // Two conditions meet here: with kind 2 and the all-factions box ticked the faction is grey,
    // while with kind 0 it is grey whatever the box says. The ID needs its box ticked instead of
    // clear.
    EnableItem(IDC_TARGET_FACTION, search && !m_lpAllFactions->GetCheck());
    EnableItem(IDC_TARGET_ID, search && m_lpById->GetCheck());
}
