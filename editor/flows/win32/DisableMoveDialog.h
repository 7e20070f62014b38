// The edit dialog of kind 8 "移動の無効化" (IDD_DISABLE_MOVE_COMMAND): the
// shared time fields; the command keeps a move record that no control edits
// (made for a new command). A new one lasts 1/10 s.
#pragma once
#include "editor/flows/win32/MoveDialog.h"
#include "editor/flows/win32/DisableMoveDialogIds.h"

class cDisableMoveDialog : public cMoveDialog {
public:
    static constexpr WORD kTemplate = IDD_DISABLE_MOVE_COMMAND;
    explicit cDisableMoveDialog(const Open& open);
};
