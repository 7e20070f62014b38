/*
 * Keeps a trackbar, its optional numeric edit and a bound int in step. Attach and DataToCtrl load
 * the int into the controls through SetPos, and CtrlToData stores the trackbar's position back. A
 * scroll message only refreshes the edit from the trackbar.
 */
#include "editor/framework/win32/SliderCtrl.h"

#include <commctrl.h>

void cSliderCtrl::Attach(cDialogBase* lpOwner, const cSliderParam& param)
{
    cCtrlBase::Attach(lpOwner, param.m_wID);
    m_lpValue = param.m_lpValue;
    m_nMin = param.m_nMin;
    m_nMax = param.m_nMax;
    m_nPage = param.m_nPage;
    m_nLine = param.m_nLine;
    int32_t pos = m_lpValue ? *m_lpValue : 0;
    if (m_hWnd) {
        // TBM_SETRANGEMIN/MAX take the full 32-bit limits (TBM_SETRANGE only 16 bits).
        SendMessageW(m_hWnd, TBM_SETRANGEMIN, FALSE, m_nMin);
        SendMessageW(m_hWnd, TBM_SETRANGEMAX, TRUE, m_nMax);
        SendMessageW(m_hWnd, TBM_SETPAGESIZE, 0, m_nPage);
        SendMessageW(m_hWnd, TBM_SETLINESIZE, 0, m_nLine);
        // Sent after the limits because a trackbar clamps to its current range: under the default
        // 0 to 100, a position of 250 would become 100.
        SendMessageW(m_hWnd, TBM_SETPOS, TRUE, pos);
    }
    if (param.m_wEditID) {
        cEditValParam<int32_t> ep;
        ep.Set(param.m_wEditID, m_lpValue, m_nMin, m_nMax, 0, 1);
        m_Edit.Attach(lpOwner, ep);
    }
    SetPos(pos);
}

void cSliderCtrl::SetPos(int32_t nPos)
{
    if (m_hWnd)
        SendMessageW(m_hWnd, TBM_SETPOS, TRUE, nPos);
    if (m_Edit.m_hWnd)
        m_Edit.SetValue(nPos);
}

int32_t cSliderCtrl::GetPos() const
{
    return m_hWnd ? static_cast<int32_t>(SendMessageW(m_hWnd, TBM_GETPOS, 0, 0)) : 0;
}

void cSliderCtrl::Enable(int32_t bEnable)
{
    cCtrlBase::Enable(bEnable);
    m_Edit.Enable(bEnable);
}

void cSliderCtrl::DataToCtrl()
{
    if (m_lpValue)
        SetPos(*m_lpValue);
}

void cSliderCtrl::CtrlToData()
{
    // Without a window GetPos returns 0, which would overwrite the bound value.
    if (m_lpValue && m_hWnd)
        *m_lpValue = GetPos();
}

int32_t cSliderCtrl::OnScroll(WPARAM wParam, LPARAM lParam)
{
    if (m_hWnd && reinterpret_cast<HWND>(lParam) == m_hWnd && m_Edit.m_hWnd)
        m_Edit.SetValue(GetPos());
    return 0;
}
