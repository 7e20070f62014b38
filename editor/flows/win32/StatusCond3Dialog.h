// The status condition 3 dialog "ステータス条件3" (275, kind 6; ids:
// StatusCond3DialogIds.h): whether the chara itself (or the hero) or the
// target faces left or right, stands on a block or is on screen.
#pragma once
#include <cstdint>

#include "editor/flows/win32/ConditionDialog.h"
#include "editor/flows/win32/StatusCond3DialogIds.h"

class cStatusCond3Dialog : public cConditionDialog {
public:
    static constexpr WORD kTemplate = IDD_COND_STATUS3;
    explicit cStatusCond3Dialog(const Open& open);

    cCheckedVector<cString> m_Subjects;      // without "システム"
};
