// The editor framework's test dialog (resource 9101 of EdDialogTest.rc): one
// item vector per control kind, each item bound to a member, and a script run
// inside the modal loop.
#pragma once
#include "common/window/win32/EditCtrl.h"
#include "editor/framework/win32/ComboCtrl.h"
#include "editor/framework/win32/EdControls.h"
#include "editor/framework/win32/EditValCtrl.h"
#include "editor/framework/win32/SliderCtrl.h"
#include "tests/common/window/win32/ScriptedDialog.h"

namespace tw_test {

// The type is fixed to WORD, so these values pass straight into the item setters and compare
// directly with the ID kept in m_LastChanged. They have to agree with the dialog resource, and
// none of them is 0.
enum : WORD {
    kEdDialog = 9101,
    kLabelNumber = 300, kLabelName = 301, kLabelKana1 = 302, kLabelKana2 = 303,
    kEditCount = 310, kSpinCount = 311, kEditLevel = 312, kEditRate = 313, kEditSpeed = 314,
    kEditName = 320, kPicture = 330, kCheckOn = 340,
    kComboKind = 350, kComboPick = 351, kComboConv = 352,
    kSlider = 360, kSliderEdit = 361, kScroll = 370, kOk = 1000, kCancel = 1001,
};

extern const char* const kKindNames[];   // "なし", "左", "右", ""

// Items hold raw pointers to members of this same object, so a copy of the dialog would still have
// its items bound to the original's values. The object has to outlive its modal loop.
class cEdTestDialog : public cScriptedDialog<cEdTestDialog> {
public:
    // Each vector is resized before At() touches its elements. Taking member addresses here is
    // sound because all members are already constructed when the body runs; no window exists yet,
    // so this only records IDs, bindings and limits.
    cEdTestDialog() : cScriptedDialog(kEdDialog)
    {
        m_Labels.resize(4);
        m_Labels.At(0).m_Param.SetID(kLabelNumber);
        m_Labels.At(1).m_Param.SetID(kLabelName);
        m_Labels.At(2).m_Param.SetID(kLabelKana1);
        m_Labels.At(3).m_Param.SetID(kLabelKana2);
        m_Buttons.resize(2);
        m_Buttons.At(0).m_Param.SetID(kOk);
        m_Buttons.At(1).m_Param.SetID(kCancel);
        m_IntEdits.resize(1);
        m_IntEdits.At(0).m_Param.Set(kEditCount, &m_nCount, 0, 80, kSpinCount, 5);
        m_ShortEdits.resize(1);
        m_ShortEdits.At(0).m_Param.Set(kEditLevel, &m_sLevel, 3, 100, 0, 1);
        m_CharEdits.resize(1);
        m_CharEdits.At(0).m_Param.Set(kEditRate, &m_cRate, 0, 100, 0, 1);
        m_DoubleEdits.resize(1);
        m_DoubleEdits.At(0).m_Param.Set(kEditSpeed, &m_dSpeed, 0.0, 10.0, 0, 0.05);
        m_TextEdits.resize(1);
        m_TextEdits.At(0).m_Param.Set(kEditName, &m_strName, 12, 1);
        m_Pictures.resize(1);
        m_Pictures.At(0).m_Param.Set(kPicture, 64, 32);
        m_Checks.resize(1);
        m_Checks.At(0).m_Param.Set(kCheckOn, &m_bOn);
        m_ShortCombos.resize(2);
        m_ShortCombos.At(0).m_Param.Set(kComboKind, &m_sKind, kKindNames, 1);
        // With no static name table, this combo takes its texts from m_ConvNames and its stored
        // values from m_Conv, matched by position.
        m_ShortCombos.At(1).m_Param.Set(kComboConv, &m_sConv, nullptr, 0);
        m_ShortCombos.At(1).m_Param.m_lpStrings = &m_ConvNames;
        m_ShortCombos.At(1).m_Param.m_lpConv = &m_Conv;
        m_IntCombos.resize(1);
        m_IntCombos.At(0).m_Param.Set(kComboPick, &m_nPick, nullptr, 0);
        m_IntCombos.At(0).m_Param.m_lpStrings = &m_Colours;
        m_Sliders.resize(1);
        m_Sliders.At(0).m_Param.Set(kSlider, &m_nVolume, 0, 100, kSliderEdit, 5);
        m_Scrolls.resize(1);
        // SB_CTL selects a scroll bar that is a control of its own, not a window's built-in bar.
        m_Scrolls.At(0).m_Param.Set(kScroll, nullptr, SB_CTL, &m_nScroll, 0, 50, 5, 1);
    }

