// The condition kinds whose dialog is built: one line per kind, in kind
// order, with the #include of its class. A kind missing here has its
// chooser button greyed.
#include "editor/flows/win32/ConditionDialog.h"
#include "editor/flows/win32/DistanceCondDialog.h"
#include "editor/flows/win32/StatusCond2Dialog.h"
#include "editor/flows/win32/StatusCond3Dialog.h"
#include "editor/flows/win32/StatusCondDialog.h"
#include "editor/flows/win32/VarCondDialog.h"

namespace {
const cConditionDialogEntry kConditionDialogs[] = {
    {kCondKindCommonVar, IDD_COND_COMMON_VAR, &MakeConditionDialog<cCommonVarCondDialog>},
    {kCondKindStageVar, IDD_COND_STAGE_VAR, &MakeConditionDialog<cStageVarCondDialog>},
    {kCondKindCharaVar, IDD_COND_CHARA_VAR, &MakeConditionDialog<cCharaVarCondDialog>},
    {kCondKindStatus, IDD_COND_STATUS, &MakeConditionDialog<cStatusCondDialog>},
    {kCondKindStatus2, IDD_COND_STATUS2, &MakeConditionDialog<cStatusCond2Dialog>},
    {kCondKindStatus3, IDD_COND_STATUS3, &MakeConditionDialog<cStatusCond3Dialog>},
    {kCondKindDistance, IDD_COND_DISTANCE, &MakeConditionDialog<cDistanceCondDialog>},
};
}

const cConditionDialogEntry* FindConditionDialog(int32_t nKind)
{
    for (const cConditionDialogEntry& e : kConditionDialogs) {
        if (e.m_nKind == nKind)
            return &e;
    }
    return nullptr;
}
