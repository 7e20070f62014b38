// The edit dialog of the graphic change command (kind 25 "グラフィックの変更";
// also item effect 10): a graphic kind, number and offset in parameters 0 ..
// 2, with the chip picker and a preview drawn as the stage editor draws a
// chara with them. No time fields: a new one runs in parallel with run time
// 0 and shows chara graphic 1, offset 0.
#pragma once
#include <cstdint>

#include "common/window/win32/PictureCtrl.h"
#include "editor/flows/win32/ChangeGraphicDialogIds.h"
#include "editor/flows/win32/CommandDialog.h"

class cChangeGraphicDialog : public cCommandDialog {
public:
    static constexpr WORD kTemplate = IDD_CHANGE_GRAPHIC_COMMAND;
    explicit cChangeGraphicDialog(const Open& open);
    // The number's and the offset's ranges follow the kind; then the preview.
    void UpdateCtrls() override;
    void OnPaint() override;
    // The controls' current graphic into the preview control wID.
    void DrawPreview(WORD wID);

private:
    void PickGraphic();

    // The kind the ranges were last set for; none yet at first (not -1:
    // that is the kind combo with no entry, a stored kind past the table).
    int32_t m_nRangedKind = INT32_MIN;
    cComboCtrl<int32_t>* m_lpKind = nullptr;
    cEditValCtrl<int32_t>* m_lpNumber = nullptr;
    cEditValCtrl<int32_t>* m_lpOffset = nullptr;
    cPictureCtrl* m_lpPreview = nullptr;
};
