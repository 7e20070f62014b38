/*
 * Edits a shot command: the constructor binds the controls to the shot record and to the command's
 * own time, animation and sound fields. Simple greying rules run in UpdateCtrls, while a new
 * formation or motion goes through its own handler, which also sets up three parameter edits.
 * OnInitDialog runs those set-ups once for the stored choices and draws the first preview. The
 * preview follows the graphic field, whether it is typed in or filled by the chip picker.
 */
#include "editor/flows/win32/ShotDialog.h"

#include "common/window/win32/PictureCtrl.h"
#include "editor/data/PaletteEntryNames.h"
#include "editor/shell/graphics/win32/GraphicChipDialog.h"
#include "editor/shell/graphics/win32/EditGraphics.h"
#include "editor/shell/graphics/win32/ToolWindow.h"
#include "game/data/records/MoveShotVocabulary.h"

namespace {
constexpr int32_t kGraphicMax = 120;
// These are rows of the formation combo, compared with GetCurSel, so they must keep step with the
// order of ShotFormationNames.
constexpr int32_t kFormationStraightA = 0;
constexpr int32_t kFormationSpread = 2;
constexpr int32_t kFormationThunder = 3;   // "落雷"
constexpr int32_t kFormationBurst = 4;     // "爆発"
constexpr int32_t kFormationSurround = 5;  // "包囲"
}

