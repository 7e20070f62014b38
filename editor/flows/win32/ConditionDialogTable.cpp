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
    ConditionDialogOf<cCommonVarCondDialog>(kCondKindCommonVar),
    ConditionDialogOf<cStageVarCondDialog>(kCondKindStageVar),
    ConditionDialogOf<cCharaVarCondDialog>(kCondKindCharaVar),
    ConditionDialogOf<cStatusCondDialog>(kCondKindStatus),
    ConditionDialogOf<cStatusCond2Dialog>(kCondKindStatus2),
    ConditionDialogOf<cStatusCond3Dialog>(kCondKindStatus3),
    ConditionDialogOf<cDistanceCondDialog>(kCondKindDistance),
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
