// The edit dialog of the jump command (kind 10 "ジャンプ", IDD_JUMP_COMMAND):
// the jump type and the heights, with the inertia speeds of the high and the
// low jump (parameters 0 to 4), an animation and a sound, which plays when
// chosen. It shows no time fields: a new jump runs in parallel for 1/10 s,
// and an existing one keeps its own.
#pragma once
#include "editor/flows/win32/CommandDialog.h"
#include "editor/flows/win32/JumpDialogIds.h"

class cJumpDialog : public cCommandDialog {
public:
    static constexpr WORD kTemplate = IDD_JUMP_COMMAND;
    explicit cJumpDialog(const Open& open);
    // The speeds and the low jump only by inertia speed (type 2).
    void UpdateCtrls() override;

private:
    cComboCtrl<int32_t>* m_lpType = nullptr;
    cCheckedVector<cString> m_AnimeNames, m_SoundNames;
};