cShotDialog::cShotDialog(const Open& open)
    : cShotCommandDialog(kTemplate, open)
{
    cEdShot& s = Shot();
    // Time, animation and sound belong to the command, the rest to its shot record. Fields not set
    // here keep what the fresh record holds.
    if (IsNew()) {
        s.m_sGraphic = 1;
        m_Work.m_sTime = 1;
        s.m_sSpeed = 20;
        s.m_nPower = 1;
        s.m_bPassBlocks = 1;
        s.m_byZ = 3;
        m_Work.m_sAnime = 1;
        m_Work.m_sSound = 1;
        s.m_sEffect = 1;
    }
    BindTimeControls();
    // The casts give both limits the type of the bound field, here int16_t; the plain int limits
    // of the power field further down need none.
    m_lpGraphic = BindValue(IDC_SHOT_GRAPHIC, &s.m_sGraphic, int16_t(1), int16_t(kGraphicMax), IDC_SHOT_GRAPHIC_SPIN);
    OnClick(IDC_SHOT_GRAPHIC_LIST, [this] { PickGraphic(); });
    // 16 by 16 matches the block that DrawGraphicPreview copies from the sheet, so the graphic is
    // shown at its own size.
    m_lpPreview = BindPreview(IDC_SHOT_PREVIEW, 16, 16);
    Handle(IDC_SHOT_GRAPHIC, [this] { OnPaint(); });
    BindCheck(IDC_SHOT_TRANSPARENT, &s.m_bTransparent);
    BindValue(IDC_SHOT_Z, &s.m_byZ, int8_t(0), int8_t(7), IDC_SHOT_Z_SPIN);

    m_lpFormation = BindCombo(IDC_SHOT_FORMATION, &s.m_byFormation, ShotFormationNames, 0);
    // The braces hold edits, spins and labels in that order, each listed from parameter 1 to 3.
    // ShotFormationParam supplies the definitions; the motion edits below use the same class with
    // ShotMotionParam.
    m_FormationParams.Bind(*this, s.m_sFormationParam,
                           {IDC_SHOT_FORMATION_P1, IDC_SHOT_FORMATION_P2, IDC_SHOT_FORMATION_P3},
                           {IDC_SHOT_FORMATION_P1_SPIN, IDC_SHOT_FORMATION_P2_SPIN, IDC_SHOT_FORMATION_P3_SPIN},
                           {IDC_SHOT_FORMATION_L1, IDC_SHOT_FORMATION_L2, IDC_SHOT_FORMATION_L3}, ShotFormationParam);
    // Also sets the aiming and firing-position boxes, so calling m_FormationParams.SetUp alone
    // here would leave them at the previous formation's state.
    Handle(IDC_SHOT_FORMATION, [this] { UpdateFormationParams(); });
    BindValue(IDC_SHOT_COUNT, &s.m_byCount, int8_t(1), int8_t(127), IDC_SHOT_COUNT_SPIN);
    BindValue(IDC_SHOT_CLONES, &s.m_byClones, int8_t(0), int8_t(20), IDC_SHOT_CLONES_SPIN);
    BindCombo(IDC_SHOT_DIRECTION, &s.m_byDirection, MoveDirectionNames, 0);
    BindCheck(IDC_SHOT_AIM_TARGET, &s.m_bAimAtTarget);
    BindValue(IDC_SHOT_ANGLE, &s.m_sAngle, int16_t(-7200), int16_t(7200), IDC_SHOT_ANGLE_SPIN);
    BindValue(IDC_SHOT_ANGLE_CLONE, &s.m_sAnglePerClone, int16_t(-7200), int16_t(7200), IDC_SHOT_ANGLE_CLONE_SPIN);
    BindCheck(IDC_SHOT_MIRROR_ROTATION, &s.m_bMirrorRotation);
    BindValue(IDC_SHOT_SPREAD, &s.m_sSpread, int16_t(0), int16_t(180), IDC_SHOT_SPREAD_SPIN);
    BindCheck(IDC_SHOT_OFFSET_BY_ANGLE, &s.m_bOffsetByAngle);
    BindValue(IDC_SHOT_OFFSET_X, &s.m_sOffsetX, int16_t(-640), int16_t(640), IDC_SHOT_OFFSET_X_SPIN);
    BindValue(IDC_SHOT_OFFSET_X_CLONE, &s.m_sOffsetXPerClone, int16_t(-640), int16_t(640),
              IDC_SHOT_OFFSET_X_CLONE_SPIN);
    BindCheck(IDC_SHOT_MIRROR_X, &s.m_bMirrorX);
    BindValue(IDC_SHOT_OFFSET_Y, &s.m_sOffsetY, int16_t(-640), int16_t(640), IDC_SHOT_OFFSET_Y_SPIN);
    BindValue(IDC_SHOT_OFFSET_Y_CLONE, &s.m_sOffsetYPerClone, int16_t(-640), int16_t(640),
              IDC_SHOT_OFFSET_Y_CLONE_SPIN);
    BindCheck(IDC_SHOT_MIRROR_Y, &s.m_bMirrorY);
    BindAnimeAndSound();

    BindValue(IDC_SHOT_FACTION, &s.m_byFaction, int8_t(0), int8_t(7), IDC_SHOT_FACTION_SPIN);
    BindCheck(IDC_SHOT_USER_FACTION, &s.m_bUserFaction);
    BindCombo(IDC_SHOT_GIANT, &s.m_byGiant, GiantScaleNames, 1);
    m_lpMotion = BindCombo(IDC_SHOT_MOTION, &s.m_byMotion, ShotMotionNames, 0);
    m_MotionParams.Bind(*this, s.m_sMotionParam, {IDC_SHOT_MOTION_P1, IDC_SHOT_MOTION_P2, IDC_SHOT_MOTION_P3},
                        {IDC_SHOT_MOTION_P1_SPIN, IDC_SHOT_MOTION_P2_SPIN, IDC_SHOT_MOTION_P3_SPIN},
                        {IDC_SHOT_MOTION_L1, IDC_SHOT_MOTION_L2, IDC_SHOT_MOTION_L3}, ShotMotionParam);
    Handle(IDC_SHOT_MOTION, [this] { UpdateMotionParams(); });
    BindCheck(IDC_SHOT_SCROLL_SYNC, &s.m_bScrollSync);
    BindValue(IDC_SHOT_SPEED, &s.m_sSpeed, int16_t(-200), int16_t(200), IDC_SHOT_SPEED_SPIN);
    BindValue(IDC_SHOT_SPEED_CLONE, &s.m_sSpeedPerClone, int16_t(-200), int16_t(200), IDC_SHOT_SPEED_CLONE_SPIN);
    BindCheck(IDC_SHOT_ACCEL_ON, &s.m_bAccelOn);
    BindValue(IDC_SHOT_ACCEL, &s.m_sAccel, int16_t(-200), int16_t(200), IDC_SHOT_ACCEL_SPIN);
    BindValue(IDC_SHOT_ACCEL_CLONE, &s.m_sAccelPerClone, int16_t(-200), int16_t(200), IDC_SHOT_ACCEL_CLONE_SPIN);
    BindCheck(IDC_SHOT_RANGE_ON, &s.m_bRangeOn);
    BindValue(IDC_SHOT_RANGE, &s.m_sRange, int16_t(0), int16_t(64), IDC_SHOT_RANGE_SPIN);
    BindValue(IDC_SHOT_RANGE_CLONE, &s.m_sRangePerClone, int16_t(-40), int16_t(40), IDC_SHOT_RANGE_CLONE_SPIN);
    BindCheck(IDC_SHOT_STAY_AT_END, &s.m_bStayAtEnd);
    BindCheck(IDC_SHOT_LIFETIME_ON, &s.m_bLifetimeOn);
    BindValue(IDC_SHOT_LIFETIME, &s.m_sLifetime, int16_t(1), int16_t(999), IDC_SHOT_LIFETIME_SPIN);
    BindValue(IDC_SHOT_LIFETIME_CLONE, &s.m_sLifetimePerClone, int16_t(-99), int16_t(99),
              IDC_SHOT_LIFETIME_CLONE_SPIN);
    BindCheck(IDC_SHOT_VANISH_ON_SHOT, &s.m_bVanishOnShot);
    BindValue(IDC_SHOT_VANISH_VALUE, &s.m_byVanishValue, int8_t(1), int8_t(9), IDC_SHOT_VANISH_VALUE_SPIN);
    BindCheck(IDC_SHOT_PASS_BLOCKS, &s.m_bPassBlocks);
    BindCheck(IDC_SHOT_PASS_CHARAS, &s.m_bPassCharas);
    BindCheck(IDC_SHOT_PASS_BLOCK_CHARAS, &s.m_bPassBlockCharas);
    BindValue(IDC_SHOT_POWER, &s.m_nPower, -999999, 999999, IDC_SHOT_POWER_SPIN);
    BindValue(IDC_SHOT_IMPACT, &s.m_byImpact, int8_t(-20), int8_t(20), IDC_SHOT_IMPACT_SPIN);
    BindEffect();
    // Sets the two combo pointers that UpdateItemRule tests; until this has run, that rule does
    // nothing.
    BindItemChoice();
}

