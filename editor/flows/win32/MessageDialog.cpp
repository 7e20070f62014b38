/*
 * Edits a message command by binding its text and parameters to controls on the working copy, with
 * two extra lists for looking up and renaming variables. UpdateCtrls recomputes which controls are
 * usable from the erase box, the variable switches, the place and the duration, and may also set
 * the pause box. OnOK depends on that box: it moves the controls into the copy, derives the
 * parallel flag from the pause and then stores. Renaming works on the shared name tables directly,
 * so cancelling the dialog does not undo it.
 */
#include "editor/flows/win32/MessageDialog.h"

#include "editor/data/CommonVarNames.h"
#include "editor/flows/win32/ConditionDialog.h"
#include "editor/framework/NameList.h"
#include "game/data/records/EdStage.h"
#include "game/data/records/FlowVocabulary.h"

namespace {
constexpr int32_t kByScreenPoint = 7;   // "画面座標で指定"
constexpr int32_t kByStagePoint = 8;    // "ステージ座標で指定"
constexpr int32_t kUntilKey = 0;        // "進行キーが押されるまで表示"
constexpr int32_t kUntilStageEnd = 1;   // "ステージ終了まで表示"
constexpr int32_t kPauseParam = 8;

// What the message window can show.
constexpr int32_t kTextLines = 39;
constexpr int32_t kTextLineChars = 29;
// A limit in bytes, passed below as a count: 4096 / 2 + 1 = 2049, and 2049 * 2 - 2 gives 4096
// again.
constexpr int32_t kTextBytes = 4096;
} // namespace

cMessageDialog::cMessageDialog(const Open& open)
    : cCommandDialog(kTemplate, open)
{
    cCommandParams& p = m_Work.m_Params;
    // Parameters 1 to 4 and 9 are not set here, so they keep what the new record holds. Duration 0
    // waits for the key, which goes with the pause of 1 in parameter 8 and the parallel flag of 0.
    if (IsNew()) {
        m_Work.m_sTime = 0;
        m_Work.m_bParallel = 0;
        m_Work.m_strText.Set("");
        p.At(0) = 0;
        p.At(5) = 1;
        p.At(6) = 0;
        p.At(7) = 30;
        p.At(8) = 1;
        p.At(10) = 0;
        p.At(11) = 0;
        p.At(16) = 1;
        p.At(12) = 0;
        p.At(13) = 0;
        p.At(14) = 1;
        p.At(15) = 0;
    }
    cEditItem& text = BindItem<cEditItem>();
    text.m_Param.m_wID = IDC_MSG_TEXT;
    text.m_Param.m_lpString = &m_Work.m_strText;
    text.m_Param.m_nMaxLines = kTextLines;
    text.m_Param.m_nMaxLineChars = kTextLineChars;
    text.m_Param.m_bDbcs = 1;
    // With characters counted the area is twice the count less the NUL's 2.
    text.m_Param.m_nMaxBytes = kTextBytes / 2 + 1;

    m_lpShowVars = BindCheck(IDC_MSG_SHOW_VARS, &p.At(9));
    m_lpAutoUpdate = BindCheck(IDC_MSG_AUTO_UPDATE, &p.At(11));
    BindValue(IDC_MSG_INTERVAL, &p.At(16), 1, 9999, IDC_MSG_INTERVAL_SPIN);
    MakeNameList(m_CommonNames, CommonVarNames);
    BindCombo(IDC_MSG_COMMON_VAR, &m_sCommonVar, &m_CommonNames, 1);
    OnClick(IDC_MSG_COMMON_RENAME, [this] {
        // The common names are the project's: on disk at once, whatever
        // becomes of the message.
        if (Rename(IDC_MSG_COMMON_VAR, IDC_MSG_COMMON_RENAME, CommonVarNames, m_CommonNames))
            SaveCommonVarNames();
    });
    MakeNameList(m_StageNames, Stage.m_ValInfos);
    BindCombo(IDC_MSG_STAGE_VAR, &m_sStageVar, &m_StageNames, 1);
    // The stage's names are saved with the stage.
    OnClick(IDC_MSG_STAGE_RENAME,
            [this] { Rename(IDC_MSG_STAGE_VAR, IDC_MSG_STAGE_RENAME, Stage.m_ValInfos, m_StageNames); });
    BindCheck(IDC_MSG_WINDOW, &p.At(14));
    m_lpErase = BindCheck(IDC_MSG_ERASE, &p.At(15));
    m_lpIdOn = BindCheck(IDC_MSG_ID_ON, &p.At(12));
    BindValue(IDC_MSG_ID, &p.At(13), 0, 999, IDC_MSG_ID_SPIN);
    m_lpPosition = BindCombo(IDC_MSG_POSITION, &p.At(0), MessagePlaceNames, 0);
    BindValue(IDC_MSG_X, &p.At(1), 0, 20, IDC_MSG_X_SPIN);
    BindValue(IDC_MSG_OFFSET_X, &p.At(3), -999, 999, IDC_MSG_OFFSET_X_SPIN);
    BindValue(IDC_MSG_Y, &p.At(2), 0, 15, IDC_MSG_Y_SPIN);
    BindValue(IDC_MSG_OFFSET_Y, &p.At(4), -999, 999, IDC_MSG_OFFSET_Y_SPIN);
    BindCheck(IDC_MSG_KEEP_INSIDE, &p.At(5));
    BindCheck(IDC_MSG_FOLLOW_SCREEN, &p.At(10));
    m_lpDuration = BindCombo(IDC_MSG_DURATION, &p.At(6), MessageDurationNames, 0);
    BindValue(IDC_MSG_TIME, &p.At(7), 1, 9999, IDC_MSG_TIME_SPIN);
    m_lpPause = BindCheck(IDC_MSG_PAUSE, &p.At(kPauseParam));
}

