// The edit dialogs of the animation set change, animation, chara effect and
// screen effect commands (kinds 26, 27, 29 and 30; also item effects 11,
// 12, 14 and 15): a database record chosen by name in parameter 0, the two
// effects also a run mode and a loop. No time fields: a new one runs in
// parallel with run time 0, on animation set record 0 or record 1 of the
// other tables.
#pragma once
#include "editor/flows/win32/ChangeAnimeSetDialogIds.h"
#include "editor/flows/win32/CommandDialog.h"
#include "editor/flows/win32/RunAnimeDialogIds.h"
#include "editor/flows/win32/RunCharaEffectDialogIds.h"
#include "editor/flows/win32/RunScreenEffectDialogIds.h"

class cChangeAnimeSetDialog : public cCommandDialog {
public:
    static constexpr WORD kTemplate = IDD_CHANGE_ANIME_SET_COMMAND;
    explicit cChangeAnimeSetDialog(const Open& open);
    cCheckedVector<cString> m_Names;
};

class cRunAnimeDialog : public cCommandDialog {
public:
    static constexpr WORD kTemplate = IDD_RUN_ANIME_COMMAND;
    explicit cRunAnimeDialog(const Open& open);
    cCheckedVector<cString> m_Names;
};

class cRunCharaEffectDialog : public cCommandDialog {
public:
    static constexpr WORD kTemplate = IDD_RUN_CHARA_EFFECT_COMMAND;
    explicit cRunCharaEffectDialog(const Open& open);
    cCheckedVector<cString> m_Names;
};

class cRunScreenEffectDialog : public cCommandDialog {
public:
    static constexpr WORD kTemplate = IDD_RUN_SCREEN_EFFECT_COMMAND;
    explicit cRunScreenEffectDialog(const Open& open);
    cCheckedVector<cString> m_Names;
};
