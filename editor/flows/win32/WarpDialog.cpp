/*
 * Binds the dialog to the move record inside the command's working copy, then greys whichever half
 * of the controls the chosen mode doesn't use. Both the mode and the coordinate combo are kept as
 * members, because their current selections decide what is enabled.
 */
#include "editor/flows/win32/WarpDialog.h"

#include "game/data/records/EdMove.h"
#include "game/data/records/MoveShotVocabulary.h"

namespace {
constexpr int32_t kToPoint = 2;   // "目標座標で指定"
constexpr int32_t kRelative = 0;  // "相対座標"
}

cWarpDialog::cWarpDialog(const Open& open)
    : cCommandDialog(kTemplate, open)
{
    if (IsNew()) {
        m_Work.m_sTime = 0;
        m_Work.m_bParallel = 1;
        // The record has to exist before its distance and mirror fields can be set, and before the
        // bindings below take addresses inside it.
        m_Work.CreateEdMove();
        m_Work.m_pMove->m_sDistance = 2;
        m_Work.m_pMove->m_bMirrorX = 0;
    }
    cEdMove& m = WorkMove();
    m_lpMode = BindCombo(IDC_WARP_MODE, &m.m_byTargetMode, WarpTargetModeNames, 0);
    BindCombo(IDC_WARP_DIRECTION, &m.m_byDirection, MoveDirectionNames, 0);
    BindValue(IDC_WARP_DISTANCE, &m.m_sDistance, 0, 64, IDC_WARP_DISTANCE_SPIN);
    BindValue(IDC_WARP_DISTANCE_CLONE, &m.m_sDistancePerClone, -40, 40, IDC_WARP_DISTANCE_CLONE_SPIN);
    m_lpCoord = BindCombo(IDC_WARP_COORD, &m.m_byCoordMode, WarpCoordModeNames, 0);
    BindValue(IDC_WARP_X, &m.m_sTargetX, -640, 640, IDC_WARP_X_SPIN);
    BindValue(IDC_WARP_X_DOT, &m.m_sTargetXDot, -640, 640, IDC_WARP_X_DOT_SPIN);
    BindCheck(IDC_WARP_MIRROR_X, &m.m_bMirrorX);
    BindValue(IDC_WARP_Y, &m.m_sTargetY, -640, 640, IDC_WARP_Y_SPIN);
    BindValue(IDC_WARP_Y_DOT, &m.m_sTargetYDot, -640, 640, IDC_WARP_Y_DOT_SPIN);
    BindCheck(IDC_WARP_MIRROR_Y, &m.m_bMirrorY);
}

void cWarpDialog::UpdateCtrls()
{
    const int32_t toPoint = m_lpMode->GetCurSel() == kToPoint;
    for (WORD id : {IDC_WARP_DIRECTION, IDC_WARP_DISTANCE, IDC_WARP_DISTANCE_CLONE})
        EnableItem(id, !toPoint);
    for (WORD id : {IDC_WARP_COORD, IDC_WARP_X, IDC_WARP_X_DOT, IDC_WARP_Y, IDC_WARP_Y_DOT})
        EnableItem(id, toPoint);
    // Mirroring needs both conditions: mode 2 with coordinate type 0 enables the boxes, while mode
    // 2 with type 1 greys and unticks them. In the direction modes they are greyed too, but keep
    // their ticks.
    const int32_t mirror = toPoint && m_lpCoord->GetCurSel() == kRelative;
    for (WORD id : {IDC_WARP_MIRROR_X, IDC_WARP_MIRROR_Y}) {
        EnableItem(id, mirror);
        // Absolute and screen points have no side to mirror.
        if (toPoint && !mirror) {
            if (auto* check = CtrlOf<cCheckCtrl<int8_t>>(id))
                check->SetCheck(0);
        }
    }
}
