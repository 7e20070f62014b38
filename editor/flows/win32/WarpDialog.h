// The edit dialog of the warp command (kind 20 "ワープ", IDD_WARP_COMMAND),
// bound to the command's move record: a jump by direction and distance
// (from oneself or from the target) or to a point. No time fields: a new
// warp runs in parallel with run time 0, 2 hbl far, its X not mirrored.
#pragma once
#include "editor/flows/win32/CommandDialog.h"
#include "editor/flows/win32/WarpDialogIds.h"

class cWarpDialog : public cCommandDialog {
public:
    static constexpr WORD kTemplate = IDD_WARP_COMMAND;
    explicit cWarpDialog(const Open& open);
    // Direction and distance, or the point; a point's mirror boxes only for
    // relative coordinates (cleared otherwise).
    void UpdateCtrls() override;

private:
    cComboCtrl<int8_t>* m_lpMode = nullptr;
    cComboCtrl<int8_t>* m_lpCoord = nullptr;
};
