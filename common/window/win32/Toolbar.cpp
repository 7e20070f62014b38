// The toolbar and tooltip operations of cWindowBase.
#include "common/platform/win32/Sjis.h"
#include "common/window/win32/ToolButton.h"
#include "common/window/win32/WindowBase.h"

cToolButton InitToolbarButton(int32_t nImage, int32_t nCommand, BYTE nState, BYTE nStyle, const char* lpTip)
{
    cToolButton b;
    ZeroMemory(&b, sizeof b);
    b.m_Button.iBitmap = nImage;
    b.m_Button.idCommand = nCommand;
    b.m_Button.fsState = nState;
    b.m_Button.fsStyle = nStyle;
    b.m_lpTip = lpTip;
    return b;
}

void cWindowBase::AddToolButtons(const cToolButton* lpButtons, int32_t nCount)
{
    if (!m_hToolbar || !lpButtons)
        return;
    TBADDBITMAP std = {HINST_COMMCTRL, IDB_STD_SMALL_COLOR};
    LRESULT first = SendMessageW(m_hToolbar, TB_ADDBITMAP, 1, reinterpret_cast<LPARAM>(&std));
    for (int32_t i = 0; i < nCount; ++i) {
        TBBUTTON b = lpButtons[i].m_Button;
        if (b.fsStyle != TBSTYLE_SEP)
            b.iBitmap += static_cast<int>(first);
        SendMessageW(m_hToolbar, TB_ADDBUTTONSW, 1, reinterpret_cast<LPARAM>(&b));
        AddToolTip(lpButtons[i], -1);
    }
}

void cWindowBase::AddToolBitmapButtons(const cToolButton* lpButtons, int32_t nCount, const char* lpPath)
{
    if (!m_hToolbar || !lpButtons || nCount <= 0 || !lpPath)
        return;
    HANDLE bmp = LoadImageW(nullptr, SjisToWide(lpPath).c_str(), IMAGE_BITMAP, nCount * 16, 15,
                            LR_LOADFROMFILE | LR_SHARED);
    if (!bmp)
        return;
    TBADDBITMAP strip = {nullptr, reinterpret_cast<UINT_PTR>(bmp)};
    LRESULT first = SendMessageW(m_hToolbar, TB_ADDBITMAP, static_cast<WPARAM>(nCount), reinterpret_cast<LPARAM>(&strip));
    for (int32_t i = 0; i < nCount; ++i) {
        TBBUTTON b = lpButtons[i].m_Button;
        b.iBitmap += static_cast<int>(first);
        SendMessageW(m_hToolbar, TB_ADDBUTTONSW, 1, reinterpret_cast<LPARAM>(&b));
        AddToolTip(lpButtons[i], -1);
    }
}

void cWindowBase::AddToolTip(const cToolButton& button, int32_t nIndex)
{
    if (!m_hToolbar)
        return;
    HWND tip = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, m_hWnd, nullptr, m_hInst, nullptr);
    if (!tip)
        return;
    if (nIndex == -1)
        nIndex = static_cast<int32_t>(SendMessageW(m_hToolbar, TB_BUTTONCOUNT, 0, 0)) - 1;
    // The tooltip copies the text; the tool is known by the text's address.
    std::wstring text = SjisToWide(button.m_lpTip ? button.m_lpTip : "");
    TOOLINFOW ti = {};
    // The size without lpReserved: the version 5 common controls, which
    // Windows gives a program whose manifest does not ask for version 6,
    // refuse the larger structure and the button would have no tooltip.
    ti.cbSize = TTTOOLINFOW_V2_SIZE;
    ti.uFlags = TTF_SUBCLASS;
    ti.hwnd = m_hToolbar;
    ti.uId = reinterpret_cast<UINT_PTR>(button.m_lpTip);
    SendMessageW(m_hToolbar, TB_GETITEMRECT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&ti.rect));
    ti.hinst = m_hInst;
    ti.lpszText = &text[0];
    SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
}