void cShotDialog::UpdateCtrls()
{
    // The one inverted rule: a ticked box greys the number here, while the boxes below open their
    // fields.
    EnableItem(IDC_SHOT_FACTION, !Checked(IDC_SHOT_USER_FACTION));
    const int32_t accel = Checked(IDC_SHOT_ACCEL_ON);
    EnableItem(IDC_SHOT_ACCEL, accel);
    EnableItem(IDC_SHOT_ACCEL_CLONE, accel);
    const int32_t range = Checked(IDC_SHOT_RANGE_ON);
    EnableItem(IDC_SHOT_RANGE, range);
    EnableItem(IDC_SHOT_RANGE_CLONE, range);
    EnableItem(IDC_SHOT_STAY_AT_END, range);
    const int32_t lifetime = Checked(IDC_SHOT_LIFETIME_ON);
    EnableItem(IDC_SHOT_LIFETIME, lifetime);
    EnableItem(IDC_SHOT_LIFETIME_CLONE, lifetime);
    EnableItem(IDC_SHOT_VANISH_VALUE, Checked(IDC_SHOT_VANISH_ON_SHOT));
    // Refills the item list on every update, even when something else changed. The choice survives
    // because RefillEntries looks up the number shown before and selects it again.
    UpdateItemRule();
}

