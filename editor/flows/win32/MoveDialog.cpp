/*
 * Gives the movement dialogs their shared groups, each bound to the move record in the command's
 * working copy. A derived dialog calls the Bind methods for the groups it has, and the Update
 * methods then enable controls from what is shown at that moment. Controls that were not bound
 * count as unchecked or as no mode, so the rules also work for dialogs with fewer groups. OnOK
 * checks distance against speed before the base class stores anything.
 */
#include "editor/flows/win32/MoveDialog.h"

#include "common/util/MesBox.h"
#include "editor/flows/MoveRatio.h"
#include "editor/framework/NameList.h"
#include "game/data/records/Database.h"
#include "game/data/records/MoveShotVocabulary.h"

cMoveDialog::cMoveDialog(WORD wResID, const Open& open)
    : cCommandDialog(wResID, open)
{
    // A new command starts from a fresh record whatever the copy held.
    if (IsNew())
        m_Work.CreateEdMove();
    // Taken after CreateEdMove, since the pointer and the controls bound through Move() refer to
    // this very record. Replacing the record later would leave them pointing at the old one.
    m_lpMove = &WorkMove();
}

// BindSpeedDistanceGroup calls this itself; a dialog that called both would bind the same ids
// twice.
void cMoveDialog::BindAnimeGroup()
{
    BindCheck(IDC_MOVE_NO_ANIME, &Move().m_bNoMoveAnime);
    MakeNameList(m_AnimeNames, Database.m_Animes, "なし", 0, 2, 0);
    BindCombo(IDC_CMD_ANIME, &m_Work.m_sAnime, &m_AnimeNames, 0);
}

void cMoveDialog::BindSpeedDistanceGroup()
{
    cEdMove& m = Move();
    m_bRatioCheck = true;
    m_lpMode = BindCombo(IDC_MOVE_SPEC_MODE, &m.m_bySpecMode, SpecModeNames, 0);
    m_lpSpeed = BindValue(IDC_MOVE_SPEED, &m.m_sSpeed, -200, 200, IDC_MOVE_SPEED_SPIN);
    BindValue(IDC_MOVE_SPEED_CLONE, &m.m_sSpeedPerClone, -200, 200, IDC_MOVE_SPEED_CLONE_SPIN);
    m_lpDistance = BindValue(IDC_MOVE_DISTANCE, &m.m_sDistance, 1, 64, IDC_MOVE_DISTANCE_SPIN);
    BindValue(IDC_MOVE_DISTANCE_CLONE, &m.m_sDistancePerClone, -40, 40, IDC_MOVE_DISTANCE_CLONE_SPIN);
    m_lpUnit = BindCombo(IDC_MOVE_UNIT, &m.m_byDistanceUnit, DistanceUnitNames, 0);
    m_lpRatio = BindLabel(IDC_MOVE_RATIO);
    BindLabel(IDC_MOVE_RATIO_NOTE);
    BindCheck(IDC_MOVE_INERTIA, &m.m_bInertia);
    BindValue(IDC_MOVE_MAX_SPEED, &m.m_sMaxSpeed, 0, 200, IDC_MOVE_MAX_SPEED_SPIN);
    BindValue(IDC_MOVE_TURN_FACTOR, &m.m_dTurnCorrection, 0.0, 9.9, IDC_MOVE_TURN_FACTOR_SPIN, 0.1);
    BindAnimeGroup();
}

void cMoveDialog::BindTargetOffsets()
{
    cEdMove& m = Move();
    BindValue(IDC_MOVE_TARGET_X, &m.m_sTargetX, -640, 640, IDC_MOVE_TARGET_X_SPIN);
    BindValue(IDC_MOVE_TARGET_X_DOT, &m.m_sTargetXDot, -640, 640, IDC_MOVE_TARGET_X_DOT_SPIN);
    BindCheck(IDC_MOVE_MIRROR_X, &m.m_bMirrorX);
    BindValue(IDC_MOVE_TARGET_Y, &m.m_sTargetY, -640, 640, IDC_MOVE_TARGET_Y_SPIN);
    BindValue(IDC_MOVE_TARGET_Y_DOT, &m.m_sTargetYDot, -640, 640, IDC_MOVE_TARGET_Y_DOT_SPIN);
    BindCheck(IDC_MOVE_MIRROR_Y, &m.m_bMirrorY);
}

