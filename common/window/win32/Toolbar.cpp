// The toolbar and tooltip operations of cWindowBase.
#include <new>
#include <set>
#include <string>
#include <vector>

#include "common/log/Log.h"
#include "common/platform/win32/Sjis.h"
#include "common/window/win32/ToolButton.h"
#include "common/window/win32/WindowBase.h"

namespace {

// A toolbar keeps the strips it was given in a property: they are deleted
// when the toolbar itself goes (its last message), not before, since it may
// draw from them as long as it exists.
const wchar_t kStripsProp[] = L"TarnwickToolStrips";
const wchar_t kProcProp[] = L"TarnwickToolProc";

LRESULT CALLBACK StripOwnerProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    WNDPROC old = reinterpret_cast<WNDPROC>(GetPropW(hWnd, kProcProp));
    if (message != WM_NCDESTROY)
        return old ? CallWindowProcW(old, hWnd, message, wParam, lParam) : DefWindowProcW(hWnd, message, wParam, lParam);
    auto* strips = static_cast<std::vector<HBITMAP>*>(RemovePropW(hWnd, kStripsProp));
    RemovePropW(hWnd, kProcProp);
    const LRESULT r = old ? CallWindowProcW(old, hWnd, message, wParam, lParam) : 0;
    if (strips) {
        for (HBITMAP b : *strips)
            DeleteObject(b);
        delete strips;
    }
    return r;
}

// The toolbar takes the strip over; false (the strip deleted) when it cannot.
bool GiveStripToToolbar(HWND hToolbar, HBITMAP hStrip)
{
    auto* strips = static_cast<std::vector<HBITMAP>*>(GetPropW(hToolbar, kStripsProp));
    if (!strips) {
        strips = new (std::nothrow) std::vector<HBITMAP>;
        if (!strips || !SetPropW(hToolbar, kStripsProp, strips)) {
            delete strips;
            DeleteObject(hStrip);
            return false;
        }
        const LONG_PTR old =
            SetWindowLongPtrW(hToolbar, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(StripOwnerProc));
        SetPropW(hToolbar, kProcProp, reinterpret_cast<HANDLE>(old));
    }
    strips->push_back(hStrip);
    return true;
}

} // namespace

std::vector<HBITMAP> ToolbarStrips(HWND hToolbar)
{
    const auto* strips = hToolbar ? static_cast<const std::vector<HBITMAP>*>(GetPropW(hToolbar, kStripsProp)) : nullptr;
    return strips ? *strips : std::vector<HBITMAP>();
}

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
    // Not shared: a shared image from a file is never deleted, and each
    // rebuilt window would leave its strips behind. The strips' greys are
    // the classic toolbar's: 192 becomes the system's button face, which the
    // toolbar then leaves transparent.
    const std::wstring file = WorkPathToWide(lpPath);
    HBITMAP strip = static_cast<HBITMAP>(
        LoadImageW(nullptr, file.c_str(), IMAGE_BITMAP, nCount * 16, 15, LR_LOADFROMFILE | LR_LOADMAP3DCOLORS));
    LRESULT first = -1;
    if (strip && GiveStripToToolbar(m_hToolbar, strip)) {
        TBADDBITMAP add = {nullptr, reinterpret_cast<UINT_PTR>(strip)};
        first = SendMessageW(m_hToolbar, TB_ADDBITMAP, static_cast<WPARAM>(nCount), reinterpret_cast<LPARAM>(&add));
    }
    if (first < 0) {
        // The buttons are still there (without pictures): their commands and
        // tooltips work. Told once per file, not at every window.
        static std::set<std::string> told;
        if (told.insert(lpPath).second)
            ReportLogErr("ツールバーの画像 %s が読み込めません", lpPath);
    }
    for (int32_t i = 0; i < nCount; ++i) {
        TBBUTTON b = lpButtons[i].m_Button;
        b.iBitmap = first < 0 ? I_IMAGENONE : b.iBitmap + static_cast<int>(first);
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
