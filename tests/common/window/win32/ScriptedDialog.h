// The base of the test dialogs that run a script inside their modal loop:
// Run stores the script and runs the dialog; once the dialog is up (its
// queue empty, shown and painted) the script runs, then the dialog ends with
// m_nEndWith. WM_CLOSE ends it with 0. Self is the derived dialog the script
// receives.
#pragma once
#include <functional>
#include <utility>

#include "common/window/win32/DialogBase.h"

namespace tw_test {

template <class Self>
class cScriptedDialog : public cDialogBase {
public:
    explicit cScriptedDialog(WORD wResID) : cDialogBase(wResID, nullptr, 0, nullptr) {}

    // Runs the dialog with the script; the value it ended with.
    INT_PTR Run(std::function<void(Self&)> script)
    {
        m_Script = std::move(script);
        return DoModal(0);
    }

    LRESULT MsgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) override
    {
        LRESULT r = WndProc(hWnd, message, wParam, lParam);
        switch (message) {
        case WM_INITDIALOG:
            PostMessageW(hWnd, WM_APP + 1, 0, 0);
            return TRUE;
        case WM_APP + 1:
            // The modal loop shows a dialog only once its queue is empty; the
            // script comes first.
            ShowWindow(hWnd, SW_SHOW);
            UpdateWindow(hWnd);
            if (m_Script)
                m_Script(static_cast<Self&>(*this));
            End(m_nEndWith);
            return TRUE;
        case WM_CLOSE:
            End(0);
            return TRUE;
        default:
            return OnTestMessage(message, wParam, lParam) ? TRUE : r;
        }
    }

    HWND Item(int id) const { return GetDlgItem(m_hWnd, id); }

    std::function<void(Self&)> m_Script;
    INT_PTR m_nEndWith = 1;

protected:
    // A message the base leaves alone, after the dialog's own handling; true
    // when the derived dialog handled it.
    virtual bool OnTestMessage(UINT, WPARAM, LPARAM) { return false; }
};

} // namespace tw_test
