/*
 * Edits a screen colour held in eight parameters and previews it. UpdateCtrls sets the enable
 * rules and then redraws the sample; MsgProc redraws it on slider scrolling, and both do so
 * through OnPaint. The sample is read from the slider positions, not from m_Work.
 */
#include "editor/flows/win32/ChangeScreenColorDialog.h"

#include "editor/shell/graphics/win32/ToolWindow.h"

namespace {
constexpr int32_t kSampleSize = 32;
constexpr WORD kSliders[] = {IDC_SCRCOLOR_R, IDC_SCRCOLOR_G, IDC_SCRCOLOR_B, IDC_SCRCOLOR_PERCENT};
} // namespace

cChangeScreenColorDialog::cChangeScreenColorDialog(const Open& open)
    : cCommandDialog(kTemplate, open)
{
    cCommandParams& p = m_Work.m_Params;
    if (IsNew()) {
        // 0 is below the minimum of 1 in BindTimeControls; those fields are not bound here, so the
        // value stays.
        m_Work.m_sTime = 0;
        m_Work.m_bParallel = 1;
    }
    m_lpColor[0] = BindSlider(IDC_SCRCOLOR_R, &p.At(0), 0, 255, IDC_SCRCOLOR_R_VALUE, 1);
    m_lpColor[1] = BindSlider(IDC_SCRCOLOR_G, &p.At(1), 0, 255, IDC_SCRCOLOR_G_VALUE, 1);
    m_lpColor[2] = BindSlider(IDC_SCRCOLOR_B, &p.At(2), 0, 255, IDC_SCRCOLOR_B_VALUE, 1);
    BindSlider(IDC_SCRCOLOR_PERCENT, &p.At(3), 0, 100, IDC_SCRCOLOR_PERCENT_VALUE, 1);
    m_lpReset = BindCheck(IDC_SCRCOLOR_RESET, &p.At(4));
    BindValue(IDC_SCRCOLOR_TIME, &p.At(5), 0, 999, IDC_SCRCOLOR_TIME_SPIN);
    m_lpFlash = BindCheck(IDC_SCRCOLOR_FLASH, &p.At(6));
    BindValue(IDC_SCRCOLOR_FLASHES, &p.At(7), 1, 99, IDC_SCRCOLOR_FLASHES_SPIN);
    m_lpSample = BindPreview(IDC_SCRCOLOR_SAMPLE, kSampleSize, kSampleSize);
}

void cChangeScreenColorDialog::UpdateCtrls()
{
    const int32_t reset = m_lpReset->GetCheck();
    for (WORD id : kSliders)
        EnableItem(id, !reset);
    EnableItem(IDC_SCRCOLOR_FLASH, !reset);
    // The tick is cleared before the flash count is judged below, and unticking the reset box does
    // not bring it back.
    if (reset)
        m_lpFlash->SetCheck(0);
    EnableItem(IDC_SCRCOLOR_FLASHES, !reset && m_lpFlash->GetCheck());
    OnPaint();
}

void cChangeScreenColorDialog::OnPaint()
{
    if (!m_bInitialised || !m_lpSample)
        return;
    cGdiSurface& s = m_lpSample->m_Surface[1];
    if (!s.m_hDC)
        return;
    // The strength is not applied: the sample is the colour itself.
    s.Fill(RGB(m_lpColor[0]->GetPos(), m_lpColor[1]->GetPos(), m_lpColor[2]->GetPos()));
    ShowSurface(m_lpSample->m_hWnd, s);
}

LRESULT cChangeScreenColorDialog::MsgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The base goes first, so its handling of the scroll is over before the sample reads the
    // positions; its result is passed on unchanged.
    const LRESULT r = cCommandDialog::MsgProc(hWnd, message, wParam, lParam);
    // A slider dragged: the sample follows.
    if (message == WM_HSCROLL)
        OnPaint();
    return r;
}