void cMessageDialog::UpdateCtrls()
{
    // Holds each id that the other branch can enable. A layout control added there belongs here
    // too, or it would stay enabled while erasing is checked. The message ID is left out because
    // an erasing message can still use it.
    static const WORD kLayout[] = {IDC_MSG_TEXT,     IDC_MSG_SHOW_VARS,   IDC_MSG_AUTO_UPDATE, IDC_MSG_INTERVAL,
                                   IDC_MSG_WINDOW,   IDC_MSG_POSITION,    IDC_MSG_X,           IDC_MSG_Y,
                                   IDC_MSG_OFFSET_X, IDC_MSG_OFFSET_Y,    IDC_MSG_KEEP_INSIDE, IDC_MSG_FOLLOW_SCREEN,
                                   IDC_MSG_DURATION, IDC_MSG_TIME,        IDC_MSG_PAUSE};
    if (m_lpErase->GetCheck()) {
        for (WORD id : kLayout)
            EnableItem(id, 0);
    } else {
        for (WORD id : {IDC_MSG_TEXT, IDC_MSG_SHOW_VARS, IDC_MSG_WINDOW, IDC_MSG_POSITION, IDC_MSG_OFFSET_X,
                        IDC_MSG_OFFSET_Y, IDC_MSG_KEEP_INSIDE, IDC_MSG_DURATION})
            EnableItem(id, 1);
        const int32_t vars = m_lpShowVars->GetCheck() != 0;
        EnableItem(IDC_MSG_AUTO_UPDATE, vars);
        // The interval needs both boxes: with the variables off it is greyed even if the automatic
        // update is still checked.
        EnableItem(IDC_MSG_INTERVAL, vars && m_lpAutoUpdate->GetCheck());
        const int32_t place = m_lpPosition->GetCurSel();
        const int32_t point = place == kByScreenPoint || place == kByStagePoint;
        EnableItem(IDC_MSG_X, point);
        EnableItem(IDC_MSG_Y, point);
        const int32_t duration = m_lpDuration->GetCurSel();
        if (duration == kUntilKey || duration == kUntilStageEnd) {
            // Waiting for the key always pauses; a message kept to the
            // stage's end never does.
            EnableItem(IDC_MSG_FOLLOW_SCREEN, duration == kUntilStageEnd);
            EnableItem(IDC_MSG_TIME, 0);
            EnableItem(IDC_MSG_PAUSE, 0);
            // This changes the value as well as the look, and OnOK reads it: waiting for the key
            // gives pause 1 and parallel 0, staying to the stage's end gives pause 0 and parallel
            // 1. The other durations leave the box as the user set it.
            m_lpPause->SetCheck(duration == kUntilKey ? 1 : 0);
        } else {
            EnableItem(IDC_MSG_FOLLOW_SCREEN, 1);
            EnableItem(IDC_MSG_TIME, 1);
            EnableItem(IDC_MSG_PAUSE, 1);
        }
    }
    EnableItem(IDC_MSG_ID, m_lpIdOn->GetCheck());
}

int32_t cMessageDialog::Rename(WORD wComboID, WORD wButtonID, cCheckedVector<cEdValInfo>& names,
                               cCheckedVector<cString>& list)
{
    auto* combo = CtrlOf<cComboCtrl<int16_t>>(wComboID);
    // With no row selected the number passed on is 0.
    const int32_t v = combo && combo->GetCurSel() >= 0 ? combo->GetCurData() : 0;
    if (!RenameVariableOf(*this, v, wButtonID, names))
        return 0;
    // The combo shows a separate vector of strings, not the name table, so the new name appears
    // only once that vector is rebuilt and handed over again.
    MakeNameList(list, names);
    combo->SetStrings(&list);
    return 1;
}

void cMessageDialog::OnOK()
{
    // Must come first: the pause parameter is bound to its box, and before this call it may still
    // hold the value from before the user's change.
    AllCtrlToData();
    // A paused game cannot run the commands after the message meanwhile.
    m_Work.m_bParallel = m_Work.m_Params.At(kPauseParam) == 0 ? 1 : 0;
    End(Store() ? 1 : 0);
}
