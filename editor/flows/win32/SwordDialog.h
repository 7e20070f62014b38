// The edit dialog of the sword command (kind 12 "ソード", IDD_SWORD_COMMAND):
// the sword stroke over the command's shot record (sword type, faction,
// power, impact, effect, item and display). Its time is the chosen sword
// type's duration, shown in a greyed edit and stored on OK.
#pragma once
#include "editor/flows/win32/ShotCommandDialog.h"
#include "editor/flows/win32/SwordDialogIds.h"

class cSwordDialog : public cShotCommandDialog {
public:
    static constexpr WORD kTemplate = IDD_SWORD_COMMAND;
    explicit cSwordDialog(const Open& open);
    // The faction edit against "使用者と同じ", the item list against its palette.
    void UpdateCtrls() override;
    // The time edit shows the chosen sword type's duration.
    void UpdateTimeFromSwordType();
    LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam) override;

private:
    cComboCtrl<int8_t>* m_lpType = nullptr;
    cEditValCtrl<int16_t>* m_lpTime = nullptr;
    cCheckedVector<cString> m_TypeNames;
};
