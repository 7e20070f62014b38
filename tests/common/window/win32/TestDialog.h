// The test dialog of the window framework tests (resource 9001 of
// WindowTest.rc): three bound text edits, a control that records the keys the
// dialog hands to its controls, and a script run inside the modal loop.
#pragma once
#include <utility>
#include <vector>

#include "common/window/win32/EditCtrl.h"
#include "tests/common/window/win32/ScriptedDialog.h"

namespace tw_test {

constexpr WORD kTestDialog = 9001;
constexpr WORD kEditLines = 100;  // multi-line, default limits (32 lines)
constexpr WORD kEditOne = 101;    // one line of 4 double-byte characters
constexpr WORD kEditWide = 102;   // 3 characters per line, 3 lines
constexpr WORD kNestButton = 1002;
constexpr WORD kOkButton = 1000;
constexpr WORD kLabelName = 200, kLabelSword = 201, kLabelKana1 = 202, kLabelKana2 = 203;

class cKeyRecorder : public cCtrlBase {
public:
    void OnKeyDown(UINT nKey, LPARAM lParam, int32_t bCtrlHeld) override { m_Keys.push_back({nKey, bCtrlHeld}); }
    std::vector<std::pair<UINT, int32_t>> m_Keys;
};

class cTestDialog : public cScriptedDialog<cTestDialog> {
public:
    cTestDialog() : cScriptedDialog(kTestDialog)
    {
        m_nEndWith = 7;
        m_Lines.m_Param.m_wID = kEditLines;
        m_Lines.m_Param.m_lpString = &m_strLines;
        m_One.m_Param.Set(kEditOne, &m_strOne, 4, 1);
        m_Wide.m_Param.m_wID = kEditWide;
        m_Wide.m_Param.m_lpString = &m_strWide;
        m_Wide.m_Param.m_bDbcs = 1;
        m_Wide.m_Param.m_nMaxLineChars = 3;
        m_Wide.m_Param.m_nMaxLines = 3;
    }

    LRESULT MsgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_KEYDOWN || message == WM_KEYUP || message == WM_HOOK_SPECIALKEY)
            m_Keys.push_back({message, wParam});
        return cScriptedDialog::MsgProc(hWnd, message, wParam, lParam);
    }

    LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam) override
    {
        cDialogBase::OnInitDialog(wParam, lParam);
        for (cEditItem* e : {&m_Lines, &m_One, &m_Wide}) {
            e->m_Ctrl.Attach(this, e->m_Param);
            AddCtrl(&e->m_Ctrl);
        }
        m_Recorder.Attach(this, kLabelName);
        AddCtrl(&m_Recorder);
        return 0;
    }

    void OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        cDialogBase::OnCommand(wParam, lParam);
        if (LOWORD(wParam) >= kOkButton)  // the buttons (the edits report changes too)
            m_Commands.push_back(LOWORD(wParam));
        if (LOWORD(wParam) == kNestButton)
            m_nNestResult = SendMessageW(m_hWnd, WM_COMMAND, MAKEWPARAM(kOkButton, BN_CLICKED), 0);
    }

    std::vector<WORD> m_Commands;
    std::vector<std::pair<UINT, WPARAM>> m_Keys;  // key messages that reached the dialog
    LRESULT m_nNestResult = -1;
    cString m_strLines, m_strOne, m_strWide;
    cEditItem m_Lines, m_One, m_Wide;
    cKeyRecorder m_Recorder;
    int32_t m_nScrollPos = -1;
};

} // namespace tw_test