void cMoveDialog::BindAngle()
{
    cEdMove& m = Move();
    BindValue(IDC_MOVE_ANGLE, &m.m_sAngle, -7200, 7200, IDC_MOVE_ANGLE_SPIN);
    BindValue(IDC_MOVE_ANGLE_CLONE, &m.m_sAnglePerClone, -7200, 7200, IDC_MOVE_ANGLE_CLONE_SPIN);
    BindCheck(IDC_MOVE_MIRROR_ROTATION, &m.m_bMirrorRotation);
}

int32_t cMoveDialog::ShownMode() const { return m_lpMode ? m_lpMode->GetCurSel() : -1; }

int32_t cMoveDialog::Checked(WORD wID)
{
    auto* c = CtrlOf<cCheckCtrl<int8_t>>(wID);
    return c ? c->GetCheck() : 0;
}

void cMoveDialog::UpdateSpeedDistanceRules()
{
    const int32_t mode = ShownMode();
    // Each mode leaves out one quantity: 0 uses time and speed, 1 time and distance, 2 speed and
    // distance. Without a mode combo the mode is -1, so all three stay enabled and the ratio
    // labels are hidden.
    const int32_t time = mode != 2, speed = mode != 1, distance = mode != 0;
    EnableItem(IDC_CMD_TIME, time);
    EnableItem(IDC_CMD_TIME_CLONE, time);
    EnableItem(IDC_MOVE_SPEED, speed);
    EnableItem(IDC_MOVE_SPEED_CLONE, speed);
    EnableItem(IDC_MOVE_DISTANCE, distance);
    EnableItem(IDC_MOVE_DISTANCE_CLONE, distance);
    EnableItem(IDC_MOVE_UNIT, distance);
    ShowItem(IDC_MOVE_RATIO, mode == 2);
    ShowItem(IDC_MOVE_RATIO_NOTE, mode == 2);
    if (mode == 2 && m_lpRatio) {
        // Read from the edits rather than the record, so the label follows typing that has not
        // been stored yet.
        const cString text = DistanceSpeedRatioText(ShownValue(m_lpDistance), ShownValue(m_lpSpeed),
                                                    static_cast<int8_t>(m_lpUnit ? m_lpUnit->GetCurSel() : 0));
        m_lpRatio->SetText(text.c_str());
    }
    const int32_t inertia = Checked(IDC_MOVE_INERTIA);
    EnableItem(IDC_MOVE_MAX_SPEED, inertia);
    EnableItem(IDC_MOVE_TURN_FACTOR, inertia);
    UpdateAnimeRule();
}

void cMoveDialog::UpdateAnimeRule() { EnableItem(IDC_CMD_ANIME, Checked(IDC_MOVE_NO_ANIME)); }

void cMoveDialog::OnOK()
{
    // Tests the same shown values as the ratio label, because the check runs before the base
    // class's OnOK. In modes 0 and 1 one of the two is greyed, so their ratio is not tested.
    if (m_bRatioCheck && ShownMode() == 2 &&
        !CheckDistanceSpeedRatio(ShownValue(m_lpDistance), ShownValue(m_lpSpeed),
                                 static_cast<int8_t>(m_lpUnit ? m_lpUnit->GetCurSel() : 0))) {
        // Nothing stored: the author mends the values or cancels.
        ErrBox(kDistanceSpeedRatioError);
        return;
    }
    cCommandDialog::OnOK();
}
