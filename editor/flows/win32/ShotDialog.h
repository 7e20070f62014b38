// The edit dialog of the shot command (kind 11 "ショット", IDD_SHOT_COMMAND):
// how many shots leave the chara, in which formation and direction, how
// each looks (with a preview of its graphic), moves (one of the motions with
// up to three parameters) and hits.
#pragma once
#include "editor/flows/win32/ShotCommandDialog.h"

class cPictureCtrl;

class cShotDialog : public cShotCommandDialog {
public:
    static constexpr WORD kTemplate = IDD_SHOT_COMMAND;
    explicit cShotDialog(const Open& open);
    // The faction, acceleration, range, lifetime, vanish value and item rules.
    void UpdateCtrls() override;
    // The parameter edits of the chosen formation (with the aiming and
    // firing-position boxes it allows) and of the chosen motion.
    void UpdateFormationParams();
    void UpdateMotionParams();
    // Graphic n of the shot sheet into the picture control.
    void DrawGraphicPreview(WORD wID);
    void OnPaint() override;
    LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam) override;

private:
    void PickGraphic();

    cEditValCtrl<int16_t>* m_lpGraphic = nullptr;
    cPictureCtrl* m_lpPreview = nullptr;
    cComboCtrl<int8_t>* m_lpFormation = nullptr;
    cComboCtrl<int8_t>* m_lpMotion = nullptr;
    cShotParamEdits m_FormationParams, m_MotionParams;
};
