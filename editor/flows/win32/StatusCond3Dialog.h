// The status condition 3 dialog "ステータス条件3" (275, kind 6; ids:
// StatusCond3DialogIds.h): whether the chara itself (or the hero) or the
// target faces left or right, stands on a block or is on screen.
#pragma once
#include <cstdint>

#include "editor/flows/win32/ConditionDialog.h"
#include "editor/flows/win32/StatusCond3DialogIds.h"

class cStatusCond3Dialog : public cConditionDialog {
public:
    cStatusCond3Dialog(WORD wResID, cWindowBase* lpParent, int32_t nKind, cConditionEditContext* lpContext,
                       cDlgManager* lpManager, cCtrlBase* lpAnchor, int32_t bCenter);

    cCheckedVector<cString> m_Subjects;      // without "システム"
};
