// The edit dialogs of the sound and music commands (kinds 34 "効果音の再生"
// and 35 "BGMの再生"; also item effects 19 and 20). Choosing a sound plays it
// in the editor's sound preview; "再生" plays the chosen music through the
// music manager. Whatever the dialog started stops when it ends, however it
// ends. No time fields: a new one runs in parallel with run time 0 on
// record 1.
#pragma once
#include "editor/flows/win32/CommandDialog.h"
#include "editor/flows/win32/PlayBgmDialogIds.h"
#include "editor/flows/win32/PlaySoundDialogIds.h"

class cPlaySoundDialog : public cCommandDialog {
public:
    static constexpr WORD kTemplate = IDD_PLAY_SOUND_COMMAND;
    explicit cPlaySoundDialog(const Open& open);
    ~cPlaySoundDialog() override;

    cCheckedVector<cString> m_Names;

protected:
    bool OnEndCommand(WORD wID, WORD wCode) override;
};

class cPlayBgmDialog : public cCommandDialog {
public:
    static constexpr WORD kTemplate = IDD_PLAY_BGM_COMMAND;
    explicit cPlayBgmDialog(const Open& open);
    ~cPlayBgmDialog() override;

    cCheckedVector<cString> m_Names;

protected:
    bool OnEndCommand(WORD wID, WORD wCode) override;

private:
    // The chosen music as song 0 of the music manager, looping, from its
    // start; nothing for "BGMの停止" or a number past the table.
    void Preview();

    cComboCtrl<int32_t>* m_lpBgm = nullptr;
    int32_t m_bPlayed = 0;
};
