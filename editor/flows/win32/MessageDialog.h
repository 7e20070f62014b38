// The edit dialog of the message command (kind 19 "メッセージ",
// IDD_MESSAGE_COMMAND): the text (at most 39 lines of 29 characters, 4096
// bytes) with the variables it may show, its window's place and how long it
// stays, in the command's text and parameters 0 to 16. Two variable lists
// (common and stage) are there to look names up and rename them; they store
// nothing. A message that pauses the game cannot run in parallel: OK sets
// the parallel flag from "一時停止" (on without it). No time fields.
#pragma once
#include <cstdint>

#include "editor/flows/win32/CommandDialog.h"
#include "editor/flows/win32/MessageDialogIds.h"
#include "game/data/records/EdStageParts.h"

class cMessageDialog : public cCommandDialog {
public:
    static constexpr WORD kTemplate = IDD_MESSAGE_COMMAND;
    explicit cMessageDialog(const Open& open);
    // Erasing greys the text and the layout; the variables' update and the
    // coordinates, the time and the pause follow their choices.
    void UpdateCtrls() override;

    cCheckedVector<cString> m_CommonNames;   // the rows of the two variable lists
    cCheckedVector<cString> m_StageNames;

protected:
    // The parallel flag from the pause, then stored.
    void OnOK() override;

private:
    // The variable chosen in wComboID renamed; its list shown again. 1 when renamed.
    int32_t Rename(WORD wComboID, WORD wButtonID, cCheckedVector<cEdValInfo>& names, cCheckedVector<cString>& list);

    int16_t m_sCommonVar = 1;   // the variables chosen in the lists (not stored)
    int16_t m_sStageVar = 1;
    cComboCtrl<int32_t>* m_lpPosition = nullptr;
    cComboCtrl<int32_t>* m_lpDuration = nullptr;
    cCheckCtrl<int32_t>* m_lpShowVars = nullptr;
    cCheckCtrl<int32_t>* m_lpAutoUpdate = nullptr;
    cCheckCtrl<int32_t>* m_lpErase = nullptr;
    cCheckCtrl<int32_t>* m_lpIdOn = nullptr;
    cCheckCtrl<int32_t>* m_lpPause = nullptr;
};
