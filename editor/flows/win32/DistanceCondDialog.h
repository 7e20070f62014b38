// The distance condition dialog "距離条件" (219, kind 7; ids:
// DistanceCondDialogIds.h): the distance to the hero or the target along an
// axis, within or outside 0 .. 40 half blocks. A new condition starts at 10.
#pragma once
#include <cstdint>

#include "editor/flows/win32/ConditionDialog.h"
#include "editor/flows/win32/DistanceCondDialogIds.h"

class cDistanceCondDialog : public cConditionDialog {
public:
    static constexpr WORD kTemplate = IDD_COND_DISTANCE;
    explicit cDistanceCondDialog(const Open& open);
};
