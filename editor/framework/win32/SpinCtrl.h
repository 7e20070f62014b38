// cSpinCtrl: the up-down control buddied to a numeric edit. It only holds the
// range; the numeric edit moves its value by the step on each click.
#pragma once
#include <cstdint>

#include "WinTypes.h"
#include "common/window/win32/CtrlBase.h"

#include <commctrl.h>

template <class T>
struct cSpinParam {
    WORD m_wID = 0;
    HWND m_hBuddy = nullptr;     // the numeric edit's window
    T* m_lpValue = nullptr;
    T m_Step{};
    T m_Min{};
    T m_Max{};
    int32_t m_bNegative = 0;     // the minimum is below 0
};

template <class T>
class cSpinCtrl : public cCtrlBase {
public:
    cSpinCtrl() { m_nType = kCtrlSpin; }

    // Binds the up-down control and gives it the range (UDM_SETRANGE32).
    void Attach(cDialogBase* lpOwner, const cSpinParam<T>& param)
    {
        cCtrlBase::Attach(lpOwner, param.m_wID);
        m_lpValue = param.m_lpValue;
        m_hBuddy = param.m_hBuddy;
        m_Step = param.m_Step;
        SetRange(param.m_Min, param.m_Max);
    }
    void SetRange(T min, T max)
    {
        m_Min = min;
        m_Max = max;
        m_bNegative = min < T(0) ? 1 : 0;
        if (m_hWnd)
            SendMessageW(m_hWnd, UDM_SETRANGE32, static_cast<WPARAM>(ToInt(min)), static_cast<LPARAM>(ToInt(max)));
    }

    T* m_lpValue = nullptr;
    HWND m_hBuddy = nullptr;
    T m_Step{};
    T m_Min{};
    T m_Max{};
    int32_t m_bNegative = 0;

private:
    // The control's range is 32-bit: larger limits stop at its ends.
    static int32_t ToInt(T v)
    {
        double d = static_cast<double>(v);
        return d > 2147483647.0 ? 2147483647 : (d < -2147483648.0 ? INT32_MIN : static_cast<int32_t>(v));
    }
};
