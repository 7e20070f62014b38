// cEditValCtrl: the edit box through which the author types a number into a
// bound variable of type T (char, unsigned char, short, int, double ...).
// It lets only number characters through (also the full-width digits of the
// input method), keeps the shown value inside the range while the author
// types, shows floating values with the step's decimals, and moves the value
// by the step when its buddy up-down control is clicked. The bound variable
// changes only through CtrlToData.
#pragma once
#include <cstdint>
#include <string>

#include "WinTypes.h"
#include "common/window/win32/EditCtrl.h"
#include "editor/framework/EditValCore.h"
#include "editor/framework/win32/SpinCtrl.h"

template <class T>
struct cEditValParam {
    WORD m_wID = 0;
    T* m_lpValue = nullptr;
    T m_Min{};
    T m_Max{};
    WORD m_wSpinID = 0;   // the buddy up-down control, 0 none
    T m_Step{};

    void Set(WORD wID, T* lpValue, T min, T max, WORD wSpinID, T step)
    {
        m_wID = wID;
        m_lpValue = lpValue;
        m_Min = min;
        m_Max = max;
        m_wSpinID = wSpinID;
        m_Step = step;
    }
};

// The edit-box side, the same for every T.
class cEditValBase : public cEditBase {
public:
    cEditValBase() = default;
    cEditValBase(const cEditValBase&) = default;
    cEditValBase& operator=(const cEditValBase&) = default;
    // A box that outlives the control gets its own procedure back.
    ~cEditValBase() override;
    // Hangs the control on its edit box ("CTRL_EDITVAL_CLASS") and installs
    // EditValProc, unless done already.
    void Subclass();
    // The box's text in Shift-JIS (at most 1023 characters).
    std::string ReadText() const;
    // Sets the box's text unless it shows that text already.
    void WriteText(const std::string& text);
    DWORD GetSel() const;
    void SetSel(DWORD sel);
};

// The numeric edit's window procedure: filters WM_CHAR, turns the input
// method's full-width digits into characters, gives the window back on
// WM_DESTROY.
LRESULT CALLBACK EditValProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

template <class T>
class cEditValCtrl : public cEditValBase {
public:
    cEditValCtrl() { m_nType = kCtrlEditVal; }

    void Attach(cDialogBase* lpOwner, const cEditValParam<T>& param)
    {
        m_nEditKind = kKindValue;
        cCtrlBase::Attach(lpOwner, param.m_wID);
        ClearStyle(ES_NUMBER);
        m_lpValue = param.m_lpValue;
        m_Core.Setup(param.m_Min, param.m_Max, param.m_Step);
        if (param.m_wSpinID) {
            cSpinParam<T> sp;
            sp.m_wID = param.m_wSpinID;
            sp.m_hBuddy = m_hWnd;
            sp.m_lpValue = m_lpValue;
            sp.m_Step = param.m_Step;
            sp.m_Min = param.m_Min;
            sp.m_Max = param.m_Max;
            sp.m_bNegative = param.m_Min < T(0) ? 1 : 0;
            m_Spin.Attach(lpOwner, sp);
            // The edit box alone writes its text.
            m_Spin.ClearStyle(UDS_SETBUDDYINT);
        }
        Subclass();
        SetValue(m_lpValue ? *m_lpValue : T());
    }

    // The value of the text now shown (updates the empty flag and the
    // pending text).
    T GetValue() { return m_Core.Parse(ReadText()); }
    // Leaves the empty state and shows the value, formatted.
    void SetValue(T value)
    {
        std::string text;
        if (m_Core.ShowValue(value, text))
            WriteText(text);
    }
    // Shows a value clamped to the range (the bound variable is not written).
    void SetValueEx(T value, bool force)
    {
        std::string text;
        if (m_Core.Show(value, force, text))
            WriteText(text);
    }
    // New limits, passed on to the up-down control; the shown value stays.
    void SetRange(T min, T max)
    {
        m_Core.m_Min = min;
        m_Core.m_Max = max;
        if (m_Spin.m_hWnd)
            m_Spin.SetRange(min, max);
    }

    void Enable(int32_t bEnable) override
    {
        cCtrlBase::Enable(bEnable);
        m_Spin.Enable(bEnable);
    }
    void DataToCtrl() override
    {
        if (m_lpValue)
            SetValue(*m_lpValue);
    }
    // The value read back, kept inside the range.
    void CtrlToData() override
    {
        if (m_lpValue)
            *m_lpValue = m_Core.Stored(ReadText());
    }
    // EN_UPDATE: the typed text is read and rewritten at once (its own
    // rewrite comes back here and is let pass).
    void OnChange() override
    {
        GetValue();
        if (m_bBusy)
            return;
        m_bBusy = 1;
        DWORD sel = GetSel();
        std::string text;
        if (m_Core.Typed(ReadText(), text))
            WriteText(text);
        SetSel(sel);
        m_bBusy = 0;
    }
    // EN_KILLFOCUS: an emptied box shows the minimum (when above 0) or 0.
    void OnKillFocus() override
    {
        if (m_bBusy)
            return;
        m_bBusy = 1;
        WriteText(m_Core.Left(ReadText()));
        m_bBusy = 0;
    }
    // UDN_DELTAPOS of the buddy: the value moves by step x delta.
    int32_t OnNotify(WPARAM wParam, LPARAM lParam) override
    {
        const NMUPDOWN* ud = reinterpret_cast<const NMUPDOWN*>(lParam);
        if (!m_Spin.m_hWnd || !ud || static_cast<WORD>(wParam) != m_Spin.m_wID || ud->hdr.code != UDN_DELTAPOS)
            return 0;
        WriteText(m_Core.Stepped(ReadText(), ud->iDelta));
        return 1;
    }

    T* m_lpValue = nullptr;
    cSpinCtrl<T> m_Spin;
    cEditValCore<T> m_Core;   // range, step, type code, decimals, empty flag, pending text
};

template <class T>
using cEditValItem = cCtrlItem<cEditValCtrl<T>, cEditValParam<T>>;
