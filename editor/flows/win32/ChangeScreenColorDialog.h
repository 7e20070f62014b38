// The edit dialog of the screen colour command (kind 32 "画面の色を変更";
// also item effect 17): a colour and its strength on sliders, a return to
// the normal colour, the time of the change and flashes, in parameters 0 ..
// 7, with a sample of the colour. No time fields of the frame: a new one
// runs in parallel with run time 0.
#pragma once
#include "common/window/win32/PictureCtrl.h"
#include "editor/flows/win32/ChangeScreenColorDialogIds.h"
#include "editor/flows/win32/CommandDialog.h"

class cChangeScreenColorDialog : public cCommandDialog {
public:
    static constexpr WORD kTemplate = IDD_CHANGE_SCREEN_COLOR_COMMAND;
    explicit cChangeScreenColorDialog(const Open& open);
    // Returning to the normal colour greys the colour and the flashes; the
    // flash count follows its box.
    void UpdateCtrls() override;
    // The sample in the colour the three colour sliders show.
    void OnPaint() override;
    LRESULT MsgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    cSliderCtrl* m_lpColor[3] = {};
    cCheckCtrl<int32_t>* m_lpReset = nullptr;
    cCheckCtrl<int32_t>* m_lpFlash = nullptr;
    cPictureCtrl* m_lpSample = nullptr;
};
