// The edit dialog of the direction command (kind 9 "向き変更",
// IDD_CHANGE_DIRECTION_COMMAND): the facing to take (parameter 0), the time
// fields, an animation and a sound, which plays when chosen. A new one turns
// away from the side a block last hit, in 1/10 s.
#pragma once
#include "editor/flows/win32/CommandDialog.h"
#include "editor/flows/win32/ChangeDirectionDialogIds.h"

class cChangeDirectionDialog : public cCommandDialog {
public:
    static constexpr WORD kTemplate = IDD_CHANGE_DIRECTION_COMMAND;
    explicit cChangeDirectionDialog(const Open& open);

private:
    cCheckedVector<cString> m_AnimeNames, m_SoundNames;
};
