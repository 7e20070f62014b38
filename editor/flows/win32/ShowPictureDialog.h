// The edit dialog of the picture command (kind 31 "ピクチャーの表示"; also
// item effect 16): a picture record, or record 0 to erase pictures (all, or
// those of an ID), shown at a place, offset and scale for a time, in
// parameters 0 .. 13. No time fields of the frame: the pause box decides the
// parallel flag on OK. A new one shows picture 1 in front of the charas at
// 100 % until a key is pressed (time 10 when timed).
#pragma once
#include "editor/flows/win32/CommandDialog.h"
#include "editor/flows/win32/ShowPictureDialogIds.h"

class cShowPictureDialog : public cCommandDialog {
public:
    static constexpr WORD kTemplate = IDD_SHOW_PICTURE_COMMAND;
    explicit cShowPictureDialog(const Open& open);
    // Erasing greys the layout; the display time sets the pause; the ID
    // edit follows its box.
    void UpdateCtrls() override;

    cCheckedVector<cString> m_Names;

protected:
    void OnOK() override;

private:
    cComboCtrl<int32_t>* m_lpPicture = nullptr;
    cComboCtrl<int32_t>* m_lpPlace = nullptr;
    cComboCtrl<int32_t>* m_lpDuration = nullptr;
    cCheckCtrl<int32_t>* m_lpPause = nullptr;
    cCheckCtrl<int32_t>* m_lpIdOn = nullptr;
};
