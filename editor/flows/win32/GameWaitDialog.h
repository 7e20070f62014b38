// The edit dialog of the game wait command (kind 18 "ゲームウエイト",
// IDD_GAME_WAIT_COMMAND): how long the whole game waits, in 1/10 s, kept in
// parameter 0 (not in the command's run time). No time fields: a new game
// wait is not parallel and has run time 0.
#pragma once
#include "editor/flows/win32/CommandDialog.h"
#include "editor/flows/win32/GameWaitDialogIds.h"

class cGameWaitDialog : public cCommandDialog {
public:
    static constexpr WORD kTemplate = IDD_GAME_WAIT_COMMAND;
    explicit cGameWaitDialog(const Open& open);
};
