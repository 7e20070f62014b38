// The edit dialog of the item acquisition command (kind 24 "アイテムの取得",
// IDD_GET_ITEM_COMMAND): an item of the common or the stage palette, in
// parameters 0 and 1 (items from 1). A common palette entry's sheet offers
// only the common palette. The note on flow changes shows only when the
// command is edited from a chara's flow page. No time fields: a new one runs
// in parallel with run time 0 and gives item 1.
#pragma once
#include "editor/flows/win32/CommandDialog.h"
#include "editor/flows/win32/GetItemDialogIds.h"

class cGetItemDialog : public cCommandDialog {
public:
    static constexpr WORD kTemplate = IDD_GET_ITEM_COMMAND;
    explicit cGetItemDialog(const Open& open);
    // Shows the note where it applies.
    LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    // The item list follows the chosen palette.
    void UpdateCtrls() override;

    cCheckedVector<cString> m_ItemNames;

private:
    int32_t m_nListed = 0;   // the palette m_ItemNames lists: 0 common, 1 stage
    cComboCtrl<int32_t>* m_lpPalette = nullptr;
};
