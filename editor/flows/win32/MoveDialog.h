// The base of the movement command dialogs (kinds 2 to 8): a command dialog
// (CommandDialog.h) whose controls are bound to the move record of the
// command's working copy as well as to its own fields. A new command gets a
// fresh move record in the copy, so a cancelled dialog leaves the command
// without one, as it was; an existing command without one (damaged data)
// gets one with the record's defaults, kept only by OK.
//
// The groups several kinds share are bound here: the setting type with
// speed and distance and the distance÷speed label, inertia, the move
// animation, the target offsets and the angle. A dialog with the setting
// type checks distance÷speed on OK in mode "速度と距離を指定" (MoveRatio.h):
// refused, the box says why and the dialog stays open, nothing stored.
// Window thread only.
#pragma once
#include <cstdint>

#include "editor/flows/win32/CommandDialog.h"
#include "editor/flows/win32/MoveDialogIds.h"
#include "game/data/records/EdMove.h"

class cMoveDialog : public cCommandDialog {
public:
    cMoveDialog(WORD wResID, const Open& open);

protected:
    // The move record of the working copy.
    cEdMove& Move() { return *m_lpMove; }

    // 1400 "移動アニメにしない" and 1263 "アニメ" (none or an Anime record).
    void BindAnimeGroup();
    // 1126 "設定タイプ", speed 1118/1120, distance 1122/11240 with the unit
    // 1131, the labels 1440/1441, inertia 1143 with 1139 and 1141, and the
    // animation group. OK then checks distance÷speed in mode 2.
    void BindSpeedDistanceGroup();
    // Target offsets 1135/1137 (X, blocks and dots), 1388/1390 (Y) with the
    // mirror boxes 1144 and 1145.
    void BindTargetOffsets();
    // 1130 "角度" with its clone term 1133 and 1150 "右向き配置なら逆回転".
    void BindAngle();

    // The enable rules of the speed and distance group (by the shown mode)
    // and of inertia and animation.
    void UpdateSpeedDistanceRules();
    // 1263 enabled exactly when 1400 is checked.
    void UpdateAnimeRule();

    // The distance÷speed check first, when the dialog has the group.
    void OnOK() override;

    // What the controls show now (not yet stored).
    int32_t ShownMode() const;
    int32_t Checked(WORD wID);

private:
    cEdMove* m_lpMove;
    bool m_bRatioCheck = false;
    cCheckedVector<cString> m_AnimeNames;
    cComboCtrl<int8_t>* m_lpMode = nullptr;
    cEditValCtrl<int16_t>* m_lpSpeed = nullptr;
    cEditValCtrl<int16_t>* m_lpDistance = nullptr;
    cComboCtrl<int8_t>* m_lpUnit = nullptr;
    cLabelCtrl* m_lpRatio = nullptr;
};

// The value a value edit would store now (its text read, held in range);
// the control and its bound value untouched.
template <class V>
V ShownValue(cEditValCtrl<V>* lpCtrl)
{
    if (!lpCtrl)
        return V();
    cEditValCore<V> core = lpCtrl->m_Core;
    return core.Stored(lpCtrl->ReadText());
}