void cShotDialog::UpdateFormationParams()
{
    // Without a combo f is -1, which matches none of the formations below: the aiming box is open,
    // the firing-position box grey, and SetUp gets "nothing chosen".
    const int32_t f = m_lpFormation ? m_lpFormation->GetCurSel() : -1;
    auto* aim = CtrlOf<cCheckCtrl<int8_t>>(IDC_SHOT_AIM_TARGET);
    if (aim) {
        // "落雷" and "包囲" always aim at the target, "爆発" never does.
        if (f == kFormationThunder || f == kFormationSurround || f == kFormationBurst) {
            // Formations 3 and 5 force the tick on, 4 forces it off, and the box is greyed so the
            // user cannot undo it. Going from 3 to 2 opens the box again but leaves the tick as it
            // was forced.
            aim->SetCheck(f == kFormationBurst ? 0 : 1);
            EnableItem(IDC_SHOT_AIM_TARGET, 0);
        } else {
            EnableItem(IDC_SHOT_AIM_TARGET, 1);
        }
    }
    // Open for formations 0 and 2 only. The tick itself is not touched, unlike that of the aiming
    // box.
    EnableItem(IDC_SHOT_OFFSET_BY_ANGLE, f == kFormationStraightA || f == kFormationSpread);
    m_FormationParams.SetUp(f);
}

void cShotDialog::UpdateMotionParams() { m_MotionParams.SetUp(m_lpMotion ? m_lpMotion->GetCurSel() : -1); }

LRESULT cShotDialog::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    // The base class goes first, since the set-ups work on the dialog's controls and the preview
    // is skipped until m_bInitialised is set. The set-ups are needed here because their handlers
    // run only on a choice, and until then the edits have the general range 0 to 999.
    const LRESULT r = cShotCommandDialog::OnInitDialog(wParam, lParam);
    UpdateFormationParams();
    UpdateMotionParams();
    OnPaint();
    return r;
}

// Also called directly when the graphic number changes, so it must not depend on a paint message
// being under way.
void cShotDialog::OnPaint() { DrawGraphicPreview(IDC_SHOT_PREVIEW); }

void cShotDialog::DrawGraphicPreview(WORD wID)
{
    // A paint may arrive before the controls are ready, and an ID other than the preview's own is
    // ignored.
    if (!m_bInitialised || !m_lpPreview || m_lpPreview->m_wID != wID || !m_lpGraphic)
        return;
    cGdiSurface& s = m_lpPreview->m_Surface[1];
    if (!s.m_hDC)
        return;
    // Cleared first because the masked copy need not cover every pixel; parts of the previous
    // graphic would otherwise remain. If the sheet has no device context, this empty square is
    // what gets shown.
    s.Fill(0);
    const cGdiSurface& sheet = EditGraphics[kSheetShot].m_Surface;
    if (sheet.m_hDC) {
        int32_t x = 0, y = 0;
        // Turns the graphic number into the left and top position of its 16 by 16 block on the
        // shot sheet.
        ShotGraphicSource(m_lpGraphic->GetValue(), x, y);
        s.BltMask(0, 0, 16, 16, sheet, x, y, 0);
    }
    ShowSurface(m_lpPreview->m_hWnd, s);
}

void cShotDialog::PickGraphic()
{
    if (!m_lpGraphic)
        return;
    // The picker works on a local copy, so the field changes only when it returns nonzero. The
    // copy also hands it the current number to start from.
    int16_t v = m_lpGraphic->GetValue();
    if (GraphicChipPicker(&v, kChipShots, this, CtrlOf<cButtonCtrl>(IDC_SHOT_GRAPHIC_LIST))) {
        m_lpGraphic->SetValueEx(v, true);
        OnPaint();
    }
}
