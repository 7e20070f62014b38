// The edit dialog of the background command (kind 33 "背景の変更"; also item
// effect 18): a background layer 1 .. 8 shown, hidden or toggled, in
// parameters 0 and 1. No time fields: a new one runs in parallel with run
// time 0 on layer 1.
#pragma once
#include "editor/flows/win32/ChangeBackgroundDialogIds.h"
#include "editor/flows/win32/CommandDialog.h"

class cChangeBackgroundDialog : public cCommandDialog {
public:
    static constexpr WORD kTemplate = IDD_CHANGE_BACKGROUND_COMMAND;
    explicit cChangeBackgroundDialog(const Open& open);
};