    // The constructor's item settings must be in place before this runs. ShowData comes last, once
    // all thirteen vectors are attached, so a new vector needs its own AttachCtrls call above it.
    LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam) override
    {
        cDialogBase::OnInitDialog(wParam, lParam);
        AttachCtrls(m_IntEdits);
        AttachCtrls(m_ShortEdits);
        AttachCtrls(m_CharEdits);
        AttachCtrls(m_DoubleEdits);
        AttachCtrls(m_ShortCombos);
        AttachCtrls(m_IntCombos);
        AttachCtrls(m_TextEdits);
        AttachCtrls(m_Buttons);
        AttachCtrls(m_Labels);
        AttachCtrls(m_Pictures);
        AttachCtrls(m_Checks);
        AttachCtrls(m_Sliders);
        AttachCtrls(m_Scrolls);
        ShowData();
        return 0;
    }

    void OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        cDialogBase::OnCommand(wParam, lParam);
        // A zero result leaves the previous ID in place, so m_LastChanged names the latest
        // reported change, not necessarily the latest command.
        if (WORD id = GetChangedCtrlID(wParam))
            m_LastChanged = id;
    }

    WORD m_LastChanged = 0;

    // Each type must match the item bound to it. The starting values lie within the limits given
    // in the constructor, for example 42 in 0 to 80.
    int32_t m_nCount = 42;
    int16_t m_sLevel = 50;
    int8_t m_cRate = 20;
    double m_dSpeed = 1.25;
    cString m_strName = "ソード";
    int8_t m_bOn = 1;
    int16_t m_sKind = 2;
    // Holds a value from m_Conv, not a position: 9 sits at index 1, which pairs with "九".
    int16_t m_sConv = 9;
    int32_t m_nPick = 1;
    int32_t m_nVolume = 30;
    int32_t m_nScroll = 10;
    // Must stay the same length and order as m_ConvNames.
    cCheckedVector<int16_t> m_Conv{5, 9, 12};
    cCheckedVector<cString> m_ConvNames{cString("五"), cString("九"), cString("十二")};
    cCheckedVector<cString> m_Colours{cString("赤"), cString("緑"), cString("青")};

    // Declared after the bound values, so the items are destroyed first and their pointers never
    // outlast the targets.
    cCheckedVector<cLabelItem> m_Labels;
    cCheckedVector<cButtonItem> m_Buttons;
    cCheckedVector<cEditValItem<int32_t>> m_IntEdits;
    cCheckedVector<cEditValItem<int16_t>> m_ShortEdits;
    cCheckedVector<cEditValItem<int8_t>> m_CharEdits;
    cCheckedVector<cEditValItem<double>> m_DoubleEdits;
    cCheckedVector<cEditItem> m_TextEdits;
    cCheckedVector<cPictureItem> m_Pictures;
    cCheckedVector<cCheckItem<int8_t>> m_Checks;
    cCheckedVector<cComboItem<int16_t>> m_ShortCombos;
    cCheckedVector<cComboItem<int32_t>> m_IntCombos;
    cCheckedVector<cSliderItem> m_Sliders;
    cCheckedVector<cScrollItem> m_Scrolls;
};

} // namespace tw_test
