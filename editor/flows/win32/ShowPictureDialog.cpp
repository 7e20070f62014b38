/*
 * Edits a picture command: the constructor sets defaults and ties the controls to parameters 0 to
 * 13, UpdateCtrls opens or greys them by picture, place and duration, and OnOK stores the result.
 * The pause box links the last two: some durations force its state in UpdateCtrls, and OnOK
 * derives the parallel flag from it.
 */
#include "editor/flows/win32/ShowPictureDialog.h"

#include "editor/framework/NameList.h"
#include "game/data/records/Database.h"
#include "game/data/records/FlowVocabulary.h"

namespace {
constexpr int32_t kErase = 0;          // "ピクチャーの消去(ID非設定なら全消去)"
constexpr int32_t kScreenPoint = 3;    // "画面座標で指定"
constexpr int32_t kStagePoint = 4;     // "ステージ座標で指定"
constexpr int32_t kUntilKey = 0;       // "進行キーが押されるまで表示"
constexpr int32_t kUntilStageEnd = 1;  // "ステージ終了まで表示"
// Named because the binding and OnOK must use the same slot.
constexpr int32_t kPauseParam = 10;
} // namespace

cShowPictureDialog::cShowPictureDialog(const Open& open)
    : cCommandDialog(kTemplate, open)
{
    cCommandParams& p = m_Work.m_Params;
    if (IsNew()) {
        m_Work.m_sTime = 0;
        m_Work.m_bParallel = 1;
        p.At(0) = 1;
        p.At(6) = 1;
        p.At(7) = 100;
        p.At(9) = 10;
        p.At(11) = 0;
        p.At(12) = 0;
        p.At(13) = 0;
    }
    // Entry 0 is the erase text, matching kErase in UpdateCtrls.
    MakeNameList(m_Names, Database.m_Pictures, "ピクチャーの消去(ID非設定なら全消去)", 0, 3, 0);
    m_lpPicture = BindCombo(IDC_PICTURE_PICTURE, &p.At(0), &m_Names, 0);
    m_lpIdOn = BindCheck(IDC_PICTURE_ID_ON, &p.At(12));
    BindValue(IDC_PICTURE_ID, &p.At(13), 0, 999, IDC_PICTURE_ID_SPIN);
    m_lpPlace = BindCombo(IDC_PICTURE_PLACE, &p.At(1), EffectPlaceNames, 0);
    BindValue(IDC_PICTURE_X, &p.At(2), 0, 511, IDC_PICTURE_X_SPIN);
    BindValue(IDC_PICTURE_DX, &p.At(4), -999, 999, IDC_PICTURE_DX_SPIN);
    BindValue(IDC_PICTURE_Y, &p.At(3), 0, 511, IDC_PICTURE_Y_SPIN);
    BindValue(IDC_PICTURE_DY, &p.At(5), -999, 999, IDC_PICTURE_DY_SPIN);
    BindCheck(IDC_PICTURE_FRONT, &p.At(6));
    BindCheck(IDC_PICTURE_FOLLOW_SCREEN, &p.At(11));
    BindValue(IDC_PICTURE_SCALE, &p.At(7), 1, 1000, IDC_PICTURE_SCALE_SPIN);
    m_lpDuration = BindCombo(IDC_PICTURE_DURATION, &p.At(8), PictureDurationNames, 0);
    BindValue(IDC_PICTURE_TIME, &p.At(9), 1, 9999, IDC_PICTURE_TIME_SPIN);
    m_lpPause = BindCheck(IDC_PICTURE_PAUSE, &p.At(kPauseParam));
}

void cShowPictureDialog::UpdateCtrls()
{
    if (m_lpPicture->GetCurSel() != kErase) {
        // X, Y, screen following, time and pause are missing from this list because they depend on
        // the place or duration and are set one by one below.
        for (WORD id : {IDC_PICTURE_PLACE, IDC_PICTURE_DX, IDC_PICTURE_DY, IDC_PICTURE_FRONT, IDC_PICTURE_SCALE,
                        IDC_PICTURE_DURATION})
            EnableItem(id, 1);
        const int32_t place = m_lpPlace->GetCurSel();
        const int32_t point = place == kScreenPoint || place == kStagePoint;
        EnableItem(IDC_PICTURE_X, point);
        EnableItem(IDC_PICTURE_Y, point);
        const int32_t duration = m_lpDuration->GetCurSel();
        if (duration == kUntilKey || duration == kUntilStageEnd) {
            // Waiting for the key pauses the flow; until the stage ends it
            // never could.
            EnableItem(IDC_PICTURE_FOLLOW_SCREEN, duration == kUntilStageEnd);
            EnableItem(IDC_PICTURE_TIME, 0);
            EnableItem(IDC_PICTURE_PAUSE, 0);
            // The user cannot reach the greyed box, so its state is set here. Duration 0 ticks it,
            // which makes OnOK store parallel 0; duration 1 clears it, which gives parallel 1.
            m_lpPause->SetCheck(duration == kUntilKey ? 1 : 0);
        } else {
            // Any other duration leaves the pause to the user. The box keeps its last state, so
            // after a switch from duration 0 it is still ticked.
            EnableItem(IDC_PICTURE_FOLLOW_SCREEN, 1);
            EnableItem(IDC_PICTURE_TIME, 1);
            EnableItem(IDC_PICTURE_PAUSE, 1);
        }
    } else {
        for (WORD id : {IDC_PICTURE_PLACE, IDC_PICTURE_X, IDC_PICTURE_Y, IDC_PICTURE_DX, IDC_PICTURE_DY,
                        IDC_PICTURE_FRONT, IDC_PICTURE_FOLLOW_SCREEN, IDC_PICTURE_SCALE, IDC_PICTURE_DURATION,
                        IDC_PICTURE_TIME, IDC_PICTURE_PAUSE})
            EnableItem(id, 0);
    }
    // Outside the branch on purpose: the ID matters for erasing too, where leaving it unset means
    // that all pictures are erased.
    EnableItem(IDC_PICTURE_ID, m_lpIdOn->GetCheck());
}

void cShowPictureDialog::OnOK()
{
    // Must come before the next line, which reads the pause parameter from the working copy and
    // not from the box. A failed Store makes End receive 0.
    AllCtrlToData();
    m_Work.m_bParallel = m_Work.m_Params.At(kPauseParam) == 0 ? 1 : 0;
    End(Store() ? 1 : 0);
}
